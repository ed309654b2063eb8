/*
 * Builds the owner form from one table that ties each control id to its label and record field.
 * The same table drives both directions: Load copies a stored record into the controls, and
 * SaveValues copies the controls into a new record for the store. The base class supplies the
 * frame, the port to the vehicle database and the change flag that Load resets.
 */
#include "ui/vehicle/OwnerInfoFrame.h"

#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "app/toolwindows/ShellContext.h"

namespace {

// The fields in the order of the form; a height marks a multi-line field.
const struct {
  wxWindowID id;
  const char* label;
  // A pointer to member, so that record.*row.value reaches this row's field in whichever record is
  // at hand.
  wxString OwnerInfoRecord::*value;
  int height;
} kRows[] = {
    {OwnerInfoFrame::kName, wxTRANSLATE("Name:"), &OwnerInfoRecord::name, -1},
    {OwnerInfoFrame::kAddress, wxTRANSLATE("Address:"), &OwnerInfoRecord::address, 60},
    {OwnerInfoFrame::kPhone, wxTRANSLATE("Phone:"), &OwnerInfoRecord::phone, -1},
    {OwnerInfoFrame::kFax, wxTRANSLATE("Fax:"), &OwnerInfoRecord::fax, -1},
    {OwnerInfoFrame::kEmail, wxTRANSLATE("E-mail:"), &OwnerInfoRecord::email, -1},
    {OwnerInfoFrame::kNotes, wxTRANSLATE("Notes:"), &OwnerInfoRecord::notes, 200},
};
// Zero-based position of the notes entry in kRows. It must move with that entry, or another row
// takes the spare height.
constexpr int kNotesRow = 5;

}  // namespace

OwnerInfoFrame::OwnerInfoFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                               const wxPoint& position, const wxSize& size, long style)
    : OwnerInfoFrame(shell, CreateProgramRecordTabPort(shell), parent, id, title, position, size, style) {}

OwnerInfoFrame::OwnerInfoFrame(ShellContext& shell, std::unique_ptr<VehicleRecordTabPort> port,
                               wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                               const wxPoint& position, const wxSize& size, long style)
    : VehicleRecordFrame(shell, std::move(port), {kPanel, kSaveButton, kClearButton, kChangeMessage}) {
  wxSizer* content = CreateFrame(parent, id, title, position, size, style);
  auto* box = new wxStaticBoxSizer(new wxStaticBox(GetPanel(), wxID_ANY, _("Owner Information")), wxVERTICAL);
  content->Add(box, 1, wxEXPAND | wxALL, 5);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  grid->AddGrowableRow(kNotesRow);
  box->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  for (const auto& row : kRows)
    AddTextRow(grid, wxGetTranslation(row.label), row.id, row.height > 0, row.height, row.id == kNotes ? 1 : 0);
  FinishFrame();
}

wxTextCtrl* OwnerInfoFrame::GetText(wxWindowID id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }

void OwnerInfoFrame::Load() {
  std::unique_ptr<VehicleRecordStore> store = GetPort().OpenStore();
  const int32_t key = GetPort().GetCurrentVehicleKey();
  // Without a store the form is filled from an empty record, so the previous vehicle's texts do
  // not stay on screen.
  const OwnerInfoRecord record = store ? LoadOwnerInfoRecord(*store, key) : OwnerInfoRecord();
  for (const auto& row : kRows) GetText(row.id)->SetValue(record.*row.value);
  // Setting the texts above raised their change events.
  SetChanged(false);
}

bool OwnerInfoFrame::SaveValues(VehicleRecordStore* store, int32_t key) {
  if (!store) return false;
  OwnerInfoRecord record;
  // The record starts out empty and gets its values from kRows alone, so a field without a row
  // would reach SaveOwnerInfoRecord with its default.
  for (const auto& row : kRows) record.*row.value = GetText(row.id)->GetValue();
  return SaveOwnerInfoRecord(*store, key, record);
}

std::vector<InfoReportRow> OwnerInfoFrame::ReadReportRows(VehicleRecordStore* store, int32_t key) {
  // Reads the stored record, not the controls, so edits not yet saved are missing from these rows.
  return BuildOwnerReportRows(store ? LoadOwnerInfoRecord(*store, key) : OwnerInfoRecord());
}

wxString OwnerInfoFrame::GetReportHeading() const { return _("  <h3><u>Owner&nbsp;Info</u></h3><br>"); }

wxString OwnerInfoFrame::GetReportTitleFormat() const { return _("%s - Owner Info"); }

wxString OwnerInfoFrame::GetSaveFailedMessage() const { return _("The owner information could not be saved."); }
