// The worker's connection commands: databases, settings, open and close,
// VIN, vehicle selection, module detection and the PID and vehicle lists.
#include <cstring>

#include <wx/intl.h>

#include "app/base/AppIdentity.h"
#include "app/status/DebugLog.h"
#include "app/worker/Obd2Thread.h"
#include "app/status/StatusReporter.h"
#include "app/config/AppSettings.h"
#include "app/config/PidSelection.h"
#include "app/worker/internal/Obd2ThreadState.h"
#include "engine/database/VehicleModuleInfo.h"

namespace {

// The auxiliary-input types whose PIDs every parameter set loads.
const char* const kAuxInputTypes[] = {"LM-1", "AEM", "TechEdge", "KSN", "Zeitronix", "Ulvoz"};

YString Translated(const char* text) { return ToYString(wxGetTranslation(text)); }

// Case is ignored, so "None" and "none" count as well. An empty string does not: an aux port or
// type left empty is passed on to the engine.
bool IsNone(const wxString& value) { return value.CmpNoCase("NONE") == 0; }

// The system the connection uses: the asked one when the vehicle has it,
// else "OBDII_GENERIC" when listed (or nothing is), else the first listed.
YString ChooseDiagnosticSystem(const YString& asked) {
  Obd2ThreadState& s = WorkerState();
  // LoadParameterSet fills both lists under this lock. The answer is returned by value, so the
  // caller needs no lock to use it.
  WorkerLock hold(s.lock);
  if (s.systemIds.Find(asked, nullptr, true)) return asked;
  LogError("ERROR: Unknown diagnostic system: %s\n", asked.c_str());
  // The count is tested first, so GetAt(0) is reached only with a filled list. With the list {"A",
  // "B"} and "X" asked, the answer is "A"; with an empty list it is "OBDII_GENERIC".
  const YString replacement =
      s.systemIds.GetCount() == 0 || s.systemIds.Find("OBDII_GENERIC", nullptr, true) ? YString("OBDII_GENERIC")
                                                                                       : s.systemIds.GetAt(0);
  LogError("ERROR: Using this diagnostic system instead: %s\n", replacement.c_str());
  return replacement;
}

}  // namespace

// Entry runs this on the worker thread before the first command is taken. A failure is only
// logged: the worker goes on and later commands still run.
void Obd2Thread::LoadObdiiDatabases() {
  LogDebug("Loading OBD-II databases...\n");
  Engine().CloseDatabases();
  // The engine opens the files from the program's data folder; a missing
  // optional file is only a debug line there.
  if (Engine().OpenProgramDatabases(Engine().GetContext().GetDatabasePassPhrase())) {
    LogText(LogError, _("ERROR: Failed to load OBD-II database!"));
    LogText(LogError, _("ERROR: OBD-II and PID functionality will probably not work right!"));
    LogText(LogError, _("ERROR: This is probably an installation problem. Please re-install the program!"));
  }
}

// Hands the engine its options, one SetOption call each. OpenObdiiConnectionWorker calls it before
// each opening, so a value set since the last one takes effect then. Each getter locks for its own
// read, so the values are not one snapshot. No range is tested here because SetKeepAliveInterval
// and SetResponseTimeout have already replaced values out of range by 3000 and 200.
void Obd2Thread::ApplyObdiiSettings() {
  AppSettings& settings = Settings();
  const uint32_t keepAlive = GetKeepAliveInterval();
  const uint32_t t16 = settings.GetT16DestinationAddress();
  const uint32_t wait2 = settings.GetPriority2PidFrameWaitCount();
  const uint32_t wait3 = settings.GetPriority3PidFrameWaitCount();
  const uint32_t ecu = GetPrimaryEcuAddress();
  const uint32_t timeout = GetResponseTimeout();
  const bool noMode09 = GetDisableMode09Support();
  LogDebug("Applying OBD-II settings...\n");
  LogDebug("ISO/KWP Keep Alive Interval: %u\n", keepAlive);
  Engine().SetOption(1, keepAlive);
  LogDebug("T16 Destination Address: 0x%02X\n", t16);
  Engine().SetOption(0, t16);
  LogDebug("Priority 2 PID Frame Wait Count: %u\n", wait2);
  Engine().SetOption(3, wait2);
  LogDebug("Priority 3 PID Frame Wait Count: %u\n", wait3);
  Engine().SetOption(4, wait3);
  LogDebug("Primary ECU Address: $%02X\n", ecu);
  Engine().SetOption(5, ecu);
  LogDebug("OBD-II Response Timeout: %u\n", timeout);
  Engine().SetOption(6, timeout);
  LogDebug("Disable OBD-II Mode $09 Support: %s\n", noMode09 ? "TRUE" : "FALSE");
  Engine().SetOption(12, noMode09 ? 1 : 0);
  // This option is fixed: it has neither a setting nor a log line.
  Engine().SetOption(7, 10);
}

