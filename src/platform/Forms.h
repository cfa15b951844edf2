#pragma once
// Forms and the application object.
#include "platform/Controls.h"

#include <QRect>

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

class QEventLoop;
class QMenuBar;
class FormWidget;
class TMainMenu;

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

  // Show: Visible on (OnShow runs before the window appears) and to the front.
  void Show();
  void Hide();
  // OnCloseQuery, then OnClose with caHide; caNone keeps the form, caHide hides it, caFree
  // destroys it later, caMinimize minimizes it. Closing the main form ends the application.
  // A modal form's Close only sets ModalResult to mrCancel (the modal loop then closes it).
  void Close();
  // Shows the form modally through the dialog host and returns its ModalResult; the real host
  // runs a nested loop in which timers keep firing; setting ModalResult ends it.
  int ShowModal();
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int r);
  bool Modal() const { return modal_; }
  // Destroys the form once the current event is done (OnDestroy first).
  void Release();

  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* m);

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int w);
  void SetClientHeight(int h);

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
  // A window shown for others to watch (a capture source): showing it, or bringing it to the
  // front, leaves the keyboard focus in the window that had it.
  bool ShowWithoutActivation() const { return showWithoutActivation_; }
  void SetShowWithoutActivation(bool on);
  bool DoubleBuffered() const { return true; }
  void SetDoubleBuffered(bool) {}

  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* c);
  void BringToFront() override;
  bool Active() const;

  // Runs the creation handler; CreateForm does this right after constructing a form (a form made
  // with new must call it itself). An exception in it goes to the default handler.
  void DoCreate();
  // Runs the destruction handler; the application does this before it deletes a form.
  void DoDestroy();

  TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnResize, OnActivate, OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // --- used by the layer ---
  void HandleKeyDown(Word& key, TShiftState shift);  // key preview, then the focused control
  void HandleKeyPress(QChar& key);
  void HandleKeyUp(Word& key, TShiftState shift);
  int FrameWidth() const;   // outer minus client width for the border style
  int FrameHeight() const;
  int MenuHeight() const;
  void WidgetResized(int clientW, int clientH);  // the user or the window manager resized it
  void WidgetMoved(int left, int top);
  QWidget* ClientWidget() const override;
  // The modal showing in steps, for the dialog hosts.
  void BeginModal();
  bool CloseModal();  // the modal loop's close check once ModalResult is set
  void EndModal();
  int RunModalLoop();  // the real nested loop
  void HandleKeyDownAt(TWinControl* target, Word& key, TShiftState shift);

protected:
  void ApplyBounds() override;
  void BoundsChanged(bool sizeChanged) override;
  void VisibleChanged() override;
  void ColorChanged() override;
  void TextChanged() override;

private:
  void ApplyFrame();
  void PlaceOnShow();
  bool CloseQuery();
  void DialogKey(Word& key, TShiftState shift);
  TWinControl* KeyTarget() const;
  FormWidget* form_;
  QWidget* client_;
  QMenuBar* menuBar_ = nullptr;
  TMainMenu* menu_ = nullptr;
  int lastClientW_ = -1, lastClientH_ = -1;
  bool released_ = false;
  TBorderStyle borderStyle_ = bsSizeable;
  bool alphaBlend_ = false;
  int alphaBlendValue_ = 255;
  bool keyPreview_ = false;
  bool showWithoutActivation_ = false;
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
  void SetMainForm(TForm* f) { mainForm_ = f; }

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
  // Destroys every form (last created first, OnDestroy before each) and every other component
  // the application owns. The entry routine calls it after Run; tests between cases.
  void DestroyComponents();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles the messages waiting now (real service) or the posted work (virtual service).
  void ProcessMessages();

  // Shows an exception's message in the platform's error box: MessageBox with MB_ICONERROR and
  // the title as caption; like the platform, a message not ending in '.' gets one.
  void ShowException(const std::exception& e);
  // The default handler for an exception that escaped an event handler: OnException if set,
  // else ShowException.
  void HandleException(const std::exception& e);
  std::function<void(TObject* Sender, const std::exception& e)> OnException;

  // The messages of every exception handled so far (read by tests).
  const std::vector<QString>& HandledExceptions() const { return handled_; }
  void ClearHandledExceptions() { handled_.clear(); }

  // --- used by the layer ---
  void FormCreated(TForm* form);
  void FormAdded(TForm* form);
  void FormDestroyed(TForm* form);
  bool IsLiveForm(const TForm* form) const;
  const std::vector<TForm*>& Forms() const { return forms_; }

private:
  QString title_;
  TForm* mainForm_ = nullptr;
  bool showMainForm_ = true;
  bool terminated_ = false;
  std::vector<TForm*> forms_;
  std::vector<QString> handled_;
};

extern TApplication* Application;

// Message text of any exception: Exception::Message() for the platform's own, what() otherwise.
QString ExceptionMessage(const std::exception& e);

// Runs an event handler coming from the message loop: an exception that escapes it goes to the
// application's default handler and the loop goes on.
void Guarded(const std::function<void()>& handler);

// The screen: the primary display's size and the number of monitors; tests may set them.
// A display: its whole area and its work area (the whole area less panels and task bars).
struct TMonitor {
  QRect BoundsRect;
  QRect WorkareaRect;
};

class TScreen {
public:
  int Width() const;  // the primary display's size
  int Height() const;
  int MonitorCount() const;
  TMonitor PrimaryMonitor() const;
  // The display a window of these bounds stands on: the one holding its centre, else the one
  // nearest to its centre. Any bounds may be given, however far off every display.
  TMonitor MonitorFromRect(int64_t left, int64_t top, int64_t width, int64_t height) const;
  // Overrides the real displays (tests): one display of this size at 0, 0 with all of it as its
  // work area, or the displays given, the first one primary.
  void SetSize(int width, int height);
  void SetMonitors(const std::vector<TMonitor>& monitors);
  void SetMonitorCount(int n);
  void ResetToDisplay();  // back to the real displays

private:
  std::vector<TMonitor> Monitors() const;
  std::vector<TMonitor> monitors_;  // the override; empty: the real displays
  int monitorCount_ = -1;
};
extern TScreen* Screen;

// Posts a key-down to a form; it is handled later on the UI thread exactly like the key.
// Callable from any thread.
void PostKeyDown(TForm* form, Word vk, TShiftState shift = {});
// Runs fn later on the UI thread; callable from any thread.
void RunOnUiThread(std::function<void()> fn);
