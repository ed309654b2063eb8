/*
 * Supplies the macro text from which VexdralEvents.h generates the event classes and
 * VexdralEvents.cpp their event types. A row in one of the two lists at the end pairs a class with
 * a FIELDS macro, expanded once into the members of the nested Fields struct and once into
 * accessors, and an EXTRA macro pasted into the class body, where it reaches the data through
 * m_fields. The constructor passes its arguments in braces to Fields, so the order of F and S
 * entries is the constructor's signature. Trailing arguments may be left out, and those fields
 * keep their zero or empty start value.
 */
#pragma once
// The table of the program's own event types: every notification the worker
// (or another thread) sends to the windows and every command a window sends
// to the worker. Each row names the class, its event type, its fields (a
// macro taking F for a field with a getter and S for a field with a getter
// and a setter, in constructor order; every field starts zero or empty) and
// the extra operations the class declares (VexdralEvents.cpp defines them).
// VexdralEvents.h builds the classes from it and tests walk it.
#include <array>
#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "app/events/ChooseFromListState.h"
#include "app/events/EventTargets.h"
#include "app/events/PidInfoList.h"
#include "app/events/PidInfoRecord.h"
#include "app/events/QueueGate.h"
#include "app/events/RecordArrays.h"
#include "app/events/StatusEntry.h"
#include "engine/ObdiiMonitorRecords.h"
#include "engine/PidScriptDefinition.h"
#include "engine/PidValue.h"
#include "foundation/YArrayNumeric.h"
#include "foundation/YArrayString.h"
#include "foundation/YString.h"

using EventBytes = std::vector<uint8_t>;  // at most 255 bytes travel in one event
using OxygenSensorResultSet = std::array<ObdiiOxygenSensorTestResults, 8>;

// Takes F and S although it ignores them, because the class macro invokes FIELDS(member, member)
// and FIELDS(getter, setter) for every row. VEXDRAL_NO_EXTRA has no parameter list, since EXTRA is
// pasted without parentheses. An event with no fields can be built only without arguments.
#define VEXDRAL_NO_FIELDS(F, S)
#define VEXDRAL_NO_EXTRA

// Notifications.
// The worker's live-data events carry a ticket of its queue gate.
#define OBD_FRAME_UPDATE_FIELDS(F, S) F(int32_t, FrameIndex) S(bool, ImportProgress) F(QueueTicket, Ticket)
// A clone copies the shared ticket, so the slot in the gate stays taken until both the poster's
// object and the queued clone are gone. Ticket stands last so that an event which passed no gate
// can leave it out.
#define OBD_PID_VALUE_FIELDS(F, S) F(PidValue, Value) F(QueueTicket, Ticket)
// Entry is a snapshot: later changes on the status board do not reach an event already queued and
// need another one.
#define STATUS_UPDATE_FIELDS(F, S) F(StatusEntry, Entry) F(bool, Show)
// Arguments go through a braced initialiser, which does not allow narrowing, so pass a uint32_t
// here and not a plain int.
#define OBD_CONNECTION_RESULT_FIELDS(F, S) F(uint32_t, Status)
#define OBD_CONNECTED_FIELDS(F, S) F(YString, Vin)
// The two statuses are the engine's answers to the stored and the pending
// read: a list whose read failed is empty but not "no codes".
#define OBD_TROUBLE_CODES_FIELDS(F, S)                                                     \
  F(TroubleCodeArray, StoredTroubleCodes) F(TroubleCodeArray, PendingTroubleCodes)          \
  S(uint32_t, StoredStatus) S(uint32_t, PendingStatus)
// The two arrays have getters but no setters; these methods fill them one code at a time. Fill
// them before posting: the queued clone owns deep copies, so codes added to the poster's object
// afterwards do not reach the window.
#define OBD_TROUBLE_CODES_EXTRA                          \
  void AddStoredTroubleCode(const TroubleCodeItem& item); \
  void AddPendingTroubleCode(const TroubleCodeItem& item);
