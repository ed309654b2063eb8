#include "ui/vehicle/VehicleManagerDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "ui/vehicle/VehicleManager.h"

wxIMPLEMENT_CLASS(VehicleManagerDialog, wxDialog);

namespace {

// The list's columns: heading and width; the cells come in this order.
const struct {
  const char* heading;
  int width;
} kColumns[] = {
    {wxTRANSLATE("Year"), 40},
    {wxTRANSLATE("Make"), 85},
    {wxTRANSLATE("Model"), 100},
    {wxTRANSLATE("Type"), 150},
    {wxTRANSLATE("VIN"), 120},
    {wxTRANSLATE("Owner Name"), 150},
    {wxTRANSLATE("Last Diagnostic Time"), 150},
};

wxString ToWxString(const YString& text) { return wxString::FromUTF8(text.c_str()); }

}  // namespace

VehicleManagerDialog::VehicleManagerDialog(VehicleManager& manager, wxWindow* parent, wxWindowID id,
                                           const wxString& title, const wxPoint& position, const wxSize& size,
                                           long style)
    : m_manager(manager) {
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, title, position, size, style, "dialog");
  CreateControls();
  InsertColumns();
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);

  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &VehicleManagerDialog::OnItemActivated, this);
  Bind(wxEVT_BUTTON, &VehicleManagerDialog::OnNewVehicle, this, kNewVehicleId);
  Bind(wxEVT_BUTTON, &VehicleManagerDialog::OnRemoveVehicle, this, kRemoveVehicleId);
  Bind(wxEVT_BUTTON, &VehicleManagerDialog::OnVehicleSettings, this, kVehicleSettingsId);
  Bind(wxEVT_BUTTON, &VehicleManagerDialog::OnSelectVehicle, this, wxID_OK);
  Bind(wxEVT_BUTTON, &VehicleManagerDialog::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, &VehicleManagerDialog::OnClose, this);
  for (int id : {int(kRemoveVehicleId), int(kVehicleSettingsId), int(wxID_OK)})
    Bind(wxEVT_UPDATE_UI, &VehicleManagerDialog::OnUpdateNeedsSelection, this, id);

  PopulateVehicleList(m_manager.GetCurrentVehicleKey());
}

void VehicleManagerDialog::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  m_list = new wxListCtrl(this, kListId, wxDefaultPosition, wxSize(600, 300),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  m_list->SetMinSize(wxSize(600, 300));
  top->Add(m_list, 1, wxGROW | wxALL, 5);

  top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
           wxGROW | wxLEFT | wxRIGHT | wxTOP, 5);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxGROW | wxALL, 5);
  const auto addButton = [&](int id, const wxString& label) {
    auto* button = new wxButton(this, id, label);
    buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return button;
  };
  addButton(kNewVehicleId, _("&New Vehicle"));
  addButton(kRemoveVehicleId, _("&Remove Vehicle"));
  addButton(kVehicleSettingsId, _("&Vehicle Settings"));
  buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // Enter selects the highlighted vehicle; the keyboard starts in the list.
  addButton(wxID_OK, _("&Select Vehicle"))->SetDefault();
  m_list->SetFocus();
  addButton(wxID_CANCEL, _("&Cancel"));
}

void VehicleManagerDialog::InsertColumns() {
  // Every heading reads whole, in any language, and the list is wide enough
  // for all columns without scrolling.
  constexpr int kHeadingPadding = 24;
  long column = 0;
  int total = 0;
  for (const auto& c : kColumns) {
    const wxString heading = wxGetTranslation(c.heading);
    const int width = std::max(c.width, m_list->GetTextExtent(heading).GetWidth() + kHeadingPadding);
    m_list->InsertColumn(column++, heading, wxLIST_FORMAT_LEFT, width);
    total += width;
  }
  const int frame = m_list->GetSize().GetWidth() - m_list->GetClientSize().GetWidth();
  const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list);
  m_list->SetMinSize(wxSize(std::max(m_list->GetMinSize().GetWidth(), total + frame + std::max(scrollBar, 0)),
                            m_list->GetMinSize().GetHeight()));
}

