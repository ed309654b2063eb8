#include "ui/logging/PlaybackPanelRules.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaybackPanelRulesTest, MarkerGeometry) {
  const struct {
    uint32_t frame, count;
    int width, height, originY;
    int x, y, markerWidth, markerHeight;
  } cases[] = {
      // Many frames on a narrow strip: the 3-pixel minimum, centred.
      {500, 1000, 502, 8, 0, 251, 1, 3, 6},
      {0, 1000, 502, 8, 0, 1, 1, 3, 6},
      // Two frames: each a half of the width less the margin.
      {1, 2, 402, 8, 0, 102, 1, 200, 6},
      {0, 2, 402, 8, 0, -98, 1, 200, 6},
      // The client origin moves the marker down.
      {1, 2, 402, 10, 4, 102, 5, 200, 8},
      // A bookmark past the last frame stays at the right end; a strip with
      // no room keeps the minimum width.
      {5000, 10, 102, 8, 0, 97, 1, 10, 6},
      {3, 10, 1, 8, 0, 1, 1, 3, 6},
      {0, 0, 100, 8, 0, 1, 1, 3, 6},
  };
  for (const auto& c : cases) {
    const wxRect rect = GetBookmarkMarkerRect(c.frame, c.count, wxSize(c.width, c.height), c.originY);
    EXPECT_EQ(rect, wxRect(c.x, c.y, c.markerWidth, c.markerHeight))
        << c.frame << " of " << c.count << " on " << c.width << ": " << rect.x << "," << rect.y << " " << rect.width
        << "x" << rect.height;
  }
  // Frame 1 of 2 on 402 pixels spans 102 to 301.
  const wxRect span = GetBookmarkMarkerRect(1, 2, wxSize(402, 8), 0);
  EXPECT_EQ(span.GetLeft(), 102);
  EXPECT_EQ(span.GetRight(), 301);
}

TEST(PlaybackPanelRulesTest, HitTestFindsTheLowestIndexOnTopAndExcludesTheFarEdges) {
  const wxSize strip(402, 8);
  // Frames 1 and 0 of 2 do not overlap; frame 1 listed twice overlaps itself.
  const std::vector<uint32_t> frames = {1, 0, 1};
  const struct {
    wxPoint point;
    int index;
  } cases[] = {
      {{102, 1}, 0}, {{301, 6}, 0},  {{302, 3}, -1}, {{101, 3}, 1}, {{150, 0}, -1},
      {{150, 7}, -1}, {{-98, 1}, 1}, {{-99, 1}, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HitTestBookmarks(frames, 2, strip, 0, c.point), c.index) << c.point.x << "," << c.point.y;
  EXPECT_EQ(HitTestBookmarks({}, 2, strip, 0, {150, 3}), -1);
  // Overlapping markers of 1000 frames: frames 500 and 502 share pixel 252.
  EXPECT_EQ(HitTestBookmarks({502, 500}, 1000, wxSize(502, 8), 0, {252, 3}), 0);
  EXPECT_EQ(HitTestBookmarks({500, 502}, 1000, wxSize(502, 8), 0, {252, 3}), 0);
  EXPECT_EQ(HitTestBookmarks({500, 502}, 1000, wxSize(502, 8), 0, {254, 3}), 1);
}

TEST(PlaybackPanelRulesTest, PanelColourFollowsTheLoggingMode) {
  const wxColour grey(212, 208, 200);
  const struct {
    bool monitoring, recording;
    wxColour colour;
  } cases[] = {
      {false, false, grey},
      {true, false, wxColour(0, 255, 0)},
      {false, true, wxColour(255, 0, 0)},
      {true, true, wxColour(0, 255, 0)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetPanelColour(c.monitoring, c.recording, grey), c.colour) << c.monitoring << c.recording;
}

}  // namespace
