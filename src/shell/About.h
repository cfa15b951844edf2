#pragma once
// The About box: the game's title, version and credits, and in their place the licence notice.
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include <QString>
#include <QStringList>
#include <vector>

class TAboutForm : public TForm {
public:
  explicit TAboutForm(TComponent* Owner);
  ~TAboutForm() override;

  TLabel* lblProjTitle;
  // The bottom lines, from the edge up: the web-site line, the rights line and the licence line,
  // which switches between the credits and the licence notice.
  TLabel* lblSite;
  TLabel* lblRights;
  TLabel* lblLicence;

  // The window drawn as one sheet of glass where the desktop offers it.
  bool SheetOfGlass() const { return sheetOfGlass_; }

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void lblLicenceClick(TObject* Sender);

private:
  bool sheetOfGlass_ = false;
};

extern TAboutForm* AboutForm;

// A run-time label of the About box: Verdana 10 pt, white, sized to its text, at top; a heading
// is bold at the left edge, any other label right-aligned 4 px inside the right edge.
TLabel* MakeAboutLabel(const QString& text, int top, bool heading);

// The credits and the labels made from them.
extern const QString gameVersion;
extern const QString composerName;
extern const QStringList developerNames;      // 2
extern const QStringList thanksNames;         // 6
extern const QStringList questionAuthorNames; // 6
extern std::vector<TLabel*> developerLabels;
extern std::vector<TLabel*> thanksLabels;
extern std::vector<TLabel*> questionAuthorLabels;
extern TLabel* versionLabel;
extern TLabel* developersHeading;
extern TLabel* composerHeading;
extern TLabel* composerLabel;
extern TLabel* thanksHeading;
extern TLabel* questionAuthorsHeading;
extern TLabel* licenceLabel;
