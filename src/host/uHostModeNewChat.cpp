// The host console's chat link: log-in, the chat log, the players' commands, viewers' answers.
//
// The client raises its events on its reader thread. The PONG replies and nothing else are sent
// from there; every chat message is handed to the user-interface thread in arrival order. The
// hand-over runs in batches (all that has arrived by the time the user-interface thread gets to
// it): each message is handled in turn, and the log, the counters and the leaderboard are shown
// once at the end of the batch as the last message left them.
#include "host/uHostModeNewChat.h"

#include "core/Settings_impl.h"
#include "game/MainForm.h"
#include "host/uHostModeNew.h"
#include "host/uTVScreen.h"
#include "platform/Dialogs.h"
#include "platform/Keys.h"
#include "platform/SysUtils.h"

#include <algorithm>
#include <optional>

std::map<QString, int32_t> viewerScores;
bool channelJoined = false;

std::vector<std::pair<QString, int32_t>> FlipScoreMap(const std::map<QString, int32_t>& scores) {
  std::vector<std::pair<QString, int32_t>> flipped(scores.begin(), scores.end());
  std::stable_sort(flipped.begin(), flipped.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return flipped;
}

namespace {

// What one batch of chat messages leaves to be shown (user-interface thread only).
struct ChatBatch {
  bool active = false;
  QStringList logLines;
  int answers = 0;
};
ChatBatch batch;

void BeginBatch() { batch.active = true; }

void ShowLog(TMemo* log, const QStringList& added) {
  TControlItems* lines = log->Lines();
  if (lines->Count() + added.size() <= kChatLogMaxLines) {
    lines->BeginUpdate();
    for (const QString& line : added) lines->Add(line);
    lines->EndUpdate();
    return;
  }
  QStringList all = lines->ToQStringList() + added;
  lines->Assign(all.mid(all.size() - kChatLogMaxLines));
}

void ShowAnswerCount(TfHostModeNew& w, int added) {
  const int n = StrToInt(w.pnlInteractiveAnswersCount->Caption()) + added;
  w.pnlInteractiveAnswersCount->SetCaption(IntToStr(n));
  if (fTVScreen) fTVScreen->SetAnswersCount(n);
  F->lblInteractiveAnswersCount->SetCaption(FormatInt(n));
}

// The leaderboard's rows in FlipScoreMap's order, kept in step score by score: sorting thousands
// of viewers again for each batch of answers would stall the window.
class LeaderboardRows {
public:
  void Scored(const QString& nick, std::optional<int32_t> before, int32_t after) {
    if (rows_.size() + (before ? 0 : 1) != viewerScores.size()) return Rebuild();
    if (before) rows_.erase(Key{*before, nick});
    rows_.emplace(Key{after, nick}, Row(nick, after));
  }
  QStringList Rows() {
    if (rows_.size() != viewerScores.size()) Rebuild();
    QStringList out;
    out.reserve(qsizetype(rows_.size()));
    for (const auto& [key, row] : rows_) out << row;
    return out;
  }

private:
  struct Key {
    int32_t points;
    QString nick;
    bool operator<(const Key& o) const { return points != o.points ? points > o.points : nick < o.nick; }
  };
  static QString Row(const QString& nick, int32_t points) { return nick + QStringLiteral(": ") + IntToStr(points); }
  void Rebuild() {
    rows_.clear();
    for (const auto& [nick, points] : FlipScoreMap(viewerScores)) rows_.emplace(Key{points, nick}, Row(nick, points));
  }
  std::map<Key, QString> rows_;
};
LeaderboardRows leaderboard;

void ShowLeaderboard(TfHostModeNew& w) { w.lstInteractivePlayers->Items()->Assign(leaderboard.Rows()); }

void EndBatch(TfHostModeNew& w) {
  if (!batch.active) return;
  const ChatBatch done = std::exchange(batch, ChatBatch{});
  if (!done.logLines.isEmpty()) ShowLog(w.mMessages, done.logLines);
  if (done.answers > 0) {
    ShowAnswerCount(w, done.answers);
    ShowLeaderboard(w);
  }
}

bool IsStart(const QString& command) { return command == QLatin1String("!start") || command == QStringLiteral("!старт"); }
bool IsStop(const QString& command) { return command == QLatin1String("!stop") || command == QStringLiteral("!стоп"); }

// The work on a channel's chat message, on the user-interface thread.
void HandleChatMessage(TfHostModeNew& w, const QString& nickname, const QString& target, const QString& text) {
  const TSettings* settings = TSettings::Instance();
  if (target != settings->TwitchIrc) return;
  batch.logLines << nickname + QStringLiteral(": ") + text;

  bool viewer = true;
  const QString nick = nickname.toLower();
  for (int i = 0; i < 5; ++i) {
    const QString name = F->nameLabels[size_t(i)]->Caption().toLower();
    if (nick == name) viewer = false;
    if (!(F->isPlayerInGame[size_t(i) + 1] && name == nick && i == F->mechanismOperator &&
          settings->twitchMechanismEnabled))
      continue;
    const QString command = text.toLower();
    if (IsStart(command) && !F->tmrRotator->Enabled()) {
      PostKeyDown(F, VK_SPACE);
      w.SayToChannel(QStringLiteral("[>] Механизм запущен!"));
    }
    if (IsStop(command) && F->tmrRotator->Enabled()) {
      PostKeyDown(F, VK_SPACE);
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
    it->second += points;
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
  idIRC_Client->Connect();  // a failure goes to the default handler as an exception
  // The client reads and writes UTF-8 from the start, the log-in lines included.
  channelJoined = false;  // a new connection joins the channel at its first check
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

void TfHostModeNew::idIRC_ClientRaw(TObject*, bool, const QString& AMessage) {
  if (AMessage.startsWith(QLatin1String("PING"))) idIRC_Client->Pong(AMessage.mid(5));
}

void TfHostModeNew::idIRC_ClientPrivateMessage(TObject*, const QString& ANickname, const QString&,
                                               const QString& ATarget, const QString& AMessage) {
  if (AMessage.startsWith(QLatin1String("PING"))) idIRC_Client->Say(ANickname, QStringLiteral("PONG") + AMessage.mid(4));
  idIRC_Client->QueueToUiThread([this, ANickname, ATarget, AMessage] {
    BeginBatch();
    HandleChatMessage(*this, ANickname, ATarget, AMessage);
  });
}

// The names request reads the channel from the settings, which belong to the user-interface thread.
void TfHostModeNew::idIRC_ClientJoin(TObject*, const QString&, const QString&, const QString&) {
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
