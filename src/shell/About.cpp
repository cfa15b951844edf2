/*
 * Builds the About box. The constructor places the title and the three bottom lines. FormCreate
 * adds run-time labels for the version and credits, stacked under the title, plus a hidden licence
 * label that fills the client area. Those labels live in file-level globals so that
 * lblLicenceClick, reached by a click on the licence line or by Space, can flip all of them at
 * once and swap the credits for the licence. The destructor empties the globals, since the labels
 * are destroyed with the window, and MakeAboutLabel builds every run-time label on the global
 * AboutForm.
 */
#include "shell/About.h"

#include "shell/ShellDesign.h"

TAboutForm* AboutForm = nullptr;

const QString gameVersion = QStringLiteral("1.3 (BETA 2)");
const QString composerName = QStringLiteral("Звуковой цех команды");
const QStringList developerNames = {
    QStringLiteral("Команда разработчиков Варновика"),
    QStringLiteral("программирование и рисунки"),
};
// StackNames turns each of these lists into one label per entry, in list order.
const QStringList thanksNames = {
    QStringLiteral("Первым игрокам"),
    QStringLiteral("Тем, кто искал ошибки"),
    QStringLiteral("Тем, кто присылал вопросы"),
    QStringLiteral("Зрителям наших трансляций"),
    QStringLiteral("Ведущим наших игр"),
    QStringLiteral("И вам — за то, что играете!"),
};
const QStringList questionAuthorNames = {
    QStringLiteral("Редакция вопросов команды"),
    QStringLiteral("Отдел истории и географии"),
    QStringLiteral("Отдел науки и техники"),
    QStringLiteral("Отдел литературы и искусства"),
    QStringLiteral("Отдел кино и музыки"),
    QStringLiteral("Отдел спорта и всего прочего"),
};

std::vector<TLabel*> developerLabels;
std::vector<TLabel*> thanksLabels;
std::vector<TLabel*> questionAuthorLabels;
TLabel* versionLabel = nullptr;
TLabel* developersHeading = nullptr;
TLabel* composerHeading = nullptr;
TLabel* composerLabel = nullptr;
TLabel* thanksHeading = nullptr;
TLabel* questionAuthorsHeading = nullptr;
TLabel* licenceLabel = nullptr;

namespace {

const QString kLicenceNotice = QStringLiteral(
    "«Варновик» — любительская игра-викторина, которую команда разработчиков Варновика сделала "
    "для вечеров с друзьями и для прямых трансляций.\n\n"
    "Игра распространяется бесплатно и как есть, без каких-либо гарантий. Её можно свободно "
    "копировать и передавать другим, если не брать за это денег и не выдавать за свою.\n\n"
    "Вопросы, рисунки, звуки и музыка игры созданы её командой. Деньги в игре виртуальные: "
    "выиграть их можно, получить — нет.\n\n"
    "Название и правила навеяны телевизионной игрой; создатели той игры к этой отношения не имеют.");

// Stacks the names below one another, the first on the heading's line; returns the last label.
TLabel* StackNames(const QStringList& names, const TLabel* heading, std::vector<TLabel*>& labels) {
  // Starting at the heading's Top puts the first name on the heading's own line; the heading sits
  // at the left edge and names at the right, so they share the line.
  int top = heading->Top();
  for (const QString& name : names) {
    TLabel* l = MakeAboutLabel(name, top, false);
    labels.push_back(l);
    // Each next name starts where the previous one ends, read after AutoSize has sized it; a label
    // at 60 that is 16 high puts the next one at 76.
    top = l->Top() + l->Height();
  }
  return labels.back();
}

// Drops the pointers without freeing anything, because the form owns the labels.
void ForgetLabels() {
  developerLabels.clear();
  thanksLabels.clear();
  questionAuthorLabels.clear();
  versionLabel = developersHeading = composerHeading = composerLabel = nullptr;
  thanksHeading = questionAuthorsHeading = licenceLabel = nullptr;
}

}  // namespace

TLabel* MakeAboutLabel(const QString& text, int top, bool heading) {
  // The global AboutForm, not a form passed in, is owner, parent and width reference, so this is
  // called only once AboutForm points at the box.
  auto* label = new TLabel(AboutForm);
  label->SetParent(AboutForm);
  TFont& f = label->Font();
  f.SetName(QStringLiteral("Verdana"));
  f.SetSize(10);
  f.SetColor(clWhite);
  f.SetCharset(shell::RUSSIAN_CHARSET);
  f.SetStyle(heading ? TFontStyles(fsBold) : TFontStyles(0));
  label->SetTransparent(true);
  // With AutoSize on before the caption is set, the Width read below is the width of the text.
  label->SetAutoSize(true);
  label->SetCaption(text);
  label->SetTop(top);
  // A right-aligned label's Left depends on its measured width: in the 379-pixel client a
  // 150-pixel name gets Left 379 - 150 - 4 = 225.
  label->SetLeft(heading ? 4 : AboutForm->ClientWidth() - label->Width() - 4);
  return label;
}

