// The host console's chat link: log-in, the chat log, the players' commands, viewers' answers.
//
// The client raises its events on its reader thread. The PONG replies and nothing else are sent
// from there; every chat message is handed to the user-interface thread in arrival order. The
// hand-over runs in batches (all that has arrived by the time the user-interface thread gets to
// it): each message is handled in turn, and the log, the counters and the leaderboard are shown
// once at the end of the batch as the last message left them.
#include "host/uHostModeNewChat.h"

#include "core/Settings_impl.h"
#include "game/GameState.h"
#include "game/MainForm.h"
#include "host/uHostModeNew.h"
#include "host/uTVScreen.h"
#include "platform/Dialogs.h"
#include "platform/Keys.h"
#include "platform/SysUtils.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <optional>

std::map<QString, int32_t> viewerScores;
bool channelJoined = false;

std::vector<std::pair<QString, int32_t>> FlipScoreMap(const std::map<QString, int32_t>& scores) {
  std::vector<std::pair<QString, int32_t>> flipped(scores.begin(), scores.end());
  std::stable_sort(flipped.begin(), flipped.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return flipped;
}

namespace {

// Whether a character shows as a blank in a log line. Every space and separator (line and
// paragraph breaks among them) and every other control character count, or a viewer could forge
// lines that look like someone else's.
bool IsLogBlank(QChar c) {
  const bool frameMark = c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;  // the text document's
  return c.isSpace() || c.category() == QChar::Other_Control || frameMark;
}

// A chat text as one log line in which each run of blanks is one blank: a long run would push
// what follows it to the left margin of the log's next row, where it reads as a line of its own.
QString LogText(const QString& text) {
  QString line;
  line.reserve(text.size());
  bool afterBlank = false;
  for (const QChar c : text) {
    const bool blank = IsLogBlank(c);
    if (!blank) line += c;
    else if (!afterBlank) line += QLatin1Char(' ');
    afterBlank = blank;
  }
  return line;
}

int32_t SaturatedAdd(int32_t points, int32_t added) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  return added > kMax - points ? kMax : points + added;
}

// Replies that viewers' lines cause (a private "PONG", a names request) go out at most one a
// second in all: the chat service throttles an account that sends too much. Reader thread; set
// back at each connect.
constexpr std::chrono::milliseconds kViewerReplyGap{1000};
std::atomic<int64_t> nextViewerReplyMs{0};

bool TakeViewerReply() {
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch()).count();
  int64_t next = nextViewerReplyMs.load();
  while (now >= next)
    if (nextViewerReplyMs.compare_exchange_weak(next, now + kViewerReplyGap.count())) return true;
  return false;
}

// What one batch of chat messages leaves to be shown (user-interface thread only).
struct ChatBatch {
  bool active = false;
  QStringList logLines;
  int answers = 0;
};
ChatBatch batch;

void BeginBatch() { batch.active = true; }

// The memo is told only what was added and dropped: working it out from the texts would cost
// the whole log each time, and more when many lines read the same.
void ShowLog(TMemo* log, const QStringList& added) { log->Lines()->AddKeepingLast(added, kChatLogMaxLines); }

void ShowAnswerCount(TfHostModeNew& w, int added) {
  const int n = StrToInt(w.pnlInteractiveAnswersCount->Caption()) + added;
  w.pnlInteractiveAnswersCount->SetCaption(IntToStr(n));
  if (fTVScreen) fTVScreen->SetAnswersCount(n);
  F->lblInteractiveAnswersCount->SetCaption(FormatInt(n));
}

// The leaderboard in FlipScoreMap's order, kept in step score by score: sorting thousands of
// viewers again, or handing the list box thousands of texts, for each batch of answers would
// stall the window. The list box asks for the rows it draws only. Built again from viewerScores
// at each connect.
class Leaderboard {
public:
  void Scored(const QString& nick, std::optional<int32_t> before, int32_t after) {
    if (rows_.size() + (before ? 0 : 1) != viewerScores.size()) return Rebuild();
    const Key now{after, nick};
    if (!before) {
      rows_.insert(std::lower_bound(rows_.begin(), rows_.end(), now), now);
      return;
    }
    // Moves the row from its place to its new one; only the rows in between shift.
    const auto from = std::lower_bound(rows_.begin(), rows_.end(), Key{*before, nick});
    const auto to = std::lower_bound(rows_.begin(), rows_.end(), now);
    *from = now;
    if (to < from) std::rotate(to, from, from + 1);
    else if (from + 1 < to) std::rotate(from, from + 1, to);
  }
  void Rebuild() {
    rows_.clear();
    rows_.reserve(viewerScores.size());
    for (const auto& [nick, points] : FlipScoreMap(viewerScores)) rows_.push_back({points, nick});
  }
  int Count() const { return int(rows_.size()); }
  QString Row(int i) const {
    if (i < 0 || i >= Count()) return QString();
    return LogText(rows_[size_t(i)].nick) + QStringLiteral(": ") + IntToStr(rows_[size_t(i)].points);
  }

private:
  struct Key {
    int32_t points;
    QString nick;
    bool operator<(const Key& o) const { return points != o.points ? points > o.points : nick < o.nick; }
  };
  std::vector<Key> rows_;
};
Leaderboard leaderboard;

