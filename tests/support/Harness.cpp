/*
 * Implements the window test harness: a global environment that ends background threads after the
 * last test, the scripted dialog host, the GuiTest fixture and the user-input helpers. The dialog
 * host records every dialog and answers the ones that need a reply from one first-in, first-out
 * queue shared by all dialog kinds. SetUp installs the virtual time service and the dialog host
 * before any test code runs, and RunUntil, Advance and the dialogs rely on them. The input helpers
 * wrap each step in Guarded, the way a message-loop event is run, and check after steps that may
 * close the form whether it is still live.
 */
#include "support/Harness.h"

#include "shell/EntryRoutine.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace vqtest {

namespace {

// After the last test, the threads end as they do at the program's end, so none is still running
// or half ended while the process exits (and the leak checker looks at every thread).
class BackgroundThreadsEnd : public ::testing::Environment {
public:
  // Waits at most 200 × 10 ms = 2 s for the thread count to fall to one, and then lets the process
  // exit anyway.
  void TearDown() override {
    EndBackgroundThreads();
    // Qt's threads are detached: one that has been waited for still finishes a moment later.
    // Give them that moment, so the process exits with its main thread alone.
    for (int i = 0; i < 200 && ThreadCount() > 1; ++i) QThread::msleep(10);
  }

private:
  // Each entry of /proc/self/task is one thread of this process; where that folder is absent the
  // count is 0, so the wait loop ends at once.
  static int ThreadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
  }
};
// Registered during static initialisation, so gtest runs this TearDown once, after every test.
[[maybe_unused]] ::testing::Environment* const backgroundThreadsEnd =
    ::testing::AddGlobalTestEnvironment(new BackgroundThreadsEnd);

}  // namespace

void EnsureApp() {
  // An existing QT_QPA_PLATFORM, such as CTest's, is left as it is.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application->Initialize();
}

// ---------------------------------------------------------------------------------------------
// Scripted dialogs

void ScriptedDialogs::Reply(int result) {
  // The fields are, in order, action, modal, text, ok and hasText.
  replies_.push_back({[result] { return result; }, nullptr, QString(), true, false});
}
// hasText makes InputQuery copy the text instead of calling the action.
void ScriptedDialogs::ReplyText(const QString& text) { replies_.push_back({[] { return mrOk; }, nullptr, text, true, true}); }
// ok = false makes InputQuery and OpenFile cancel; MessageDlg and MessageBox ignore ok and return
// the action's mrCancel.
void ScriptedDialogs::ReplyCancel() { replies_.push_back({[] { return mrCancel; }, nullptr, QString(), false, false}); }
void ScriptedDialogs::ReplyFile(const QString& path) {
  // An empty path counts as a cancelled file dialog.
  replies_.push_back({[] { return mrOk; }, nullptr, path, !path.isEmpty(), true});
}
// This entry has no action, so a question box that takes it answers Cancel.
void ScriptedDialogs::ReplyModal(std::function<void(TForm&)> act) {
  replies_.push_back({nullptr, std::move(act), QString(), true, false});
}
void ScriptedDialogs::ReplyWith(std::function<int()> act) {
  replies_.push_back({std::move(act), nullptr, QString(), true, false});
}

// Replies are taken strictly in queue order by whichever dialog needs one next, whatever its kind.
bool ScriptedDialogs::Next(ReplyEntry& out) {
  if (replies_.empty()) return false;
  out = std::move(replies_.front());
  replies_.pop_front();
  return true;
}

std::vector<DialogRecord> ScriptedDialogs::RecordsOf(const QString& kind) const {
  std::vector<DialogRecord> out;
  for (const auto& r : records_)
    if (r.kind == kind) out.push_back(r);
  return out;
}

// Takes no reply; the recorded caption is the application's title.
void ScriptedDialogs::ShowMessage(const QString& text) {
  records_.push_back({QStringLiteral("ShowMessage"), Application->Title(), text, 0});
}

int ScriptedDialogs::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  // The caption field holds the dialog type's number, which tests compare against.
  records_.push_back({QStringLiteral("MessageDlg"), QString::number(int(type)), text, buttons});
  if (buttons == mbOK || buttons == 0) return mrOk;
  ReplyEntry r;
  if (!Next(r) || !r.action) return mrCancel;
  return r.action();
}

// The low four bits of flags select the buttons and MB_OK is 0, so MB_OK | MB_ICONERROR (0x10)
// gives 0x10 & 0xF = 0 and answers IDOK without taking a reply.
int ScriptedDialogs::MessageBox(const QString& text, const QString& caption, int flags) {
  records_.push_back({QStringLiteral("MessageBox"), caption, text, flags});
  if ((flags & 0xF) == MB_OK) return IDOK;
  ReplyEntry r;
  if (!Next(r) || !r.action) return IDCANCEL;
  return r.action();
}

bool ScriptedDialogs::InputQuery(const QString& caption, const QString& prompt, QString& value) {
  records_.push_back({QStringLiteral("InputBox"), caption, prompt, 0});
  ReplyEntry r;
  if (!Next(r) || !r.ok) return false;
  // A ReplyWith entry counts as OK only when its action returns mrOk, and the value is left
  // unchanged.
  if (r.action && !r.hasText) return r.action() == mrOk;
  value = r.text;
  return true;
}

