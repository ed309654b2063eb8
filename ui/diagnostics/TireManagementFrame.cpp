/*
 * Builds the tire tab's controls, sends the scan command and shows what comes back. A read starts
 * in OnRefresh, which posts the data ids together with this window's reply target; the answer
 * arrives as an event in OnScanResult and goes through TakeScanResult into m_cache. Grid, boxes
 * and picture are then refilled from that cache alone, so they show the same values after a read
 * and after a clear. Create has to build the controls and the grid rows before the first
 * ClearReadings writes into them.
 */
#include "ui/diagnostics/TireManagementFrame.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/ColumnFit.h"
#include "ui/diagnostics/DiagnosticGrid.h"
#include "ui/diagnostics/TirePressureDisplayPanel.h"

wxIMPLEMENT_CLASS(TireManagementFrame, VexdralChildFrame);

// Only the button is routed here; the scan result's handler is bound in Create.
wxBEGIN_EVENT_TABLE(TireManagementFrame, VexdralChildFrame)
  EVT_BUTTON(TireManagementFrame::kRefreshId, TireManagementFrame::OnRefresh)
wxEND_EVENT_TABLE()

TireManagementFrame::TireManagementFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id,
                                         const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : m_shell(shell) {
  Create(parent, id, title, position, size, style);
}

TireManagementFrame::~TireManagementFrame() = default;

bool TireManagementFrame::Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& position, const wxSize& size, long style) {
  // When the window itself can't be created, no control is built and nothing is bound.
  if (!VexdralChildFrame::Create(parent, id, title, position, size, style)) return false;
  CreateControls();
  Centre(wxBOTH);
  DiagnosticGridLayout layout;
  layout.columns = GetTireGridColumns();
  // The start rows come from GetTires, the same table whose gridRow values UpdateGrid later uses
  // to address the cells.
  layout.rows = GetTireGridStartRows();
  layout.defaultAlignment = wxALIGN_RIGHT;
  // Gives the still empty grid its columns and five rows. UpdateGrid writes to rows 0 to 4, so
  // this must come before ClearReadings.
  SetUpDiagnosticGrid(m_grid, layout);
  Bind(EVT_OBD_PID_SCAN_BY_DATA_ID_RESULT, &TireManagementFrame::OnScanResult, this);
  // Comes last because it writes to the grid, the box texts and the picture, which must all exist
  // by now.
  ClearReadings();
  return true;
}

// For road wheels only: Tire::Spare has the value 4, one past the end of the four-element m_boxes,
// and its box title is null. The two texts are stored in m_boxes so that UpdateTireLabels can fill
// them later.
wxSizer* TireManagementFrame::CreateTireBox(wxWindow* panel, Tire tire) {
  auto* box = new wxStaticBox(panel, wxID_ANY, wxGetTranslation(GetTireInfo(tire).boxTitle), wxDefaultPosition,
                              wxDefaultSize, 0, "groupBox");
  wxFont title = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  title.SetPointSize(12);
  box->SetFont(title);
  auto* sizer = new wxStaticBoxSizer(box, wxVERTICAL);
  TireBox& texts = m_boxes[size_t(tire)];
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // wxST_NO_AUTORESIZE keeps the text at its 150-pixel minimum or wider when the label changes, so
  // that going from "N/A" to a pressure doesn't shrink or grow the control around its centred
  // text.
  texts.pressure = new wxStaticText(box, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxSize(150, -1),
                                    wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE, "staticText");
  texts.pressure->SetFont(wxFont(28, gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_BOLD));
  sizer->Add(texts.pressure, 0, wxEXPAND | wxALL, 5);
  texts.sensorId = new wxStaticText(box, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxALIGN_CENTRE_HORIZONTAL, "staticText");
  sizer->Add(texts.sensorId, 0, wxEXPAND | wxALL, 5);
  return sizer;
}

