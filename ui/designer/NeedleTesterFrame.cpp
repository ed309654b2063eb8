/*
 * Builds a small tool window with a check box and a slider and pushes the chosen percentage into
 * the objects of the dashboard open in the parent designer. Both controls lead to one handler,
 * which reads their states afresh at each event. The handler reaches the canvas through the parent
 * window, writes the value down the object tree and then has the canvas repaint.
 */
#include "ui/designer/NeedleTesterFrame.h"

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/designer/DashEditFrame.h"
#include "ui/designer/KelvoboardView.h"
#include "vector-dashboard/Kelvoboard.h"

wxIMPLEMENT_ABSTRACT_CLASS(NeedleTesterFrame, wxFrame);

NeedleTesterFrame::NeedleTesterFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                     const wxSize& size, long style)
    : DesignerToolFrame(parent, id, title, position, size, style) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  auto* panel = new wxPanel(this, kPanelId, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxTAB_TRAVERSAL,
                            "panel");
  sizer->Add(panel, 1, wxEXPAND | wxALL, 5);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  panel->SetSizer(row);
  // Both say what they do: a label before the box that turns the test
  // value on, and the slider shows the value it sets and its range.
  row->Add(new wxStaticText(panel, wxID_STATIC, _("Test value (%):")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 10);
  m_check = new wxCheckBox(panel, kCheckId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT,
                           wxDefaultValidator, "check");
  m_check->SetToolTip(_("Moves every needle to the slider's value"));
  row->Add(m_check, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
  m_slider = new wxSlider(panel, kSliderId, 0, 0, 100, wxDefaultPosition, wxSize(200, -1),
                          wxSL_HORIZONTAL | wxSL_VALUE_LABEL | wxSL_MIN_MAX_LABELS, wxDefaultValidator, "slider");
  row->Add(m_slider, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // Fit must come first: the minimum size is taken from the fitted frame, so the user cannot
  // shrink it until controls are cut off.
  sizer->Fit(this);
  SetMinSize(GetSize());
  Centre();
  m_slider->Bind(wxEVT_SLIDER, &NeedleTesterFrame::ApplyTestValue, this);
  m_check->Bind(wxEVT_CHECKBOX, &NeedleTesterFrame::ApplyTestValue, this);
}

double NeedleTesterFrame::TestValue(bool ticked, int sliderValue) { return ticked ? double(sliderValue) : 0.0; }

// Visibility is not asked, so hidden objects get the value too. The recursion goes as deep as the
// tree is nested.
void NeedleTesterFrame::SetTestValueBelow(KelvoObject& root, double value) {
  for (KelvoObject* child = root.GetFirstChild(); child; child = child->GetNextSibling()) {
    child->SetTestValue(value);
    SetTestValueBelow(*child, value);
  }
}

// Unticking comes through here as well: with the slider at 70 the objects get 70 while ticked and
// 0 once unticked. A parent that is no designer, or has no canvas, ends it quietly.
void NeedleTesterFrame::ApplyTestValue(wxCommandEvent&) {
  auto* designer = dynamic_cast<DashEditFrame*>(GetParent());
  KelvoboardView* canvas = designer ? designer->GetCanvas() : nullptr;
  if (!canvas) return;
  SetTestValueBelow(canvas->GetDashboard(), TestValue(m_check->GetValue(), m_slider->GetValue()));
  canvas->Refresh();
  canvas->UpdateSelection();
}