QString ScriptedDialogs::OpenFile(const QString& title, const QString&, const QString&) {
  records_.push_back({QStringLiteral("OpenDialog"), title, QString(), 0});
  ReplyEntry r;
  if (!Next(r) || !r.ok) return QString();
  return r.text;
}

// The form is put into modal state before the reply runs, so the reply's clicks act on a modal
// form.
int ScriptedDialogs::ShowModal(TForm& form) {
  records_.push_back({QStringLiteral("ShowModal"), form.Caption(), form.Name(), 0});
  form.BeginModal();
  ReplyEntry r;
  if (Next(r)) {
    Guarded([&] {
      if (r.modal) r.modal(form);
      else if (r.action) form.SetModalResult(r.action());
    });
  }
  // CloseModal returns false when closing was refused; the form is then closed as the user would
  // close it, with mrCancel.
  if (form.ModalResult() == mrNone || !form.CloseModal()) {
    // Nothing (or nothing lasting) ended it: the user closes the window.
    form.SetModalResult(mrCancel);
    form.CloseModal();
    // The result can never be mrNone, even if CloseModal cleared it.
    if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
  }
  const int result = form.ModalResult();
  form.EndModal();
  return result;
}

// ---------------------------------------------------------------------------------------------
// Fixture

void GuiTest::SetUp() {
  // The raw pointers time_ and dialogs_ are kept for the helpers; the installed services own the
  // objects.
  EnsureApp();
  auto time = std::make_unique<VirtualTimeService>();
  time_ = time.get();
  SetTimeService(std::move(time));
  auto dialogs = std::make_unique<ScriptedDialogs>();
  dialogs_ = dialogs.get();
  SetDialogHost(std::move(dialogs));
  dir_ = std::make_unique<QTemporaryDir>();
  // If this fails, oldDir_ stays empty and TearDown does not change the working folder back.
  ASSERT_TRUE(dir_->isValid());
  oldDir_ = QDir::currentPath();
  QDir::setCurrent(dir_->path());
  Screen->SetSize(1920, 1080);
  Screen->SetMonitorCount(1);
  Application->ClearHandledExceptions();
  Application->OnException = nullptr;
}

void GuiTest::TearDown() {
  // Forms are destroyed while the time service and dialog host are still installed, so handlers
  // that run during destruction still find them.
  Application->DestroyComponents();
  Application->OnException = nullptr;
  Application->ClearHandledExceptions();
  Application->SetTitle(QString());
  Screen->ResetToDisplay();
  SetTimeService(nullptr);
  SetDialogHost(nullptr);
  time_ = nullptr;
  dialogs_ = nullptr;
  if (!oldDir_.isEmpty()) QDir::setCurrent(oldDir_);
  // The temporary folder is removed only after the process has left it.
  dir_.reset();
}

bool GuiTest::CopyGameFolder() {
  const QDir src(QStringLiteral(VQ_GAME_DIR));
  if (!src.exists() || src.isEmpty()) return false;
  QDirIterator it(src.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString rel = src.relativeFilePath(path);
    // A test starts from the settings it writes itself, or from none.
    if (rel == QLatin1String("settings.cfg")) continue;
    const QString dst = QDir(WorkDir()).filePath(rel);
    if (it.fileInfo().isDir()) QDir().mkpath(dst);
    else {
      QDir().mkpath(QFileInfo(dst).path());
      QFile::copy(path, dst);
    }
  }
  return true;
}

