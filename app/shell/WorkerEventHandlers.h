#pragma once
// The main window's handlers of the worker's notifications: the checklists
// and prompts of a connection, the VIN match, the follow-up commands that
// complete a connection, what a connection learns stored with the vehicle,
// and the results handed to the tool windows by the routing table. The
// window owns them; they are bound on the window and reach it through the
// interfaces it gives its parts.
#include <memory>

#include <wx/string.h>

#include "app/events/VexdralEvents.h"

class FrameUpdateGuard;
class MainWindow;
class MainWindowDocuments;
class MainWindowTabs;
class ShellContext;

class WorkerEventHandlers {
 public:
  // Binds the handlers on the window's frame, in the order the frame
  // handled them.
  WorkerEventHandlers(MainWindow& window, MainWindowTabs& tabs, MainWindowDocuments& documents, ShellContext& shell);
  ~WorkerEventHandlers();

  // Matches the connected VIN with the selected vehicle, asking the user
  // while the two disagree.
  void MatchConnectedVin(const wxString& vin);
  // True while a frame update refreshes the windows and pumps messages, or
  // while a PID value is broadcast.
  bool IsUpdating() const;

 private:
  void BindConnectionHandlers();
  void OnObdConnectionResult(ObdConnectionResultEvent& event);
  void OnObdConnected(ObdConnectedEvent& event);
  void OnObdTroubleCodes(ObdTroubleCodesEvent& event);
  void OnObdParameterSetLoaded(ObdParameterSetLoadedEvent& event);
  void OnObdPidList(ObdPidListEvent& event);
  void OnObdUpdateTitle(UpdateTitleEvent& event);
  void OnObdErrorMessage(ObdErrorMessageEvent& event);
  // Stores the detected modules with the vehicle and, while the open
  // configuration names no primary ECU, the lowest module address.
  void SetPrimaryEcuToLowestDetectedEcuAddress(ObdVehicleInfoEvent& event);
  void OnObdChooseFromList(ObdChooseFromListEvent& event);
  void OnObdFrameUpdate(ObdFrameUpdateEvent& event);
  void OnObdPidValue(ObdPidValueEvent& event);
  void PassPidValueToWindows(const PidValue& value);
  void OnObdLoggingState(ObdLoggingStateEvent& event);
  void OnObdPidValidationDone(ObdPidValidationDoneEvent& event);
  void OnObdConnectionState(ObdConnectionStateEvent& event);
  // Hands a worker result to the tool windows of its route.
  void RouteToToolWindows(wxEvent& event);

  MainWindow& m_window;
  MainWindowTabs& m_tabs;
  MainWindowDocuments& m_documents;
  ShellContext& m_shell;
  std::unique_ptr<FrameUpdateGuard> m_frameUpdateGuard;
};