#define OBD_TROUBLE_CODES_CLEARED_FIELDS(F, S) F(bool, Success)
// Each value has a read flag: a field whose PID was not read keeps its zero
// or empty start value with the flag false, so a 0 the vehicle sent differs
// from a value nobody read.
#define OBD_DTC_EXTRA_INFO_FIELDS(F, S)                                                             \
  S(bool, MilOn) S(YString, FreezeFrameCode) S(int32_t, DistanceWithMilOn) S(int32_t, WarmUpsSinceClear) \
  S(int32_t, DistanceSinceClear) S(int32_t, TimeWithMilOn) S(int32_t, TimeSinceClear) S(bool, MilOnRead)  \
  S(bool, FreezeFrameCodeRead) S(bool, DistanceWithMilOnRead) S(bool, WarmUpsSinceClearRead)              \
  S(bool, DistanceSinceClearRead) S(bool, TimeWithMilOnRead) S(bool, TimeSinceClearRead)
// Success comes first, so an event built from false alone is complete, with an empty manufacturer
// list.
#define OBD_PARAMETER_SET_LOADED_FIELDS(F, S) F(bool, Success) F(YArrayString, TroubleCodeManufacturers)
// The leading :: is needed because the field has the same name as its type; unqualified, the name
// would change its meaning inside the struct. Cloning moves the records into the clone, so the
// poster's event has count 0 once it is posted.
#define OBD_PID_LIST_FIELDS(F, S) F(::PidInfoList, PidInfoList)
// TakePidInfoList empties the event, so read GetCount first: with 40 records it returns 40 before
// the call and 0 after it, and a later handler of the same event finds nothing. Copying the result
// of GetPidInfoList into a new PidInfoList empties the event in the same way; keep it as a
// reference to look without taking.
#define OBD_PID_LIST_EXTRA                           \
  uint32_t GetCount() const { return m_fields.PidInfoList.GetCount(); } \
  std::unique_ptr<PidInfoRecord[]> TakePidInfoList() { return m_fields.PidInfoList.Take(); }
// Message precedes Caption; both are wxString, so swapped arguments still compile.
#define OBD_ERROR_MESSAGE_FIELDS(F, S) F(wxString, Message) F(wxString, Caption)
#define OBD_FREEZE_FRAME_DATA_FIELDS(F, S) F(ObdPidValueArray, Values)
// GetValueCopy returns by value because an index past the end yields a fresh empty PidValue, to
// which no reference could be handed out. An empty result is therefore no proof that a value
// exists; compare the index with GetValueCount.
#define OBD_FREEZE_FRAME_DATA_EXTRA                             \
  void AddValue(const PidValue& value);                          \
  uint32_t GetValueCount() const { return m_fields.Values.GetCount(); } \
  PidValue GetValueCopy(uint32_t i) const;
// The event carries the text alone and not the trouble code it describes, so a window with several
// lookups open cannot match the answers from the event itself.
#define OBD_DTC_DESCRIPTION_FIELDS(F, S) F(YString, Description)
// Shared by the terminal data notification and the send message command, so both must call their
// field Bytes. The count is narrowed to uint8_t, which is why an event must stay within 255 bytes.
// GetByte returns 0 past the end: with three bytes, index 2 is the last real one and index 3 gives
// 0, which only GetByteCount tells apart from a real zero byte.
#define VEXDRAL_BYTES_EXTRA                                                        \
  uint8_t GetByteCount() const { return static_cast<uint8_t>(m_fields.Bytes.size()); } \
  uint8_t GetByte(uint32_t i) const { return i < m_fields.Bytes.size() ? m_fields.Bytes[i] : 0; }
#define OBD_TERMINAL_DATA_FIELDS(F, S) F(EventBytes, Bytes)
#define OBD_MONITOR_STATUS_FIELDS(F, S) F(ObdiiMonitorStatus, MonitorStatus)
#define OBD_VEHICLE_INFO_FIELDS(F, S) F(YString, ModuleInfo)
// Clones copy the State pointer and so share one state object, which lets an answer written
// through the clone reach whoever holds the original. The texts and choices are separate copies.
#define OBD_CHOOSE_FROM_LIST_FIELDS(F, S) \
  F(ChooseFromListStatePtr, State) F(YString, Message) F(YString, Caption) F(YArrayString, Choices)
