#pragma once
// Pictures drawn by code so that they take any size and colours: the
// check-engine lamp and the top view of a car with coloured tyres. Both
// replace the pixels of an image that already has its size; right and left
// are those of the picture, whose front is at the top.
#include "nivragfex/YGChartText.h"
#include "nivragfex/YGColor.h"
#include "nivragfex/YGImage.h"

// An engine outline in the lamp colour across the top 62 %, the caption
// fitted into the bottom 40 %.
void YGDrawCheckEngineLamp(YGImage& image, YGColor lamp, YGColor background, const YGChartText& caption);
// The car at 1 wide by 1.4 high, centred, grey, with its tyres filled in
// their colours.
void YGDrawTirePressureCar(YGImage& image, YGColor background, YGColor rightFront, YGColor rightRear,
                           YGColor leftRear, YGColor leftFront);
