#include "ui/designer/XYPosFrame.h"

#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(XYPosFrame, wxFrame);

XYPosFrame::XYPosFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style)
    : DesignerToolFrame(parent, id, title, position, size, style) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
  sizer->Add(grid, 1, wxEXPAND | wxALL, 5);
  // Labels and values alike are read-only text fields, so a person can copy
  // a position out of them. Where the platform's field needs more room than
  // the given width for its text (GTK pads its fields), it gets that room.
  const auto field = [this, grid](int fieldId, const wxString& text, const wxString& widest, int width, long align) {
    auto* control = new wxTextCtrl(this, fieldId, text, wxDefaultPosition, wxSize(width, 15),
                                   wxTE_READONLY | wxBORDER_STATIC | align, wxDefaultValidator, "text");
    const wxSize fits = control->GetSizeFromTextSize(control->GetTextExtent(widest));
    control->SetMinSize(wxSize(std::max(width, fits.x), 15));
    grid->Add(control, 0, wxEXPAND | wxALL, 5);
    return control;
  };
  const wxString widestValue = "-000.000";
  field(kXLabelId, _("X:"), _("X:"), 30, 0);
  m_x = field(kXValueId, _("0.000"), widestValue, 50, wxTE_RIGHT);
  field(kYLabelId, _("Y:"), _("Y:"), 30, 0);
  m_y = field(kYValueId, _("0.000"), widestValue, 50, wxTE_RIGHT);
  sizer->Fit(this);
  // Fitted to the fields alone, the title bar would show only "X...".
  WidenForTitle();
  Centre();
}

void XYPosFrame::SetPosition(const wxString& x, const wxString& y) {
  m_x->ChangeValue(x);
  m_y->ChangeValue(y);
}
