/*
 * Turns the worker's events, which arrive on the main window's frame, into prompts, stored data
 * and follow-up commands. The constructor binds the event types; those that need no work here go
 * straight to RouteToToolWindows, which several handlers also call themselves. What a connection
 * reports is written to the current vehicle's database row and to the documents in memory, and new
 * commands go back through Obd2Thread::PostCommand. PID values take another path: they enter
 * FrameUpdateGuard, which hands them to PassPidValueToWindows, while frame updates run inside the
 * same guard.
 */
#include "app/shell/WorkerEventHandlers.h"

#include <functional>
#include <memory>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include "app/shell/ConnectionRules.h"
#include "app/shell/FrameUpdateGuard.h"
#include "app/status/DebugLog.h"
#include "app/status/EventYield.h"
#include "app/toolwindows/ShellContext.h"
#include "app/toolwindows/DialogRunners.h"
#include "app/toolwindows/VehicleManagerInterface.h"
#include "app/toolwindows/VexdralChildFrame.h"
#include "app/worker/EngineHostCallbacks.h"
#include "app/worker/LogDocumentInputs.h"
#include "app/worker/Obd2Thread.h"
#include "app/status/VexdralStatusBar.h"
#include "app/config/ConnectionSettings.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/shell/MainWindowInterfaces.h"
#include "app/shell/ToolWindowInterfaces.h"
#include "app/shell/ToolWindowRouting.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/ConfigurationHost.h"
#include "engine/ObdiiHostCallbacks.h"
#include "engine/database/VehicleModuleInfo.h"
#include "engine/database/VehiclePidInfo.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

constexpr wxWindowID kConnectionMessageDialogId = 10056;
constexpr wxWindowID kWrongVinDialogId = 10295;
// Engine statuses that mean the scan tool itself was not reached.
constexpr uint32_t kScanToolStatuses[] = {100, 101, 105, 109};

// Lets the toolkit paint and the worker's queued events run while a frame
// update has its guard up (the frames queued meanwhile are taken as one, the
// values held), but keeps the person's keys and clicks for the loop that
// runs when the update has ended: a dialog they open (Print, an item's
// settings) would otherwise run its own loop inside this update, whose guard
// holds every window still until the dialog closes.
void PumpAllButInput() {
  YieldEventsFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
  wxTheApp->ProcessPendingEvents();
}

// Holds untranslated texts: wxTRANSLATE only marks a string for the catalogue, and the lookup
// waits until the checklist is shown, because these constants are built before a language can be
// loaded.
struct Checklist {
  const char* caption;
  std::vector<const char*> lines;  // each translated by itself
};

const Checklist kScanToolChecklist = {
    wxTRANSLATE("Scan tool connection error!"),
    {wxTRANSLATE("The software could not establish a connection to the scan tool.\n"), "\n",
     wxTRANSLATE("Please make sure that:\n"), "\n", wxTRANSLATE("1. Cables are securely plugged in.\n"),
     wxTRANSLATE("2. Ignition key is in the \"ON\" position.\n"),
     wxTRANSLATE("3. Scan tool's power indicator is lit.\n"), "\n",
     wxTRANSLATE("If you are using a USB or wireless connection, make sure the proper drivers are installed.\n"), "\n",
     wxTRANSLATE("You can check the console output for a more detailed description of the error.\n")}};

const Checklist kVehicleChecklist = {
    wxTRANSLATE("Vehicle connection error!"),
    {wxTRANSLATE("The software could not establish a connection to the vehicle.\n"), "\n",
     wxTRANSLATE("Please make sure that:\n"), "\n", wxTRANSLATE("1. OBD-II cable is securely plugged in.\n"),
     wxTRANSLATE("2. Ignition key is in the \"ON\" position.\n"),
     wxTRANSLATE("3. Settings in the \"OBD-II Settings\" tab are correct.\n"),
     wxTRANSLATE("4. Check the emissions label or vehicle service information to confirm that the vehicle is OBD "
                 "equipped.\n"),
     "\n", wxTRANSLATE("You can check the console output for a more detailed description of the error.\n")}};

