/*
 * Computes start positions for the designer's tool windows from percentages of the frame or
 * display size.
 */
#include "ui/designer/DesignerPlacement.h"

wxPoint PlaceDesignerTool(DesignerTool tool, const wxRect& frame, const wxSize& size) {
  // For a frame at x 100, 1000 wide, and a tool 200 wide: 100 + 1000 - 50 - 200 - 1 = 849.
  const int rightEdge = frame.x + frame.width - frame.width * 5 / 100 - size.x - 1;
  switch (tool) {
    case DesignerTool::ObjectProperties:
      return wxPoint(rightEdge, frame.y + frame.height - frame.height * 20 / 100 - size.y - 1);
    case DesignerTool::ObjectView:
      return wxPoint(frame.width * 5 / 100, frame.height * 50 / 100);
    case DesignerTool::XYPosition:
      return wxPoint(10, 60);
    case DesignerTool::NeedleTester:
      return wxPoint(rightEdge, frame.height * 10 / 100);
    case DesignerTool::FloatingStatus:
      break;
  }
  return wxDefaultPosition;
}

// Centres the window in the horizontal half away from the cursor: on a 1920 by 1080 display with
// the cursor at (100, 100), the centre is (1440, 270).
wxPoint PlaceFloatingStatus(const wxSize& display, const wxPoint& cursor, const wxSize& size) {
  const int x = cursor.x < display.x / 2 ? display.x * 75 / 100 : display.x * 25 / 100;
  const int y = cursor.y < display.y / 2 ? display.y * 25 / 100 : display.y * 75 / 100;
  return wxPoint(x - size.x / 2, y - size.y / 2);
}
