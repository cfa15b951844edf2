// The console's chat link against a real IRC server (ngircd on loopback, started here): what a
// real server must show. A second connection plays the viewers and the player at the lever.
// ngircd throttles each client after a few lines, so these tests send little.
#include "chat_fixture.h"

#include "shell/MainMenu.h"

#include <gtest/gtest.h>

namespace {

using vqtest::kChatToken;

class ChatNgircd : public vqtest::ChatTest {
protected:
  void SetUp() override {
    ChatTest::SetUp();
    ASSERT_TRUE(server.Start({kChatToken.toStdString(), false})) << server.Error();
    Settings()->TwitchServer = server.PlainAddress();
    ASSERT_TRUE(StartGame());
  }
  // Connects the console and lets its first check join the channel.
  void ConnectAndJoin() {
    PressConnect();
    ASSERT_TRUE(Console().idIRC_Client->Connected());
    Advance(3000);
    ASSERT_EQ(Status(), "Соединение установлено!");
  }
  bool Peer(vqtest::LineSocket& peer, const std::string& nick) {
    return peer.LogIn(server.Port(), nick, kChatToken.toStdString(), "#streamer");
  }

  vqtest::Ngircd server;
};

// As a streamer tries it: the viewer in the channel sees the question, its answers and the
// start of the time; his "2" counts and moves the leaderboard; the operator's "!старт" starts
// the lights; closing the program says so to the channel.
TEST_F(ChatNgircd, AStreamersEvening) {
  Settings()->twitchInteractiveEnabled = true;
  Settings()->twitchMechanismEnabled = true;
  ConnectAndJoin();
  vqtest::LineSocket viewer, alice;
  ASSERT_TRUE(Peer(viewer, "viewer_with_a_long_nick"));

  TStringList answers;
  answers.Add("Рим");
  answers.Add("Милан");
  HostModeSetQuestion("Столица Италии?");
  HostModeRevealAnswers(2, answers, "");
  Console().btnTime->SetEnabled(true);
  Console().btnTimeClick(nullptr);
  for (const char* line : {"PRIVMSG #streamer :Столица Италии?", "PRIVMSG #streamer :( 1 ) Рим",
                           "PRIVMSG #streamer :( 2 ) Милан", "PRIVMSG #streamer :[!] Время пошло!"})
    ASSERT_TRUE(viewer.WaitForLine(line, 5000)) << line;

  OpenAnswerWindow(1, 1);
  viewer.Send("PRIVMSG #streamer :2");
  ASSERT_TRUE(WaitFor([this] { return Leaderboard() == QStringList{"viewer_with_a_long_nick: 100"}; }));
  EXPECT_EQ(Console().pnlInteractiveAnswersCount->Caption(), "1");
  EXPECT_TRUE(Log().contains("viewer_with_a_long_nick: 2"));
  vqtest::SaveScreenshot(fHostModeNew, "chat-console-answer");

  F->mechanismOperator = 0;  // Alice
  ASSERT_TRUE(Peer(alice, "Alice"));
  alice.Send("PRIVMSG #streamer :!старт");
  // The posted Space pulls the lever, whose animation then starts the lights.
  ASSERT_TRUE(WaitFor([this] {
    Advance(16);
    return F->tmrRotator->Enabled();
  }));
  EXPECT_TRUE(viewer.WaitForLine("PRIVMSG #streamer :[>] Механизм запущен!", 5000));

  TMenuForm* menu = nullptr;
  Application->CreateForm(menu);
  TCloseAction action = caHide;
  menu->FormClose(menu, action);
  EXPECT_FALSE(Console().idIRC_Client->Connected());
  std::string quit;
  ASSERT_TRUE(viewer.WaitForLine("QUIT", 5000, &quit));
  EXPECT_NE(quit.find("Varnovik application is closed."), std::string::npos) << quit;
}

// The server goes away in mid-game: the game plays on, the status turns grey at the next check,
// and a broadcast then sends nothing and raises nothing.
TEST_F(ChatNgircd, ServerKilledMidGame) {
  Settings()->twitchInteractiveEnabled = true;
  ConnectAndJoin();
  server.Kill();
  ASSERT_TRUE(WaitFor([this] { return !Console().idIRC_Client->Connected(); }));
  Advance(3000);
  EXPECT_EQ(Status(), "Соединение не установлено...");
  EXPECT_EQ(Console().pnlConnectionStatus->Color(), clGray);
  TStringList answers;
  answers.Add("a");
  answers.Add("b");
  HostModeRevealAnswers(2, answers, "");
  // The opening spin still works from the keyboard.
  PostKeyDown(F, VK_SPACE);
  Deliver();
  EXPECT_TRUE(F->tmrRotator->Enabled());
  EXPECT_TRUE(HandledExceptions().empty());
}

// A wrong token: the connect succeeds, the server refuses the log-in and closes, and the next
// check shows the connection lost (the status follows the connection, not the log-in).
TEST_F(ChatNgircd, WrongPassword) {
  Settings()->TwitchOAuth = "oauth:wrong";
  PressConnect();
  EXPECT_TRUE(HandledExceptions().empty());
  ASSERT_TRUE(WaitFor([this] { return !Console().idIRC_Client->Connected(); }));
  Advance(3000);
  EXPECT_EQ(Status(), "Соединение не установлено...");
}

}  // namespace
