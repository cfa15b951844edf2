// The settings dialog's and the host console's controls.
#include "assetgen/GameResources.h"
#include "support/Harness.h"

#include <QFile>
#include <QMenuBar>

namespace {

class ControlTest : public vqtest::GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    // CreateForm writes the new form into the pointer passed by reference, so `form` stays null
    // until this call returns.
    Application->CreateForm(form);
    form->Show();
  }
  // Builds a control that the form both owns and parents: the constructor argument makes the form
  // its owner, and SetParent places it on the form so it can be shown and clicked.
  template <class T>
  T* Make() {
    auto* c = new T(form);
    c->SetParent(form);
    return c;
  }
  TForm* form = nullptr;
};

TEST_F(ControlTest, TrackBarChangesRunOnChangeByUserOrProgram) {
  auto* tb = Make<TTrackBar>();
  tb->SetMax(100);
  std::vector<int> seen;
  tb->OnChange = [&](TObject*) { seen.push_back(tb->Position()); };
  // The first 75 fires OnChange. The repeated 75 does not. 150 is held at Max 100 and fires once
  // more with Position 100, so `seen` ends as {75, 100}.
  tb->SetPosition(75);
  tb->SetPosition(75);   // no change
  tb->SetPosition(150);  // held at the maximum
  EXPECT_EQ(seen, (std::vector<int>{75, 100}));
}

TEST_F(ControlTest, CheckBoxRunsOnClickWhenItsStateChanges) {
  auto* cb = Make<TCheckBox>();
  int clicks = 0;
  cb->OnClick = [&](TObject*) { ++clicks; };
  // Only a change of state fires OnClick, so setting true twice counts a single click.
  cb->SetChecked(true);
  cb->SetChecked(true);
  EXPECT_EQ(clicks, 1);
  // Click returns true when it reached the box. It toggles the box from checked to unchecked and
  // fires OnClick a second time.
  EXPECT_TRUE(vqtest::Click(cb));
  EXPECT_FALSE(cb->Checked());
  EXPECT_EQ(clicks, 2);
  // With key preview off the form does not see the key first, so space goes straight to the
  // focused box and checks it again.
  form->SetKeyPreview(false);
  vqtest::PressKey(form, VK_SPACE);  // the clicked box has the focus
  EXPECT_TRUE(cb->Checked());
}

TEST_F(ControlTest, ComboBoxItemsAndSelection) {
  auto* cmb = Make<TComboBox>();
  // In the drop-down list style the text can only come from an item, and it is empty while nothing
  // is selected.
  cmb->SetStyle(csDropDownList);
  for (const char* s : {"Человек", "Компьютер - лёгкий", "Компьютер - простой"}) cmb->Items()->Add(QString::fromUtf8(s));
  EXPECT_EQ(cmb->ItemIndex(), -1);
  EXPECT_EQ(cmb->Text(), QString());
  int changes = 0;
  cmb->OnChange = [&](TObject*) { ++changes; };
  // Choosing index 2 from code sets Text to that item but fires no OnChange; only Select, the
  // user's path, does.
  cmb->SetItemIndex(2);
  EXPECT_EQ(cmb->Text(), QStringLiteral("Компьютер - простой"));
  EXPECT_EQ(changes, 0);  // set by the program
  cmb->Select(1);         // chosen by the user
  EXPECT_EQ(changes, 1);
  // With three items, index 7 is out of range and resets the selection to -1 instead of throwing.
  cmb->SetItemIndex(7);
  EXPECT_EQ(cmb->ItemIndex(), -1);
  cmb->SetItemIndex(0);
  // Clearing the items drops the selection that pointed at item 0.
  cmb->Items()->Clear();
  EXPECT_EQ(cmb->ItemIndex(), -1);
}

TEST_F(ControlTest, MemoLinesAndText) {
  auto* memo = Make<TMemo>();
  memo->Lines()->Add(QStringLiteral("mMessages"));
  // Clear removes the first line, so only the two lines added after it are counted.
  memo->Clear();
  memo->Lines()->Add(QStringLiteral("ник: !старт"));
  memo->Lines()->Add(QStringLiteral("ник2: 3"));
  EXPECT_EQ(memo->Lines()->Count(), 2);
  // Text joins the lines with CR LF and adds no line break after the last one.
  EXPECT_EQ(memo->Text(), QStringLiteral("ник: !старт\r\nник2: 3"));
  // Setting the text splits it at each CR LF, and the empty middle line counts, which gives three
  // lines.
  memo->SetText(QStringLiteral("= Правила =\r\n\r\nТекст"));
  EXPECT_EQ(memo->Lines()->Count(), 3);
  EXPECT_EQ(memo->Lines()->Strings(2), QStringLiteral("Текст"));
  // Index 3 is one past the last line and throws Exception rather than returning an empty string.
  EXPECT_THROW(memo->Lines()->Strings(3), Exception);
}

