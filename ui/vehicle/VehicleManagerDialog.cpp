/*
 * Shows the vehicles of the database in a list and lets the user add, edit, remove or choose one.
 * Each row carries its database key as item data, and the button handlers get the key from the
 * highlighted row. Changes go through the VehicleManager, after which the whole list is read
 * again. The dialog does not select the vehicle itself: it keeps the chosen key, which the manager
 * reads once ShowModal returns. Double-click and the close box are turned into clicks on Select
 * and Cancel, so each way out passes the same checks.
 */
#include "ui/vehicle/VehicleManagerDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "app/toolwindows/ColumnFit.h"
#include "app/toolwindows/DisplayFit.h"
#include "ui/vehicle/VehicleManager.h"

wxIMPLEMENT_CLASS(VehicleManagerDialog, wxDialog);

namespace {

// The list's column headings; the cells come in this order.
const char* const kColumns[] = {
    wxTRANSLATE("Year"),      wxTRANSLATE("Make"),       wxTRANSLATE("Model"),
    wxTRANSLATE("Type"),      wxTRANSLATE("VIN"),        wxTRANSLATE("Owner Name"),
    wxTRANSLATE("Last Diagnostic Time"),
};

wxString ToWxString(const YString& text) { return wxString::FromUTF8(text.c_str()); }

}  // namespace

VehicleManagerDialog::VehicleManagerDialog(VehicleManager& manager, wxWindow* parent, wxWindowID id,
                                           const wxString& title, const wxPoint& position, const wxSize& size,
                                           long style)
    : m_manager(manager) {
  // Keeps command events that no handler here takes from travelling on to the parent window.
  SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, title, position, size, style, "dialog");
  // The order matters: the columns need the list control, and filling the list needs both the
  // columns and the sizer, which WidenToColumns measures.
  CreateControls();
  InsertColumns();
  PopulateVehicleList(m_manager.GetCurrentVehicleKey());
  KeepListColumnsFitted(m_list);
  GetSizer()->Fit(this);
  Centre(wxBOTH);

  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &VehicleManagerDialog::OnItemActivated, this);
  Bind(wxEVT_BUTTON, &VehicleManagerDialog::OnNewVehicle, this, kNewVehicleId);
  Bind(wxEVT_BUTTON, &VehicleManagerDialog::OnRemoveVehicle, this, kRemoveVehicleId);
  Bind(wxEVT_BUTTON, &VehicleManagerDialog::OnVehicleSettings, this, kVehicleSettingsId);
  Bind(wxEVT_BUTTON, &VehicleManagerDialog::OnSelectVehicle, this, wxID_OK);
  Bind(wxEVT_BUTTON, &VehicleManagerDialog::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, &VehicleManagerDialog::OnClose, this);
  // These three buttons act on the highlighted row, so they are enabled only while there is one.
  // The casts give the list's elements one common type.
  for (int id : {int(kRemoveVehicleId), int(kVehicleSettingsId), int(wxID_OK)})
    Bind(wxEVT_UPDATE_UI, &VehicleManagerDialog::OnUpdateNeedsSelection, this, id);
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
  // The stretching spacer pushes Select and Cancel to the right edge.
  buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  // Enter selects the highlighted vehicle; the keyboard starts in the list.
  addButton(wxID_OK, _("&Select Vehicle"))->SetDefault();
  m_list->SetFocus();
  addButton(wxID_CANCEL, _("&Cancel"));
}

void VehicleManagerDialog::InsertColumns() {
  long column = 0;
  // The table holds the headings untranslated, since wxTRANSLATE only marks them; the lookup
  // happens here, when the dialog is built.
  for (const char* heading : kColumns) m_list->InsertColumn(column++, wxGetTranslation(heading), wxLIST_FORMAT_LEFT);
}