void VehicleManagerDialog::PopulateVehicleList(int32_t keyToSelect) {
  m_list->Freeze();
  m_list->DeleteAllItems();
  TarnvikDatabase& database = m_manager.GetDatabase();
  YArrayUint32 keys;
  long selectRow = -1;
  if (database.GetVehicleList(keys) == TARNVIK_SUCCESS) {
    for (uint32_t i = 0; i < keys.GetCount(); ++i) {
      const uint32_t key = *keys.GetAt(i);
      YString cells[6];
      database.GetYear(key, cells[0]);
      database.GetMake(key, cells[1]);
      database.GetModel(key, cells[2]);
      database.GetType(key, cells[3]);
      database.GetVin(key, cells[4]);
      database.GetOwnerName(key, cells[5]);
      const long row = m_list->InsertItem(long(i), ToWxString(cells[0]));
      m_list->SetItemData(row, long(key));
      for (int column = 1; column < 6; ++column) m_list->SetItem(row, column, ToWxString(cells[column]));
      m_list->SetItem(row, 6, m_manager.GetLastDiagnosticTimeText(int32_t(key)));
      if (keyToSelect != -1 && uint32_t(keyToSelect) == key) selectRow = row;
    }
  }
  if (selectRow != -1) {
    m_list->EnsureVisible(selectRow);
    m_list->SetItemState(selectRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  m_list->Thaw();
  m_list->Refresh();
}

int32_t VehicleManagerDialog::GetSelectedVehicleKey() const {
  const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  return row == -1 ? -1 : int32_t(m_list->GetItemData(row));
}

bool VehicleManagerDialog::CanLeaveWithoutVehicle() {
  return m_manager.IsValidVehicleKey(m_manager.GetCurrentVehicleKey()) || !m_manager.GetDatabase().IsOpen() ||
         m_writeFailed;
}

void VehicleManagerDialog::NoteWriteResult() {
  if (m_manager.GetLastWriteStatus() != TARNVIK_SUCCESS) m_writeFailed = true;
}

void VehicleManagerDialog::OnItemActivated(wxListEvent&) {
  wxCommandEvent click(wxEVT_BUTTON, GetAffirmativeId());
  click.SetEventObject(FindWindow(GetAffirmativeId()));
  GetEventHandler()->ProcessEvent(click);
}

void VehicleManagerDialog::OnNewVehicle(wxCommandEvent&) {
  int32_t key = -1;
  if (m_manager.AddOrUpdateVehicle(this, key, true))
    PopulateVehicleList(key);
  else
    NoteWriteResult();
}

void VehicleManagerDialog::OnVehicleSettings(wxCommandEvent&) {
  int32_t key = GetSelectedVehicleKey();
  if (m_manager.AddOrUpdateVehicle(this, key, false))
    PopulateVehicleList(key);
  else
    NoteWriteResult();
}

void VehicleManagerDialog::OnRemoveVehicle(wxCommandEvent&) {
  const wxString question = _("Are you sure you want to permanently remove this vehicle from the database?\n") +
                            "\n" + _("Doing this will delete all vehicle specific information.\n");
  if (wxMessageBox(question, _("Confirm"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING | wxCENTRE, this) != wxYES) return;
  const bool deleteData =
      wxMessageBox(_("Would you also like to delete all data associated with this vehicle such as stored log files, "
                     "vehicle reports, etc.?\n"),
                   _("Confirm"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING | wxCENTRE, this) == wxYES;
  if (m_manager.DeleteVehicle(this, GetSelectedVehicleKey(), deleteData))
    PopulateVehicleList(-1);
  else
    NoteWriteResult();
}

void VehicleManagerDialog::OnSelectVehicle(wxCommandEvent& event) {
  m_chosenKey = GetSelectedVehicleKey();
  event.Skip();
}

void VehicleManagerDialog::OnCancel(wxCommandEvent& event) {
  if (CanLeaveWithoutVehicle()) {
    event.Skip();
    return;
  }
  wxMessageBox(_("You must select a vehicle!"), _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
}

void VehicleManagerDialog::OnClose(wxCloseEvent&) {
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  click.SetEventObject(FindWindow(wxID_CANCEL));
  GetEventHandler()->ProcessEvent(click);
}

void VehicleManagerDialog::OnUpdateNeedsSelection(wxUpdateUIEvent& event) {
  event.Enable(m_list->GetSelectedItemCount() > 0);
}