// Runs in the order settings, engine connection, shared state, result event, VIN, aux input. The
// GUI therefore gets ObdConnectionResultEvent before the ObdConnectedEvent that ReadVin posts. The
// aux input's outcome has no event of its own here; it shows in the state, or as a closed
// connection when nothing else was open.
void Obd2Thread::OpenObdiiConnectionWorker(const ObdCmdOpenConnectionEvent& command) {
  ApplyObdiiSettings();
  StatusReporter status(Translated("Opening OBD-II Connection..."));
  // The list tested here comes from LoadParameterSet. Before a set was loaded it is empty, and the
  // connection is opened with "OBDII_GENERIC" whatever was asked.
  const YString systemId = ChooseDiagnosticSystem(command.GetDiagnosticSystemId());

  AppSettings& settings = Settings();
  const wxString port = settings.GetObdiiInterfacePort();
  const wxString interfaceType = settings.GetObdiiInterfaceType();
  wxString engineType = GetInterfaceTypeEngineName(interfaceType);
  const wxString displayName = GetInterfaceTypeDisplayName(interfaceType);
  const bool auxOnly = command.GetAuxInputsOnly();
  // Only the engine's type is replaced; display name and port still come from the settings.
  if (auxOnly) {
    LogDebug("Opening DUMMY connection!");
    engineType = "DUMMY";
  }
  const wxString auxPort = settings.GetAuxInput1Port();
  const wxString auxType = settings.GetAuxInput1Type();
  LogDebug(
      "OpenObdiiConnectionWorker() InterfaceType = %s InterfacePort = %s DiagnosticSystemId = %s AuxInput1Port = %s "
      "AuxInput1Type = %s\n",
      engineType.utf8_str().data(), port.utf8_str().data(), systemId.c_str(), auxPort.utf8_str().data(),
      auxType.utf8_str().data());

  // This value stands when an aux-only connection is asked for without a port or type. The engine
  // is then not called, and the code below treats the case like any other failed opening.
  ObdiiStatus result = OBDII_STATUS_UNKNOWN_AUX_INPUT_TYPE;
  if (auxOnly && (IsNone(auxPort) || IsNone(auxType))) {
    LogError("You must select both an aux input port and type!\n");
  } else {
    result = Engine().OpenConnection(engineType.utf8_str().data(), displayName.utf8_str().data(),
                                     port.utf8_str().data(), systemId.c_str());
  }

  Obd2ThreadState& s = WorkerState();
  if (result == OBDII_STATUS_SUCCESS) {
    LogMessage("OBD-II connection successful!\n");
    // Held over the whole block, so that other threads find either the old connection's fields or
    // the new one's, not a mixture within one hold of the lock.
    WorkerLock hold(s.lock);
    s.connected = true;
    s.auxInputOnly = auxOnly;
    s.connectedPort = ToWxString(Engine().GetConnectedPortName());
    s.protocol = Engine().GetConnectedProtocol();
    s.systemId = systemId;
    uint32_t index = 0;
    // The two lists run in parallel: the index found among the ids picks the name. The second test
    // guards against a name list that is shorter than the id list.
    s.systemName = s.systemIds.Find(systemId, &index, true) && index < s.systemNames.GetCount()
                       ? s.systemNames.GetAt(index)
                       : Translated("Unknown Diagnostic System");
    // GetProtocolName reads the protocol from the shared state, so this must follow its assignment
    // above. It takes the worker lock again, which works because the mutex is recursive.
    LogDebug("Vehicle protocol type is %s.\n", GetProtocolName().utf8_str().data());
  } else {
    LogError("Failed to open OBD-II connection! Error %u: %s\n", result, GetErrorText(result).utf8_str().data());
    WorkerLock hold(s.lock);
    s.connected = false;
    s.auxInputOnly = false;
    s.connectedPort = _("N/A");
    s.protocol = 0;
    s.systemId = "";
    s.systemName = "";
  }
  // The opening has ended; what follows has tasks of its own.
  status.End();
  // Posted for success and failure alike, and only after the state is written, so a handler that
  // asks IsConnected gets the answer that belongs to this result.
  PostToGui(ObdConnectionResultEvent(result));
  if (result != OBDII_STATUS_SUCCESS) return;

  ReadVin();
  if (IsNone(auxPort) || IsNone(auxType)) return;
  // The aux input is connected before the lock is taken, so the GUI's getters do not wait for the
  // device.
  const ObdiiStatus aux = Engine().AuxInputConnect(auxPort.utf8_str().data(), auxType.utf8_str().data());
  WorkerLock hold(s.lock);
  if (aux != OBDII_STATUS_SUCCESS) {
    LogMessage("Failed to connect aux input 1 to %s on %s. Error %u: %s\n", auxType.utf8_str().data(),
               auxPort.utf8_str().data(), aux, GetErrorText(aux).utf8_str().data());
    s.auxInputConnected = false;
    s.auxInputPort = _("N/A");
    // An aux-only connection has nothing left without its aux input and is closed; a vehicle
    // connection stays open without it. CloseConnection locks again inside this hold, which needs
    // the recursive mutex.
    if (s.auxInputOnly) CloseConnection();
  } else {
    LogMessage("Successfully connected aux input 1 to %s on %s.\n", auxType.utf8_str().data(),
               auxPort.utf8_str().data());
    s.auxInputConnected = true;
    s.auxInputPort = auxPort;
  }
}

