// The main menu: its keys, its layout and the rules view, starting a game and ending the program.
#include "ShellFixture.h"

#include "core/Base.h"
#include "game/GameState.h"
#include "game/PlayerBrain.h"

using namespace vqtest;

namespace {

// Writes the settings file before the program starts, so each test that then calls StartToMenu
// gets a windowed 1280 x 720 menu at 0, 0; a test may overwrite the file before starting.
class MenuTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Windowed at 1280 x 720 outer size at 0, 0.
    WriteSettings(QStringLiteral("[Global]\r\nFullScreen=0\r\nWidth=1280\r\nHeight=720\r\nLeft=0\r\nTop=0\r\n"));
  }
};

}  // namespace

TEST_F(MenuTest, ShowsWithItsCaptionsMinimumSizeAndStoredBounds) {
  StartToMenu();
  EXPECT_EQ(MenuForm->Caption(), QStringLiteral("Варновик: Главное меню"));
  EXPECT_EQ(MenuForm->btnNewGame->Caption(), QStringLiteral("Новая игра"));
  EXPECT_EQ(MenuForm->btnShowSettings->Caption(), QStringLiteral("Настройки"));
  EXPECT_EQ(MenuForm->btnGameRules->Caption(), QStringLiteral("Правила игры"));
  EXPECT_EQ(MenuForm->btnAbout->Caption(), QStringLiteral("About"));
  EXPECT_EQ(MenuForm->btnBblNTuHaxep->Caption(), QStringLiteral("Выйти"));
  // The minimum size equals the stored size, so the stored bounds are the smallest the window may
  // take.
  EXPECT_EQ(MenuForm->Constraints().MinWidth, 1280);
  EXPECT_EQ(MenuForm->Constraints().MinHeight, 720);
  EXPECT_EQ(MenuForm->BorderStyle(), bsSizeable);
  EXPECT_EQ(MenuForm->Width(), 1280);
  EXPECT_EQ(MenuForm->Height(), 720);
  EXPECT_FALSE(MenuForm->Background->Picture()->Empty());
  EXPECT_TRUE(MenuForm->SheetOfGlass());
  EXPECT_FALSE(MenuForm->memoRules->Visible());
}

TEST_F(MenuTest, LabelsStandAtTheRightEdgeAndTheBackgroundInTheMiddle) {
  StartToMenu();
  const int cw = MenuForm->ClientWidth(), ch = MenuForm->ClientHeight();
  for (TLabel* l : {MenuForm->btnNewGame, MenuForm->btnShowSettings, MenuForm->btnGameRules,
                    MenuForm->btnAbout, MenuForm->btnBblNTuHaxep}) {
    EXPECT_EQ(l->Width(), 396);
    EXPECT_EQ(l->Height(), 58);
    // All five labels are 396 x 58 and flush with the right edge of the client area.
    EXPECT_EQ(l->Left(), cw - 396) << l->Name().toStdString();
  }
  EXPECT_EQ(MenuForm->btnNewGame->Top(), 0);
  EXPECT_EQ(MenuForm->btnShowSettings->Top(), 58);
  EXPECT_EQ(MenuForm->btnGameRules->Top(), 116);
  // The exit label sits on the bottom edge and About one label above it: for client height ch
  // their tops are ch - 58 and ch - 116, while the first three stack down from 0 in steps of 58.
  EXPECT_EQ(MenuForm->btnBblNTuHaxep->Top(), ch - 58);
  EXPECT_EQ(MenuForm->btnAbout->Top(), ch - 116);
  const TImage* bg = MenuForm->Background;
  // The background is centred in the client area using integer division.
  EXPECT_EQ(bg->Left(), (cw - bg->Width()) / 2);
  EXPECT_EQ(bg->Top(), (ch - bg->Height()) / 2);

  // A window dragged above and left of the screen comes back to 0, 0 at its next resize.
  MenuForm->SetBounds(-40, -30, 1300, 760);
  // The negative position is clamped to 0, 0, and the exit label is laid out again for the new
  // client height.
  EXPECT_EQ(MenuForm->Left(), 0);
  EXPECT_EQ(MenuForm->Top(), 0);
  EXPECT_EQ(MenuForm->btnBblNTuHaxep->Top(), MenuForm->ClientHeight() - 58);
}

