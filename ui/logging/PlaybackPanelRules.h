#pragma once
// The playback control panel's rules apart from its windows: where the
// bookmark strip draws each bookmark's marker and which marker lies under a
// point, and the panel's colour for the logging mode.
#include <cstdint>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>

// The marker of a bookmark on frame in a log of frameCount frames, in a
// strip whose client area has that size and whose origin is at originY: at
// least 3 pixels wide, one frame's share of the width otherwise, centred on
// the frame's place along the width less 2 pixels, 1 pixel inside at the
// top and bottom.
wxRect GetBookmarkMarkerRect(uint32_t frame, uint32_t frameCount, const wxSize& client, int originY);

// The first index into frames whose marker holds point (left and top edges
// inside, right and bottom outside); -1 when none. Lower indexes are drawn
// on top, so the answer is the marker the user sees there.
int HitTestBookmarks(const std::vector<uint32_t>& frames, uint32_t frameCount, const wxSize& client, int originY,
                     const wxPoint& point);

// Green while monitoring, else red while recording, else the panel's own
// background.
wxColour GetPanelColour(bool monitoring, bool recording, const wxColour& defaultColour);
