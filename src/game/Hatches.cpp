// Hatch lights, light patterns and the draw of the hatches to open.
#include "game/Hatches.h"

#include "game/GameState.h"
#include "game/MainForm.h"
#include "platform/Random.h"

#include <vector>

namespace {
// B and W are short aliases for Base and White, used so each row of lightTable fits on one line.
constexpr auto B = LightColorsEnum::Base;
constexpr auto W = LightColorsEnum::White;
}  // namespace

// Each light function writes its colours here and then calls ApplyLights, so the hatch pictures
// follow this array. It starts all Black until InitLights sets every light to Base.
boost::array<LightColorsEnum, kHatchCount> lights = {
    {LightColorsEnum::Black, LightColorsEnum::Black, LightColorsEnum::Black,
     LightColorsEnum::Black, LightColorsEnum::Black, LightColorsEnum::Black}};
int lightTick = 0;
// These stay null until InitLights binds them. ApplyLights skips a null entry.
boost::array<TPicture*, kHatchCount> hatchPictures = {};
// The order must match the enum's values 0..4, because ApplyLights indexes lightPictures by a
// colour's int value.
const boost::array<QString, kLightColorCount> lightFileNames = {
    {"Data\\Black.png", "Data\\Base.png", "Data\\Blue.png", "Data\\Red.png", "Data\\White.png"}};
boost::array<boost::shared_ptr<TPicture>, kLightColorCount> lightPictures;

const boost::array<boost::array<LightColorsEnum, kHatchCount>, kLightTableRows> lightTable = {{
    {{B, W, B, B, B, B}},
    {{B, W, B, B, B, B}},
    {{B, W, W, B, B, B}},
    {{W, W, W, B, B, B}},
    {{W, W, W, W, B, B}},
    {{W, W, W, W, B, B}},
    {{W, B, W, W, W, B}},
    {{W, B, W, W, W, B}},
    {{B, B, B, W, W, W}},
    {{B, B, B, W, W, W}},
    {{B, B, B, B, W, W}},
    {{B, B, B, B, W, W}},
    {{B, B, B, B, B, W}},
    {{B, B, B, B, B, W}},
    {{B, B, B, B, B, W}},
}};

// at() throws std::out_of_range for a colour outside 0..4. A hatch whose picture is not bound, or
// whose colour picture is not loaded, is left unchanged, so a call before InitLights changes
// nothing.
void ApplyLights(const boost::array<LightColorsEnum, kHatchCount>& state) {
  for (int h = 0; h < kHatchCount; ++h) {
    const boost::shared_ptr<TPicture>& picture = lightPictures.at(static_cast<size_t>(state[h]));
    if (hatchPictures[h] && picture) hatchPictures[h]->Assign(picture.get());
  }
}

// Each call replaces every slot with a freshly loaded picture. The shared_ptr held before releases
// its picture when the slot is overwritten.
void LoadLightPictures() {
  for (int c = 0; c < kLightColorCount; ++c) {
    boost::shared_ptr<TPicture> picture(new TPicture);
    picture->LoadFromFile(lightFileNames[c]);
    lightPictures[c] = picture;
  }
}

// The pictures must be bound and loaded before ApplyLights runs. Otherwise ApplyLights would skip
// every hatch.
void InitLights() {
  lights.fill(LightColorsEnum::Base);
  for (int h = 0; h < kHatchCount; ++h) hatchPictures[h] = hatchImages[h]->Picture();
  LoadLightPictures();
  ApplyLights(lights);
}

void SetAllLights(LightColorsEnum colour) {
  lights.fill(colour);
  ApplyLights(lights);
}

void SetAllWhite() { SetAllLights(LightColorsEnum::White); }

// For example, keep = Black and colour = Blue leaves black hatches black and turns all others
// blue.
void SetLightsExcept(LightColorsEnum keep, LightColorsEnum colour) {
  for (LightColorsEnum& light : lights)
    if (light != keep) light = colour;
  ApplyLights(lights);
}

void LightChosenWhite() {
  // at() throws if chooseplayer is outside 0..5.
  lights.at(chooseplayer) = LightColorsEnum::White;
  ApplyLights(lights);
}

void LightCurrentWhite() {
  lights.at(currentHatch) = LightColorsEnum::White;
  ApplyLights(lights);
}

void LightCurrentOnly() {
  // In the final the other hatches go Base, otherwise Blue.
  lights.fill(F->finalStage > 0 ? LightColorsEnum::Base : LightColorsEnum::Blue);
  lights.at(currentHatch) = LightColorsEnum::White;
  ApplyLights(lights);
}

void LightAskerAndChosen() {
  lights.fill(LightColorsEnum::Blue);
  lights.at(currentHatch) = LightColorsEnum::White;
  lights.at(chooseplayer) = LightColorsEnum::White;
  ApplyLights(lights);
}

void MarkChosenFallen() {
  lights.at(chooseplayer) = LightColorsEnum::Red;
  ApplyLights(lights);
  F->imgPlace->Picture()->LoadFromFile("Data\\Place_red_zero.png");
}