// Also called by RunCommandLoop, when the engine has lost a connection the state still reports and
// when the loop ends with one open.
void Obd2Thread::CloseConnection() {
  StatusReporter status(Translated("Closing OBD-II Connection..."));
  // Logging is stopped first, while the engine's connection is still open and the state still
  // describes it.
  if (IsLoggingActive()) StopLogging();
  Obd2ThreadState& s = WorkerState();
  WorkerLock hold(s.lock);
  Engine().CloseConnection();
  LogText(LogMessage, _("OBD-II Connection Closed."));
  // The lists of system ids and names are kept: they belong to the selected vehicle, and the next
  // opening checks its system against them.
  s.connected = false;
  s.auxInputOnly = false;
  s.connectedPort = _("N/A");
  s.protocol = 0;
  s.auxInputConnected = false;
  s.auxInputPort = _("N/A");
  s.systemId = "";
  s.systemName = "";
  status.End();
  PostToGui(ObdConnectionClosedEvent());
}

void Obd2Thread::ReadVin() {
  StatusReporter status(Translated("Retrieving VIN..."));
  YString vin;
  if (Engine().GetVin(vin) == OBDII_STATUS_SUCCESS) {
    LogText(LogMessage, wxString::Format(_("VIN is %s\n"), ToWxString(vin)));
  } else {
    // Cleared so that the event carries an empty VIN whatever the failed call left here. The event
    // is posted in both cases, so an empty VIN means connected but not read.
    vin = "";
  }
  status.End();
  PostToGui(ObdConnectedEvent(vin));
}