TEST_F(MenuTest, RulesGeometryAtTheSmallestWindow) {
  StartToMenu();
  PressKey(MenuForm, 'R');
  const TMemo* memo = MenuForm->memoRules;
  ASSERT_TRUE(memo->Visible());
  // At the smallest window the panel is 754 wide, the window width 1280 less the 396 label column
  // and 130 of margin, and 420 tall, the height 720 less 300; the same formulas give 1074 x 600 at
  // 1600 x 900.
  EXPECT_EQ(memo->Left(), 30);
  EXPECT_EQ(memo->Top(), 150);
  EXPECT_EQ(memo->Width(), 754);
  EXPECT_EQ(memo->Height(), 420);
  const TImage* up = MenuForm->imgRulesBgUp;
  const TImage* down = MenuForm->imgRulesBgDown;
  EXPECT_TRUE(up->Visible());
  EXPECT_TRUE(down->Visible());
  // The two 50 px strips frame the memo with its left and width: the upper one ends at the memo's
  // top 150, the lower one starts at its bottom 150 + 420 = 570.
  EXPECT_EQ(up->Left(), 30);
  EXPECT_EQ(up->Left() + up->Width(), 784);
  EXPECT_EQ(up->Top(), 100);
  EXPECT_EQ(up->Top() + up->Height(), 150);
  EXPECT_EQ(down->Left(), 30);
  EXPECT_EQ(down->Width(), 754);
  EXPECT_EQ(down->Top(), 570);
  EXPECT_EQ(down->Top() + down->Height(), 620);
  // Opening the rules view turns the sheet-of-glass off; closing it turns it back on.
  EXPECT_FALSE(MenuForm->SheetOfGlass());

  // The panel follows the window.
  MenuForm->SetBounds(0, 0, 1600, 900);
  EXPECT_EQ(memo->Width(), 1600 - 396 - 130);
  EXPECT_EQ(memo->Height(), 600);
  // The lower strip follows the memo's bottom: 150 + 600 = 750.
  EXPECT_EQ(down->Top(), 750);
}

TEST_F(MenuTest, RulesTextHasItsOpeningThreeHeadingsAndParagraphs) {
  StartToMenu();
  PressKey(MenuForm, 'R');
  const QString text = MenuForm->memoRules->Lines()->Text();
  const QStringList lines = MenuForm->memoRules->Lines()->ToQStringList();
  EXPECT_GT(text.size(), 4500);
  EXPECT_LT(text.size(), 7000);
  EXPECT_TRUE(lines.first().startsWith(QStringLiteral("«Варновик»")));
  // rulesFragments holds kRulesFragmentCount entries; the last must be empty and every other one
  // non-empty.
  EXPECT_TRUE(rulesFragments.back().isEmpty());
  for (int i = 0; i < kRulesFragmentCount - 1; ++i) EXPECT_FALSE(rulesFragments[i].isEmpty()) << i;
  int headingAt[3] = {-1, -1, -1};
  const QString headings[3] = {QStringLiteral("= Правила основной игры ="),
                               QStringLiteral("= Правила финального раунда ="),
                               QStringLiteral("= Управление =")};
  for (int h = 0; h < 3; ++h) {
    headingAt[h] = int(lines.indexOf(headings[h]));
    ASSERT_GT(headingAt[h], 0) << h;
    // Each heading is a paragraph of its own: an empty line before and after it.
    EXPECT_TRUE(lines[headingAt[h] - 1].isEmpty());
    EXPECT_TRUE(lines[headingAt[h] + 1].isEmpty());
  }
  EXPECT_LT(headingAt[0], headingAt[1]);
  EXPECT_LT(headingAt[1], headingAt[2]);
  // Paragraphs, never two empty lines in a row.
  for (int i = 1; i < lines.size(); ++i) EXPECT_FALSE(lines[i].isEmpty() && lines[i - 1].isEmpty()) << i;
  // The large figure is written with no-break spaces between its digit groups, so ordinary spaces
  // in the text would not match.
  for (const char16_t* point : {u"1\u00A0000\u00A0000", u"20 секунд", u"10 секунд", u"шесть ячеек",
                                u"поровну", u"Пробел", u"Alt+Enter", u"Esc", u"Alt+F4", u"Enter"})
    EXPECT_TRUE(text.contains(QString::fromUtf16(point))) << QString::fromUtf16(point).toStdString();

  // A second opening shows the same text from its beginning.
  PressKey(MenuForm, 'A');  // closes the rules view (the About box closes at once here)
  EXPECT_FALSE(MenuForm->memoRules->Visible());
  EXPECT_TRUE(MenuForm->SheetOfGlass());
  PressKey(MenuForm, 'R');
  // The reopened view holds exactly the text read at the first opening.
  EXPECT_EQ(MenuForm->memoRules->Lines()->Text(), text);
}

