// The entry routine's windows, the loading screen's fade-in, loading and hand-over, and the
// required-files check.
#include "ShellFixture.h"

#include "core/Gfxcache.h"

#include <QRegularExpression>

using namespace vqtest;

namespace {

class SplashTest : public ShellTest {};

// The loading sequence runs in the 17th tick of the 16 ms fade timer.
constexpr int kFadeTickMs = 16;

}  // namespace

TEST_F(SplashTest, WindowsAreCreatedInOrderAndTheLoadingScreenIsTheMainWindow) {
  StartProgram();
  const std::vector<TForm*> expected = {SplashForm, MenuForm, SettingsForm, AboutForm, F};
  const auto& forms = Application->Forms();
  ASSERT_GE(forms.size(), 7u);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(forms[i], expected[i]) << i;
  EXPECT_EQ(Application->MainForm(), SplashForm);
  EXPECT_EQ(MenuForm->Name(), QStringLiteral("MenuForm"));  // the game screen shows it by name
  EXPECT_TRUE(SplashForm->Visible());
  EXPECT_FALSE(MenuForm->Visible());
  EXPECT_EQ(SplashForm->lblVersion->Caption(), QStringLiteral("v1.5"));

  ASSERT_TRUE(RunUntil([] { return MenuForm->Visible(); }, 5000));
  // Hidden for the rest of the run, never closed: it stays the main window.
  EXPECT_FALSE(SplashForm->Visible());
  EXPECT_EQ(Application->MainForm(), SplashForm);
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(SplashTest, FadesInBySeventeenStepsThenLoadsAndHandsOverAtTheSecondTick) {
  StartProgram();
  std::vector<int> opacity = {SplashForm->AlphaBlendValue()};
  for (int tick = 1; tick <= 16; ++tick) {
    Advance(kFadeTickMs);
    opacity.push_back(SplashForm->AlphaBlendValue());
    EXPECT_EQ(SplashForm->PBLoad->Position(), 0) << "loading began early, at tick " << tick;
  }
  Advance(kFadeTickMs);
  opacity.push_back(SplashForm->AlphaBlendValue());
  for (int i = 0; i <= 17; ++i) EXPECT_EQ(opacity[i], 15 * i) << "tick " << i;
  EXPECT_FALSE(SplashForm->tmrOpenSplash->Enabled());

  // Loading ran inside that tick: 127 checked files and four later steps.
  EXPECT_EQ(SplashForm->PBLoad->Max(), 133);
  EXPECT_EQ(SplashForm->PBLoad->Position(), 131);
  EXPECT_EQ(SplashForm->lblLoadState->Caption(), QStringLiteral("Загрузка завершена!"));
  EXPECT_EQ(musicSounds.size() + effectSounds.size(), 30u);
  EXPECT_TRUE(SplashForm->tmrSplash->Enabled());
  EXPECT_FALSE(FileIn(QStringLiteral("nonExistent.txt")));

  Advance(100);  // the first tick of the hand-over waits
  EXPECT_FALSE(MenuForm->Visible());
  EXPECT_TRUE(SplashForm->Visible());
  EXPECT_EQ(SplashForm->lblLoadState->Caption(), QStringLiteral("Загрузка завершена!"));
  Advance(100);
  EXPECT_TRUE(MenuForm->Visible());
  EXPECT_FALSE(SplashForm->Visible());
  EXPECT_EQ(SplashForm->imgSplash, nullptr);
  EXPECT_FALSE(SplashForm->tmrSplash->Enabled());
  EXPECT_EQ(SplashForm->AlphaBlendValue(), 255);  // no fade tick after the one that loaded
  EXPECT_TRUE(HandledExceptions().empty());
}

TEST_F(SplashTest, RequiredFilesAreTheHundredAndTwentySevenInCheckingOrder) {
  const QStringList paths = RequiredResourceFiles();
  ASSERT_EQ(paths.size(), 127);
  EXPECT_EQ(paths.first(), QStringLiteral("base\\main.dat"));
  EXPECT_EQ(paths[1], QStringLiteral("data\\0sec.png"));
  EXPECT_EQ(paths[21], QStringLiteral("data\\20sec.png"));
  EXPECT_EQ(paths[22], QStringLiteral("data\\рычаг_0.png"));
  EXPECT_EQ(paths[33], QStringLiteral("data\\рычаг_11.png"));
  EXPECT_EQ(paths[34], QStringLiteral("data\\pulse\\pulse_1.png"));
  EXPECT_EQ(paths[89], QStringLiteral("data\\pulse\\pulse_56.png"));
  EXPECT_EQ(paths[90], QStringLiteral("data\\splash-1.png"));
  EXPECT_EQ(paths[94], QStringLiteral("data\\final.png"));
  EXPECT_EQ(paths[102], QStringLiteral("data\\menu_bg.jpg"));
  EXPECT_EQ(paths[103], QStringLiteral("sounds\\question_clear.ogg"));
  EXPECT_EQ(paths[104], QStringLiteral("sounds\\vq_20sec.ogg"));
  EXPECT_EQ(paths[115], QStringLiteral("sounds\\vq_intro_Take_2.ogg"));
  EXPECT_EQ(paths.last(), QStringLiteral("sounds\\vq_true.ogg"));
  EXPECT_FALSE(paths.contains(QStringLiteral("data\\рычаг_12.png")));
  EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()).size(), 127);
}