#define OBD_LOGGING_STATE_FIELDS(F, S) F(int32_t, State)
// Success starts false, so an event built without arguments reads as a failure with no message.
#define OBD_SCRIPT_TEST_RESULT_FIELDS(F, S) F(bool, Success) F(wxString, Message)
// Failure is last and can be left out, which leaves it empty.
#define OBD_PLUGIN_RESULT_FIELDS(F, S) F(bool, Success) F(wxString, PluginPath) F(wxString, Failure)
#define OBD_PLUGIN_LIST_FIELDS(F, S) F(YArrayString, Files) F(YArrayString, Names)
// The result array goes by its alias because std::array<ObdiiOxygenSensorTestResults, 8> contains
// a comma, which the preprocessor would take as the start of another argument of F. Any other type
// with a comma needs an alias too.
#define OBD_OXYGEN_SENSOR_RESULTS_FIELDS(F, S) \
  F(ObdiiOxygenSensorConfiguration, SensorInfo) F(OxygenSensorResultSet, Results)
// The modulo keeps every index inside the array: 7 reads the last result, 8 reads the first again
// and 10 reads the third. The 8 must stay equal to the size in OxygenSensorResultSet.
#define OBD_OXYGEN_SENSOR_RESULTS_EXTRA \
  const ObdiiOxygenSensorTestResults& GetResult(uint32_t i) const { return m_fields.Results[i % 8]; }
// All four lists have the same type, so the compiler does not notice a wrong order; the query
// command names its texts in this order too.
#define OBD_VEHICLE_LISTS_FIELDS(F, S) \
  F(YArrayString, Years) F(YArrayString, Makes) F(YArrayString, Models) F(YArrayString, Types)
#define OBD_OBDII_KEY_FIELDS(F, S) F(wxString, ObdiiKey)
#define OBD_PID_VALIDATION_DONE_FIELDS(F, S) F(YString, PidInfo)
#define OBD_CONNECTION_STATE_FIELDS(F, S) F(int32_t, Mask) F(int32_t, State)
// The three lists run in parallel: entry i of each belongs to the same data ID, so the sender must
// add to all of them for every ID, including those that failed.
#define OBD_PID_SCAN_BY_DATA_ID_RESULT_FIELDS(F, S) \
  F(ObdPidValueArray, Values) F(wxArrayString, DataIds) F(YArrayBool, SuccessFlags)
// GetCount looks at Values alone, yet the same index is used on DataIds and SuccessFlags, so those
// two must be at least as long. GetValue makes no bounds check; keep i below GetCount. The array's
// GetAt returns a pointer for the flags, hence the dereference.
#define OBD_PID_SCAN_BY_DATA_ID_RESULT_EXTRA                            \
  uint32_t GetCount() const { return m_fields.Values.GetCount(); }       \
  const PidValue& GetValue(uint32_t i) const { return m_fields.Values.GetAt(i); } \
  wxString GetDataId(uint32_t i) const { return m_fields.DataIds[i]; }   \
  bool GetSuccess(uint32_t i) const { return *m_fields.SuccessFlags.GetAt(i); }