TEST_F(MenuTest, LettersWithoutModifiersActAndWithModifiersDoNothing) {
  const QString before = ReadFile(QStringLiteral("settings.cfg"));
  StartToMenu();
  struct Case {
    Word key;
    TShiftState shift;
    const char* modal;  // the window shown modally, if any
    bool rules;
  };
  // Only plain A and S open a dialog and only plain R shows the rules; any modifier, and keys with
  // no meaning in the menu, leave everything as it was, Esc with Shift or Ctrl included.
  const Case cases[] = {
      {'A', {}, "AboutForm", false},        {'S', {}, "SettingsForm", false},
      {'R', {}, nullptr, true},             {'A', ssCtrl, nullptr, false},
      {'S', ssShift, nullptr, false},       {'R', ssAlt, nullptr, false},
      {'N', ssCtrl, nullptr, false},        {'N', ssShift, nullptr, false},
      {'N', ssCtrl | ssShift, nullptr, false},
      {VK_ESCAPE, ssShift, nullptr, false}, {VK_ESCAPE, ssCtrl, nullptr, false},
      {'X', {}, nullptr, false},            {VK_RETURN, {}, nullptr, false},
      {VK_SPACE, {}, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " shift " << c.shift.Bits());
    // Each case starts from a hidden rules view and an empty record list, so it sees only the
    // effects of its own key.
    MenuForm->memoRules->Hide();
    Dialogs().ClearRecords();
    PressKey(MenuForm, c.key, c.shift);
    const auto modal = Dialogs().RecordsOf(QStringLiteral("ShowModal"));
    if (c.modal) {
      // ASSERT rather than EXPECT so that modal[0] is never read from an empty list.
      ASSERT_EQ(modal.size(), 1u);
      EXPECT_EQ(modal[0].text, QString::fromLatin1(c.modal));
    } else {
      EXPECT_TRUE(modal.empty());
    }
    EXPECT_EQ(MenuForm->memoRules->Visible(), c.rules);
    EXPECT_TRUE(MenuForm->Visible());
    EXPECT_FALSE(F->Visible());
    EXPECT_FALSE(Application->Terminated());
  }
  // No key in the table writes the settings file.
  EXPECT_EQ(ReadFile(QStringLiteral("settings.cfg")), before);
}

