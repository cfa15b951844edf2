// Keys, clicks, posted keys and exceptions in handlers.
#include "support/Harness.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <thread>

namespace {

// Each test gets a shown form with one edit. Both log their key-down codes; the form also marks
// Alt and zeroes any key that equals eatKey.
class InputTest : public vqtest::GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    Application->CreateForm(form);
    edit = new TEdit(form);
    edit->SetParent(form);
    form->OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
      log.push_back(QStringLiteral("form %1%2").arg(key).arg(shift.Contains(ssAlt) ? "+alt" : ""));
      // Zeroing the key in the form's handler keeps it from reaching the focused control.
      if (key == eatKey) key = 0;
    };
    edit->OnKeyDown = [this](TObject*, Word& key, TShiftState) { log.push_back(QStringLiteral("edit %1").arg(key)); };
    form->Show();
  }
  TForm* form = nullptr;
  TEdit* edit = nullptr;
  std::vector<QString> log;
  // eatKey starts at 0, so by default the form swallows no pressed key.
  Word eatKey = 0;
};

TEST_F(InputTest, KeyPreviewSeesKeysBeforeTheFocusedControl) {
  edit->SetFocus();
  vqtest::PressKey(form, VK_F10);
  EXPECT_EQ(log, (std::vector<QString>{"edit 121"}));  // no preview: the control only
  log.clear();
  form->SetKeyPreview(true);
  vqtest::PressKey(form, VK_F10);
  EXPECT_EQ(log, (std::vector<QString>{"form 121", "edit 121"}));
  log.clear();
  eatKey = VK_SPACE;
  vqtest::PressKey(form, VK_SPACE);
  // The eaten space is logged by the form only. The edit neither sees it nor types it.
  EXPECT_EQ(log, (std::vector<QString>{"form 32"}));
  EXPECT_EQ(edit->Text(), QString());  // an eaten key types nothing
}

TEST_F(InputTest, KeysGoToTheFormWithoutAFocusedControl) {
  // Nothing has the focus, so the form handles the key even with preview off, and the handler sees
  // the Alt modifier.
  vqtest::PressKey(form, VK_RETURN, ssAlt);
  EXPECT_EQ(log, (std::vector<QString>{"form 13+alt"}));
}

TEST_F(InputTest, KeyPressPreviewCanChangeOrEatTheCharacter) {
  form->SetKeyPreview(true);
  form->OnKeyPress = [](TObject*, QChar& ch) {
    // Setting the character to null in preview drops it. Every other character, Cyrillic too,
    // reaches the edit unchanged.
    if (ch == QLatin1Char('x')) ch = QChar();
  };
  vqtest::TypeText(edit, QStringLiteral("axbВ"));
  EXPECT_EQ(edit->Text(), QStringLiteral("abВ"));
}

TEST_F(InputTest, TypingRunsOnChange) {
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  vqtest::TypeText(edit, QStringLiteral("Рим"));
  // Each typed character fires OnChange once, and backspace then removes the last character.
  EXPECT_EQ(changes, 3);
  vqtest::PressKey(form, VK_BACK);
  EXPECT_EQ(edit->Text(), QStringLiteral("Ри"));
}

TEST_F(InputTest, AltF4ClosesTheForm) {
  TForm* second = nullptr;
  Application->CreateForm(second);
  bool closed = false;
  second->OnClose = [&](TObject*, TCloseAction& action) {
    closed = true;
    // Alt+F4 runs the normal close path, with caHide as the default action.
    EXPECT_EQ(action, caHide);
  };
  second->Show();
  vqtest::PressKey(second, VK_F4, ssAlt);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(second->Visible());
  vqtest::PressKey(form, VK_F4, ssAlt);  // the main form: the application ends
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(InputTest, EnterAndEscPressTheDefaultAndCancelButtons) {
  auto* ok = new TButton(form);
  ok->SetParent(form);
  // The default button answers Enter and the cancel button answers Esc, even while the edit has
  // the focus.
  ok->SetDefault(true);
  auto* cancel = new TButton(form);
  cancel->SetParent(form);
  cancel->SetCancel(true);
  std::vector<QString> clicks;
  ok->OnClick = [&](TObject*) { clicks.push_back("ok"); };
  cancel->OnClick = [&](TObject*) { clicks.push_back("cancel"); };
  edit->SetFocus();
  vqtest::PressKey(form, VK_RETURN);
  vqtest::PressKey(form, VK_ESCAPE);
  EXPECT_EQ(clicks, (std::vector<QString>{"ok", "cancel"}));
}

TEST_F(InputTest, QtKeyEventsArriveAsVirtualKeys) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  // A raw Qt key event sent to the top-level window is turned into virtual key 65 and reaches the
  // form's handler.
  QApplication::sendEvent(form->Widget()->window(), &press);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), QStringLiteral("form 65"));
}