// EVENT is the name of a macro with four parameters, called once per row. The header passes one
// that declares the class and its event type, the .cpp file one that defines the type, so a new
// row needs no other edit unless its EXTRA macro declares methods without a body. Each line but
// the last must end in a backslash, and a // comment inside would swallow the rows after it.
#define VEXDRAL_NOTIFICATION_EVENTS(EVENT)                                                                      \
  EVENT(ObdFrameUpdateEvent, EVT_OBD_FRAME_UPDATE, OBD_FRAME_UPDATE_FIELDS, VEXDRAL_NO_EXTRA)                    \
  EVENT(ObdPidValueEvent, EVT_OBD_PID_VALUE, OBD_PID_VALUE_FIELDS, VEXDRAL_NO_EXTRA)                             \
  EVENT(StatusUpdateEvent, EVT_STATUS_UPDATE, STATUS_UPDATE_FIELDS, VEXDRAL_NO_EXTRA)                            \
  EVENT(ObdConnectionResultEvent, EVT_OBD_CONNECTION_RESULT, OBD_CONNECTION_RESULT_FIELDS, VEXDRAL_NO_EXTRA)     \
  EVENT(ObdConnectionClosedEvent, EVT_OBD_CONNECTION_CLOSED, VEXDRAL_NO_FIELDS, VEXDRAL_NO_EXTRA)                \
  EVENT(ObdConnectedEvent, EVT_OBD_CONNECTED, OBD_CONNECTED_FIELDS, VEXDRAL_NO_EXTRA)                            \
  EVENT(ObdTroubleCodesEvent, EVT_OBD_TROUBLE_CODES, OBD_TROUBLE_CODES_FIELDS, OBD_TROUBLE_CODES_EXTRA)          \
  EVENT(ObdTroubleCodesClearedEvent, EVT_OBD_TROUBLE_CODES_CLEARED, OBD_TROUBLE_CODES_CLEARED_FIELDS,            \
        VEXDRAL_NO_EXTRA)                                                                                        \
  EVENT(ObdDtcExtraInfoEvent, EVT_OBD_DTC_EXTRA_INFO, OBD_DTC_EXTRA_INFO_FIELDS, VEXDRAL_NO_EXTRA)               \
  EVENT(ObdParameterSetLoadedEvent, EVT_OBD_PARAMETER_SET_LOADED, OBD_PARAMETER_SET_LOADED_FIELDS,               \
        VEXDRAL_NO_EXTRA)                                                                                        \
  EVENT(ObdPidListEvent, EVT_OBD_PID_LIST, OBD_PID_LIST_FIELDS, OBD_PID_LIST_EXTRA)                              \
  EVENT(UpdateTitleEvent, EVT_UPDATE_TITLE, VEXDRAL_NO_FIELDS, VEXDRAL_NO_EXTRA)                                 \
  EVENT(ObdErrorMessageEvent, EVT_OBD_ERROR_MESSAGE, OBD_ERROR_MESSAGE_FIELDS, VEXDRAL_NO_EXTRA)                 \
  EVENT(ObdFreezeFrameDataEvent, EVT_OBD_FREEZE_FRAME_DATA, OBD_FREEZE_FRAME_DATA_FIELDS,                        \
        OBD_FREEZE_FRAME_DATA_EXTRA)                                                                             \
  EVENT(ObdDtcDescriptionEvent, EVT_OBD_DTC_DESCRIPTION, OBD_DTC_DESCRIPTION_FIELDS, VEXDRAL_NO_EXTRA)           \
  EVENT(ObdTerminalDataEvent, EVT_OBD_TERMINAL_DATA, OBD_TERMINAL_DATA_FIELDS, VEXDRAL_BYTES_EXTRA)              \
  EVENT(ObdMonitorStatusEvent, EVT_OBD_MONITOR_STATUS, OBD_MONITOR_STATUS_FIELDS, VEXDRAL_NO_EXTRA)              \
  EVENT(ObdVehicleInfoEvent, EVT_OBD_VEHICLE_INFO, OBD_VEHICLE_INFO_FIELDS, VEXDRAL_NO_EXTRA)                    \
  EVENT(ObdChooseFromListEvent, EVT_OBD_CHOOSE_FROM_LIST, OBD_CHOOSE_FROM_LIST_FIELDS, VEXDRAL_NO_EXTRA)         \
  EVENT(ObdLoggingStateEvent, EVT_OBD_LOGGING_STATE, OBD_LOGGING_STATE_FIELDS, VEXDRAL_NO_EXTRA)                 \
  EVENT(ObdScriptTestResultEvent, EVT_OBD_SCRIPT_TEST_RESULT, OBD_SCRIPT_TEST_RESULT_FIELDS, VEXDRAL_NO_EXTRA)    \
  EVENT(ObdPluginResultEvent, EVT_OBD_PLUGIN_RESULT, OBD_PLUGIN_RESULT_FIELDS, VEXDRAL_NO_EXTRA)                 \
  EVENT(ObdPluginListEvent, EVT_OBD_PLUGIN_LIST, OBD_PLUGIN_LIST_FIELDS, VEXDRAL_NO_EXTRA)                       \
  EVENT(ObdOxygenSensorResultsEvent, EVT_OBD_OXYGEN_SENSOR_RESULTS, OBD_OXYGEN_SENSOR_RESULTS_FIELDS,            \
        OBD_OXYGEN_SENSOR_RESULTS_EXTRA)                                                                         \
  EVENT(ObdVehicleListsEvent, EVT_OBD_VEHICLE_LISTS, OBD_VEHICLE_LISTS_FIELDS, VEXDRAL_NO_EXTRA)                 \
  EVENT(ObdObdiiKeyEvent, EVT_OBD_OBDII_KEY, OBD_OBDII_KEY_FIELDS, VEXDRAL_NO_EXTRA)                             \
  EVENT(ObdPidValidationDoneEvent, EVT_OBD_PID_VALIDATION_DONE, OBD_PID_VALIDATION_DONE_FIELDS, VEXDRAL_NO_EXTRA) \
  EVENT(ObdConnectionStateEvent, EVT_OBD_CONNECTION_STATE, OBD_CONNECTION_STATE_FIELDS, VEXDRAL_NO_EXTRA)        \
  EVENT(ObdPidScanByDataIdResultEvent, EVT_OBD_PID_SCAN_BY_DATA_ID_RESULT, OBD_PID_SCAN_BY_DATA_ID_RESULT_FIELDS, \
        OBD_PID_SCAN_BY_DATA_ID_RESULT_EXTRA)

