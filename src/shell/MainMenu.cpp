/*
 * Runs the main menu window. Five clickable labels on the right edge start a game, open the
 * settings or About dialog, show the rules or quit, and the N, S, R, A and Escape keys do the
 * same. The rules view is a read-only memo between two picture strips; it stays hidden until asked
 * for, is filled from fixed text fragments and is hidden again by every other action. FormShow
 * applies the settings' size limits and window mode, and FormResize, guarded against re-entry,
 * keeps the labels at the right, the background centred and the rules sized to the window. Closing
 * disconnects fHostModeNew's idIRC_Client, deletes the settings object and terminates the
 * application.
 */
#include "shell/MainMenu.h"

#include "assetgen/GameResources.h"
#include "core/Base.h"
#include "core/Gfxcache.h"
#include "core/Settings_impl.h"
#include "core/WindowModes.h"
#include "game/MainForm.h"
#include "game/PlayerBrain.h"
#include "host/uHostModeNew.h"
#include "shell/About.h"
#include "shell/ShellDesign.h"
#include "shell/fSettings.h"

#include <iterator>

TMenuForm* MenuForm = nullptr;
// Holds the rules as QStrings: the kRulesFragmentCount - 1 fragments below plus an empty last
// slot, all written by FillRulesText.
boost::array<QString, kRulesFragmentCount> rulesFragments;

