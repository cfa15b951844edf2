/*
 * A form is a top-level FormWidget holding an optional QMenuBar above a painted client widget. The
 * form's Width and Height include a desktop-style frame that is calculated in code, so its client
 * size is its bounds minus the FrameOf sizes and the menu height. FormWidget sends close, resize
 * and move events back to the form. Keys reach forms through an application-wide KeyFilter, then
 * go through HandleKeyDown, HandleKeyPress and HandleKeyUp: the preview first, then the target
 * control, then DialogKey. TApplication keeps the list of live forms, which posted callbacks check
 * before they touch a form. Modal forms and Run use nested QEventLoops that are registered so that
 * Terminate can quit them all.
 */
#include "platform/Forms.h"

#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/QtTexts.h"
#include "platform/StdCtrls.h"
#include "platform/TimeService.h"
#include "platform/WidgetBridge.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>
#include <algorithm>

TApplication* Application = new TApplication;  // lives for the whole process
TScreen* Screen = new TScreen;

// ---------------------------------------------------------------------------------------------
// The top-level widget of a form: its frame events go to the form.

class FormWidget : public QWidget {
public:
  // The form owns this widget, so Qt must not delete it when the window closes.
  explicit FormWidget(TForm* f) : form(f) { setAttribute(Qt::WA_DeleteOnClose, false); }
  // Set to null by ~TForm, so events that arrive after the form is gone are ignored.
  TForm* form;

protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();  // the form decides, and hides itself
    // Guarded keeps an exception in the close handlers from leaving Qt's event dispatch; the error
    // is reported instead.
    if (form) Guarded([this] { form->Close(); });
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (form) Guarded([this] { form->WidgetResized(width(), height()); });
  }
  void moveEvent(QMoveEvent* e) override {
    QWidget::moveEvent(e);
    if (form) form->WidgetMoved(x(), y());
  }
};