TEST_F(MenuTest, AltEnterSwitchesFullScreenAndBackAndTheMenuStays) {
  const QString before = ReadFile(QStringLiteral("settings.cfg"));
  StartToMenu();
  PressKey(MenuForm, VK_RETURN, ssAlt);
  EXPECT_TRUE(TSettings::Instance()->FullScreen);
  EXPECT_EQ(MenuForm->BorderStyle(), bsNone);
  // Full screen gives 1920 x 1080 here, and the exit label follows the new bottom edge.
  EXPECT_EQ(MenuForm->Width(), 1920);
  EXPECT_EQ(MenuForm->Height(), 1080);
  EXPECT_EQ(MenuForm->btnBblNTuHaxep->Top(), 1080 - 58);
  PressKey(MenuForm, VK_RETURN, ssAlt | ssShift);  // other modifiers with Alt do not matter
  EXPECT_FALSE(TSettings::Instance()->FullScreen);
  EXPECT_EQ(MenuForm->BorderStyle(), bsSizeable);
  // Leaving full screen restores the stored windowed width 1280.
  EXPECT_EQ(MenuForm->Width(), 1280);
  EXPECT_TRUE(MenuForm->Visible());
  EXPECT_FALSE(Application->Terminated());
  // The switch lives in memory only: the settings file is not written.
  EXPECT_EQ(ReadFile(QStringLiteral("settings.cfg")), before);
}

TEST_F(MenuTest, EscEndsTheProgramAtOnceWithoutSavingTheSettings) {
  const QString before = ReadFile(QStringLiteral("settings.cfg"));
  StartToMenu();
  // An in-memory change that Esc must not carry into the file.
  TSettings::Instance()->PlayerName[0] = QStringLiteral("Изменено в памяти");
  PressKey(MenuForm, VK_ESCAPE);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(Dialogs().Records().empty());  // no question first
  EXPECT_EQ(ReadFile(QStringLiteral("settings.cfg")), before);
}

