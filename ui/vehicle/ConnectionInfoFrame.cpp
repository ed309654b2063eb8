/*
 * Builds the connection tab and turns its buttons, choices and shell notifications into commands,
 * stored values and redraws. Construction makes the controls before the grid rows, because later
 * refreshes look both up. Notifications and timer ticks end in UpdateConnectionInfo, which reads
 * the vehicle and the connection state afresh from the shell, so the tab keeps little state beyond
 * its tick count. The two choice handlers store the selection for the current vehicle and, while a
 * connection is open, tell the user to reconnect. Button enabling runs apart from this, through
 * update-UI events.
 */
#include "ui/vehicle/ConnectionInfoFrame.h"
#include "app/base/CommandIds.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include "app/base/ImageArchive.h"
#include "app/events/VexdralEvents.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "engine/database/VehicleModuleInfo.h"
#include "tarnvik/TarnvikDatabase.h"
#include "ui/vehicle/ConnectionTabRules.h"

// wxWidgets raises the update-UI events in idle time, so the buttons follow the shell's state
// without a notification handler having to enable them. The two EVT_PG_CHANGED handlers are
// defined with the grid code.
wxBEGIN_EVENT_TABLE(ConnectionInfoFrame, VexdralChildFrame)
  EVT_BUTTON(ConnectionInfoFrame::kConnectButton, ConnectionInfoFrame::OnConnect)
  EVT_UPDATE_UI(ConnectionInfoFrame::kConnectButton, ConnectionInfoFrame::OnUpdateConnect)
  EVT_BUTTON(ConnectionInfoFrame::kDisconnectButton, ConnectionInfoFrame::OnDisconnect)
  EVT_UPDATE_UI(ConnectionInfoFrame::kDisconnectButton, ConnectionInfoFrame::OnUpdateDisconnect)
  EVT_BUTTON(ConnectionInfoFrame::kDetectModulesButton, ConnectionInfoFrame::OnDetectModules)
  EVT_UPDATE_UI(ConnectionInfoFrame::kDetectModulesButton, ConnectionInfoFrame::OnUpdateDetectModules)
  EVT_CHOICE(ConnectionInfoFrame::kPrimaryEcuChoice, ConnectionInfoFrame::OnPrimaryEcuSelected)
  EVT_CHOICE(ConnectionInfoFrame::kDiagnosticSystemChoice, ConnectionInfoFrame::OnDiagnosticSystemSelected)
  EVT_UPDATE_UI(ConnectionInfoFrame::kDiagnosticSystemChoice, ConnectionInfoFrame::OnUpdateDiagnosticSystem)
  EVT_TIMER(ConnectionInfoFrame::kRefreshTimer, ConnectionInfoFrame::OnRefreshTimer)
  EVT_PG_CHANGED(ConnectionInfoFrame::kSettingsGrid, ConnectionInfoFrame::OnSettingsGridChanged)
  EVT_PG_CHANGED(ConnectionInfoFrame::kAuxInputGrid, ConnectionInfoFrame::OnAuxInputGridChanged)
wxEND_EVENT_TABLE()

namespace {

// The module tree's images, in the order of ModuleTreeImage.
const char* const kModuleTreeImageNames[] = {"images/module_16x16.png", "images/vin_16x16.png",
                                             "images/calid_16x16.png", "images/cvn_16x16.png"};

}  // namespace

// Delegates with the port from CreateProgramConnectionTabPort, so both constructors share one
// path.
ConnectionInfoFrame::ConnectionInfoFrame(ShellContext& shell, wxAuiMDIParentFrame* parent, wxWindowID id,
                                         const wxString& title, const wxPoint& position, const wxSize& size, long style)
    : ConnectionInfoFrame(shell, CreateProgramConnectionTabPort(), parent, id, title, position, size, style) {}

// The port must be in place before the body runs, since CreateSettingsGrid asks it for the
// interface types. The window itself is created in the body, once the members it uses exist.
ConnectionInfoFrame::ConnectionInfoFrame(ShellContext& shell, std::unique_ptr<ConnectionTabPort> port,
                                         wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& position, const wxSize& size, long style)
    : m_port(std::move(port)),
      m_shell(shell),
      m_refreshTimer(this, kRefreshTimer),
      m_moduleImages(16, 16, true, 1),
      m_diagnosticSystems(shell) {
  Create(parent, id, title, position, size, style);
}

