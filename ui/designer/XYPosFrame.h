#pragma once
// The designer's XY position window: the mouse position over the canvas in
// dashboard coordinates, as the canvas reports it.
#include <wx/textctrl.h>

#include "ui/designer/DesignerToolFrame.h"

class XYPosFrame : public DesignerToolFrame {
 public:
  enum : int { kXLabelId = 10008, kXValueId = 10009, kYLabelId = 10010, kYValueId = 10011 };

  // Both values read "0.000" until the canvas first reports a position.
  XYPosFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
             long style);

  // Shows the position under the mouse, already formatted.
  void SetPosition(const wxString& x, const wxString& y);

  wxString GetXText() const { return m_x->GetValue(); }
  wxString GetYText() const { return m_y->GetValue(); }

 private:
  wxTextCtrl* m_x = nullptr;
  wxTextCtrl* m_y = nullptr;

  wxDECLARE_ABSTRACT_CLASS(XYPosFrame);
};