// With timers due every 16 ms and a 5000 ms limit, time jumps 16, 32 and so on, checking cond
// after each step; if none is due before the limit, it advances to the limit and returns cond().
bool GuiTest::RunUntil(const std::function<bool()>& cond, std::int64_t limitMs) {
  const std::int64_t end = time_->NowMs() + limitMs;
  // Posted work is delivered first, so a cond that holds already returns true with no time passed.
  time_->DeliverPosted();
  while (!cond()) {
    const auto next = time_->NextDeadlineMs();
    if (!next || *next > end) {
      time_->Advance(end - time_->NowMs());
      return cond();
    }
    time_->Advance(*next - time_->NowMs());
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Input

namespace {

TWinControl* Focused(TForm* form) {
  TWinControl* a = form->ActiveControl();
  // Falls back to the form when the active control is hidden or disabled.
  return a && a->Showing() && a->EffectivelyEnabled() ? a : form;
}

// What the focused control's own widget does with a typed character.
void DefaultChar(TForm* form, QChar ch) {
  TWinControl* target = Focused(form);
  if (auto* edit = dynamic_cast<TEdit*>(target)) {
    if (edit->ReadOnly()) return;
    QString t = edit->Text();
    // Backspace (0x08) deletes the last character, and other control characters are dropped; with
    // MaxLength 3 and the text "abc", a further character is dropped too, while MaxLength 0 or
    // less means no limit.
    if (ch.unicode() == 0x08) t.chop(1);
    else if (ch.unicode() >= 0x20 && (edit->MaxLength() <= 0 || t.size() < edit->MaxLength())) t += ch;
    else return;
    edit->SetText(t);
  }
}

// What the focused control's own widget does with a key.
void DefaultKey(TForm* form, Word vk) {
  TWinControl* target = Focused(form);
  if (auto* b = dynamic_cast<TButton*>(target)) {
    if (vk == VK_SPACE || vk == VK_RETURN) b->Click();
  } else if (auto* c = dynamic_cast<TCheckBox*>(target)) {
    if (vk == VK_SPACE) c->Click();
  }
}

Word VirtualKeyForChar(QChar ch) {
  const QChar up = ch.toUpper();
  // Letters map to their uppercase code ('a' gives 0x41); a result of 0 means the character has no
  // key, so TypeChar sends only the key press.
  if (up >= QLatin1Char('A') && up <= QLatin1Char('Z')) return Word(up.unicode());
  if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) return Word(ch.unicode());
  if (ch == QLatin1Char(' ')) return VK_SPACE;
  if (ch == QLatin1Char('\r')) return VK_RETURN;
  if (ch.unicode() == 0x08) return VK_BACK;
  return 0;
}

}  // namespace

void KeyDown(TForm* form, Word vk, TShiftState shift) {
  Guarded([&] {
    Word key = vk;
    form->HandleKeyDown(key, shift);
    // A handler sets key to 0 to consume it, which skips the control's default action.
    if (key != 0) DefaultKey(form, key);
  });
}

void KeyUp(TForm* form, Word vk, TShiftState shift) {
  Guarded([&] {
    Word key = vk;
    form->HandleKeyUp(key, shift);
  });
}

void PressKey(TForm* form, Word vk, TShiftState shift) {
  bool typed = false;
  Guarded([&] {
    Word key = vk;
    form->HandleKeyDown(key, shift);
    // A consumed key types no character and gets no default action.
    if (key == 0) return;
    QChar ch = CharForVirtualKey(key, shift);
    if (!ch.isNull()) {
      typed = true;
      form->HandleKeyPress(ch);
      // HandleKeyPress may clear ch to consume the character.
      if (!ch.isNull()) DefaultChar(form, ch);
    }
    DefaultKey(form, key);
  });
  (void)typed;
  // The handlers may have destroyed the form, so key up goes only to a live form.
  if (Application->IsLiveForm(form)) KeyUp(form, vk, shift);
}

void TypeChar(TForm* form, QChar ch) {
  const Word vk = VirtualKeyForChar(ch);
  // Shift is added for uppercase characters only.
  const TShiftState shift = ch.isUpper() ? TShiftState(ssShift) : TShiftState();
  Guarded([&] {
    Word key = vk;
    if (vk) form->HandleKeyDown(key, shift);
    if (vk && key == 0) return;
    QChar c = ch;
    form->HandleKeyPress(c);
    if (!c.isNull()) DefaultChar(form, c);
  });
  if (vk && Application->IsLiveForm(form)) KeyUp(form, vk, shift);
}

void TypeText(TEdit* edit, const QString& text) {
  TForm* form = edit->ParentForm();
  Guarded([&] { edit->SetFocus(); });
  for (QChar ch : text) TypeChar(form, ch);
}

bool Clickable(const TControl* control) {
  return control && control->Showing() && control->EffectivelyEnabled();
}

bool Click(TControl* control, TShiftState shift) {
  if (!Clickable(control)) return false;
  // The click lands at the control's centre, for example at (50, 12) for a 100 × 25 control.
  const int x = control->Width() / 2, y = control->Height() / 2;
  TForm* form = control->ParentForm();
  Guarded([&] {
    if (auto* w = dynamic_cast<TWinControl*>(control); w && w != form && w->TabStop() && w->CanFocus())
      w->SetFocus();
    control->DoMouseDown(mbLeft, shift | TShiftState(ssLeft), x, y);
  });
  // A handler may have closed and destroyed the form; the click still counts, but the later steps
  // are skipped.
  if (form && !Application->IsLiveForm(form)) return true;
  Guarded([&] { control->Click(); });
  if (form && !Application->IsLiveForm(form)) return true;
  Guarded([&] { control->DoMouseUp(mbLeft, shift, x, y); });
  return true;
}

QImage Grab(TForm* form) {
  // Shows a hidden form as a side effect, and it stays shown.
  if (!form->Visible()) form->Show();
  return form->Widget()->grab().toImage();
}

QString ScreenshotDir() { return QStringLiteral(VQ_BUILD_DIR "/screenshots"); }

QString SaveScreenshot(TForm* form, const QString& name) {
  const QString path = ScreenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png");
  const QImage picture = Grab(form);
  // A failed folder creation, an empty picture or a failed save all fail the test and return an
  // empty path.
  if (!QDir().mkpath(ScreenshotDir()) || picture.isNull() || !picture.save(path, "PNG")) {
    ADD_FAILURE() << "could not save the screenshot " << path.toStdString();
    return QString();
  }
  std::printf("screenshot: %s\n", qPrintable(path));
  return path;
}

}  // namespace vqtest
