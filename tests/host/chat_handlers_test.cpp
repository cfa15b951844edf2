// The console's chat link against a scripted loopback server: the log-in and the join, the
// chat log, the players' commands, the viewers' answers and leaderboard, the broadcasts.
#include "chat_fixture.h"

#include "game/GameState.h"
#include "host/uHostModeNewChat.h"
#include "platform/Classes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <chrono>
#include <limits>
#include <thread>
#include <utility>

namespace {

using vqtest::kChatToken;

class ChatHandlers : public vqtest::ChatTest {
protected:
  void SetUp() override {
    ChatTest::SetUp();
    ASSERT_TRUE(server.Listen());
    Settings()->TwitchServer = server.Address();
    ASSERT_TRUE(StartGame());
  }
  // Connects and takes the server's side; the first check joins the channel.
  void ConnectAndJoin() {
    PressConnect();
    ASSERT_TRUE(server.Accept(5000));
    ASSERT_TRUE(server.WaitForLine("USER", 5000));
    Advance(3000);
    ASSERT_TRUE(server.WaitForLine("JOIN", 2000));
  }
  // Sends chat lines from the server and waits until the console has handled them all: a PING
  // sent after them comes back once the reader thread is past them, then the hand-over runs.
  // The window is served meanwhile: the reader waits for it when much is handed over.
  void Chat(const std::vector<std::string>& lines) {
    server.Write(Joined(lines) + "PING :sync" + std::to_string(++syncs) + "\r\n");
    const std::string pong = "PONG :sync" + std::to_string(syncs);
    ASSERT_TRUE(WaitFor([&] { return ReadUntil(pong, 5); }, 10000));
    ASSERT_TRUE(WaitFor([this] { return !Time().HasPosted(); }));
    Deliver();
  }
  // Sends chat lines in one write and hands them all over in one batch: the server's PING after
  // them comes back once the reader has handed them over, and only then is the window served.
  void ChatInOneBatch(const std::vector<std::string>& lines) {
    const std::string ping = "batch" + std::to_string(++syncs);
    server.Write(Joined(lines) + "PING :" + ping + "\r\n");
    ASSERT_TRUE(ReadUntil("PONG :" + ping, 5000));
    Deliver();
  }
  // Reads the server's lines up to the given one. A reply that the window, served meanwhile,
  // sent before it is kept for SentUntilSync, not lost.
  bool ReadUntil(const std::string& wanted, int timeoutMs) {
    std::string line;
    while (server.Client().ReadLine(line, timeoutMs)) {
      if (line == wanted) return true;
      unread.push_back(line);
    }
    return false;
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    return bytes;
  }
  static std::string From(const std::string& nick, const std::string& text, const std::string& target = "#streamer") {
    return ":" + nick + "!" + nick + "@" + nick + ".tmi.twitch.tv PRIVMSG " + target + " :" + text;
  }
  // The lines the server receives up to the next sync (a PONG that the test provokes).
  std::vector<std::string> SentUntilSync() {
    server.Write("PING :mark" + std::to_string(++syncs) + "\r\n");
    const bool synced = ReadUntil("PONG :mark" + std::to_string(syncs), 5000);
    EXPECT_TRUE(synced) << "no PONG";
    return std::exchange(unread, {});
  }