TEST_F(ControlTest, ListBoxItems) {
  auto* list = Make<TListBox>();
  list->Items()->Add(QStringLiteral("viewer: 3"));
  list->Items()->Add(QStringLiteral("other: 1"));
  list->SetItemIndex(1);
  EXPECT_EQ(list->ItemIndex(), 1);
  // Clear on a list box empties its items and also resets ItemIndex to -1.
  list->Clear();
  EXPECT_EQ(list->Items()->Count(), 0);
  EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ControlTest, LabeledEditKeepsItsLabelAbove) {
  auto* ed = Make<TLabeledEdit>();
  ed->EditLabel()->SetCaption(QStringLiteral("Имя игрока 1"));
  // With bounds 9, 36, 147, 21 the label starts at the edit's left, 9, and its bottom plus
  // LabelSpacing lands exactly on the edit's top, 36.
  ed->SetBounds(9, 36, 147, 21);
  EXPECT_EQ(ed->EditLabel()->Left(), 9);
  EXPECT_EQ(ed->EditLabel()->Top() + ed->EditLabel()->Height() + ed->LabelSpacing(), 36);
  EXPECT_TRUE(ed->EditLabel()->Showing());
  // The label follows the edit's visibility.
  ed->SetVisible(false);
  EXPECT_FALSE(ed->EditLabel()->Visible());
  // Deleting the label leaves the edit holding a null label pointer, and later moves of the edit
  // must not touch it.
  delete ed->EditLabel();
  EXPECT_EQ(ed->EditLabel(), nullptr);
  ed->SetTop(50);  // no label to move
}

TEST_F(ControlTest, PasswordEditKeepsTheTextItShowsMasked) {
  auto* ed = Make<TEdit>();
  // The mask character is kept apart from the text: Text still returns the unmasked string.
  ed->SetPasswordChar(QLatin1Char('*'));
  ed->SetText(QStringLiteral("oauth:secret"));
  EXPECT_EQ(ed->Text(), QStringLiteral("oauth:secret"));
  EXPECT_EQ(ed->PasswordChar(), QLatin1Char('*'));
}

TEST_F(ControlTest, ProgressBarStepsWithinItsRange) {
  auto* pb = Make<TProgressBar>();
  pb->SetMax(133);
  pb->SetStep(1);
  // From 0, 131 single steps reach 131. StepBy(10) would give 141 but is held at Max 133.
  for (int i = 0; i < 131; ++i) pb->StepIt();
  EXPECT_EQ(pb->Position(), 131);
  pb->StepBy(10);
  EXPECT_EQ(pb->Position(), 133);
  pb->SetState(pbsError);
  // Repaint paints right away, so it must cope with the error state set just before it.
  pb->Repaint();  // paints at once, outside any loop
}

TEST_F(ControlTest, StatusBarAndMenu) {
  auto* sb = Make<TStatusBar>();
  // In simple-panel mode the bar shows one text across its whole width.
  sb->SetSimplePanel(true);
  sb->SetSimpleText(QStringLiteral("Нажмите «Следующее действие»"));
  // A status bar aligns to the bottom by itself, so its bottom edge meets the form's client
  // height.
  EXPECT_EQ(sb->Align(), alBottom);
  EXPECT_EQ(sb->Top() + sb->Height(), form->ClientHeight());
  const int clientBefore = form->ClientHeight();
  auto* menu = new TMainMenu(form);
  auto* help = new TMenuItem(form);
  help->SetCaption(QStringLiteral("Справка по использованию"));
  menu->Items()->Add(help);
  form->SetMenu(menu);
  EXPECT_EQ(form->ClientHeight(), clientBefore - 20);  // the menu bar takes its row
  // Once the menu bar takes its row, the status bar re-aligns to the new, shorter client bottom.
  EXPECT_EQ(sb->Top() + sb->Height(), form->ClientHeight());
  bool chosen = false;
  help->OnClick = [&](TObject*) { chosen = true; };
  // Click on a menu item runs its OnClick directly, without the bar.
  help->Click();
  EXPECT_TRUE(chosen);
}

// A form is deleted with its menu and items in either creation order; an item deleted while the
// form lives leaves the bar. Under AddressSanitizer a rebuild into the freed bar shows here.
TEST_F(ControlTest, MenuItemsGoWithTheirFormAndLeaveTheBarWhenDeletedAlone) {
  // Each pass builds a new form. The first pass creates the first item after the menu; the second
  // creates it before the menu, so the form holds them in the other order when it is deleted.
  for (bool itemsFirst : {false, true}) {
    TForm* f = nullptr;
    Application->CreateForm(f);
    TMenuItem* early = itemsFirst ? new TMenuItem(f) : nullptr;
    auto* menu = new TMainMenu(f);
    auto* item = early ? early : new TMenuItem(f);
    auto* second = new TMenuItem(f);
    item->SetCaption(QStringLiteral("Справка по использованию"));
    menu->Items()->Add(item);
    menu->Items()->Add(second);
    f->SetMenu(menu);
    f->Show();
    // The main menu appears as a QMenuBar child of the form's widget, with one action for each top
    // item.
    auto* bar = f->Widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 2);
    // Deleting a single item while the form lives removes its action from the bar.
    delete second;
    EXPECT_EQ(bar->actions().size(), 1);
    // Deleting the form also frees its menu and remaining items; the next pass starts from a fresh
    // form.
    delete f;
  }
}

TEST_F(ControlTest, PicturesCompiledIntoTheProgramLoadByResourcePath) {
  // Registers the compiled-in resources so that ":/" paths can be found.
  InitGameResources();
  const QString path = QStringLiteral(":/TF/imgPlayers.png");
  // A build without compiled-in pictures skips the test instead of failing it.
  if (!QFile::exists(path)) GTEST_SKIP() << "no compiled-in pictures in this build";
  TPicture pic;
  pic.LoadFromFile(path);
  EXPECT_FALSE(pic.Empty());
  // A resource path that does not exist throws EFileError.
  EXPECT_THROW(pic.LoadFromFile(QStringLiteral(":/TF/none.png")), EFileError);
}

}  // namespace
