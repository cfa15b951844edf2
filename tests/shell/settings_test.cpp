// The settings dialog: filling from the settings, storing back and writing the file, the volume
// controls, refused texts, the masked token, the base list and adding a base.
#include "ShellFixture.h"

#include "core/Base.h"
#include "makebase/BaseWriter.h"
#include "platform/IniFiles.h"
#include "platform/Protect.h"
#include "platform/SoundOut.h"
#include "support/ProcessState.h"

#include <QDateTime>
#include <QRegularExpression>

#include <set>

#include <sys/stat.h>

using namespace vqtest;

namespace {

// Writes a file whole; false when it cannot be written.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  // Opening for writing truncates any old content, and a write shorter than the data counts as a
  // failure too.
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray OneQuestionBase(const QString& question) {
  // Encodes a base with a single record, the question with two answers; tests compare copied files
  // with these bytes exactly.
  return makebase::EncodeBase({{'1', ' ', question, {QStringLiteral("Да"), QStringLiteral("Нет")}, '0', QString()}});
}

// Each test starts with the program run to its menu.
class SettingsDialogTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartToMenu();
  }

  // Opens the dialog from the menu; act runs while it is shown.
  int Open(std::function<void(TSettingsForm&)> act) {
    // The reply runs act while ShowModal holds the dialog, so act's checks see the dialog shown;
    // Open returns ShowModal's result, which tests compare with mrOk or mrCancel.
    Dialogs().ReplyModal([act](TForm& form) { act(dynamic_cast<TSettingsForm&>(form)); });
    return SettingsForm->ShowModal();
  }

  static float Volume(vqSoundEvent e) {
    // Music events and effects live in different groups, and at() throws if the event has no sound
    // loaded. The channel volume is a fraction: a setting of 40 reads back as 0.40.
    const auto& group = IsMusicEvent(e) ? musicSounds : effectSounds;
    return SoundChannelGetVolume(group.at(e)->handle);
  }

  // A file outside the working folder to add as a base.
  QString OutsideFile(const QString& name, const QByteArray& bytes) {
    const QString path = outside_.filePath(name);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value;
    // after a failed write the path is still returned.
    EXPECT_TRUE(WriteBytes(path, bytes));
    return path;
  }

  // A question base of one first-round question outside the working folder.
  QString OutsideBase(const QString& name, const QString& question) {
    return OutsideFile(name, OneQuestionBase(question));
  }

  // Removed with its files when the fixture is destroyed, so every test gets a fresh outside
  // folder.
  QTemporaryDir outside_;
};

}  // namespace

TEST_F(SettingsDialogTest, CreatedWithItsCaptionsAndLists) {
  TSettingsForm* d = SettingsForm;
  EXPECT_EQ(d->Caption(), QStringLiteral("Варновик: Настройки"));
  EXPECT_EQ(d->btnOK->Caption(), QStringLiteral("OK"));
  EXPECT_EQ(d->btnCancel->Caption(), QStringLiteral("Cancel"));
  EXPECT_EQ(d->gbPlayerNames->Caption(), QStringLiteral("Имена игроков"));
  EXPECT_EQ(d->gbChooseQuestionBase->Caption(), QStringLiteral("База вопросов для игры"));
  EXPECT_EQ(d->gbOptions->Caption(), QStringLiteral("Опции игры"));
  EXPECT_EQ(d->cbFullscreen->Caption(), QStringLiteral("Полный экран"));
  EXPECT_EQ(d->cbHostModeOnOff->Caption(), QStringLiteral("Режим ведущего"));
  EXPECT_EQ(d->edPlayer2->EditLabel()->Caption(), QStringLiteral("Имя игрока 3"));
  // Six entries: index 0 is the person, and 1 to 5 are the computer levels from easiest to
  // hardest.
  const QStringList types = d->cmbPlayerType4->Items()->ToQStringList();
  EXPECT_EQ(types, (QStringList{QStringLiteral("Человек"), QStringLiteral("Компьютер - лёгкий"),
                                QStringLiteral("Компьютер - простой"), QStringLiteral("Компьютер - средний"),
                                QStringLiteral("Компьютер - сложный"), QStringLiteral("Компьютер - сложнейший")}));
  EXPECT_EQ(d->tbSoundVolume->Max(), 100);
  EXPECT_EQ(d->tbSoundVolume->Left(), 6);
  EXPECT_EQ(d->tbSoundVolume->Top(), 307);
  EXPECT_EQ(d->tbMusicVolume->Top(), 351);
  EXPECT_EQ(d->edTwitchOAuthKey->PasswordChar(), QLatin1Char('*'));
  // OK is the default button and Cancel the cancel button, which the Enter and Esc test relies on.
  EXPECT_TRUE(d->btnOK->Default());
  EXPECT_TRUE(d->btnCancel->Cancel());
}

