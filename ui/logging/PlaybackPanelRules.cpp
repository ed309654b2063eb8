#include "ui/logging/PlaybackPanelRules.h"

#include <algorithm>
#include <cmath>

wxRect GetBookmarkMarkerRect(uint32_t frame, uint32_t frameCount, const wxSize& client, int originY) {
  // A strip narrower than its 2-pixel margin has no room to spread the frames.
  const uint32_t span = static_cast<uint32_t>(std::max(client.GetWidth() - 2, 0));
  int width = 3;
  if (frameCount > 0) width = static_cast<int>(std::max<uint32_t>(span / frameCount, 3));
  // A bookmark past the last frame (a damaged file) stays at the right end.
  const double share = frameCount > 0 ? std::min(double(frame) / double(frameCount), 1.0) : 0.0;
  const double place = std::trunc(share * double(span));
  const int x = static_cast<int>(place) - width / 2 + 2;
  return wxRect(x, originY + 1, width, client.GetHeight() - 2);
}

int HitTestBookmarks(const std::vector<uint32_t>& frames, uint32_t frameCount, const wxSize& client, int originY,
                     const wxPoint& point) {
  for (size_t i = 0; i < frames.size(); ++i)
    if (GetBookmarkMarkerRect(frames[i], frameCount, client, originY).Contains(point)) return static_cast<int>(i);
  return -1;
}

wxColour GetPanelColour(bool monitoring, bool recording, const wxColour& defaultColour) {
  if (monitoring) return wxColour(0, 255, 0);
  if (recording) return wxColour(255, 0, 0);
  return defaultColour;
}