TEST(VirtualKeys, LettersByTheKeyUnderACyrillicLayout) {
  // A plain test without the fixture: EnsureApp creates the Qt application that key events need.
  vqtest::EnsureApp();
  struct Case {
    int qtKey;
    Qt::KeyboardModifiers mods;
    Word vk;
  } cases[] = {
      {0x0422, Qt::NoModifier, 'N'},  // Т
      {0x0424, Qt::NoModifier, 'A'},  // Ф
      {0x041A, Qt::NoModifier, 'R'},  // К
      {0x042B, Qt::NoModifier, 'S'},  // Ы
      {Qt::Key_N, Qt::NoModifier, 'N'},
      {Qt::Key_5, Qt::NoModifier, '5'},
      {Qt::Key_Percent, Qt::ShiftModifier, '5'},
      {Qt::Key_6, Qt::KeypadModifier, VK_NUMPAD6},
      {Qt::Key_Space, Qt::NoModifier, VK_SPACE},
      {Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN},
      {Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE},
      {Qt::Key_F10, Qt::NoModifier, VK_F10},
      {Qt::Key_F4, Qt::AltModifier, VK_F4},
  };
  for (const Case& c : cases) {
    QKeyEvent e(QEvent::KeyPress, c.qtKey, c.mods);
    // On failure the Qt key is printed in hex to identify the case.
    EXPECT_EQ(VirtualKeyFromQt(e), c.vk) << std::hex << c.qtKey;
  }
  EXPECT_EQ(VK_NUMPAD1, 0x61);  // the keypad's codes are the letters "a".."f"
  EXPECT_EQ(VK_F10, 121);
}

TEST_F(InputTest, ClicksReachOnlyEnabledVisibleControls) {
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  auto* button = new TButton(form);
  button->SetParent(panel);
  auto* image = new TImage(form);
  image->SetParent(form);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  image->OnClick = [&](TObject*) { ++clicks; };

  // Click returns true only if the click reached an enabled, visible control.
  EXPECT_TRUE(vqtest::Click(button));
  EXPECT_TRUE(vqtest::Click(image));
  EXPECT_EQ(clicks, 2);
  button->SetEnabled(false);
  image->SetVisible(false);
  EXPECT_FALSE(vqtest::Click(button));
  EXPECT_FALSE(vqtest::Click(image));
  button->SetEnabled(true);
  panel->SetEnabled(false);
  EXPECT_FALSE(vqtest::Click(button));  // a disabled parent
  panel->SetEnabled(true);
  panel->SetVisible(false);
  EXPECT_FALSE(vqtest::Click(button));  // a hidden parent
  panel->SetVisible(true);
  form->Hide();
  EXPECT_FALSE(vqtest::Click(button));  // a hidden form
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, MouseOrderAndRealMouseEvents) {
  auto* image = new TImage(form);
  image->SetParent(form);
  image->SetBounds(10, 10, 50, 50);
  std::vector<QString> seen;
  image->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { seen.push_back(QStringLiteral("down %1,%2").arg(x).arg(y)); };
  image->OnClick = [&](TObject*) { seen.push_back("click"); };
  image->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { seen.push_back("up"); };
  // Press and release both happen at 5, 7 in the image's own coordinates.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 7), QPointF(5, 7), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 7), QPointF(5, 7), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(image->Widget(), &press);
  QApplication::sendEvent(image->Widget(), &release);
  // OnClick runs between down and up, and the mouse handlers get widget-local coordinates.
  EXPECT_EQ(seen, (std::vector<QString>{"down 5,7", "click", "up"}));
}

TEST_F(InputTest, DisabledPicturesLetTheMouseThroughToWhatLiesBelow) {
  auto* hatch = new TImage(form);
  hatch->SetParent(form);
  hatch->SetBounds(0, 0, 160, 160);
  auto* marker = new TImage(form);
  marker->SetParent(form);
  marker->SetBounds(64, 65, 31, 29);
  QWidget* client = form->ClientWidget();
  // The marker, parented after the hatch, lies on top of it at this point.
  EXPECT_EQ(client->childAt(70, 70), marker->Widget());
  // A disabled picture no longer takes the mouse, so the same point finds the hatch beneath it.
  marker->SetEnabled(false);
  EXPECT_EQ(client->childAt(70, 70), hatch->Widget());
}

