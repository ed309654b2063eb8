// The OBD-II database layer: the input is a plain (unkeyed) database file,
// written into a folder of the fuzzer's own and opened as the program opens
// its databases. The first vehicle of the file's lists is selected, alone
// and with the generic row; its information and diagnostic systems are
// loaded, and each system's module names, trouble codes and parameter rows
// are looked up.
// Every failure must be a return value, never an exception; the debug and
// trace texts are formatted (with the file's values in them) and dropped.
#include <cstring>

#include "FuzzCommon.h"
#include "FuzzDatabaseFile.h"
#include "engine/ObdiiContext.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiPid.h"
#include "engine/ObdiiSelectedVehicle.h"
#include "engine/ObdiiTrace.h"
#include "engine/database/ObdiiDatabase.h"

namespace {

// Reads every byte of the text, so a text that is not ended is found.
void DropDebugText(uint32_t, const char* text) { FUZZ_CHECK(std::strlen(text) < SIZE_MAX); }
void DropTraceText(const char* text) { FUZZ_CHECK(std::strlen(text) < SIZE_MAX); }

const char* First(const YArrayString& list) { return list.GetCount() ? list.GetAt(0).c_str() : ""; }

// The module names and trouble codes of one loaded system.
void LookUp(ObdiiDatabase& database, ObdiiDiagnosticSystem& system) {
  const uint32_t addresses[] = {0x7E8, 0x10, system.GetResponseAddress()};
  for (uint32_t address : addresses) {
    YString name = "unchanged";
    if (!database.SearchModuleNameTables(address, name, system.GetModuleNameTables())) {
      FUZZ_CHECK(std::string(name.c_str()) == "unchanged");
    }
  }
  const YArrayString& tables = system.GetTroubleCodeTables();
  for (uint32_t i = 0; i < tables.GetCount(); ++i) {
    YString description, manufacturer;
    if (database.GetTroubleCodeDescriptionFromTable("P0100", tables.GetAt(i), description, manufacturer)) {
      FUZZ_CHECK(!description.IsEmpty());
    }
  }
  // Parameter rows become PIDs of the database range, findable by their ids.
  ObdiiPidList& pids = system.GetContext()->GetPidList();
  const uint32_t before = pids.GetCount();
  FUZZ_CHECK(database.LoadParameterSet(system));
  for (uint32_t i = before; i < pids.GetCount(); ++i) {
    ObdiiPid* pid = pids.GetAt(i);
    FUZZ_CHECK(pid->GetParameterType() >= OBDII_PARAMETER_TYPE_DATABASE_FIRST &&
               pid->GetParameterType() <= OBDII_PARAMETER_TYPE_DATABASE_LAST);
    FUZZ_CHECK(pid->GetDataType() <= OBDII_DATA_TYPE_OTHER);
    FUZZ_CHECK(pids.Find(pid->GetUniqueId()) != nullptr);
    FUZZ_CHECK(pid->LookupEnumString(0).c_str() != nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzMakeDatabaseFolder("obdiidb", "fuzz.db");
  ObdiiSetDebugPrintCallback(DropDebugText);
  ObdiiSetTracePrintCallback(DropTraceText);
  ObdiiSetDebugLevel(0xFF);
  ObdiiEnableTracePrint(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWriteDatabase(data, size);

  ObdiiContext context;
  // An odd size reads the translated columns too.
  if (size % 2) context.SetLanguage("DE");
  ObdiiDatabase database(&context);
  if (!database.Open(FuzzDatabasePath().c_str(), "")) return 0;
  FUZZ_CHECK(database.GetCompatibilityLevel() == 1);
  FUZZ_CHECK(database.GetDatabaseRevision() != 0);

  YArrayString years, makes, models, types;
  FUZZ_CHECK(database.GetVehicleLists("", "", "", years, makes, models, types) == 0);
  const YString year = First(years);
  const YString make = First(database.GetMakeList(year));
  const YString model = First(database.GetModelList(year, make));
  const YString type = First(database.GetTypeList(year, make, model));
  YString key = "unchanged";
  const ObdiiStatus status = database.GetObdiiKeyForVehicle(year, make, model, type, key);
  FUZZ_CHECK(status == OBDII_STATUS_SUCCESS || (status == OBDII_STATUS_NOT_FOUND && key == "unchanged"));

  // The vehicle alone, then with the generic row.
  ObdiiSelectedVehicle& vehicle = context.GetSelectedVehicle();
  for (uint32_t flags : {0u, uint32_t(OBDII_VEHICLE_FLAG_INCLUDE_GENERIC)}) {
    FUZZ_CHECK(vehicle.Set(year, make, model, type, key, flags) == 0);
    database.LoadDiagnosticSystems();
    database.LoadVehicleInformation();
    for (uint32_t i = 0; i < vehicle.GetDiagnosticSystemCount(); ++i) {
      ObdiiDiagnosticSystem* system = vehicle.GetDiagnosticSystem(i);
      FUZZ_CHECK(system != nullptr);
      LookUp(database, *system);
    }
  }

  ObdiiDatabaseDtc& dtc = database.GetDtc();
  const YArrayString manufacturers = dtc.GetTroubleCodeManufacturerList();
  YArrayString descriptions, found;
  const bool described = dtc.GetTroubleCodeDescriptions("P0100", manufacturers, descriptions, found);
  FUZZ_CHECK(described == !descriptions.IsEmpty());
  FUZZ_CHECK(descriptions.GetCount() == found.GetCount());
  for (uint32_t i = 0; i < descriptions.GetCount(); ++i) FUZZ_CHECK(!descriptions.GetAt(i).IsEmpty());
  YString table;
  if (manufacturers.GetCount()) FUZZ_CHECK(dtc.FindTroubleCodeTable(manufacturers.GetAt(0), table));
  return 0;
}
