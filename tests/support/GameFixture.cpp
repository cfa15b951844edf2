#include "support/GameFixture.h"

#include "core/Audio.h"
#include "core/Base.h"
#include "core/Gfxcache.h"
#include "makebase/BaseWriter.h"
#include "platform/Random.h"
#include "platform/SoundOut.h"

#include <QDir>
#include <QFile>

namespace vqtest {

namespace {

const char* const kSettings =
    "[Global]\n"
    "FullScreen=0\nWidth=1280\nHeight=720\nLeft=0\nTop=0\n"
    "Sound=0\nSoundVolume=100\nMusic=0\nMusicVolume=100\n"
    "HostMode=0\ntwitchMechanismEnabled=0\ntwitchInteractiveEnabled=0\n"
    "LastBase=main.dat\n"
    "[Players]\n"
    "Player1=Игрок 1\nPlayerType1=0\nPlayer2=Игрок 2\nPlayerType2=0\n"
    "Player3=Игрок 3\nPlayerType3=0\nPlayer4=Игрок 4\nPlayerType4=0\n"
    "Player5=Игрок 5\nPlayerType5=0\n";

// The game folder's pictures and sounds are only read, so they are linked; its bases are copied,
// since a test may write its own beside them.
bool LinkGameFolder(const QString& workDir) {
  const QDir game(QStringLiteral(VQ_GAME_DIR));
  if (!game.exists(QStringLiteral("data")) || !game.exists(QStringLiteral("sounds"))) return false;
  const QDir work(workDir);
  for (const char* folder : {"data", "sounds"})
    if (!QFile::link(game.filePath(QLatin1String(folder)), work.filePath(QLatin1String(folder)))) return false;
  work.mkpath(QStringLiteral("base"));
  const QDir base(game.filePath(QStringLiteral("base")));
  for (const QString& name : base.entryList(QDir::Files))
    if (!QFile::copy(base.filePath(name), work.filePath(QStringLiteral("base/") + name))) return false;
  return true;
}

TForm* StandIn(const char* name) {
  TForm* form = nullptr;
  Application->CreateForm(form);
  form->SetName(QString::fromLatin1(name));
  return form;
}

}  // namespace

void GameTest::SetUp() {
  GuiTest::SetUp();
  ASSERT_TRUE(LinkGameFolder(WorkDir())) << "the game folder was not generated: build vq_game_folder";
  RandSeed(1);
  // The questions asked live for the whole run by design; each test starts a run of its own, so
  // that its draws do not depend on the tests before it.
  usedQuestionIndices.clear();

  // The windows, in the entry routine's order.
  StandIn("SplashForm");
  menu_ = StandIn("MenuForm");
  StandIn("SettingsForm");
  StandIn("AboutForm");
  Application->CreateForm(F);
  Application->CreateForm(fHostModeNew);
  Application->CreateForm(fTVScreen);

  // The loading sequence: pictures, sounds (on a silent output, so nothing is decoded), settings.
  GfxCache::Instance();
  SoundInit(0, 44100, 0, nullptr);
  AudioLoadSounds(nullptr);
  QFile file(QDir(WorkDir()).filePath(QStringLiteral("settings.cfg")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(kSettings);
  file.close();
  ASSERT_TRUE(Settings()->Load(QStringLiteral(".\\settings.cfg")));
}

void GameTest::TearDown() {
  // The close handler reaches the console and the TV screen too; a test that let one of them go
  // has left its game already.
  const auto live = [](const TForm* form) { return form && Application->IsLiveForm(form); };
  if (live(F) && live(fHostModeNew) && live(fTVScreen) && F->Visible()) LeaveGame();
  GuiTest::TearDown();
}

bool GameTest::StartGame() {
  if (!TarvexBase::Instance()->LoadFromFile(Settings()->LastBase)) return false;
  F->Show();
  return true;
}

void GameTest::LeaveGame() { F->Close(); }

void GameTest::WriteBase(const QString& fileName, const QVector<makebase::Record>& records) {
  QDir(WorkDir()).mkpath(QStringLiteral("base"));
  QFile file(QDir(WorkDir()).filePath(QStringLiteral("base/") + fileName));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(makebase::EncodeBase(records));
}

makebase::Record GameTest::Question(int round, int stage, const QString& text,
                                    std::initializer_list<QString> answers, int right,
                                    const QString& comment) {
  makebase::Record r;
  r.round = QChar(u'0' + round);
  r.stage = stage < 0 ? QChar(u' ') : QChar(u'0' + stage);
  r.text = text;
  for (const QString& a : answers) r.answers.append(a);
  r.right = QChar(u'0' + right);
  r.comment = comment;
  return r;
}

}  // namespace vqtest
