#include "ui/designer/XYPosFrame.h"

#include <wx/sizer.h>

#include "app/base/TextFieldFit.h"

wxIMPLEMENT_ABSTRACT_CLASS(XYPosFrame, wxFrame);

XYPosFrame::XYPosFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style)
    : DesignerToolFrame(parent, id, title, position, size, style) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
  sizer->Add(grid, 1, wxEXPAND | wxALL, 5);
  // Labels and values alike are read-only text fields, so a person can copy
  // a position out of them; each as wide and as tall as its widest text
  // needs in the platform's field (GTK pads its fields).
  const auto field = [this, grid](int fieldId, const wxString& text, const wxString& widest, long align) {
    auto* control = new wxTextCtrl(this, fieldId, text, wxDefaultPosition, wxDefaultSize,
                                   wxTE_READONLY | wxBORDER_STATIC | align, wxDefaultValidator, "text");
    FitTextFieldToWidest(control, widest);
    grid->Add(control, 0, wxEXPAND | wxALL, 5);
    return control;
  };
  const wxString widestValue = "-000.000";
  field(kXLabelId, _("X:"), _("X:"), 0);
  m_x = field(kXValueId, _("0.000"), widestValue, wxTE_RIGHT);
  field(kYLabelId, _("Y:"), _("Y:"), 0);
  m_y = field(kYValueId, _("0.000"), widestValue, wxTE_RIGHT);
  sizer->Fit(this);
  // Fitted to the fields alone, the title bar would show only "X...".
  WidenForTitle();
  Centre();
}

void XYPosFrame::SetPosition(const wxString& x, const wxString& y) {
  m_x->ChangeValue(x);
  m_y->ChangeValue(y);
}
