/*
 * Connects the engine's host slots to the application. Terminal bytes and connection states become
 * events that nobody waits for, while questions about the log or a plug-in setting are answered at
 * once from LogDocument() or Settings(). A choice from a list blocks the calling thread until the
 * dialog puts its answer into a state shared through the event. The progress and reconnect
 * callbacks write to a StatusReporter and return 1 to go on or 0 after a cancel, so a cancel
 * reaches the engine only with its next report.
 */
#include "app/worker/EngineHostCallbacks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/choicdlg.h>
#include <wx/intl.h>

#include "app/events/ChooseFromListState.h"
#include "app/status/DebugLog.h"
#include "app/events/EventTargets.h"
#include "app/worker/PidValueText.h"
#include "app/status/StatusReporter.h"
#include "app/events/VexdralEvents.h"
#include "app/config/AppSettings.h"
#include "app/worker/internal/Obd2ThreadState.h"
#include "app/logging/LogFileDocument.h"
#include "engine/ObdiiHostCallbacks.h"
#include "tarnvik/TarnvikDatabase.h"

namespace {

// How often a waiting choose-from-list looks whether the main window is
// still there to answer.
constexpr uint32_t kChooseCheckIntervalMs = 250;
// What one terminal-data event carries.
constexpr uint32_t kTerminalBytesPerEvent = 255;

// The reconnect's status entry and attempt count; only slot 7 uses them, on
// the worker thread. A plain pointer: an entry still open at exit is not
// sent from a static destructor, after the event targets may be gone.
StatusReporter* g_reconnectReporter = nullptr;
uint32_t g_reconnectAttempts = 0;

const char* OrEmpty(const char* text) { return text ? text : ""; }

// A percentage as a whole number of 0 to 100; what is no number counts as 0.
int32_t WholePercent(double percent) {
  // The negated comparison catches NaN as well as negative numbers, since every comparison with
  // NaN is false.
  if (!(percent >= 0.0)) return 0;
  // The limit is applied before the cast, so a huge value can't overflow the integer. The cast
  // drops the fraction: 57.9 gives 57, and 250.0 gives 100.
  return static_cast<int32_t>(std::min(percent, 100.0));
}

int32_t GoOnUnlessCancelled(const StatusReporter& reporter) { return reporter.IsCancelled() ? 0 : 1; }

// The log's value of the PID for one query type.
bool QueryLogValue(uint32_t queryType, const wxString& uniqueId, int32_t sample, PidValue& value) {
  LogFileDocument& log = LogDocument();
  switch (queryType) {
    case 2:
    case 3:
    case 10: {
      const uint32_t frames = log.GetFrameCount();
      // A negative sample, or one past the frame count, means the current value. With 50 frames,
      // sample 12 reads frame 12, while -1, 50 and 99 all read the current value.
      const uint32_t index = (sample < 0 || static_cast<uint32_t>(sample) > frames) ? frames : sample;
      return index == frames ? log.GetCurrentValue(uniqueId, value) : log.GetFrameValue(index, uniqueId, value);
    }
    // The even and odd type of a pair read the same value here; ObdiiCallbackPidValueQuery picks
    // the units from the parity afterwards.
    case 4:
    case 5:
      return log.GetMinimumValue(uniqueId, value);
    case 6:
    case 7:
      return log.GetMaximumValue(uniqueId, value);
    case 8:
    case 9:
      return log.GetAverageValue(uniqueId, value);
    default:
      return false;
  }
}

void EndReconnect() {
  // Deleting a null reporter does nothing, so this may run when no reconnect is being shown.
  delete g_reconnectReporter;
  g_reconnectReporter = nullptr;
  g_reconnectAttempts = 0;
}

template <typename Function>
ObdiiHostFunction Untyped(Function function) {
  // The cast only lets functions of different signatures share one array. Each must be cast back
  // to its exact signature before it is called, so a changed parameter list here has to be matched
  // on the engine's side.
  return reinterpret_cast<ObdiiHostFunction>(function);
}

}  // namespace

void RegisterHostCallbacks() { TarnvikSetErrorCallback(&TarnvikMessageToDebugLog); }

