#pragma once
// How much of a window, as shown on screen, is painted in one colour.
#include <wx/colour.h>
#include <wx/window.h>

#include "tests/app/WindowShot.h"

// The share (0 to 1) of the window's pixels in exactly that colour.
inline double PixelShare(wxWindow* window, const wxColour& colour) {
  const wxImage shot = GrabWindow(window);
  long matching = 0;
  for (int y = 0; y < shot.GetHeight(); ++y)
    for (int x = 0; x < shot.GetWidth(); ++x)
      if (shot.GetRed(x, y) == colour.Red() && shot.GetGreen(x, y) == colour.Green() &&
          shot.GetBlue(x, y) == colour.Blue())
        ++matching;
  const long all = long(shot.GetWidth()) * shot.GetHeight();
  return all > 0 ? double(matching) / all : 0.0;
}