TEST_F(SettingsDialogTest, FillsFromTheSettingsAndOkStoresAndWritesTheFileInOrder) {
  S()->PlayerName = {{QStringLiteral("Аня"), QStringLiteral("Боря"), QStringLiteral("Вера"),
                      QStringLiteral("Гена"), QStringLiteral("Даша")}};
  // Each type maps straight to an item index, so type 5 of the fifth player shows as item 5.
  S()->PlayerType = {{0, 1, 2, 3, 5}};
  S()->Sound = true;
  S()->SoundVolume = 40;
  S()->Music = false;
  S()->MusicVolume = 60;
  S()->twitchInteractiveEnabled = true;
  S()->TwitchNickName = QStringLiteral("streamer");
  S()->TwitchOAuth = QStringLiteral("oauth:s3cr3tt0ken");
  S()->TwitchIrc = QStringLiteral("#streamer");
  S()->HostMode = true;
  const int result = Open([](TSettingsForm& d) {
    EXPECT_EQ(d.edPlayer0->Text(), QStringLiteral("Аня"));
    EXPECT_EQ(d.edPlayer4->Text(), QStringLiteral("Даша"));
    EXPECT_EQ(d.cmbPlayerType0->ItemIndex(), 0);
    EXPECT_EQ(d.cmbPlayerType4->ItemIndex(), 5);
    EXPECT_TRUE(d.cbSoundOnOff->Checked());
    EXPECT_FALSE(d.cbMusicOnOff->Checked());
    EXPECT_EQ(d.tbSoundVolume->Position(), 40);
    EXPECT_EQ(d.tbMusicVolume->Position(), 60);
    EXPECT_EQ(d.lblSoundVolume->Caption(), QStringLiteral("Громкость звука: 40%"));
    EXPECT_EQ(d.lblMusicVolume->Caption(), QStringLiteral("Громкость музыки: 60%"));
    EXPECT_TRUE(d.tbSoundVolume->Enabled());
    // Music off greys its bar and label, but its own check box stays enabled so it can be turned
    // back on.
    EXPECT_FALSE(d.tbMusicVolume->Enabled());
    EXPECT_FALSE(d.lblMusicVolume->Enabled());
    EXPECT_TRUE(d.cbMusicOnOff->Enabled());
    EXPECT_FALSE(d.cbGiveControlsToPlayers->Checked());
    EXPECT_TRUE(d.cbToggleInteractive->Checked());
    EXPECT_TRUE(d.cbHostModeOnOff->Checked());
    EXPECT_EQ(d.edTwitchNickname->Text(), QStringLiteral("streamer"));
    EXPECT_EQ(d.edTwitchChannel->Text(), QStringLiteral("#streamer"));
    EXPECT_EQ(d.cmbListOfBases->ItemIndex(), -1);  // the default base is listed under no name

    d.edPlayer1->SetText(QStringLiteral("Борис"));
    d.cmbPlayerType1->Select(4);
    // The bar is moved while music is still off; the new position must be kept and applied once
    // music is switched on.
    d.tbMusicVolume->SetPosition(30);
    d.cbMusicOnOff->SetChecked(true);
    d.cbFullscreen->SetChecked(true);
    d.cbGiveControlsToPlayers->SetChecked(true);
    EXPECT_TRUE(Click(d.btnOK));
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_FALSE(SettingsForm->Visible());
  EXPECT_EQ(S()->PlayerName[1], QStringLiteral("Борис"));
  EXPECT_EQ(S()->PlayerType[1], 4);
  EXPECT_TRUE(S()->Music);
  EXPECT_EQ(S()->MusicVolume, 30);
  EXPECT_TRUE(S()->FullScreen);
  // The give-controls box is stored as twitchMechanismEnabled.
  EXPECT_TRUE(S()->twitchMechanismEnabled);
  // With no base chosen, LastBase stays main.dat.
  EXPECT_EQ(S()->LastBase, QStringLiteral("main.dat"));
  EXPECT_FLOAT_EQ(Volume(vqSoundEvent::vq_true), 0.40f);
  // Effects play at the sound volume 40 and music at the new 30, read back as fractions 0.40 and
  // 0.30.
  EXPECT_FLOAT_EQ(Volume(vqSoundEvent::vq_bg2), 0.30f);

  // The file: Global, then Players, with the keys in their order; the token only protected.
  const QStringList lines = ReadFile(QStringLiteral("settings.cfg")).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
  QStringList keys;
  // Each line's part before '=' is its key, or the whole line for a section header; the lines were
  // split on CRLF or bare LF with empty lines dropped.
  for (const QString& l : lines) keys << l.section(QLatin1Char('='), 0, 0);
  EXPECT_EQ(keys, (QStringList{"[Global]", "FullScreen", "Width", "Height", "Left", "Top", "Sound",
                               "SoundVolume", "Music", "MusicVolume", "HostMode", "twitchMechanismEnabled",
                               "twitchInteractiveEnabled", "LastBase", "TwitchNickName", "TwitchOAuth",
                               "TwitchIrc", "TwitchServer", "[Players]", "Player1", "PlayerType1", "Player2", "PlayerType2",
                               "Player3", "PlayerType3", "Player4", "PlayerType4", "Player5", "PlayerType5"}));
  EXPECT_TRUE(lines.contains(QStringLiteral("Player2=Борис")));
  EXPECT_TRUE(lines.contains(QStringLiteral("FullScreen=1")));
  const QString file = ReadFile(QStringLiteral("settings.cfg"));
  // The typed token must not appear in the file in plain form.
  EXPECT_FALSE(file.contains(QStringLiteral("s3cr3t")));
  EXPECT_TRUE(file.contains(QStringLiteral("TwitchOAuth=protected:")));
}

TEST_F(SettingsDialogTest, VolumeLabelsFollowTheBarsAndTheSwitchesGreyThemOut) {
  S()->Sound = true;
  S()->Music = true;
  Open([](TSettingsForm& d) {
    d.tbSoundVolume->SetPosition(75);
    EXPECT_EQ(d.lblSoundVolume->Caption(), QStringLiteral("Громкость звука: 75%"));
    d.tbMusicVolume->SetPosition(0);
    EXPECT_EQ(d.lblMusicVolume->Caption(), QStringLiteral("Громкость музыки: 0%"));
    // Click toggles the box, so two clicks bring it back to checked.
    EXPECT_TRUE(Click(d.cbSoundOnOff));  // off
    EXPECT_FALSE(d.tbSoundVolume->Enabled());
    EXPECT_FALSE(d.lblSoundVolume->Enabled());
    EXPECT_TRUE(Click(d.cbSoundOnOff));  // on again
    EXPECT_TRUE(d.tbSoundVolume->Enabled());
    EXPECT_TRUE(d.lblSoundVolume->Enabled());
    // Music can be switched off and on again: its own box never greys out.
    EXPECT_TRUE(Click(d.cbMusicOnOff));
    EXPECT_FALSE(d.tbMusicVolume->Enabled());
    // Clickable confirms that the music box is still enabled while its bar is grey.
    EXPECT_TRUE(Clickable(d.cbMusicOnOff));
    EXPECT_TRUE(Click(d.cbMusicOnOff));
    EXPECT_TRUE(d.tbMusicVolume->Enabled());
    EXPECT_TRUE(Click(d.btnOK));
  });
  // The 75 set before the off and on again is what reaches the channel, as 0.75.
  EXPECT_FLOAT_EQ(Volume(vqSoundEvent::vq_false), 0.75f);
  EXPECT_EQ(S()->SoundVolume, 75);
}

TEST_F(SettingsDialogTest, SwitchedOffSoundAndMusicPassZeroAndKeepTheirVolumes) {
  S()->Sound = true;
  S()->Music = true;
  Open([](TSettingsForm& d) {
    d.tbSoundVolume->SetPosition(75);
    d.tbMusicVolume->SetPosition(55);
    d.cbSoundOnOff->SetChecked(false);
    d.cbMusicOnOff->SetChecked(false);
    EXPECT_TRUE(Click(d.btnOK));
  });
  // With each switch off the channels get 0, while the stored volumes keep 75 and 55 for when they
  // are switched on again.
  EXPECT_FLOAT_EQ(Volume(vqSoundEvent::vq_true), 0.0f);
  EXPECT_FLOAT_EQ(Volume(vqSoundEvent::vq_question), 0.0f);
  EXPECT_FALSE(S()->Sound);
  EXPECT_FALSE(S()->Music);
  EXPECT_EQ(S()->SoundVolume, 75);
  EXPECT_EQ(S()->MusicVolume, 55);
}

TEST_F(SettingsDialogTest, CancelAndTheCloseBoxLeaveTheSettingsAsTheyWere) {
  S()->PlayerName[0] = QStringLiteral("Аня");
  // The first pass leaves by Cancel, the second by the close box; both must give mrCancel and
  // leave the settings untouched.
  for (bool closeBox : {false, true}) {
    const int result = Open([closeBox](TSettingsForm& d) {
      d.edPlayer0->SetText(QStringLiteral("Другое имя"));
      d.cbFullscreen->SetChecked(true);
      if (closeBox) d.Close();
      else EXPECT_TRUE(Click(d.btnCancel));
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(S()->PlayerName[0], QStringLiteral("Аня"));
    EXPECT_FALSE(S()->FullScreen);
  }
  // A further opening shows the stored name, not the text typed into the cancelled dialogs.
  Open([](TSettingsForm& d) { EXPECT_EQ(d.edPlayer0->Text(), QStringLiteral("Аня")); });
  // Cancelling never writes the settings file.
  EXPECT_FALSE(FileIn(QStringLiteral("settings.cfg")));
}

TEST_F(SettingsDialogTest, EnterPressesOkAndEscPressesCancel) {
  Open([](TSettingsForm& d) {
    // Focus is on an edit, not on a button, so Enter reaches OK as the default button.
    d.edPlayer0->SetFocus();
    d.edPlayer0->SetText(QStringLiteral("Клавиатура"));
    PressKey(&d, VK_RETURN);
  });
  EXPECT_EQ(S()->PlayerName[0], QStringLiteral("Клавиатура"));
  // OK through Enter writes the file as a click does.
  EXPECT_TRUE(FileIn(QStringLiteral("settings.cfg")));
  const int result = Open([](TSettingsForm& d) {
    d.edPlayer0->SetText(QStringLiteral("Не сохранится"));
    PressKey(&d, VK_ESCAPE);
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(S()->PlayerName[0], QStringLiteral("Клавиатура"));
}

TEST_F(SettingsDialogTest, TextsTheFileCannotHoldAreRefusedAndNothingIsSaved) {
  struct Case {
    const char* field;
    std::function<TEdit*(TSettingsForm&)> edit;
  };
  const Case cases[] = {
      {"Имя игрока 3", [](TSettingsForm& d) -> TEdit* { return d.edPlayer2; }},
      {"Никнейм стримера на Twitch", [](TSettingsForm& d) -> TEdit* { return d.edTwitchNickname; }},
      {"Ключ OAuth-авторизации на Twitch", [](TSettingsForm& d) -> TEdit* { return d.edTwitchOAuthKey; }},
      {"Канал для Twitch", [](TSettingsForm& d) -> TEdit* { return d.edTwitchChannel; }},
  };
  // Line breaks, bare or CRLF, and tabs are refused in each of the four free-text fields.
  for (const char* bad : {"две\nстроки", "две\r\nстроки", "таб\tуляция"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.field);
      Dialogs().ClearRecords();
      // Starts at -1 so that the check below fails if act never runs; otherwise it becomes 1 or 0
      // from the bool.
      int stillOpen = -1;
      Open([&](TSettingsForm& d) {
        d.edPlayer0->SetText(QStringLiteral("Новое имя"));
        c.edit(d)->SetText(QString::fromUtf8(bad));
        EXPECT_TRUE(Click(d.btnOK));
        // Still open means that OK left no modal result and the dialog stays visible.
        stillOpen = d.ModalResult() == mrNone && d.Visible();
      });
      EXPECT_EQ(stillOpen, 1);
      const auto boxes = Dialogs().RecordsOf(QStringLiteral("MessageDlg"));
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8(c.field))) << boxes[0].text.toStdString();
      // The message names the field but does not repeat the bad text.
      EXPECT_FALSE(boxes[0].text.contains(QString::fromUtf8(bad)));
      // Refusal is all or nothing: the valid new name of player 1, typed in the same opening, is
      // not stored either.
      EXPECT_EQ(S()->PlayerName[0], QStringLiteral("PlayerName"));
      EXPECT_FALSE(FileIn(QStringLiteral("settings.cfg")));
    }
  }
}

TEST_F(SettingsDialogTest, TheTokenIsMaskedAndSavedProtected) {
  // A token held in plain form in memory is shown as it is, stays plain in memory after OK, and
  // goes to the file only protected.
  S()->TwitchOAuth = QStringLiteral("oauth:plain-token-from-an-old-file");
  Open([](TSettingsForm& d) {
    EXPECT_EQ(d.edTwitchOAuthKey->Text(), QStringLiteral("oauth:plain-token-from-an-old-file"));
    EXPECT_EQ(d.edTwitchOAuthKey->PasswordChar(), QLatin1Char('*'));
    EXPECT_TRUE(Click(d.btnOK));
  });
  EXPECT_EQ(S()->TwitchOAuth, QStringLiteral("oauth:plain-token-from-an-old-file"));
  const QString file = ReadFile(QStringLiteral("settings.cfg"));
  EXPECT_FALSE(file.contains(QStringLiteral("plain-token")));
  EXPECT_TRUE(file.contains(QStringLiteral("TwitchOAuth=protected:")));
}

// A token this user's key cannot open (a restored file, another account's key) reads empty; OK
// must not erase it, so it opens again once the right key is back, until a new token is typed.
TEST_F(SettingsDialogTest, AStoredTokenThatCannotBeOpenedIsKeptUntilANewOneIsTyped) {
  // stored is the token protected under the current key, and rightKey keeps that key's bytes so
  // they can be put back later.
  const QString stored = ProtectSecret(QStringLiteral("oauth:first"));
  QByteArray rightKey;
  {
    QFile key(SecretKeyPath());
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    rightKey = key.readAll();
  }
  // Overwrites the key file whole, which switches the key that the next Load and save use.
  auto useKey = [](const QByteArray& bytes) {
    QFile key(SecretKeyPath());
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write(bytes);
  };
  auto storedToken = [] {
    // Reads the raw TwitchOAuth value from the file, without opening it.
    return TIniFile(QStringLiteral(".\\settings.cfg")).ReadString(QStringLiteral("Global"), "TwitchOAuth", QString());
  };
  WriteSettings(QStringLiteral("[Global]\r\nTwitchOAuth=%1\r\n").arg(stored));
  // A 32-byte key of other bytes, so that stored can no longer be opened.
  useKey(QByteArray(32, 'w'));  // another key
  ASSERT_TRUE(S()->Load(QStringLiteral(".\\settings.cfg")));
  // Under the wrong key the token loads as empty.
  EXPECT_EQ(S()->TwitchOAuth, QString());
  Open([](TSettingsForm& d) {
    EXPECT_EQ(d.edTwitchOAuthKey->Text(), QString());
    d.edTwitchNickname->SetText(QStringLiteral("streamer"));
    EXPECT_TRUE(Click(d.btnOK));
  });
  // OK with the empty edit wrote back the unopened token byte for byte, while still saving the
  // nickname change.
  EXPECT_EQ(storedToken(), stored);

  useKey(rightKey);
  ASSERT_TRUE(S()->Load(QStringLiteral(".\\settings.cfg")));
  // Back under the right key the first token opens again, and the nickname saved meanwhile is
  // there too.
  EXPECT_EQ(S()->TwitchOAuth, QStringLiteral("oauth:first"));
  EXPECT_EQ(S()->TwitchNickName, QStringLiteral("streamer"));

  // A new token typed over the one that cannot be opened replaces it, and clearing it later
  // does not bring the old one back.
  useKey(QByteArray(32, 'w'));
  ASSERT_TRUE(S()->Load(QStringLiteral(".\\settings.cfg")));
  Open([](TSettingsForm& d) {
    d.edTwitchOAuthKey->SetText(QStringLiteral("oauth:second"));
    EXPECT_TRUE(Click(d.btnOK));
  });
  QString back;
  // Protected under the key now in place, the new value opens with that same key to the typed
  // token.
  EXPECT_TRUE(UnprotectSecret(storedToken(), back));
  EXPECT_EQ(back, QStringLiteral("oauth:second"));
  Open([](TSettingsForm& d) {
    d.edTwitchOAuthKey->SetText(QString());
    EXPECT_TRUE(Click(d.btnOK));
  });
  // Clearing the edit now writes an empty value; the first token does not come back.
  EXPECT_EQ(storedToken(), QString());
}

TEST_F(SettingsDialogTest, TheCurrentBaseIsSelectedByItsLastDisplayName) {
  S()->BaseNames->Clear();
  // BaseNames holds four names, and two of them lead to main.dat in the map below.
  for (const char* n : {"Вторая", "Основная", "Первая", "Ещё одна"}) S()->BaseNames->Add(QString::fromUtf8(n));
  S()->Bases = {{QStringLiteral("Вторая"), QStringLiteral("two.dat")},
                {QStringLiteral("Основная"), QStringLiteral("main.dat")},
                {QStringLiteral("Первая"), QStringLiteral("main.dat")},
                {QStringLiteral("Ещё одна"), QStringLiteral("three.dat")}};
  S()->LastBase = QStringLiteral("main.dat");
  Open([](TSettingsForm& d) {
    // Of the two names of main.dat, "Первая" comes last in the map's order.
    EXPECT_EQ(d.cmbListOfBases->Items()->ToQStringList(),
              (QStringList{QStringLiteral("Вторая"), QStringLiteral("Основная"), QStringLiteral("Первая"),
                           QStringLiteral("Ещё одна")}));
    // Item 2 is the later of the two names for main.dat.
    EXPECT_EQ(d.cmbListOfBases->ItemIndex(), 2);
    d.cmbListOfBases->Select(0);
    EXPECT_TRUE(Click(d.btnOK));
  });
  // Selecting item 0 and pressing OK sets LastBase to that name's file.
  EXPECT_EQ(S()->LastBase, QStringLiteral("two.dat"));
}

TEST_F(SettingsDialogTest, OkWithNoBaseChosenKeepsTheCurrentBase) {
  // A file with no name in the map leaves the list unselected, and OK keeps it and writes it.
  S()->LastBase = QStringLiteral("unlisted.dat");
  Open([](TSettingsForm& d) {
    EXPECT_EQ(d.cmbListOfBases->ItemIndex(), -1);
    EXPECT_TRUE(Click(d.btnOK));
  });
  EXPECT_EQ(S()->LastBase, QStringLiteral("unlisted.dat"));
  EXPECT_TRUE(ReadFile(QStringLiteral("settings.cfg")).contains(QStringLiteral("LastBase=unlisted.dat")));
}

TEST_F(SettingsDialogTest, AStoredTypeOutsideTheListIsKept) {
  S()->PlayerType[3] = 9;
  Open([](TSettingsForm& d) {
    // No item stands for type 9, so none is shown and OK keeps the stored 9.
    EXPECT_EQ(d.cmbPlayerType3->ItemIndex(), -1);
    EXPECT_TRUE(Click(d.btnOK));
  });
  EXPECT_EQ(S()->PlayerType[3], 9);
}

TEST_F(SettingsDialogTest, AddingABaseFromAnotherFolderCopiesAndRegistersIt) {
  S()->Bases = {{QStringLiteral("Я последняя"), QStringLiteral("z.dat")}};
  const QString source = OutsideBase(QStringLiteral("история.dat"), QStringLiteral("Когда?"));
  Open([&](TSettingsForm& d) {
    // Replies are queued in the order addBase asks for them: first the file dialog, then the name
    // box.
    Dialogs().ReplyFile(source);
    // Spaces around the typed name are trimmed, so the base is listed under the inner word.
    Dialogs().ReplyText(QStringLiteral("  История  "));
    EXPECT_TRUE(Click(d.addBase));
    // The list shows every name in the map's order and selects the new one, not the last.
    EXPECT_EQ(d.cmbListOfBases->Items()->ToQStringList(),
              (QStringList{QStringLiteral("История"), QStringLiteral("Я последняя")}));
    EXPECT_EQ(d.cmbListOfBases->ItemIndex(), 0);
  });
  const auto files = Dialogs().RecordsOf(QStringLiteral("OpenDialog"));
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].caption, QStringLiteral("Открыть"));  // the system's title, in Russian
  const auto inputs = Dialogs().RecordsOf(QStringLiteral("InputBox"));
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].caption, QStringLiteral("Варновик :: Добавить базу"));
  EXPECT_EQ(inputs[0].text, QStringLiteral("Введите имя новой базы"));
  // The copy keeps the source's file name inside base/ and its bytes exactly.
  EXPECT_EQ(Bytes(QStringLiteral("base/история.dat")), OneQuestionBase(QStringLiteral("Когда?")));
  // The display name leads to the bare file name, with no folder.
  EXPECT_EQ(S()->Bases.at(QStringLiteral("История")), QStringLiteral("история.dat"));
  // The dialog was cancelled, but the new base is registered all the same.
  EXPECT_FALSE(FileIn(QStringLiteral("settings.cfg")));
}

