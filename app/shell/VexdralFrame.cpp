#include "app/shell/VexdralFrame.h"

#include <wx/cmndata.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <utility>

#include "app/base/AppIdentity.h"
#include "app/status/DebugLog.h"
#include "app/events/EventTargets.h"
#include "app/base/ImageArchive.h"
#include "app/status/ReportHeader.h"
#include "app/status/StatusDialog.h"
#include "app/status/VexdralStatusBar.h"
#include "app/events/VexdralEvents.h"
#include "app/config/ConfigurationDocument.h"
#include "app/worker/LogDocumentInputs.h"
#include "app/logging/LogFileController.h"
#include "app/shell/ClippedDockArt.h"
#include "app/shell/ConsoleTabOutput.h"
#include "app/shell/MainCommands.h"
#include "app/shell/MainConfigurationHost.h"
#include "app/shell/MainCommandTable.h"
#include "app/shell/PlaybackController.h"
#include "app/toolwindows/ShellContext.h"
#include "app/shell/StartupSequence.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrameParts.h"
#include "app/shell/WindowPlacement.h"
#include "app/shell/WorkerEventHandlers.h"
#include "engine/database/VehicleModuleInfo.h"
#include "engine/database/VehiclePidInfo.h"
#include "tarnvik/TarnvikDatabase.h"

wxIMPLEMENT_CLASS(VexdralFrame, wxAuiMDIParentFrame);

VexdralFrame::VexdralFrame(ShellContext& shell) : m_shell(shell) { Init(); }

VexdralFrame::VexdralFrame(ShellContext& shell, wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& position, const wxSize& size, long style)
    : m_shell(shell) {
  Init();
  Create(parent, id, title, position, size, style);
}

// The menus' accelerators before the window that has the focus, which may
// have a use of its own for the key (a grid selects its column on
// Ctrl+Space); a disabled command leaves the key to that window.
void VexdralFrame::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_TAB && event.GetModifiers() == wxMOD_CONTROL) {
    RunCommand(ID_SWITCH_WINDOW);
    return;
  }
  const int id = FindAcceleratorCommand(event.GetKeyCode(), event.GetModifiers());
  if (id != wxID_NONE) DoMenuUpdates();
  wxMenuItem* item = id != wxID_NONE && GetMenuBar() ? GetMenuBar()->FindItem(id) : nullptr;
  if (item && item->IsEnabled())
    ProcessCommand(item);
  else
    event.Skip();
}

ShellContext& VexdralFrame::GetShell() { return m_shell; }

void VexdralFrame::RunCommand(int commandId) {
  // The command's enabled state as of now, not as of the last idle update.
  DoMenuUpdates();
  ProcessCommand(commandId);
}

ConfigurationHost& VexdralFrame::GetConfigurationHost() { return *m_configurationHost; }

void VexdralFrame::Init() {
  if (auto* app = dynamic_cast<VexdralApp*>(wxTheApp)) app->SetMainFrame(this);
  m_vehicleModuleInfo = std::make_unique<VehicleModuleInfo>();
  m_vehiclePidInfo = std::make_unique<VehiclePidInfo>();
  m_pageSetupData = std::make_unique<wxPageSetupDialogData>(CreateDefaultPageSetupData());
  m_logFileController = std::make_unique<LogFileController>([] { PostToMainWindow(UpdateTitleEvent()); });
  m_configurationHost = std::make_unique<MainConfigurationHost>(*this, m_shell);
  m_configurationDocument = std::make_unique<ConfigurationDocument>(*m_configurationHost);
  m_consoleOutput = std::make_unique<ConsoleTabOutput>(*this);
  // The parts see the window through the interfaces of its access object.
  m_partsAccess = std::make_unique<PartsAccess>(*this);
  MainWindow& window = *m_partsAccess;
  MainWindowTabs& tabs = *m_partsAccess;
  MainWindowDocuments& documents = *m_partsAccess;
  m_playbackController = std::make_unique<PlaybackController>(window, tabs, documents, m_shell);
  m_commands = std::make_unique<MainCommands>(window, tabs, documents, m_shell, *m_playbackController);
  m_startupSequence = std::make_unique<StartupSequence>(window, tabs, documents, m_shell, *m_commands);
  // A log opened without a connection describes its own PIDs to the windows.
  m_configurationDocument->GetData().GetPidSelection().SetLogPidLookup(
      MakeLogPidLookup(m_logFileController->GetDocument()));
}