void SetLightBlack(int hatch) {
  lights.at(hatch) = LightColorsEnum::Black;
  ApplyLights(lights);
}

// chooseplayer ends as the highest open hatch, since each open hatch overwrites it. With hatches 2
// and 4 open, it ends as 4.
void OpenChosenHatches() {
  for (int h = 0; h < kHatchCount; ++h) {
    if (!openHatches[h]) continue;
    lights[h] = LightColorsEnum::Black;
    chooseplayer = h;
  }
  ApplyLights(lights);
}

// Shifts every colour one hatch up, wrapping around. {W,B,B,B,B,B} becomes {B,W,B,B,B,B}.
void RotateLights() {
  const LightColorsEnum last = lights[kHatchCount - 1];
  for (int h = kHatchCount - 1; h > 0; --h) lights[h] = lights[h - 1];
  lights[0] = last;
  ApplyLights(lights);
}

void LightRandomStart() {
  lights.fill(LightColorsEnum::Base);
  const int r = Random(kHatchCount);
  lights[r] = LightColorsEnum::White;
  currentHatch = r;
  ApplyLights(lights);
}

// Type 1..4 picks the offsets; at() throws for any other type. Even ticks light White and odd
// ticks Red, and after each odd tick the current hatch moves on by one. With type 3 and
// currentHatch 1: tick 0 lights hatches 1, 3 and 5 white; tick 1 lights them red and sets
// currentHatch to 2. The parity comes from the shared lightTick.
void RunLightPattern(int type) {
  static const boost::array<std::vector<int>, 4> offsets = {
      {{0}, {0, 3}, {0, 2, 4}, {0, 1, 3, 4}}};
  lights.fill(LightColorsEnum::Blue);
  const int t = lightTick++;
  const int cur = currentHatch;
  for (int d : offsets.at(static_cast<size_t>(type - 1)))
    lights[(cur + d) % kHatchCount] = (t % 2 == 0) ? LightColorsEnum::White : LightColorsEnum::Red;
  if (t % 2 != 0) currentHatch = (cur + 1) % kHatchCount;
  ApplyLights(lights);
}

// lightTick must be 0..14 on entry. With lightTick 4, row 4 is shown, lightTick becomes 5 and
// currentHatch becomes 1; currentHatch only ever takes values 1..5.
void LightTableStep() {
  lights = lightTable.at(static_cast<size_t>(lightTick));
  lightTick = (lightTick + 1) % kLightTableRows;
  currentHatch = lightTick % 5 + 1;
  ApplyLights(lights);
}

// On tick 0, players still in the game light White, except hatch leader + 1. On tick 1 every light
// is Base. Hatch 0 is never lit.
void BlinkPlayers() {
  lights.fill(LightColorsEnum::Base);
  if (lightTick == 0) {
    for (int h = 1; h < kHatchCount; ++h)
      if (F->isPlayerInGame[h] && h - 1 != leader) lights[h] = LightColorsEnum::White;
  }
  lightTick = (lightTick + 1) % 2;
  ApplyLights(lights);
}

// Ticks 1 and 2 show Blue and then Red. Any other tick value restarts at White with the tick
// reset, so the cycle is White, Blue, Red.
void BlinkCurrent() {
  if (lightTick == 1) {
    lights.at(currentHatch) = LightColorsEnum::Blue;
  } else if (lightTick == 2) {
    lights.at(currentHatch) = LightColorsEnum::Red;
  } else {
    lightTick = 0;
    lights.at(currentHatch) = LightColorsEnum::White;
  }
  ++lightTick;
  ApplyLights(lights);
}

namespace {
// The leader's hatch is leader + 1, because leader counts players from 0.
bool HatchExcluded(int h, int mode) {
  if (leader != -1 && h == leader + 1) return true;
  if (mode == 8 && h >= 1 && !F->isPlayerInGame[h]) return true;
  if (F->finalStage < 1 && h == 0) return true;
  return false;
}
}  // namespace

void ChooseOpenHatches(int count, int mode) {
  openHatches.fill(false);
  // The draw goes on until count hatches are set; with fewer hatches left than asked for it
  // stops once every one that is left has been drawn, instead of drawing for ever.
  int available = 0;
  // Counting the drawable hatches first caps wanted, so the loop can always end.
  for (int h = 0; h < kHatchCount; ++h)
    if (!HatchExcluded(h, mode)) ++available;
  const int wanted = count < available ? count : available;
  int drawn = 0;
  // Hatches are drawn at random and rejected when excluded. drawn is recounted from openHatches
  // each time, so a repeated hatch adds nothing. With count ≤ 0 the loop never runs and all
  // hatches stay closed.
  while (drawn < wanted) {
    const int h = Random(kHatchCount);
    openHatches[h] = true;
    if (HatchExcluded(h, mode)) openHatches[h] = false;
    drawn = 0;
    for (bool set : openHatches) drawn += set ? 1 : 0;
  }
}
