#pragma once
// The hatch lights of the ring (one colour per hatch, shown by the hatch's picture), every light
// pattern the show runs, and the draw of the hatches that the mechanism opens.
#include "platform/Graphics.h"

#include <QString>
#include <boost/array.hpp>
#include <boost/shared_ptr.hpp>

enum class LightColorsEnum : int { Black = 0, Base = 1, Blue = 2, Red = 3, White = 4 };

constexpr int kHatchCount = 6;
constexpr int kLightColorCount = 5;
constexpr int kLightTableRows = 15;

// The light of each hatch, index = hatch number 0..5.
extern boost::array<LightColorsEnum, kHatchCount> lights;
// The step counter the patterns share.
extern int lightTick;
// The pictures of the hatch images imgHatch0..imgHatch5 (bound by InitLights).
extern boost::array<TPicture*, kHatchCount> hatchPictures;
// The picture file of each colour, and the pictures loaded from them at each game start.
extern const boost::array<QString, kLightColorCount> lightFileNames;
extern boost::array<boost::shared_ptr<TPicture>, kLightColorCount> lightPictures;
// The rows of the light table that the final's and the asker's spins run through.
extern const boost::array<boost::array<LightColorsEnum, kHatchCount>, kLightTableRows> lightTable;

// Each hatch picture shows a copy of the picture of its light's colour.
void ApplyLights(const boost::array<LightColorsEnum, kHatchCount>& state);
// All lights Base, the hatch pictures bound and the colour pictures loaded again.
void InitLights();
void LoadLightPictures();

void SetAllLights(LightColorsEnum colour);
void SetAllWhite();
// Every light that is not keep becomes colour.
void SetLightsExcept(LightColorsEnum keep, LightColorsEnum colour);
void LightChosenWhite();
void LightCurrentWhite();
void LightCurrentOnly();
void LightAskerAndChosen();
void MarkChosenFallen();
void SetLightBlack(int hatch);
void OpenChosenHatches();
void RotateLights();
void LightRandomStart();
void RunLightPattern(int type);
void LightTableStep();
void BlinkPlayers();
void BlinkCurrent();

// Draws count different hatches into openHatches, never the leader's, never hatch 0 outside the
// final, and with mode 8 never a fallen player's. When the exclusions leave fewer than count
// hatches, all that are left are drawn.
void ChooseOpenHatches(int count, int mode);
