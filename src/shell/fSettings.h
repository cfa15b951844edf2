#pragma once
// The settings dialog: players, question base, sound, window mode, host mode and the chat link.
// It fills itself from TSettings at each showing; OK stores it back and writes the settings file.
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <QString>
#include <boost/array.hpp>

class TSettingsForm : public TForm {
public:
  explicit TSettingsForm(TComponent* Owner);

  TGroupBox* gbPlayerNames;
  TLabeledEdit* edPlayer0;
  TLabeledEdit* edPlayer1;
  TLabeledEdit* edPlayer2;
  TLabeledEdit* edPlayer3;
  TLabeledEdit* edPlayer4;
  TComboBox* cmbPlayerType0;
  TComboBox* cmbPlayerType1;
  TComboBox* cmbPlayerType2;
  TComboBox* cmbPlayerType3;
  TComboBox* cmbPlayerType4;

  TGroupBox* gbChooseQuestionBase;
  TComboBox* cmbListOfBases;
  TButton* addBase;

  TGroupBox* gbOptions;
  TLabel* lblSoundVolume;
  TCheckBox* cbSoundOnOff;
  TLabel* lblMusicVolume;
  TCheckBox* cbMusicOnOff;
  TCheckBox* cbFullscreen;
  TCheckBox* cbHostModeOnOff;
  TLabel* lblAdditional;
  TCheckBox* cbGiveControlsToPlayers;
  TLabel* lblGiveControlsNote;
  TCheckBox* cbToggleInteractive;
  TLabel* lblInteractiveNote;
  TLabel* lblTwitchConnection;
  TEdit* edTwitchNickname;
  TEdit* edTwitchOAuthKey;  // every character shown as '*'
  TEdit* edTwitchChannel;
  // On the window itself, over the options box.
  TTrackBar* tbSoundVolume;
  TTrackBar* tbMusicVolume;

  TPanel* pButtons;
  TButton* btnOK;
  TButton* btnCancel;

  TOpenDialog OpenDialog1;

  // Index = player - 1.
  boost::array<TLabeledEdit*, 5> playerEdits;
  boost::array<TComboBox*, 5> playerTypeLists;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void btnOKClick(TObject* Sender);
  void btnCancelClick(TObject* Sender);
  void tbSoundVolumeChange(TObject* Sender);
  void tbMusicVolumeChange(TObject* Sender);
  void cbSoundOnOffClick(TObject* Sender);
  void cbMusicOnOffClick(TObject* Sender);
  void addBaseClick(TObject* Sender);

private:
  // The first text field that the settings file could not hold (a line break or another control
  // character in it): shows why, focuses it and returns false.
  bool CheckTexts();
};

extern TSettingsForm* SettingsForm;

// Whether the text holds a line break or another control character, which no line of the
// settings file can keep.
bool HasControlCharacters(const QString& text);