// Expects a failed status, since 0 is answered before this is called. Status 105 is in the list
// and gives the scan tool's checklist; 102 is not and falls through to the vehicle's.
const Checklist& ChecklistForStatus(uint32_t status) {
  for (uint32_t scanToolStatus : kScanToolStatuses)
    if (status == scanToolStatus) return kScanToolChecklist;
  return kVehicleChecklist;
}

wxString Translated(const char* text) { return wxGetTranslation(wxString::FromUTF8(text)); }

wxString ChecklistText(const Checklist& checklist) {
  wxString text;
  for (const char* line : checklist.lines) text += Translated(line);
  return text;
}

// Works on a local list filled before the first call, so a call must not destroy a window that is
// still to come. The cast is unchecked and holds only while the tabs list nothing but
// VexdralChildFrame objects.
void ForEachChildFrame(MainWindowTabs& tabs, const std::function<void(VexdralChildFrame&)>& call) {
  YArrayPointer frames;
  tabs.GetAllChildFrames(frames);
  for (uint32_t i = 0; i < frames.GetCount(); ++i) call(*static_cast<VexdralChildFrame*>(*frames.GetAt(i)));
}

YString ToYString(const wxString& text) { return YString(text.utf8_str().data()); }

// Whether the current key names a row of the open database.
bool CurrentVehicleExists(VehicleManagerInterface& manager) {
  TarnvikDatabase& database = manager.GetDatabase();
  const int32_t key = manager.GetCurrentVehicleKey();
  return database.IsOpen() && key >= 0 && database.CheckVehicleKey(uint32_t(key)) == 0;
}

// Runs the vehicle list; false when the user left it without choosing
// another vehicle, which the VIN match takes as "ignore".
bool ChooseVehicleInManager(VehicleManagerInterface& manager) {
  // Only a changed key counts as a choice: going from 4 to 7 gives true, while confirming 4 again
  // gives false, just like closing the list.
  const int32_t before = manager.GetCurrentVehicleKey();
  manager.ShowVehicleManagerDialog(false);
  return manager.GetCurrentVehicleKey() != before;
}

}  // namespace

// The guard is made before any handler is bound, because OnObdFrameUpdate and OnObdPidValue use it
// unchecked. Its callback is how a value it takes in gets back to this object and on to the
// windows.
WorkerEventHandlers::WorkerEventHandlers(MainWindow& window, MainWindowTabs& tabs, MainWindowDocuments& documents,
                                         ShellContext& shell)
    : m_window(window),
      m_tabs(tabs),
      m_documents(documents),
      m_shell(shell),
      m_frameUpdateGuard(
          std::make_unique<FrameUpdateGuard>([this](const PidValue& value) { PassPidValueToWindows(value); })) {
  BindConnectionHandlers();
}

WorkerEventHandlers::~WorkerEventHandlers() = default;