namespace {

// Set while FormResize runs: the resizes it causes itself are not handled again.
bool menuResizeGuard = false;

// The design size of every menu label; at 58 high, the first three labels sit at tops 0, 58 and
// 116.
constexpr int kMenuLabelWidth = 396;
constexpr int kMenuLabelHeight = 58;

// The rules, in fragments. Paragraphs are separated by one empty line; the three headings stand
// on lines of their own.
#define VQ_PARA "\r\n\r\n"
const char16_t* const kRulesText[] = {
    // Opening.
    u"«Варновик» — викторина, в которой знания, смелость и немного удачи решают всё, и лучшей игры для вечера в кругу друзей не найти! ",
    u"Её правила следуют правилам телевизионной игры, по мотивам которой она сделана. ",
    u"Каждая партия начинается с пяти участников: это могут быть люди за одним компьютером или компьютерные игроки разной силы. ",
    u"Все пятеро соревнуются за единственное место в финале, ",
    u"где финалист может заработать 1\u00A0000\u00A0000 виртуальных рублей." VQ_PARA,

    u"= Правила основной игры =" VQ_PARA,
    u"Основная игра состоит из четырёх раундов, и в каждом из них игру покидает ровно один участник, так что до финала доходит только один из пятерых. ",
    u"В начале первого раунда ведущий запускает механизм, ",
    u"чтобы определить, кто из игроков задаст первый вопрос. ",
    u"Затем на экране появляется первый вопрос, его видят все игроки сразу, ",
    u"и каждый игрок получает стартовые 1\u00A0000 виртуальных рублей." VQ_PARA,
    u"Вопросы задаёт компьютер, а игроки адресуют их друг другу: ",
    u"тот, чей люк подсвечен, выбирает, кто из соперников будет отвечать на вопрос. ",
    u"У отвечающего есть 20 секунд с начала отсчёта, и часы на экране показывают, сколько времени осталось. ",
    u"Он выбирает ответ из нескольких вариантов, показанных под вопросом и пронумерованных по порядку, ",
    u"и число вариантов зависит от номера раунда: ",
    u"в первом раунде их два, ",
    u"в каждом следующем раунде на один больше, ",
    u"а в четвёртом раунде вариантов уже пять. ",
    u"Среди вариантов всегда ровно один верный." VQ_PARA,
    u"Верный ответ приносит отвечающему ",
    u"от 1\u00A0000 до 4\u00A0000 виртуальных рублей — ",
    u"по 1\u00A0000 за каждый номер раунда, ",
    u"и теперь уже он сам адресует следующий вопрос любому из соперников, оставшихся в игре. ",
    u"После неверного ответа, как и после молчания до самого конца отсчёта, ",
    u"все деньги отвечающего переходят к тому, кто задал ему вопрос, ",
    u"а сам отвечающий должен запустить механизм и испытать судьбу." VQ_PARA,
    u"У механизма шесть ячеек, по одной на каждый люк. ",
    u"В первом раунде одна из ячеек пустая, ",
    u"с каждым следующим раундом пустых ячеек становится на одну больше, ",
    u"и в четвёртом раунде их уже четыре. ",
    u"Огни бегут по кругу, постепенно замедляются и останавливаются, и если после остановки механизма игрок стоит на спасительной ячейке, ",
    u"он остаётся в игре и сам адресует следующий вопрос. ",
    u"Если же ячейка под ним оказалась пустой, люк открывается: ",
    u"игрок выбывает из игры, и раунд на этом сразу заканчивается." VQ_PARA,
    u"Бывает, что вопросы раунда заканчиваются, а никто так и не выбыл. ",
    u"Тогда механизм запускает самый богатый игрок, ",
    u"и игру покидает один из его соперников, а сам он при этом ничем не рискует. ",
    u"Если единственного самого богатого игрока нет, например у двоих поровну денег, ",
    u"механизм запускает ведущий, ",
    u"и выбыть может любой из оставшихся в игре игроков. ",
    u"Деньги игрока, покинувшего игру таким образом, ",
    u"поровну делятся между всеми остальными участниками, после чего начинается следующий раунд, и первым вопрос задаёт самый богатый из оставшихся." VQ_PARA,

    u"= Правила финального раунда =" VQ_PARA,
    u"Тот, кто обойдёт соперников во всех четырёх раундах, становится финалистом и играет дальше один. ",
    u"Финал состоит из трёх раундов ",
    u"с вопросами разной сложности и стоимости: чем дороже вопрос, тем он труднее. ",
    u"В каждом из них после предупреждающего сигнала ",
    u"игрок запускает механизм, который определяет пустые ячейки, ",
    u"а затем выбирает, на какой из шести люков ему встать; в финале можно встать и на свободный люк." VQ_PARA,
    u"Вопрос первого финального раунда стоит 50\u00A0000 виртуальных рублей, ",
    u"вопрос второго — 100\u00A0000, ",
    u"а вопрос третьего — целый 1\u00A0000\u00A0000. ",
    u"Вариантов ответа в финале нет, отвечать нужно самому: ",
    u"на ответ даётся 10 секунд, ",
    u"за которые нужно набрать его в поле ввода и нажать Enter; заглавные русские буквы можно не различать, но слово должно быть написано без ошибок." VQ_PARA,
    u"После верного ответа раунд пройден, ",
    u"и его стоимость добавляется к выигрышу финалиста. ",
    u"Дальше игрок решает сам: ",
    u"продолжить игру, рискуя выигрышем этого раунда, или забрать деньги и уйти. ",
    u"После вопроса за 1\u00A0000\u00A0000 выбирать уже нечего — игра на этом заканчивается." VQ_PARA,
    u"После неверного ответа открываются три, четыре или пять люков из шести, смотря по раунду. ",
    u"Если игрок устоял, он снова запускает механизм ",
    u"и получает новый вопрос той же стоимости, а шансов устоять у него столько же, сколько и в первый раз. ",
    u"Если он провалился, игра окончена, ",
    u"и он уносит только деньги, заработанные в основной игре. ",
    u"Тот, кто устоял после неверного ответа на вопрос за 1\u00A0000\u00A0000, ",
    u"всё равно получает миллион, и игра заканчивается его победой. ",
    u"Игра заканчивается и тогда, ",
    u"когда финалист забирает деньги или проваливается в люк." VQ_PARA,

    u"= Управление =" VQ_PARA,
    u"Отвечающего выбирают клавишами от 1 до 5 по номеру игрока ",
    u"или щелчком левой кнопкой мыши по люку этого игрока. ",
    u"Ответ дают клавишами от 1 до 5 по номеру варианта ",
    u"или щелчком левой кнопкой мыши по самому ответу." VQ_PARA,
    u"Механизм запускают и останавливают ",
    u"щелчком по рычагу или клавишей «Пробел». ",
    u"В финале выбор между тем, чтобы забрать деньги, и тем, чтобы играть дальше, ",
    u"делается щелчком левой кнопкой мыши по нужной кнопке на экране; пока игрок не выбрал, игра его ждёт." VQ_PARA,
    u"Клавиши Alt+Enter во время игры ",
    u"переключают оконный и полноэкранный режимы. ",
    u"Выйти из игры в главное меню можно клавишей Esc, ",
    u"сочетанием клавиш Alt+F4 или кнопкой выхода, ",
    u"но ход партии при этом будет потерян, и следующая игра начнётся сначала." VQ_PARA,
    u"Настроить имена и силу игроков, громкость звука и музыки, базу вопросов и полноэкранный режим можно в разделе «Настройки» главного меню. Удачной игры и крепких люков!",
};
#undef VQ_PARA
// Ties the array to kRulesFragmentCount, whose last rulesFragments slot is kept for the empty
// string FillRulesText adds; adding or removing a fragment fails to compile until the count
// changes too.
static_assert(std::size(kRulesText) == kRulesFragmentCount - 1, "the rules come in 85 fragments");

}  // namespace

