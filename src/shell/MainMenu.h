#pragma once
// The main menu: new game, settings, rules, About box and exit. Its close handler is the one
// ordinary way the program ends.
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <QString>
#include <boost/array.hpp>

class TMenuForm : public TForm {
public:
  explicit TMenuForm(TComponent* Owner);

  TImage* Background;
  // Labels that act as buttons.
  TLabel* btnNewGame;
  TLabel* btnShowSettings;
  TLabel* btnGameRules;
  TLabel* btnAbout;
  TLabel* btnBblNTuHaxep;  // the exit label
  TMemo* memoRules;
  TImage* imgRulesBgUp;
  TImage* imgRulesBgDown;

  // The window drawn as one sheet of glass where the desktop offers it; off in the rules view.
  bool SheetOfGlass() const { return sheetOfGlass_; }

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void btnNewGameClick(TObject* Sender);
  void btnShowSettingsClick(TObject* Sender);
  void btnGameRulesClick(TObject* Sender);
  void btnAboutClick(TObject* Sender);
  void btnBblNTuHaxepClick(TObject* Sender);

  void FillRulesText();

private:
  void CloseRulesView();
  void PlaceRules();
  bool sheetOfGlass_ = true;
};

extern TMenuForm* MenuForm;

// The rules text in its fragments: 85 texts and an empty one, joined in order.
constexpr int kRulesFragmentCount = 86;
extern boost::array<QString, kRulesFragmentCount> rulesFragments;
