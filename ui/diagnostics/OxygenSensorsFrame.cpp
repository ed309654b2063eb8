/*
 * Runs the oxygen sensors tab: a button requests the readings, and a choice of sensor decides
 * whose tests the list shows. OnReadTestResults only posts a command; the data comes in through
 * OnOxygenSensorResults, which stores it, refills the choice and redraws the texts.
 * RefreshTestResults is the one route from stored results to the list's value columns, and
 * ClearReadings, the choice handler and the report all use it. The flag m_resultsReceived tells
 * real choice entries from the placeholders ClearReadings puts in. Create has to build the
 * controls and the list's rows before any of these run.
 */
#include "ui/diagnostics/OxygenSensorsFrame.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/base/AppIdentity.h"
#include "app/toolwindows/ShellContext.h"
#include "app/status/ReportHeader.h"
#include "app/status/ReportPrintout.h"
#include "app/toolwindows/ColumnFit.h"
#include "app/toolwindows/TabReportPrintout.h"
#include "ui/diagnostics/OxygenSensorGraphPanel.h"
#include "ui/diagnostics/OxygenSensorRules.h"

namespace {

const char* const kListColumns[] = {
    wxTRANSLATE("Test ID"), wxTRANSLATE("Description"), wxTRANSLATE("Value"),
    wxTRANSLATE("Minimum"), wxTRANSLATE("Maximum"),     wxTRANSLATE("Units"),
};
// Positions in kListColumns and in the list control; both have to keep this order.
enum ListColumn { kColumnTestId, kColumnDescription, kColumnValue, kColumnMinimum, kColumnMaximum, kColumnUnits };

// Where slot n's label and status sit among the sixteen grid texts: slots 0-3
// fill the left column, 4-7 the right one.
size_t LabelIndex(uint32_t slot) { return (slot % 4) * 4 + (slot / 4) * 2; }

const wxColour kPresentColour(0, 0, 255);
const wxColour kNotPresentColour(255, 0, 0);

}  // namespace

wxIMPLEMENT_CLASS(OxygenSensorsFrame, VexdralChildFrame);

wxBEGIN_EVENT_TABLE(OxygenSensorsFrame, VexdralChildFrame)
  EVT_BUTTON(OxygenSensorsFrame::kReadId, OxygenSensorsFrame::OnReadTestResults)
  EVT_UPDATE_UI(OxygenSensorsFrame::kReadId, OxygenSensorsFrame::OnUpdateReadTestResults)
  EVT_CHOICE(OxygenSensorsFrame::kSensorChoiceId, OxygenSensorsFrame::OnSensorSelected)
  EVT_UPDATE_UI(OxygenSensorsFrame::kSensorChoiceId, OxygenSensorsFrame::OnUpdateSensorChoice)
wxEND_EVENT_TABLE()

OxygenSensorsFrame::OxygenSensorsFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id,
                                       const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : m_shell(shell) {
  // The control pointers are nulled before Create, which is where they get their values.
  Init();
  Create(parent, id, title, position, size, style);
}

OxygenSensorsFrame::~OxygenSensorsFrame() = default;

void OxygenSensorsFrame::Init() {
  m_locationTexts.fill(nullptr);
  m_fuelSystem1 = m_fuelSystem2 = nullptr;
  m_sensorChoice = nullptr;
  m_testList = nullptr;
  m_graph = nullptr;
  m_resultsReceived = false;
}

