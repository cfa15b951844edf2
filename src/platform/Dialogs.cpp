/*
 * Every message box, input prompt, file-open dialog and modal form goes through one replaceable
 * DialogHost. Each free function here calls GetDialogHost, which makes the Qt-backed host on first
 * use unless SetDialogHost installed another one first. QtDialogHost turns the platform's button
 * and icon flags into QMessageBox settings and turns the pressed button back into mr* or ID*
 * results. RunBox relabels the standard buttons in Russian just before the box runs. ShowModal
 * hands the form to its own modal loop.
 */
#include "platform/Dialogs.h"

#include "platform/Forms.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QAbstractButton>
#include <QMessageBox>

namespace {

// The game speaks Russian; so do its dialog buttons, whatever the system's locale.
int RunBox(QMessageBox& box) {
  // Plain text, so a message holding markup-like characters is shown exactly as written.
  box.setTextFormat(Qt::PlainText);
  const struct { QMessageBox::StandardButton button; const char16_t* text; } names[] = {
      {QMessageBox::Yes, u"Да"}, {QMessageBox::No, u"Нет"},
      {QMessageBox::Ok, u"ОК"}, {QMessageBox::Cancel, u"Отмена"}};
  // button() gives null for a button the box does not carry, so only the buttons actually present
  // are relabelled.
  for (const auto& n : names)
    if (QAbstractButton* b = box.button(n.button)) b->setText(QString::fromUtf16(n.text));
  // The returned value is the StandardButton that was pressed, which the callers switch on.
  return box.exec();
}

// The modal dialogs of Qt; their nested loops keep the timers firing.
class QtDialogHost : public DialogHost {
public:
  void ShowMessage(const QString& text) override {
    QMessageBox box(QMessageBox::NoIcon, Application->Title(), text, QMessageBox::Ok);
    RunBox(box);
  }

  // Any combination of mbYes, mbNo, mbOK and mbCancel can be passed, and each flag adds one
  // button.
  int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption = Application->Title();
    // Each typed dialog gets a fixed Russian caption and an icon; mtCustom keeps the application
    // title and shows no icon.
    switch (type) {
      case TMsgDlgType::mtWarning: icon = QMessageBox::Warning; caption = QStringLiteral("Предупреждение"); break;
      case TMsgDlgType::mtError: icon = QMessageBox::Critical; caption = QStringLiteral("Ошибка"); break;
      case TMsgDlgType::mtInformation: icon = QMessageBox::Information; caption = QStringLiteral("Информация"); break;
      case TMsgDlgType::mtConfirmation: icon = QMessageBox::Question; caption = QStringLiteral("Подтверждение"); break;
      case TMsgDlgType::mtCustom: break;
    }
    QMessageBox::StandardButtons qb;
    if (buttons & mbYes) qb |= QMessageBox::Yes;
    if (buttons & mbNo) qb |= QMessageBox::No;
    if (buttons & mbOK) qb |= QMessageBox::Ok;
    if (buttons & mbCancel) qb |= QMessageBox::Cancel;
    // With no button flags at all the box still shows OK, so it can always be dismissed.
    if (!qb) qb = QMessageBox::Ok;
    QMessageBox box(icon, caption, text, qb);
    switch (RunBox(box)) {
      case QMessageBox::Yes: return mrYes;
      case QMessageBox::No: return mrNo;
      case QMessageBox::Ok: return mrOk;
      // Any result other than Yes, No or Ok, such as the Cancel button, counts as mrCancel.
      default: return mrCancel;
    }
  }

  int MessageBox(const QString& text, const QString& caption, int flags) override {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The icon is in the high nibble of the flags and the buttons are in the low nibble. For
    // example, MB_YESNO | MB_ICONQUESTION is 0x24: 0x20 picks the question icon and 0x4 gives Yes
    // and No.
    switch (flags & 0xF0) {
      case MB_ICONERROR: icon = QMessageBox::Critical; break;
      case MB_ICONQUESTION: icon = QMessageBox::Question; break;
      case MB_ICONWARNING: icon = QMessageBox::Warning; break;
      case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
      default: break;
    }
    // A low nibble other than MB_OKCANCEL or MB_YESNO, including MB_OK, leaves only the OK button.
    QMessageBox::StandardButtons qb = QMessageBox::Ok;
    if ((flags & 0xF) == MB_OKCANCEL) qb = QMessageBox::Ok | QMessageBox::Cancel;
    if ((flags & 0xF) == MB_YESNO) qb = QMessageBox::Yes | QMessageBox::No;
    QMessageBox box(icon, caption, text, qb);
    switch (RunBox(box)) {
      case QMessageBox::Yes: return IDYES;
      case QMessageBox::No: return IDNO;
      case QMessageBox::Ok: return IDOK;
      default: return IDCANCEL;
    }
  }

  bool InputQuery(const QString& caption, const QString& prompt, QString& value) override {
    QInputDialog dialog;
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setOkButtonText(QStringLiteral("ОК"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    // On cancel, value keeps whatever it held on entry.
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.textValue();
    return true;
  }

  QString OpenFile(const QString& title, const QString& filter, const QString& initialDir) override {
    // "Name|*.a;*.b|Name2|*.*" becomes "Name (*.a *.b);;Name2 (*)".
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList qtFilters;
    // Parts are taken in name and pattern pairs, so a trailing name with no pattern list after it
    // is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
      QString patterns = parts[i + 1];
      patterns.replace(QLatin1Char(';'), QLatin1Char(' ')).replace(QStringLiteral("*.*"), QStringLiteral("*"));
      qtFilters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return QFileDialog::getOpenFileName(nullptr, title, initialDir, qtFilters.join(QStringLiteral(";;")));
  }

  int ShowModal(TForm& form) override { return form.RunModalLoop(); }
};

// A function-local static, so the host exists from its first use and is not tied to the order of
// static initialisation.
std::unique_ptr<DialogHost>& ActiveHost() {
  static std::unique_ptr<DialogHost> host;
  return host;
}

}  // namespace

DialogHost& GetDialogHost() {
  auto& h = ActiveHost();
  // The Qt host is made lazily. After SetDialogHost(nullptr), the next call makes a fresh Qt host.
  if (!h) h = std::make_unique<QtDialogHost>();
  return *h;
}

void SetDialogHost(std::unique_ptr<DialogHost> host) { ActiveHost() = std::move(host); }

void ShowMessage(const QString& text) { GetDialogHost().ShowMessage(text); }

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  return GetDialogHost().MessageDlg(text, type, buttons);
}

int MessageBox(const QString& text, const QString& caption, int flags) {
  return GetDialogHost().MessageBox(text, caption, flags);
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
  // The default is copied so that a cancelled query, which may leave value changed, still returns
  // the untouched default.
  QString value = defaultValue;
  return GetDialogHost().InputQuery(caption, prompt, value) ? value : defaultValue;
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
  return GetDialogHost().InputQuery(caption, prompt, value);
}

bool TOpenDialog::Execute() {
  // With no title of its own the dialog has the system's own one, in the player's language.
  const QString title = Title.isEmpty() ? QStringLiteral("Открыть") : Title;
  const QString path = GetDialogHost().OpenFile(title, Filter, InitialDir);
  // On cancel FileName keeps its previous value.
  if (path.isEmpty()) return false;
  FileName = path;
  return true;
}
