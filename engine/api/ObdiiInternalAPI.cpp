/*
 * Carries the engine facade's database, vehicle-selection, module and trouble-code calls through
 * to one context, which holds the open databases, the selected vehicle and the active diagnostic
 * system. Databases have to be opened first, because list, key and description queries loop over
 * them in opening order and selecting a vehicle loads its systems from them. Queries either merge
 * the answers of every database or stop at the first that succeeds. Closing runs the other way:
 * connection, active system and vehicle are let go before the databases are deleted.
 */
#include "engine/api/ObdiiInternalAPI.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstring>

#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiTrace.h"
#include "engine/database/ObdiiDatabase.h"
#include "engine/database/ObdiiTroubleCodeHtml.h"
#include "engine/database/VehicleModuleInfo.h"
#include "foundation/YFolders.h"

namespace {

// Ignoring case first, so that forms differing only in case sort next to
// each other; byte order among those keeps the result the same on every run.
int CompareListEntries(const void* a, const void* b) {
  // The sort hands over the addresses of two array slots, and each slot holds a pointer to a
  // string, hence the double dereference.
  const YString& left = **static_cast<YString* const*>(a);
  const YString& right = **static_cast<YString* const*>(b);
  int order = strcasecmp(left.c_str(), right.c_str());
  // "FORD" and "Ford" tie in the first comparison; here "FORD" comes first because 'O' (0x4F) is
  // below 'o' (0x6F).
  return order != 0 ? order : strcmp(left.c_str(), right.c_str());
}

void SortDistinct(YArrayString& list) {
  // Repeats go by exact text, so "Ford" and "FORD" both stay and end up as neighbours after the
  // sort.
  list.RemoveDuplicates(true);
  list.SortBy(&CompareListEntries);
}

bool FileExists(const char* path) {
  struct stat info;
  // A folder that happens to have the database's name does not count as a file.
  return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// The cast is unchecked. It relies on the context holding ObdiiDatabase objects, which is what
// OpenDatabase adds.
ObdiiDatabase* DatabaseAt(ObdiiContext& context, uint32_t index) {
  return static_cast<ObdiiDatabase*>(context.GetDatabase(index));
}

}  // namespace

ObdiiInternalAPI::ObdiiInternalAPI() = default;

ObdiiInternalAPI::~ObdiiInternalAPI() {
  Shutdown();
}

ObdiiStatus ObdiiInternalAPI::Initialize(const char* language) {
  context_.SetLanguage(language ? language : "EN");
  return context_.InitializeScriptEngine();
}

ObdiiStatus ObdiiInternalAPI::SetHostCallback(uint32_t slot, ObdiiHostFunction function) {
  if (slot >= OBDII_HOST_CALLBACK_COUNT) return OBDII_STATUS_INDEX_OUT_OF_RANGE;
  context_.GetHostCallbacks().SetCallback(slot, function);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInternalAPI::OpenDatabase(const char* path, const char* password) {
  // Owned here until it opens. A failed one is deleted and never reaches the context; an opened
  // one belongs to the context's list until CloseDatabases removes and deletes it.
  auto* database = new ObdiiDatabase(&context_);
  if (!database->Open(path ? path : "", password ? password : "")) {
    delete database;
    return OBDII_STATUS_DATABASE_OPEN_ERROR;
  }
  context_.AddDatabase(database);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInternalAPI::OpenProgramDatabases(const char* passPhrase) {
  const YString folder = YGetProgramDataFolder(true);
  ObdiiStatus result = OBDII_STATUS_SUCCESS;
  bool first = true;
  for (const char* name : OBDII_DATABASE_FILE_NAMES) {
    // The parts are joined without a separator, so the folder text has to end with one.
    const YString path = folder + name;
    ObdiiStatus status = OBDII_STATUS_SUCCESS;
    if (FileExists(path.c_str())) {
      status = OpenDatabase(path.c_str(), passPhrase);
    } else if (first) {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ERROR: The OBD-II database %s is missing!\n", path.c_str());
      status = OBDII_STATUS_DATABASE_OPEN_ERROR;
    } else {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "The optional OBD-II database %s is not installed.\n", path.c_str());
    }
    // Only the first failure is kept, and the loop goes on. If yobdii.000 is missing but
    // yobdii.001 opens, the answer is 308 while yobdii.001 stays open and usable.
    if (status != OBDII_STATUS_SUCCESS && result == OBDII_STATUS_SUCCESS) result = status;
    first = false;
  }
  return result;
}

// The vehicle's systems point at the databases they came from, so the
// selection (and a connection using one of them) ends before they go.
ObdiiStatus ObdiiInternalAPI::CloseDatabases() {
  if (context_.GetDatabaseCount() > 0 && context_.GetSelectedVehicle().GetDiagnosticSystemCount() > 0) {
    if (IsConnected()) CloseConnection();
    context_.SetActiveDiagnosticSystem(nullptr);
    context_.GetSelectedVehicle().Clear();
  }
  while (context_.GetDatabaseCount() > 0) delete context_.RemoveDatabase(0);
  // Each pass removed index 0 until the count reached zero, so a repeated call finds nothing to do
  // and also succeeds.
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInternalAPI::SetOption(uint32_t id, double value) {
  return context_.GetOptions().SetOption(id, value);
}

// May be called by the host and then again by the destructor; the second run finds no databases
// left.
ObdiiStatus ObdiiInternalAPI::Shutdown() { return CloseDatabases(); }

ObdiiStatus ObdiiInternalAPI::GetVehicleLists(const char* year, const char* make, const char* model, const char*,
                                              YArrayString& years, YArrayString& makes, YArrayString& models,
                                              YArrayString& types) {
  // Copies first: the caller may pass entries of the lists it receives.
  const YString yearText(year ? year : "");
  const YString makeText(make ? make : "");
  const YString modelText(model ? model : "");
  years.RemoveAll();
  makes.RemoveAll();
  models.RemoveAll();
  types.RemoveAll();
  for (uint32_t i = 0; i < context_.GetDatabaseCount(); ++i) {
    // Each database adds to the same four lists, so they are cleared once before the loop and
    // sorted only after it. The caller's type is not used to narrow anything.
    DatabaseAt(context_, i)->GetVehicleLists(yearText, makeText, modelText, years, makes, models, types);
  }
  SortDistinct(years);
  SortDistinct(makes);
  SortDistinct(models);
  SortDistinct(types);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInternalAPI::GetObdiiKey(const char* year, const char* make, const char* model, const char* type,
                                          YString& key) {
  for (uint32_t i = 0; i < context_.GetDatabaseCount(); ++i) {
    // Opening order decides: once a database knows the vehicle, later ones are not asked.
    if (DatabaseAt(context_, i)->GetObdiiKeyForVehicle(year, make, model, type, key) == OBDII_STATUS_SUCCESS) {
      return OBDII_STATUS_SUCCESS;
    }
  }
  return OBDII_STATUS_NOT_FOUND;
}

ObdiiStatus ObdiiInternalAPI::SelectVehicle(const char* year, const char* make, const char* model, const char* type,
                                            const char* obdiiKey, uint32_t vehicleFlags) {
  // The active system is remembered by its id, not its pointer, because the object belongs to the
  // old selection and may not outlast the new one.
  YString activeId;
  const bool hadActive = context_.GetActiveDiagnosticSystem() != nullptr;
  if (hadActive) {
    activeId = context_.GetActiveDiagnosticSystem()->GetSystemId();
    context_.SetActiveDiagnosticSystem(nullptr);
  }
  ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
  ObdiiStatus result = vehicle.Set(year ? year : "", make ? make : "", model ? model : "", type ? type : "",
                                   obdiiKey ? obdiiKey : "", vehicleFlags);
  if (result == OBDII_STATUS_SUCCESS) {
    for (uint32_t i = 0; i < context_.GetDatabaseCount(); ++i) {
      ObdiiDatabase* database = DatabaseAt(context_, i);
      // A failed load does not stop the others. The last failure is the one returned, so 312
      // replaces 310 when both loads of one database fail.
      if (!database->LoadDiagnosticSystems()) result = OBDII_STATUS_DIAGNOSTIC_SYSTEMS_LOAD_ERROR;
      if (!database->LoadVehicleInformation()) result = OBDII_STATUS_VEHICLE_SETTINGS_LOAD_ERROR;
    }
  }
  // Runs even after a failed selection or load, so an open link is never left without its system.
  // The dummy interface connects with no active system, so it skips this and stays open.
  if (hadActive) {
    ObdiiDiagnosticSystem* system = vehicle.FindDiagnosticSystem(activeId);
    if (system) {
      // The same id in the new selection means the open link still fits; only the system object is
      // swapped.
      context_.SetActiveDiagnosticSystem(system);
    } else {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Warning: You have changed the vehicle selection to an incompatible vehicle.");
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Warning: You will have to reconnect to the vehicle now.");
      if (IsConnected()) CloseConnection();
    }
  }
  return result;
}

ObdiiStatus ObdiiInternalAPI::GetDiagnosticSystemList(YArrayString& systemIds, YArrayString& systemNames) {
  // Success is 0, so any other status returns here, before the caller's lists are touched.
  if (ObdiiStatus status = NeedVehicle()) return status;
  systemIds.RemoveAll();
  systemNames.RemoveAll();
  const ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
  for (uint32_t i = 0; i < vehicle.GetDiagnosticSystemCount(); ++i) {
    // Both lists grow together, so one index gives the id and the name of the same system.
    systemIds.Add(vehicle.GetDiagnosticSystem(i)->GetSystemId());
    systemNames.Add(vehicle.GetDiagnosticSystem(i)->GetSystemName());
  }
  return OBDII_STATUS_SUCCESS;
}

uint32_t ObdiiInternalAPI::GetModuleCount() { return context_.GetVehicleModuleInfo().GetModuleCount(); }

uint32_t ObdiiInternalAPI::GetModuleAddress(uint32_t index) { return context_.GetVehicleModuleInfo().GetModuleAddress(index); }

ObdiiStatus ObdiiInternalAPI::GetModuleName(YString& name, uint32_t index) {
  // Checked first, so a bad index leaves the caller's name unchanged.
  if (index >= context_.GetVehicleModuleInfo().GetModuleCount()) return OBDII_STATUS_MODULE_NOT_FOUND;
  name = context_.GetVehicleModuleInfo().GetModuleName(index);
  return OBDII_STATUS_SUCCESS;
}

uint32_t ObdiiInternalAPI::GetModuleDataCount(uint32_t address) { return context_.GetVehicleModuleInfo().GetModuleDataCount(address); }

ObdiiStatus ObdiiInternalAPI::GetModuleData(uint32_t address, uint32_t index, uint32_t& dataType, YString& name,
                                            YString& value) {
  return context_.GetVehicleModuleInfo().GetModuleData(address, index, dataType, name, value) ? OBDII_STATUS_SUCCESS
                                                                          : OBDII_STATUS_MODULE_INFO_VALUE_NOT_FOUND;
}

const YString& ObdiiInternalAPI::GetTroubleCodeDescriptionHtml(const char* code, const YArrayString& manufacturers) {
  YArrayString descriptions;
  YArrayString found;
  for (uint32_t i = 0; i < context_.GetDatabaseCount(); ++i) {
    DatabaseAt(context_, i)->GetDtc().GetTroubleCodeDescriptions(code ? code : "", manufacturers, descriptions, found);
  }
  // Kept in a member because a reference is returned, and a local string would be gone by then.
  troubleCodeHtml_ = ObdiiTroubleCodeHtmlRows(descriptions, found);
  return troubleCodeHtml_;
}

ObdiiStatus ObdiiInternalAPI::GetTroubleCodeManufacturerList(YArrayString& manufacturers) {
  manufacturers.RemoveAll();
  for (uint32_t i = 0; i < context_.GetDatabaseCount(); ++i) {
    manufacturers.Append(DatabaseAt(context_, i)->GetDtc().GetTroubleCodeManufacturerList());
  }
  // Done after all databases are appended, so the earliest spelling wins: "Ford" from the first
  // and "FORD" from the second leave "Ford".
  manufacturers.RemoveDuplicates(false);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInternalAPI::NeedVehicle() {
  return context_.GetSelectedVehicle().IsSelected() ? OBDII_STATUS_SUCCESS : OBDII_STATUS_NO_VEHICLE_SELECTED;
}

ObdiiStatus ObdiiInternalAPI::NeedConnection() const {
  return IsConnected() ? OBDII_STATUS_SUCCESS : OBDII_STATUS_INTERFACE_NOT_CONNECTED;
}

ObdiiStatus ObdiiInternalAPI::NeedVehicleAndConnection() {
  // The vehicle is checked first, so with neither present the answer is 70, not 107.
  if (ObdiiStatus status = NeedVehicle()) return status;
  return NeedConnection();
}