TEST_F(SettingsDialogTest, ACancelledOrBlankNameRegistersTheBaseUnderItsFileName) {
  const QString a = OutsideBase(QStringLiteral("a.dat"), QStringLiteral("A?"));
  const QString b = OutsideBase(QStringLiteral("b.dat"), QStringLiteral("B?"));
  Open([&](TSettingsForm& d) {
    // Two additions: the first with the name box cancelled, the second with a name of spaces only;
    // both fall back to the file name.
    Dialogs().ReplyFile(a);
    Dialogs().ReplyCancel();
    Dialogs().ReplyFile(b);
    Dialogs().ReplyText(QStringLiteral("   "));
    EXPECT_TRUE(Click(d.addBase));
    EXPECT_TRUE(Click(d.addBase));
    EXPECT_TRUE(Click(d.btnOK));
  });
  EXPECT_EQ(S()->Bases.at(QStringLiteral("a.dat")), QStringLiteral("a.dat"));
  EXPECT_EQ(S()->Bases.at(QStringLiteral("b.dat")), QStringLiteral("b.dat"));
  // The blank name never becomes an empty key.
  EXPECT_EQ(S()->Bases.count(QString()), 0u);
  // OK took the selected name: the base just added.
  EXPECT_EQ(S()->LastBase, QStringLiteral("b.dat"));
  const QString file = ReadFile(QStringLiteral("settings.cfg"));
  // In the file a base is stored as numbered pairs, basenameN for the name and baseN for the file,
  // here 0 for a.dat and 1 for b.dat.
  EXPECT_TRUE(file.contains(QStringLiteral("basename0=a.dat")));
  EXPECT_TRUE(file.contains(QStringLiteral("base1=b.dat")));
}