// A failed step is logged and clears the success flag, but the later steps still run. After a
// failed vehicle selection, for example, the aux input PIDs are loaded all the same. The event at
// the end is posted in either case.
void Obd2Thread::LoadParameterSet(const ObdCmdLoadParameterSetEvent& command) {
  StatusReporter status(Translated("Loading OBD-II Parameter Set..."));
  LogDebug("Selecting vehicle -- Year: %s Make: %s Model: %s Type: %s ObdiiKey: %s DiagnosticType: 0x%08x\n",
           command.GetYear().c_str(), command.GetMake().c_str(), command.GetModel().c_str(),
           command.GetType().c_str(), command.GetObdiiKey().c_str(), command.GetDiagnosticType());
  // A running session is stopped before the vehicle and its PIDs are exchanged beneath it.
  if (IsLoggingActive()) StopLogging();

  YString key = command.GetObdiiKey();
  // The database is asked only when the command brings no key. PostSelectNoVehicleCommand brings
  // "NO_OBDII_KEY", so its lookup is skipped. When nothing is found, the selection goes on with an
  // empty key.
  if (key.IsEmpty() && Engine().GetObdiiKey(command.GetYear(), command.GetMake(), command.GetModel(),
                                            command.GetType(), key) != OBDII_STATUS_SUCCESS) {
    key = "";
  }
  bool success = true;
  if (Engine().SelectVehicle(command.GetYear(), command.GetMake(), command.GetModel(), command.GetType(), key,
                             command.GetDiagnosticType())) {
    LogText(LogError, _("ERROR: Failed to select vehicle!"));
    success = false;
  }
  {
    Obd2ThreadState& s = WorkerState();
    WorkerLock hold(s.lock);
    // The engine writes straight into the shared lists, so the lock must cover the call as well as
    // the loop that logs them. As with the other engine calls here, a status other than zero means
    // failure.
    if (Engine().GetDiagnosticSystemList(s.systemIds, s.systemNames)) {
      LogText(LogError, _("ERROR: Failed to get diagnostic system list!"));
      success = false;
    } else {
      LogDebug("Diagnostic System List for Selected Vehicle:");
      for (uint32_t i = 0; i < s.systemIds.GetCount(); ++i) {
        LogDebug("System Id: %s System Name: %s", s.systemIds.GetAt(i).c_str(),
                 i < s.systemNames.GetCount() ? s.systemNames.GetAt(i).c_str() : "");
      }
    }
  }
  if (Engine().LoadParameterSet()) {
    LogText(LogError, _("ERROR: Failed to load PID set!"));
    success = false;
  }
  if (!LoadAuxInputParameters()) {
    LogText(LogError, _("ERROR: Failed to load aux input PIDs!"));
    success = false;
  }
  // Neither this call nor the next returns a result, so the success flag says nothing about
  // scripts and plugins.
  LoadPidScripts();
  LoadPluginParameters();
  YArrayString manufacturers;
  Engine().GetTroubleCodeManufacturerList(manufacturers);
  status.End();
  PostToGui(ObdParameterSetLoadedEvent(success, manufacturers));
}

bool Obd2Thread::LoadAuxInputParameters() {
  bool all = true;
  for (const char* type : kAuxInputTypes) {
    // A failure does not end the loop: the remaining types are still loaded, and the answer is
    // false if one or more failed.
    if (Engine().LoadAuxInputParameters(type)) all = false;
  }
  return all;
}

