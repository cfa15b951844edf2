// The shell's window descriptions: the fonts, colours and sizes each window is drawn with.
#include "ShellFixture.h"

using namespace vqtest;

namespace {

class DesignTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
};

struct FontCase {
  const char* what;
  const TFont* font;
  const char* face;
  int height;  // negative: character height in px; positive: cell height
  TColor colour;
  int charset;
  TFontStyles style;
};

}  // namespace

TEST_F(DesignTest, EveryWindowHasItsFaceHeightColourAndCharacterSet) {
  const FontCase cases[] = {
      {"status line", &SplashForm->lblLoadState->Font(), "Tahoma", -11, clWhite, 1, 0},
      {"version", &SplashForm->lblVersion->Font(), "Tahoma", -13, clSilver, 204, 0},
      {"menu", &MenuForm->Font(), "FrizQuadrataCTT", -48, clWhite, 204, 0},
      {"menu label", &MenuForm->btnNewGame->Font(), "FrizQuadrataCTT", -48, clWhite, 204, 0},
      {"exit label", &MenuForm->btnBblNTuHaxep->Font(), "FrizQuadrataCTT", -48, clWhite, 204, 0},
      {"rules", &MenuForm->memoRules->Font(), "Verdana", 20, clWhite, 204, 0},
      {"settings", &SettingsForm->Font(), "Tahoma", -11, clWindowText, 1, 0},
      {"additional", &SettingsForm->lblAdditional->Font(), "Tahoma", -11, clWindowText, 1, fsUnderline},
      {"about", &AboutForm->Font(), "FrizQuadrataCTT", -32, clWhite, 204, 0},
      {"about title", &AboutForm->lblProjTitle->Font(), "FrizQuadrataCTT", -32, clWhite, 204, 0},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.font->Name(), QString::fromLatin1(c.face));
    EXPECT_EQ(c.font->Height(), c.height);
    EXPECT_EQ(c.font->Color(), c.colour);
    EXPECT_EQ(c.font->Charset(), c.charset);
    EXPECT_EQ(c.font->Style(), c.style);
  }
  // The About box's run-time labels: Verdana 10 pt, white, Russian, bold only for headings.
  for (const TLabel* l : {versionLabel, composerLabel}) {
    EXPECT_EQ(l->Font().Name(), QStringLiteral("Verdana"));
    EXPECT_EQ(l->Font().Size(), 10);
    EXPECT_EQ(l->Font().Color(), clWhite);
    EXPECT_EQ(l->Font().Charset(), 204);
  }
}

TEST_F(DesignTest, WindowsHaveTheirColoursSizesAndBorders) {
  EXPECT_EQ(SplashForm->ClientWidth(), 800);
  EXPECT_EQ(SplashForm->ClientHeight(), 600);
  EXPECT_EQ(SplashForm->BorderStyle(), bsNone);
  EXPECT_EQ(SplashForm->Color(), TColor(0x080808));
  EXPECT_EQ(SplashForm->lblLoadState->Color(), clBlack);
  EXPECT_EQ(SplashForm->PBLoad->Height(), 8);
  EXPECT_EQ(SplashForm->PBLoad->Max(), 133);
  EXPECT_EQ(SplashForm->lblVersion->Left(), 8);
  EXPECT_EQ(SplashForm->lblVersion->Top(), 570);

  EXPECT_EQ(MenuForm->Color(), clBlack);
  EXPECT_EQ(MenuForm->memoRules->Color(), clBlack);
  EXPECT_TRUE(MenuForm->memoRules->ReadOnly());
  EXPECT_EQ(MenuForm->memoRules->BorderStyle(), bsNone);
  EXPECT_EQ(MenuForm->memoRules->ScrollBars(), ssVertical);
  EXPECT_EQ(MenuForm->imgRulesBgUp->Height(), 50);
  EXPECT_EQ(MenuForm->imgRulesBgDown->Height(), 50);

  EXPECT_EQ(SettingsForm->BorderStyle(), bsDialog);
  EXPECT_EQ(SettingsForm->ClientWidth(), 340);
  EXPECT_EQ(SettingsForm->ClientHeight(), 707);
  EXPECT_EQ(SettingsForm->Color(), clBtnFace);

  EXPECT_EQ(AboutForm->BorderStyle(), bsToolWindow);
  EXPECT_EQ(AboutForm->Color(), clBlack);
}
