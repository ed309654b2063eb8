#pragma once
// The status bar's lamps as a person sees them on screen.
#include <wx/image.h>
#include <wx/statbmp.h>

#include <vector>

#include "app/status/VexdralStatusBar.h"
#include "tests/app/WindowShot.h"

enum class Lamp { Red, Green };

// The lamps in the middle row of a picture of the lamps, left to right.
inline std::vector<Lamp> LampsIn(const wxImage& image) {
  std::vector<Lamp> lamps;
  const int y = image.GetHeight() / 2;
  bool inLamp = false;
  for (int x = 0; x < image.GetWidth(); ++x) {
    const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
    const bool red = r > 200 && g < 60 && b < 60;
    const bool green = g > 200 && r < 60 && b < 60;
    if ((red || green) && !inLamp) lamps.push_back(red ? Lamp::Red : Lamp::Green);
    inLamp = red || green;
  }
  return lamps;
}

// The lamps the status bar shows; a few grabs, as the screen may lag behind.
inline std::vector<Lamp> ShownLamps(VexdralStatusBar* bar) {
  auto* lamps = dynamic_cast<wxStaticBitmap*>(wxWindow::FindWindowByName("staticBitmap", bar));
  if (!lamps) return {};
  const std::vector<Lamp> green = {Lamp::Green, Lamp::Green};
  std::vector<Lamp> shown;
  for (int attempt = 0; attempt < 30 && shown != green; ++attempt)
    shown = LampsIn(GrabWindow(bar).GetSubImage(lamps->GetRect()));
  return shown;
}