void ShowLeaderboard(TfHostModeNew& w) {
  TListBox* list = w.lstInteractivePlayers;
  if (list->Style() != lbVirtual) {
    list->SetStyle(lbVirtual);
    list->OnData = [](TWinControl*, int index, QString& data) { data = leaderboard.Row(index); };
  }
  if (leaderboard.Count() != int(viewerScores.size())) leaderboard.Rebuild();
  list->SetCount(leaderboard.Count());
}

void EndBatch(TfHostModeNew& w) {
  if (!batch.active) return;
  const ChatBatch done = std::exchange(batch, ChatBatch{});
  if (!done.logLines.isEmpty()) ShowLog(w.mMessages, done.logLines);
  if (done.answers > 0) {
    ShowAnswerCount(w, done.answers);
    ShowLeaderboard(w);
  }
}

// The operator's lever is pulled by a posted Space press, which the game window handles after
// this batch, and perhaps after later ones too. The game takes the press only while its lever is
// enabled, and then it starts the lights, or stops them while they run; a stop leaves the lever
// disabled until the game offers it again. Until a press posted has been handled the lever stands
// as that press will leave it, so a repeated command does not pull it back. Each press is
// followed on the same queue by a mark that lets go of this once the last press posted has been
// handled.
struct LeverState {
  bool takesPress;
  bool running;
};
std::optional<LeverState> leverPending;  // as the last press posted will leave the lever
uint64_t leverPresses = 0;

LeverState Lever() { return leverPending.value_or(LeverState{F->imgLiver->Enabled(), mechanismPhase == 1}); }

void PullLever(bool start) {
  // A start leaves the lever taking presses with the lights running; a stop leaves it off.
  leverPending = LeverState{start, start};
  PostKeyDown(F, VK_SPACE);
  RunOnUiThread([press = ++leverPresses] {
    if (press == leverPresses) leverPending.reset();
  });
}

bool IsStart(const QString& command) { return command == QLatin1String("!start") || command == QStringLiteral("!старт"); }
bool IsStop(const QString& command) { return command == QLatin1String("!stop") || command == QStringLiteral("!стоп"); }

// The work on a channel's chat message, on the user-interface thread.
void HandleChatMessage(TfHostModeNew& w, const QString& nickname, const QString& target, const QString& text) {
  const TSettings* settings = TSettings::Instance();
  if (target != settings->TwitchIrc) return;
  batch.logLines << LogText(nickname + QStringLiteral(": ") + text);

  bool viewer = true;
  const QString nick = nickname.toLower();
  for (int i = 0; i < 5; ++i) {
    const QString name = F->nameLabels[size_t(i)]->Caption().toLower();
    if (nick == name) viewer = false;
    if (!(F->isPlayerInGame[size_t(i) + 1] && name == nick && i == F->mechanismOperator &&
          settings->twitchMechanismEnabled))
      continue;
    const QString command = text.toLower();
    // A command speaks only for a press that the game will take: a start while the lights stand,
    // a stop while they run.
    const LeverState lever = Lever();
    if (IsStart(command) && lever.takesPress && !lever.running) {
      PullLever(true);
      w.SayToChannel(QStringLiteral("[>] Механизм запущен!"));
    }
    if (IsStop(command) && lever.takesPress && lever.running) {
      PullLever(false);
      w.SayToChannel(QStringLiteral("[<] Механизм остановлен!"));
    }
  }
  if (!viewer) return;

  static const QStringList kAnswers = {"1", "2", "3", "4", "5"};
  const int n = int(kAnswers.indexOf(text)) + 1;
  if (n == 0 || !F->isPlayerInGame[0] || !settings->twitchInteractiveEnabled || n > F->shownRound + 1) return;
  const bool right = n - 1 == F->rightAnswerSlot;
  const int32_t points = right ? F->shownRound * 100 : 0;
  auto [it, added] = viewerScores.try_emplace(nickname, points);
  if (added) {
    leaderboard.Scored(nickname, std::nullopt, points);
  } else if (points != 0) {
    const int32_t before = it->second;
    it->second = SaturatedAdd(before, points);
    leaderboard.Scored(nickname, before, it->second);
  }
  w.CountViewerAnswer();
}

}  // namespace