TEST_F(SettingsDialogTest, AnExistingNameLeadsToTheNewFileAndTheOldFileStays) {
  const QString first = OutsideBase(QStringLiteral("first.dat"), QStringLiteral("1?"));
  // The second source sits in a subfolder, so the two files differ in folder as well as in name.
  QDir().mkpath(outside_.filePath(QStringLiteral("sub")));
  const QString second = OutsideBase(QStringLiteral("sub/second.dat"), QStringLiteral("2?"));
  Open([&](TSettingsForm& d) {
    Dialogs().ReplyFile(first);
    Dialogs().ReplyText(QStringLiteral("Викторина"));
    Dialogs().ReplyFile(second);
    Dialogs().ReplyText(QStringLiteral("Викторина"));
    EXPECT_TRUE(Click(d.addBase));
    EXPECT_TRUE(Click(d.addBase));
    // The same name given twice makes one list item.
    EXPECT_EQ(d.cmbListOfBases->Items()->Count(), 1);
  });
  // The later addition wins: the name leads to second.dat, while first.dat stays copied in the
  // folder.
  EXPECT_EQ(S()->Bases.at(QStringLiteral("Викторина")), QStringLiteral("second.dat"));
  EXPECT_TRUE(FileIn(QStringLiteral("base/first.dat")));
  EXPECT_TRUE(FileIn(QStringLiteral("base/second.dat")));
}