// Rebuilds all rows from the database and highlights the one with the given key. With -1, or a key
// that is not in the list, no row is highlighted.
void VehicleManagerDialog::PopulateVehicleList(int32_t keyToSelect) {
  m_list->Freeze();
  m_list->DeleteAllItems();
  TarnvikDatabase& database = m_manager.GetDatabase();
  YArrayUint32 keys;
  long selectRow = -1;
  // If the keys cannot be read, the list stays empty.
  if (database.GetVehicleList(keys) == TARNVIK_SUCCESS) {
    for (uint32_t i = 0; i < keys.GetCount(); ++i) {
      const uint32_t key = *keys.GetAt(i);
      // Constructed anew for each vehicle, so a failed read cannot show the text of the row
      // before. They fill columns 0 to 5; column 6 is the manager's time text.
      YString cells[6];
      database.GetYear(key, cells[0]);
      database.GetMake(key, cells[1]);
      database.GetModel(key, cells[2]);
      database.GetType(key, cells[3]);
      database.GetVin(key, cells[4]);
      database.GetOwnerName(key, cells[5]);
      const long row = m_list->InsertItem(long(i), ToWxString(cells[0]));
      // Row numbers and keys differ: row 0 may hold key 7. GetSelectedVehicleKey reads the key
      // back from here.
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
  WidenToColumns();
  m_list->Refresh();
}

void VehicleManagerDialog::WidenToColumns() {
  // Wide enough for every heading and cell, also after a vehicle with a
  // longer text was added, and never wider than the screen.
  WidenListToColumns(m_list);
  // The sizer measures the client area, while SetMinSize and SetSize work on the whole window, so
  // the borders are added first.
  const wxSize least = ClientToWindowSize(GetSizer()->GetMinSize());
  SetMinSize(least);
  // The window only grows here: at 640 wide with 820 needed it becomes 820, and a window the user
  // made wider keeps its size.
  if (GetSize().x < least.x) SetSize(wxSize(least.x, std::max(GetSize().y, least.y)));
  FitInsideDisplay(this);
  // Comes after the last change of size, so the columns are fitted to the final width.
  FitListColumns(m_list);
}

int32_t VehicleManagerDialog::GetSelectedVehicleKey() const {
  const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  return row == -1 ? -1 : int32_t(m_list->GetItemData(row));
}

// Cancel is allowed if the current vehicle still has its row, which it may have lost to Remove in
// this dialog. It is also allowed if the database is closed or a write has failed, since the user
// might then be unable to provide a vehicle and could not get out.
bool VehicleManagerDialog::CanLeaveWithoutVehicle() {
  return m_manager.IsValidVehicleKey(m_manager.GetCurrentVehicleKey()) || !m_manager.GetDatabase().IsOpen() ||
         m_writeFailed;
}

void VehicleManagerDialog::NoteWriteResult() {
  // A cancelled settings dialog leaves the status at success and so does not count. Later
  // successes do not clear the flag.
  if (m_manager.GetLastWriteStatus() != TARNVIK_SUCCESS) m_writeFailed = true;
}

void VehicleManagerDialog::OnItemActivated(wxListEvent&) {
  wxCommandEvent click(wxEVT_BUTTON, GetAffirmativeId());
  // Sends the click of the Select button, so OnSelectVehicle stores the key before the dialog
  // closes.
  click.SetEventObject(FindWindow(GetAffirmativeId()));
  GetEventHandler()->ProcessEvent(click);
}

void VehicleManagerDialog::OnNewVehicle(wxCommandEvent&) {
  int32_t key = -1;
  // On success key holds the new row's key, so the added vehicle is highlighted.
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
  // This answer decides only about the associated data; with No, the vehicle itself is still
  // removed.
  const bool deleteData =
      wxMessageBox(_("Would you also like to delete all data associated with this vehicle such as stored log files, "
                     "vehicle reports, etc.?\n"),
                   _("Confirm"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING | wxCENTRE, this) == wxYES;
  // No row is highlighted afterwards, so Remove, Settings and Select stay disabled until the user
  // picks one.
  if (m_manager.DeleteVehicle(this, GetSelectedVehicleKey(), deleteData))
    PopulateVehicleList(-1);
  else
    NoteWriteResult();
}

void VehicleManagerDialog::OnSelectVehicle(wxCommandEvent& event) {
  m_chosenKey = GetSelectedVehicleKey();
  // Skipping lets wxDialog's own handler end the dialog with wxID_OK; the key must be stored by
  // then.
  event.Skip();
}

void VehicleManagerDialog::OnCancel(wxCommandEvent& event) {
  if (CanLeaveWithoutVehicle()) {
    // Passes the click on to wxDialog, which closes. Without the skip, as below, the dialog stays
    // open.
    event.Skip();
    return;
  }
  wxMessageBox(_("You must select a vehicle!"), _("Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
}

void VehicleManagerDialog::OnClose(wxCloseEvent&) {
  // The close event is not skipped, so the window stays open if OnCancel refuses.
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  click.SetEventObject(FindWindow(wxID_CANCEL));
  GetEventHandler()->ProcessEvent(click);
}

void VehicleManagerDialog::OnUpdateNeedsSelection(wxUpdateUIEvent& event) {
  event.Enable(m_list->GetSelectedItemCount() > 0);
}