bool OxygenSensorsFrame::Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                                const wxPoint& position, const wxSize& size, long style) {
  // On failure no controls exist, and the pointers stay null as Init left them.
  if (!VexdralChildFrame::Create(parent, id, title, position, size, style)) return false;
  CreateControls();
  for (size_t i = 0; i < std::size(kListColumns); ++i)
    m_testList->InsertColumn(long(i), wxGetTranslation(kListColumns[i]), wxLIST_FORMAT_LEFT);
  // The rows are inserted once, with null for "no sensor". Test id, description and unit are
  // written only here; later updates overwrite just the three value columns of these same rows.
  for (const OxygenSensorTestRow& row : BuildOxygenSensorTestRows(nullptr)) {
    const long item = m_testList->InsertItem(m_testList->GetItemCount(), row.testId);
    m_testList->SetItem(item, kColumnDescription, row.description);
    m_testList->SetItem(item, kColumnValue, row.value);
    m_testList->SetItem(item, kColumnMinimum, row.minimum);
    m_testList->SetItem(item, kColumnMaximum, row.maximum);
    m_testList->SetItem(item, kColumnUnits, row.units);
  }
  // Needs both the controls and the rows above, as it writes into them.
  ClearReadings();
  // The descriptions read whole; the units column takes the rest.
  KeepListColumnsFitted(m_testList, kColumnDescription);
  return true;
}