// Each binding keeps this object's address in the frame, so the object has to live as long as the
// frame can still deliver these events.
void WorkerEventHandlers::BindConnectionHandlers() {
  wxFrame& frame = m_window.GetFrame();
  frame.Bind(EVT_OBD_CONNECTION_RESULT, &WorkerEventHandlers::OnObdConnectionResult, this);
  frame.Bind(EVT_OBD_CONNECTED, &WorkerEventHandlers::OnObdConnected, this);
  frame.Bind(EVT_OBD_TROUBLE_CODES, &WorkerEventHandlers::OnObdTroubleCodes, this);
  frame.Bind(EVT_OBD_PARAMETER_SET_LOADED, &WorkerEventHandlers::OnObdParameterSetLoaded, this);
  frame.Bind(EVT_OBD_PID_LIST, &WorkerEventHandlers::OnObdPidList, this);
  frame.Bind(EVT_UPDATE_TITLE, &WorkerEventHandlers::OnObdUpdateTitle, this);
  frame.Bind(EVT_OBD_ERROR_MESSAGE, &WorkerEventHandlers::OnObdErrorMessage, this);
  frame.Bind(EVT_OBD_VEHICLE_INFO, &WorkerEventHandlers::SetPrimaryEcuToLowestDetectedEcuAddress, this);
  frame.Bind(EVT_OBD_CHOOSE_FROM_LIST, &WorkerEventHandlers::OnObdChooseFromList, this);
  frame.Bind(EVT_OBD_FRAME_UPDATE, &WorkerEventHandlers::OnObdFrameUpdate, this);
  frame.Bind(EVT_OBD_PID_VALUE, &WorkerEventHandlers::OnObdPidValue, this);
  frame.Bind(EVT_OBD_LOGGING_STATE, &WorkerEventHandlers::OnObdLoggingState, this);
  frame.Bind(EVT_OBD_PID_VALIDATION_DONE, &WorkerEventHandlers::OnObdPidValidationDone, this);
  frame.Bind(EVT_OBD_CONNECTION_STATE, &WorkerEventHandlers::OnObdConnectionState, this);
  // Routes marked handledByFrame have a handler of their own above. wxWidgets tries the latest
  // binding first and stops at a handler that does not skip the event, so binding them here too
  // would keep their own handlers from running.
  for (const ToolWindowRoute& route : GetToolWindowRoutes())
    if (!route.handledByFrame)
      frame.Bind(wxEventTypeTag<wxEvent>(route.type), &WorkerEventHandlers::RouteToToolWindows, this);
}

// Finds the route by event type and delivers at once, within the caller. A type without a route,
// or a single-window route whose window does not exist, is dropped without a message, so handlers
// can call this without checking first.
void WorkerEventHandlers::RouteToToolWindows(wxEvent& event) {
  const ToolWindowRoute* route = FindToolWindowRoute(event.GetEventType());
  if (!route) return;
  if (!route->allWindows) {
    if (VexdralChildFrame* window = m_tabs.GetToolWindow(route->kind)) window->GetEventHandler()->ProcessEvent(event);
    return;
  }
  ForEachChildFrame(m_tabs, [route, &event](VexdralChildFrame& window) { route->deliver(window, event); });
}

void WorkerEventHandlers::OnObdConnectionResult(ObdConnectionResultEvent& event) {
  if (event.GetStatus() == 0) {
    RouteToToolWindows(event);
    return;
  }
  // The console comes up and receives the queued log lines before the message box opens, so that
  // the details the checklist points to are already there behind it.
  m_tabs.ShowChildFrame(m_tabs.GetToolWindow(ToolWindowKind::Console));
  FlushLogToConsole();
  const Checklist& checklist = ChecklistForStatus(event.GetStatus());
  wxMessageBox(ChecklistText(checklist), Translated(checklist.caption), wxOK | wxICON_ERROR | wxCENTRE, nullptr);
  m_tabs.ShowChildFrame(m_tabs.GetToolWindow(ToolWindowKind::Console));
}

// Completes a connection in a fixed order. The VIN match comes first because it can change the
// current vehicle, and the diagnostic time has to be stored for the vehicle that is current
// afterwards.
void WorkerEventHandlers::OnObdConnected(ObdConnectedEvent& event) {
  MatchConnectedVin(wxString::FromUTF8(event.GetVin().c_str()));
  VehicleManagerInterface* manager = m_documents.GetVehicleManager();
  if (manager && manager->GetCurrentVehicleKey() >= 0) manager->SetLastDiagnosticTime(manager->GetCurrentVehicleKey());

  // Modules learnt on another bus are not this connection's.
  const YString systemId = Obd2Thread::GetDiagnosticSystemId();
  // Detection is requested when either test fails: the system was never detected, or no module is
  // known on the protocol now in use. The request goes through the ConnectionInfo window, so
  // without that window none is made.
  VehicleModuleInfo& modules = m_documents.GetVehicleModuleInfo();
  if (!modules.IsSystemDetected(systemId.c_str()) || !modules.HasModuleOn(Obd2Thread::GetProtocol()))
    if (VexdralChildFrame* settings = m_tabs.GetToolWindow(ToolWindowKind::ConnectionInfo))
      settings->PostDetectVehicleInfoCommand();

  DialogRequest request(DialogKind::ConnectionMessage);
  request.parent = &m_window.GetFrame();
  request.id = kConnectionMessageDialogId;
  request.title = _("Connected");
  request.size = wxSize(400, 300);
  request.style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;
  RunDialog(m_shell, request);

  VehiclePidInfo& pids = m_documents.GetVehiclePidInfo();
  if (!pids.IsSystemValidated(systemId.c_str()))
    Obd2Thread::PostCommand(ObdCmdDetectSupportedPidsEvent(1, pids.SaveToString()));
  if (VexdralChildFrame* vehicleInfo = m_tabs.GetToolWindow(ToolWindowKind::VehicleInfo))
    vehicleInfo->RefreshFromSelectedVehicle();
  Obd2Thread::PostCommand(ObdCmdRefreshPidListEvent());
  m_tabs.RefreshAllChildFrames(false);
}