void InstallEngineHostCallbacks(ObdiiInternalAPI& engine) {
  // The position in this array is the slot number, from choose-from-list at 0 to auxiliary-input
  // progress at 8. The casts hide the signatures from the compiler, so it would not notice two
  // entries that changed places.
  const ObdiiHostFunction slots[OBDII_HOST_CALLBACK_COUNT] = {
      Untyped(&ObdiiCallbackChooseFromList),     Untyped(&ObdiiCallbackLogging),
      Untyped(&ObdiiCallbackTerminalData),       Untyped(&ObdiiCallbackPidDetectionProgress),
      Untyped(&ObdiiCallbackPidValueQuery),      Untyped(&ObdiiCallbackWritePluginSetting),
      Untyped(&ObdiiCallbackReadPluginSetting),  Untyped(&ObdiiCallbackConnectionState),
      Untyped(&ObdiiCallbackAuxInputProgress),
  };
  for (uint32_t slot = 0; slot < OBDII_HOST_CALLBACK_COUNT; ++slot) engine.SetHostCallback(slot, slots[slot]);
}

void TarnvikMessageToDebugLog(const char* message) { LogDebug("TARNVIK: %s", OrEmpty(message)); }

int32_t ObdiiCallbackChooseFromList(const char* title, const char* message, const YArrayString& choices) {
  return AskChooseFromList(title, message, choices, kChooseCheckIntervalMs);
}

int32_t AskChooseFromList(const char* title, const char* message, const YArrayString& choices,
                          uint32_t checkIntervalMs) {
  // The answer slot lives on the heap, shared with the event, so a late or
  // dropped answer never points into this frame.
  auto state = std::make_shared<ChooseFromListState>();
  if (!PostToMainWindow(ObdChooseFromListEvent(state, YString(OrEmpty(message)), YString(OrEmpty(title)), choices)))
    return -1;
  // A wake-up without an answer only means "look again".
  while (!state->IsAnswered()) {
    state->WaitForAnswer(checkIntervalMs);
    // The answer is looked at again before the window, so one that arrived during the wait still
    // counts even if the window has gone since.
    if (!state->IsAnswered() && !HasMainEventTarget()) return -1;
  }
  // The state is answered by now, so this call fetches the choice without waiting.
  return state->WaitForAnswer(0);
}

void ShowChooseFromListDialog(const ObdChooseFromListEvent& event, wxWindow* parent) {
  if (!event.GetState()) return;
  wxArrayString choices;
  const YArrayString& source = event.GetChoices();
  // The entries keep the order of the source list, so the index chosen in the box is also the
  // index in the engine's list.
  for (uint32_t i = 0; i < source.GetCount(); ++i) choices.Add(wxString::FromUTF8(source.GetAt(i).c_str()));
  const int choice = wxGetSingleChoiceIndex(wxString::FromUTF8(event.GetMessage().c_str()),
                                            wxString::FromUTF8(event.GetCaption().c_str()), choices, parent, -1, -1,
                                            true, 200, 150);
  // Cancelling the box gives -1, the same answer as having no main window. The answer has to be
  // given in that case too, because the worker goes on waiting for it as long as the main window
  // exists.
  event.GetState()->Answer(choice);
}

void ObdiiCallbackTerminalData(uint32_t count, const uint8_t* bytes) {
  if (!bytes) count = 0;
  uint32_t sent = 0;
  // The body runs at least once, so a count of 0 or a null pointer still posts one event without
  // bytes. A count of 600 is sent as 255, 255 and 90 bytes.
  do {
    const uint32_t size = std::min(count - sent, kTerminalBytesPerEvent);
    PostToGui(ObdTerminalDataEvent(EventBytes(bytes + sent, bytes + sent + size)));
    sent += size;
  } while (sent < count);
}

int32_t ObdiiCallbackPidDetectionProgress(const char* uniqueId, double percent, void* progress) {
  // Without a reporter there is nothing to show or cancel, so the engine is told to go on.
  if (!progress) return 1;
  auto& reporter = *static_cast<StatusReporter*>(progress);
  const wxString description = _("Detecting Supported PIDs...") + "\n" + wxString::FromUTF8(OrEmpty(uniqueId));
  reporter.SetDescription(ToYString(description));
  reporter.SetProgress(WholePercent(percent), 100);
  return GoOnUnlessCancelled(reporter);
}

