// One question of a round from its showing to the lever: human and computer askers and answerers,
// round 4's fixed duel, the time-out, a round's opening with a tie, and leaving in mid-round.
#include "rounds_show.h"

#include "game/Hatches.h"

namespace {

using roundstest::ShowTest;

// Uses the shared show fixture unchanged; the checks are all in the test bodies.
class RoundQuestion : public ShowTest {};

// The machine has stopped its timer in state 1 and waits for the asker's choice.
bool WaitingForChoice() { return F->gameState == 1 && !F->tmrWaiting->Enabled(); }

TEST_F(RoundQuestion, HumanAskerChoosesAndHumanAnswererRunsOutOfTime) {
  // Level 0 marks a human, so asker 1 and answerer 3 both play by hand.
  SetPlayers({0, 3, 0, 3, 3});
  StartRound(2, {2000, 1500, 1234, 800, -1}, 1);
  ASSERT_TRUE(RunUntil(WaitingForChoice, 20000));
  EXPECT_TRUE(awaitingChoice);
  // The asker may pick any other player still in the game, not himself, a fallen one or hatch 0.
  for (int h = 0; h <= 5; ++h) EXPECT_EQ(hatchImages[h]->Enabled(), h >= 2 && h <= 4) << "hatch " << h;

  // Clicking hatch 3's image chooses player 3 as the answerer.
  F->HatchClick(F->imgHatch3);
  Observe();
  EXPECT_EQ(F->gameState, 2);
  EXPECT_EQ(chooseplayer, 3);
  EXPECT_FALSE(awaitingChoice);
  EXPECT_EQ(lights[3], LightColorsEnum::White);

  std::vector<QString> shown;
  TNotifyEvent clock = F->tmrTime->OnTimer;
  // The wrapper records the clock caption after each answer-clock tick, capturing the list by
  // reference.
  F->tmrTime->OnTimer = [&shown, clock](TObject* sender) {
    clock(sender);
    shown.push_back(F->lblTimer->Caption());
  };
  ASSERT_TRUE(RunUntil([] { return F->isPlayerInGame[0]; }, 20000));
  // Once the window opens, chosenAnswer reads 255; a time-out turns it into -1.
  EXPECT_EQ(F->chosenAnswer, 255);
  const std::int64_t opened = Time().NowMs();

  ASSERT_TRUE(RunToState(4, 30000));
  // The 23 s are 20 shown seconds from 19 down to 0, then three silent ticks that keep showing 0,
  // for 23 captions in all.
  EXPECT_EQ(Time().NowMs() - opened, 23000) << "the window lasts 23 seconds";
  std::vector<QString> expected;
  for (int s = 19; s >= 0; --s) expected.push_back(FormatInt(s));
  for (int silent = 0; silent < 3; ++silent) expected.push_back(QStringLiteral("0"));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(F->chosenAnswer, -1);

  // The result: red, no frame around an answer, the answerer's light red.
  ASSERT_TRUE(RunUntil([] { return F->gameState == 4 && F->tick == 2; }, 5000));
  EXPECT_FALSE(F->isPlayerInGame[0]);
  EXPECT_EQ(flashColor, 255);
  EXPECT_FALSE(F->imgChoosenAnswer->Visible());
  EXPECT_EQ(lights[3], LightColorsEnum::Red);
  // money[0] still holds the answerer's 1234 at stake when the result is shown.
  EXPECT_EQ(F->money[0], 1234);

  // The money step frames the right answer; the whole sum goes to the asker.
  ASSERT_TRUE(RunUntil([] { return F->gameState == 5 && F->tick == 2; }, 10000));
  EXPECT_TRUE(F->imgChoosenAnswer->Visible());
  ASSERT_TRUE(RunUntil([] { return F->btnMechStart->Enabled(); }, 10000));
  EXPECT_EQ(F->gameState, 5);
  // The whole stake goes to the asker: 2000 + 1234 = 3234, and the answerer is left with 0.
  EXPECT_EQ(F->money[1], 3234);
  EXPECT_EQ(F->money[3], 0);
  EXPECT_EQ(F->moneyLabels[0]->Caption(), QStringLiteral("3234"));
  EXPECT_TRUE(F->imgLiver->Enabled());
  // mechanismOperator holds a zero-based index: 2 is player 3, the answerer.
  EXPECT_EQ(F->mechanismOperator, 2);
  EXPECT_FALSE(F->tmrWaiting->Enabled());

  // The answerer works the lever himself: round 2 draws two hatches.
  Spin(900);
  EXPECT_EQ(F->gameState, 7);
  EXPECT_FALSE(F->imgLiver->Enabled());
  int drawn = 0;
  for (bool open : openHatches) drawn += open ? 1 : 0;
  EXPECT_EQ(drawn, 2);
  ASSERT_TRUE(RunUntil([] { return F->gameState == 0 || F->gameState == 13; }, 30000));
  // The answerer stays in the game exactly when his own hatch was not among the two drawn.
  EXPECT_EQ(F->isPlayerInGame[3], !openHatches[3]);
}

TEST_F(RoundQuestion, RoundFourHasNoChoiceAndNoDuelSetUp) {
  SetPlayers({2, 2, 2, 2, 2});
  // Only players 2 and 4 are left and player 2 asks, so the answerer is fixed as player 4.
  StartRound(4, {-1, 3000, -1, 2500, -1}, 2);
  lightDirection = false;
  ASSERT_TRUE(RunToState(3, 20000));
  EXPECT_EQ(chooseplayer, 4) << "the other player left answers";
  EXPECT_FALSE(lightDirection) << "no hatch slide";
  EXPECT_FALSE(F->tmrLightAnimation->Enabled());
  // moneyMode 99, with LabelMoney showing player 4's 2500, marks round 4's set-up without a
  // choice.
  EXPECT_EQ(moneyMode, 99);
  EXPECT_EQ(F->LabelMoney->Caption(), QStringLiteral("2500"));
}

TEST_F(RoundQuestion, InHostModeTheHostConfirmsRoundFoursAnswerer) {
  SetPlayers({2, 2, 2, 2, 2});
  Settings()->HostMode = true;
  StartRound(4, {-1, 3000, -1, 2500, -1}, 2);
  ASSERT_TRUE(RunUntil(WaitingForChoice, 20000));
  // Even in round 4, 30 s pass without anyone choosing; only the host's click on hatch 4 moves on.
  Advance(30000);
  EXPECT_EQ(F->gameState, 1) << "nobody chooses for the host";
  F->HatchClick(F->imgHatch4);
  Observe();
  ASSERT_TRUE(RunToState(3, 20000));
  EXPECT_EQ(chooseplayer, 4);
}

TEST_F(RoundQuestion, ComputerAnswererRightMakesHimTheNextAsker) {
  SetPlayers({5, 5, 5, 5, 5});  // level 5 always answers right
  StartRound(3, {1000, 2000, 1500, -1, 700}, 2);
  ASSERT_TRUE(RunToState(3, 20000));
  const int answerer = chooseplayer;
  EXPECT_NE(answerer, 2);
  EXPECT_TRUE(F->isPlayerInGame[answerer]);
  ASSERT_TRUE(RunUntil([] { return F->isPlayerInGame[0]; }, 20000));
  const std::int64_t opened = Time().NowMs();
  ASSERT_TRUE(RunToState(4, 30000));
  const std::int64_t after = Time().NowMs() - opened;
  EXPECT_GE(after, 1000);
  EXPECT_LE(after, 4000) << "level 5 answers 1 to 4 seconds after the clock starts";
  EXPECT_EQ(F->chosenAnswer, F->rightAnswerSlot);
  ASSERT_TRUE(RunToState(0, 30000));
  EXPECT_EQ(currentHatch, answerer);
  EXPECT_EQ(questionsLeft, 2);
  // The right answer adds round 3 times 1000 to the answerer's money, rounded by the same rule the
  // show uses; .first is the rounded sum.
  EXPECT_EQ(F->money[answerer], roundstest::Rounded((answerer == 1 ? 1000 : answerer == 3 ? 1500 : 700) + 3000).first);
  EXPECT_FALSE(F->LabelQuestion->Visible()) << "the finished question is off the board";
}

TEST_F(RoundQuestion, LastQuestionAnsweredGoesToTheLeadersSpinThreeTicksLater) {
  SetPlayers({5, 5, 5, 5, 5});
  // The fourth argument leaves one question, so after this answer no question remains.
  StartRound(2, {1000, 2000, 1500, -1, 700}, 2, 1);
  ASSERT_TRUE(RunToState(5, 60000));
  ASSERT_TRUE(RunToState(8, 30000));
  EXPECT_EQ(F->tick, 5) << "state 0's step found no question left";
  EXPECT_EQ(questionsLeft, 0);
  EXPECT_FALSE(F->imgQuestion->Visible());
  const std::int64_t at = Time().NowMs();
  ASSERT_TRUE(RunUntil([] { return F->tmrDecided->Enabled(); }, 10000));
  // Three ticks of 800 ms pass between state 8 and the lever decision.
  EXPECT_EQ(Time().NowMs() - at, 3 * 800);
}

TEST_F(RoundQuestion, TieAtARoundsOpeningIsSettledByAnAskerSpin) {
  SetPlayers({3, 3, 3, 3, 3});
  // Players 1 and 3 tie at 3000 as round 2 ends in state 10, so round 3 opens with an asker spin.
  StartRound(2, {3000, 1200, 3000, -1, 900}, 1);
  F->tmrWaiting->SetEnabled(false);
  F->gameState = 10;  // round 2 has just ended
  lastState = 10;
  F->tmrWaiting->SetEnabled(true);
  ASSERT_TRUE(RunUntil(TieSpinWaiting, 60000));
  // The spin waits with the next round saved (3), the lights at hatch 0, and round 3's seven
  // questions already counted.
  EXPECT_EQ(savedRound, 3);
  EXPECT_EQ(currentHatch, 0);
  EXPECT_EQ(questionsLeft, 7);
  EXPECT_FALSE(F->tmrWaiting->Enabled());
  EXPECT_TRUE(F->btnMechStart->Enabled());

  Spin(1500);
  ASSERT_TRUE(RunToState(0, 60000));
  EXPECT_EQ(currentRound, 3);
  EXPECT_EQ(savedRound, 0);
  EXPECT_EQ(questionsLeft, 7);
  // The landing gives the asker role to a hatch from 1 up whose player is still in.
  EXPECT_TRUE(currentHatch >= 1 && F->isPlayerInGame[currentHatch]);
  EXPECT_EQ(lights[currentHatch], LightColorsEnum::White);
  ASSERT_TRUE(RunToState(1, 20000));
  EXPECT_EQ(F->currentQuestion.round, 3);

  // The next game starts again from round 1 with its eight questions.
  LeaveGame();
  OpeningSpin(1000);
  EXPECT_EQ(questionsLeft, 8);
  EXPECT_EQ(currentRound, 1);
}

// The outcome of a wrong answerer's spin, revealed at the drawn tick.
class SpinOutcome : public ShowTest {
protected:
  // The outcome is set up in state 7 at tick 0 with a reveal delay of 6. Hatch 2 is drawn in every
  // case; answerer 3's hatch is drawn only when answererDrawn is true.
  void Outcome(bool answererDrawn) {
    SetPlayers({3, 3, 3, 3, 3});
    StartRound(2, {3000, 1000, 2, 1500, -1}, 1, 4);
    F->tmrWaiting->SetEnabled(false);
    chooseplayer = 3;
    F->mechanismOperator = 2;
    openHatches = {{false, false, true, answererDrawn, false, false}};
    revealDelay = 6;
    F->LabelQuestion->Show();
    F->gameState = 7;
    lastState = 7;
    F->tick = 0;
    F->tmrWaiting->SetEnabled(true);
  }
};

TEST_F(SpinOutcome, SavedAnswererAsksTheNextQuestionEightTicksLater) {
  Outcome(false);
  const std::int64_t start = Time().NowMs();
  ASSERT_TRUE(RunUntil([] { return currentHatch == 3; }, 30000));
  const std::int64_t saved = Time().NowMs();
  // The saved answerer's turn comes at the drawn tick: 6 × 800 = 4800 ms.
  EXPECT_EQ(saved - start, 6 * 800);
  EXPECT_EQ(chooseplayer, 255);
  EXPECT_EQ(F->mechanismOperator, -1);
  EXPECT_FALSE(F->LabelQuestion->Visible());
  EXPECT_EQ(lights[3], LightColorsEnum::White);
  EXPECT_TRUE(F->isPlayerInGame[3]);
  ASSERT_TRUE(RunToState(0, 10000));
  // State 0 follows 3 ticks after the save, and state 1 follows 8 ticks after it.
  EXPECT_EQ(Time().NowMs() - saved, 3 * 800);
  ASSERT_TRUE(RunToState(1, 10000));
  EXPECT_EQ(Time().NowMs() - saved, 8 * 800);
  EXPECT_EQ(questionsLeft, 4) << "the question was counted at its result";
}

TEST_F(SpinOutcome, FallEndsTheRoundAtOnceWhateverQuestionsAreLeft) {
  Outcome(true);
  // A drawn answerer goes through state 13 even though questions are still left.
  ASSERT_TRUE(RunToState(13, 30000));
  EXPECT_FALSE(F->isPlayerInGame[3]);
  EXPECT_EQ(F->money[3], 0);
  EXPECT_EQ(lights[3], LightColorsEnum::Black);
  for (TControl* c : std::initializer_list<TControl*>{F->nameLabels[2].get(), F->moneyLabels[2].get(), F->imgPlayer3,
                                                      F->LabelQuestion, F->imgQuestion, F->lblTimer, F->imgPulse})
    EXPECT_FALSE(c->Visible());
  EXPECT_FALSE(F->tmrPulseAnimation->Enabled());
  ASSERT_TRUE(RunToState(10, 30000));
  ASSERT_TRUE(RunToState(11, 30000));
  EXPECT_EQ(currentRound, 3);
  EXPECT_EQ(questionsLeft, 7) << "the next round counts its own questions";
  EXPECT_EQ(lights[3], LightColorsEnum::Black);
  EXPECT_EQ(lights[1], LightColorsEnum::Blue);
  ASSERT_TRUE(RunToState(12, 30000));
  EXPECT_FALSE(F->imgSplash->Visible());
  ASSERT_TRUE(RunToState(0, 30000));
  // After the fall, player 1 has the most money (3000), so the round opens with his hatch lit
  // white.
  EXPECT_EQ(currentHatch, 1) << "the richest player asks first";
  EXPECT_EQ(lights[1], LightColorsEnum::White);
}

TEST_F(RoundQuestion, RoundFoursEndOpensOneOfTheTwoHatchesAndHandsOverToTheFinal) {
  SetPlayers({1, 1, 1, 1, 1});
  StartRound(4, {-1, 9000, -1, 2000, -1}, 2, 0);
  ASSERT_TRUE(RunToState(8, 30000));
  ASSERT_TRUE(RunUntil([] { return F->tmrDecided->Enabled(); }, 10000));
  EXPECT_EQ(leader, -1) << "round 4 has no leader";
  // actingBrain -1 means no computer works the lever here; the game stops the mechanism itself.
  EXPECT_EQ(actingBrain, -1) << "the game stops the mechanism itself";
  ASSERT_TRUE(RunToState(9, 30000));
  for (int h : {0, 1, 3, 5}) EXPECT_FALSE(openHatches[h]);
  EXPECT_NE(openHatches[2], openHatches[4]) << "exactly one of the two";
  ASSERT_TRUE(RunToState(20, 60000));
  const int fallen = F->isPlayerInGame[2] ? 4 : 2;
  EXPECT_FALSE(F->isPlayerInGame[fallen]);
  EXPECT_TRUE(F->isPlayerInGame[6 - fallen]);
  // Whichever of the two falls, the survivor holds both sums, 9000 + 2000 = 11000.
  EXPECT_EQ(F->money[6 - fallen], (fallen == 2 ? 2000 : 9000) + (fallen == 2 ? 9000 : 2000));
  EXPECT_TRUE(F->tmrWaitingFinal->Enabled());
  EXPECT_FALSE(F->tmrWaiting->Enabled());
}

TEST_F(RoundQuestion, QuickOpeningSpinInsideTheSplashKeepsTheMachinesTicks) {
  SetPlayers({3, 3, 3, 3, 3});
  ASSERT_TRUE(StartGame());
  Spin(100);
  ASSERT_TRUE(RunUntil([] { return F->tmrWaiting->Enabled(); }, 10000));
  const std::int64_t landed = Time().NowMs();
  // A spin of only 100 ms lands before 4000 ms, while the splash timer is still running.
  ASSERT_LT(landed, 4000) << "the landing comes while the splash is still up";
  EXPECT_TRUE(F->tmrSplash->Enabled());
  ASSERT_TRUE(RunToState(1, 10000));
  // The machine keeps its 800 ms ticks under the splash: state 1 comes 4000 ms after the landing,
  // and state 2 at 6400 ms.
  EXPECT_EQ(Time().NowMs() - landed, 5 * 800) << "the first question at the machine's fifth tick";
  ASSERT_TRUE(RunUntil([] { return !F->tmrSplash->Enabled(); }, 10000));
  EXPECT_FALSE(F->imgSplash->Visible());
  ASSERT_TRUE(RunToState(2, 10000));
  EXPECT_EQ(Time().NowMs() - landed, 8 * 800) << "the choice at the third tick after";
}

// Leaving in the middle of a round stops everything: nothing happens afterwards, and the next game
// starts fresh.
class LeavingMidRound : public ShowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LeavingMidRound, NothingRunsAfterwards) {
  const std::string moment = GetParam();
  SetPlayers({1, 2, 3, 4, 5});
  if (moment == "landing") {
    ASSERT_TRUE(StartGame());
    Spin(2000);
    ASSERT_TRUE(F->tmrRotator->Enabled());
  } else {
    OpeningSpin(2000);
    std::function<bool()> at;
    // Each moment is found by a predicate on the show's state; for example, the transfer is a
    // money count in state 5 while chooseplayer is not 255.
    if (moment == "bonus") at = [] { return F->tmrMoney->Enabled() && moneyMode == 97; };
    if (moment == "answer window") at = [] { return F->isPlayerInGame[0]; };
    if (moment == "transfer") at = [] { return F->gameState == 5 && F->tmrMoney->Enabled() && chooseplayer != 255; };
    if (moment == "lever decision") at = [] { return F->gameState == 5 && F->tmrDecided->Enabled(); };
    if (moment == "outcome") at = [] { return F->gameState == 7; };
    if (moment == "round end") at = [] { return F->gameState == 9; };
    ASSERT_TRUE(PlayUntil(at, 4LL * 3600 * 1000));
  }
  LeaveGame();
  Observe();
  transitions.clear();
  // Fifteen minutes of clock time pass, and no state transition may appear in all that time.
  Advance(15 * 60 * 1000);
  EXPECT_TRUE(transitions.empty());
  EXPECT_EQ(F->gameState, 0);
  // currentRound -1 is the value between games.
  EXPECT_EQ(currentRound, -1);
  EXPECT_FALSE(ShowTimerRunning());
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(F->money[p], 0);

  // The next game: all five in, the bonus paid again at its first question.
  OpeningSpin(1000);
  // Reaching state 3 in the next game means its bonus has been counted, so each of the five
  // players must hold exactly 1000.
  ASSERT_TRUE(RunToState(3, 60000));
  for (int p = 1; p <= 5; ++p) {
    EXPECT_TRUE(F->isPlayerInGame[p]);
    EXPECT_EQ(F->money[p], 1000);
  }
  EXPECT_TRUE(HandledExceptions().empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, LeavingMidRound,
                         ::testing::Values("landing", "bonus", "answer window", "transfer", "lever decision",
                                           "outcome", "round end"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // googletest test names may contain only letters, digits and
                           // underscores, so spaces become underscores; for example, "answer
                           // window" becomes answer_window.
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