// Commands.
#define OBD_CMD_OPEN_CONNECTION_FIELDS(F, S) F(YString, DiagnosticSystemId) F(bool, AuxInputsOnly)
// LoggingMode and ScanKind are both int32_t, so nothing but their order tells them apart in a
// constructor call.
#define OBD_CMD_START_LOGGING_FIELDS(F, S) F(int32_t, LoggingMode) F(int32_t, ScanKind) F(YArrayString, PidUniqueIds)
#define OBD_CMD_PAUSE_LOGGING_FIELDS(F, S) F(int32_t, Pause)
// Named after its field and not after a command; ObdCmdReadTroubleCodesEvent is the row that uses
// it.
#define OBD_CMD_MANUFACTURERS_FIELDS(F, S) F(YArrayString, Manufacturers)
// Five texts of one type in a row: check the order at each call. DiagnosticType stays 0 when it is
// left out.
#define OBD_CMD_LOAD_PARAMETER_SET_FIELDS(F, S)                                                      \
  F(YString, Year) F(YString, Make) F(YString, Model) F(YString, Type) F(YString, ObdiiKey) \
  F(uint32_t, DiagnosticType)
// Carries the whole record by value: six 4-byte numbers and 352 bytes of text, 376 bytes in all,
// with no pointers, so a clone shares nothing with the sender. Fill the texts with SetPidInfoText,
// which keeps at most 63 bytes in a 64-byte field. In the other events of this table PidInfo is a
// YString and not this record.
#define OBD_CMD_SET_PID_CONFIG_FIELDS(F, S) F(PidInfoRecord, PidInfo)
#define OBD_CMD_DETECT_SUPPORTED_PIDS_FIELDS(F, S) F(int32_t, ValidationMode) F(YString, PidInfo)
#define OBD_CMD_DETECT_VEHICLE_INFO_FIELDS(F, S) F(YString, ModuleInfo)
#define OBD_CMD_READ_FREEZE_FRAME_FIELDS(F, S) F(int32_t, FrameNumber)
#define OBD_CMD_LOOKUP_DTC_DESCRIPTION_FIELDS(F, S) F(YString, TroubleCode) F(YArrayString, Manufacturers)
// The field must be called Bytes for VEXDRAL_BYTES_EXTRA, and its limit of 255 bytes applies to
// outgoing messages too.
#define OBD_CMD_SEND_MESSAGE_FIELDS(F, S) F(EventBytes, Bytes)
// Pass real uint8_t values: a literal such as 0x0C arrives in the constructor as an int, and the
// braced initialiser does not allow it to narrow.
#define OBD_CMD_SEND_J1979_MESSAGE_FIELDS(F, S) F(uint8_t, Mode) F(uint8_t, Pid)
// ReplyTarget is last and so optional; left out, its id is 0 and PostReply returns false without
// sending anything. The :: keeps the type apart from the field of the same name.
#define OBD_CMD_TEST_PID_SCRIPT_FIELDS(F, S) F(PidScriptDefinition, ScriptDefinition) F(::ReplyTarget, ReplyTarget)
#define OBD_CMD_LOAD_PLUGIN_FIELDS(F, S) F(wxString, PluginPath) F(::ReplyTarget, ReplyTarget)
// Shared by the unload and the show settings commands. They identify a plugin by name, whereas
// loading takes a path.
#define OBD_CMD_PLUGIN_NAME_FIELDS(F, S) F(wxString, PluginName)
// Without an argument the target is empty, and a result sent to it through PostReply is dropped.
#define OBD_CMD_REPLY_ONLY_FIELDS(F, S) F(::ReplyTarget, ReplyTarget)
// Shared by the vehicle lists and the OBDII key queries. The reply target comes first here, unlike
// in the other commands that have one, so the texts after it can be left out from the end: a
// target and a year alone leave Make, Model and Type empty. The texts are wxString, while the load
// parameter set command takes YString.
#define OBD_CMD_VEHICLE_QUERY_FIELDS(F, S) \
  F(::ReplyTarget, ReplyTarget) F(wxString, Year) F(wxString, Make) F(wxString, Model) F(wxString, Type)
