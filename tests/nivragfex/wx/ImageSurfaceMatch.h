#pragma once
// Whether a picture read back from a window or a bitmap shows what the same
// drawing gives on a cairo image surface of its size.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <functional>

// Expects a mean difference under 2 of 255 in each colour channel.
inline void ExpectMatchesImageSurface(const wxImage& picture,
                                      const std::function<void(cairo_t* cr, int width, int height)>& draw) {
  const int width = picture.GetWidth();
  const int height = picture.GetHeight();
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  draw(cr, width, height);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  double difference[3] = {0, 0, 0};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
      const int expected[3] = {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
      const int actual[3] = {picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
      for (int c = 0; c < 3; ++c) difference[c] += std::abs(expected[c] - actual[c]);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  for (int c = 0; c < 3; ++c) EXPECT_LT(difference[c] / (width * height), 2.0) << "channel " << c;
}
