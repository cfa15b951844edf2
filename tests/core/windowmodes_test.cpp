// Window modes: full screen or the stored window bounds, shared by the menu and the game screen.
#include "core/Settings_impl.h"
#include "core/WindowModes.h"
#include "support/Harness.h"

namespace {

// Each test gets a fresh settings object with its defaults, plus a form already constrained to the
// settings' minimum size, on the harness's default 1920x1080 display.
class WindowModeTest : public vqtest::GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    delete TSettings::Instance();  // a fresh settings object with its defaults
    s = TSettings::Instance();
    Application->CreateForm(form);
    // As the menu and the game screen do before applying the mode.
    form->Constraints().SetMinWidth(s->MinWidth);
    form->Constraints().SetMinHeight(s->MinHeight);
  }
  void TearDown() override {
    delete TSettings::Instance();
    GuiTest::TearDown();
  }
  // These are the form's outer bounds; client sizes are checked separately.
  void ExpectBounds(int left, int top, int width, int height) {
    EXPECT_EQ(form->Left(), left);
    EXPECT_EQ(form->Top(), top);
    EXPECT_EQ(form->Width(), width);
    EXPECT_EQ(form->Height(), height);
  }
  TSettings* s = nullptr;
  TForm* form = nullptr;
};

TEST_F(WindowModeTest, FullScreenTakesTheScreenWithoutBorder) {
  s->FullScreen = true;
  ApplyWindowMode(form);
  EXPECT_EQ(form->BorderStyle(), bsNone);
  ExpectBounds(0, 0, 1920, 1080);
  EXPECT_EQ(form->ClientWidth(), 1920);
}

// Stored bounds from hand-edited files, bounds saved on a display that is gone, small displays:
// the window always lies wholly on one display, and the stored values stay as the user's.
TEST_F(WindowModeTest, WindowLiesWhollyOnItsDisplay) {
  // In each TMonitor the first rect is the whole display, which full screen fills; the second is
  // the usable area a window is fitted into, as the panel cases show (height 740, top 32).
  const QRect hd(0, 0, 1920, 1080), second(1920, 0, 1280, 1024);
  struct Case {
    const char* what;
    std::vector<TMonitor> monitors;
    bool fullScreen;
    int left, top, width, height;
    int wantLeft, wantTop, wantWidth, wantHeight;
  };
  // Worked cases: left 2500 with width 1280 moves to 1920-1280=640; top 5000 with height 800 moves
  // to 1080-800=280; height INT32_MIN rises to the 720 minimum; on the 1366x768 laptop the default
  // 1024x1024 becomes 1280 wide and 768 high.
  const Case cases[] = {
      {"saved on a second display that is gone", {{hd, hd}}, false, 2500, 0, 1280, 720, 640, 0, 1280, 720},
      {"far below the display", {{hd, hd}}, false, 0, 5000, 1300, 800, 0, 280, 1300, 800},
      {"far left and above", {{hd, hd}}, false, -5000, -30, 1300, 800, 0, 0, 1300, 800},
      {"width 100000", {{hd, hd}}, false, 0, 0, 100000, 900, 0, 0, 1920, 900},
      {"the most negative height", {{hd, hd}}, false, 10, 10, 1300, INT32_MIN, 10, 10, 1300, 720},
      {"every value at the largest", {{hd, hd}}, false, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 0, 0, 1920, 1080},
      {"every value at the smallest", {{hd, hd}}, false, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, 0, 0, 1280, 720},
      {"the default size on a laptop", {{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 768)}}, false,
       0, 0, 1024, 1024, 0, 0, 1280, 768},
      {"a laptop with a panel below", {{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 740)}}, false,
       0, 0, 1024, 1024, 0, 0, 1280, 740},
      {"a panel at the top", {{hd, QRect(0, 32, 1920, 1048)}}, false, 40, 0, 1300, 800, 40, 32, 1300, 800},
      {"a display smaller than the minimum", {{QRect(0, 0, 1024, 600), QRect(0, 0, 1024, 600)}}, false,
       100, 100, 1280, 720, 0, 0, 1024, 600},
      {"on the second display", {{hd, hd}, {second, second}}, false, 2500, 100, 1280, 720, 1920, 100, 1280, 720},
      {"past the second display's right edge", {{hd, hd}, {second, second}}, false,
       2400, 100, 1300, 720, 1920, 100, 1280, 720},
      {"full screen on a display smaller than the minimum",
       {{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 740)}}, true, 2500, 0, 1280, 720, 0, 0, 1024, 768},
      {"full screen takes the whole primary display", {{hd, QRect(0, 0, 1920, 1040)}, {second, second}}, true,
       2500, 0, 1280, 720, 0, 0, 1920, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen->SetMonitors(c.monitors);
    // The constraints are reset on every pass because a display smaller than the minimum lowers
    // them (see MinimumSizeFollowsTheDisplay).
    form->Constraints().SetMinWidth(s->MinWidth);  // as the menu and the game screen do
    form->Constraints().SetMinHeight(s->MinHeight);
    s->FullScreen = c.fullScreen;
    s->Left = c.left;
    s->Top = c.top;
    s->Width = c.width;
    s->Height = c.height;
    ApplyWindowMode(form);
    ExpectBounds(c.wantLeft, c.wantTop, c.wantWidth, c.wantHeight);
    // The client area stays positive even in the extreme cases.
    EXPECT_GT(form->ClientHeight(), 0);
    // Placed and not moved: the stored values stay as they were.
    SaveWindowGeometry(form);
    EXPECT_EQ(s->Left, c.left);
    EXPECT_EQ(s->Top, c.top);
    EXPECT_EQ(s->Width, c.width);
    EXPECT_EQ(s->Height, c.height);
    // A resize handler's clamp keeps the window where it is.
    ClampToScreen(form);
    ExpectBounds(c.wantLeft, c.wantTop, c.wantWidth, c.wantHeight);
  }
}

