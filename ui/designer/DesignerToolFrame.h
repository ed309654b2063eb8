#pragma once
// The base of the designer's floating tool windows: a top-level frame owned
// by the designer frame, whose close box only hides it; the designer's View
// menu shows it again. The designer's menu keys (Ctrl+S and the others) work
// in it as in the designer frame.
#include <wx/frame.h>

class DesignerToolFrame : public wxFrame {
 public:
  // Sets nothing up; for the class factories of the tool windows.
  DesignerToolFrame() = default;
  DesignerToolFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                    const wxSize& size, long style);

 protected:
  // Widens the frame, sized to its contents, to show its title whole beside
  // the window manager's icon and boxes (some show minimize and maximize
  // boxes on a tool window too); the new width is its least.
  void WidenForTitle();

 private:
  void OnClose(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);
};
