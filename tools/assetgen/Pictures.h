// Every picture of the game, each drawn by one function at the size the windows lay it out with.
#pragma once

#include <QImage>
#include <QString>

namespace art {

// The ring: hatch lights (160 x 160), the central place (394 x 392), the lever (105 x 105).
enum class Light { Black, Base, Blue, Red, White };
QImage HatchLight(Light light);
enum class PlaceState { Rest, Stopped, Spinning };
QImage Place(PlaceState state);
constexpr int kLeverFrames = 13;
QImage Lever(int frame);  // 0 at rest .. 12 pulled

// The answer clock: the seconds ring (92 x 101, empties from 20 to 0) and the dial under it.
QImage ClockSeconds(int seconds);
QImage Dial(int size);
// The viewers' pulse: 56 frames of 106 x 106 and the ring around them (122 x 122).
constexpr int kPulseFrames = 56;
QImage PulseFrame(int frame);
QImage PulseRing();

// Panels of the game screen.
enum class Verdict { Plain, Correct, Wrong };
QImage QuestionPanel(Verdict verdict);  // 856 x 219
QImage PrizeFrame();                    // 533 x 65
QImage FinalBorder();                   // 1280 x 143
QImage PlayersPanel();                  // 328 x 497
QImage PlayerMarker(int player);        // 31 x 29
QImage NumberBadge(int digit);          // 31 x 29, the digit in a white circle
// The chosen-answer frame in three pieces: the caps and a one-pixel middle that is stretched.
enum class FramePiece { Left, Middle, Right };
QImage AnswerFrame(FramePiece piece, int capWidth, int height);
enum class ButtonStyle { Go, Money };
QImage PictureButton(const QString& text, ButtonStyle style);  // 288 x 48
QImage RulesStrip(bool above);                                  // 1 x 50

// Full-screen pictures.
QImage RoundSplash(int round);  // 1280 x 1024, "Раунд 1" .. "Раунд 4"
QImage FinalSplash();           // 1280 x 1024, "Финал"
QImage MenuBackground();        // 1920 x 1080
QImage LoadingBackground();     // 1920 x 1080, its top left 800 x 600 seen
QImage Logo();                  // 1280 x 205

// The TV screen.
QImage TvBackground();                  // 1920 x 1080
enum class TvLayout { Five, Four, Three, Duel, Final };
QImage TvCards(TvLayout layout);        // 1920 x 1080, transparent
QImage TvQuestionBar(Verdict verdict);  // 1402 x 342

}  // namespace art