// Works in two stages: first a vehicle that exists must be selected, then the VINs are compared in
// rounds until a step ends the match. Without a vehicle manager the call does nothing.
void WorkerEventHandlers::MatchConnectedVin(const wxString& vinText) {
  VehicleManagerInterface* manager = m_documents.GetVehicleManager();
  if (!manager) return;
  TarnvikDatabase& database = manager->GetDatabase();
  // Asks again as long as the selection names no existing row. Leaving the list with the selection
  // unchanged abandons the whole match, and a closed database skips this stage.
  while (database.IsOpen() && !CurrentVehicleExists(*manager)) {
    wxMessageBox(_("You have not yet selected a vehicle in the Vehicle Manager.\nPlease select one now (or create a "
                   "new one)."),
                 _("Please select a vehicle."), wxOK | wxICON_EXCLAMATION | wxCENTRE, &m_window.GetFrame());
    if (!ChooseVehicleInManager(*manager)) return;
  }

  YString vin = ToYString(vinText);
  vin.Trim();
  if (vin.IsEmpty()) return;
  // Every round reads the key, the stored VIN and the lookup anew, because the vehicle list may
  // have changed both the selection and the rows since the last one.
  for (;;) {
    const int32_t key = manager->GetCurrentVehicleKey();
    VinMatchRound round;
    round.databaseOpen = database.IsOpen();
    round.vin = vin;
    round.exists = CurrentVehicleExists(*manager);
    if (round.exists) database.GetVin(uint32_t(key), round.storedVin);
    uint32_t otherKey = 0;
    // otherKey has a meaning only when otherFound is true; a lookup result of 0 means a row with
    // this VIN was found.
    if (round.databaseOpen && VinNeedsLookup(vin, round.storedVin))
      round.otherFound = database.FindVehicleByVin(vin, otherKey) == 0;

    VinMatchStep step = DecideVinMatch(round);
    if (step == VinMatchStep::AskUser) {
      DialogRequest request(DialogKind::WrongVin);
      request.parent = &m_window.GetFrame();
      request.id = kWrongVinDialogId;
      request.title = _("Wrong VIN");
      request.size = wxSize(400, 300);
      request.style = wxCAPTION | wxSYSTEM_MENU;
      request.flag = round.otherFound;
      request.storedVin = wxString::FromUTF8(round.storedVin.c_str());
      request.connectedVin = wxString::FromUTF8(vin.c_str());
      const DialogResult result = RunDialog(m_shell, request);
      // Any way of leaving the dialog other than OK counts as ignoring the difference. The choice
      // becomes a step again, so the switch below handles both sources alike.
      step = DecideVinChoice(result.code == wxID_OK ? result.choice : VIN_CHOICE_IGNORE, round);
    }
    switch (step) {
      case VinMatchStep::StoreVin:
        database.SetVin(uint32_t(key), vin);
        return;
      case VinMatchStep::UseOtherVehicle:
        manager->SelectVehicle(int32_t(otherKey));
        return;
      case VinMatchStep::ShowVehicleManager:
        if (!ChooseVehicleInManager(*manager)) return;
        break;
      case VinMatchStep::Repeat:
        break;
      case VinMatchStep::Finish:
      case VinMatchStep::AskUser:
        return;
    }
  }
}

