#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TForm;

// Message-box flags and results, as the desktop platform numbers them.
enum : int {
  MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4,
  MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : int { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
using TMsgDlgButtons = int;  // or-ed TMsgDlgBtn values

// Modal results of dialogs and forms.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Every dialog goes through one host: the real one shows Qt's modal dialogs (timers keep firing
// behind them), the test one answers from a script and records what was shown.
struct DialogRecord {
  QString kind;     // "ShowMessage", "MessageDlg", "MessageBox", "InputBox", "OpenDialog", "ShowModal"
  QString caption;  // window caption, where the call gives one
  QString text;     // the message or prompt
  int flags = 0;    // MessageBox flags / MessageDlg buttons
};

class DialogHost {
public:
  virtual ~DialogHost() = default;
  virtual void ShowMessage(const QString& text) = 0;
  virtual int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;  // mr*
  virtual int MessageBox(const QString& text, const QString& caption, int flags) = 0;         // ID*
  // Returns false when cancelled; value holds the default on entry and the typed text on return.
  virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
  // Returns the chosen file's path, or an empty string when cancelled.
  virtual QString OpenFile(const QString& title, const QString& filter, const QString& initialDir) = 0;
  // Shows a form modally (TForm::ShowModal) and returns its modal result (mr*).
  virtual int ShowModal(TForm& form) = 0;
};

DialogHost& GetDialogHost();
void SetDialogHost(std::unique_ptr<DialogHost> host);

void ShowMessage(const QString& text);
int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);
int MessageBox(const QString& text, const QString& caption, int flags);
// The one-line input box: returns the typed text, or defaultValue when cancelled.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
bool InputQuery(const QString& caption, const QString& prompt, QString& value);

// The file-open dialog component.
class TOpenDialog {
public:
  QString Title;
  QString Filter;      // "Базы вопросов (*.dat)|*.dat|Все файлы (*.*)|*.*"
  QString InitialDir;
  QString FileName;    // the chosen file after a successful Execute
  bool Execute();
};