TAboutForm::TAboutForm(TComponent* Owner) : TForm(Owner) {
  SetName(QStringLiteral("AboutForm"));
  SetCaption(QStringLiteral("О программе"));
  SetBorderStyle(bsToolWindow);
  SetClientWidth(379);
  SetClientHeight(473);
  SetColor(clBlack);
  shell::SetDesignFont(this, "FrizQuadrataCTT", 32, clWhite, shell::RUSSIAN_CHARSET);
  SetKeyPreview(true);
  SetPosition(poMainFormCenter);

  lblProjTitle = shell::Place(new TLabel(this), this, "lblProjTitle", 3, 3, 373, 41);
  lblProjTitle->SetAlignWithMargins(true);
  lblProjTitle->SetAutoSize(false);
  lblProjTitle->SetAlign(alTop);
  lblProjTitle->SetAlignment(taCenter);
  lblProjTitle->SetWordWrap(true);
  lblProjTitle->SetTransparent(true);
  lblProjTitle->SetCaption(QStringLiteral("«Варновик»"));

  // Builds one centred, 16-pixel line docked at the bottom; the design tops 454, 432 and 410 put
  // the site line lowest and the licence line above the rights line.
  auto bottomLine = [this](const char* name, int top, const QString& caption, TColor colour) {
    TLabel* l = shell::Place(new TLabel(this), this, name, 3, top, 373, 16);
    l->SetAlignWithMargins(true);
    l->SetAutoSize(false);
    l->SetAlign(alBottom);
    l->SetAlignment(taCenter);
    l->SetTransparent(true);
    shell::SetDesignFont(l, "Verdana", 11, colour, shell::RUSSIAN_CHARSET);
    l->SetCaption(caption);
    return l;
  };
  lblSite = bottomLine("lblSite", 454, QStringLiteral("Вопросы и отзывы — команде разработчиков Варновика"), clGray);
  lblRights = bottomLine("lblRights", 432, QStringLiteral("© Команда разработчиков Варновика"), clSilver);
  lblLicence = bottomLine("lblLicence", 410, QStringLiteral("Лицензия (Пробел)"), clSilver);
  // Underline and hand cursor mark the licence line as clickable; a click does what Space does in
  // FormKeyDown.
  lblLicence->Font().SetStyle(fsUnderline);
  lblLicence->SetCursor(crHandPoint);
  lblLicence->OnClick = [this](TObject* s) { lblLicenceClick(s); };

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

TAboutForm::~TAboutForm() {
  // The labels go with the window; the lists must not keep them.
  ForgetLabels();
  // AboutForm is cleared only when it refers to this form, so a pointer to another instance is
  // left as it is.
  if (AboutForm == this) AboutForm = nullptr;
}

void TAboutForm::FormCreate(TObject*) {
  // Emptying the lists first means a second FormCreate starts from empty lists instead of
  // appending to the old ones.
  ForgetLabels();
  sheetOfGlass_ = true;
  const int gap = 8;
  // Each block starts 8 pixels below the one above; with the title at top 3 and 41 high, the
  // version line starts at 52.
  versionLabel = MakeAboutLabel(QStringLiteral("Версия игры: ") + gameVersion,
                                lblProjTitle->Top() + lblProjTitle->Height() + gap, true);
  developersHeading = MakeAboutLabel(QStringLiteral("Разработчики:"), versionLabel->Top() + versionLabel->Height() + gap, true);
  const TLabel* lastDeveloper = StackNames(developerNames, developersHeading, developerLabels);
  composerHeading = MakeAboutLabel(QStringLiteral("Композитор:"), lastDeveloper->Top() + lastDeveloper->Height() + gap, true);
  // The composer's name shares the heading's line, so the thanks heading only needs to clear the
  // composer heading.
  composerLabel = MakeAboutLabel(composerName, composerHeading->Top(), false);
  thanksHeading = MakeAboutLabel(QStringLiteral("Наши благодарности:"), composerHeading->Top() + composerHeading->Height() + gap, true);
  const TLabel* lastThanks = StackNames(thanksNames, thanksHeading, thanksLabels);
  questionAuthorsHeading = MakeAboutLabel(QStringLiteral("Авторы вопросов:"), lastThanks->Top() + lastThanks->Height() + gap, true);
  // The last list's returned label is not needed, because nothing is placed below it.
  StackNames(questionAuthorNames, questionAuthorsHeading, questionAuthorLabels);

  // The licence is made at top 0 like any label, then loses AutoSize and fills the client area
  // with word wrap. It starts hidden and in front, so the first toggle shows it over the credits.
  licenceLabel = MakeAboutLabel(kLicenceNotice, 0, false);
  licenceLabel->SetAutoSize(false);
  licenceLabel->SetWordWrap(true);
  licenceLabel->SetAlignWithMargins(true);
  licenceLabel->SetAlign(alClient);
  licenceLabel->Hide();
  licenceLabel->BringToFront();
}

void TAboutForm::lblLicenceClick(TObject*) {
  // Lists every run-time label, the licence label included; flipping each one's visibility swaps
  // the hidden licence for the visible credits and back, while the title and bottom lines stay.
  std::vector<TLabel*> labels = {licenceLabel, versionLabel, developersHeading, composerLabel,
                                 composerHeading, thanksHeading, questionAuthorsHeading};
  for (const auto* list : {&developerLabels, &thanksLabels, &questionAuthorLabels})
    labels.insert(labels.end(), list->begin(), list->end());
  for (TLabel* l : labels)
    if (l) l->SetVisible(!l->Visible());
}

void TAboutForm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  // A key pressed with Shift, Alt or Ctrl held is left to the form.
  if (Shift.Contains(ssShift) || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl)) return;
  if (Key == VK_SPACE) {
    // Setting Key to 0 marks the key as handled.
    Key = 0;
    lblLicenceClick(Sender);
  } else if (Key == VK_ESCAPE) {
    Key = 0;
    Close();
  }
}