// The order matters: CreateControls makes the tree that takes the image list and the two grids to
// which the last calls append their rows.
bool ConnectionInfoFrame::Create(wxAuiMDIParentFrame* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& position, const wxSize& size, long style) {
  VexdralChildFrame::Create(parent, id, title, position, size, style);
  CreateControls();
  Centre(wxBOTH);
  // Tree items name their image by its index in this list, so the bitmaps go in by array order:
  // images/vin_16x16.png becomes index 1.
  for (const char* name : kModuleTreeImageNames) m_moduleImages.Add(LoadArchiveBitmap(name, wxBITMAP_TYPE_PNG));
  // SetImageList leaves ownership with the caller, so the list is a member of the frame and the
  // tree does not delete it.
  m_moduleTree->SetImageList(&m_moduleImages);
  CreateSettingsGrid();
  CreateAuxInputGrid();
  return true;
}

void ConnectionInfoFrame::CreateControls() {
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(frameSizer);
  auto* panel = new wxScrolledWindow(this, kScrolledPanel, wxDefaultPosition, wxDefaultSize,
                                     wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
  // Scroll units of one pixel. The zero extent is just a start value: a scrolled window with a
  // sizer takes its virtual size from the sizer.
  panel->SetScrollbars(1, 1, 0, 0);
  frameSizer->Add(panel, 1, wxEXPAND, 5);
  auto* panelSizer = new wxBoxSizer(wxVERTICAL);
  panel->SetSizer(panelSizer);

  auto* operations = new wxStaticBoxSizer(new wxStaticBox(panel, wxID_ANY, _("Connection Operations")), wxHORIZONTAL);
  panelSizer->Add(operations, 0, wxALL, 5);
  operations->Add(new wxButton(panel, kConnectButton, _("&Connect")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  operations->Add(new wxButton(panel, kDisconnectButton, _("&Disconnect")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

  // The modules tree grows with the tab, as the grids below it do.
  auto* information = new wxStaticBoxSizer(new wxStaticBox(panel, wxID_ANY, _("OBD-II Information")), wxHORIZONTAL);
  panelSizer->Add(information, 1, wxEXPAND | wxALL, 5);
  // Labels in the first column, controls in the second. Spare space goes to the control column and
  // to row 0, which holds the tree, so the two choices below keep their height.
  auto* cells = new wxFlexGridSizer(2, 0, 0);
  cells->AddGrowableCol(1);
  cells->AddGrowableRow(0);
  information->Add(cells, 1, wxEXPAND | wxALL, 5);
  const auto addLabel = [&](const wxString& text, int vertical = wxALIGN_CENTER_VERTICAL) {
    cells->Add(new wxStaticText(panel, wxID_STATIC, text), 0, wxALL | wxALIGN_RIGHT | vertical, 5);
  };
  // Beside the top of the tree, however tall it grows.
  addLabel(_("On-Board Modules:"), wxALIGN_TOP);
  // The tree and its button share one cell of the two-column grid, so they need a sizer of their
  // own.
  auto* treeRow = new wxBoxSizer(wxHORIZONTAL);
  cells->Add(treeRow, 0, wxEXPAND, 5);
  // With the root hidden, the modules look like top-level items; wxTR_LINES_AT_ROOT is what gives
  // that level its expand buttons.
  m_moduleTree = new wxTreeCtrl(panel, kModuleTree, wxDefaultPosition, wxDefaultSize,
                                wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT);
  // Dialog units scale with the font, so the minimum keeps its proportion to the text.
  m_moduleTree->SetMinSize(wxDLG_UNIT(panel, wxSize(160, 60)));
  treeRow->Add(m_moduleTree, 1, wxEXPAND | wxALL, 5);
  treeRow->Add(new wxButton(panel, kDetectModulesButton, _("Detect Modules")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  addLabel(_("Primary ECU:"));
  m_primaryEcuChoice = new wxChoice(panel, kPrimaryEcuChoice);
  cells->Add(m_primaryEcuChoice, 0, wxEXPAND | wxALL | wxALIGN_CENTER_VERTICAL, 5);
  addLabel(_("Diagnostic System:"));
  m_diagnosticSystemChoice = new wxChoice(panel, kDiagnosticSystemChoice);
  cells->Add(m_diagnosticSystemChoice, 0, wxEXPAND | wxALL | wxALIGN_CENTER_VERTICAL, 5);

  auto* grids = new wxBoxSizer(wxHORIZONTAL);
  panelSizer->Add(grids, 1, wxEXPAND, 5);
  // The panel is the parent and so deletes the grid; the pointer returned is not an owning one.
  // wxFIXED_MINSIZE keeps the size given here as the minimum.
  const auto addGrid = [&](const wxString& caption, wxWindowID id, const wxSize& size) {
    auto* box = new wxStaticBoxSizer(new wxStaticBox(panel, wxID_ANY, caption), wxVERTICAL);
    grids->Add(box, 1, wxEXPAND | wxALL, 5);
    auto* grid = new wxPropertyGrid(panel, id, wxDefaultPosition, size, wxPG_SPLITTER_AUTO_CENTER | wxSIMPLE_BORDER);
    box->Add(grid, 1, wxEXPAND | wxALL | wxFIXED_MINSIZE, 5);
    return grid;
  };
  m_settingsGrid = addGrid(_("OBD-II Connection Settings"), kSettingsGrid, wxSize(350, 200));
  m_auxInputGrid = addGrid(_("Aux. Input Settings"), kAuxInputGrid, wxSize(250, 170));
  // The panel fills the tab at once: a scrolled panel fitted to its own
  // best size is a few pixels wide, too little for its scroll bars.
  Layout();
}

// Without a manager the key is -1. Callers test for key >= 0 before they cast to unsigned, since
// -1 would turn into the key 4294967295.
int32_t ConnectionInfoFrame::CurrentVehicleKey() const {
  VehicleManagerInterface* manager = m_shell.GetVehicleManager();
  return manager ? manager->GetCurrentVehicleKey() : -1;
}

// Passing false leaves the tree and the choices alone. The timer relies on this: a rebuild each
// second would collapse the modules the user has expanded.
void ConnectionInfoFrame::UpdateConnectionInfo(bool updateModules) {
  if (updateModules) UpdateModuleList();
  UpdateSettingsGrid();
  UpdateAuxInputGrid();
}

// Rebuilds the tree and the primary ECU choice from nothing, then lets the diagnostic system
// choice follow the current vehicle.
void ConnectionInfoFrame::UpdateModuleList() {
  // Takes the place of absent module information, so that the code below runs unchanged and needs
  // no null test.
  VehicleModuleInfo empty;
  VehicleModuleInfo* info = m_shell.GetVehicleModuleInfo();
  if (!info) info = &empty;

  // Holds back repainting while the items are replaced. It must be paired with the Thaw below, or
  // the tree would stay frozen.
  m_moduleTree->Freeze();
  m_moduleTree->DeleteAllItems();
  const wxTreeItemId root = m_moduleTree->AddRoot(wxString());
  for (const ModuleTreeModule& module : ReadModuleTree(*info)) {
    const wxTreeItemId moduleItem = m_moduleTree->AppendItem(root, module.item.text, module.item.image);
    for (const ModuleTreeItem& data : module.data) m_moduleTree->AppendItem(moduleItem, data.text, data.image);
  }
  m_moduleTree->Thaw();
  m_moduleTree->Refresh(true);

  // Stays 0 when there is no current vehicle. ListPrimaryEcus takes it along with the modules and
  // returns both the entries and which of them to select.
  uint32_t storedAddress = 0;
  VehicleManagerInterface* manager = m_shell.GetVehicleManager();
  const int32_t key = CurrentVehicleKey();
  if (manager && key >= 0) manager->GetDatabase().GetPrimaryEcuAddress(static_cast<uint32_t>(key), storedAddress);
  const PrimaryEcuList ecus = ListPrimaryEcus(*info, storedAddress);
  m_primaryEcuChoice->Clear();
  // The address itself travels in the client data pointer: 0x7E0 is kept as the pointer value
  // 0x7E0, and OnPrimaryEcuSelected casts it back. It points to nothing, so it must not be
  // dereferenced or deleted.
  for (const PrimaryEcuEntry& entry : ecus.entries)
    m_primaryEcuChoice->Append(entry.text, reinterpret_cast<void*>(static_cast<uintptr_t>(entry.address)));
  // Selecting from code raises no choice event, so a refresh does not write the address back to
  // the database.
  m_primaryEcuChoice->SetSelection(ecus.selection);

  m_diagnosticSystems.Follow(m_diagnosticSystemChoice, manager);
}

// The grids are refreshed at once, without waiting a second for the first tick. The tree is left
// as it is.
void ConnectionInfoFrame::OnConnected() {
  m_connectedSeconds = 0;
  m_refreshTimer.Start(1000, wxTIMER_CONTINUOUS);
  UpdateConnectionInfo(false);
}

// The shell should already report the connection as closed here: the refresh unlocks the rows by
// IsConnected, and with the timer stopped no later tick would correct them.
void ConnectionInfoFrame::OnDisconnected() {
  m_connectedSeconds = 0;
  m_refreshTimer.Stop();
  UpdateConnectionInfo(false);
}

void ConnectionInfoFrame::OnVehicleInfoDetected() { UpdateConnectionInfo(true); }

void ConnectionInfoFrame::OnConfigurationChanged() { UpdateConnectionInfo(true); }

void ConnectionInfoFrame::OnVehicleChanged() { UpdateConnectionInfo(true); }

// With no current vehicle the command is still posted, with the module document left as
// constructed.
void ConnectionInfoFrame::PostDetectVehicleInfoCommand() {
  YString moduleInfo;
  VehicleManagerInterface* manager = m_shell.GetVehicleManager();
  const int32_t key = CurrentVehicleKey();
  if (manager && key >= 0) manager->GetDatabase().GetModuleInfo(static_cast<uint32_t>(key), moduleInfo);
  m_shell.PostCommand(ObdCmdDetectVehicleInfoEvent(moduleInfo));
}

// Silent while disconnected, since the next connection picks up the change anyway.
void ConnectionInfoFrame::ShowReconnectInfo(const wxString& message) {
  if (!m_shell.IsConnected()) return;
  wxMessageBox(message, _("Info"), wxOK | wxCENTRE | wxICON_INFORMATION, m_shell.GetMainWindow());
}

void ConnectionInfoFrame::OnConnect(wxCommandEvent&) { m_shell.RunCommand(ID_CONNECT); }

void ConnectionInfoFrame::OnUpdateConnect(wxUpdateUIEvent& event) { event.Enable(!m_shell.IsConnected()); }

void ConnectionInfoFrame::OnDisconnect(wxCommandEvent&) { m_shell.RunCommand(ID_DISCONNECT); }

void ConnectionInfoFrame::OnUpdateDisconnect(wxUpdateUIEvent& event) { event.Enable(m_shell.IsConnected()); }

void ConnectionInfoFrame::OnDetectModules(wxCommandEvent&) { PostDetectVehicleInfoCommand(); }

// Detection is also held back while logging is active, even though the connection is open.
void ConnectionInfoFrame::OnUpdateDetectModules(wxUpdateUIEvent& event) {
  event.Enable(m_shell.IsConnected() && !m_shell.IsLoggingActive());
}

void ConnectionInfoFrame::OnPrimaryEcuSelected(wxCommandEvent&) {
  const int entry = m_primaryEcuChoice->GetSelection();
  VehicleManagerInterface* manager = m_shell.GetVehicleManager();
  const int32_t key = CurrentVehicleKey();
  // GetSelection returns -1 when nothing is selected, and that is no valid index for
  // GetClientData. Without a vehicle there is no row to store the address in.
  if (entry < 0 || !manager || key < 0) return;
  const auto address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_primaryEcuChoice->GetClientData(entry)));
  manager->GetDatabase().SetPrimaryEcuAddress(static_cast<uint32_t>(key), address);
  // Comes after the write, so that whatever it reads from the database includes the new address.
  manager->ApplyVehicleOptions();
  ShowReconnectInfo(_("You have just set the primary ECU address.\nFor this change to take effect you will need to "
                      "reconnect to the vehicle."));
}

// When StoreSelection returns false the handler ends without asking for a reconnection.
void ConnectionInfoFrame::OnDiagnosticSystemSelected(wxCommandEvent&) {
  if (!m_diagnosticSystems.StoreSelection()) return;
  ShowReconnectInfo(_("You have just changed the diagnostic system.\nFor this change to take effect you will need to "
                      "reconnect to the vehicle."));
}

void ConnectionInfoFrame::OnUpdateDiagnosticSystem(wxUpdateUIEvent& event) {
  // Refilling comes first, because the next line asks about the list as it stands afterwards. As
  // this runs in idle time, a list that needs refilling is caught up without a notification.
  if (m_diagnosticSystems.NeedsFollow()) m_diagnosticSystems.Follow(m_diagnosticSystemChoice, m_shell.GetVehicleManager());
  event.Enable(m_diagnosticSystems.IsListCurrent());
}

// Counts ticks and not clock time, so the duration shown is as exact as the timer. Counting before
// the refresh makes the first tick show one second.
void ConnectionInfoFrame::OnRefreshTimer(wxTimerEvent&) {
  ++m_connectedSeconds;
  UpdateConnectionInfo(false);
}
