#include "shell/fSettings.h"

#include "core/Audio.h"
#include "core/Base.h"
#include "core/Settings_impl.h"
#include "platform/Paths.h"
#include "platform/SysUtils.h"
#include "shell/ShellDesign.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

TSettingsForm* SettingsForm = nullptr;

namespace {

const QString kAddBaseFailed = QStringLiteral("Ошибка добавления базы =(");

// The same file under two names (the chosen base already lies in the bases folder).
bool SameFile(const QString& a, const QString& b) {
  const QFileInfo fa(ResolvePath(a)), fb(ResolvePath(b));
  return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// An exact match: display names that differ only in case are different bases.
int IndexOfExact(TControlItems* items, const QString& s) {
  for (int i = 0; i < items->Count(); ++i)
    if (items->Strings(i) == s) return i;
  return -1;
}

// The name of the n-th copy of a file: "main.dat", "main (2).dat", "main (3).dat", ...
QString NumberedName(const QString& fileName, int n) {
  if (n < 2) return fileName;
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  const QString number = QStringLiteral(" (%1)").arg(n);
  return dot > 0 ? fileName.left(dot) + number + fileName.mid(dot) : fileName + number;
}

// Whether two files hold the same bytes.
bool SameBytes(const QString& a, const QString& b) {
  QFile fa(ResolvePath(a)), fb(ResolvePath(b));
  if (!QFileInfo(fa).isFile() || !QFileInfo(fb).isFile() || fa.size() != fb.size()) return false;
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
  constexpr qint64 kChunk = 64 * 1024;
  for (;;) {
    const QByteArray ca = fa.read(kChunk), cb = fb.read(kChunk);
    if (ca != cb) return false;
    if (ca.isEmpty()) return fa.atEnd() && fb.atEnd();
  }
}

// Puts a chosen base file in the bases folder and returns its name there: its own name when that
// is free; the file of that name when it is the very file or holds the same bytes (nothing is
// copied); else the first free "name (2).ext", "name (3).ext", ... Empty when the copy fails.
// Names are matched as the game opens them, so "MAIN.DAT" is taken by "main.dat". The bases of
// the folder are the player's: a file of a taken name goes in beside them, never over them.
QString PlaceInBaseFolder(const QString& source, const QString& fileName) {
  for (int n = 1;; ++n) {
    const QString target = QStringLiteral(".\\Base\\") + NumberedName(fileName, n);
    const QFileInfo there(ResolvePath(target));
    if (!there.exists()) return CopyFile(source, target, true) ? there.fileName() : QString();
    // The very file, or the same bytes: it is there already, under the name it has there.
    if (SameFile(source, target) || SameBytes(source, target)) return there.fileName();
  }
}

}  // namespace

bool HasControlCharacters(const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F || u == 0x85 || u == 0x2028 || u == 0x2029) return true;
  }
  return false;
}

