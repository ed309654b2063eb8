#pragma once
// The designer's five floating tool windows. Each is a top-level frame
// owned by the designer frame; its close box only hides it, and the
// designer's View menu shows it again. Their contents come with the object
// tree, the property grid and the testers; until then they are empty.
#include <wx/frame.h>

class DesignerToolFrame : public wxFrame {
 public:
  DesignerToolFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                    const wxSize& size, long style);

 private:
  void OnClose(wxCloseEvent& event);
};

class DashObjectView : public DesignerToolFrame {
  using DesignerToolFrame::DesignerToolFrame;
};
class DashObjectProperties : public DesignerToolFrame {
  using DesignerToolFrame::DesignerToolFrame;
};
class XYPosFrame : public DesignerToolFrame {
  using DesignerToolFrame::DesignerToolFrame;
};
class FloatingStatusFrame : public DesignerToolFrame {
  using DesignerToolFrame::DesignerToolFrame;
};
class NeedleTesterFrame : public DesignerToolFrame {
  using DesignerToolFrame::DesignerToolFrame;
};
