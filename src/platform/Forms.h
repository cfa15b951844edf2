#pragma once
// Forms and the application object.
#include "platform/Controls.h"

#include <exception>
#include <functional>
#include <vector>

class QEventLoop;
class FormWidget;

enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition { poDesigned, poDefault, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TFormStyle { fsNormal, fsStayOnTop };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  void Show();
  void Hide();
  void Close();
  int ShowModal();  // returns ModalResult; timers keep firing while it runs
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int r);
  bool Modal() const { return modal_; }

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int w);
  void SetClientHeight(int h);
  TSizeConstraints& Constraints() { return constraints_; }

  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool on);
  int AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(int v);  // 0..255

  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool on) { keyPreview_ = on; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState s);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle s);
  bool DoubleBuffered() const { return true; }
  void SetDoubleBuffered(bool) {}

  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* c);
  void BringToFront() override;
  bool Active() const;

  // Runs the creation handler; the application does this right after constructing a form.
  void DoCreate();

  TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnResize, OnActivate, OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // --- used by the layer ---
  void HandleKeyDown(Word& key, TShiftState shift);  // key preview, then the focused control
  void HandleKeyPress(QChar& key);
  void HandleKeyUp(Word& key, TShiftState shift);
  int FrameWidth() const;   // outer minus client width for the border style
  int FrameHeight() const;
  void WidgetResized(int clientW, int clientH);  // the user resized the window
  void WidgetMoved(int left, int top);
  bool CloseQueryAndClose();  // the window's close command; true when it closed

protected:
  void BoundsChanged(bool sizeChanged) override;
  void VisibleChanged() override;
  void ColorChanged() override;

private:
  void ApplyFrame();
  void PlaceOnShow();
  FormWidget* form_;
  TBorderStyle borderStyle_ = bsSizeable;
  TSizeConstraints constraints_;
  bool alphaBlend_ = false;
  int alphaBlendValue_ = 255;
  bool keyPreview_ = false;
  TPosition position_ = poDesigned;
  TWindowState windowState_ = wsNormal;
  TFormStyle formStyle_ = fsNormal;
  TWinControl* activeControl_ = nullptr;
  int modalResult_ = 0;
  bool modal_ = false;
  bool placed_ = false;
  bool created_ = false;
  QEventLoop* modalLoop_ = nullptr;
};

// The application object.
class TApplication : public TComponent {
public:
  TApplication();
  ~TApplication() override;

  // Creates the Qt application (once per process) and sets up fonts.
  void Initialize();
  QString Title() const { return title_; }
  void SetTitle(const QString& t);

  // Creates a form owned by the application: ref holds the new object before its constructor
  // runs; then its creation handler runs; the first form created becomes the main form.
  template <class T>
  void CreateForm(T*& ref) {
    void* mem = ::operator new(sizeof(T));
    ref = static_cast<T*>(mem);
    try {
      new (mem) T(this);
    } catch (...) {
      ::operator delete(mem);
      ref = nullptr;
      throw;
    }
    FormCreated(ref);
  }

  TForm* MainForm() const { return mainForm_; }
  bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool v) { showMainForm_ = v; }

  // Shows the main form and runs the message loop until Terminate. Under the virtual time
  // service (tests) it only shows the main form and returns: the test drives time.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles the messages waiting now (real service) or the posted work (virtual service).
  void ProcessMessages();

  // Shows an exception's message in the platform's error box (title as caption).
  void ShowException(const std::exception& e);
  // The default handler for an exception that escaped an event handler: OnException if set,
  // else ShowException.
  void HandleException(const std::exception& e);
  std::function<void(TObject* Sender, const std::exception& e)> OnException;

  // The messages of every exception handled so far (read by tests).
  const std::vector<QString>& HandledExceptions() const { return handled_; }

  // --- used by the layer ---
  void FormCreated(TForm* form);
  void FormDestroyed(TForm* form);
  const std::vector<TForm*>& Forms() const { return forms_; }

private:
  QString title_;
  TForm* mainForm_ = nullptr;
  bool showMainForm_ = true;
  bool terminated_ = false;
  std::vector<TForm*> forms_;
  std::vector<QString> handled_;
  QEventLoop* loop_ = nullptr;
};

extern TApplication* Application;

// Message text of any exception: Exception::Message() for the platform's own, what() otherwise.
QString ExceptionMessage(const std::exception& e);

// Runs an event handler coming from the message loop: an exception that escapes it goes to the
// application's default handler and the loop goes on.
void Guarded(const std::function<void()>& handler);

// The screen: the primary display's size and the number of monitors; tests may set them.
class TScreen {
public:
  int Width() const;
  int Height() const;
  int MonitorCount() const;
  void SetSize(int width, int height);  // overrides the real display (tests)
  void SetMonitorCount(int n);
  void ResetToDisplay();                // back to the real display

private:
  int width_ = -1, height_ = -1, monitors_ = -1;
};
extern TScreen* Screen;

// Posts a key-down to a form; it is handled later on the UI thread exactly like the key.
// Callable from any thread.
void PostKeyDown(TForm* form, Word vk, TShiftState shift = {});
// Runs fn later on the UI thread; callable from any thread.
void RunOnUiThread(std::function<void()> fn);