void OxygenSensorsFrame::CreateControls() {
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(frameSizer);
  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  // Upper and lower half have the same proportion, so they share the extra height equally.
  frameSizer->Add(upper, 1, wxEXPAND, 5);
  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  frameSizer->Add(lower, 1, wxEXPAND, 5);

  auto* left = new wxBoxSizer(wxVERTICAL);
  upper->Add(left, 0, wxLEFT | wxTOP, 5);
  left->Add(new wxButton(this, kReadId, _("Read O2 Sensor Test Results")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

  // The static box is created before the texts it surrounds, so that it lies behind its siblings.
  auto* locations = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Oxygen Sensor Locations")), wxVERTICAL);
  left->Add(locations, 0, wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER_HORIZONTAL, 5);
  // Seven columns: label, dash, status, gap, label, dash, status. Each pass of the loop below has
  // to add exactly seven items, or the later rows shift sideways.
  auto* grid = new wxFlexGridSizer(7, 0, 0);
  locations->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL, 5);
  const auto addText = [&](size_t index) {
    // Created empty; ClearReadings supplies the first texts. The window owns the control, and the
    // array only refers to it.
    m_locationTexts[index] = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    grid->Add(m_locationTexts[index], 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
  };
  const auto addDash = [&] {
    grid->Add(new wxStaticText(this, wxID_STATIC, _("-")), 0,
              wxBOTTOM | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL, 5);
  };
  for (uint32_t row = 0; row < 4; ++row) {
    addText(row * 4);
    addDash();
    addText(row * 4 + 1);
    // A flex grid column is as wide as its widest item, so the 20 in the first row sets the gap
    // for all four rows.
    grid->Add(row == 0 ? 20 : 5, 5, 0, 0, 5);
    addText(row * 4 + 2);
    addDash();
    addText(row * 4 + 3);
  }

  auto* fuelSystems = new wxBoxSizer(wxHORIZONTAL);
  left->Add(fuelSystems, 0, wxEXPAND, 5);
  const auto addFuelSystem = [&](const wxString& caption) {
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, caption), wxVERTICAL);
    fuelSystems->Add(box, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* text = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    box->Add(text, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    return text;
  };
  m_fuelSystem1 = addFuelSystem(_("Fuel System 1 Status"));
  m_fuelSystem2 = addFuelSystem(_("Fuel System 2 Status"));

  auto* right = new wxBoxSizer(wxVERTICAL);
  upper->Add(right, 1, wxEXPAND | wxALL, 5);
  auto* sensorRow = new wxBoxSizer(wxHORIZONTAL);
  right->Add(sensorRow, 0, wxEXPAND, 5);
  sensorRow->Add(new wxStaticText(this, wxID_STATIC, _("Oxygen Sensor:")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  m_sensorChoice = new wxChoice(this, kSensorChoiceId);
  sensorRow->Add(m_sensorChoice, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  // A stretching spacer with the same proportion as the choice, which keeps the choice from taking
  // the whole free width.
  sensorRow->Add(5, 5, 1, 0, 5);
  m_testList = new wxListCtrl(this, kTestListId, wxDefaultPosition, wxSize(100, 200), wxLC_REPORT);
  right->Add(m_testList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

  m_graph = new OxygenSensorGraphPanel(this, kGraphId, wxDefaultPosition, wxDefaultSize,
                                       wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
  lower->Add(m_graph, 1, wxEXPAND | wxALL, 5);
}

void OxygenSensorsFrame::OnReadTestResults(wxCommandEvent&) {
  // Without a usable connection nothing is posted, and the readings shown stay as they are.
  if (!m_shell.CheckConnectionForOperation(false)) return;
  m_shell.PostCommand(ObdCmdReadOxygenSensorsEvent());
}

// The button stays enabled even when there is no connection; that is checked on the click.
void OxygenSensorsFrame::OnUpdateReadTestResults(wxUpdateUIEvent& event) { event.Enable(true); }

void OxygenSensorsFrame::OnSensorSelected(wxCommandEvent&) { RefreshTestResults(); }

void OxygenSensorsFrame::OnUpdateSensorChoice(wxUpdateUIEvent& event) {
  // Before results arrive the choice holds eight names with no data behind them, and afterwards it
  // can be empty if no sensor has a valid test. It is greyed in both cases.
  event.Enable(m_resultsReceived && m_sensorChoice->GetCount() > 0);
}

void OxygenSensorsFrame::OnOxygenSensorResults(const ObdOxygenSensorResultsEvent& event) {
  // Set before RefreshTestResults runs below, which would otherwise show dashes despite the new
  // data.
  m_resultsReceived = true;
  m_sensorInfo = event.GetSensorInfo();
  // The results are copied because the user can switch sensors long after the event is gone.
  for (uint32_t slot = 0; slot < kOxygenSensorSlotCount; ++slot) m_results[slot] = event.GetResult(slot);
  m_sensorChoice->Clear();
  for (const OxygenSensorChoiceEntry& entry : BuildOxygenSensorChoiceEntries(m_sensorInfo, m_results))
    m_sensorChoice->Append(entry.name, reinterpret_cast<void*>(uintptr_t(entry.slot)));
  // Selecting from code sends no choice event, hence the explicit refresh at the end. With no
  // entries the selection stays wxNOT_FOUND and the list shows dashes.
  if (m_sensorChoice->GetCount() > 0) m_sensorChoice->SetSelection(0);
  UpdateSensorLocations();
  RefreshTestResults();
}

void OxygenSensorsFrame::ClearReadings() {
  // Cleared first, so that the refresh below ignores the placeholder entries and shows dashes.
  m_resultsReceived = false;
  m_sensorInfo = {};
  m_results = {};
  for (uint32_t slot = 0; slot < kOxygenSensorSlotCount; ++slot) {
    const size_t index = LabelIndex(slot);
    // With no configuration known, the names are those of the two-bank layout until results say
    // otherwise.
    m_locationTexts[index]->SetLabel(GetOxygenSensorLocationName(slot, false));
    m_locationTexts[index + 1]->SetLabel(_("Unknown"));
    // wxNullColour drops the blue or red of an earlier reading and returns to the default text
    // colour.
    m_locationTexts[index + 1]->SetForegroundColour(wxNullColour);
  }
  m_fuelSystem1->SetLabel(_("Unknown"));
  m_fuelSystem2->SetLabel(_("Unknown"));
  m_sensorChoice->Clear();
  // Placeholders: unlike the entries made from results, these carry no slot.
  for (uint32_t slot = 0; slot < kOxygenSensorSlotCount; ++slot)
    m_sensorChoice->Append(GetOxygenSensorLocationName(slot, false));
  m_sensorChoice->SetSelection(0);
  RefreshTestResults();
  Layout();
}

void OxygenSensorsFrame::UpdateSensorLocations() {
  const std::vector<OxygenSensorLocation> locations = BuildOxygenSensorLocations(m_sensorInfo);
  for (uint32_t slot = 0; slot < kOxygenSensorSlotCount; ++slot) {
    // The sixteen texts are stored row by row but the slots run down the columns, so the index has
    // to be converted. The locations themselves are in slot order.
    const size_t index = LabelIndex(slot);
    m_locationTexts[index]->SetLabel(locations[slot].label);
    wxStaticText* status = m_locationTexts[index + 1];
    status->SetLabel(locations[slot].status);
    status->SetForegroundColour(locations[slot].present ? kPresentColour : kNotPresentColour);
  }
  m_fuelSystem1->SetLabel(GetFuelSystemStatusText(m_sensorInfo.fuelSystem1Status));
  m_fuelSystem2->SetLabel(GetFuelSystemStatusText(m_sensorInfo.fuelSystem2Status));
  // The new texts can be wider or narrower than the old ones, so the sizers have to place them
  // again.
  Layout();
}

void OxygenSensorsFrame::RefreshTestResults() {
  const ObdiiOxygenSensorTestResults* chosen = nullptr;
  const int selection = m_sensorChoice->GetSelection();
  // The flag is tested as well as the selection, since a placeholder can be selected while there
  // are no results. In that case chosen stays null and the value columns show "-".
  if (m_resultsReceived && selection != wxNOT_FOUND) {
    // Recovers the slot stored with the entry. If only slots 0 and 4 are offered, selection 1
    // leads to m_results[4].
    const auto slot = uint32_t(reinterpret_cast<uintptr_t>(m_sensorChoice->GetClientData(unsigned(selection))));
    chosen = &m_results[slot % kOxygenSensorSlotCount];
  }
  const std::vector<OxygenSensorTestRow> rows = BuildOxygenSensorTestRows(chosen);
  // Row n goes to list item n, which has to exist already: SetItem changes an item but doesn't
  // insert one.
  for (long n = 0; n < long(rows.size()); ++n) {
    m_testList->SetItem(n, kColumnValue, rows[n].value);
    m_testList->SetItem(n, kColumnMinimum, rows[n].minimum);
    m_testList->SetItem(n, kColumnMaximum, rows[n].maximum);
  }
  FitListColumns(m_testList, kColumnDescription);
}

wxString OxygenSensorsFrame::BuildReportBody() {
  std::array<wxString, 16> locationTexts;
  // Read back from the controls, so the report repeats the location names and states on display.
  for (size_t i = 0; i < locationTexts.size(); ++i) locationTexts[i] = m_locationTexts[i]->GetLabel();
  std::vector<OxygenSensorReportTable> sensors;
  // The loop below moves the visible selection, so the user's choice is kept here and put back
  // afterwards.
  const int remembered = m_sensorChoice->GetSelection();
  for (unsigned entry = 0; entry < m_sensorChoice->GetCount(); ++entry) {
    // Shows each sensor in the list in turn and copies the cells, so the printed tables match the
    // screen. Before any results this yields eight tables of dashes, one per placeholder.
    m_sensorChoice->SetSelection(int(entry));
    RefreshTestResults();
    OxygenSensorReportTable table{m_sensorChoice->GetString(entry), {}};
    for (long n = 0; n < m_testList->GetItemCount(); ++n) {
      table.rows.push_back({m_testList->GetItemText(n, kColumnTestId), m_testList->GetItemText(n, kColumnDescription),
                            m_testList->GetItemText(n, kColumnValue), m_testList->GetItemText(n, kColumnMinimum),
                            m_testList->GetItemText(n, kColumnMaximum), m_testList->GetItemText(n, kColumnUnits)});
    }
    sensors.push_back(std::move(table));
  }
  // Restores the list along with the selection, or it would go on showing the last sensor. The
  // choice is given a selection whenever it is filled, so wxNOT_FOUND means that it was empty and
  // the loop changed nothing.
  if (remembered != wxNOT_FOUND) {
    m_sensorChoice->SetSelection(remembered);
    RefreshTestResults();
  }
  return BuildOxygenSensorReportBody(locationTexts, m_fuelSystem1->GetLabel(), m_fuelSystem2->GetLabel(), sensors);
}

wxPrintout* OxygenSensorsFrame::CreatePrintout() {
  // The body is built anew for each printout, from what the tab shows at that moment.
  return CreateTabReportPrintout(*this, wxString::Format(_("%s - Oxygen Sensors"), GetProductName()), BuildReportBody());
}