void WorkerEventHandlers::OnObdTroubleCodes(ObdTroubleCodesEvent& event) {
  VexdralChildFrame* troubleCodes = m_tabs.GetToolWindow(ToolWindowKind::TroubleCodes);
  // Asks only when stored codes exist and their tab is not already in front. The result is routed
  // after the answer and whatever it was, so declining only leaves the tab where it is.
  if (event.GetStoredTroubleCodes().GetCount() > 0 && m_tabs.GetCurrentTab() != troubleCodes) {
    const int answer =
        wxMessageBox(_("Diagnostic Trouble Codes were detected!\n\nWould you like to view them now?"),
                     _("Trouble Codes Detected"), wxYES_NO | wxICON_EXCLAMATION | wxCENTRE, &m_window.GetFrame());
    if (answer == wxYES) m_tabs.ShowChildFrame(troubleCodes);
  }
  RouteToToolWindows(event);
}

void WorkerEventHandlers::OnObdParameterSetLoaded(ObdParameterSetLoadedEvent& event) {
  if (event.GetSuccess())
    Obd2Thread::PostCommand(ObdCmdRefreshPidListEvent());
  else
    LogError("%s", _("There was an error while loading the OBD-II configuration information!").utf8_str().data());
  if (VexdralChildFrame* troubleCodes = m_tabs.GetToolWindow(ToolWindowKind::TroubleCodes))
    troubleCodes->SetManufacturerList(event.GetTroubleCodeManufacturers());
}

void WorkerEventHandlers::OnObdPidList(ObdPidListEvent& event) {
  // The count is read before the list is taken out of the event. The selection gets the list
  // before the event is routed, so windows that read the selection while handling it see the new
  // PIDs.
  const uint32_t count = event.GetCount();
  PidSelection& selection = m_documents.GetConfigurationDocument().GetData().GetPidSelection();
  selection.SetPidInfoList(count, event.TakePidInfoList());
  RouteToToolWindows(event);
  m_tabs.RefreshAllChildFrames(true);
}

void WorkerEventHandlers::OnObdUpdateTitle(UpdateTitleEvent&) { m_documents.GetConfigurationHost().UpdateTitle(); }

void WorkerEventHandlers::OnObdErrorMessage(ObdErrorMessageEvent& event) {
  wxMessageBox(event.GetMessage(), event.GetCaption(), wxOK | wxICON_ERROR | wxCENTRE, &m_window.GetFrame());
}

void WorkerEventHandlers::SetPrimaryEcuToLowestDetectedEcuAddress(ObdVehicleInfoEvent& event) {
  VehicleManagerInterface* manager = m_documents.GetVehicleManager();
  const int32_t key = manager ? manager->GetCurrentVehicleKey() : -1;
  if (manager && key >= 0) manager->GetDatabase().SetModuleInfo(uint32_t(key), event.GetModuleInfo());
  VehicleModuleInfo& modules = m_documents.GetVehicleModuleInfo();
  modules.LoadFromString(event.GetModuleInfo().c_str());

  // An address of 0 in the configuration means that none is named, and only then is one picked.
  // chosen starts as the vehicle's stored address, or 0 without a vehicle, and a result equal to
  // it is not written again.
  if (m_documents.GetConfigurationDocument().GetData().GetConnectionSettings().GetPrimaryEcuAddress() == 0) {
    std::vector<uint32_t> addresses;
    for (uint32_t i = 0; i < modules.GetModuleCount(); ++i) addresses.push_back(modules.GetModuleAddress(i));
    uint32_t chosen = 0;
    if (manager && key >= 0) manager->GetDatabase().GetPrimaryEcuAddress(uint32_t(key), chosen);
    const uint32_t primary = PrimaryEcuAfterDetection(addresses, chosen);
    if (primary != chosen) {
      LogDebug("SetPrimaryEcuToLowestDetectedEcuAddress(): Setting the Primary ECU Address to $%02X.", primary);
      if (manager && key >= 0) {
        manager->GetDatabase().SetPrimaryEcuAddress(uint32_t(key), primary);
        manager->ApplyVehicleOptions();
      }
    }
  }
  RouteToToolWindows(event);
}

