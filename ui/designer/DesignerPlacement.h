#pragma once
// Where the designer's tool windows open: a function of the designer
// frame's screen rectangle and each window's own size, the fractions of the
// frame's size taken with integer divisions that truncate.
#include <wx/gdicmn.h>

enum class DesignerTool { ObjectProperties, ObjectView, XYPosition, FloatingStatus, NeedleTester };

// The window's top-left corner on the screen; wxDefaultPosition for the
// floating status window, which opens hidden and is placed by its user.
wxPoint PlaceDesignerTool(DesignerTool tool, const wxRect& frame, const wxSize& size);
