// Screen animations: the pulse, the game-start splash, the hatch-ring slide, the background flash.
//
// The slide and the flash tick at the timer resolution (16 ms): the slide takes 32 ticks out and
// 31 back, about a second in all, hatch 1 moving 4 px a tick and the others keeping pace with it;
// the flash takes 5 ticks up and 17 back to black, about a third of a second.
#include "game/MainForm.h"

#include "core/Gfxcache.h"
#include "game/GameState.h"
#include "game/Hatches.h"
#include "host/uTVScreen.h"

namespace {

constexpr int kPulseFrames = 56;
constexpr int kSplashTicks = 5;

struct Offset {
  int dx, dy;
};

// Per hatch 0..5, relative to the place's left and top: the home ring and the ring turned one
// place clockwise. Hatches 1 and 4 keep their left when placed (they move straight up and down).
constexpr Offset kHome[6] = {{116, 236}, {8, 176}, {8, 56}, {116, 0}, {225, 56}, {225, 176}};
constexpr Offset kTurned[6] = {{8, 176}, {8, 56}, {116, 0}, {225, 56}, {225, 176}, {116, 236}};

// Hatch 1 sets the pace: 4 px a tick over the 120 px between its two places.
constexpr int kPaceStep = 4;
constexpr int kPaceDistance = 120;

void PlaceRing(const Offset (&ring)[6], int p, int q) {
  for (int h = 0; h < 6; ++h) {
    TImage* hatch = hatchImages[h];
    if (h != 1 && h != 4) hatch->SetLeft(p + ring[h].dx);
    hatch->SetTop(q + ring[h].dy);
  }
}

// One moving tick: hatch 1 steps on, and every other hatch goes as far along its straight line
// from one layout to the other as hatch 1 has gone along its own, so that all arrive together
// and none overshoots its place.
void MoveRing(const Offset (&from)[6], const Offset (&to)[6], int p, int q, int pace) {
  TImage* pacer = hatchImages[1];
  const int top = pacer->Top() + pace;
  pacer->SetTop(top);
  int done = pace < 0 ? q + from[1].dy - top : top - (q + from[1].dy);
  if (done < 0) done = 0;
  if (done > kPaceDistance) done = kPaceDistance;
  for (int h = 0; h < 6; ++h) {
    if (h == 1) continue;
    const int left = p + from[h].dx + (to[h].dx - from[h].dx) * done / kPaceDistance;
    const int t = q + from[h].dy + (to[h].dy - from[h].dy) * done / kPaceDistance;
    hatchImages[h]->SetBounds(left, t, hatchImages[h]->Width(), hatchImages[h]->Height());
  }
}

// One flash step of a colour channel towards full.
int Brighter(int channel) { return channel > 204 ? 255 : channel + 51; }
int Darker(int channel) { return channel < 15 ? 0 : channel - 15; }

}  // namespace

void TF::tmrPulseAnimationTimer(TObject*) {
  boost::shared_ptr<GfxCache> gfx = GfxCache::Instance();
  TPicture* frame = gfx->Pulse(unsigned(pulseFrame));
  imgPulse->Picture()->Assign(frame);
  // The TV screen's pulse follows whether it is shown or not.
  if (fTVScreen && fTVScreen->imgInteractivePulse) fTVScreen->imgInteractivePulse->Picture()->Assign(frame);
  pulseFrame = (pulseFrame + 1) % kPulseFrames;
}

void TF::tmrSplashTimer(TObject*) {
  // The splash keeps its own count: an opening spin that lands within its five seconds starts
  // the round machine, whose ticks it must not move.
  ++splashTick;
  if (splashTick >= kSplashTicks) {
    tmrSplash->SetEnabled(false);
    imgSplash->Hide();
    splashTick = 0;
  }
}

void TF::tmrLightAnimationTimer(TObject*) {
  const int p = imgPlace->Left(), q = imgPlace->Top();
  if (lightDirection) {
    // Turning out, until hatch 1 has passed the top of its turned place.
    if (imgHatch1->Top() < q + kTurned[1].dy) {
      PlaceRing(kTurned, p, q);
      lightDirection = false;
    } else {
      MoveRing(kHome, kTurned, p, q, -kPaceStep);
    }
  } else {
    // Turning back, until hatch 1 is home again.
    if (imgHatch1->Top() >= q + kHome[1].dy) {
      PlaceRing(kHome, p, q);
      tmrLightAnimation->SetEnabled(false);
      LightAskerAndChosen();
    } else {
      MoveRing(kTurned, kHome, p, q, kPaceStep);
    }
  }
}

void TF::StartFlash(TColor colour) {
  flashColor = colour;
  tmrAnimateBackground->SetEnabled(true);
}

void TF::tmrAnimateBackgroundTimer(TObject*) {
  const TColor colour = Color();
  const int red = colour & 0xFF;
  const int green = (colour >> 8) & 0xFF;
  switch (flashColor) {
    case 0x0000FF:
      SetColor(TColor(Brighter(red)));
      if (Color() == 0x0000FF) flashColor = 0;
      break;
    case 0x00FF00:
      SetColor(TColor(Brighter(green) << 8));
      if (Color() == 0x00FF00) flashColor = 0;
      break;
    case 0:
      SetColor(TColor(Darker(red) + (Darker(green) << 8)));
      if (Color() == 0) tmrAnimateBackground->SetEnabled(false);
      break;
    default:
      // No such flash: nothing to run.
      tmrAnimateBackground->SetEnabled(false);
      break;
  }
}
