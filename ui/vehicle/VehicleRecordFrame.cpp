/*
 * Runs the editing cycle the record tabs share: text edits raise one changed flag, update-UI
 * events turn it into enabled buttons and a visible message, and a successful save lowers it.
 * Values pass through a store that the port opens for each save or report, while the derived tab
 * supplies loading, writing and the report's rows. CreateFrame has to come before AddTextRow,
 * AddTextControl and FinishFrame, since these use the panel it makes.
 */
#include "ui/vehicle/VehicleRecordFrame.h"

#include <wx/button.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/base/AppIdentity.h"
#include "app/status/ReportHeader.h"
#include "app/status/ReportPrintout.h"
#include "app/toolwindows/TabReportPrintout.h"

// Only stores what it is given; the panel does not exist until CreateFrame runs, so m_panel stays
// null until then.
VehicleRecordFrame::VehicleRecordFrame(ShellContext& shell, std::unique_ptr<VehicleRecordTabPort> port,
                                       const ChangeStatusIds& ids)
    : m_port(std::move(port)), m_shell(shell), m_ids(ids) {}

wxSizer* VehicleRecordFrame::CreateFrame(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& position, const wxSize& size, long style) {
  VexdralChildFrame::Create(parent, id, title, position, size, style);
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(frameSizer);
  m_panel = new wxScrolledWindow(this, m_ids.panel, wxDefaultPosition, wxDefaultSize,
                                 wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL, "panel");
  // A wxScrolledWindow does not scroll until it has a scroll rate; steps of one pixel let the
  // scroll area match the form's exact size.
  m_panel->SetScrollRate(1, 1);
  frameSizer->Add(m_panel, 1, wxEXPAND, 5);
  auto* panelSizer = new wxBoxSizer(wxVERTICAL);
  m_panel->SetSizer(panelSizer);
  auto* content = new wxBoxSizer(wxVERTICAL);
  panelSizer->Add(content, 1, wxEXPAND | wxALL, 5);

  auto* status = new wxStaticBoxSizer(
      new wxStaticBox(m_panel, wxID_ANY, _("Change Status"), wxDefaultPosition, wxDefaultSize, 0, "groupBox"),
      wxHORIZONTAL);
  content->Add(status, 0, wxEXPAND | wxALL, 5);
  status->Add(new wxButton(m_panel, m_ids.save, _("Save Changes"), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "button"),
              0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  status->Add(new wxButton(m_panel, m_ids.clear, _("Clear Changes")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* message =
      new wxStaticText(m_panel, m_ids.message, _("You have made changes. You must click the save button to save them."),
                       wxDefaultPosition, wxDefaultSize, 0, "staticText");
  message->SetForegroundColour(wxColour(255, 0, 0));
  // Its place stays while it is hidden, so showing it moves nothing.
  status->Add(message, 0, wxALIGN_CENTER_VERTICAL | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);

  // Bound on the frame, which works because command and update-UI events travel from the controls
  // up through the panel.
  Bind(wxEVT_BUTTON, &VehicleRecordFrame::OnSaveChanges, this, m_ids.save);
  Bind(wxEVT_BUTTON, &VehicleRecordFrame::OnClearChanges, this, m_ids.clear);
  Bind(wxEVT_UPDATE_UI, &VehicleRecordFrame::OnUpdateChangeButtons, this, m_ids.save);
  Bind(wxEVT_UPDATE_UI, &VehicleRecordFrame::OnUpdateChangeButtons, this, m_ids.clear);
  Bind(wxEVT_UPDATE_UI, &VehicleRecordFrame::OnUpdateChangeMessage, this, m_ids.message);
  return content;
}

// To be called once the tab has added its rows, because FitInside measures the sizer's content as
// it is at that moment.
void VehicleRecordFrame::FinishFrame() {
  m_panel->FitInside();
  Centre(wxBOTH);
}

wxTextCtrl* VehicleRecordFrame::AddTextRow(wxFlexGridSizer* grid, const wxString& label, wxWindowID id, bool multiLine,
                                           int height, int proportion) {
  grid->Add(new wxStaticText(m_panel, wxID_STATIC, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
  return AddTextControl(grid, id, multiLine, height, proportion);
}

wxTextCtrl* VehicleRecordFrame::AddTextControl(wxFlexGridSizer* grid, wxWindowID id, bool multiLine, int height,
                                               int proportion) {
  // A multi-line field takes Tab and Enter as text instead of moving on.
  const long style = multiLine ? wxTE_MULTILINE | wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER | wxWANTS_CHARS : 0;
  auto* text = new wxTextCtrl(m_panel, id, wxEmptyString, wxDefaultPosition, wxSize(-1, height), style,
                              wxDefaultValidator, "text");
  grid->Add(text, proportion, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // SetValue raises this event as typing does, so code that fills a field has to use ChangeValue
  // or clear the flag afterwards.
  text->Bind(wxEVT_TEXT, &VehicleRecordFrame::OnTextChanged, this);
  return text;
}

void VehicleRecordFrame::OnTextChanged(wxCommandEvent& event) {
  m_changed = true;
  event.Skip();
}

void VehicleRecordFrame::OnSaveChanges(wxCommandEvent&) {
  bool saved = false;
  {
    // The inner scope ends the busy cursor and releases the store before a message box opens or
    // the notification goes out.
    wxBusyCursor busy;
    std::unique_ptr<VehicleRecordStore> store = m_port->OpenStore();
    saved = SaveValues(store.get(), m_port->GetCurrentVehicleKey());
  }
  // The edits and the flag stay, so the user can try again or clear them.
  if (!saved) {
    wxMessageBox(GetSaveFailedMessage(), _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
    return;
  }
  m_port->NotifyVehicleChanged();
  // Lowered only after the notification returns, so IsChanged still answers true to code that runs
  // during it, and a text event raised meanwhile leaves no mark.
  m_changed = false;
}

void VehicleRecordFrame::OnClearChanges(wxCommandEvent&) { Load(); }

// wxWidgets asks for this state again and again in idle time, so code that changes the flag need
// not touch the buttons itself.
void VehicleRecordFrame::OnUpdateChangeButtons(wxUpdateUIEvent& event) { event.Enable(m_changed); }

void VehicleRecordFrame::OnUpdateChangeMessage(wxUpdateUIEvent& event) { event.Show(m_changed); }

wxString VehicleRecordFrame::BuildReportBody() {
  std::unique_ptr<VehicleRecordStore> store = m_port->OpenStore();
  return BuildInfoReportBody(GetReportHeading(), ReadReportRows(store.get(), m_port->GetCurrentVehicleKey()));
}

wxPrintout* VehicleRecordFrame::CreatePrintout() {
  // The title format has to hold exactly one %s, since the product's name is the only argument.
  return CreateTabReportPrintout(*this, wxString::Format(GetReportTitleFormat(), GetProductName()), BuildReportBody());
}
