#pragma once
// Where the designer's tool windows open: a function of the designer
// frame's screen rectangle and each window's own size, the fractions of the
// frame's size taken with integer divisions that truncate.
#include <wx/gdicmn.h>

enum class DesignerTool { ObjectProperties, ObjectView, XYPosition, FloatingStatus, NeedleTester };

// The window's top-left corner on the screen; wxDefaultPosition for the
// floating status window, which opens hidden and is placed by its user.
wxPoint PlaceDesignerTool(DesignerTool tool, const wxRect& frame, const wxSize& size);

// Where the floating status window moves during a pick, out of the
// cursor's way: its centre at 75 % or 25 % of the display's width, in the
// half the cursor is not in, and at 25 % or 75 % of its height, in the half
// the cursor is in. The top-left corner on the screen.
wxPoint PlaceFloatingStatus(const wxSize& display, const wxPoint& cursor, const wxSize& size);
