#pragma once
// The chat tests' fixture: the game as the program builds it, with the console's chat settings
// filled in, and helpers that pump the user-interface thread's posted work while waiting on real
// sockets (the reader thread hands its work over through the virtual time service's queue).
#include "support/GameFixture.h"
#include "support/IrcPeers.h"

#include "host/uHostModeNewChat.h"
#include "host/Uhostmode.h"
#include "platform/StdCtrls.h"

namespace vqtest {

inline const QString kChatToken = QStringLiteral("oauth:t0ps3cr3tT0ken");

class ChatTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    Settings()->TwitchNickName = "streamer";
    Settings()->TwitchOAuth = kChatToken;
    Settings()->TwitchIrc = "#streamer";
    Settings()->PlayerName = {"Alice", "Bob", "Carol", "Dave", "Eve"};
    viewerScores.clear();  // lives for the whole run by design; each test starts a run of its own
  }
  TfHostModeNew& Console() { return *fHostModeNew; }
  // Presses "Подключиться" on the shown console.
  void PressConnect() {
    if (!Console().Visible()) HostModeOpen();
    ASSERT_TRUE(Click(Console().btnConnect));
  }
  // Waits (real time) until cond holds, delivering the handed-over work meanwhile.
  bool WaitFor(const std::function<bool()>& cond, int realMs = 5000) {
    return WaitReal(cond, realMs, [this] { Deliver(); });
  }
  QStringList Log() { return Console().mMessages->Lines()->ToQStringList(); }
  QStringList Leaderboard() { return Console().lstInteractivePlayers->Rows(); }
  QString Status() { return Console().pnlConnectionStatus->Caption(); }
  // Opens the answer window of a round with the right answer in the given slot (0-based).
  void OpenAnswerWindow(int round, int rightSlot) {
    F->shownRound = round;
    F->rightAnswerSlot = rightSlot;
    F->isPlayerInGame[0] = true;
  }
};

}  // namespace vqtest
