/*
 * Builds one constant table from worker event types to their receivers and finds rows in it by
 * linear search. A row either names a single window kind and leaves deliver null, or carries a
 * captureless lambda that calls one handler of the window base, passing on event data where that
 * handler needs it. Rows stay at fixed addresses once built, so callers may keep pointers to them
 * until the program exits.
 */
#include "app/shell/ToolWindowRouting.h"

#include <vector>

#include "app/events/VexdralEvents.h"
#include "app/toolwindows/VexdralChildFrame.h"

namespace {

template <typename Event>
Event& As(wxEvent& event) {
  // Unchecked: a row's lambda must name the class its event type is posted with, or the behaviour
  // is undefined.
  return static_cast<Event&>(event);
}

ToolWindowRoute ToWindow(wxEventType type, ToolWindowKind kind, bool handledByFrame = false) {
  return {type, false, kind, nullptr, handledByFrame};
}

// Count only fills the kind field here, so test allWindows before using kind.
ToolWindowRoute ToAll(wxEventType type, void (*deliver)(VexdralChildFrame&, wxEvent&), bool handledByFrame = false) {
  return {type, true, ToolWindowKind::Count, deliver, handledByFrame};
}

// Built at first use: the event types are numbered when the program starts.
std::vector<ToolWindowRoute> MakeRoutes() {
  constexpr bool kFrameFirst = true;
  return {
      ToWindow(EVT_OBD_TROUBLE_CODES, ToolWindowKind::TroubleCodes, kFrameFirst),
      ToWindow(EVT_OBD_DTC_EXTRA_INFO, ToolWindowKind::TroubleCodes),
      ToWindow(EVT_OBD_DTC_DESCRIPTION, ToolWindowKind::TroubleCodes),
      ToWindow(EVT_OBD_FREEZE_FRAME_DATA, ToolWindowKind::FreezeFrameData),
      ToWindow(EVT_OBD_MONITOR_STATUS, ToolWindowKind::MonitorStatus),
      ToAll(EVT_OBD_CONNECTION_RESULT, [](VexdralChildFrame& window, wxEvent&) { window.OnConnected(); }, kFrameFirst),
      ToAll(EVT_OBD_CONNECTION_CLOSED, [](VexdralChildFrame& window, wxEvent&) { window.OnDisconnected(); }),
      ToAll(EVT_OBD_TERMINAL_DATA,
            [](VexdralChildFrame& window, wxEvent& event) { window.OnTerminalData(As<ObdTerminalDataEvent>(event)); }),
      ToAll(EVT_OBD_OXYGEN_SENSOR_RESULTS,
            [](VexdralChildFrame& window, wxEvent& event) {
              window.OnOxygenSensorResults(As<ObdOxygenSensorResultsEvent>(event));
            }),
      ToAll(EVT_OBD_PID_LIST, [](VexdralChildFrame& window, wxEvent&) { window.OnPidListChanged(); }, kFrameFirst),
      ToAll(EVT_OBD_VEHICLE_INFO, [](VexdralChildFrame& window, wxEvent&) { window.OnVehicleInfoDetected(); },
            kFrameFirst),
      ToAll(EVT_OBD_LOGGING_STATE,
            [](VexdralChildFrame& window, wxEvent& event) {
              window.OnLoggingStateChanged(As<ObdLoggingStateEvent>(event).GetState());
            },
            kFrameFirst),
      ToAll(EVT_OBD_FRAME_UPDATE,
            [](VexdralChildFrame& window, wxEvent& event) {
              // A negative index would wrap in this conversion: -1 arrives as 4294967295.
              window.OnFrameUpdate(uint32_t(As<ObdFrameUpdateEvent>(event).GetFrameIndex()));
            },
            kFrameFirst),
  };
}

}  // namespace

const std::vector<ToolWindowRoute>& GetToolWindowRoutes() {
  static const std::vector<ToolWindowRoute> routes = MakeRoutes();
  return routes;
}

const ToolWindowRoute* FindToolWindowRoute(wxEventType type) {
  // The first match wins, so a second row for the same type would never be found here.
  for (const ToolWindowRoute& route : GetToolWindowRoutes())
    if (route.type == type) return &route;
  return nullptr;
}