void Obd2Thread::DetectVehicleInfo(const ObdCmdDetectVehicleInfoEvent& command) {
  StatusReporter status(Translated("Detecting Vehicle Information..."));
  VehicleModuleInfo document;
  // The detection adds to the module information the command brings instead of starting from
  // nothing.
  document.LoadFromString(command.GetModuleInfo());
  // On failure no ObdVehicleInfoEvent is posted and the information brought by the command is not
  // changed for anyone else.
  if (const ObdiiStatus result = Engine().DetectVehicleInformation()) {
    LogText(LogError, wxString::Format(_("Failed to detect vehicle information! Error %u: %s\n"), result,
                                       GetErrorText(result)));
    return;
  }
  const uint32_t count = Engine().GetModuleCount();
  const uint32_t protocol = GetProtocol();
  // What was learnt on another bus is not on this one.
  document.RemoveModulesNotOn(protocol);
  LogMessage("Detected %u on-board modules.\n", count);
  LogDebug("Modules found:\n");
  // All modules are entered before the second loop adds their data. Address and name are asked by
  // the module's index, whereas the data calls below take its address.
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t address = Engine().GetModuleAddress(i);
    YString name;
    Engine().GetModuleName(name, i);
    LogDebug("Module address $%02X - %s\n", address, name.c_str());
    document.SetModule(address, name, protocol);
  }
  LogDebug("Module information:\n");
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t address = Engine().GetModuleAddress(i);
    const uint32_t items = Engine().GetModuleDataCount(address);
    for (uint32_t j = 0; j < items; ++j) {
      uint32_t dataType = 0;
      YString name, value;
      // An item that cannot be read is left out and the next one is tried.
      if (Engine().GetModuleData(address, j, dataType, name, value)) continue;
      LogDebug("$%02X: %s - %s (DataType: %u)\n", address, name.c_str(), value.c_str(), dataType);
      document.AddModuleData(address, dataType, name, value);
    }
  }
  LogMessage("Finished detecting vehicle information.\n");
  // The system is noted as detected only when at least one module was found on it.
  if (count > 0) document.AddDetectedSystem(GetDiagnosticSystemId());
  const YString text = document.SaveToString();
  LogDebug("%s", text.c_str());
  status.End();
  PostToGui(ObdVehicleInfoEvent(text));
}

void Obd2Thread::RefreshPidList() {
  const uint32_t count = Engine().ParameterGetCount();
  // The trailing parentheses set every record to zero. The array is handed over to the event's
  // list below, so it is not copied here or freed by this method.
  std::unique_ptr<PidInfoRecord[]> records(new PidInfoRecord[count]());
  for (uint32_t i = 0; i < count; ++i) {
    // Zeroed on each pass, so that nothing of the previous PID can carry over into this record.
    ObdiiParameterInfo info{};
    Engine().ParameterGetInfoByIndex(i, info);
    static_assert(sizeof(ObdiiParameterInfo) == sizeof(PidInfoRecord), "the engine's record is the PID record");
    // The assertion above compares sizes only. The fields of both types must also keep the same
    // order and types, or the copy would mix them up.
    std::memcpy(&records[i], &info, sizeof info);
  }
  PostToGui(ObdPidListEvent(PidInfoList(std::move(records), count)));
}

// The reverse of RefreshPidList: the engine gets the whole record, the selection only the unit
// system and priority under the PID's unique id.
void Obd2Thread::SetPidConfig(const ObdCmdSetPidConfigEvent& command) {
  const PidInfoRecord& record = command.GetPidInfo();
  ObdiiParameterInfo info;
  // Fills the uninitialised record completely, relying on the equal sizes asserted in
  // RefreshPidList.
  std::memcpy(&info, &record, sizeof info);
  Engine().ParameterSetInfo(info);
  PidConfigEntry entry;
  entry.uniqueId = ToWxString(record.uniqueId);
  entry.unitSystem = record.unitSystem;
  entry.priority = record.priority;
  Selection().SetPidConfig(entry);
}

void Obd2Thread::GetVehicleLists(const ObdCmdGetVehicleListsEvent& command) {
  YArrayString years, makes, models, types;
  // The converted strings are temporaries that live until this call returns, so their pointers
  // must not be kept beyond it.
  Engine().GetVehicleLists(command.GetYear().utf8_str().data(), command.GetMake().utf8_str().data(),
                           command.GetModel().utf8_str().data(), command.GetType().utf8_str().data(), years, makes,
                           models, types);
  // The answer goes to the target named in the command, not to the main window as most results
  // here do.
  PostReply(command.GetReplyTarget(), ObdVehicleListsEvent(years, makes, models, types));
}

void Obd2Thread::GetObdiiKey(const ObdCmdGetObdiiKeyEvent& command) {
  YString key;
  if (Engine().GetObdiiKey(command.GetYear().utf8_str().data(), command.GetMake().utf8_str().data(),
                           command.GetModel().utf8_str().data(), command.GetType().utf8_str().data(), key)) {
    // A failed lookup is answered too, with an empty key.
    key = "";
  }
  PostReply(command.GetReplyTarget(), ObdObdiiKeyEvent(ToWxString(key)));
}
