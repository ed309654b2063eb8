/*
 * Shows and saves the current vehicle's record, with its weight in two linked units. A table ties
 * the single-line texts to their record fields, while weight and notes are handled by hand next to
 * each loop over it. Load fills the controls and the main window's status bar, and SaveValues
 * gathers the controls into a new record. Weight is stored in pounds; the kilogram control is
 * derived from it, and an edit of either control rewrites the other through ConvertWeight, with
 * m_suppress keeping that rewrite from being taken for another edit.
 */
#include "ui/vehicle/VehicleInfoFrame.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "app/toolwindows/ShellContext.h"

namespace {

// The single-line texts in the order of the form, with their record fields.
const struct {
  wxWindowID id;
  const char* label;
  wxString VehicleInfoRecord::*value;
} kTextRows[] = {
    {VehicleInfoFrame::kVin, wxTRANSLATE("VIN:"), &VehicleInfoRecord::vin},
    {VehicleInfoFrame::kYear, wxTRANSLATE("Year:"), &VehicleInfoRecord::year},
    {VehicleInfoFrame::kMake, wxTRANSLATE("Make:"), &VehicleInfoRecord::make},
    {VehicleInfoFrame::kModel, wxTRANSLATE("Model:"), &VehicleInfoRecord::model},
    {VehicleInfoFrame::kType, wxTRANSLATE("Type:"), &VehicleInfoRecord::type},
    {VehicleInfoFrame::kRegistration, wxTRANSLATE("Registration:"), &VehicleInfoRecord::registration},
    {VehicleInfoFrame::kEngine, wxTRANSLATE("Engine:"), &VehicleInfoRecord::engine},
    {VehicleInfoFrame::kTransmission, wxTRANSLATE("Transmission:"), &VehicleInfoRecord::transmission},
};

}  // namespace

VehicleInfoFrame::VehicleInfoFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id,
                                   const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : VehicleInfoFrame(shell, CreateProgramRecordTabPort(shell), parent, id, title, position, size, style) {}

VehicleInfoFrame::VehicleInfoFrame(ShellContext& shell, std::unique_ptr<VehicleRecordTabPort> port,
                                   wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& position, const wxSize& size, long style)
    : VehicleRecordFrame(shell, std::move(port), {kPanel, kSaveButton, kClearButton, kChangeMessage}) {
  // CreateFrame runs first, as the argument, and returns the sizer that CreateControls fills.
  CreateControls(CreateFrame(parent, id, title, position, size, style));
  FinishFrame();
}