TEST_F(SplashTest, TwoMissingFilesAreReportedInCheckingOrderAndTheProgramEnds) {
  RemoveFile(QStringLiteral("sounds/vq_true.ogg"));
  RemoveFile(QStringLiteral("data/5sec.png"));
  StartProgram();
  ASSERT_TRUE(RunUntil([] { return Application->Terminated(); }, 2000));

  EXPECT_EQ(ReadFile(QStringLiteral("nonExistent.txt")),
            QStringLiteral("data\\5sec.png\r\nsounds\\vq_true.ogg\r\n"));
  const auto boxes = Dialogs().RecordsOf(QStringLiteral("MessageDlg"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kMissingFilesMessage);
  EXPECT_EQ(boxes[0].caption, QString::number(int(TMsgDlgType::mtError)));
  EXPECT_EQ(boxes[0].flags, int(mbOK));

  // Nothing after the check: the bar stands at the 127 checked files, no sound was loaded.
  EXPECT_EQ(SplashForm->PBLoad->Position(), 127);
  EXPECT_EQ(SplashForm->lblLoadState->Caption(), QStringLiteral("Проверка ресурсов игры…"));
  EXPECT_TRUE(musicSounds.empty());
  EXPECT_TRUE(effectSounds.empty());
  Advance(1000);
  EXPECT_FALSE(MenuForm->Visible());
  EXPECT_FALSE(SplashForm->tmrSplash->Enabled());
}

TEST_F(SplashTest, AnOlderReportIsReplaced) {
  QFile old(QDir(WorkDir()).filePath(QStringLiteral("nonExistent.txt")));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("data\\old.png\r\ndata\\older.png\r\nand more\r\n");
  old.close();
  RemoveFile(QStringLiteral("data/menu_bg.jpg"));
  StartProgram();
  ASSERT_TRUE(RunUntil([] { return Application->Terminated(); }, 2000));
  EXPECT_EQ(ReadFile(QStringLiteral("nonExistent.txt")), QStringLiteral("data\\menu_bg.jpg\r\n"));
}

TEST_F(SplashTest, MissingMainBaseFailsTheCheckEvenWhenAnotherBaseIsStored) {
  ASSERT_TRUE(QFile::copy(QDir(WorkDir()).filePath(QStringLiteral("base/main.dat")),
                          QDir(WorkDir()).filePath(QStringLiteral("base/other.dat"))));
  RemoveFile(QStringLiteral("base/main.dat"));
  WriteSettings(QStringLiteral("[Global]\r\nLastBase=other.dat\r\n"));
  StartProgram();
  ASSERT_TRUE(RunUntil([] { return Application->Terminated(); }, 2000));
  EXPECT_EQ(ReadFile(QStringLiteral("nonExistent.txt")), QStringLiteral("base\\main.dat\r\n"));
}

// A file the check passes (not among the checked ones, or there but broken) that the loading
// cannot read: a message naming it, then the program ends as after the check's report.
struct LoadFailure {
  const char* name;    // of the case
  const char* path;    // in the game folder
  const char* damage;  // "remove", "folder" or the bytes written over it
  const char* named;   // the part of the message that names the file
  int barAtFailure;    // 128 while the pictures load, 129 while the sounds do
};

void PrintTo(const LoadFailure& c, std::ostream* os) { *os << c.name; }

class SplashLoadFailureTest : public ShellTest, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(SplashLoadFailureTest, TheFileIsNamedAndTheProgramEnds) {
  const LoadFailure& c = GetParam();
  const QString path = QDir(WorkDir()).filePath(QString::fromUtf8(c.path));
  const QByteArray damage = c.damage;
  if (damage == "remove" || damage == "folder") RemoveFile(QString::fromUtf8(c.path));
  if (damage == "folder") {
    ASSERT_TRUE(QDir().mkpath(path));
  }
  if (damage != "remove" && damage != "folder") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(damage);
  }
  StartProgram();
  ASSERT_TRUE(RunUntil([] { return Application->Terminated(); }, 2000)) << "the program goes on";

  const auto boxes = Dialogs().Records();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, QStringLiteral("MessageDlg"));
  EXPECT_EQ(boxes[0].caption, QString::number(int(TMsgDlgType::mtError)));
  EXPECT_TRUE(boxes[0].text.startsWith(kLoadFailedMessage.arg(QString()))) << boxes[0].text.toStdString();
  EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8(c.named))) << boxes[0].text.toStdString();
  // The reason is in the player's language too: no Latin word outside the quoted file name.
  const QString reason = QString(boxes[0].text).remove(QRegularExpression(QStringLiteral("\"[^\"]*\"")));
  EXPECT_FALSE(reason.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}")))) << reason.toStdString();
  EXPECT_TRUE(HandledExceptions().empty());
  EXPECT_EQ(SplashForm->PBLoad->Position(), c.barAtFailure);

  Advance(1000);
  EXPECT_FALSE(MenuForm->Visible());
  EXPECT_FALSE(SplashForm->tmrSplash->Enabled());
  EXPECT_FALSE(FileIn(QStringLiteral("nonExistent.txt")));
  EXPECT_FALSE(FileIn(QStringLiteral("settings.cfg")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SplashLoadFailureTest,
    ::testing::Values(LoadFailure{"LastLeverFrameMissing", "data/рычаг_12.png", "remove", "рычаг_12.png", 128},
                      LoadFailure{"CheckedPictureBroken", "data/5sec.png", "not a picture", "5sec.png", 128},
                      LoadFailure{"FolderForAPicture", "data/vq_quest.png", "folder", "vq_quest.png", 128},
                      LoadFailure{"CheckedSoundBroken", "sounds/vq_true.ogg", "not a sound", "vq_true.ogg", 129},
                      LoadFailure{"UncheckedSoundMissing", "sounds/vq_nextq.ogg", "remove", "vq_nextq.ogg", 129}),
    [](const ::testing::TestParamInfo<LoadFailure>& info) { return std::string(info.param.name); });

TEST_F(SplashTest, TheEntryRoutineTitlesTheApplicationAndReturnsZero) {
  EXPECT_EQ(RunGame(), 0);  // the message loop is the test's here: it returns once shown
  EXPECT_EQ(Application->Title(), QStringLiteral("Варновик"));
  EXPECT_EQ(Application->MainForm(), SplashForm);
  EXPECT_TRUE(SplashForm->Visible());
  EXPECT_TRUE(Dialogs().Records().empty());
}