TSettingsForm::TSettingsForm(TComponent* Owner) : TForm(Owner) {
  SetName(QStringLiteral("SettingsForm"));
  SetBorderStyle(bsDialog);
  SetCaption(QStringLiteral("Варновик: Настройки"));
  SetPosition(poDesigned);
  SetBounds(474, 116, Width(), Height());
  SetClientWidth(340);
  SetClientHeight(707);
  SetColor(clBtnFace);
  shell::SetDesignFont(this, "Tahoma", 11, clWindowText, shell::DEFAULT_CHARSET);
  Padding() = {3, 3, 3, 3};

  // Players.
  gbPlayerNames = shell::Place(new TGroupBox(this), this, "gbPlayerNames", 3, 3, 334, 222);
  gbPlayerNames->SetAlign(alTop);
  const int rowTops[5] = {36, 74, 116, 153, 188};
  for (int i = 0; i < 5; ++i) {
    const QByteArray edName = "edPlayer" + QByteArray::number(i);
    const QByteArray typeName = "cmbPlayerType" + QByteArray::number(i);
    playerEdits[i] = shell::Place(new TLabeledEdit(this), gbPlayerNames, edName.constData(), 9,
                                  rowTops[i], 147, 21);
    playerEdits[i]->EditLabel()->SetCaption(QStringLiteral("Имя игрока %1").arg(i + 1));
    playerEdits[i]->SetLabelSpacing(3);  // places the label by its final height
    playerEdits[i]->SetTabOrder(2 * i);
    playerTypeLists[i] = shell::Place(new TComboBox(this), gbPlayerNames, typeName.constData(), 158,
                                      rowTops[i], 163, 21);
    TComboBox* types = playerTypeLists[i];
    types->SetStyle(csDropDownList);
    for (const char16_t* item : {u"Человек", u"Компьютер - лёгкий", u"Компьютер - простой",
                                 u"Компьютер - средний", u"Компьютер - сложный",
                                 u"Компьютер - сложнейший"})
      types->Items()->Add(QString::fromUtf16(item));
    // Our Tahoma is a little wider than the one the layout was drawn for: the list grows (into
    // the box's right margin) so that "Компьютер - сложнейший" shows whole.
    types->SetWidth(
        std::min(std::max(types->Width(), types->WidthForItems()), gbPlayerNames->Width() - 5 - types->Left()));
    types->SetTabOrder(2 * i + 1);
  }
  edPlayer0 = playerEdits[0];
  edPlayer1 = playerEdits[1];
  edPlayer2 = playerEdits[2];
  edPlayer3 = playerEdits[3];
  edPlayer4 = playerEdits[4];
  cmbPlayerType0 = playerTypeLists[0];
  cmbPlayerType1 = playerTypeLists[1];
  cmbPlayerType2 = playerTypeLists[2];
  cmbPlayerType3 = playerTypeLists[3];
  cmbPlayerType4 = playerTypeLists[4];

  // Question base.
  gbChooseQuestionBase = shell::Place(new TGroupBox(this), this, "gbChooseQuestionBase", 3, 225, 334, 45);
  gbChooseQuestionBase->SetAlign(alTop);
  cmbListOfBases = shell::Place(new TComboBox(this), gbChooseQuestionBase, "cmbListOfBases", 2, 15, 206, 21);
  cmbListOfBases->SetStyle(csDropDownList);
  cmbListOfBases->SetAlign(alLeft);
  addBase = shell::Place(new TButton(this), gbChooseQuestionBase, "addBase", 208, 15, 124, 28);
  addBase->SetAlign(alClient);
  addBase->SetCaption(QStringLiteral("Добавить базу"));
  addBase->OnClick = [this](TObject* s) { addBaseClick(s); };

  // Buttons (aligned before the options box, which takes what is left).
  pButtons = shell::Place(new TPanel(this), this, "pButtons", 3, 670, 334, 34);
  pButtons->SetAlign(alBottom);
  pButtons->SetBevelOuter(bvRaised);
  pButtons->SetBevelEdges(beTop);
  btnOK = shell::Place(new TButton(this), pButtons, "btnOK", 0, 0, 154, 34);
  btnOK->SetAlign(alLeft);
  btnOK->SetDefault(true);
  btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
  btnCancel = shell::Place(new TButton(this), pButtons, "btnCancel", 154, 0, 180, 34);
  btnCancel->SetAlign(alClient);
  btnCancel->SetCancel(true);
  btnCancel->OnClick = [this](TObject* s) { btnCancelClick(s); };

  // Options.
  gbOptions = shell::Place(new TGroupBox(this), this, "gbOptions", 3, 270, 334, 400);
  gbOptions->SetAlign(alClient);
  auto label = [this](const char* name, int left, int top, const QString& caption) {
    TLabel* l = shell::Place(new TLabel(this), gbOptions, name, left, top, 100, 13);
    l->SetCaption(caption);
    return l;
  };
  auto check = [this](const char* name, int left, int top, int width) {
    return shell::Place(new TCheckBox(this), gbOptions, name, left, top, width, 17);
  };
  auto note = [this](const char* name, int top, int height, const QString& caption) {
    TLabel* l = shell::Place(new TLabel(this), gbOptions, name, 32, top, 290, height);
    l->SetAutoSize(false);
    l->SetWordWrap(true);
    l->Font().SetColor(clGrayText);
    l->SetCaption(caption);
    return l;
  };
  lblSoundVolume = label("lblSoundVolume", 5, 18, QString());
  cbSoundOnOff = check("cbSoundOnOff", 178, 37, 140);
  cbSoundOnOff->OnClick = [this](TObject* s) { cbSoundOnOffClick(s); };
  lblMusicVolume = label("lblMusicVolume", 5, 62, QString());
  cbMusicOnOff = check("cbMusicOnOff", 178, 81, 140);
  cbMusicOnOff->OnClick = [this](TObject* s) { cbMusicOnOffClick(s); };
  cbFullscreen = check("cbFullscreen", 11, 112, 150);
  cbHostModeOnOff = check("cbHostModeOnOff", 178, 112, 140);
  lblAdditional = label("lblAdditional", 5, 146, QStringLiteral("Дополнительные параметры:"));
  lblAdditional->Font().SetStyle(fsUnderline);
  cbGiveControlsToPlayers = check("cbGiveControlsToPlayers", 11, 165, 315);
  cbGiveControlsToPlayers->SetCaption(QStringLiteral("Подключить \"механизм\" для игроков через Twitch"));
  lblGiveControlsNote = note("lblGiveControlsNote", 183, 30,
                             QStringLiteral("Требует подключения к Twitch; в именах игроков должны "
                                            "быть указаны реальные никнеймы на Twitch."));
  cbToggleInteractive = check("cbToggleInteractive", 11, 217, 315);
  cbToggleInteractive->SetCaption(QStringLiteral("Включить интерактивную игру на Twitch"));
  lblInteractiveNote = note("lblInteractiveNote", 235, 60,
                            QStringLiteral("Требует подключения к Twitch; даёт возможность "
                                           "зарабатывать баллы зрителям на Twitch. Заявленные игроки "
                                           "(если их никнеймы указаны) не участвуют в интерактиве до "
                                           "конца партии!"));
  lblTwitchConnection = label("lblTwitchConnection", 5, 303, QStringLiteral("Настройки подключения к Twitch:"));
  auto edit = [this](const char* name, int top, const QString& hint) {
    TEdit* e = shell::Place(new TEdit(this), gbOptions, name, 11, top, 313, 21);
    e->SetTextHint(hint);
    return e;
  };
  edTwitchNickname = edit("edTwitchNickname", 322, QStringLiteral("Никнейм стримера на Twitch"));
  edTwitchOAuthKey = edit("edTwitchOAuthKey", 347, QStringLiteral("Ключ OAuth-авторизации на Twitch..."));
  edTwitchOAuthKey->SetPasswordChar(QLatin1Char('*'));
  edTwitchChannel = edit("edTwitchChannel", 372, QStringLiteral("Канал для Twitch (# + никнейм стримера)"));

  auto trackBar = [this](const char* name, int top) {
    TTrackBar* t = shell::Place(new TTrackBar(this), this, name, 6, top, 169, 20);
    t->SetMin(0);
    t->SetMax(100);
    t->SetTickStyle(tsNone);
    t->BringToFront();
    return t;
  };
  tbSoundVolume = trackBar("tbSoundVolume", 307);
  tbSoundVolume->OnChange = [this](TObject* s) { tbSoundVolumeChange(s); };
  tbMusicVolume = trackBar("tbMusicVolume", 351);
  tbMusicVolume->OnChange = [this](TObject* s) { tbMusicVolumeChange(s); };

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TSettingsForm::FormCreate(TObject* Sender) {
  btnCancel->SetCaption(QStringLiteral("Cancel"));
  btnOK->SetCaption(QStringLiteral("OK"));
  gbPlayerNames->SetCaption(QStringLiteral("Имена игроков"));
  gbChooseQuestionBase->SetCaption(QStringLiteral("База вопросов для игры"));
  gbOptions->SetCaption(QStringLiteral("Опции игры"));
  cbSoundOnOff->SetCaption(QStringLiteral("Включить звук"));
  cbMusicOnOff->SetCaption(QStringLiteral("Включить музыку"));
  cbFullscreen->SetCaption(QStringLiteral("Полный экран"));
  cbHostModeOnOff->SetCaption(QStringLiteral("Режим ведущего"));
  tbSoundVolumeChange(Sender);
  tbMusicVolumeChange(Sender);
  cbSoundOnOffClick(Sender);
  cbMusicOnOffClick(Sender);
}

void TSettingsForm::tbSoundVolumeChange(TObject*) {
  lblSoundVolume->SetCaption(QStringLiteral("Громкость звука: ") + IntToStr(tbSoundVolume->Position()) +
                             QLatin1Char('%'));
}

void TSettingsForm::tbMusicVolumeChange(TObject*) {
  lblMusicVolume->SetCaption(QStringLiteral("Громкость музыки: ") + IntToStr(tbMusicVolume->Position()) +
                             QLatin1Char('%'));
}

void TSettingsForm::cbSoundOnOffClick(TObject*) {
  tbSoundVolume->SetEnabled(cbSoundOnOff->Checked());
  lblSoundVolume->SetEnabled(cbSoundOnOff->Checked());
}

// The music box itself stays enabled: greyed out while unchecked, it could never be checked again.
void TSettingsForm::cbMusicOnOffClick(TObject*) {
  tbMusicVolume->SetEnabled(cbMusicOnOff->Checked());
  lblMusicVolume->SetEnabled(cbMusicOnOff->Checked());
}

void TSettingsForm::FormShow(TObject* Sender) {
  // At its designed place the dialog's OK button would lie below the edge of a screen of less
  // than 860 px: moved up (and left) just enough to be whole on the screen.
  SetBounds(std::max(0, std::min(Left(), Screen->Width() - Width())),
            std::max(0, std::min(Top(), Screen->Height() - Height())), Width(), Height());
  const TSettings* settings = TSettings::Instance();
  cmbListOfBases->Items()->Assign(*settings->BaseNames);
  cmbListOfBases->SetItemIndex(-1);
  for (const auto& [name, file] : settings->Bases) {
    if (file != settings->LastBase) continue;
    const int i = IndexOfExact(cmbListOfBases->Items(), name);
    if (i >= 0) cmbListOfBases->SetItemIndex(i);
  }
  for (int i = 0; i < 5; ++i) {
    playerEdits[i]->SetText(settings->PlayerName[i]);
    playerTypeLists[i]->SetItemIndex(settings->PlayerType[i]);
  }
  cbSoundOnOff->SetChecked(settings->Sound);
  cbMusicOnOff->SetChecked(settings->Music);
  cbFullscreen->SetChecked(settings->FullScreen);
  tbSoundVolume->SetPosition(settings->SoundVolume);
  tbMusicVolume->SetPosition(settings->MusicVolume);
  cbGiveControlsToPlayers->SetChecked(settings->twitchMechanismEnabled);
  cbToggleInteractive->SetChecked(settings->twitchInteractiveEnabled);
  edTwitchNickname->SetText(settings->TwitchNickName);
  edTwitchOAuthKey->SetText(settings->TwitchOAuth);
  edTwitchChannel->SetText(settings->TwitchIrc);
  cbHostModeOnOff->SetChecked(settings->HostMode);
  // A check box or track bar that already held its value ran no handler.
  tbSoundVolumeChange(Sender);
  tbMusicVolumeChange(Sender);
  cbSoundOnOffClick(Sender);
  cbMusicOnOffClick(Sender);
}

bool TSettingsForm::CheckTexts() {
  struct Field {
    TEdit* edit;
    QString name;
  };
  std::vector<Field> fields;
  for (int i = 0; i < 5; ++i) fields.push_back({playerEdits[i], QStringLiteral("Имя игрока %1").arg(i + 1)});
  fields.push_back({edTwitchNickname, QStringLiteral("Никнейм стримера на Twitch")});
  fields.push_back({edTwitchOAuthKey, QStringLiteral("Ключ OAuth-авторизации на Twitch")});
  fields.push_back({edTwitchChannel, QStringLiteral("Канал для Twitch")});
  for (const Field& f : fields) {
    if (!HasControlCharacters(f.edit->Text())) continue;
    MessageDlg(QStringLiteral("В поле «%1» есть перенос строки или другой управляющий символ. "
                              "Такой текст нельзя сохранить в файле настроек: исправьте поле и "
                              "нажмите OK ещё раз.")
                   .arg(f.name),
               TMsgDlgType::mtWarning, mbOK);
    if (f.edit->CanFocus()) f.edit->SetFocus();
    return false;
  }
  return true;
}

void TSettingsForm::btnOKClick(TObject*) {
  if (!CheckTexts()) return;
  TSettings* settings = TSettings::Instance();
  for (int i = 0; i < 5; ++i) {
    settings->PlayerName[i] = playerEdits[i]->Text();
    // A list with nothing chosen (a stored type outside the list) keeps the stored type.
    if (playerTypeLists[i]->ItemIndex() >= 0) settings->PlayerType[i] = playerTypeLists[i]->ItemIndex();
  }
  settings->Sound = cbSoundOnOff->Checked();
  settings->SoundVolume = tbSoundVolume->Position();
  AudioSetEffectsVolume(settings->Sound ? float(tbSoundVolume->Position()) / float(tbSoundVolume->Max()) : 0.0f);
  settings->Music = cbMusicOnOff->Checked();
  settings->MusicVolume = tbMusicVolume->Position();
  AudioSetMusicVolume(settings->Music ? float(tbMusicVolume->Position()) / float(tbMusicVolume->Max()) : 0.0f);
  settings->FullScreen = cbFullscreen->Checked();
  settings->HostMode = cbHostModeOnOff->Checked();
  settings->twitchMechanismEnabled = cbGiveControlsToPlayers->Checked();
  settings->twitchInteractiveEnabled = cbToggleInteractive->Checked();
  settings->TwitchNickName = edTwitchNickname->Text();
  settings->TwitchOAuth = edTwitchOAuthKey->Text();
  settings->TwitchIrc = edTwitchChannel->Text();
  // With no base chosen (the current one is listed under no name) the current base stays.
  if (cmbListOfBases->ItemIndex() >= 0) {
    const auto it = settings->Bases.find(cmbListOfBases->Items()->Strings(cmbListOfBases->ItemIndex()));
    if (it != settings->Bases.end()) settings->LastBase = it->second;
  }
  settings->Save();
  SetModalResult(mrOk);
  if (!Modal()) Hide();
}

void TSettingsForm::btnCancelClick(TObject*) {
  SetModalResult(mrCancel);
  if (!Modal()) Hide();
}

void TSettingsForm::addBaseClick(TObject*) {
  if (!OpenDialog1.Execute()) return;
  const QString source = OpenDialog1.FileName;
  // The settings file reads its values trimmed, so a name with white space at either end would
  // lead to another file after a restart: the copy goes in under the trimmed name. A name the
  // settings file cannot hold on one line is refused like a failed copy.
  const QString chosenName = ExtractFileName(source).trimmed();
  if (chosenName.isEmpty() || HasControlCharacters(chosenName)) {
    ShowMessage(kAddBaseFailed);
    return;
  }
  // A file the game could not read would end every new game with it: it is refused now, with the
  // reader's own words when it has them.
  if (QString why; !TarvexBase().Read(source, why)) {
    ShowMessage(why.isEmpty() ? kAddBaseFailed : why);
    return;
  }
  const QString fileName = PlaceInBaseFolder(source, chosenName);
  if (fileName.isEmpty()) {
    ShowMessage(kAddBaseFailed);
    return;
  }
  QString name = InputBox(QStringLiteral("Варновик :: Добавить базу"), QStringLiteral("Введите имя новой базы"),
                          fileName);
  // No entry without a name: a blank name, or one the settings file cannot hold, takes the file's.
  name = name.trimmed();
  if (HasControlCharacters(name) || name.isEmpty()) name = fileName;
  TSettings* settings = TSettings::Instance();
  // A new name joins the list that later openings show, after the names read from the file.
  if (settings->Bases.count(name) == 0) settings->BaseNames->Add(name);
  settings->Bases[name] = fileName;
  cmbListOfBases->Items()->BeginUpdate();
  cmbListOfBases->Items()->Clear();
  for (const auto& entry : settings->Bases) cmbListOfBases->Items()->Add(entry.first);
  cmbListOfBases->Items()->EndUpdate();
  // The base just added is the one chosen, wherever its name sorts.
  cmbListOfBases->SetItemIndex(IndexOfExact(cmbListOfBases->Items(), name));
}
