#pragma once
// A white picture for the dashboard drawing tests, kept as a PNG in the test
// output folder, and the pixel counts that judge it.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <cstdlib>

#include "tests/app/WindowShot.h"

// A white picture to draw on.
class Canvas {
 public:
  Canvas(int width, int height) : m_bitmap(width, height, 24) {
    m_dc.SelectObject(m_bitmap);
    m_dc.SetBackground(*wxWHITE_BRUSH);
    m_dc.Clear();
  }
  wxMemoryDC& Dc() { return m_dc; }
  // The pixels drawn so far, kept as a PNG under the name.
  wxImage Picture(const wxString& name) {
    // The toolkit started by the GUI tests has no image handlers of its own.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    m_dc.SelectObject(wxNullBitmap);
    wxImage image = m_bitmap.ConvertToImage();
    m_dc.SelectObject(m_bitmap);
    KeepScreenshot(image, name);
    return image;
  }

 private:
  wxBitmap m_bitmap;
  wxMemoryDC m_dc;
};

inline bool IsDark(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
}

inline bool IsWhite(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

inline bool IsColour(const wxImage& image, int x, int y, const wxColour& colour) {
  return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
         image.GetBlue(x, y) == colour.Blue();
}

// Whether the pixel is the colour or an antialiased edge of it over black:
// each channel within 110 of the colour's.
inline bool LooksLike(const wxImage& image, int x, int y, const wxColour& colour) {
  return std::abs(image.GetRed(x, y) - colour.Red()) <= 110 && std::abs(image.GetGreen(x, y) - colour.Green()) <= 110 &&
         std::abs(image.GetBlue(x, y) - colour.Blue()) <= 110;
}

// Pixels of the rectangle that are not white.
inline int Marked(const wxImage& image, const wxRect& r) {
  int count = 0;
  for (int y = r.y; y < r.GetBottom() + 1; ++y)
    for (int x = r.x; x < r.GetRight() + 1; ++x)
      if (!IsWhite(image, x, y)) ++count;
  return count;
}

inline int MarkedAll(const wxImage& image) { return Marked(image, wxRect(0, 0, image.GetWidth(), image.GetHeight())); }

inline int CountColour(const wxImage& image, const wxColour& colour) {
  int count = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) count += IsColour(image, x, y, colour);
  return count;
}