void TireManagementFrame::CreateControls() {
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(frameSizer);
  auto* panel = new wxScrolledWindow(this, kPanelId, wxDefaultPosition, wxDefaultSize,
                                     wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL, "panel");
  // A scrolled window only scrolls with a non-zero rate; one pixel per step lets it stop at any
  // position.
  panel->SetScrollRate(1, 1);
  frameSizer->Add(panel, 1, wxEXPAND | wxALL, 5);
  auto* panelSizer = new wxBoxSizer(wxVERTICAL);
  panel->SetSizer(panelSizer);

  auto* firstRow = new wxBoxSizer(wxHORIZONTAL);
  panelSizer->Add(firstRow, 0, wxEXPAND);
  auto* operations = new wxStaticBoxSizer(
      new wxStaticBox(panel, wxID_ANY, _("Operations"), wxDefaultPosition, wxDefaultSize, 0, "groupBox"), wxVERTICAL);
  firstRow->Add(operations, 0, wxALL, 5);
  // Controls inside a static box sizer are children of the box, not of the panel, as wxWidgets
  // recommends.
  operations->Add(new wxButton(operations->GetStaticBox(), kRefreshId, _("&Refresh"), wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, "button"),
                  0, wxALL, 5);
  auto* sensors = new wxStaticBoxSizer(new wxStaticBox(panel, wxID_ANY, _("Tire Pressure Sensor Info"),
                                                       wxDefaultPosition, wxDefaultSize, 0, "groupBox"),
                                       wxVERTICAL);
  firstRow->Add(sensors, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_grid = new wxGrid(sensors->GetStaticBox(), kGridId, wxDefaultPosition, wxSize(200, 120),
                      wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER, "grid");
  // Starts with no rows or columns; Create supplies both through SetUpDiagnosticGrid.
  m_grid->CreateGrid(0, 0);
  sensors->Add(m_grid, 1, wxEXPAND | wxALL, 5);

  auto* secondRow = new wxBoxSizer(wxHORIZONTAL);
  panelSizer->Add(secondRow, 1, wxEXPAND);
  auto* left = new wxBoxSizer(wxVERTICAL);
  secondRow->Add(left, 0, wxEXPAND);
  left->Add(CreateTireBox(panel, Tire::LeftFront), 0, wxEXPAND | wxALL, 5);
  // A stretching spacer, at least 5 pixels high: it takes the column's spare height and so pushes
  // the front tire's box to the top and the rear one's to the bottom, beside the ends of the car.
  left->Add(5, 5, 1);
  left->Add(CreateTireBox(panel, Tire::LeftRear), 0, wxEXPAND | wxALL, 5);
  m_picture = new TirePressureDisplayPanel(panel, kPictureId, wxDefaultPosition, wxSize(200, 100),
                                           wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
  // Proportion 1 against 0 for the two box columns gives the picture all the extra width.
  secondRow->Add(m_picture, 1, wxEXPAND | wxALL, 5);
  auto* right = new wxBoxSizer(wxVERTICAL);
  secondRow->Add(right, 0, wxEXPAND);
  right->Add(CreateTireBox(panel, Tire::RightFront), 0, wxEXPAND | wxALL, 5);
  right->Add(5, 5, 1);
  right->Add(CreateTireBox(panel, Tire::RightRear), 0, wxEXPAND | wxALL, 5);
}

// The spare is answered before the array is touched, as m_boxes only has the indexes 0 to 3.
// Callers must expect null for it.
wxStaticText* TireManagementFrame::GetPressureText(Tire tire) const {
  return tire == Tire::Spare ? nullptr : m_boxes[size_t(tire)].pressure;
}

wxStaticText* TireManagementFrame::GetSensorIdText(Tire tire) const {
  return tire == Tire::Spare ? nullptr : m_boxes[size_t(tire)].sensorId;
}

// Two checks come before the command: the connection, then the vehicle's PID list. Without a
// connection the values on display stay as they are; without tire parameters they are cleared
// before the message box opens, so the old ones aren't seen behind it.
void TireManagementFrame::OnRefresh(wxCommandEvent&) {
  if (!m_shell.CheckConnectionForOperation(true)) return;
  if (!VehicleHasTireParameters(m_shell.GetPidSelection())) {
    // What the tab shows is some other vehicle's: it goes with the message.
    ClearReadings();
    wxMessageBox(_("The database entry of this vehicle has no tire information, so its tire pressures cannot be "
                   "read."),
                 _("Tire Management"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
    return;
  }
  // Nothing is shown here: the values change only when the result event reaches OnScanResult.
  m_shell.PostCommand(ObdCmdScanPidByDataIdEvent(GetTireDataIds(), _("Reading Tire Information..."),
                                                 m_replyTarget.GetTarget()));
}

void TireManagementFrame::OnScanResult(ObdPidScanByDataIdResultEvent& event) { TakeScanResult(event); }

void TireManagementFrame::ClearReadings() {
  m_cache.Clear();
  UpdateDisplay();
}

// The cache merges the result with what it holds, so a scan that names only some data ids leaves
// the other values on display.
void TireManagementFrame::TakeScanResult(const ObdPidScanByDataIdResultEvent& result) {
  m_cache.Take(result);
  UpdateDisplay();
}

// Each step reads the cache for itself and none uses another's output, but all three are needed
// whenever the cache changes.
void TireManagementFrame::UpdateDisplay() {
  UpdateGrid();
  UpdateTireLabels();
  UpdateTireColors();
}

// Writes only the pressure and sensor id cells. Temperature, battery life and tire size stay as
// the start rows left them, empty.
void TireManagementFrame::UpdateGrid() {
  for (const TireInfo& info : GetTires()) {
    const TireTexts texts = GetTireTexts(m_cache, info.tire, m_shell.GetPidSelection());
    m_grid->SetCellValue(info.gridRow, kPressureColumn, texts.pressure);
    m_grid->SetCellValue(info.gridRow, kSensorIdColumn, texts.gridSensorId);
  }
  // Fitted after the cells are filled, since the widths depend on the new texts.
  FitGridColumns(m_grid, -1, kLocationColumn);
}

void TireManagementFrame::UpdateTireLabels() {
  for (const TireInfo& info : GetTires()) {
    // The spare has no entry in m_boxes; without this skip the index 4 would run past the array.
    if (info.tire == Tire::Spare) continue;
    const TireTexts texts = GetTireTexts(m_cache, info.tire, m_shell.GetPidSelection());
    m_boxes[size_t(info.tire)].pressure->SetLabel(texts.pressure);
    m_boxes[size_t(info.tire)].sensorId->SetLabel(texts.boxSensorId);
  }
}

// The colours depend on all four road wheels together, so they are computed in one call and not
// tire by tire.
void TireManagementFrame::UpdateTireColors() { m_picture->SetTireColors(ComputeTireColors(m_cache)); }
