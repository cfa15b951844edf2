// The shell's window descriptions: the fonts, colours and sizes each window is drawn with.
#include "ShellFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>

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


// Every text of ours shows whole with the faces installed here: a list's widest item in its box,
// a check box's or button's caption in its bounds, a label's lines in its bounds.
TEST_F(DesignTest, NoTextOfOursIsClipped) {
  ASSERT_TRUE(RunUntil([] { return MenuForm->Visible(); }, 5000));
  TSettings::Instance()->PlayerType = {{5, 4, 3, 2, 1}};  // the longest level shown first
  SettingsForm->Show();
  AboutForm->Show();
  int checked = 0;
  for (TForm* form : std::vector<TForm*>{SettingsForm, MenuForm, AboutForm, SplashForm}) {
    for (int i = 0; i < form->ComponentCount(); ++i) {
      auto* control = dynamic_cast<TControl*>(form->Components(i));
      if (!control || !control->Visible() || !control->Widget()) continue;
      const QString where = form->Name() + QLatin1Char('.') + control->Name();
      QWidget* w = control->Widget();
      if (auto* list = dynamic_cast<TComboBox*>(control)) {
        if (list == SettingsForm->cmbListOfBases) continue;  // the user's base names
        EXPECT_LE(list->WidthForItems(), list->Width()) << where.toStdString();
        ++checked;
      } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->text().isEmpty()) continue;
        const QFontMetrics fm(button->font());
        // The caption and, for a check box, its box and the gap before the text.
        const int chrome =
            qobject_cast<QCheckBox*>(w) ? button->sizeHint().width() - fm.horizontalAdvance(button->text()) : 4;
        EXPECT_LE(fm.horizontalAdvance(button->text()) + chrome, button->width())
            << where.toStdString() << " " << button->text().toStdString();
        ++checked;
      } else if (auto* label = dynamic_cast<TLabel*>(control)) {
        if (label->Caption().isEmpty()) continue;
        const QFontMetrics fm(label->Font().ToQFont());
        const int flags = Qt::TextExpandTabs | (label->WordWrap() ? Qt::TextWordWrap : 0);
        const QRect need = fm.boundingRect(QRect(0, 0, label->Width(), 1 << 20), flags,
                                           QString(label->Caption()).remove(QLatin1Char('\r')));
        EXPECT_LE(need.width(), label->Width()) << where.toStdString() << " " << label->Caption().toStdString();
        // The last line's leading is no ink: a pixel of it may lie outside.
        EXPECT_LE(need.height() - 1, label->Height()) << where.toStdString() << " " << label->Caption().toStdString();
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 20);
  SaveScreenshot(SettingsForm, QStringLiteral("settings-texts"));
}