// Once the form is moved, the save replaces the stored 100000 width with the real bounds.
TEST_F(WindowModeTest, MovedWindowStoresItsBoundsAgain) {
  s->Width = 100000;
  ApplyWindowMode(form);
  form->SetBounds(30, 40, 1500, 900);  // the user moves and resizes it
  SaveWindowGeometry(form);
  EXPECT_EQ(s->Left, 30);
  EXPECT_EQ(s->Top, 40);
  EXPECT_EQ(s->Width, 1500);
  EXPECT_EQ(s->Height, 900);
}

TEST_F(WindowModeTest, MinimumSizeFollowsTheDisplay) {
  // With a display smaller than the minimum, the constraints drop to the display's size; on a
  // larger display they return to the settings' 1280x720.
  Screen->SetSize(1024, 600);
  ApplyWindowMode(form);
  EXPECT_EQ(form->Constraints().MinWidth, 1024);
  EXPECT_EQ(form->Constraints().MinHeight, 600);
  Screen->SetSize(1920, 1080);
  ApplyWindowMode(form);
  EXPECT_EQ(form->Constraints().MinWidth, 1280);
  EXPECT_EQ(form->Constraints().MinHeight, 720);
  // The stored default of 1024x1024 is widened to the 1280 minimum.
  ExpectBounds(0, 0, 1280, 1024);
}

TEST_F(WindowModeTest, WindowedTakesTheStoredBoundsWithASizeableBorder) {
  s->Width = 1400;
  s->Height = 900;
  s->Left = 40;
  s->Top = 30;
  ApplyWindowMode(form);
  EXPECT_EQ(form->BorderStyle(), bsSizeable);
  ExpectBounds(40, 30, 1400, 900);
}

TEST_F(WindowModeTest, DefaultStoredBoundsComeOutAtTheMinimumWidth) {
  ApplyWindowMode(form);
  ExpectBounds(0, 0, 1280, 1024);
}

// Nothing is saved between the two toggles, so the window returns to the stored 10,20 rather than
// to the 100,100 it was moved to.
TEST_F(WindowModeTest, ToggleTwiceReturnsToTheLastSavedPlaceNotWhereTheWindowWas) {
  s->Width = 1300;
  s->Height = 800;
  s->Left = 10;
  s->Top = 20;
  ApplyWindowMode(form);
  form->SetLeft(100);
  form->SetTop(100);
  ToggleFullScreen(form);
  EXPECT_TRUE(s->FullScreen);
  ExpectBounds(0, 0, 1920, 1080);
  ToggleFullScreen(form);
  EXPECT_FALSE(s->FullScreen);
  ExpectBounds(10, 20, 1300, 800);
}

TEST_F(WindowModeTest, SavingInFullScreenKeepsTheWindowedBounds) {
  form->SetBounds(50, 60, 1500, 850);
  SaveWindowGeometry(form);
  EXPECT_EQ(s->Left, 50);
  EXPECT_EQ(s->Top, 60);
  EXPECT_EQ(s->Width, 1500);
  EXPECT_EQ(s->Height, 850);
  ToggleFullScreen(form);
  // A save taken in full screen leaves the windowed bounds as they were, so 1920x1080 never
  // overwrites them.
  SaveWindowGeometry(form);  // as the game screen does when it closes in full screen
  EXPECT_EQ(s->Width, 1500);
  EXPECT_EQ(s->Left, 50);
  ToggleFullScreen(form);
  ExpectBounds(50, 60, 1500, 850);
}

TEST_F(WindowModeTest, ClampMovesAndShrinksTheWindowOntoTheDisplay) {
  const struct {
    int left, top, width, wantLeft, wantTop, wantWidth;
  } cases[] = {{30, -5, 1300, 30, 0, 1300},     {-40, 10, 1300, 0, 10, 1300}, {-1, -1, 1300, 0, 0, 1300},
               {3000, 2000, 1300, 620, 280, 1300}, {100, 0, 2500, 0, 0, 1920}};
  for (const auto& c : cases) {
    form->SetBounds(c.left, c.top, c.width, 800);
    ClampToScreen(form);
    EXPECT_EQ(form->Left(), c.wantLeft);
    EXPECT_EQ(form->Top(), c.wantTop);
    EXPECT_EQ(form->Width(), c.wantWidth);
    EXPECT_EQ(form->Height(), 800);
  }
}

// The game screen's resize handler clamps while the mode is applied.
TEST_F(WindowModeTest, ResizeHandlerSeesEachStepOfTheMode) {
  std::vector<int> widths;
  // The handler logs the client width and then clamps on each resize, so it also runs between the
  // steps ApplyWindowMode takes.
  form->OnResize = [&](TObject*) {
    widths.push_back(form->ClientWidth());
    ClampToScreen(form);
  };
  form->SetBounds(-5, 30, 1300, 800);
  // Only the resizes caused by applying the mode are counted; the last one must already see the
  // full 1920 width.
  widths.clear();
  s->FullScreen = true;
  ApplyWindowMode(form);
  EXPECT_EQ(form->Left(), 0);
  ASSERT_FALSE(widths.empty());
  EXPECT_EQ(widths.back(), 1920);
}

}  // namespace