// Both flags start false, so an event built from the text alone applies neither.
#define OBD_CMD_DUMP_PID_INFO_FIELDS(F, S) F(YString, PidInfo) F(bool, ApplyPidInfo) F(bool, ApplyPidConfig)
// The IDs come back in the result event, where they stand beside their values and success flags.
#define OBD_CMD_SCAN_PID_BY_DATA_ID_FIELDS(F, S) \
  F(wxArrayString, DataIds) F(wxString, StatusText) F(::ReplyTarget, ReplyTarget)
// The count comes from the ID list itself, so indexes below GetCount are valid. GetDataId has no
// fallback for others, unlike GetByte.
#define OBD_CMD_SCAN_PID_BY_DATA_ID_EXTRA                                   \
  uint32_t GetCount() const { return static_cast<uint32_t>(m_fields.DataIds.size()); } \
  wxString GetDataId(uint32_t i) const { return m_fields.DataIds[i]; }
// DeviceType and Port are both wxString, so only their order distinguishes them.
#define OBD_CMD_IMPORT_DATA_FIELDS(F, S) F(wxString, DeviceType) F(wxString, Port)

// Expanded by the same macros as the notifications and into the same scope, so class and event
// type names must be unique across both lists. For rows with VEXDRAL_NO_FIELDS the event type is
// the whole message. Rows may share a FIELDS macro, as the two vehicle queries do, but changing it
// then alters the constructors of all of them.
#define VEXDRAL_COMMAND_EVENTS(EVENT)                                                                          \
  EVENT(ObdCmdExitEvent, EVT_OBD_CMD_EXIT, VEXDRAL_NO_FIELDS, VEXDRAL_NO_EXTRA)                                 \
  EVENT(ObdCmdOpenConnectionEvent, EVT_OBD_CMD_OPEN_CONNECTION, OBD_CMD_OPEN_CONNECTION_FIELDS, VEXDRAL_NO_EXTRA) \
  EVENT(ObdCmdCloseConnectionEvent, EVT_OBD_CMD_CLOSE_CONNECTION, VEXDRAL_NO_FIELDS, VEXDRAL_NO_EXTRA)          \
  EVENT(ObdCmdStartLoggingEvent, EVT_OBD_CMD_START_LOGGING, OBD_CMD_START_LOGGING_FIELDS, VEXDRAL_NO_EXTRA)     \
  EVENT(ObdCmdStopLoggingEvent, EVT_OBD_CMD_STOP_LOGGING, VEXDRAL_NO_FIELDS, VEXDRAL_NO_EXTRA)                  \
  EVENT(ObdCmdPauseLoggingEvent, EVT_OBD_CMD_PAUSE_LOGGING, OBD_CMD_PAUSE_LOGGING_FIELDS, VEXDRAL_NO_EXTRA)     \
  EVENT(ObdCmdRestartLoggingEvent, EVT_OBD_CMD_RESTART_LOGGING, VEXDRAL_NO_FIELDS, VEXDRAL_NO_EXTRA)            \
  EVENT(ObdCmdReadTroubleCodesEvent, EVT_OBD_CMD_READ_TROUBLE_CODES, OBD_CMD_MANUFACTURERS_FIELDS,              \
        VEXDRAL_NO_EXTRA)                                                                                       \
  EVENT(ObdCmdClearTroubleCodesEvent, EVT_OBD_CMD_CLEAR_TROUBLE_CODES, VEXDRAL_NO_FIELDS, VEXDRAL_NO_EXTRA)     \
  EVENT(ObdCmdReadDtcExtraInfoEvent, EVT_OBD_CMD_READ_DTC_EXTRA_INFO, VEXDRAL_NO_FIELDS, VEXDRAL_NO_EXTRA)      \
  EVENT(ObdCmdLoadParameterSetEvent, EVT_OBD_CMD_LOAD_PARAMETER_SET, OBD_CMD_LOAD_PARAMETER_SET_FIELDS,         \
        VEXDRAL_NO_EXTRA)                                                                                       \
  EVENT(ObdCmdRefreshPidListEvent, EVT_OBD_CMD_REFRESH_PID_LIST, VEXDRAL_NO_FIELDS, VEXDRAL_NO_EXTRA)           \
  EVENT(ObdCmdSetPidConfigEvent, EVT_OBD_CMD_SET_PID_CONFIG, OBD_CMD_SET_PID_CONFIG_FIELDS, VEXDRAL_NO_EXTRA)   \
  EVENT(ObdCmdDetectSupportedPidsEvent, EVT_OBD_CMD_DETECT_SUPPORTED_PIDS, OBD_CMD_DETECT_SUPPORTED_PIDS_FIELDS, \
        VEXDRAL_NO_EXTRA)                                                                                       \
  EVENT(ObdCmdDetectVehicleInfoEvent, EVT_OBD_CMD_DETECT_VEHICLE_INFO, OBD_CMD_DETECT_VEHICLE_INFO_FIELDS,      \
        VEXDRAL_NO_EXTRA)                                                                                       \
  EVENT(ObdCmdReadFreezeFrameEvent, EVT_OBD_CMD_READ_FREEZE_FRAME, OBD_CMD_READ_FREEZE_FRAME_FIELDS,            \
        VEXDRAL_NO_EXTRA)                                                                                       \
  EVENT(ObdCmdLookupDtcDescriptionEvent, EVT_OBD_CMD_LOOKUP_DTC_DESCRIPTION,                                    \
        OBD_CMD_LOOKUP_DTC_DESCRIPTION_FIELDS, VEXDRAL_NO_EXTRA)                                                \
  EVENT(ObdCmdSendMessageEvent, EVT_OBD_CMD_SEND_MESSAGE, OBD_CMD_SEND_MESSAGE_FIELDS, VEXDRAL_BYTES_EXTRA)     \
  EVENT(ObdCmdSendJ1979MessageEvent, EVT_OBD_CMD_SEND_J1979_MESSAGE, OBD_CMD_SEND_J1979_MESSAGE_FIELDS,         \
        VEXDRAL_NO_EXTRA)                                                                                       \
  EVENT(ObdCmdReadMonitorStatusEvent, EVT_OBD_CMD_READ_MONITOR_STATUS, VEXDRAL_NO_FIELDS, VEXDRAL_NO_EXTRA)     \
  EVENT(ObdCmdTestPidScriptEvent, EVT_OBD_CMD_TEST_PID_SCRIPT, OBD_CMD_TEST_PID_SCRIPT_FIELDS, VEXDRAL_NO_EXTRA) \
  EVENT(ObdCmdLoadPidScriptsEvent, EVT_OBD_CMD_LOAD_PID_SCRIPTS, VEXDRAL_NO_FIELDS, VEXDRAL_NO_EXTRA)           \
  EVENT(ObdCmdLoadPluginEvent, EVT_OBD_CMD_LOAD_PLUGIN, OBD_CMD_LOAD_PLUGIN_FIELDS, VEXDRAL_NO_EXTRA)           \
  EVENT(ObdCmdUnloadPluginEvent, EVT_OBD_CMD_UNLOAD_PLUGIN, OBD_CMD_PLUGIN_NAME_FIELDS, VEXDRAL_NO_EXTRA)       \
  EVENT(ObdCmdGetPluginListEvent, EVT_OBD_CMD_GET_PLUGIN_LIST, OBD_CMD_REPLY_ONLY_FIELDS, VEXDRAL_NO_EXTRA)     \
  EVENT(ObdCmdLoadPluginParametersEvent, EVT_OBD_CMD_LOAD_PLUGIN_PARAMETERS, VEXDRAL_NO_FIELDS,                 \
        VEXDRAL_NO_EXTRA)                                                                                       \
  EVENT(ObdCmdShowPluginSettingsEvent, EVT_OBD_CMD_SHOW_PLUGIN_SETTINGS, OBD_CMD_PLUGIN_NAME_FIELDS,            \
        VEXDRAL_NO_EXTRA)                                                                                       \
  EVENT(ObdCmdReadOxygenSensorsEvent, EVT_OBD_CMD_READ_OXYGEN_SENSORS, VEXDRAL_NO_FIELDS, VEXDRAL_NO_EXTRA)     \
  EVENT(ObdCmdGetVehicleListsEvent, EVT_OBD_CMD_GET_VEHICLE_LISTS, OBD_CMD_VEHICLE_QUERY_FIELDS,                \
        VEXDRAL_NO_EXTRA)                                                                                       \
  EVENT(ObdCmdGetObdiiKeyEvent, EVT_OBD_CMD_GET_OBDII_KEY, OBD_CMD_VEHICLE_QUERY_FIELDS, VEXDRAL_NO_EXTRA)      \
  EVENT(ObdCmdDumpPidInfoEvent, EVT_OBD_CMD_DUMP_PID_INFO, OBD_CMD_DUMP_PID_INFO_FIELDS, VEXDRAL_NO_EXTRA)      \
  EVENT(ObdCmdReadVinEvent, EVT_OBD_CMD_READ_VIN, VEXDRAL_NO_FIELDS, VEXDRAL_NO_EXTRA)                          \
  EVENT(ObdCmdScanPidByDataIdEvent, EVT_OBD_CMD_SCAN_PID_BY_DATA_ID, OBD_CMD_SCAN_PID_BY_DATA_ID_FIELDS,        \
        OBD_CMD_SCAN_PID_BY_DATA_ID_EXTRA)                                                                      \
  EVENT(ObdCmdImportDataEvent, EVT_OBD_CMD_IMPORT_DATA, OBD_CMD_IMPORT_DATA_FIELDS, VEXDRAL_NO_EXTRA)
