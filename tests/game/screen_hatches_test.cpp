// The hatch lights, their patterns and the draw of the hatches to open.
#include "support/GameFixture.h"

#include "core/Gfxcache.h"
#include "game/GameState.h"
#include "game/Hatches.h"
#include "platform/Random.h"

#include <set>

namespace {

// The six lights as letters: K black, B base, U blue, R red, W white.
QString Lights() {
  QString s;
  // Each colour is looked up by the enum's integer value, so the letters follow the enum's order.
  for (LightColorsEnum l : lights) s += QStringLiteral("KBURW")[int(l)];
  return s;
}

std::set<int> Drawn() {
  std::set<int> hatches;
  // Only hatches 0 to 5 are scanned, so the set holds hatch numbers in that range.
  for (int h = 0; h < 6; ++h)
    if (openHatches[h]) hatches.insert(h);
  return hatches;
}

class ScreenHatchesTest : public vqtest::GameTest {
protected:
  void SetUp() override {
    vqtest::GameTest::SetUp();
    // Every test starts a game, so the lights begin all at base.
    ASSERT_TRUE(StartGame());
  }
};

TEST_F(ScreenHatchesTest, HatchPicturesShowTheirLights) {
  EXPECT_EQ(Lights(), QStringLiteral("BBBBBB"));
  chooseplayer = 3;
  // Player 3's hatch turns red and hatch 5 black. Each hatch image must then show the picture for
  // its own light, and the place image the red-zero picture.
  MarkChosenFallen();
  SetLightBlack(5);
  for (int h = 0; h < 6; ++h)
    EXPECT_EQ(hatchImages[h]->Picture()->Image(), lightPictures[int(lights[h])]->Image()) << h;
  EXPECT_EQ(Lights(), QStringLiteral("BBBRBK"));
  TPicture placeRedZero;
  placeRedZero.LoadFromFile(QStringLiteral("Data\\Place_red_zero.png"));
  EXPECT_EQ(F->imgPlace->Picture()->Image(), placeRedZero.Image());
}

TEST_F(ScreenHatchesTest, RunningLightsOfEachRound) {
  const struct {
    int type, start;
    QStringList steps;  // lights after each step
    int hatchAfter;     // currentHatch after the steps
  } cases[] = {
      {2, 4, {"UWUUWU", "URUURU", "UUWUUW"}, 5},
      {1, 5, {"UUUUUW", "UUUUUR", "WUUUUU"}, 0},
      {3, 0, {"WUWUWU", "RURURU", "UWUWUW"}, 1},
      {4, 0, {"WWUWWU", "RRURRU", "UWWUWW"}, 1},
  };
  for (const auto& c : cases) {
    currentHatch = c.start;
    // lightTick is reset for each case so every pattern starts at its white step.
    lightTick = 0;  // as the mechanism's start sets it
    for (const QString& step : c.steps) {
      RunLightPattern(c.type);
      EXPECT_EQ(Lights(), step) << "type " << c.type;
    }
    EXPECT_EQ(currentHatch, c.hatchAfter) << "type " << c.type;
  }
}

TEST_F(ScreenHatchesTest, LightTableRunsItsFifteenRowsAndAgain) {
  lightTick = 0;
  LightTableStep();
  EXPECT_EQ(Lights(), QStringLiteral("BWBBBB"));
  LightTableStep();
  LightTableStep();
  LightTableStep();
  EXPECT_EQ(Lights(), QStringLiteral("WWWBBB"));  // row 3
  EXPECT_EQ(currentHatch, 5);
  // Rows 4 to 14 bring the table to its last row, with the current hatch at 1.
  for (int row = 4; row <= 14; ++row) LightTableStep();
  EXPECT_EQ(Lights(), QStringLiteral("BBBBBW"));  // row 14
  EXPECT_EQ(currentHatch, 1);
  LightTableStep();  // the sixteenth step shows row 0 again
  EXPECT_EQ(Lights(), QStringLiteral("BWBBBB"));
  // After sixteen steps lightTick reads 1, so the table's counter wraps after fifteen rows.
  EXPECT_EQ(lightTick, 1);
}

TEST_F(ScreenHatchesTest, EndOfRoundBlinkLeavesOutTheLeaderAndTheFallen) {
  F->isPlayerInGame[2] = false;
  F->isPlayerInGame[4] = false;
  leader = 0;
  lightTick = 0;
  // Players 2 and 4 are out, and leader 0 is player 1, on hatch 1. Only hatches 3 and 5 blink
  // white, and hatch 0 never lights.
  BlinkPlayers();
  EXPECT_EQ(Lights(), QStringLiteral("BBBWBW"));
  BlinkPlayers();
  EXPECT_EQ(Lights(), QStringLiteral("BBBBBB"));
  leader = -1;
  // With no leader, hatch 1 blinks too.
  BlinkPlayers();
  EXPECT_EQ(Lights(), QStringLiteral("BWBWBW"));
}

TEST_F(ScreenHatchesTest, FinalistsPlaceBlinksWhiteBlueRed) {
  SetAllLights(LightColorsEnum::Black);
  currentHatch = 0;
  lightTick = 7;
  QStringList seen;
  for (int i = 0; i < 4; ++i) {
    // Starting from lightTick 7, the current hatch shows white, blue, red, then white again, while
    // the other hatches stay black.
    BlinkCurrent();
    seen << Lights();
  }
  EXPECT_EQ(seen, (QStringList{"WKKKKK", "UKKKKK", "RKKKKK", "WKKKKK"}));
}

TEST_F(ScreenHatchesTest, FixedPatterns) {
  SetAllLights(LightColorsEnum::Blue);
  SetLightBlack(2);
  // SetLightsExcept changes every light that is not black, so hatch 2 stays black through both
  // calls.
  SetLightsExcept(LightColorsEnum::Black, LightColorsEnum::White);
  EXPECT_EQ(Lights(), QStringLiteral("WWKWWW"));
  SetLightsExcept(LightColorsEnum::Black, LightColorsEnum::Blue);
  EXPECT_EQ(Lights(), QStringLiteral("UUKUUU"));

  currentHatch = 1;
  chooseplayer = 4;
  // Asker hatch 1 and chosen player 4's hatch 4 are white on blue. LightCurrentOnly leaves just
  // hatch 1 white, and with finalStage 1 the rest go to base rather than blue.
  LightAskerAndChosen();
  EXPECT_EQ(Lights(), QStringLiteral("UWUUWU"));
  LightCurrentOnly();
  EXPECT_EQ(Lights(), QStringLiteral("UWUUUU"));
  F->finalStage = 1;
  LightCurrentOnly();
  EXPECT_EQ(Lights(), QStringLiteral("BWBBBB"));
  LightChosenWhite();
  EXPECT_EQ(Lights(), QStringLiteral("BWBBWB"));

  SetAllLights(LightColorsEnum::Base);
  lights[5] = LightColorsEnum::Red;
  // Rotation moves each light one hatch up, so hatch 5's red wraps to hatch 0.
  RotateLights();
  EXPECT_EQ(Lights(), QStringLiteral("RBBBBB"));

  LightRandomStart();
  EXPECT_EQ(Lights().count(QLatin1Char('W')), 1);
  EXPECT_EQ(lights[currentHatch], LightColorsEnum::White);
}

TEST_F(ScreenHatchesTest, OpenChosenHatchesBlackensTheDrawAndNamesTheHighest) {
  SetAllLights(LightColorsEnum::White);
  openHatches = {{false, false, true, false, false, true}};
  // Drawn hatches 2 and 5 go black, and chooseplayer becomes the highest drawn, 5.
  OpenChosenHatches();
  EXPECT_EQ(Lights(), QStringLiteral("WWKWWK"));
  EXPECT_EQ(chooseplayer, 5);
}

TEST_F(ScreenHatchesTest, DrawKeepsItsExclusions) {
  // Round 2, a wrong answerer's spin (mode = state 5), leader player 3, player 4 fallen.
  leader = 2;
  F->isPlayerInGame[4] = false;
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    RandSeed(seed);
    ChooseOpenHatches(2, 5);
    const std::set<int> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FALSE(drawn.count(0));
    EXPECT_FALSE(drawn.count(3));
    seen.insert(drawn.begin(), drawn.end());
  }
  // Over 300 seeds the draw reaches every allowed hatch, fallen player 4's among them.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 4, 5}));  // a fallen player's hatch may be drawn

