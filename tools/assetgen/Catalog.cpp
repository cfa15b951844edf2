/*
 * Builds the two lists of pictures assetgen writes: each Picture pairs an output path and a size
 * with a function that draws it later, so nothing is drawn while the lists are built.
 * GameFolderPictures names files under "data/" in the game folder. FormPictures names each
 * resource as its form class, a slash and the component file name. Several drawers are reused
 * under different names or with different arguments. For example, QuestionPanel(Verdict::Plain)
 * appears in both lists, and TvCards(TvLayout::Final) appears twice under the TV screen.
 */
#include "Catalog.h"

#include "Pictures.h"

namespace art {

std::vector<Picture> GameFolderPictures()
{
    std::vector<Picture> all;
    // Takes `all` by reference and moves the drawer into the new entry. The lambdas passed in
    // capture the loop counter by value, so each entry keeps its own frame or number after the
    // loop has ended.
    auto add = [&](const QString& path, int w, int h, std::function<QImage()> draw) {
        all.push_back({path, QSize(w, h), std::move(draw)});
    };
    // Frame indices start at 0 but file names start at 1, so frame 0 is written as "pulse_1.png".
    for (int i = 0; i < kPulseFrames; ++i)
        add(QStringLiteral("data/pulse/pulse_%1.png").arg(i + 1), 106, 106, [i] { return PulseFrame(i); });
    // The bound is inclusive, which gives 21 pictures, 0sec through 20sec. ClockSeconds(0) draws
    // no lit segment, only the red glow round the empty ring.
    for (int i = 0; i <= 20; ++i)
        add(QStringLiteral("data/%1sec.png").arg(i), 92, 101, [i] { return ClockSeconds(i); });
    // Unlike the pulse frames, these names keep the 0-based frame index.
    for (int i = 0; i < kLeverFrames; ++i)
        add(QStringLiteral("data/рычаг_%1.png").arg(i), 105, 105, [i] { return Lever(i); });
    // Round splashes are numbered 1 to 4, and the same k goes both into the name and to
    // RoundSplash.
    for (int k = 1; k <= 4; ++k)
        add(QStringLiteral("data/splash-%1.png").arg(k), 1280, 1024, [k] { return RoundSplash(k); });
    // A plain function with no arguments converts straight to std::function<QImage()>, so no
    // lambda is needed here.
    add(QStringLiteral("data/Final.png"), 1280, 1024, FinalSplash);
    add(QStringLiteral("data/Black.png"), 160, 160, [] { return HatchLight(Light::Black); });
    add(QStringLiteral("data/Base.png"), 160, 160, [] { return HatchLight(Light::Base); });
    add(QStringLiteral("data/Blue.png"), 160, 160, [] { return HatchLight(Light::Blue); });
    add(QStringLiteral("data/Red.png"), 160, 160, [] { return HatchLight(Light::Red); });
    add(QStringLiteral("data/White.png"), 160, 160, [] { return HatchLight(Light::White); });
    // The three place pictures differ only in the PlaceState passed, and all three share one size.
    add(QStringLiteral("data/place.png"), 394, 392, [] { return Place(PlaceState::Rest); });
    add(QStringLiteral("data/Place_red_zero.png"), 394, 392, [] { return Place(PlaceState::Stopped); });
    add(QStringLiteral("data/Place_red_zero2.png"), 394, 392, [] { return Place(PlaceState::Spinning); });
    add(QStringLiteral("data/vq_quest.png"), 856, 219, [] { return QuestionPanel(Verdict::Plain); });
    add(QStringLiteral("data/quest_correct.png"), 856, 219, [] { return QuestionPanel(Verdict::Correct); });
    add(QStringLiteral("data/quest_incorrect.png"), 856, 219, [] { return QuestionPanel(Verdict::Wrong); });
    add(QStringLiteral("data/menu_bg.jpg"), 1920, 1080, MenuBackground);
    return all;
}

std::vector<Picture> FormPictures()
{
    std::vector<Picture> all;
    // Builds the path by joining the form and the component with a slash. For example, "TF" and
    // "imgPlayers.png" give "TF/imgPlayers.png". Because the form is part of the path, equal
    // component names under different forms stay distinct entries.
    auto add = [&](const char* form, const QString& component, int w, int h, std::function<QImage()> draw) {
        all.push_back({QString::fromLatin1(form) + QLatin1Char('/') + component, QSize(w, h), std::move(draw)});
    };
    // The game screen.
    for (int n = 1; n <= 5; ++n)
        add("TF", QStringLiteral("imgPlayer%1.png").arg(n), 31, 29, [n] { return PlayerMarker(n); });
    add("TF", QStringLiteral("imgPlayers.png"), 328, 497, PlayersPanel);
    add("TF", QStringLiteral("imgQuestion.png"), 856, 219, [] { return QuestionPanel(Verdict::Plain); });
    for (int n = 1; n <= 5; ++n)
        add("TF", QStringLiteral("imgNumber%1.png").arg(n), 31, 29, [n] { return NumberBadge(n); });
    add("TF", QStringLiteral("imgChAnsLeft.png"), 18, 40, [] { return AnswerFrame(FramePiece::Left, 18, 40); });
    // The middle piece is a single column one pixel wide, cut from a frame whose caps are 18 wide,
    // so the window can stretch it between the two caps.
    add("TF", QStringLiteral("imgChoosenAnswer.png"), 1, 40, [] { return AnswerFrame(FramePiece::Middle, 18, 40); });
    add("TF", QStringLiteral("imgChAnsRight.png"), 18, 40, [] { return AnswerFrame(FramePiece::Right, 18, 40); });
    add("TF", QStringLiteral("imgTicker.png"), 128, 128, [] { return Dial(128); });
    // The timer picture is the seconds ring with all 20 segments lit.
    add("TF", QStringLiteral("imgTimer.png"), 92, 101, [] { return ClockSeconds(20); });
    add("TF", QStringLiteral("imgPulseBar.png"), 122, 122, PulseRing);
    // Frame 0 is the first frame of the pulse loop.
    add("TF", QStringLiteral("imgPulse.png"), 106, 106, [] { return PulseFrame(0); });
    add("TF", QStringLiteral("imgTotalPrize.png"), 533, 65, PrizeFrame);
    add("TF", QStringLiteral("imgBorder.png"), 1280, 143, FinalBorder);
    add("TF", QStringLiteral("imgContGame.png"), 288, 48,
        [] { return PictureButton(QStringLiteral("Продолжить игру"), ButtonStyle::Go); });
    add("TF", QStringLiteral("imgTakeAMoney.png"), 288, 48,
        [] { return PictureButton(QStringLiteral("Забрать деньги"), ButtonStyle::Money); });
    // The loading screen.
    add("TSplashForm", QStringLiteral("imgMainBG.jpg"), 1920, 1080, LoadingBackground);
    add("TSplashForm", QStringLiteral("imgSplash.png"), 1280, 205, Logo);
    // The main menu's rules strips.
    add("TMenuForm", QStringLiteral("imgRulesBgUp.png"), 1, 50, [] { return RulesStrip(true); });
    add("TMenuForm", QStringLiteral("imgRulesBgDown.png"), 1, 50, [] { return RulesStrip(false); });
    // The TV screen.
    add("TfTVScreen", QStringLiteral("imgBackground.jpg"), 1920, 1080, TvBackground);
    add("TfTVScreen", QStringLiteral("imgPlayers.png"), 1920, 1080, [] { return TvCards(TvLayout::Final); });
    add("TfTVScreen", QStringLiteral("imgQuestionBar.png"), 1402, 342, [] { return TvQuestionBar(Verdict::Plain); });
    add("TfTVScreen", QStringLiteral("__imgLayoutRound1.png"), 1920, 1080, [] { return TvCards(TvLayout::Five); });
    add("TfTVScreen", QStringLiteral("__imgLayoutRound2.png"), 1920, 1080, [] { return TvCards(TvLayout::Four); });
    add("TfTVScreen", QStringLiteral("__imgLayoutRound3.png"), 1920, 1080, [] { return TvCards(TvLayout::Three); });
    add("TfTVScreen", QStringLiteral("__imgLayoutRoundDuel.png"), 1920, 1080, [] { return TvCards(TvLayout::Duel); });
    add("TfTVScreen", QStringLiteral("imgTimerBar.png"), 150, 150, [] { return Dial(150); });
    add("TfTVScreen", QStringLiteral("imgTicker.png"), 92, 101, [] { return ClockSeconds(20); });
    for (int n = 1; n <= 5; ++n)
        add("TfTVScreen", QStringLiteral("imgAnswer%1.png").arg(n), 31, 29, [n] { return NumberBadge(n); });
    add("TfTVScreen", QStringLiteral("__imgQNormal.png"), 1402, 342, [] { return TvQuestionBar(Verdict::Plain); });
    add("TfTVScreen", QStringLiteral("__imgQCorrect.png"), 1402, 342, [] { return TvQuestionBar(Verdict::Correct); });
    add("TfTVScreen", QStringLiteral("__imgQWrong.png"), 1402, 342, [] { return TvQuestionBar(Verdict::Wrong); });
    add("TfTVScreen", QStringLiteral("imgInteractivePulseBar.png"), 122, 122, PulseRing);
    add("TfTVScreen", QStringLiteral("imgInteractivePulse.png"), 106, 106, [] { return PulseFrame(0); });
    // The TV frame pieces use caps 14 wide and a height of 51, where the game screen uses 18 and
    // 40. The Middle piece is cut from a frame built with these same cap and height values.
    add("TfTVScreen", QStringLiteral("imgChosenAnswerLeft.png"), 14, 51, [] { return AnswerFrame(FramePiece::Left, 14, 51); });
    add("TfTVScreen", QStringLiteral("imgChosenAnswerRight.png"), 14, 51,
        [] { return AnswerFrame(FramePiece::Right, 14, 51); });
    add("TfTVScreen", QStringLiteral("imgChosenAnswerFill.png"), 1, 51, [] { return AnswerFrame(FramePiece::Middle, 14, 51); });
    add("TfTVScreen", QStringLiteral("__imgLayoutRoundFinal.png"), 1920, 1080, [] { return TvCards(TvLayout::Final); });
    return all;
}

}  // namespace art