VexdralFrame::~VexdralFrame() {
  m_commands.reset();
  m_pageSetupData.reset();
  SetVehicleManager(nullptr);
  m_auiManager.UnInit();
  m_toolWindows.RemoveAll();
  auto* app = dynamic_cast<VexdralApp*>(wxTheApp);
  if (app && app->GetMainFrame() == this) {
    SetMainEventTarget(nullptr);
    SetDebugLogConsole(nullptr);
    app->SetMainFrame(nullptr);
  }
}

bool VexdralFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                          const wxSize& size, long style) {
  if (!wxAuiMDIParentFrame::Create(parent, id, title, position, size, style, "frame")) return false;
#ifdef __WXGTK__
  // GTK's first show normally waits for the window manager to report its
  // decorations: the window is then mapped before the place asked for is
  // applied (a window manager puts it in the corner) and its size loses the
  // decorations at every start. Shown at once, it opens where and as large
  // as asked.
  m_deferShow = false;
#endif
  // GTK 3 paints the frame under every child that is repainted, and each
  // paint DC takes the frame's font and colours: held as the frame's own
  // they are not looked up in GTK's style at every paint. Not inherited:
  // the children keep their own defaults.
  SetOwnFont(GetFont());
  SetOwnForegroundColour(GetForegroundColour());
  SetOwnBackgroundColour(GetBackgroundColour());
  Bind(wxEVT_CLOSE_WINDOW, &VexdralFrame::OnClose, this);
  Bind(wxEVT_IDLE, &VexdralFrame::OnIdle, this);
  Bind(wxEVT_ERASE_BACKGROUND, &VexdralFrame::OnEraseBackground, this);
  Bind(wxEVT_SIZE, &VexdralFrame::OnGeometryChanged, this);
  Bind(wxEVT_MOVE, &VexdralFrame::OnGeometryChanged, this);
  // GTK takes no Tab accelerator in a menu: Ctrl+Tab is caught before any
  // window of the frame sees it.
  Bind(wxEVT_CHAR_HOOK, &VexdralFrame::OnCharHook, this);
  m_startupSequence->BindTimer();
  // Handled on the notebook itself, before its own page-close handling.
  GetNotebook()->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &VexdralFrame::OnTabClose, this);
  GetNotebook()->Bind(wxEVT_AUINOTEBOOK_ALLOW_DND, &VexdralFrame::OnTabAllowDrop, this);
  m_workerEventHandlers = std::make_unique<WorkerEventHandlers>(*m_partsAccess, *m_partsAccess, *m_partsAccess, m_shell);

  CreateMenus();
  m_playbackController->BindControls();
  SetIcon(LoadArchiveIcon("vexdral16x16.png", wxBITMAP_TYPE_PNG));
  Centre(wxBOTH);
  SetIcons(GetApplicationIcons());
  CreatePanes();
  RestoreWindowGeometry(false);

  ConnectDebugLogToEngine();
  SetDebugLevel1();
  CheckDebugLevelEntry();
  m_commands->Bind();
  wxAuiMDIParentFrame::SetTitle(GetApplicationTitle());

  auto* app = dynamic_cast<VexdralApp*>(wxTheApp);
  if (app && app->GetMainFrame() == this) {
    SetMainEventTarget(this);
    SetDebugLogConsole(m_consoleOutput.get());
  }
  return true;
}

void VexdralFrame::SetVehicleManager(std::unique_ptr<VehicleManagerInterface> manager) {
  if (m_vehicleManager) m_vehicleManager->CloseDatabase();
  m_vehicleManager = std::move(manager);
}

void VexdralFrame::CheckDebugLevelEntry() {
  if (wxMenuItem* item = GetMenuBar()->FindItem(ID_DEBUG_LEVEL_1)) item->Check(true);
}

