// The screen's animations: the pulse, the game-start splash, the hatch-ring slide and the
// background flash, at the platform's 16 ms timer resolution.
#include "game_driver.h"

#include "core/Gfxcache.h"
#include "host/uTVScreen.h"
#include "platform/TimeService.h"

namespace {

class AnimationsTest : public vqtest::GameTest {
protected:
  struct Point {
    int left, top;
    bool operator==(const Point&) const = default;
  };
  static std::vector<Point> Ring() {
    std::vector<Point> ring;
    for (TImage* h : hatchImages) ring.push_back({h->Left(), h->Top()});
    return ring;
  }
  // Where each hatch 0..5 stands relative to the place, at home and turned one place clockwise.
  static std::vector<Point> Layout(bool turned) {
    const int p = F->imgPlace->Left(), q = F->imgPlace->Top();
    if (!turned)
      return {{p + 116, q + 236}, {p + 8, q + 176}, {p + 8, q + 56}, {p + 116, q}, {p + 225, q + 56}, {p + 225, q + 176}};
    return {{p + 8, q + 176}, {p + 8, q + 56}, {p + 116, q}, {p + 225, q + 56}, {p + 225, q + 176}, {p + 116, q + 236}};
  }
};

TEST_F(AnimationsTest, PulseLoopsThroughItsFiftySixFramesOnBothScreens) {
  ASSERT_TRUE(StartGame());
  boost::shared_ptr<GfxCache> gfx = GfxCache::Instance();
  const int interval = F->tmrPulseAnimation->Interval();
  for (int event = 1; event <= 57; ++event) {
    Advance(interval);
    const int shown = (event - 1) % 56;
    if (event == 1 || event == 56 || event == 57) {
      EXPECT_EQ(F->imgPulse->Picture()->Image(), gfx->Pulse(unsigned(shown))->Image()) << event;
      EXPECT_EQ(fTVScreen->imgInteractivePulse->Picture()->Image(), gfx->Pulse(unsigned(shown))->Image());
    }
  }
  EXPECT_EQ(pulseFrame, 1);
  // The pulse runs until it is switched off.
  EXPECT_TRUE(F->tmrPulseAnimation->Enabled());
}

TEST_F(AnimationsTest, SplashHidesAtItsFifthEventAndLeavesTheTickAlone) {
  ASSERT_TRUE(StartGame());
  EXPECT_TRUE(F->imgSplash->Visible());
  F->tick = 3;  // a machine counting meanwhile
  Advance(4000);
  EXPECT_TRUE(F->imgSplash->Visible());
  Advance(1000);
  EXPECT_FALSE(F->imgSplash->Visible());
  EXPECT_FALSE(F->tmrSplash->Enabled());
  EXPECT_EQ(F->tick, 3);
  EXPECT_EQ(F->splashTick, 0);
}

TEST_F(AnimationsTest, RedFlashClimbsInFiveStepsAndFadesInSeventeen) {
  ASSERT_TRUE(StartGame());
  ASSERT_EQ(F->Color(), clBlack);
  F->StartFlash(255);
  std::vector<TColor> seen;
  while (F->tmrAnimateBackground->Enabled() && seen.size() < 100) {
    Advance(kTimerResolutionMs);
    seen.push_back(F->Color());
  }
  std::vector<TColor> expected = {51, 102, 153, 204, 255};
  for (int r = 240; r >= 0; r -= 15) expected.push_back(r);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(seen.size(), 22u);  // 22 x 16 ms: about a third of a second
  EXPECT_EQ(flashColor, 0);
}

TEST_F(AnimationsTest, GreenFlashDuringARedFadeDropsTheRedAtOnce) {
  ASSERT_TRUE(StartGame());
  F->StartFlash(255);
  Advance(7 * kTimerResolutionMs);  // up to 255 and two steps of the fade
  ASSERT_EQ(F->Color(), 225);
  F->StartFlash(0xFF00);
  std::vector<TColor> seen;
  while (F->tmrAnimateBackground->Enabled() && seen.size() < 100) {
    Advance(kTimerResolutionMs);
    seen.push_back(F->Color());
  }
  std::vector<TColor> expected;
  for (int g = 51; g <= 255; g += 51) expected.push_back(g << 8);
  for (int g = 240; g >= 0; g -= 15) expected.push_back(g << 8);
  EXPECT_EQ(seen, expected);
}

TEST_F(AnimationsTest, SlideTurnsTheRingOutAndBackInAboutASecond) {
  ASSERT_TRUE(StartGame());
  Advance(5000);
  ASSERT_EQ(Ring(), Layout(false));
  currentHatch = 1;
  chooseplayer = 4;
  lightDirection = true;
  SetAllWhite();
  F->tmrLightAnimation->SetEnabled(true);

  int events = 0, turnedAt = 0;
  std::vector<Point> last = Ring();
  while (F->tmrLightAnimation->Enabled() && events < 200) {
    Advance(kTimerResolutionMs);
    ++events;
    const std::vector<Point> now = Ring();
    if (!lightDirection && turnedAt == 0) {
      turnedAt = events;
      EXPECT_EQ(now, Layout(true));
    }
    // No jumps: every tick moves a hatch 4 px at most, the placing ticks included.
    for (int h = 0; h < 6; ++h) {
      EXPECT_LE(std::abs(now[h].left - last[h].left), 4) << events << " hatch " << h;
      EXPECT_LE(std::abs(now[h].top - last[h].top), 4) << events << " hatch " << h;
    }
    last = now;
  }
  EXPECT_EQ(turnedAt, 32);  // 31 moves and the placing
  EXPECT_EQ(events, 63);    // then 30 moves and the placing: 63 x 16 ms, about a second
  EXPECT_EQ(Ring(), Layout(false));
  for (int h = 0; h < 6; ++h)
    EXPECT_EQ(lights[h], h == 1 || h == 4 ? LightColorsEnum::White : LightColorsEnum::Blue) << h;
}

// A game left while the ring slides or the background flashes, and a new one started at once, as
// the menu's N does: nothing of the old game's animation acts in the new one.
TEST_F(AnimationsTest, AGameLeftMidSlideOrFlashLeavesNothingOfItToTheNext) {
  struct Case {
    const char* name;
    TTimer* TF::*timer;
  };
  Settings()->PlayerType = {{1, 2, 3, 4, 5}};
  for (const Case& c : {Case{"slide", &TF::tmrLightAnimation}, Case{"flash", &TF::tmrAnimateBackground}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(StartGame());
    Advance(5000);
    vqtest::PressKey(F, VK_SPACE);  // the opening spin
    Advance(1200);
    vqtest::PressKey(F, VK_SPACE);
    ASSERT_TRUE(RunUntil([&] { return (F->*c.timer)->Enabled(); }, 600000));
    Advance(6 * kTimerResolutionMs);
    ASSERT_TRUE(Ring() != Layout(false) || F->Color() != clBlack);
    Dialogs().Reply(mrYes);
    vqtest::PressKey(F, VK_ESCAPE);
    ASSERT_FALSE(F->Visible());
    EXPECT_EQ(vqtest::RunningGameTimers(), std::vector<std::string>{});

    ASSERT_TRUE(StartGame());
    Advance(2000);
    EXPECT_EQ(Ring(), Layout(false));
    for (int h = 0; h < 6; ++h) EXPECT_EQ(lights[h], LightColorsEnum::Base) << "hatch " << h;
    EXPECT_EQ(F->Color(), clBlack);
    EXPECT_FALSE(F->tmrLightAnimation->Enabled());
    EXPECT_FALSE(F->tmrAnimateBackground->Enabled());
    LeaveGame();
  }
}

}  // namespace