TEST_F(SettingsDialogTest, AFailedCopyShowsItsMessageAndChangesNothing) {
  const QString source = OutsideBase(QStringLiteral("q.dat"), QStringLiteral("Q?"));
  struct Case {
    const char* what;
    std::function<QString()> prepare;  // returns the chosen file
  };
  // Three ways a copy fails: the bases folder is missing, the source has gone, or the source's
  // name holds a line break.
  const Case cases[] = {
      {"no bases folder", [&] {
         // Moves the bases folder away; it is renamed back after each case, which does nothing
         // when it was not moved.
         QDir(WorkDir()).rename(QStringLiteral("base"), QStringLiteral("base.away"));
         return source;
       }},
      {"source gone", [&] { return outside_.filePath(QStringLiteral("none.dat")); }},
      {"a name with a line break", [&] { return OutsideBase(QStringLiteral("two\nlines.dat"), QStringLiteral("X?")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dialogs().ClearRecords();
    // A copy of the map to compare with once the case is done.
    const auto before = S()->Bases;
    const QString chosen = c.prepare();
    Open([&](TSettingsForm& d) {
      Dialogs().ReplyFile(chosen);
      EXPECT_TRUE(Click(d.addBase));
    });
    const auto messages = Dialogs().RecordsOf(QStringLiteral("ShowMessage"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Ошибка добавления базы =("));
    // The failure comes before the name box is shown.
    EXPECT_TRUE(Dialogs().RecordsOf(QStringLiteral("InputBox")).empty());
    EXPECT_EQ(S()->Bases, before);
    QDir(WorkDir()).rename(QStringLiteral("base.away"), QStringLiteral("base"));
  }
  // The built-in base survives the rename and the renaming back.
  EXPECT_EQ(ReadFile(QStringLiteral("base/main.dat")).isEmpty(), false);
}

TEST_F(SettingsDialogTest, ACancelledFileChoiceDoesNothing) {
  // With no file reply queued the file choice comes back empty, and addBase stops before asking
  // for a name.
  Open([](TSettingsForm& d) { EXPECT_TRUE(Click(d.addBase)); });
  EXPECT_TRUE(Dialogs().RecordsOf(QStringLiteral("InputBox")).empty());
  EXPECT_TRUE(Dialogs().RecordsOf(QStringLiteral("ShowMessage")).empty());
  // The map starts empty in this fixture and stays so.
  EXPECT_TRUE(S()->Bases.empty());
}

TEST_F(SettingsDialogTest, StandsAtItsDesignedPlaceUnlessTheScreenIsTooSmall) {
  Open([](TSettingsForm& d) {
    // On the fixture's screen the dialog opens at its designed place 474, 116 with a client area
    // of 340 x 707.
    EXPECT_EQ(d.Left(), 474);
    EXPECT_EQ(d.Top(), 116);
    EXPECT_EQ(d.ClientWidth(), 340);
    EXPECT_EQ(d.ClientHeight(), 707);
  });
  Screen->SetSize(1366, 768);
  Open([](TSettingsForm& d) {
    EXPECT_EQ(d.Left(), 474);
    // On a 1366 x 768 screen the left stays at 474 and the dialog is moved up until its bottom
    // meets the screen's bottom edge.
    EXPECT_EQ(d.Top() + d.Height(), 768);
  });
}

TEST_F(SettingsDialogTest, AnAddedBaseIsListedAtEveryLaterOpening) {
  S()->BaseNames->Clear();
  for (const char* n : {"Вторая", "Первая"}) S()->BaseNames->Add(QString::fromUtf8(n));
  // Two names to start with; the additions below must be listed after them.
  S()->Bases = {{QStringLiteral("Вторая"), QStringLiteral("two.dat")}, {QStringLiteral("Первая"), QStringLiteral("one.dat")}};
  const QString added = OutsideBase(QStringLiteral("new.dat"), QStringLiteral("N?"));
  const QString again = OutsideBase(QStringLiteral("again.dat"), QStringLiteral("A?"));
  Open([&](TSettingsForm& d) {
    Dialogs().ReplyFile(added);
    Dialogs().ReplyText(QStringLiteral("Новая"));
    Dialogs().ReplyFile(again);
    // Re-using a listed name points it at the new file without adding a second item.
    Dialogs().ReplyText(QStringLiteral("Первая"));  // a name that is listed already
    EXPECT_TRUE(Click(d.addBase));
    EXPECT_TRUE(Click(d.addBase));
    EXPECT_TRUE(Click(d.btnOK));
  });
  const QStringList listed{QStringLiteral("Вторая"), QStringLiteral("Первая"), QStringLiteral("Новая")};
  // Two openings closed by Cancel must both show the same list.
  for (int opening = 0; opening < 2; ++opening) {
    Open([&](TSettingsForm& d) {
      EXPECT_EQ(d.cmbListOfBases->Items()->ToQStringList(), listed);
      EXPECT_TRUE(Click(d.btnCancel));
    });
  }
  // The re-used name now leads to again.dat.
  EXPECT_EQ(S()->Bases.at(QStringLiteral("Первая")), QStringLiteral("again.dat"));
}

namespace {

// A first start: the game folder as the build makes it, with the settings file it ships.
class FirstStartTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    // RunSettingsStep makes the game folder's settings as the build does, and the file must exist
    // before the program starts.
    ASSERT_TRUE(RunSettingsStep()) << "the settings step did not run";
    ASSERT_TRUE(FileIn(QStringLiteral("settings.cfg")));
    StartToMenu();
  }

  // The position of a display name in the list, or -1 when it is not there.
  static int IndexOf(TSettingsForm& d, const QString& name) {
    return int(d.cmbListOfBases->Items()->ToQStringList().indexOf(name));
  }

  // S in the menu; act runs while the dialog is shown.
  void OpenFromMenu(std::function<void(TSettingsForm&)> act) {
    // Unlike Open, this opens the dialog through the menu's S key, as a player would.
    Dialogs().ReplyModal([act](TForm& form) { act(dynamic_cast<TSettingsForm&>(form)); });
    PressKey(MenuForm, 'S');
  }

  // N in the menu: the questions of the game that starts, then the game is left.
  static QStringList NewGameQuestions() {
    // Starts a game with N, takes the question texts of the base then loaded, and closes F, after
    // which the menu must be visible again, so the helper can be called repeatedly.
    PressKey(MenuForm, 'N');
    EXPECT_TRUE(F->Visible());
    const QStringList texts = Texts(*TarvexBase::Instance());
    F->Close();
    EXPECT_TRUE(MenuForm->Visible());
    return texts;
  }

  static QStringList QuestionsOf(const QString& fileName) {
    // A base of its own, so reading a file here leaves the loaded instance untouched.
    TarvexBase base;
    EXPECT_TRUE(base.LoadFromFile(fileName)) << fileName.toStdString();
    return Texts(base);
  }

  static QStringList Texts(const TarvexBase& base) {
    QStringList texts;
    // Texts come in the base's question order, so two lists compare equal only with the same
    // questions in the same order.
    for (const BaseQuestion& q : base.questions) texts << q.text;
    return texts;
  }
};

// The display name of the base that the first start lists alone.
const QString kBuiltIn = QStringLiteral("Основная база");

}  // namespace

TEST_F(FirstStartTest, OnePersonPlaysFourComputersWithSoundOnTheBuiltInBase) {
  OpenFromMenu([](TSettingsForm& d) {
    QStringList names;
    std::set<int> levels;
    // Player 1 is the person; players 2 to 5 must be computers of four different levels.
    for (int i = 0; i < 5; ++i) {
      names << d.playerEdits[i]->Text();
      EXPECT_FALSE(names.last().isEmpty());
      EXPECT_NE(names.last(), QStringLiteral("PlayerName"));
      // Each name is one Cyrillic word starting with a capital.
      EXPECT_TRUE(names.last().contains(QRegularExpression(QStringLiteral("^[А-ЯЁ][а-яё]+$")))) << i;
      if (i == 0) EXPECT_EQ(d.playerTypeLists[i]->ItemIndex(), 0) << "player 1 is the person";
      else levels.insert(d.playerTypeLists[i]->ItemIndex());
    }
    // removeDuplicates returns how many entries it removed, so 0 means the five names differ.
    EXPECT_EQ(names.removeDuplicates(), 0) << names.join(' ').toStdString();
    EXPECT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels.count(0), 0u) << "the other four are computers";
    EXPECT_TRUE(d.cbSoundOnOff->Checked());
    EXPECT_TRUE(d.cbMusicOnOff->Checked());
    EXPECT_TRUE(d.tbSoundVolume->Enabled());
    EXPECT_GT(d.tbSoundVolume->Position(), 0);
    EXPECT_GT(d.tbMusicVolume->Position(), 0);
    EXPECT_EQ(d.cmbListOfBases->Items()->ToQStringList(), QStringList{kBuiltIn});
    EXPECT_EQ(d.cmbListOfBases->ItemIndex(), 0);
    EXPECT_TRUE(Click(d.btnCancel));
  });
  const QStringList builtIn = QuestionsOf(QStringLiteral("main.dat"));
  ASSERT_FALSE(builtIn.isEmpty());
  // A new game plays the built-in base's questions in their order.
  EXPECT_EQ(NewGameQuestions(), builtIn);
  EXPECT_TRUE(HandledExceptions().empty());
}

// Adding a base selects it; the built-in base stays listed, can be registered again from the bases
// folder and chosen again; a saved settings file outlives the build step.
TEST_F(FirstStartTest, TheBuiltInBaseCanAlwaysBeChosenAgain) {
  QTemporaryDir outside;
  // A one-question base outside the working folder, with a Cyrillic file name.
  const QString picture = QDir(outside.path()).filePath(QStringLiteral("картинка.dat"));
  {
    QFile f(picture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(makebase::EncodeBase({{'1', ' ', QStringLiteral("Что нарисовано на картинке?"),
                                   {QStringLiteral("Дом"), QStringLiteral("Лес")}, '0', QString()}}));
  }
  // «Картинка» sorts before «Основная база»: the new base is chosen all the same.
  OpenFromMenu([&](TSettingsForm& d) {
    Dialogs().ReplyFile(picture);
    Dialogs().ReplyText(QStringLiteral("Картинка"));
    EXPECT_TRUE(Click(d.addBase));
    EXPECT_EQ(d.cmbListOfBases->Items()->ToQStringList(), (QStringList{QStringLiteral("Картинка"), kBuiltIn}));
    EXPECT_EQ(d.cmbListOfBases->ItemIndex(), 0);
    EXPECT_TRUE(Click(d.btnOK));
  });
  // LastBase holds the copied file's name, not the display name.
  EXPECT_EQ(S()->LastBase, QStringLiteral("картинка.dat"));
  EXPECT_EQ(NewGameQuestions(), QStringList{QStringLiteral("Что нарисовано на картинке?")});

  // Files of the bases folder, the built-in one and the one added above, are registered as they
  // are: no copy, no error.
  const QByteArray mainBytes = Bytes(QStringLiteral("base/main.dat"));
  OpenFromMenu([&](TSettingsForm& d) {
    // At this opening the built-in name is listed first, and the selection follows LastBase to the
    // name chosen before.
    EXPECT_EQ(d.cmbListOfBases->Items()->ToQStringList(), (QStringList{kBuiltIn, QStringLiteral("Картинка")}));
    EXPECT_EQ(d.cmbListOfBases->Items()->Strings(d.cmbListOfBases->ItemIndex()), QStringLiteral("Картинка"));
    Dialogs().ReplyFile(QDir(WorkDir()).filePath(QStringLiteral("base/main.dat")));
    Dialogs().ReplyText(QStringLiteral("Встроенная"));
    Dialogs().ReplyFile(QDir(WorkDir()).filePath(QStringLiteral("base/картинка.dat")));
    Dialogs().ReplyText(QStringLiteral("Картинка снова"));
    EXPECT_TRUE(Click(d.addBase));
    // Each addition selects the name it has just registered.
    EXPECT_EQ(d.cmbListOfBases->Items()->Strings(d.cmbListOfBases->ItemIndex()), QStringLiteral("Встроенная"));
    EXPECT_TRUE(Click(d.addBase));
    EXPECT_EQ(d.cmbListOfBases->Items()->Strings(d.cmbListOfBases->ItemIndex()), QStringLiteral("Картинка снова"));
    // The built-in base is chosen by its first name, kBuiltIn, not by the new one.
    d.cmbListOfBases->Select(IndexOf(d, kBuiltIn));
    EXPECT_TRUE(Click(d.btnOK));
  });
  EXPECT_TRUE(Dialogs().RecordsOf(QStringLiteral("ShowMessage")).empty());
  EXPECT_EQ(S()->Bases.at(QStringLiteral("Встроенная")), QStringLiteral("main.dat"));
  EXPECT_EQ(S()->Bases.at(QStringLiteral("Картинка снова")), QStringLiteral("картинка.dat"));
  // mainBytes was taken before the re-registering, so equal bytes show that main.dat was not
  // rewritten.
  EXPECT_EQ(Bytes(QStringLiteral("base/main.dat")), mainBytes);
  EXPECT_EQ(S()->LastBase, QStringLiteral("main.dat"));
  EXPECT_EQ(NewGameQuestions(), QuestionsOf(QStringLiteral("main.dat")));

  // The file saved at OK lists every base, the built-in one under its name, and the build step
  // that makes the game folder leaves it as it is.
  const QByteArray saved = Bytes(QStringLiteral("settings.cfg"));
  // The built-in name is stored as some key's value, and each of these lines ends in a bare line
  // feed.
  EXPECT_TRUE(saved.contains(("=" + kBuiltIn + "\n").toUtf8()));
  EXPECT_TRUE(saved.contains("LastBase=main.dat\n"));
  const QDateTime modified = QFileInfo(QDir(WorkDir()).filePath(QStringLiteral("settings.cfg"))).lastModified();
  // Running the step again must leave the saved file's bytes and its modification time as they
  // are.
  ASSERT_TRUE(RunSettingsStep());
  EXPECT_EQ(Bytes(QStringLiteral("settings.cfg")), saved);
  EXPECT_EQ(QFileInfo(QDir(WorkDir()).filePath(QStringLiteral("settings.cfg"))).lastModified(), modified);
  EXPECT_TRUE(HandledExceptions().empty());
}

namespace {

// The files of the bases folder, by name.
QStringList BaseFolder(const QString& workDir) {
  // File names only, sorted by name.
  return QDir(QDir(workDir).filePath(QStringLiteral("base"))).entryList(QDir::Files, QDir::Name);
}

}  // namespace

// A chosen file named like a file of the bases folder never takes its place: other bytes go in
// beside it under the first free numbered name, the same bytes are registered to what is there.
TEST_F(FirstStartTest, AFileNamedLikeABaseThereGoesInBesideIt) {
  QTemporaryDir outside;
  const QByteArray builtIn = Bytes(QStringLiteral("base/main.dat"));
  const QByteArray other = OneQuestionBase(QStringLiteral("Чей это вопрос?"));
  const QByteArray third = OneQuestionBase(QStringLiteral("А этот чей?"));
  struct Case {
    const char* path;  // inside the outside folder
    QByteArray bytes;
    QString displayName;  // none: the name box is cancelled, which takes the name it offers
    QString inFolder;     // the file the name leads to
  };
  // a: other bytes under main.dat go in as main (2).dat; b: upper-case MAIN.DAT clashes too and,
  // main (2).dat being taken, gets MAIN (3).DAT; c: the built-in bytes are registered to main.dat
  // itself; d: bytes equal to a's reuse main (2).dat.
  const Case cases[] = {
      {"a/main.dat", other, QStringLiteral("Чужая"), QStringLiteral("main (2).dat")},
      {"b/MAIN.DAT", third, QString(), QStringLiteral("MAIN (3).DAT")},
      {"c/main.dat", builtIn, QStringLiteral("Та же"), QStringLiteral("main.dat")},
      {"d/main.dat", other, QStringLiteral("Чужая снова"), QStringLiteral("main (2).dat")},
  };
  QStringList folder = BaseFolder(WorkDir());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const QString path = QDir(outside.path()).filePath(QString::fromUtf8(c.path));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    Dialogs().ClearRecords();
    // With the name box cancelled, the offered name, the file's name in the folder, becomes the
    // display name.
    const QString name = c.displayName.isEmpty() ? c.inFolder : c.displayName;
    OpenFromMenu([&](TSettingsForm& d) {
      Dialogs().ReplyFile(path);
      if (c.displayName.isEmpty()) Dialogs().ReplyCancel();
      else Dialogs().ReplyText(c.displayName);
      EXPECT_TRUE(Click(d.addBase));
      EXPECT_EQ(d.cmbListOfBases->Items()->Strings(d.cmbListOfBases->ItemIndex()), name);
      EXPECT_TRUE(Click(d.btnOK));
    });
    EXPECT_TRUE(Dialogs().RecordsOf(QStringLiteral("ShowMessage")).empty());
    EXPECT_EQ(S()->Bases.at(name), c.inFolder);
    EXPECT_EQ(Bytes(QStringLiteral("base/main.dat")), builtIn);
    EXPECT_EQ(Bytes(QStringLiteral("base/") + c.inFolder), c.bytes);
    // The comma operator appends the new file and then sorts, so the expected listing keeps
    // BaseFolder's name order.
    if (!folder.contains(c.inFolder)) folder = (folder << c.inFolder), folder.sort();
    EXPECT_EQ(BaseFolder(WorkDir()), folder);
  }
  // By name order the upper-case MAIN (3).DAT comes first.
  EXPECT_EQ(BaseFolder(WorkDir()),
            (QStringList{QStringLiteral("MAIN (3).DAT"), QStringLiteral("main (2).dat"), QStringLiteral("main.dat")}));

  // Each name plays its own file.
  const std::pair<QString, QStringList> plays[] = {
      {QStringLiteral("Чужая"), {QStringLiteral("Чей это вопрос?")}},
      {QStringLiteral("MAIN (3).DAT"), {QStringLiteral("А этот чей?")}},
      {kBuiltIn, QuestionsOf(QStringLiteral("main.dat"))},
      {QStringLiteral("Та же"), QuestionsOf(QStringLiteral("main.dat"))},
  };
  for (const auto& [name, questions] : plays) {
    SCOPED_TRACE(name.toStdString());
    OpenFromMenu([&](TSettingsForm& d) {
      d.cmbListOfBases->Select(IndexOf(d, name));
      EXPECT_TRUE(Click(d.btnOK));
    });
    // The chosen name's file is the one the next game plays.
    EXPECT_EQ(NewGameQuestions(), questions);
  }
  EXPECT_TRUE(HandledExceptions().empty());
}

// A file the game could not read as a base is refused when it is added, with the reader's words:
// nothing is copied or registered, the choice stays, and the next game plays the chosen base.
TEST_F(FirstStartTest, AFileThatIsNoBaseIsRefused) {
  QTemporaryDir outside;
  const QString noBase = QStringLiteral(
      "Данный файл не является файлом базы вопросов нового формата для компьютерной игры «Варновик»!\r\n"
      "Операция прервана!");
  QByteArray cut = OneQuestionBase(QStringLiteral("Оборванный?"));
  // Dropping the last 100 bytes cuts the base short.
  cut.chop(100);
  struct Case {
    const char* name;
    QByteArray bytes;
    QString message;
  };
  // Three files are refused with the reader's message, namely plain notes, an empty file and text
  // under the built-in's name; a base cut short gives only the adding error.
  const Case cases[] = {
      {"заметки.dat", "Купить хлеба.\nПозвонить маме.\n", noBase},
      {"пусто.dat", QByteArray(), noBase},
      {"main.dat", "просто текст", noBase},
      {"оборвана.dat", cut, QStringLiteral("Ошибка добавления базы =(")},
  };
  const QStringList folder = BaseFolder(WorkDir());
  const QByteArray builtIn = Bytes(QStringLiteral("base/main.dat"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = QDir(outside.path()).filePath(QString::fromUtf8(c.name));
    ASSERT_TRUE(WriteBytes(path, c.bytes));
    Dialogs().ClearRecords();
    const auto bases = S()->Bases;
    // The map and the names are kept to show that a refusal changes neither.
    const QString names = S()->BaseNames->Text();
    OpenFromMenu([&](TSettingsForm& d) {
      Dialogs().ReplyFile(path);
      EXPECT_TRUE(Click(d.addBase));
      // The list and its selection stay as they were.
      EXPECT_EQ(d.cmbListOfBases->Items()->ToQStringList(), QStringList{kBuiltIn});
      EXPECT_EQ(d.cmbListOfBases->ItemIndex(), 0);
      EXPECT_TRUE(Click(d.btnOK));
    });
    const auto messages = Dialogs().RecordsOf(QStringLiteral("ShowMessage"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.message);
    EXPECT_TRUE(Dialogs().RecordsOf(QStringLiteral("InputBox")).empty());
    EXPECT_EQ(S()->Bases, bases);
    EXPECT_EQ(S()->BaseNames->Text(), names);
    EXPECT_EQ(S()->LastBase, QStringLiteral("main.dat"));
    EXPECT_EQ(BaseFolder(WorkDir()), folder);
    EXPECT_EQ(Bytes(QStringLiteral("base/main.dat")), builtIn);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(NewGameQuestions(), QuestionsOf(QStringLiteral("main.dat")));
  }
  EXPECT_TRUE(HandledExceptions().empty());
}

namespace {

// A base of `questions` first-round questions.
QByteArray BaseOf(int questions) {
  QVector<makebase::Record> records;
  for (int i = 1; i <= questions; ++i)
    records.push_back({'1', ' ', QStringLiteral("Вопрос %1?").arg(i), {QStringLiteral("Да"), QStringLiteral("Нет")}, '0', QString()});
  return makebase::EncodeBase(records);
}

}  // namespace

// On a full disk nothing is reported as done and nothing of the player's is lost: OK raises the
// write's error and leaves the settings file as it was, a base whose copy does not fit is refused
// and leaves nothing in the bases folder.
TEST_F(FirstStartTest, OnAFullDiskNothingIsLostOrReportedAsDone) {
  QTemporaryDir outside;
  const QString big = QDir(outside.path()).filePath(QStringLiteral("большая.dat"));
  ASSERT_TRUE(WriteBytes(big, BaseOf(20)));
  // Larger than 65536 + 4096 bytes, so the 65536-byte limit used further down cuts its copy short.
  ASSERT_GT(QFileInfo(big).size(), 65536 + 4096);
  const QByteArray settings = Bytes(QStringLiteral("settings.cfg"));
  // Hidden files are listed too, so a temporary file left by a failed write would show up.
  const QStringList folder = QDir(WorkDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  const QStringList bases = BaseFolder(WorkDir());
  const QString player = S()->PlayerName[0];
  struct Case {
    const char* what;
    long room;
  };
  // No room at all fails the write at once; half the file's size fails it part way.
  for (const Case& c : {Case{"no room at all", 0}, Case{"room for half the file", long(settings.size() / 2)}}) {
    SCOPED_TRACE(c.what);
    Dialogs().ClearRecords();
    OpenFromMenu([&](TSettingsForm& d) {
      d.playerEdits[0]->SetText(QStringLiteral("Новое имя"));
      bool clicked = false;
      // The size limit holds only while OK is clicked.
      vqtest::WithFileSizeLimit(c.room, [&] { clicked = Click(d.btnOK); });
      EXPECT_TRUE(clicked);
      // A failed write leaves no modal result, so the dialog must not close as if it had saved.
      EXPECT_EQ(d.ModalResult(), mrNone) << "the dialog closed as if it had saved";
      // Cancel is needed to end the modal loop after the refused OK.
      EXPECT_TRUE(Click(d.btnCancel));
    });
    const auto errors = Dialogs().RecordsOf(QStringLiteral("MessageBox"));
    ASSERT_EQ(errors.size(), 1u);
    // One message box names the file that could not be written.
    EXPECT_EQ(errors[0].text, QStringLiteral("Не удалось записать файл .\\settings.cfg."));
    EXPECT_EQ(Bytes(QStringLiteral("settings.cfg")), settings);
    // No stray file appears in the working folder.
    EXPECT_EQ(QDir(WorkDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name), folder);
  }
  // Reloading gives the old name, because the new one never reached the file.
  ASSERT_TRUE(S()->Load(QStringLiteral(".\\settings.cfg")));
  EXPECT_EQ(S()->PlayerName[0], player);

  Dialogs().ClearRecords();
  OpenFromMenu([&](TSettingsForm& d) {
    Dialogs().ReplyFile(big);
    // The copy gets 65536 bytes of room, less than the file needs.
    vqtest::WithFileSizeLimit(65536, [&] { Click(d.addBase); });
    EXPECT_EQ(d.cmbListOfBases->Items()->ToQStringList(), QStringList{kBuiltIn});
    EXPECT_TRUE(Click(d.btnOK));
  });
  const auto messages = Dialogs().RecordsOf(QStringLiteral("ShowMessage"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("Ошибка добавления базы =("));
  EXPECT_TRUE(Dialogs().RecordsOf(QStringLiteral("InputBox")).empty());
  EXPECT_EQ(QDir(QDir(WorkDir()).filePath(QStringLiteral("base"))).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            bases);
  // Still only the built-in base, and it stays chosen.
  EXPECT_EQ(S()->Bases.size(), 1u);
  EXPECT_EQ(S()->LastBase, QStringLiteral("main.dat"));
  EXPECT_EQ(NewGameQuestions(), QuestionsOf(QStringLiteral("main.dat")));
}

// The settings file reads its values trimmed: a file whose name has white space at either end goes
// in under the trimmed name (numbered when that is taken), so that the name still leads to it after
// a restart.
TEST_F(FirstStartTest, AFileNameWithSpaceAtEitherEndGoesInTrimmed) {
  QTemporaryDir outside;
  struct Case {
    QString name;      // of the chosen file
    QString question;  // its one question
    QString inFolder;  // the file the name leads to
  };
  // A leading space goes in as пробел.dat; the trailing-space name trims to the same and, that
  // being taken, gets пробел (2).dat; no-break and plain spaces at both ends are trimmed while the
  // space inside, before .dat, stays.
  const Case cases[] = {
      {QStringLiteral(" пробел.dat"), QStringLiteral("Пробел впереди?"), QStringLiteral("пробел.dat")},
      {QStringLiteral("пробел.dat "), QStringLiteral("Пробел позади?"), QStringLiteral("пробел (2).dat")},
      {QStringLiteral("\u00A0 оба .dat \u00A0"), QStringLiteral("С обеих сторон?"), QStringLiteral("оба .dat")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inFolder.toStdString());
    const QString path = QDir(outside.path()).filePath(c.name);
    ASSERT_TRUE(WriteBytes(path, OneQuestionBase(c.question)));
    OpenFromMenu([&](TSettingsForm& d) {
      Dialogs().ReplyFile(path);
      Dialogs().ReplyCancel();  // the name offered: the file's name in the folder
      EXPECT_TRUE(Click(d.addBase));
      EXPECT_TRUE(Click(d.btnOK));
    });
    EXPECT_EQ(S()->Bases.count(c.inFolder), 1u);
  }
  EXPECT_TRUE(Dialogs().RecordsOf(QStringLiteral("ShowMessage")).empty());
  EXPECT_EQ(BaseFolder(WorkDir()), (QStringList{QStringLiteral("main.dat"), QStringLiteral("оба .dat"),
                                                QStringLiteral("пробел (2).dat"), QStringLiteral("пробел.dat")}));

  // After a restart every name leads to its file and plays it.
  ASSERT_TRUE(S()->Load(QStringLiteral(".\\settings.cfg")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inFolder.toStdString());
    // After the reload the names are read back trimmed and must each still find their file.
    ASSERT_EQ(S()->Bases.count(c.inFolder), 1u);
    EXPECT_EQ(S()->Bases.at(c.inFolder), c.inFolder);
    OpenFromMenu([&](TSettingsForm& d) {
      // Choose each name by its position and press OK, then check that the next game plays its
      // file.
      d.cmbListOfBases->Select(IndexOf(d, c.inFolder));
      EXPECT_TRUE(Click(d.btnOK));
    });
    EXPECT_EQ(S()->LastBase, c.inFolder);
    EXPECT_EQ(NewGameQuestions(), QStringList{c.question});
  }
  EXPECT_TRUE(HandledExceptions().empty());
}

// Only a regular file is read as a base: a FIFO would wait for a writer and a device never end.
// Each is refused at once, and nothing is opened, copied or registered.
TEST_F(FirstStartTest, OnlyARegularFileIsReadAsABase) {
  QTemporaryDir outside;
  const QString fifo = QDir(outside.path()).filePath(QStringLiteral("канал.dat"));
  // A named pipe with owner read and write permission; opening it for reading would block until a
  // writer comes.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString folder = QDir(outside.path()).filePath(QStringLiteral("папка.dat"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QStringList bases = BaseFolder(WorkDir());
  // A FIFO, a device without end and a folder with a base-like name.
  for (const QString& chosen : {fifo, QStringLiteral("/dev/zero"), folder}) {
    SCOPED_TRACE(chosen.toStdString());
    Dialogs().ClearRecords();
    OpenFromMenu([&](TSettingsForm& d) {
      Dialogs().ReplyFile(chosen);
      EXPECT_TRUE(Click(d.addBase));
      EXPECT_TRUE(Click(d.btnOK));
    });
    const auto messages = Dialogs().RecordsOf(QStringLiteral("ShowMessage"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Ошибка добавления базы =("));
    EXPECT_TRUE(Dialogs().RecordsOf(QStringLiteral("InputBox")).empty());
    EXPECT_EQ(BaseFolder(WorkDir()), bases);
    // Still just the built-in base.
    EXPECT_EQ(S()->Bases.size(), 1u);
  }
  EXPECT_TRUE(HandledExceptions().empty());
}
