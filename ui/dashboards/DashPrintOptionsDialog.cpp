/*
 * Lets the user edit a copy of a dashboard's print options in a modal dialog. The constructor
 * keeps the given values in m_options, and Create builds the controls and loads them from there.
 * OnOk copies the controls back, so a cancelled dialog still holds the values it was given. The
 * runner at the end connects this to a dashboard tab and stores the result after OK.
 */
#include "ui/dashboards/DashPrintOptionsDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>

#include "ui/dashboards/DashboardFrame.h"

wxIMPLEMENT_DYNAMIC_CLASS(DashPrintOptionsDialog, wxDialog);

namespace {

// The texts arrive untranslated, marked with wxTRANSLATE at the call so that they can be collected
// for translation, and are translated here. The order of the choices matters: the first is
// selection 0 and the second is 1, the numbers the options hold.
wxRadioBox* AddRadioBox(wxWindow* parent, wxSizer* sizer, wxWindowID id, const char* label, const char* first,
                        const char* second) {
  const wxString choices[] = {wxGetTranslation(first), wxGetTranslation(second)};
  auto* box = new wxRadioBox(parent, id, wxGetTranslation(label), wxDefaultPosition, wxDefaultSize, 2, choices, 1,
                             wxRA_SPECIFY_COLS, wxDefaultValidator, "radioBox");
  sizer->Add(box, 0, wxEXPAND | wxALL, 5);
  return box;
}

}  // namespace

// The options must be in place before Create runs, because Create sets the controls from them. The
// values follow the field order of BoxPrintOptions.
DashPrintOptionsDialog::DashPrintOptionsDialog(int textMode, int backgroundMode, int printType, bool border,
                                               wxWindow* parent, wxWindowID id, const wxString& title,
                                               const wxPoint& position, const wxSize& size, long style)
    : m_options{textMode, backgroundMode, printType, border} {
  Create(parent, id, title, position, size, style);
}

bool DashPrintOptionsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                                    const wxPoint& position, const wxSize& size, long style) {
  // Keeps the command events of the controls from travelling on to the parent window.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  // On failure no control exists yet and the control pointers stay null.
  if (!wxDialog::Create(parent, id, title, position, size, style, "dialog")) return false;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  m_textOptions = AddRadioBox(this, sizer, ID_PRINT_TEXT_OPTIONS, wxTRANSLATE("Text Options"),
                              wxTRANSLATE("Print Black Text"), wxTRANSLATE("Print Color Text"));
  m_backgroundOptions =
      AddRadioBox(this, sizer, ID_PRINT_BACKGROUND_OPTIONS, wxTRANSLATE("Background Options"),
                  wxTRANSLATE("Print Transparent Background"), wxTRANSLATE("Print Color Background"));
  m_printType = AddRadioBox(this, sizer, ID_PRINT_TYPE, wxTRANSLATE("Print Type"),
                            wxTRANSLATE("Whole Dashboard on One Page"), wxTRANSLATE("One Dashboard Item Per Page"));
  auto* group = new wxStaticBox(this, wxID_ANY, _("Other Options"), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  auto* groupSizer = new wxStaticBoxSizer(group, wxVERTICAL);
  sizer->Add(groupSizer, 0, wxEXPAND | wxALL, 5);
  // The check box is a child of the static box, not of the dialog, as wxWidgets advises for
  // controls inside a wxStaticBoxSizer.
  m_border = new wxCheckBox(group, ID_PRINT_BORDER, _("Print a Border Around Dashboard Items"), wxDefaultPosition,
                            wxDefaultSize, 0, wxDefaultValidator, "check");
  m_border->SetValue(false);
  groupSizer->Add(m_border, 0, wxALL, 5);
  // The line's 300 pixels, with a border of 5 on each side, keep the dialog's inside at least 310
  // wide.
  sizer->Add(new wxStaticLine(this, 5105, wxDefaultPosition, wxSize(300, -1), wxLI_HORIZONTAL, "staticLine"), 0,
             wxEXPAND | wxALL, 5);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 5);
  auto* ok = new wxButton(this, wxID_OK, _("&OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  // Enter anywhere in the dialog is OK.
  ok->SetDefault();
  buttons->Add(ok, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button"),
               0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  // Fitting comes after the last control is added, so that all of them count. It replaces the size
  // passed in, and centring then replaces the position.
  sizer->Fit(this);
  sizer->SetSizeHints(this);
  Centre(wxBOTH);
  // The three selections must be 0 or 1, as each radio box has two choices.
  m_textOptions->SetSelection(m_options.textMode);
  m_backgroundOptions->SetSelection(m_options.backgroundMode);
  m_printType->SetSelection(m_options.printType);
  m_border->SetValue(m_options.border);
  Bind(wxEVT_BUTTON, &DashPrintOptionsDialog::OnOk, this, wxID_OK);
  return true;
}

void DashPrintOptionsDialog::OnOk(wxCommandEvent& event) {
  m_options.textMode = m_textOptions->GetSelection();
  m_options.backgroundMode = m_backgroundOptions->GetSelection();
  m_options.printType = m_printType->GetSelection();
  m_options.border = m_border->GetValue();
  // Skipping passes the click on to wxDialog, whose own handler closes the dialog with wxID_OK.
  // Without it the dialog would stay open.
  event.Skip();
}

DialogResult RunDashPrintOptionsDialog(ShellContext&, const DialogRequest& request) {
  DialogResult result;
  auto* tab = dynamic_cast<DashboardFrame*>(request.subject);
  // A null subject or one of another type ends here with the default result, and no dialog is
  // shown.
  if (!tab) return result;
  DashBoard* dashboard = tab->GetDashboard();
  const BoxPrintOptions& current = dashboard->GetPrintOptions();
  // The options are passed by value, so the dashboard keeps its own unchanged while the dialog is
  // open.
  DashPrintOptionsDialog dialog(current.textMode, current.backgroundMode, current.printType, current.border,
                                request.parent, request.id, request.title, request.position, request.size,
                                request.style);
  result.code = dialog.ShowModal();
  if (result.code == wxID_OK) {
    // This refers into the dialog, so it must be used before the dialog goes out of scope.
    const BoxPrintOptions& chosen = dialog.GetOptions();
    dashboard->SetPrintOptions(chosen.textMode, chosen.backgroundMode, chosen.printType, chosen.border);
  }
  return result;
}