  vqtest::ScriptedIrcServer server;
  int syncs = 0;
  std::vector<std::string> unread;  // read while waiting for a sync, not yet taken
};

TEST_F(ChatHandlers, ConnectEmptiesTheLogJoinsOnceAndAgainAfterAReconnect) {
  EXPECT_EQ(Log(), QStringList{"mMessages"});
  ConnectAndJoin();
  const std::vector<std::string> login(server.Client().Lines().begin(), server.Client().Lines().begin() + 3);
  EXPECT_EQ(login, (std::vector<std::string>{"PASS " + kChatToken.toStdString(), "NICK streamer",
                                              "USER streamer 0 * :vq_client"}));
  EXPECT_EQ(server.Client().Lines()[3], "JOIN #streamer");
  EXPECT_TRUE(Log().isEmpty());
  EXPECT_EQ(Status(), "Соединение установлено!");
  EXPECT_EQ(Console().pnlConnectionStatus->Color(), clLime);
  Advance(3000);
  EXPECT_EQ(SentUntilSync(), std::vector<std::string>{});  // no second JOIN

  Console().Close();
  EXPECT_TRUE(server.WaitForLine("QUIT :Host mode window is closed.", 2000));
  EXPECT_TRUE(server.Client().WaitClosed(2000));
  Advance(3000);
  EXPECT_EQ(Status(), "Соединение не установлено...");
  EXPECT_EQ(Console().pnlConnectionStatus->Color(), clGray);

  // A new connection in the same run joins the channel again, or it would hear nothing.
  ConnectAndJoin();
  EXPECT_EQ(Status(), "Соединение установлено!");
}

// A frozen server (its intervals shortened here): the link is lost, the status leaves green at
// once, the log says why, and the connect button connects again.
TEST_F(ChatHandlers, AFrozenServerIsSeenAsLostAndTheButtonConnectsAgain) {
  // Short, yet long enough for the log-in and the channel's join on a loaded machine.
  Console().idIRC_Client->PingAfterSilenceMs = 1500;
  Console().idIRC_Client->LostAfterPingMs = 500;
  ConnectAndJoin();
  ASSERT_TRUE(server.WaitForLine("PING :keepalive", 5000));
  ASSERT_TRUE(WaitFor([this] { return Status() == "Соединение не установлено..."; }, 5000));
  EXPECT_EQ(Console().pnlConnectionStatus->Color(), clGray);
  EXPECT_EQ(Log(), QStringList{"Соединение с чатом потеряно: сервер не отвечает."});
  EXPECT_TRUE(server.Client().WaitClosed(2000));
  Console().idIRC_Client->PingAfterSilenceMs = 60000;
  Console().idIRC_Client->LostAfterPingMs = 30000;
  ConnectAndJoin();
  EXPECT_EQ(Status(), "Соединение установлено!");
}

TEST_F(ChatHandlers, MissingCredentialsOrAFailedConnectChangeNothingElse) {
  Settings()->TwitchOAuth.clear();
  PressConnect();
  ASSERT_NE(Dialogs().Last(), nullptr);
  EXPECT_EQ(Dialogs().Last()->text, "Для подключения к Twitch нужно указать в настройках и никнейм стримера, и OAuth-ключ!");
  EXPECT_EQ(Log(), QStringList{"mMessages"});
  EXPECT_FALSE(Console().tmrCheckConnection->Enabled());

  Settings()->TwitchOAuth = kChatToken;
  const QString closed = QStringLiteral("irc://127.0.0.1:%1").arg(vqtest::FreeLoopbackPort());
  Settings()->TwitchServer = closed;
  PressConnect();
  ASSERT_EQ(HandledExceptions().size(), 1u);
  EXPECT_EQ(HandledExceptions()[0], "Не удалось подключиться к серверу чата " + closed + ": соединение отклонено");
  EXPECT_TRUE(Log().isEmpty());
  EXPECT_FALSE(Console().tmrCheckConnection->Enabled());
  EXPECT_FALSE(Console().idIRC_Client->Connected());
  for (const DialogRecord& r : Dialogs().Records()) EXPECT_FALSE(r.text.contains(kChatToken));
}

// The server's PING is answered at once; replies that viewers' lines cause (a private "PONG", a
// names request for a join or part) go out at most one a second in all, the rest are dropped
// unlogged, and the game's own lines are never held back by them.
TEST_F(ChatHandlers, ViewerCausedRepliesGoOutAtMostOnceASecond) {
  Settings()->twitchInteractiveEnabled = true;
  ConnectAndJoin();
  std::vector<std::string> flood = {"PING :tmi.twitch.tv"};
  for (int i = 0; i < 200; ++i) flood.push_back(From("bot", "PING " + std::to_string(i), "streamer"));
  flood.push_back(":v!v@v JOIN #streamer");
  flood.push_back(":v!v@v PART #streamer");
  flood.push_back(From("viewer", "PING"));
  Chat(flood);
  Console().btnTime->SetEnabled(true);
  Console().btnTimeClick(nullptr);
  SentUntilSync();
  const std::vector<std::string>& wire = server.Client().Lines();
  EXPECT_EQ(std::vector<std::string>(wire.begin() + 4, wire.end()),
            (std::vector<std::string>{"PONG :tmi.twitch.tv", "PRIVMSG bot :PONG 0", "PONG :sync1",
                                      "PRIVMSG #streamer :[!] Время пошло!", "PONG :mark2"}));
  EXPECT_EQ(Log(), QStringList{"viewer: PING"});

  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  Chat({":w!w@w JOIN #streamer", From("bot", "PING x", "streamer")});
  EXPECT_EQ(SentUntilSync(), std::vector<std::string>{"NAMES #streamer"});
}

// However a viewer's nickname or message breaks lines, it shows as one line of the log, and
// each run of blanks as one blank: no forged line that looks like a player's command, neither
// by a line break nor by a long run of blanks that pushes it to the next row's left margin.
TEST_F(ChatHandlers, OneMessageIsOneLogLine) {
  ConnectAndJoin();
  const char16_t breaks[] = {0x2029, 0x2028, 0x0085, 0xFDD0, 0xFDD1, 0x000B, 0x000C, 0x001B, 0x0009, 0x009C};
  std::vector<std::string> lines;
  QStringList expected;
  for (char16_t b : breaks) {
    const std::string sep = QString(QChar(b)).toStdString();
    lines.push_back(From("v" + sep + "x", "hi" + sep + "alice: !старт" + sep + sep));
    expected << "v x: hi alice: !старт ";
  }
  const QString runs[] = {QString(250, QChar(0x2028)), QString(250, QLatin1Char(' ')),
                          QStringLiteral("\t \u00A0\u2003\u3000\u2029\v  \t")};
  for (const QString& run : runs) {
    lines.push_back(From("v", ("x" + run + "alice: !старт").toStdString()));
    lines.push_back(From("v", (run + "!старт" + run).toStdString()));
    expected << "v: x alice: !старт" << "v: !старт ";
  }
  Chat(lines);
  EXPECT_EQ(Log(), expected);
  const QTextDocument* shown = qobject_cast<QPlainTextEdit*>(Console().mMessages->Widget())->document();
  EXPECT_EQ(shown->blockCount(), expected.size());
}

// The leaderboard shows a nickname as the log does: one row with its points after it.
TEST_F(ChatHandlers, TheLeaderboardShowsANicknameAsTheLogDoes) {
  Settings()->twitchInteractiveEnabled = true;
  ConnectAndJoin();
  OpenAnswerWindow(1, 0);
  const QString nick = "x" + QString(250, QChar(0x2028)) + "\t\u3000y";
  Chat({From(nick.toStdString(), "1"), From("abe", "2")});
  EXPECT_EQ(viewerScores.count(nick), 1u);  // the points stay with the nickname as it came
  EXPECT_EQ(Leaderboard(), (QStringList{"x y: 100", "abe: 0"}));
  EXPECT_EQ(Log(), (QStringList{"x y: 1", "abe: 2"}));
}

// A flooding bot's points stop at the largest 32-bit number, and the leaderboard shows that.
TEST_F(ChatHandlers, PointsStopAtTheLargestNumber) {
  Settings()->twitchInteractiveEnabled = true;
  viewerScores["bot"] = std::numeric_limits<int32_t>::max() - 100;
  ConnectAndJoin();
  OpenAnswerWindow(4, 0);
  Chat({From("bot", "1"), From("abe", "1"), From("bot", "1")});
  EXPECT_EQ(viewerScores["bot"], std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Leaderboard(), (QStringList{"bot: 2147483647", "abe: 400"}));
}

TEST_F(ChatHandlers, ViewerAnswersScoreByTheRulesAndFillTheLeaderboard) {
  Settings()->twitchInteractiveEnabled = true;
  ConnectAndJoin();
  OpenAnswerWindow(1, 1);  // round 1: two answers, "2" is right
  Chat({From("zed", "2"), From("zed", "2"), From("zed", "2"),  // three right answers: 300
        From("zed", "3"),                                      // round 1 has no third answer
        From("abe", "1"), From("abe", "1"),                    // wrong first: enters with 0
        From("alice", "2"),                                    // the player Alice never scores
        From("ёж", " 2"), From("ёж", "2 "), From("ёж", "02"),  // not an answer
        From("Max", "2")});
  EXPECT_EQ(viewerScores, (std::map<QString, int32_t>{{"zed", 300}, {"abe", 0}, {"Max", 100}}));
  EXPECT_EQ(Console().pnlInteractiveAnswersCount->Caption(), "6");
  EXPECT_EQ(F->lblInteractiveAnswersCount->Caption(), "6");
  EXPECT_EQ(fTVScreen->lblInteractiveAnswersCount->Caption(), "6");

  OpenAnswerWindow(4, 4);  // round 4: five answers, "5" is right
  Chat({From("ёж", "5"), From("abe", "5"), From("abe", "5"), From("Zed", "5"), From("zed", "1")});
  EXPECT_EQ(viewerScores, (std::map<QString, int32_t>{
                              {"zed", 300}, {"abe", 800}, {"Max", 100}, {"ёж", 400}, {"Zed", 400}}));
  // Equal points in nickname order by code unit: capital Latin, small Latin, Cyrillic.
  EXPECT_EQ(Leaderboard(), (QStringList{"abe: 800", "Zed: 400", "ёж: 400", "zed: 300", "Max: 100"}));
  EXPECT_EQ(Console().pnlInteractiveAnswersCount->Caption(), "11");

  // Closed window, or viewer answers off: nothing counts; a fallen player still never scores.
  F->isPlayerInGame[0] = false;
  Chat({From("newcomer", "5")});
  OpenAnswerWindow(4, 4);
  F->isPlayerInGame[1] = false;
  Chat({From("ALICE", "5")});
  Settings()->twitchInteractiveEnabled = false;
  Chat({From("newcomer", "5")});
  EXPECT_EQ(viewerScores.count("newcomer"), 0u);
  EXPECT_EQ(viewerScores.count("ALICE"), 0u);
  EXPECT_EQ(Console().pnlInteractiveAnswersCount->Caption(), "11");
  EXPECT_EQ(Log().size(), 19);
  EXPECT_EQ(Log().first(), "zed: 2");
}

TEST_F(ChatHandlers, TheOperatorsCommandsWorkTheMechanism) {
  Settings()->twitchMechanismEnabled = true;
  ConnectAndJoin();
  F->mechanismOperator = 0;  // Alice
  ASSERT_FALSE(F->tmrRotator->Enabled());
  Chat({From("bob", "!start"), From("alice", "!start "), From("alice", "start"), From("alice", "!stop")});
  EXPECT_EQ(SentUntilSync(), std::vector<std::string>{});
  Deliver();
  EXPECT_FALSE(F->tmrRotator->Enabled());

  Chat({From("alice", "!Start")});
  EXPECT_EQ(SentUntilSync(), std::vector<std::string>{"PRIVMSG #streamer :[>] Механизм запущен!"});
  ASSERT_TRUE(RunUntil([] { return F->tmrRotator->Enabled(); }, 5000));
  Chat({From("alice", "!СТАРТ"), From("ALICE", "!стоп")});
  EXPECT_EQ(SentUntilSync(), std::vector<std::string>{"PRIVMSG #streamer :[<] Механизм остановлен!"});

  Settings()->twitchMechanismEnabled = false;
  Chat({From("alice", "!start"), From("alice", "!stop")});
  EXPECT_EQ(SentUntilSync(), std::vector<std::string>{});
}

// A player repeats a command while the stream lags: a press posted but not yet handled counts,
// so the repeat neither pulls the lever back nor says it again.
TEST_F(ChatHandlers, ARepeatedCommandInOneBatchPullsTheLeverOnce) {
  Settings()->twitchMechanismEnabled = true;
  ConnectAndJoin();
  F->mechanismOperator = 0;  // Alice
  ChatInOneBatch({From("alice", "!СТАРТ"), From("alice", "!start")});
  EXPECT_TRUE(F->tmrRotator->Enabled());
  EXPECT_EQ(mechanismPhase, 1);
  EXPECT_EQ(SentUntilSync(), std::vector<std::string>{"PRIVMSG #streamer :[>] Механизм запущен!"});

  ChatInOneBatch({From("alice", "!стоп"), From("Alice", "!stop")});
  EXPECT_EQ(mechanismPhase, 2);
  EXPECT_EQ(SentUntilSync(), std::vector<std::string>{"PRIVMSG #streamer :[<] Механизм остановлен!"});
}

// Also when the repeat comes in a batch of its own that runs before the game window has taken
// the press: the repeat is handed over while the first command's batch runs.
TEST_F(ChatHandlers, ARepeatInALaterBatchBeforeThePressIsTakenPullsTheLeverOnce) {
  Settings()->twitchMechanismEnabled = true;
  ConnectAndJoin();
  F->mechanismOperator = 0;  // Alice
  bool repeatBeforePress = false;
  TIdIRC* client = Console().idIRC_Client;
  client->QueueToUiThread([this, client, &repeatBeforePress] {
    Console().idIRC_ClientPrivateMessage(nullptr, "alice", "alice.tmi.twitch.tv", "#streamer", "!start");
    client->QueueToUiThread([&repeatBeforePress] { repeatBeforePress = !F->tmrRotator->Enabled(); });
  });
  ChatInOneBatch({From("alice", "!СТАРТ")});
  ASSERT_TRUE(repeatBeforePress);
  EXPECT_TRUE(F->tmrRotator->Enabled());
  EXPECT_EQ(mechanismPhase, 1);
  EXPECT_EQ(SentUntilSync(), std::vector<std::string>{"PRIVMSG #streamer :[>] Механизм запущен!"});
  // Once the press is taken, the lights as they run decide again.
  Chat({From("alice", "!stop")});
  EXPECT_EQ(mechanismPhase, 2);
  EXPECT_EQ(SentUntilSync(), std::vector<std::string>{"PRIVMSG #streamer :[<] Механизм остановлен!"});
}

// A command presses and speaks only for a press that the game takes: no start while the game
// waits for the hatches' outcome after the operator's own stop, no stop while the lights land.
TEST_F(ChatHandlers, ACommandTheGameWouldIgnorePostsNoPressAndSaysNothing) {
  Settings()->twitchMechanismEnabled = true;
  ConnectAndJoin();
  int spaces = 0;
  auto keys = F->OnKeyDown;
  F->OnKeyDown = [&spaces, keys](TObject* sender, Word& key, TShiftState shift) {
    if (key == VK_SPACE) ++spaces;
    keys(sender, key, shift);
  };
  const auto ignored = [&](const std::string& who, const char* when) {
    const int before = spaces;
    const int phase = mechanismPhase;
    Chat({From(who, "!старт"), From(who, "!start"), From(who, "!стоп"), From(who, "!stop")});
    EXPECT_EQ(spaces, before) << when;
    EXPECT_EQ(mechanismPhase, phase) << when;
    EXPECT_EQ(SentUntilSync(), std::vector<std::string>{}) << when;
  };

  // The opening spin, worked by Alice: after her stop the lights run on to their landing.
  const auto pull = [&](const std::string& who) {
    Chat({From(who, "!старт")});
    EXPECT_EQ(SentUntilSync(), std::vector<std::string>{"PRIVMSG #streamer :[>] Механизм запущен!"});
    Advance(1000);
    Chat({From(who, "!стоп")});
    EXPECT_EQ(SentUntilSync(), std::vector<std::string>{"PRIVMSG #streamer :[<] Механизм остановлен!"});
  };
  F->mechanismOperator = 0;
  pull("alice");
  EXPECT_EQ(spaces, 2);
  ASSERT_TRUE(F->tmrRotator->Enabled());
  ignored("alice", "while the lights land");

  // The first question: the asker picks the next player, who answers wrong and gets the lever.
  ASSERT_TRUE(RunUntil([] { return F->gameState == 1 && awaitingChoice; }, 60000));
  const int answerer = currentHatch % 5 + 1;
  vqtest::PressKey(F, Word(hatchKeys[answerer][0].unicode()));
  ASSERT_TRUE(RunUntil([] { return F->gameState == 3 && F->isPlayerInGame[0]; }, 60000));
  const int wrong = F->rightAnswerSlot == 0 ? 1 : 0;
  vqtest::PressKey(F, Word(hatchKeys[wrong + 1][0].unicode()));
  ASSERT_TRUE(RunUntil([] { return F->imgLiver->Enabled(); }, 60000));
  ASSERT_EQ(F->mechanismOperator, answerer - 1);
  const std::string who = Settings()->PlayerName[answerer - 1].toStdString();

  pull(who);
  ASSERT_EQ(F->gameState, 7);
  ASSERT_FALSE(F->tmrRotator->Enabled());
  ignored(who, "while the outcome is awaited");
  EXPECT_EQ(spaces, 4);
}

TEST_F(ChatHandlers, RevealAndTimeAreBroadcastOnlyWithViewerAnswersOn) {
  ConnectAndJoin();
  TStringList answers;
  answers.Add("Москва");
  answers.Add("Париж");
  answers.Add("Рим");
  HostModeSetQuestion("Столица Италии?");
  HostModeRevealAnswers(3, answers, "");
  Console().btnTime->SetEnabled(true);
  Console().btnTimeClick(nullptr);
  EXPECT_EQ(SentUntilSync(), std::vector<std::string>{});
  EXPECT_EQ(Console().pnlInteractiveAnswersCount->Caption(), "0");

  Settings()->twitchInteractiveEnabled = true;
  Console().pnlInteractiveAnswersCount->SetCaption("7");
  HostModeRevealAnswers(3, answers, "");
  Console().btnTime->SetEnabled(true);
  Console().btnTimeClick(nullptr);
  EXPECT_EQ(SentUntilSync(), (std::vector<std::string>{
                                 "PRIVMSG #streamer :Столица Италии?", "PRIVMSG #streamer :( 1 ) Москва",
                                 "PRIVMSG #streamer :( 2 ) Париж", "PRIVMSG #streamer :( 3 ) Рим",
                                 "PRIVMSG #streamer :[!] Время пошло!"}));
  EXPECT_EQ(Console().pnlInteractiveAnswersCount->Caption(), "0");
}

// Also when every message holds line breaks: the cap counts the lines the window shows.
TEST_F(ChatHandlers, TheLogKeepsTheLastLines) {
  ConnectAndJoin();
  const std::string breaks = QString(20, QChar(0x2029)).toStdString();
  std::vector<std::string> lines;
  for (int i = 0; i < kChatLogMaxLines + 50; ++i) lines.push_back(From("v", std::to_string(i) + breaks));
  Chat(lines);
  const QStringList log = Log();
  ASSERT_EQ(log.size(), kChatLogMaxLines);
  EXPECT_EQ(log.first(), "v: 50 ");
  EXPECT_EQ(log.last(), QString("v: %1 ").arg(kChatLogMaxLines + 49));
  const QTextDocument* shown = qobject_cast<QPlainTextEdit*>(Console().mMessages->Widget())->document();
  EXPECT_EQ(shown->blockCount(), kChatLogMaxLines);
}

// Messages handed over but not yet handled when the console goes away are dropped unhandled.
TEST_F(ChatHandlers, NoHandlerRunsOnADestroyedConsole) {
  Settings()->twitchInteractiveEnabled = true;
  ConnectAndJoin();
  OpenAnswerWindow(1, 0);
  server.Write(From("v", "1") + "\r\nPING :x\r\n");
  ASSERT_TRUE(server.WaitForLine("PONG :x", 5000));
  ASSERT_TRUE(Time().HasPosted());
  delete fHostModeNew;
  Deliver();
  EXPECT_TRUE(viewerScores.empty());
  EXPECT_TRUE(server.Client().WaitClosed(2000));
}

TEST_F(ChatHandlers, TheTokenIsNowhereButInThePassLine) {
  Settings()->twitchInteractiveEnabled = true;
  ConnectAndJoin();
  OpenAnswerWindow(1, 0);
  Chat({From("v", "1")});
  Console().Close();
  Settings()->Save();
  QFile cfg("settings.cfg");
  ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
  const QByteArray stored = cfg.readAll();
  EXPECT_TRUE(stored.contains("TwitchServer=irc://127.0.0.1:"));
  EXPECT_FALSE(stored.contains(kChatToken.toUtf8()));
  EXPECT_EQ(Log(), QStringList{"v: 1"});
  for (const DialogRecord& r : Dialogs().Records()) EXPECT_FALSE(r.text.contains(kChatToken));
  ASSERT_TRUE(server.Client().WaitClosed(2000));
  int passLines = 0;
  for (const std::string& line : server.Client().Lines())
    if (line.find(kChatToken.toStdString()) != std::string::npos) {
      EXPECT_EQ(line, "PASS " + kChatToken.toStdString());
      ++passLines;
    }
  EXPECT_EQ(passLines, 1);
}

}  // namespace
