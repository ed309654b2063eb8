#pragma once
// The designer's five floating tool windows. Each is a top-level frame
// owned by the designer frame; its close box only hides it, and the
// designer's View menu shows it again. The object tree and the property
// frame have files of their own; the others' contents come with the testers.
#include <wx/frame.h>

#include "nivragfex/YGGeometry.h"

class DesignerToolFrame : public wxFrame {
 public:
  // Sets nothing up; for the class factories of the tool windows.
  DesignerToolFrame() = default;
  DesignerToolFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                    const wxSize& size, long style);

 private:
  void OnClose(wxCloseEvent& event);
};

class XYPosFrame : public DesignerToolFrame {
 public:
  using DesignerToolFrame::DesignerToolFrame;
  // Shows the position under the mouse, already formatted.
  void SetPosition(const wxString& x, const wxString& y);
};
class FloatingStatusFrame : public DesignerToolFrame {
 public:
  using DesignerToolFrame::DesignerToolFrame;
  // Lets the user click a point on the canvas; false when cancelled, and
  // the point is then unchanged.
  bool PickPoint(YGPoint& point);
};
class NeedleTesterFrame : public DesignerToolFrame {
  using DesignerToolFrame::DesignerToolFrame;
};