int32_t ObdiiCallbackPidValueQuery(uint32_t queryType, const char* uniqueId, int32_t sample, uint32_t* kind,
                                   int32_t* integer, double* number, YString* text) {
  // Type 1 asks for the current frame number and needs no PID, so it is answered before the
  // lookup.
  if (queryType == 1) {
    *kind = OBDII_QUERY_VALUE_INTEGER;
    *integer = static_cast<int32_t>(LogDocument().GetCurrentFrame());
    return 1;
  }
  PidValue value;
  // When the log has no value, or the type is unknown, the result is 0 and none of the outputs is
  // written. On success, kind tells the caller which one of them holds the answer.
  if (!QueryLogValue(queryType, wxString::FromUTF8(OrEmpty(uniqueId)), sample, value)) return 0;
  // Type 10 wants the time stamp of the sample and not its value. It has to leave here, or its
  // even number would be taken for a request in English units.
  if (queryType == 10) {
    *kind = OBDII_QUERY_VALUE_INTEGER;
    *integer = static_cast<int32_t>(value.timeStamp);
    return 1;
  }
  // Even types ask for English units and odd ones for metric: 4 is the minimum in English units, 5
  // the same minimum in metric.
  const bool english = queryType % 2 == 0;
  if (value.valueType == PID_VALUE_TYPE_NUMBER) {
    *kind = OBDII_QUERY_VALUE_NUMBER;
    *number = GetPidValueInUnits(value, english);
  } else {
    *kind = OBDII_QUERY_VALUE_TEXT;
    *text = ToYString(FormatPidValue(value, english, &Selection()));
  }
  return 1;
}

int32_t ObdiiCallbackWritePluginSetting(const char* plugin, const char* setting, const char* text, double number,
                                        int32_t isText) {
  const wxString pluginName = ToWxString(plugin);
  const wxString settingName = ToWxString(setting);
  // isText decides which of text and number is stored; the other one is ignored.
  if (isText) return Settings().SetPluginSettingString(pluginName, settingName, ToWxString(text));
  return Settings().SetPluginSettingNumber(pluginName, settingName, number);
}

int32_t ObdiiCallbackReadPluginSetting(const char* plugin, const char* setting, YString* text, double* number,
                                       int32_t isText) {
  const wxString pluginName = ToWxString(plugin);
  const wxString settingName = ToWxString(setting);
  if (isText) {
    wxString value;
    // A setting that is not found returns 0 and leaves the caller's text as it was.
    if (!text || !Settings().GetPluginSettingString(pluginName, settingName, value)) return 0;
    *text = ToYString(value);
    return 1;
  }
  // The null test comes first because the number is read straight into the caller's variable.
  return number && Settings().GetPluginSettingNumber(pluginName, settingName, *number);
}

int32_t ObdiiCallbackConnectionState(uint32_t mask, uint32_t state) {
  PostToGui(ObdConnectionStateEvent(static_cast<int32_t>(mask), static_cast<int32_t>(state)));
  // The mask tells which bits of the state this call reports. Without the reconnecting bit in it,
  // the state says nothing about a reconnect, and an open status entry stays as it is.
  if (!(mask & OBDII_CONNECTION_RECONNECTING)) return 1;
  if (!(state & OBDII_CONNECTION_RECONNECTING)) {
    EndReconnect();
    return 1;
  }
  const wxString text = _("Vehicle connection has been lost. Reconnecting...");
  if (!g_reconnectReporter) {
    g_reconnectReporter = new StatusReporter(ToYString(text), true);
    g_reconnectAttempts = 0;
  }
  // The cancel is noticed at the next attempt the engine reports. The entry is removed before 0 is
  // returned, so a later reconnect starts with a new entry and counts from 1 again.
  if (g_reconnectReporter->IsCancelled()) {
    EndReconnect();
    return 0;
  }
  ++g_reconnectAttempts;
  g_reconnectReporter->SetDescription(
      ToYString(text + "\n" + wxString::Format(_("Attempt %u"), g_reconnectAttempts)));
  return 1;
}

int32_t ObdiiCallbackAuxInputProgress(double percent, void* progress) {
  if (!progress) return 1;
  auto& reporter = *static_cast<StatusReporter*>(progress);
  // A percentage outside 0 to 100, NaN included, means that there is no measurable progress: -1
  // hides the bar, while 0 shows it empty.
  if (percent >= 0.0 && percent <= 100.0) {
    reporter.SetProgress(WholePercent(percent), 100);
    reporter.ShowProgress();
  } else {
    reporter.HideProgress();
  }
  return GoOnUnlessCancelled(reporter);
}