TEST_F(MenuTest, TheExitLabelEndsTheProgram) {
  StartToMenu();
  EXPECT_TRUE(Click(MenuForm->btnBblNTuHaxep));
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(MenuTest, ClosingTheMenuWindowEndsTheProgram) {
  StartToMenu();
  MenuForm->Close();
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(MenuTest, NewGameLoadsTheBaseRemembersTheBoundsAndShowsTheGame) {
  StartToMenu();
  // Bounds set while the menu is shown are stored into the settings by New game, and the rules
  // view opened here must be closed by it.
  MenuForm->SetBounds(20, 30, 1300, 740);
  PressKey(MenuForm, 'R');
  PressKey(MenuForm, 'N');
  EXPECT_FALSE(MenuForm->memoRules->Visible());
  EXPECT_TRUE(MenuForm->SheetOfGlass());
  EXPECT_GT(TarvexBase::Instance()->count, 0);
  const TSettings* s = TSettings::Instance();
  EXPECT_EQ(s->Left, 20);
  EXPECT_EQ(s->Top, 30);
  EXPECT_EQ(s->Width, 1300);
  EXPECT_EQ(s->Height, 740);
  EXPECT_TRUE(F->Visible());
  EXPECT_FALSE(MenuForm->Visible());
  EXPECT_FALSE(F->lblHostModeHint->Visible());
  EXPECT_EQ(F->Left(), 20);
  EXPECT_EQ(F->Width(), 1300);

  // Leaving the game shows the menu again at the game window's bounds.
  F->SetBounds(40, 50, 1400, 800);
  F->Close();
  EXPECT_TRUE(MenuForm->Visible());
  // The menu reappears at 40, 50 and 1400 x 800, not at the 20, 30 bounds stored when the game
  // began.
  EXPECT_EQ(MenuForm->Left(), 40);
  EXPECT_EQ(MenuForm->Top(), 50);
  EXPECT_EQ(MenuForm->Width(), 1400);
  EXPECT_EQ(MenuForm->Height(), 800);
}

TEST_F(MenuTest, NewGameInHostModeShowsTheHostHint) {
  StartToMenu();
  TSettings::Instance()->HostMode = true;
  EXPECT_TRUE(Click(MenuForm->btnNewGame));
  EXPECT_TRUE(F->Visible());
  EXPECT_TRUE(F->lblHostModeHint->Visible());
}

TEST_F(MenuTest, ABaseThatCannotBeReadShowsItsMessageAndNoGameStarts) {
  StartToMenu();
  TSettings::Instance()->LastBase = QStringLiteral("missing.dat");
  PressKey(MenuForm, 'N');
  // A base that cannot be read ends the program and leaves a dialog record.
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(F->Visible());
  EXPECT_FALSE(Dialogs().Records().empty());
}

TEST_F(MenuTest, AnUnknownPlayerTypeIsRefusedWithAMessageAndTheMenuStaysUsable) {
  // PlayerType3 in the file is the third player, index 2 in PlayerType and cmbPlayerType2; 7 lies
  // past the six types 0 to 5.
  WriteSettings(QStringLiteral("[Global]\r\nFullScreen=0\r\nWidth=1280\r\nHeight=720\r\nLeft=0\r\nTop=0\r\n"
                               "[Players]\r\nPlayerType3=7\r\n"));
  StartToMenu();
  for (size_t attempt = 1; attempt <= 2; ++attempt) {
    PressKey(MenuForm, 'N');
    const auto messages = Dialogs().RecordsOf(QStringLiteral("ShowMessage"));
    // Each press of N is refused again with one more message, and HandledExceptions stays empty.
    ASSERT_EQ(messages.size(), attempt);
    EXPECT_EQ(messages.back().text, QStringLiteral("Неизвестный тип игрока 3 в настройках: 7.\n"
                                                   "Выберите тип этого игрока в разделе «Настройки»."));
    EXPECT_TRUE(MenuForm->Visible());
    EXPECT_FALSE(F->Visible());
  }
  EXPECT_TRUE(HandledExceptions().empty());

  // The settings dialog shows no type for that player; once one is chosen there, the game starts.
  Dialogs().ReplyModal([](TForm& form) {
    auto& d = dynamic_cast<TSettingsForm&>(form);
    // No item matches type 7, so the list shows none.
    EXPECT_EQ(d.cmbPlayerType2->ItemIndex(), -1);
    // Item 3 is the medium computer, so the file's 7 becomes 3 at OK.
    d.cmbPlayerType2->Select(3);
    EXPECT_TRUE(Click(d.btnOK));
  });
  PressKey(MenuForm, 'S');
  EXPECT_EQ(TSettings::Instance()->PlayerType[2], 3);
  EXPECT_TRUE(Click(MenuForm->btnNewGame));
  EXPECT_TRUE(F->Visible());
  EXPECT_FALSE(MenuForm->Visible());
  // Starting the game leaves currentRound at -1 and questionsPerRound at 8, 7, 7, 4, and the brain
  // at index 2 takes firstChanceByLevel[3], the level chosen above.
  EXPECT_EQ(currentRound, -1);
  EXPECT_EQ(questionsPerRound, (boost::array<int, 4>{{8, 7, 7, 4}}));
  EXPECT_EQ(brains[2].firstChance, firstChanceByLevel[3]);
  // The streamed front() is evaluated only when the check fails, that is when the list is
  // non-empty.
  EXPECT_TRUE(HandledExceptions().empty()) << HandledExceptions().front().toStdString();
}

TEST_F(MenuTest, SettingsAndAboutCloseTheRulesViewAndTheFullScreenChangeIsApplied) {
  StartToMenu();
  PressKey(MenuForm, 'R');
  Dialogs().ReplyModal([](TForm& form) {
    auto& dlg = dynamic_cast<TSettingsForm&>(form);
    dlg.cbFullscreen->SetChecked(true);
    EXPECT_TRUE(Click(dlg.btnOK));
  });
  PressKey(MenuForm, 'S');
  // Opening the settings closes the rules view, and the full-screen choice made at OK is applied
  // to the menu at once.
  EXPECT_FALSE(MenuForm->memoRules->Visible());
  EXPECT_TRUE(MenuForm->SheetOfGlass());
  EXPECT_EQ(MenuForm->BorderStyle(), bsNone);
  EXPECT_EQ(MenuForm->Width(), 1920);
}