TEST_F(InputTest, PictureAndLabelStayUnderWindowedControls) {
  auto* button = new TButton(form);
  button->SetParent(form);
  button->SetBounds(0, 0, 100, 30);
  auto* image = new TImage(form);
  image->SetParent(form);
  image->SetBounds(0, 0, 100, 30);
  // Even after BringToFront a picture stays below a windowed control such as the button.
  image->BringToFront();
  EXPECT_EQ(form->ClientWidget()->childAt(50, 15), button->Widget());
}

TEST_F(InputTest, PostedKeyIsHandledLaterOnTheUiThread) {
  const auto uiThread = std::this_thread::get_id();
  std::thread::id handledOn;
  edit->SetFocus();
  form->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
    log.push_back(QStringLiteral("form %1").arg(key));
    handledOn = std::this_thread::get_id();
  };
  // PostKeyDown from another thread only queues the key; nothing runs until the UI thread delivers
  // it.
  std::thread chat([&] { PostKeyDown(form, VK_SPACE); });
  chat.join();
  EXPECT_TRUE(log.empty());  // not yet
  // Advance(0) delivers the queued work without moving virtual time.
  Advance(0);
  // A message to the form's own window: its handler runs, not the focused edit's.
  EXPECT_EQ(log, (std::vector<QString>{"form 32"}));
  EXPECT_EQ(handledOn, uiThread);
}

TEST_F(InputTest, PostedKeyToADestroyedFormIsDropped) {
  TForm* other = nullptr;
  Application->CreateForm(other);
  bool handled = false;
  other->OnKeyDown = [&](TObject*, Word&, TShiftState) { handled = true; };
  // The key is queued and then the form is deleted, so delivery must find the form gone and drop
  // the key.
  PostKeyDown(other, VK_SPACE);
  delete other;
  Advance(0);
  EXPECT_FALSE(handled);
}

TEST_F(InputTest, ExceptionInAHandlerReachesTheDefaultHandlerAndTheLoopGoesOn) {
  Application->SetTitle(QStringLiteral("Варновик"));
  auto* timer = new TTimer(form);
  timer->SetInterval(100);
  int ticks = 0;
  timer->OnTimer = [&](TObject*) {
    if (++ticks == 1) throw Exception(QStringLiteral("Не удалось открыть файл"));
    if (ticks == 2) throw std::runtime_error("array<>: index out of range");
  };
  // At interval 100, 300 units of time give three ticks. The first throws Exception and the second
  // std::runtime_error, and the third still runs, which shows the loop went on.
  Advance(300);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(HandledExceptions(),
            (std::vector<QString>{"Не удалось открыть файл", "array<>: index out of range"}));
  // Without a hook, the default handler shows one box per exception: the text gets a period added,
  // the caption is the application title, and the flags are OK with an error icon.
  const auto boxes = Dialogs().RecordsOf("MessageBox");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Не удалось открыть файл."));
  EXPECT_EQ(boxes[0].caption, QStringLiteral("Варновик"));
  EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONERROR);
}

TEST_F(InputTest, ExceptionsFromClicksKeysAndPostedWorkAreHandledToo) {
  auto* button = new TButton(form);
  button->SetParent(form);
  button->OnClick = [](TObject*) { throw Exception(QStringLiteral("click")); };
  form->SetKeyPreview(true);  // the clicked button has the focus now
  form->OnKeyDown = [](TObject*, Word&, TShiftState) { throw Exception(QStringLiteral("key")); };
  std::vector<QString> hooked;
  // A hook in OnException gets every handled exception in turn.
  Application->OnException = [&](TObject*, const std::exception& e) { hooked.push_back(ExceptionMessage(e)); };
  vqtest::Click(button);
  vqtest::PressKey(form, 'A');
  // RunOnUiThread queues the call, and Advance(0) runs it, so its exception comes last.
  RunOnUiThread([] { throw Exception(QStringLiteral("posted")); });
  Advance(0);
  EXPECT_EQ(hooked, (std::vector<QString>{"click", "key", "posted"}));
  EXPECT_TRUE(Dialogs().RecordsOf("MessageBox").empty());  // the hook replaces the box
}

}  // namespace