namespace {

// Frame sizes of the desktop platform at 96 dpi: sides, caption band (with the top edge), bottom.
struct Frame {
  // With a sizeable frame, for example, a form 336 wide and 279 tall has a 320x240 client area:
  // 336 − 2·8 and 279 − (31 + 8).
  int side, top, bottom;
};
Frame FrameOf(TBorderStyle s) {
  switch (s) {
    case bsNone: return {0, 0, 0};
    case bsSizeable: case bsSizeToolWin: return {8, 31, 8};
    default: return {7, 30, 7};  // single, dialog, tool window
  }
}
// A menu bar adds this fixed height, which is counted inside the form's Height.
constexpr int kMenuBarHeight = 20;

// Under the virtual time service no Qt event loop is run; time and posted work advance through
// that service instead.
bool VirtualTime() { return dynamic_cast<VirtualTimeService*>(&GetTimeService()) != nullptr; }

// The message loops running now (the application's and the modal forms'); Terminate ends them
// all. Qt's own exit() would also refuse every later loop of the process.
std::vector<QEventLoop*>& RunningLoops() {
  static std::vector<QEventLoop*> loops;
  return loops;
}

// Runs a loop until it is quit, registered with the running loops.
void ExecLoop(QEventLoop& loop) {
  // Removal is by address, so nested loops that finish in any order each remove only themselves.
  RunningLoops().push_back(&loop);
  loop.exec();
  auto& v = RunningLoops();
  v.erase(std::remove(v.begin(), v.end(), &loop), v.end());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Forms

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  // Forms start hidden, and only Show makes them visible.
  InitVisible(false);
  form_ = new FormWidget(this);
  // The client widget is a child of the top-level widget, so it lies below the menu bar and holds
  // the form's controls.
  auto* client = new PaintedWidget(this, false, form_);
  client->painter = [this](QPainter& p) {
    const QColor c = ToQColor(Color());
    if (c.isValid()) p.fillRect(QRect(0, 0, ClientWidth(), ClientHeight()), c);
  };
  client_ = client;
  SetWidget(form_);
  // ApplyFrame needs form_, so it runs only after the widget exists.
  ApplyFrame();
  SetBounds(0, 0, 320 + 16, 240 + 39);
  // Registration makes IsLiveForm true for this form. The form becomes the main form only through
  // FormCreated.
  Application->FormAdded(this);
}

TForm::~TForm() {
  // Quitting the loop makes RunModalLoop see the widget gone and return mrCancel without touching
  // the deleted form.
  if (modalLoop_) modalLoop_->quit();
  form_->form = nullptr;
  // Detaches the client widget from the form, so its later paints and events no longer reach it.
  if (auto* b = dynamic_cast<BridgeBase*>(client_)) b->control = nullptr;
  // Removing the form from the list makes every pending posted callback for it do nothing.
  if (Application) Application->FormDestroyed(this);
}

QWidget* TForm::ClientWidget() const { return client_; }

int TForm::MenuHeight() const { return menu_ ? kMenuBarHeight : 0; }
int TForm::FrameWidth() const { return 2 * FrameOf(borderStyle_).side; }
int TForm::FrameHeight() const {
  const Frame f = FrameOf(borderStyle_);
  return f.top + f.bottom;
}
int TForm::ClientWidth() const { return std::max(0, Width() - FrameWidth()); }
// Clamped at 0, so a form smaller than its frame reports an empty client area rather than a
// negative one.
int TForm::ClientHeight() const { return std::max(0, Height() - FrameHeight() - MenuHeight()); }
// The frame is added back, for example 320 + 16 = 336 with a sizeable frame.
void TForm::SetClientWidth(int w) { SetWidth(w + FrameWidth()); }
void TForm::SetClientHeight(int h) { SetHeight(h + FrameHeight() + MenuHeight()); }

void TForm::ApplyBounds() {
  if (!form_) return;
  const int cw = ClientWidth(), ch = ClientHeight(), mh = MenuHeight();
  // Fixed frame styles lock the widget size so the user cannot drag it; sizeable ones get minimum
  // sizes instead.
  const bool fixed = borderStyle_ != bsSizeable && borderStyle_ != bsSizeToolWin;
  if (fixed) {
    form_->setFixedSize(cw, ch + mh);
  } else {
    // The minimum sizes come from the form's constraints minus the frame, and for height also
    // minus the menu. For example, a MinWidth of 400 with a sizeable frame gives a minimum widget
    // width of 384.
    form_->setMinimumSize(std::max(0, Constraints().MinWidth - FrameWidth()),
                          std::max(0, Constraints().MinHeight - FrameHeight() - mh));
    form_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    form_->resize(cw, ch + mh);
  }
  form_->move(Left(), Top());
  if (menuBar_) menuBar_->setGeometry(0, 0, cw, mh);
  client_->setGeometry(0, mh, cw, ch);
}

void TForm::BoundsChanged(bool) {
  // Only a change in client size relayouts the children and runs OnResize. A pure move does
  // nothing here, and so does a frame or menu change that leaves the client size the same.
  if (ClientWidth() == lastClientW_ && ClientHeight() == lastClientH_) return;
  lastClientW_ = ClientWidth();
  lastClientH_ = ClientHeight();
  RealignControls();
  if (OnResize) OnResize(this);
}

void TForm::WidgetResized(int w, int h) {
  // Our own resizes arrive here with the size we set; only a change from outside counts.
  if (w == ClientWidth() && h == ClientHeight() + MenuHeight()) return;
  if (borderStyle_ != bsSizeable && borderStyle_ != bsSizeToolWin) return;
  // The fields are written directly instead of through SetBounds, so the size the user dragged is
  // not pushed back onto the widget.
  width_ = w + FrameWidth();
  // The widget height includes the menu bar, so the menu is taken off before the frame is added.
  height_ = h - MenuHeight() + FrameHeight();
  if (menuBar_) menuBar_->setGeometry(0, 0, w, MenuHeight());
  client_->setGeometry(0, MenuHeight(), ClientWidth(), ClientHeight());
  BoundsChanged(true);
}

void TForm::WidgetMoved(int left, int top) {
  // The stored position follows the window only while it is shown.
  if (!form_->isVisible()) return;
  left_ = left;
  top_ = top;
}

// setWindowFlags hides a visible widget, so a window that was shown is shown again afterwards.
void TForm::ApplyFrame() {
  Qt::WindowFlags flags = Qt::Window;
  switch (borderStyle_) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    // The tool and dialog styles replace the plain window flag rather than adding to it.
    case bsToolWindow: case bsSizeToolWin: flags = Qt::Tool; break;
    case bsDialog: flags = Qt::Dialog; break;
    default: break;
  }
  if (formStyle_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
  const bool wasVisible = form_->isVisible();
  form_->setWindowFlags(flags);
  if (wasVisible) form_->show();
}

void TForm::SetBorderStyle(TBorderStyle s) {
  if (s == borderStyle_) return;
  borderStyle_ = s;
  // A new frame changes the client size within the same outer bounds, so the widget geometry is
  // reapplied and the children are relaid out.
  ApplyFrame();
  ApplyBounds();
  BoundsChanged(false);
}

void TForm::SetFormStyle(TFormStyle s) {
  if (s == formStyle_) return;
  formStyle_ = s;
  ApplyFrame();
}

void TForm::SetMenu(TMainMenu* m) {
  menu_ = m;
  // The menu bar is made once, on the first menu, and kept; removing the menu only hides it.
  if (m && !menuBar_) menuBar_ = new QMenuBar(form_);
  if (menuBar_) {
    menuBar_->setVisible(m != nullptr);
    if (m) {
      m->BuildInto(menuBar_);
      // The check against menu_ stops a menu that has since been replaced from rebuilding this
      // form's bar.
      m->OnChange = [this, m] {
        if (menu_ == m) m->BuildInto(menuBar_);
      };
    }
  }
  // Adding or removing the menu changes the client height by 20.
  ApplyBounds();
  BoundsChanged(false);
}

void TForm::SetAlphaBlend(bool on) {
  alphaBlend_ = on;
  // A value from 0 to 255 maps onto opacity; for example, 128 gives about 0.50.
  form_->setWindowOpacity(on ? alphaBlendValue_ / 255.0 : 1.0);
}

void TForm::SetAlphaBlendValue(int v) {
  // Out-of-range values are clamped, so 300 is stored as 255.
  alphaBlendValue_ = std::clamp(v, 0, 255);
  if (alphaBlend_) form_->setWindowOpacity(alphaBlendValue_ / 255.0);
}

void TForm::SetWindowState(TWindowState s) {
  windowState_ = s;
  // While the form is hidden the state is only stored; VisibleChanged applies it on show.
  if (!form_->isVisible()) return;
  switch (s) {
    case wsMinimized: form_->showMinimized(); break;
    case wsMaximized: form_->showMaximized(); break;
    default: form_->showNormal(); break;
  }
}

void TForm::TextChanged() { form_->setWindowTitle(Caption()); }

void TForm::ColorChanged() {
  TWinControl::ColorChanged();
  client_->update();
}

void TForm::PlaceOnShow() {
  // Placement happens only on the first show; later shows keep wherever the form was moved to.
  if (placed_) return;
  placed_ = true;
  const TForm* centre = nullptr;
  switch (position_) {
    case poScreenCenter: case poDesktopCenter: break;
    case poMainFormCenter: centre = Application->MainForm(); break;
    case poOwnerFormCenter: centre = dynamic_cast<const TForm*>(Owner()); break;
    // Any other position keeps the form's own bounds.
    default: return;
  }
  // A form set to centre on itself, such as the main form with poMainFormCenter, is centred on the
  // screen instead.
  if (centre == this) centre = nullptr;
  if (centre)
    SetBounds(centre->Left() + (centre->Width() - Width()) / 2, centre->Top() + (centre->Height() - Height()) / 2,
              Width(), Height());
  else
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
}

void TForm::VisibleChanged() {
  if (Visible()) {
    PlaceOnShow();
    try {
      if (OnShow) OnShow(this);
    } catch (...) {
      // The window never appeared: it stays hidden, so that the next Show runs the show handler
      // and shows it, and the error goes on to whoever showed it. No hide handler runs for a
      // window that was never shown.
      InitVisible(false);
      form_->hide();
      throw;
    }
    // The show handler may have hidden the form again, and then the window must not appear.
    if (!Visible()) return;  // the show handler hid it again
    // ApplyBounds runs before show, so the position from PlaceOnShow reaches the widget.
    ApplyBounds();
    form_->show();
    if (windowState_ != wsNormal) SetWindowState(windowState_);
    // The stored opacity is applied again each time the window appears.
    SetAlphaBlend(alphaBlend_);
  } else {
    form_->hide();
    if (OnHide) OnHide(this);
  }
}

void TForm::Show() {
  SetVisible(true);
  BringToFront();
}

void TForm::Hide() { SetVisible(false); }

void TForm::BringToFront() {
  // On the offscreen platform there is no window manager, so raising and activating are skipped.
  if (!form_->isVisible() || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  form_->raise();
  if (!showWithoutActivation_) form_->activateWindow();
}

void TForm::SetShowWithoutActivation(bool on) {
  showWithoutActivation_ = on;
  form_->setAttribute(Qt::WA_ShowWithoutActivating, on);
}

bool TForm::Active() const { return form_->isActiveWindow(); }

void TForm::SetActiveControl(TWinControl* c) {
  activeControl_ = c;
  // Keyboard focus is moved only when the form is shown; otherwise the control is only stored and
  // used by KeyTarget.
  if (c && c->Widget() && form_->isVisible()) c->Widget()->setFocus(Qt::OtherFocusReason);
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::Close() {
  // A modal form only sets mrCancel here; its loop then runs the query and close handlers in
  // CloseModal.
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  // Closing the main form ends the whole application, whatever action other than caNone was
  // chosen.
  if (Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    // Any other action, such as caFree, releases the form.
    default: Release(); break;
  }
}

void TForm::Release() {
  // A repeated Release posts nothing more.
  if (released_) return;
  released_ = true;
  TForm* self = this;
  // Deletion is deferred, so the handler that asked for it finishes first. The live-form check
  // covers a form that was already deleted by other means before the post runs.
  GetTimeService().Post([self] {
    if (!Application->IsLiveForm(self)) return;
    self->DoDestroy();
    delete self;
  });
}

void TForm::DoCreate() {
  // OnCreate runs at most once per form.
  if (created_) return;
  created_ = true;
  Guarded([this] {
    if (OnCreate) OnCreate(this);
  });
}

void TForm::DoDestroy() {
  Guarded([this] {
    if (OnDestroy) OnDestroy(this);
  });
}

// Going through the dialog host lets another host answer a modal form without running its loop.
int TForm::ShowModal() { return GetDialogHost().ShowModal(*this); }

void TForm::SetModalResult(int r) {
  modalResult_ = r;
  // mrNone does not quit, so resetting the result keeps the loop running.
  if (modalLoop_ && r != mrNone) modalLoop_->quit();
}

void TForm::BeginModal() {
  if (Visible() || modal_) throw Exception(QStringLiteral("Показанное окно нельзя сделать модальным"));
  modalResult_ = mrNone;
  modal_ = true;
  // Modality is set before Show, so the window is modal from the moment it appears.
  form_->setWindowModality(Qt::ApplicationModal);
  try {
    Show();
  } catch (...) {
    // A show handler that failed leaves the window hidden and not modal, so it can be shown again.
    EndModal();
    throw;
  }
}

bool TForm::CloseModal() {
  if (modalResult_ == mrNone) return false;
  TCloseAction action = caHide;
  // A refusing OnCloseQuery counts the same as caNone.
  if (!CloseQuery()) action = caNone;
  else if (OnClose) OnClose(this, action);
  if (action == caNone) {
    // A refused close clears the result, so the loop waits for the next SetModalResult.
    modalResult_ = mrNone;
    return false;
  }
  // Any other action ends the loop, and EndModal then hides the form.
  return true;
}

void TForm::EndModal() {
  modal_ = false;
  Hide();
  form_->setWindowModality(Qt::NonModal);
}

int TForm::RunModalLoop() {
  BeginModal();
  QPointer<FormWidget> alive = form_;
  QEventLoop loop;
  // This points at a loop on the stack; it is cleared before the function returns and is used by
  // SetModalResult and ~TForm to quit the loop.
  modalLoop_ = &loop;
  for (;;) {
    if (Application->Terminated()) {
      modalResult_ = mrCancel;
      break;
    }
    // The result is checked before the loop first runs, so a result already set during OnShow ends
    // the modal run at once.
    if (modalResult_ != mrNone && CloseModal()) break;
    ExecLoop(loop);
    // After the form is destroyed none of its members may be touched, so the function returns at
    // once.
    if (!alive) return mrCancel;  // destroyed while modal
  }
  modalLoop_ = nullptr;
  EndModal();
  return modalResult_;
}

// The key goes to the active control only while that control is shown and enabled; otherwise it
// goes to the form itself.
TWinControl* TForm::KeyTarget() const {
  if (activeControl_ && activeControl_ != this && activeControl_->Showing() && activeControl_->EffectivelyEnabled())
    return activeControl_;
  return const_cast<TForm*>(this);
}

void TForm::HandleKeyDownAt(TWinControl* target, Word& key, TShiftState shift) {
  // Preview runs only when the key is meant for another control; when the form is the target, it
  // gets the key only as the target. Any stage that sets the key to 0 stops the rest of the chain.
  if (keyPreview_ && target != this && OnKeyDown) OnKeyDown(this, key, shift);
  if (key == 0) return;
  target->DoKeyDown(key, shift);
  if (key == 0) return;
  DialogKey(key, shift);
}

void TForm::HandleKeyDown(Word& key, TShiftState shift) { HandleKeyDownAt(KeyTarget(), key, shift); }

void TForm::HandleKeyPress(QChar& key) {
  TWinControl* target = KeyTarget();
  if (keyPreview_ && target != this && OnKeyPress) OnKeyPress(this, key);
  if (key.isNull()) return;
  target->DoKeyPress(key);
}

void TForm::HandleKeyUp(Word& key, TShiftState shift) {
  TWinControl* target = KeyTarget();
  if (keyPreview_ && target != this && OnKeyUp) OnKeyUp(this, key, shift);
  if (key == 0) return;
  target->DoKeyUp(key, shift);
}

namespace {
// The visible, enabled button of a form marked Default (or Cancel).
TButton* FindDialogButton(TWinControl* parent, bool wantDefault) {
  // The search is depth-first through each parent's controls in stacking order, and the first
  // match wins.
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (auto* b = dynamic_cast<TButton*>(c)) {
      if ((wantDefault ? b->Default() : b->Cancel()) && b->Showing() && b->EffectivelyEnabled()) return b;
    } else if (auto* w = dynamic_cast<TWinControl*>(c)) {
      if (TButton* found = FindDialogButton(w, wantDefault)) return found;
    }
  }
  return nullptr;
}
}  // namespace

void TForm::DialogKey(Word& key, TShiftState shift) {
  // Alt+F4 closes the form and is consumed even when the close is refused.
  if (key == VK_F4 && shift.Contains(ssAlt)) {
    key = 0;
    Close();
    return;
  }
  // Other Alt or Ctrl combinations never press the default or cancel button.
  if (shift.Contains(ssAlt) || shift.Contains(ssCtrl)) return;
  if (key == VK_RETURN || key == VK_ESCAPE) {
    // Enter on a focused button presses that button; otherwise the form's default button.
    if (key == VK_RETURN && dynamic_cast<TButton*>(KeyTarget())) return;
    if (TButton* b = FindDialogButton(this, key == VK_RETURN)) {
      key = 0;
      b->Click();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Keys from Qt: the form's key preview, the focused control, then the widget's own handling.

namespace {

class KeyFilter : public QObject {
public:
  using QObject::QObject;

protected:
  // Installed on the whole application, it sees every key event of every widget before that widget
  // does.
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::KeyRelease) return false;
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w) return false;
    // The first receiver only; a key passed on to parents is the same key.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : w->window();
    // Qt passes a key the widget did not accept on to its parents, and the filter sees each of
    // those too; only the first receiver is handled, so each key is handled once.
    if (w != first) return false;
    auto* fw = dynamic_cast<FormWidget*>(w->window());
    // Windows that are not forms, such as message boxes, get their keys untouched.
    if (!fw || !fw->form) return false;
    TForm* form = fw->form;
    auto* ke = static_cast<QKeyEvent*>(ev);
    const TShiftState shift = ShiftFromKeyEvent(*ke);
    Word vk = VirtualKeyFromQt(*ke);
    const Word pressed = vk;
    // A handler may delete the widget or the form, so both are checked again after each handler.
    QPointer<QWidget> alive = w;
    if (ev->type() == QEvent::KeyRelease) {
      if (vk) Guarded([&] { form->HandleKeyUp(vk, shift); });
      // A release is swallowed only when a handler set a non-zero key to 0.
      return pressed != 0 && vk == 0;
    }
    if (vk) {
      Guarded([&] { form->HandleKeyDown(vk, shift); });
      // A key-down set to 0 is swallowed and produces no key press.
      if (vk == 0) return true;
    }
    if (!alive || !Application->IsLiveForm(form)) return true;
    // Alt combinations and keys that give no text produce no key press.
    if (shift.Contains(ssAlt) || ke->text().isEmpty()) return false;
    QChar ch = ke->text().at(0);
    const QChar typed = ch;
    Guarded([&] { form->HandleKeyPress(ch); });
    if (ch.isNull()) return true;
    // When a handler replaces the character, a line edit gets the replacement inserted and the
    // original is swallowed; other widgets get neither.
    if (ch != typed) {
      if (auto* le = qobject_cast<QLineEdit*>(alive.data())) le->insert(QString(ch));
      return true;
    }
    // An unchanged character goes on to the widget's own handling.
    return false;
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The application

TApplication::TApplication() : TComponent(nullptr) {}
TApplication::~TApplication() = default;

void TApplication::Initialize() {
  if (!QApplication::instance()) {
    // Kept static because QApplication holds on to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "varnovik";
    static char* argv[] = {name, nullptr};
    // This policy has to be set before the QApplication is made.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    new QApplication(argc, argv);  // lives for the whole process
  }
  auto* app = qApp;
  static bool setUp = false;
  // The remaining setup runs only once per process, even when Initialize is called again.
  if (setUp) return;
  setUp = true;
  // Closing the last window does not end the process; only Terminate ends the loops.
  app->setQuitOnLastWindowClosed(false);
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) app->setStyle(style);
  // The filter is a child of the application, which owns it.
  app->installEventFilter(new KeyFilter(app));
  InstallRussianQtTexts();
  SetUpFonts();
  QFont f = TFont().ToQFont();
  app->setFont(f);
}

void TApplication::SetTitle(const QString& t) {
  title_ = t;
  if (QCoreApplication::instance()) QCoreApplication::setApplicationName(t);
}

void TApplication::FormAdded(TForm* form) {
  // Both the constructor and FormCreated call this, so duplicates are skipped.
  if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) forms_.push_back(form);
}

void TApplication::FormCreated(TForm* form) {
  FormAdded(form);
  form->DoCreate();
  // The first form passed to FormCreated becomes the main form.
  if (!mainForm_) mainForm_ = form;
}

void TApplication::FormDestroyed(TForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (mainForm_ == form) mainForm_ = nullptr;
}

bool TApplication::IsLiveForm(const TForm* form) const {
  return std::find(forms_.begin(), forms_.end(), form) != forms_.end();
}

void TApplication::Run() {
  // Under virtual time Run returns right after showing the main form; otherwise it re-enters its
  // loop until Terminate.
  if (mainForm_ && showMainForm_ && !terminated_) mainForm_->Show();
  if (VirtualTime() || terminated_) return;
  QEventLoop loop;
  while (!terminated_) ExecLoop(loop);
}

void TApplication::Terminate() {
  // Sets the flag and quits every running loop, including modal ones; those loops see the flag and
  // return mrCancel.
  terminated_ = true;
  for (QEventLoop* loop : RunningLoops()) loop->quit();
}

void TApplication::ProcessMessages() {
  // Posted callbacks are delivered first. Under virtual time, Qt's own events are not processed.
  GetTimeService().DeliverPosted();
  if (!VirtualTime() && QCoreApplication::instance()) QCoreApplication::processEvents();
}

void TApplication::DestroyComponents() {
  // OnDestroy runs for every form, newest first, before anything is deleted, so these handlers can
  // still reach other forms. Deleting a component takes it off its owner's list, so the owned
  // components are deleted from the last one back. A form's destructor removes it from forms_,
  // which is how the last loop ends.
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) (*it)->DoDestroy();
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
  // Forms made without the application as owner.
  while (!forms_.empty()) delete forms_.back();
  // Clears the main form and the terminated flag, so the application can create and run forms
  // again.
  mainForm_ = nullptr;
  terminated_ = false;
}

QString ExceptionMessage(const std::exception& e) {
  // Platform exceptions keep their QString message; other exceptions are read from what() as
  // UTF-8.
  if (auto* ex = dynamic_cast<const Exception*>(&e)) return ex->Message();
  return QString::fromUtf8(e.what());
}

void TApplication::ShowException(const std::exception& e) {
  QString msg = ExceptionMessage(e);
  if (!msg.isEmpty() && msg.back() > QLatin1Char('.')) msg += QLatin1Char('.');
  ::MessageBox(msg, title_, MB_OK | MB_ICONERROR);
}

void TApplication::HandleException(const std::exception& e) {
  // Every handled message is recorded before it is shown or passed to OnException.
  handled_.push_back(ExceptionMessage(e));
  if (OnException) OnException(this, e);
  else ShowException(e);
}

void Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    // A failure inside the exception handler is swallowed too, so nothing thrown by a handler ever
    // leaves through Qt's event dispatch.
    try {
      Application->HandleException(e);
    } catch (...) {
      // The handler itself failed; the loop goes on.
    }
  } catch (...) {
    // Something thrown that is not a std::exception is reported as an Exception with no message.
    try {
      Application->HandleException(Exception(QString()));
    } catch (...) {
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Screen and posting

std::vector<TMonitor> TScreen::Monitors() const {
  // A list set through SetSize or SetMonitors is used in place of the real displays.
  if (!monitors_.empty()) return monitors_;
  std::vector<TMonitor> result;
  if (QGuiApplication::instance()) {
    // The primary display first.
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) result.push_back({primary->geometry(), primary->availableGeometry()});
    for (QScreen* s : screens)
      if (s != primary) result.push_back({s->geometry(), s->availableGeometry()});
  }
  // With no QApplication or no screens there is always one 1024x768 monitor, so front() is never
  // empty.
  if (result.empty()) result.push_back({QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)});
  return result;
}

int TScreen::Width() const { return PrimaryMonitor().BoundsRect.width(); }

int TScreen::Height() const { return PrimaryMonitor().BoundsRect.height(); }

int TScreen::MonitorCount() const {
  // A count set through SetMonitorCount is used regardless of the monitor list.
  if (monitorCount_ >= 0) return monitorCount_;
  return QGuiApplication::instance() ? int(QGuiApplication::screens().size()) : 1;
}

TMonitor TScreen::PrimaryMonitor() const { return Monitors().front(); }

TMonitor TScreen::MonitorFromRect(int64_t left, int64_t top, int64_t width, int64_t height) const {
  // 64-bit throughout: stored bounds may be anything a settings file holds.
  const int64_t x = left + std::max<int64_t>(width, 0) / 2;
  const int64_t y = top + std::max<int64_t>(height, 0) / 2;
  const std::vector<TMonitor> monitors = Monitors();
  const TMonitor* best = &monitors.front();
  double bestDistance = -1;
  for (const TMonitor& m : monitors) {
    const QRect& r = m.BoundsRect;
    // The distance from the centre point to each monitor is 0 when the point is inside it. For
    // example, with monitors at 0..1919 and 1920..3839, a centre x of 2200 is 281 px from the
    // first and inside the second. The strict comparison keeps the earlier monitor on a tie.
    const double dx = double(std::max<int64_t>({int64_t(r.left()) - x, 0, x - r.right()}));
    const double dy = double(std::max<int64_t>({int64_t(r.top()) - y, 0, y - r.bottom()}));
    const double distance = dx * dx + dy * dy;
    if (bestDistance < 0 || distance < bestDistance) {
      best = &m;
      bestDistance = distance;
    }
  }
  return *best;
}

void TScreen::SetSize(int width, int height) {
  const QRect whole(0, 0, width, height);
  // Makes the screen a single monitor whose work area is the whole screen.
  monitors_ = {{whole, whole}};
}

void TScreen::SetMonitors(const std::vector<TMonitor>& monitors) { monitors_ = monitors; }

void TScreen::SetMonitorCount(int n) { monitorCount_ = n; }

void TScreen::ResetToDisplay() {
  monitors_.clear();
  // Returns to the real displays and to the real screen count.
  monitorCount_ = -1;
}

void PostKeyDown(TForm* form, Word vk, TShiftState shift) {
  // The key arrives later through the time service, and nothing happens if the form has been
  // destroyed by then.
  GetTimeService().Post([form, vk, shift] {
    if (!Application->IsLiveForm(form)) return;
    Word key = vk;
    // The form is the target, so the active control is bypassed.
    form->HandleKeyDownAt(form, key, shift);  // a message to the form's own window
  });
}

// The function is delivered through the time service's posted queue, so it runs when posted work
// is next delivered.
void RunOnUiThread(std::function<void()> fn) { GetTimeService().Post(std::move(fn)); }
