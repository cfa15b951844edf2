// Window modes: full screen or the stored window bounds, shared by the menu and the game screen.
#include "core/Settings_impl.h"
#include "core/WindowModes.h"
#include "support/Harness.h"

namespace {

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

TEST_F(WindowModeTest, FullScreenOnASmallScreenIsHeldByTheMinimumWidth) {
  Screen->SetSize(1024, 768);
  s->FullScreen = true;
  ApplyWindowMode(form);
  ExpectBounds(0, 0, 1280, 768);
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
  SaveWindowGeometry(form);  // as the game screen does when it closes in full screen
  EXPECT_EQ(s->Width, 1500);
  EXPECT_EQ(s->Left, 50);
  ToggleFullScreen(form);
  ExpectBounds(50, 60, 1500, 850);
}

TEST_F(WindowModeTest, ClampMovesOnlyTopAndLeftBackToZero) {
  const struct {
    int left, top, wantLeft, wantTop;
  } cases[] = {{30, -5, 30, 0}, {-40, 10, 0, 10}, {-1, -1, 0, 0}, {3000, 2000, 3000, 2000}};
  for (const auto& c : cases) {
    form->SetBounds(c.left, c.top, 1300, 800);
    ClampToScreen(form);
    EXPECT_EQ(form->Left(), c.wantLeft);
    EXPECT_EQ(form->Top(), c.wantTop);
    EXPECT_EQ(form->Width(), 1300);
  }
}

// The game screen's resize handler clamps while the mode is applied.
TEST_F(WindowModeTest, ResizeHandlerSeesEachStepOfTheMode) {
  std::vector<int> widths;
  form->OnResize = [&](TObject*) {
    widths.push_back(form->ClientWidth());
    ClampToScreen(form);
  };
  form->SetBounds(-5, 30, 1300, 800);
  widths.clear();
  s->FullScreen = true;
  ApplyWindowMode(form);
  EXPECT_EQ(form->Left(), 0);
  ASSERT_FALSE(widths.empty());
  EXPECT_EQ(widths.back(), 1920);
}

}  // namespace