void VexdralFrame::CreateMenus() {
  m_statusDialog = new StatusDialog(this, wxID_ANY, _("Status"), wxDefaultPosition, wxDefaultSize,
                                    wxCAPTION | wxSYSTEM_MENU);
  Bind(EVT_STATUS_UPDATE, &StatusDialog::HandleStatusUpdate, m_statusDialog);
  // The seven menus of the table only: no "&Window" menu of the MDI frame.
  SetWindowMenu(nullptr);
  SetMenuBar(BuildMenuBar());

  // A plain child for the AUI pane: on GTK a toolbar once set as the
  // frame's own stays packed above the client area, where no pane can hold it.
  m_toolBar = new wxToolBar(this, ID_MAIN_TOOLBAR, wxDefaultPosition, wxDefaultSize,
                            wxNO_BORDER | wxTB_NODIVIDER | wxTB_FLAT | wxTB_HORIZONTAL, "toolbar");
  m_toolBar->SetToolBitmapSize(wxSize(24, 24));
  AddTableTools(m_toolBar, CommandPlace::MainToolbar);
  m_toolBar->Realize();

  // A text longer than its field ends in an ellipsis and shows whole as the
  // field's tooltip.
  m_statusBar = new VexdralStatusBar(this, ID_STATUS_BAR,
                                     wxSTB_SIZEGRIP | wxSTB_ELLIPSIZE_END | wxSTB_SHOW_TIPS | wxFULL_REPAINT_ON_RESIZE |
                                         wxNO_BORDER | wxCLIP_CHILDREN | wxCLIP_SIBLINGS);
  m_statusBar->SetMainWindowFields();
  SetStatusBar(m_statusBar);

  // As with the tool windows, a missing creator is a fault: no pane then.
  if (const PanelCreator createPanel = GetDataControlPanelCreator())
    m_dataControlPanel = createPanel(m_shell, this, ID_DATA_CONTROL_PANEL, wxDefaultPosition, wxSize(100, 80),
                                     wxBORDER_SUNKEN | wxCLIP_CHILDREN | wxTAB_TRAVERSAL);
  else
    wxFAIL_MSG("no creator is registered for the data control panel");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  CreateFullScreenToolBar();
  sizer->Add(m_fullScreenToolBar, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
  CreateToolWindows();
}

void VexdralFrame::CreateFullScreenToolBar() {
  m_fullScreenToolBar = new wxToolBar(this, ID_FULL_SCREEN_TOOLBAR, wxDefaultPosition, wxDefaultSize,
                                      wxCLIP_SIBLINGS | wxNO_BORDER | wxTB_NODIVIDER | wxTB_FLAT | wxTB_HORIZONTAL,
                                      "toolbar");
  m_fullScreenToolBar->SetToolBitmapSize(wxSize(16, 16));
  AddTableTools(m_fullScreenToolBar, CommandPlace::FullScreenToolbar);
  m_playbackController->AddFrameControls(m_fullScreenToolBar);
  m_fullScreenToolBar->Realize();
}

void VexdralFrame::CreatePanes() {
  m_auiManager.SetManagedWindow(this);
  m_auiManager.SetArtProvider(new ClippedDockArt);
  m_auiManager.SetFlags(wxAUI_MGR_DEFAULT);
  wxAuiNotebook* notebook = GetNotebook();
  notebook->SetWindowStyleFlag(wxNO_BORDER | wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE |
                               wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_WINDOWLIST_BUTTON | wxAUI_NB_CLOSE_BUTTON);
  notebook->Refresh();
  m_auiManager.AddPane(notebook, wxAuiPaneInfo().Direction(wxAUI_DOCK_CENTER).CaptionVisible(false));
  if (m_dataControlPanel)
    m_auiManager.AddPane(m_dataControlPanel,
                         wxAuiPaneInfo().Caption(_("Data Control Panel")).Direction(wxAUI_DOCK_BOTTOM).Layer(1));
  m_auiManager.AddPane(m_toolBar, wxAuiPaneInfo()
                                      .ToolbarPane()
                                      .Gripper(true)
                                      .Resizable(false)
                                      .CaptionVisible(false)
                                      .Layer(10)
                                      .Caption(_("Toolbar"))
                                      .Direction(wxAUI_DOCK_TOP));
  m_auiManager.AddPane(m_fullScreenToolBar, wxAuiPaneInfo()
                                                .ToolbarPane()
                                                .Caption(_("Full Screen Toolbar"))
                                                .Direction(wxAUI_DOCK_TOP)
                                                .CloseButton(false)
                                                .Floatable(false)
                                                .Movable(false)
                                                .Gripper(false)
                                                .Hide());
  m_auiManager.Update();
}

void VexdralFrame::RestoreWindowGeometry(bool fullScreen) {
  wxRect rect = GetRect();
  bool isMaximized = false, isFullScreen = false;
  const bool stored = m_shell.GetSettings()->GetMainFrameWindow(rect, isMaximized, isFullScreen);
  if (fullScreen) {
    if (isFullScreen) ProcessCommand(ID_FULL_SCREEN);
    SendSizeEvent();
    return;
  }
  const int display = wxDisplay::GetFromPoint(rect.GetPosition());
  const wxRect workArea = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
  // The first start opens at a usable size, centred: a maximized window
  // would have no size of its own to come back to.
  m_normalRect = stored ? KeepWindowOnArea(rect, workArea) : FirstStartWindowRect(workArea);
  m_askedRect = m_normalRect;
  // Placed first, also when maximized: un-maximizing comes back to it.
  SetSize(m_normalRect, wxSIZE_ALLOW_MINUS_ONE);
  if (stored && isMaximized && !IsMaximized()) Maximize(true);
  SendSizeEvent();
}

void VexdralFrame::SaveWindowGeometry() {
  if (IsIconized()) return;
  // Maximized or full screen, the window's own place is the one it had last.
  const bool ownPlace = !IsMaximized() && !IsFullScreen();
  m_shell.GetSettings()->SetMainFrameWindow(ownPlace || m_normalRect.IsEmpty() ? GetRect() : m_normalRect, IsMaximized(),
                                       IsFullScreen());
}

void VexdralFrame::OnGeometryChanged(wxEvent& event) {
  if (IsShown() && !IsIconized() && !IsMaximized() && !IsFullScreen()) m_normalRect = GetRect();
  event.Skip();
}

void VexdralFrame::OnIdle(wxIdleEvent& event) {
  m_playbackController->UpdateActivityStatus();
  FlushLogToConsole();
  event.Skip();
}

void VexdralFrame::OnEraseBackground(wxEraseEvent&) {}

void VexdralFrame::SetTitle(const wxString& text) { wxAuiMDIParentFrame::SetTitle(BuildFrameTitle(text)); }

wxString VexdralFrame::GetReportHtmlHeader() const {
  ReportVehicleData vehicle;
  const int32_t key = m_vehicleManager ? m_vehicleManager->GetCurrentVehicleKey() : -1;
  if (key >= 0) {
    using Read = uint32_t (TarnvikDatabase::*)(uint32_t, YString&);
    const std::pair<Read, wxString ReportVehicleData::*> fields[] = {
        {&TarnvikDatabase::GetYear, &ReportVehicleData::year},
        {&TarnvikDatabase::GetMake, &ReportVehicleData::make},
        {&TarnvikDatabase::GetModel, &ReportVehicleData::model},
        {&TarnvikDatabase::GetType, &ReportVehicleData::type},
        {&TarnvikDatabase::GetRegistration, &ReportVehicleData::registration},
        {&TarnvikDatabase::GetOwnerName, &ReportVehicleData::ownerName},
    };
    TarnvikDatabase& database = m_vehicleManager->GetDatabase();
    for (const auto& [read, field] : fields) {
      YString text;
      if ((database.*read)(uint32_t(key), text) == 0) vehicle.*field = wxString::FromUTF8(text.c_str());
    }
  }
  return BuildReportHtmlHeader(vehicle);
}

wxString VexdralFrame::GetReportHtmlFooter() const { return BuildReportHtmlFooter(wxDateTime::Now()); }
