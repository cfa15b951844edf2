// The About box: its credits layout, the licence view and its keys.
#include "ShellFixture.h"

using namespace vqtest;

namespace {

// Each test starts with the program run up to its menu, so AboutForm and the credit and licence
// labels it fills at run time already exist.
class AboutTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartToMenu();
  }

  // Gathers every credit label, the six single labels and then the three name lists, so a test can
  // check that all of them hide or show together; the licence label is left out. With the list
  // sizes asserted in the layout test that makes 20 labels.
  static std::vector<TLabel*> CreditLabels() {
    std::vector<TLabel*> v = {versionLabel, developersHeading, composerHeading, composerLabel,
                              thanksHeading, questionAuthorsHeading};
    for (const auto* list : {&developerLabels, &thanksLabels, &questionAuthorLabels})
      v.insert(v.end(), list->begin(), list->end());
    return v;
  }
};

}  // namespace

TEST_F(AboutTest, CreditsStandUnderTheTitleWithTheFirstNameOnItsHeadingsLine) {
  EXPECT_EQ(AboutForm->Caption(), QStringLiteral("О программе"));
  EXPECT_EQ(AboutForm->ClientWidth(), 379);
  EXPECT_EQ(AboutForm->ClientHeight(), 473);
  EXPECT_TRUE(AboutForm->SheetOfGlass());
  EXPECT_EQ(AboutForm->lblProjTitle->Caption(), QStringLiteral("«Варновик»"));
  EXPECT_EQ(AboutForm->lblProjTitle->Top(), 3);
  EXPECT_EQ(AboutForm->lblProjTitle->Height(), 41);

  EXPECT_EQ(versionLabel->Top(), 52);
  EXPECT_EQ(versionLabel->Left(), 4);
  EXPECT_EQ(versionLabel->Caption(), QStringLiteral("Версия игры: 1.3 (BETA 2)"));
  EXPECT_TRUE(versionLabel->Font().Style() & fsBold);
  // Groups are 8 px apart: the developers' heading starts 8 below the version label's bottom, and
  // the same gap recurs between the later groups.
  EXPECT_EQ(developersHeading->Top(), versionLabel->Top() + versionLabel->Height() + 8);

  ASSERT_EQ(developerLabels.size(), 2u);
  ASSERT_EQ(thanksLabels.size(), 6u);
  ASSERT_EQ(questionAuthorLabels.size(), 6u);
  struct List {
    TLabel* heading;
    const std::vector<TLabel*>* names;
  };
  // The composer is one label, wrapped in a one-element vector so it goes through the same loop as
  // the name lists.
  const std::vector<TLabel*> composer = {composerLabel};
  for (const List& list : {List{developersHeading, &developerLabels}, List{composerHeading, &composer},
                           List{thanksHeading, &thanksLabels}, List{questionAuthorsHeading, &questionAuthorLabels}}) {
    SCOPED_TRACE(list.heading->Caption().toStdString());
    EXPECT_EQ(list.heading->Left(), 4);
    EXPECT_EQ((*list.names)[0]->Top(), list.heading->Top());
    for (size_t i = 0; i < list.names->size(); ++i) {
      const TLabel* name = (*list.names)[i];
      // Names are right-aligned: each right edge sits at the client width 379 less the same 4 px
      // margin that the headings keep on the left.
      EXPECT_EQ(name->Left() + name->Width(), 379 - 4);
      EXPECT_FALSE(name->Font().Style() & fsBold);
      // A name never runs into its heading.
      EXPECT_GT(name->Left(), list.heading->Left() + list.heading->Width());
      if (i > 0) {
        // Names in one list are stacked with no gap, each top at the previous name's bottom.
        EXPECT_EQ(name->Top(), (*list.names)[i - 1]->Top() + (*list.names)[i - 1]->Height());
      }
    }
  }
  EXPECT_EQ(composerHeading->Top(), developerLabels.back()->Top() + developerLabels.back()->Height() + 8);
  // Measured from the composer heading itself, since the composer's name shares that heading's
  // line.
  EXPECT_EQ(thanksHeading->Top(), composerHeading->Top() + composerHeading->Height() + 8);
  EXPECT_EQ(questionAuthorsHeading->Top(), thanksLabels.back()->Top() + thanksLabels.back()->Height() + 8);
  // All of it above the bottom lines.
  EXPECT_LT(questionAuthorLabels.back()->Top() + questionAuthorLabels.back()->Height(),
            AboutForm->lblLicence->Top());
  EXPECT_FALSE(licenceLabel->Visible());
}

TEST_F(AboutTest, SpaceSwapsCreditsAndLicenceAndModifiersDoNothing) {
  Dialogs().ReplyModal([](TForm& form) {
    PressKey(&form, VK_SPACE);
    EXPECT_TRUE(licenceLabel->Visible());
    for (TLabel* l : CreditLabels()) EXPECT_FALSE(l->Visible());
    EXPECT_TRUE(AboutForm->lblProjTitle->Visible());
    EXPECT_TRUE(AboutForm->lblLicence->Visible());
    // Ctrl+Space must not toggle, so the licence stays shown.
    PressKey(&form, VK_SPACE, ssCtrl);
    EXPECT_TRUE(licenceLabel->Visible());
    PressKey(&form, VK_SPACE);
    EXPECT_FALSE(licenceLabel->Visible());
    for (TLabel* l : CreditLabels()) EXPECT_TRUE(l->Visible());
    EXPECT_TRUE(Click(AboutForm->lblLicence));  // the licence line does the same
    EXPECT_TRUE(licenceLabel->Visible());
    // Shift+Esc leaves the box open; only plain Esc sets a modal result.
    PressKey(&form, VK_ESCAPE, ssShift);
    EXPECT_EQ(form.ModalResult(), mrNone);
    PressKey(&form, VK_ESCAPE);
    EXPECT_NE(form.ModalResult(), mrNone);
  });
  // The reply above runs while 'A' holds the box modally; once it returns the box is hidden and
  // exactly one ShowModal was recorded.
  PressKey(MenuForm, 'A');
  EXPECT_FALSE(AboutForm->Visible());
  EXPECT_EQ(Dialogs().RecordsOf(QStringLiteral("ShowModal")).size(), 1u);
  // The view last chosen stays for the next opening.
  Dialogs().ReplyModal([](TForm&) { EXPECT_TRUE(licenceLabel->Visible()); });
  PressKey(MenuForm, 'A');
}

TEST_F(AboutTest, TheLicenceFillsTheWindowBetweenTitleAndBottomLines) {
  // Shown directly, without the space key or a modal opening.
  licenceLabel->Show();
  const TLabel* title = AboutForm->lblProjTitle;
  EXPECT_GE(licenceLabel->Top(), title->Top() + title->Height());
  EXPECT_LE(licenceLabel->Top() + licenceLabel->Height(), AboutForm->lblLicence->Top());
  EXPECT_GT(licenceLabel->Height(), 200);
  EXPECT_TRUE(licenceLabel->WordWrap());
  EXPECT_FALSE(licenceLabel->Caption().isEmpty());
}
