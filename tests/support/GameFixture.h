#pragma once
// GameTest: the game built as the program builds it, for tests of the game screen and the show.
//
//   class RoundsTest : public vqtest::GameTest {};
//   TEST_F(RoundsTest, Something) {
//     Settings()->PlayerType = {{1, 2, 3, 4, 5}};  // any settings field, before StartGame
//     StartGame();                                  // loads the base and shows F, as the menu does
//     ASSERT_TRUE(RunUntil([] { return F->gameState == 1; }, 60000));
//   }
//
// SetUp (after GuiTest's: offscreen Qt, virtual time, scripted dialogs, a temporary working
// folder):
//   1. links the generated game folder's data\ and sounds\ into the working folder and copies its
//      base\ (the test fails when the folder was not generated);
//   2. creates the windows in the entry routine's order: stand-ins for the loading screen (the
//      application's main window) and the main menu (a plain form named "MenuForm", which F's
//      close handler shows again), two further stand-ins for the settings dialog and the About
//      box, then F (TF), fHostModeNew (TfHostModeNew) and fTVScreen (TfTVScreen);
//   3. loads as the loading sequence does: the picture cache (GfxCache::Instance), the sounds
//      (AudioLoadSounds on a silent output: every sound call works, nothing is decoded or heard)
//      and the settings (TSettings::Instance()->Load) from a settings.cfg that the fixture
//      writes: five human players named "Игрок 1" .. "Игрок 5", sound and music off, windowed
//      1280 x 720 at 0, 0, host mode and the chat options off, LastBase "main.dat" (the default
//      base).
//
// TearDown closes F when it is still shown, as its close box does, before the windows go.
//
// StartGame() does what the menu's "Новая игра" does for the game screen: TarvexBase::Instance()
// ->LoadFromFile(TSettings.LastBase), then F->Show() (which runs TF::FormShow). It returns false
// when the base could not be loaded. LeaveGame() closes F as its close box does.
//
// Small bases: WriteBase(fileName, records) writes base\<fileName> with the makebase encoder;
// UseBase(fileName) makes it the base the next StartGame loads. Question() builds one record.
//
// The random generator is seeded with 1 at SetUp, as at program start.
#include "support/Harness.h"

#include "core/Settings_impl.h"
#include "game/MainForm.h"
#include "host/uHostModeNew.h"
#include "host/uTVScreen.h"

#include <QVector>
#include <initializer_list>

namespace makebase {
struct Record;
}

namespace vqtest {

class GameTest : public GuiTest {
protected:
  void SetUp() override;
  // A game still on the screen is left as the program leaves it (the window's close), so the
  // next test in the same process starts as the next game of a running program does.
  void TearDown() override;

  TSettings* Settings() const { return TSettings::Instance(); }
  bool StartGame();
  void LeaveGame();

  // The stand-in main menu (F's close handler shows it).
  TForm* Menu() const { return menu_; }

  void WriteBase(const QString& fileName, const QVector<makebase::Record>& records);
  void UseBase(const QString& fileName) { Settings()->LastBase = fileName; }
  // A question record: round 1..5, stage (-1 none, 0..3), text, answers, right answer index.
  static makebase::Record Question(int round, int stage, const QString& text,
                                   std::initializer_list<QString> answers, int right,
                                   const QString& comment = QString());

private:
  TForm* menu_ = nullptr;
};

}  // namespace vqtest