void VehicleInfoFrame::CreateControls(wxSizer* content) {
  wxScrolledWindow* panel = GetPanel();
  auto* box = new wxStaticBoxSizer(new wxStaticBox(panel, wxID_ANY, _("Vehicle Information")), wxHORIZONTAL);
  content->Add(box, 1, wxEXPAND | wxALL, 5);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  // Zero-based row of the notes: the eight entries of kTextRows take rows 0 to 7 and the weight
  // row 8. A new text row moves the notes down, and this number must follow.
  grid->AddGrowableRow(9);
  box->Add(grid, 1, wxEXPAND | wxALL, 5);

  for (const auto& row : kTextRows) AddTextRow(grid, wxGetTranslation(row.label), row.id);

  grid->Add(new wxStaticText(panel, wxID_STATIC, _("Weight:")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
  auto* weight = new wxBoxSizer(wxHORIZONTAL);
  // Both weight controls share one sizer, so together they fill a single cell. The grid places
  // items two to a row, and a loose extra item would shift everything after it.
  grid->Add(weight, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL, 0);
  m_pounds = AddWeight(weight, _("Pounds:"), kPounds);
  m_kilograms = AddWeight(weight, _("Kilograms:"), kKilograms);

  // Three labels stacked in one cell, for the same reason: they all describe the one notes field
  // beside them.
  auto* notesLabels = new wxBoxSizer(wxVERTICAL);
  grid->Add(notesLabels, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 0);
  notesLabels->Add(new wxStaticText(panel, wxID_STATIC, _("Notes:"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
                   0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxTOP, 5);
  notesLabels->Add(
      new wxStaticText(panel, wxID_STATIC, _("Modifications:"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0,
      wxALIGN_RIGHT | wxLEFT | wxRIGHT, 5);
  notesLabels->Add(
      new wxStaticText(panel, wxID_STATIC, _("Customizations:"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0,
      wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 5);
  AddTextControl(grid, kNotes, true, 200, 1);

  // Spin and text events are command events and travel up from the control to this frame, where
  // the id tells the two weights apart. Both kinds are bound because typing raises only the text
  // event.
  Bind(wxEVT_SPINCTRL, &VehicleInfoFrame::OnPoundsChanged, this, kPounds);
  Bind(wxEVT_TEXT, &VehicleInfoFrame::OnPoundsText, this, kPounds);
  Bind(wxEVT_SPINCTRL, &VehicleInfoFrame::OnKilogramsChanged, this, kKilograms);
  Bind(wxEVT_TEXT, &VehicleInfoFrame::OnKilogramsText, this, kKilograms);
}

wxSpinCtrl* VehicleInfoFrame::AddWeight(wxSizer* row, const wxString& label, wxWindowID id) {
  row->Add(new wxStaticText(GetPanel(), wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM,
           5);
  auto* spin = new wxSpinCtrl(GetPanel(), id, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, kMaxWeight, 0,
                              "wxSpinCtrl");
  row->Add(spin, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  return spin;
}

// Null when the id has no window or belongs to another kind of control, such as kPounds. Load and
// SaveValues use the result unchecked, so each id in kTextRows must have its text control.
wxTextCtrl* VehicleInfoFrame::GetText(wxWindowID id) const { return dynamic_cast<wxTextCtrl*>(FindWindow(id)); }

void VehicleInfoFrame::Load() {
  std::unique_ptr<VehicleRecordStore> store = GetPort().OpenStore();
  const int32_t key = GetPort().GetCurrentVehicleKey();
  const VehicleInfoRecord record = store ? LoadVehicleInfoRecord(*store, key) : VehicleInfoRecord();
  for (const auto& row : kTextRows) GetText(row.id)->SetValue(record.*row.value);
  // The limit is applied while the value is still unsigned: a stored 4000000000 becomes
  // kMaxWeight, where a direct cast to int would turn it negative.
  m_pounds->SetValue(static_cast<int>(std::min<uint32_t>(record.pounds, kMaxWeight)));
  m_kilograms->SetValue(PoundsToKilograms(record.pounds));
  GetText(kNotes)->SetValue(record.notes);

  // The bar may be absent or have too few fields, and then the text is skipped. The texts are read
  // back from the controls, so this must come after they are filled; the owner has no control here
  // and comes from the record.
  if (wxStatusBar* bar = GetShell().GetStatusBar(); bar && bar->GetFieldsCount() > kStatusField)
    bar->SetStatusText(BuildVehicleStatusText(record.owner, GetText(kYear)->GetValue(), GetText(kMake)->GetValue(),
                                              GetText(kModel)->GetValue(), GetText(kType)->GetValue()),
                       kStatusField);
  // Setting the texts above raised their change events.
  SetChanged(false);
}

bool VehicleInfoFrame::SaveValues(VehicleRecordStore* store, int32_t key) {
  if (!store) return false;
  VehicleInfoRecord record;
  for (const auto& row : kTextRows) record.*row.value = GetText(row.id)->GetValue();
  // Negative values are cut to 0 before the cast, since -1 would be stored as 4294967295. The
  // kilograms are not saved.
  record.pounds = static_cast<uint32_t>(std::max(0, m_pounds->GetValue()));
  record.notes = GetText(kNotes)->GetValue();
  return SaveVehicleInfoRecord(*store, key, record);
}

std::vector<InfoReportRow> VehicleInfoFrame::ReadReportRows(VehicleRecordStore* store, int32_t key) {
  // Takes the rows from the store, so changes still waiting in the controls are not reported.
  return BuildVehicleReportRows(store ? LoadVehicleInfoRecord(*store, key) : VehicleInfoRecord());
}

wxString VehicleInfoFrame::GetReportHeading() const { return _("  <h3><u>Vehicle&nbsp;Info</u></h3><br>"); }

wxString VehicleInfoFrame::GetReportTitleFormat() const { return _("%s - Vehicle Info"); }

wxString VehicleInfoFrame::GetSaveFailedMessage() const { return _("The vehicle information could not be saved."); }

void VehicleInfoFrame::ConvertWeight(wxSpinCtrl* from) {
  // Only the other control is written; the one being edited keeps its number. Without the flag,
  // the text event of that write would convert back and overwrite the input: 100 pounds is about
  // 45 kilograms, but 45 kilograms is about 99 pounds. The flag can be dropped right after
  // SetValue because an event raised inside it is handled before it returns.
  m_suppress = true;
  if (from == m_pounds)
    m_kilograms->SetValue(PoundsToKilograms(m_pounds->GetValue()));
  else
    m_pounds->SetValue(KilogramsToPounds(m_kilograms->GetValue()));
  m_suppress = false;
  SetChanged(true);
}

// No check of m_suppress is needed here, as SetValue on a spin control raises no spin event. If
// one click brings both a spin and a text event, the second conversion starts from the same number
// and gives the same result.
void VehicleInfoFrame::OnPoundsChanged(wxSpinEvent&) { ConvertWeight(m_pounds); }

void VehicleInfoFrame::OnKilogramsChanged(wxSpinEvent&) { ConvertWeight(m_kilograms); }

// Typing raises only the text event; the twin's text change that the
// conversion may cause is the tab's own and is ignored.
void VehicleInfoFrame::OnPoundsText(wxCommandEvent&) {
  if (!m_suppress) ConvertWeight(m_pounds);
}

void VehicleInfoFrame::OnKilogramsText(wxCommandEvent&) {
  if (!m_suppress) ConvertWeight(m_kilograms);
}