  // The end-of-round draw (mode 8): one hatch of a player still in the game, not the leader's.
  seen.clear();
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    RandSeed(seed);
    ChooseOpenHatches(1, 8);
    const std::set<int> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    seen.insert(*drawn.begin());
  }
  // Mode 8 keeps only players in the game who are not the leader, so hatches 1, 2 and 5 are left.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 5}));

  // The final: five of the six hatches, hatch 0 among them at times, no leader.
  leader = -1;
  F->finalStage = 3;
  bool zero = false;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    RandSeed(seed);
    ChooseOpenHatches(5, 23);
    ASSERT_EQ(Drawn().size(), 5u);
    // At least one of the 100 final draws must include hatch 0.
    zero = zero || openHatches[0];
  }
  EXPECT_TRUE(zero);
}

TEST_F(ScreenHatchesTest, DrawOfMoreThanIsLeftTakesAllThatIsLeftAndEnds) {
  leader = 0;
  for (int p = 2; p <= 4; ++p) F->isPlayerInGame[p] = false;
  // With leader 0, hatch 1 is out, and players 2 to 4 are out of the game.
  ChooseOpenHatches(3, 8);  // only player 5 is left to draw
  EXPECT_EQ(Drawn(), (std::set<int>{5}));
  F->isPlayerInGame[5] = false;
  ChooseOpenHatches(1, 8);  // nobody is left
  EXPECT_TRUE(Drawn().empty());
  // A count of 9 in the round draw takes every hatch from 2 to 5, skipping only leader 0's hatch
  // 1, with no regard to who has fallen.
  ChooseOpenHatches(9, 5);  // round draw: hatches 1..5 but the leader's
  EXPECT_EQ(Drawn(), (std::set<int>{2, 3, 4, 5}));
}

TEST_F(ScreenHatchesTest, EachGameStartReloadsTheLightPictures) {
  const TPicture* before = lightPictures[1].get();
  SetAllLights(LightColorsEnum::Red);
  LeaveGame();
  ASSERT_TRUE(StartGame());
  // A new picture object after the restart shows the light pictures were loaded again. The lights
  // also return to base.
  EXPECT_NE(lightPictures[1].get(), before);
  EXPECT_EQ(Lights(), QStringLiteral("BBBBBB"));
  EXPECT_EQ(hatchPictures[3], F->imgHatch3->Picture());
}

}  // namespace
