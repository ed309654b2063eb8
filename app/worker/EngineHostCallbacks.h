#pragma once
// The functions through which the engine and the vehicle database call back
// into the application. The engine's slots run on the worker thread and
// reach the application through the worker's services and events to the
// main window; they never touch a window themselves.
#include <cstdint>

#include "foundation/YArrayString.h"
#include "foundation/YString.h"

class ObdChooseFromListEvent;
class ObdiiInternalAPI;
class wxWindow;

// Installs the vehicle database's message callback; once, at start-up.
void RegisterHostCallbacks();
// Fills the engine's nine host slots in slot order (the worker's start).
void InstallEngineHostCallbacks(ObdiiInternalAPI& engine);

// The vehicle database's messages go to the debug log.
void TarnvikMessageToDebugLog(const char* message);

// Slot 0: asks the GUI through EVT_OBD_CHOOSE_FROM_LIST and waits for the
// answer; -1 at once when there is no main window, or when it goes away.
int32_t ObdiiCallbackChooseFromList(const char* title, const char* message, const YArrayString& choices);
// Slot 0 with the time between checks of the answer and the main window.
int32_t AskChooseFromList(const char* title, const char* message, const YArrayString& choices,
                          uint32_t checkIntervalMs);
// GUI thread: the question of the event as a single-choice box; answers it.
void ShowChooseFromListDialog(const ObdChooseFromListEvent& event, wxWindow* parent);

// Slot 2: the bytes go to the main window, 255 to an event.
void ObdiiCallbackTerminalData(uint32_t count, const uint8_t* bytes);
// Slot 3: progress is the operation's StatusReporter; 0 when cancelled.
int32_t ObdiiCallbackPidDetectionProgress(const char* uniqueId, double percent, void* progress);
// Slot 4: a PID script's question about the data log.
int32_t ObdiiCallbackPidValueQuery(uint32_t queryType, const char* uniqueId, int32_t sample, uint32_t* kind,
                                   int32_t* integer, double* number, YString* text);
// Slots 5 and 6: plug-in settings in the settings file.
int32_t ObdiiCallbackWritePluginSetting(const char* plugin, const char* setting, const char* text, double number,
                                        int32_t isText);
int32_t ObdiiCallbackReadPluginSetting(const char* plugin, const char* setting, YString* text, double* number,
                                       int32_t isText);
// Slot 7: the lamps, and a status entry with the attempt count while the
// engine reconnects; 0 when the user cancels the reconnect.
int32_t ObdiiCallbackConnectionState(uint32_t mask, uint32_t state);
// Slot 8: progress is the operation's StatusReporter; 0 when cancelled.
int32_t ObdiiCallbackAuxInputProgress(double percent, void* progress);