void WorkerEventHandlers::OnObdChooseFromList(ObdChooseFromListEvent& event) {
  ShowChooseFromListDialog(event, &m_window.GetFrame());
}

void WorkerEventHandlers::OnObdFrameUpdate(ObdFrameUpdateEvent& event) {
  if (event.GetImportProgress()) {
    if (auto* panel = dynamic_cast<DataControlPanelWindow*>(m_window.GetDataControlPanel()))
      panel->UpdateFrameControls();
    return;
  }
  RouteToToolWindows(event);
  // Pumping events inside the update can bring in further frame updates and PID values; the guard
  // is what keeps those from starting a refresh within this one.
  m_frameUpdateGuard->RunFrameUpdate([this] {
    m_tabs.RefreshAllChildFrames(false);
    PumpAllButInput();
  });
}

void WorkerEventHandlers::OnObdPidValue(ObdPidValueEvent& event) { m_frameUpdateGuard->AddValue(event.GetValue()); }

bool WorkerEventHandlers::IsUpdating() const { return m_frameUpdateGuard->IsUpdating(); }

void WorkerEventHandlers::PassPidValueToWindows(const PidValue& value) {
  ForEachChildFrame(m_tabs, [&value](VexdralChildFrame& window) { window.OnPidValue(value); });
}

void WorkerEventHandlers::OnObdLoggingState(ObdLoggingStateEvent& event) {
  RouteToToolWindows(event);
  const int state = event.GetState();
  LogFileDocument& log = m_documents.GetLogFileController().GetDocument();
  const uint32_t mode = Obd2Thread::GetLoggingMode();
  // Only the sessions that store frames store the frame in progress as a
  // pause frame; monitoring leaves the log's frames alone.
  if (state == LOGGING_STATE_PAUSED && (mode == OBD2_LOGGING_RECORDING || mode == OBD2_LOGGING_DATA_IMPORT)) {
    log.MarkPauseFrame();
    log.EndFrame();
  } else if (state == LOGGING_STATE_STOPPED) {
    // On a stop the live values end first, then PIDs lacking a description get one from the
    // current selection, and the refresh comes last so that the windows show the finished log.
    // This happens in every logging mode.
    log.EndLiveValues();
    log.FillMissingPidInfo(MakeLogPidDescriber(m_documents.GetConfigurationDocument().GetData().GetPidSelection()));
    m_tabs.RefreshAllChildFrames(false);
  }
}

// Keeps the result with the current vehicle, if one is selected, and loads it into memory either
// way. Only then is the PID list requested, so that the request follows the new support data.
void WorkerEventHandlers::OnObdPidValidationDone(ObdPidValidationDoneEvent& event) {
  LogTrace("PID validation completed! XML PID Info String = %s", event.GetPidInfo().c_str());
  VehicleManagerInterface* manager = m_documents.GetVehicleManager();
  if (manager && manager->GetCurrentVehicleKey() >= 0)
    manager->GetDatabase().SetPidInfo(uint32_t(manager->GetCurrentVehicleKey()), event.GetPidInfo());
  m_documents.GetVehiclePidInfo().LoadFromString(event.GetPidInfo().c_str());
  Obd2Thread::PostCommand(ObdCmdRefreshPidListEvent());
}

void WorkerEventHandlers::OnObdConnectionState(ObdConnectionStateEvent& event) {
  // The mask tells which connections the event speaks about, the state their value. With only the
  // vehicle bit in the mask, a cleared interface bit in the state leaves the interface indicator
  // unchanged.
  const uint32_t mask = uint32_t(event.GetMask());
  const uint32_t state = uint32_t(event.GetState());
  VexdralStatusBar* statusBar = m_window.GetVexdralStatusBar();
  if (mask & OBDII_CONNECTION_INTERFACE) statusBar->SetInterfaceConnected((state & OBDII_CONNECTION_INTERFACE) != 0);
  if (mask & OBDII_CONNECTION_VEHICLE) statusBar->SetVehicleConnected((state & OBDII_CONNECTION_VEHICLE) != 0);
}