void TfHostModeNew::btnConnectClick(TObject*) {
  TSettings* settings = TSettings::Instance();
  if (settings->TwitchNickName.isEmpty() || settings->TwitchOAuth.isEmpty()) {
    ShowMessage(QStringLiteral("Для подключения к Twitch нужно указать в настройках и никнейм стримера, и OAuth-ключ!"));
    return;
  }
  idIRC_Client->SetNickname(settings->TwitchNickName);
  idIRC_Client->SetUsername(settings->TwitchNickName);
  idIRC_Client->SetPassword(settings->TwitchOAuth);
  if (idIRC_Client->Connected()) return;
  mMessages->Lines()->Clear();
  idIRC_Client->SetServer(settings->TwitchServer);
  idIRC_Client->OnUiBatchDone = [this] { EndBatch(*this); };
  idIRC_Client->OnLinkLost = [this](TObject*, const QString& reason) {
    BeginBatch();
    batch.logLines << QStringLiteral("Соединение с чатом потеряно: %1.").arg(reason);
    tmrCheckConnectionTimer(tmrCheckConnection);
  };
  // Nothing of an earlier connection carries over but the viewers' points.
  batch = ChatBatch{};
  leverPending.reset();
  leaderboard.Rebuild();
  nextViewerReplyMs = 0;
  channelJoined = false;  // a new connection joins the channel at its first check
  idIRC_Client->Connect();  // a failure goes to the default handler as an exception
  // The client reads and writes UTF-8 from the start, the log-in lines included.
  tmrCheckConnection->SetEnabled(true);
}

void TfHostModeNew::tmrCheckConnectionTimer(TObject*) {
  if (!idIRC_Client->Connected()) {
    pnlConnectionStatus->SetCaption(QStringLiteral("Соединение не установлено..."));
    pnlConnectionStatus->SetColor(clGray);
    return;
  }
  pnlConnectionStatus->SetCaption(QStringLiteral("Соединение установлено!"));
  pnlConnectionStatus->SetColor(clLime);
  if (!channelJoined) {
    idIRC_Client->Join(TSettings::Instance()->TwitchIrc);
    channelJoined = true;
  }
}

// Only the server's PING is answered: the client's own keepalive PING passes here too.
void TfHostModeNew::idIRC_ClientRaw(TObject*, bool AIn, const QString& AMessage) {
  if (AIn && AMessage.startsWith(QLatin1String("PING"))) idIRC_Client->Pong(AMessage.mid(5));
}

void TfHostModeNew::idIRC_ClientPrivateMessage(TObject*, const QString& ANickname, const QString&,
                                               const QString& ATarget, const QString& AMessage) {
  if (AMessage.startsWith(QLatin1String("PING")) && TakeViewerReply())
    idIRC_Client->Say(ANickname, QStringLiteral("PONG") + AMessage.mid(4));
  const std::size_t bytes = std::size_t(ANickname.size() + ATarget.size() + AMessage.size()) * sizeof(QChar);
  idIRC_Client->QueueToUiThread([this, ANickname, ATarget, AMessage] {
    BeginBatch();
    HandleChatMessage(*this, ANickname, ATarget, AMessage);
  }, bytes);
}

// The names request reads the channel from the settings, which belong to the user-interface thread.
void TfHostModeNew::idIRC_ClientJoin(TObject*, const QString&, const QString&, const QString&) {
  if (!TakeViewerReply()) return;
  idIRC_Client->QueueToUiThread([this] { idIRC_Client->ListChannelNicknames(TSettings::Instance()->TwitchIrc); });
}

void TfHostModeNew::idIRC_ClientPart(TObject* ASender, const QString& ANickname, const QString& AHost,
                                     const QString& AChannel, const QString&) {
  idIRC_ClientJoin(ASender, ANickname, AHost, AChannel);
}

void TfHostModeNew::btnShowQuestionAndAnswersClick(TObject*) {
  if (!idIRC_Client->Connected() || !TSettings::Instance()->twitchInteractiveEnabled) return;
  SayToChannel(lblQuestionText->Caption());
  for (const AnswerLine& line : AnswerLines())
    if (line.mark->Enabled()) SayToChannel(line.mark->Caption() + QLatin1Char(' ') + line.text->Caption());
}

void TfHostModeNew::CountViewerAnswer() {
  if (batch.active) {  // shown at the end of the batch
    ++batch.answers;
    return;
  }
  ShowAnswerCount(*this, 1);
  ShowLeaderboard(*this);
}

void TfHostModeNew::SayToChannel(const QString& text) {
  if (idIRC_Client->Connected()) idIRC_Client->Say(TSettings::Instance()->TwitchIrc, text);
}