TMenuForm::TMenuForm(TComponent* Owner) : TForm(Owner) {
  // Runs before any control below is made or loads a picture.
  InitGameResources();
  SetName(QStringLiteral("MenuForm"));
  SetCaption(QStringLiteral("Варновик: Главное меню"));
  SetClientWidth(741);
  SetClientHeight(445);
  SetColor(clBlack);
  shell::SetDesignFont(this, "FrizQuadrataCTT", 48, clWhite, shell::RUSSIAN_CHARSET);
  SetKeyPreview(true);
  SetDoubleBuffered(true);
  SetPosition(poScreenCenter);

  // AutoSize makes the image take its picture's size, which FormResize uses to centre it.
  Background = shell::Place(new TImage(this), this, "Background", 0, 0, 741, 445);
  Background->SetAutoSize(true);
  Background->SetCenter(true);

  auto menuLabel = [this](const char* name, int top) {
    // The design left of 345 is the 741-pixel client width minus the 396-pixel label, which is
    // flush right, as FormResize will place them later.
    TLabel* l = shell::Place(new TLabel(this), this, name, 345, top, kMenuLabelWidth, kMenuLabelHeight);
    l->SetAutoSize(false);
    l->SetAlignment(taCenter);
    l->SetTransparent(true);
    l->SetGlowSize(20);
    l->SetCursor(crHandPoint);
    return l;
  };
  btnNewGame = menuLabel("btnNewGame", 0);
  btnShowSettings = menuLabel("btnShowSettings", 58);
  btnGameRules = menuLabel("btnGameRules", 116);
  // The tops 329 and 387 are 445 - 116 and 445 - 58: the two slots above the bottom edge, which
  // FormResize recomputes from the client height.
  btnAbout = menuLabel("btnAbout", 329);
  btnBblNTuHaxep = menuLabel("btnBblNTuHaxep", 387);
  btnNewGame->OnClick = [this](TObject* s) { btnNewGameClick(s); };
  btnShowSettings->OnClick = [this](TObject* s) { btnShowSettingsClick(s); };
  btnGameRules->OnClick = [this](TObject* s) { btnGameRulesClick(s); };
  btnAbout->OnClick = [this](TObject* s) { btnAboutClick(s); };
  btnBblNTuHaxep->OnClick = [this](TObject* s) { btnBblNTuHaxepClick(s); };

  auto rulesStrip = [this](const char* name, int top) {
    // Both strips start hidden and stretch their picture to whatever bounds PlaceRules gives them.
    TImage* i = shell::Place(new TImage(this), this, name, 30, top, 300, 50);
    i->SetVisible(false);
    i->SetStretch(true);
    shell::LoadStored(i, "TMenuForm", "png");
    return i;
  };
  imgRulesBgUp = rulesStrip("imgRulesBgUp", 100);
  imgRulesBgDown = rulesStrip("imgRulesBgDown", 320);

  memoRules = shell::Place(new TMemo(this), this, "memoRules", 30, 150, 300, 170);
  memoRules->SetVisible(false);
  memoRules->SetReadOnly(true);
  memoRules->SetBorderStyle(bsNone);
  memoRules->SetColor(clBlack);
  memoRules->SetParentFont(false);
  TFont& rulesFont = memoRules->Font();
  rulesFont.SetName(QStringLiteral("Verdana"));
  rulesFont.SetHeight(20);  // the cell height, internal leading included
  rulesFont.SetColor(clWhite);
  rulesFont.SetCharset(shell::RUSSIAN_CHARSET);
  // The vertical scroll bar lets the whole rules text be read in a memo shorter than the text.
  memoRules->SetScrollBars(ssVertical);
  memoRules->SetMargins(10);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnResize = [this](TObject* s) { FormResize(s); };
  OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

void TMenuForm::FormCreate(TObject*) {
  SetColor(clBlack);
  btnNewGame->SetCaption(QStringLiteral("Новая игра"));
  btnShowSettings->SetCaption(QStringLiteral("Настройки"));
  btnGameRules->SetCaption(QStringLiteral("Правила игры"));
  btnBblNTuHaxep->SetCaption(QStringLiteral("Выйти"));
  btnAbout->SetCaption(QStringLiteral("About"));
}

void TMenuForm::FormShow(TObject*) {
  const TSettings* settings = TSettings::Instance();
  // The minimum size is read from the settings each time the menu is shown.
  Constraints().SetMinWidth(settings->MinWidth);
  Constraints().SetMinHeight(settings->MinHeight);
  Background->Picture()->Assign(GfxCache::Instance()->menuBg.get());
  ApplyWindowMode(this);
  // The new size constraints may already have resized the window before the background had its
  // picture, and a stored size equal to them brings no further resize: lay out once more.
  FormResize(this);
}

void TMenuForm::PlaceRules() {
  // The memo width leaves room for the label column plus 130 pixels. A window 741 wide and 445
  // high with 396-pixel labels gives a memo of 215 by 145 at 30, 150.
  memoRules->SetBounds(30, 150, Width() - btnGameRules->Width() - 130, Height() - 300);
  // The upper strip ends where the memo starts (100 plus its 50-pixel design height), and the
  // lower one starts at the memo's bottom edge, 150 plus its height; both keep their own height
  // and take the memo's width.
  imgRulesBgUp->SetBounds(memoRules->Left(), 100, memoRules->Width(), imgRulesBgUp->Height());
  imgRulesBgDown->SetBounds(memoRules->Left(), memoRules->Height() + 150, memoRules->Width(),
                            imgRulesBgDown->Height());
}

void TMenuForm::FormResize(TObject*) {
  if (menuResizeGuard) return;
  // The flag is set before ClampToScreen and SetBounds, either of which can resize the window and
  // call FormResize again; that nested call returns at once.
  menuResizeGuard = true;
  ClampToScreen(this);
  // The client size is read after ClampToScreen, so the layout uses the size the window really
  // ends up with.
  const int cw = ClientWidth(), ch = ClientHeight();
  // Keeps each label's size and puts its right edge on the client's right edge, so a 396-pixel
  // label in a 741-pixel client gets Left 345.
  auto atRight = [cw](TLabel* l, int top) {
    l->SetBounds(cw - l->Width(), top, l->Width(), l->Height());
    l->SetTransparent(true);
  };
  atRight(btnNewGame, 0);
  atRight(btnShowSettings, btnNewGame->Top() + btnNewGame->Height());
  atRight(btnGameRules, btnShowSettings->Top() + btnShowSettings->Height());
  // The exit label sits on the bottom edge; at client height 445 it gets top 387.
  atRight(btnBblNTuHaxep, ch - btnBblNTuHaxep->Height());
  // The background is centred by its own picture size; a picture larger than the client gets
  // negative offsets and is cut evenly on both sides.
  Background->SetBounds((cw - Background->Width()) / 2, (ch - Background->Height()) / 2,
                        Background->Width(), Background->Height());
  PlaceRules();
  // About sits directly above the exit label, at 445 - 58 - 58 = 329 in a 445-pixel client.
  atRight(btnAbout, ch - btnBblNTuHaxep->Height() - btnAbout->Height());
  menuResizeGuard = false;
}

// Every menu action except the rules label goes through this, so the rules never stay open behind
// a dialog or the game; hiding controls that are already hidden changes nothing.
void TMenuForm::CloseRulesView() {
  memoRules->Hide();
  imgRulesBgUp->Hide();
  imgRulesBgDown->Hide();
  sheetOfGlass_ = true;
}

void TMenuForm::btnNewGameClick(TObject*) {
  CloseRulesView();
  const TSettings* settings = TSettings::Instance();
  // A hand-edited settings file may name a type the game has no player for; the game would stop
  // half set up, so it does not start and the menu stays for the settings dialog.
  for (int i = 0; i < 5; ++i) {
    if (KnownPlayerType(settings->PlayerType[i])) continue;
    ShowMessage(QStringLiteral("Неизвестный тип игрока %1 в настройках: %2.\n"
                               "Выберите тип этого игрока в разделе «Настройки».")
                    .arg(i + 1)
                    .arg(settings->PlayerType[i]));
    return;
  }
  // A base that cannot be read has shown its message and ended the program: no game then.
  if (!TarvexBase::Instance()->LoadFromFile(settings->LastBase)) return;
  // The menu's geometry is saved before F is shown and the menu hides.
  SaveWindowGeometry(this);
  F->Show();
  // The host-mode hint on F is only ever made visible here, never hidden.
  if (settings->HostMode) F->lblHostModeHint->SetVisible(true);
  Hide();
}

void TMenuForm::btnShowSettingsClick(TObject*) {
  CloseRulesView();
  // ShowModal returns only when the dialog closes; after that the window mode is applied to the
  // menu again.
  SettingsForm->ShowModal();
  ApplyWindowMode(this);
}

void TMenuForm::btnAboutClick(TObject*) {
  CloseRulesView();
  // The About box is modal, so the menu waits until it closes.
  AboutForm->ShowModal();
}

void TMenuForm::btnGameRulesClick(TObject*) {
  // The rules are placed and filled again each time they open; opening them while they are already
  // shown refills the same text.
  PlaceRules();
  sheetOfGlass_ = false;
  FillRulesText();
  memoRules->Show();
  imgRulesBgUp->Show();
  imgRulesBgDown->Show();
}

void TMenuForm::FillRulesText() {
  // The fragments are converted from UTF-16 on every call. The last slot gets an empty string, so
  // the joined text is just the fragments in order.
  for (int i = 0; i < kRulesFragmentCount - 1; ++i) rulesFragments[i] = QString::fromUtf16(kRulesText[i]);
  rulesFragments[kRulesFragmentCount - 1] = QString();
  QString text;
  for (const QString& fragment : rulesFragments) text += fragment;
  memoRules->Lines()->SetText(text);
}

void TMenuForm::btnBblNTuHaxepClick(TObject* Sender) {
  CloseRulesView();
  // Exit calls FormClose directly rather than Close(); FormClose does not read the action, so
  // caHide only fills the parameter.
  TCloseAction action = caHide;
  FormClose(Sender, action);
}

void TMenuForm::FormClose(TObject*, TCloseAction&) {
  // The chat client gets a parting message and is disconnected only when the host-mode window
  // exists and the client is connected.
  if (fHostModeNew && fHostModeNew->idIRC_Client->Connected())
    fHostModeNew->idIRC_Client->Disconnect(QStringLiteral("Varnovik application is closed."));
  // Nothing is saved here: the settings file is written only by the settings dialog's OK.
  delete TSettings::Instance();
  // Terminate ends the message loop that RunGame runs, so RunGame returns and the shutdown can
  // follow.
  Application->Terminate();
}

void TMenuForm::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
  // Alt+Enter is checked before the modifier test below, which would otherwise drop any key
  // pressed with Alt.
  if (Shift.Contains(ssAlt) && Key == VK_RETURN) {
    Key = 0;
    ToggleFullScreen(this);
    return;
  }
  if (Shift.Contains(ssShift) || Shift.Contains(ssAlt) || Shift.Contains(ssCtrl)) return;
  // Letters compare against the upper-case virtual-key codes and only with no modifier held;
  // setting Key to 0 keeps the key from going any further.
  switch (Key) {
    case VK_ESCAPE: Key = 0; btnBblNTuHaxepClick(Sender); break;
    case 'N': Key = 0; btnNewGameClick(Sender); break;
    case 'A': Key = 0; btnAboutClick(Sender); break;
    case 'R': Key = 0; btnGameRulesClick(Sender); break;
    case 'S': Key = 0; btnShowSettingsClick(Sender); break;
    default: break;
  }
}
