#pragma once
// Test harness for everything with windows: Qt's offscreen platform, the virtual time service,
// the scripted dialog host and a temporary working folder.
//
// Use the fixture:
//
//   class MyTest : public vqtest::GuiTest {};
//   TEST_F(MyTest, Something) {
//     TForm* form = nullptr;
//     Application->CreateForm(form);        // or CreateForm<TMyForm>(myForm)
//     form->Show();
//     vqtest::PressKey(form, VK_SPACE);      // key down, key press, key up on the UI thread
//     vqtest::PressKey(form, VK_RETURN, ssAlt);
//     EXPECT_TRUE(vqtest::Click(button));    // false (and nothing runs) unless it can be clicked
//     vqtest::TypeText(edit, "ответ");       // focuses the edit and types each character
//     Advance(800);                          // fires the due timers in deadline order
//     ASSERT_TRUE(RunUntil([&] { return done; }, 60000));  // virtual ms limit
//     Dialogs().Reply(mrYes);                // answers the next question box
//     vqtest::SaveScreenshot(form, "name");  // <build folder>/screenshots/name.png
//   }
//
// What the fixture does (SetUp):
//   - creates the QApplication once per process (QT_QPA_PLATFORM=offscreen comes from CTest's
//     environment; the fixture sets it when missing) and runs Application->Initialize();
//   - installs a fresh VirtualTimeService (Time(); it starts at a fixed moment, so NowSeconds()
//     and the random seed are repeatable) and a fresh ScriptedDialogs (Dialogs());
//   - makes a temporary working folder and changes into it (WorkDir()); CopyGameFolder() copies
//     the generated game folder (VQ_GAME_DIR: data/, sounds/, base/, not its settings.cfg)
//     into it;
//   - sets Screen to 1920 x 1080 with one monitor (Screen->SetSize to change it).
// TearDown destroys every form and component of the application (OnDestroy first), resets the
// application's state and returns to the old working folder.
//
// Time: Advance(ms) moves virtual time, firing every due timer in deadline order and delivering
// posted work (PostKeyDown, RunOnUiThread) before each event and at the end. RunUntil(cond,
// limitMs) goes from event to event until cond() holds or limitMs of virtual time have passed,
// and returns cond(). Deliver() runs the posted work only.
//
// Dialogs: every ShowMessage / MessageDlg / MessageBox / InputBox / InputQuery / TOpenDialog /
// TForm::ShowModal is recorded (Dialogs().Records(), RecordsOf("MessageBox"), Last()). A box with
// only an OK button is answered OK at once and takes no reply. Every other dialog takes the next
// queued reply: Reply(result) (mr* for MessageDlg and ShowModal, ID* for MessageBox), ReplyText
// (InputQuery/InputBox: the typed text, OK), ReplyCancel(), ReplyFile(path) (TOpenDialog),
// ReplyModal(fn) (ShowModal: fn acts on the shown form, e.g. clicks its OK button; the result is
// the form's ModalResult, mrCancel when fn set none) and ReplyWith(fn) (fn runs while the dialog
// is open, e.g. Advance(); it returns the result). Without a reply: questions answer Cancel
// (mrCancel / IDCANCEL), input boxes and file dialogs are cancelled, a modal form closes with
// mrCancel.
//
// Exceptions that escape an event handler reach the application's default handler; it records
// their messages (HandledExceptions()) and shows them in a MessageBox with MB_ICONERROR
// (recorded as a dialog).
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/TimeService.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace vqtest {

// Creates the QApplication (offscreen) once per process and initialises the application object.
void EnsureApp();

class ScriptedDialogs : public DialogHost {
public:
  void Reply(int result);
  void ReplyText(const QString& text);
  void ReplyCancel();
  void ReplyFile(const QString& path);
  void ReplyModal(std::function<void(TForm&)> act);
  void ReplyWith(std::function<int()> act);
  int Pending() const { return int(replies_.size()); }

  const std::vector<DialogRecord>& Records() const { return records_; }
  std::vector<DialogRecord> RecordsOf(const QString& kind) const;
  const DialogRecord* Last() const { return records_.empty() ? nullptr : &records_.back(); }
  void ClearRecords() { records_.clear(); }

  void ShowMessage(const QString& text) override;
  int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
  int MessageBox(const QString& text, const QString& caption, int flags) override;
  bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
  QString OpenFile(const QString& title, const QString& filter, const QString& initialDir) override;
  int ShowModal(TForm& form) override;

private:
  struct ReplyEntry {
    std::function<int()> action;           // result of a box or modal form
    std::function<void(TForm&)> modal;     // acts on a modal form
    QString text;                          // typed text or chosen file
    bool ok = true;
    bool hasText = false;
  };
  bool Next(ReplyEntry& out);
  std::deque<ReplyEntry> replies_;
  std::vector<DialogRecord> records_;
};

class GuiTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  VirtualTimeService& Time() { return *time_; }
  ScriptedDialogs& Dialogs() { return *dialogs_; }
  QString WorkDir() const { return dir_->path(); }
  // Copies the generated game folder, but for its settings file, into the working folder; false
  // when it was not generated.
  bool CopyGameFolder();

  void Advance(std::int64_t ms) { time_->Advance(ms); }
  void Deliver() { time_->DeliverPosted(); }
  bool RunUntil(const std::function<bool()>& cond, std::int64_t limitMs);
  const std::vector<QString>& HandledExceptions() const { return Application->HandledExceptions(); }

private:
  VirtualTimeService* time_ = nullptr;
  ScriptedDialogs* dialogs_ = nullptr;
  std::unique_ptr<QTemporaryDir> dir_;
  QString oldDir_;
};

// Input as the user gives it, each step guarded like a message-loop event (an exception goes to
// the default handler). Keys go to the form: its key preview first, then its focused control.
void KeyDown(TForm* form, Word vk, TShiftState shift = {});
void KeyUp(TForm* form, Word vk, TShiftState shift = {});
// Key down, the character it types (when it types one and no handler ate the key), key up.
void PressKey(TForm* form, Word vk, TShiftState shift = {});
// Types one character into the form's focused control (key down/up for it when it has a key).
void TypeChar(TForm* form, QChar ch);
// Focuses the edit and types the text, character by character.
void TypeText(TEdit* edit, const QString& text);
// A left click in the middle of the control: only when it shows (it and all its parents visible)
// and is enabled (it and all its parents). Mouse down, click, mouse up. Returns whether it clicked.
bool Click(TControl* control, TShiftState shift = {});
// Whether a click would reach the control.
bool Clickable(const TControl* control);
// Saves a picture of the form (it is shown first if hidden) to ScreenshotDir()/<name>.png, prints
// the path and returns it. A picture that cannot be saved fails the test and returns "".
QString SaveScreenshot(TForm* form, const QString& name);
// The build folder's screenshots/: each build has its own, so two runs on one machine don't
// overwrite each other's pictures.
QString ScreenshotDir();
// The form's picture as an image (for pixel checks).
QImage Grab(TForm* form);

}  // namespace vqtest
