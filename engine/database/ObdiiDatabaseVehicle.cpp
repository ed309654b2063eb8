// The vehicle side of ObdiiDatabase: vehicle lists, keys, the selected
// vehicle's information and diagnostic systems, and module names.
#include <cstdlib>
#include <memory>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiSelectedVehicle.h"
#include "engine/ObdiiTrace.h"
#include "engine/ObdiiTranslateText.h"
#include "engine/database/ObdiiDatabase.h"
#include "engine/database/ObdiiDatabaseSchema.h"
#include "sql/YSqlException.h"

int32_t ObdiiDatabase::GetVehicleLists(const char* year, const char* make, const char* model, YArrayString& years,
                                       YArrayString& makes, YArrayString& models, YArrayString& types) {
  years.Append(GetYearList());
  makes.Append(GetMakeList(year));
  models.Append(GetModelList(year, make));
  types.Append(GetTypeList(year, make, model));
  return 0;
}

YArrayString ObdiiDatabase::RunListQuery(const char* operation, const YString& sql,
                                         std::initializer_list<const char*> values) {
  YArrayString list;
  ObdiiDatabaseQuery query;
  if (!ExecuteQuery(sql, values, query)) return list;
  try {
    while (query.rows.NextRow()) list.Add(query.rows.GetAsString(0));
  } catch (const YSqlException& e) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDatabase::%s(): Unhandled SQL Exception: %s\n", operation,
                    e.message.c_str());
  }
  return list;
}

namespace {
// "SELECT DISTINCT <column> ... WHERE <filters> AND <column> <> '' AND
// <column> IS NOT NULL ORDER BY <column> ASC;" with one parameter per filter.
YString ListQuery(const char* column, std::initializer_list<const char*> filters) {
  YString where;
  for (const char* filter : filters) where += YString::FromFormat("%s = ? AND ", filter);
  return YString::FromFormat("SELECT DISTINCT %s FROM %s WHERE %s%s <> '' AND %s IS NOT NULL ORDER BY %s ASC;", column,
                             OBDII_TABLE_VEHICLE_LIST, where.c_str(), column, column, column);
}
}  // namespace

YArrayString ObdiiDatabase::GetYearList() { return RunListQuery("GetYearList", ListQuery(OBDII_COL_YEAR, {}), {}); }

YArrayString ObdiiDatabase::GetMakeList(const char* year) {
  return RunListQuery("GetMakeList", ListQuery(OBDII_COL_MAKE, {OBDII_COL_YEAR}), {year});
}

YArrayString ObdiiDatabase::GetModelList(const char* year, const char* make) {
  return RunListQuery("GetModelList", ListQuery(OBDII_COL_MODEL, {OBDII_COL_YEAR, OBDII_COL_MAKE}), {year, make});
}

YArrayString ObdiiDatabase::GetTypeList(const char* year, const char* make, const char* model) {
  return RunListQuery("GetTypeList", ListQuery(OBDII_COL_TYPE, {OBDII_COL_YEAR, OBDII_COL_MAKE, OBDII_COL_MODEL}),
                      {year, make, model});
}

ObdiiStatus ObdiiDatabase::GetObdiiKeyForVehicle(const char* year, const char* make, const char* model,
                                                 const char* type, YString& key) {
  YString sql = YString::FromFormat("SELECT %s FROM %s WHERE (%s = ?) AND (%s = ?) AND (%s = ?) AND (%s = ?);",
                                    OBDII_COL_OBDII_KEY, OBDII_TABLE_VEHICLE_LIST, OBDII_COL_YEAR, OBDII_COL_MAKE,
                                    OBDII_COL_MODEL, OBDII_COL_TYPE);
  ObdiiDatabaseQuery query;
  if (!ExecuteQuery(sql, {year, make, model, type}, query)) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDatabase::GetObdiiKeyForVehicle(): the query failed.\n");
    return OBDII_STATUS_NOT_FOUND;
  }
  try {
    if (!query.rows.NextRow()) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDatabase::GetObdiiKeyForVehicle(): no matching vehicle.\n");
      return OBDII_STATUS_NOT_FOUND;
    }
    key = query.rows.GetAsString(OBDII_COL_OBDII_KEY);
    if (query.rows.NextRow()) {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR,
                      "ERROR: Multiple vehicles matching that year/make/model/type! PLEASE CONTACT TECH SUPPORT!\n");
    }
  } catch (const YSqlException& e) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDatabase::GetObdiiKeyForVehicle(): Unhandled SQL Exception: %s\n",
                    e.message.c_str());
    return OBDII_STATUS_NOT_FOUND;
  }
  return OBDII_STATUS_SUCCESS;
}

YString ObdiiDatabase::BuildVehicleQuery(YArrayString& keys) {
  ObdiiSelectedVehicle& vehicle = context_->GetSelectedVehicle();
  keys.RemoveAll();
  keys.Add(vehicle.GetObdiiKey());
  if (vehicle.GetVehicleFlags() & OBDII_VEHICLE_FLAG_INCLUDE_GENERIC) keys.Add(OBDII_GENERIC_KEY);
  YString where;
  for (uint32_t i = 0; i < keys.GetCount(); ++i) {
    if (i > 0) where += " OR ";
    where += YString::FromFormat("%s = ?", OBDII_COL_OBDII_KEY);
  }
  return YString::FromFormat("SELECT * FROM %s WHERE (%s);", OBDII_TABLE_VEHICLE_LIST, where.c_str());
}

bool ObdiiDatabase::RunVehicleQuery(ObdiiDatabaseQuery& query) {
  YArrayString keys;
  YString sql = BuildVehicleQuery(keys);
  if (keys.GetCount() == 1) return ExecuteQuery(sql, {keys.GetAt(0).c_str()}, query);
  return ExecuteQuery(sql, {keys.GetAt(0).c_str(), keys.GetAt(1).c_str()}, query);
}

namespace {
void LogSelection(const char* what, ObdiiSelectedVehicle& vehicle) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS,
                  "Loading %s for Year: %s Make: %s Model: %s Type: %s Obdii_Key: %s VehicleFlags: 0x%08x", what,
                  vehicle.GetYear().c_str(), vehicle.GetMake().c_str(), vehicle.GetModel().c_str(),
                  vehicle.GetType().c_str(), vehicle.GetObdiiKey().c_str(), vehicle.GetVehicleFlags());
}
}  // namespace

bool ObdiiDatabase::LoadVehicleInformation() {
  if (!TableExists(OBDII_TABLE_VEHICLE_LIST)) return true;
  LogSelection("vehicle information", context_->GetSelectedVehicle());
  ObdiiDatabaseQuery query;
  if (!RunVehicleQuery(query)) return true;
  try {
    while (query.rows.NextRow()) {
      YString vars = query.rows.GetAsString(OBDII_COL_VEHICLE_VARS);
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Vehicle variables are: %s", vars.c_str());
      if (!ParseVehicleVars(vars)) return false;
      try {
        YString variants = query.rows.GetAsString(OBDII_COL_ECU_VARIANT);
        ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Vehicle ECU variants are: %s", variants.c_str());
        ParseEcuVariants(variants);
      } catch (const YSqlException& e) {
        ObdiiDebugPrint(OBDII_DEBUG_PROGRESS,
                        "ObdiiDatabase::LoadVehicleInformation(): Unhandled SQL Exception (while trying to load ECU "
                        "variant list): %s\n",
                        e.message.c_str());
        ObdiiDebugPrint(OBDII_DEBUG_PROGRESS,
                        "This database doesn't seem to have an ECU_VARIANT column. Selecting vehicle anyways with no "
                        "ECU variants!\n");
      }
    }
  } catch (const YSqlException& e) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDatabase::LoadVehicleInformation(): Unhandled SQL Exception: %s\n",
                    e.message.c_str());
    return false;
  }
  return true;
}

bool ObdiiDatabase::ParseVehicleVars(const char* text) {
  YArrayString pieces = SplitList(text, '|');
  for (uint32_t i = 0; i < pieces.GetCount(); ++i) {
    const YString& piece = pieces.GetAt(i);
    int32_t at = piece.Find('=');
    YString name = at < 0 ? piece : piece.Left(at);
    YString value = at < 0 ? YString() : piece.Mid(at + 1, piece.Length() - at - 1);
    if (name.IsEmpty() || value.IsEmpty()) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDatabase::ParseVehicleVars(): Invalid vehicle variable string: %s\n",
                      text);
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "%s",
                      Obdii_TranslateText("ERROR: Invalid vehicle variable string for selected vehicle!\n").c_str());
      ObdiiDebugPrint(
          OBDII_DEBUG_ERROR, "%s",
          Obdii_TranslateText("ERROR: SOME FUNCTIONALITY MAY NOT WORK CORRECTLY, PLEASE NOTIFY TECHNICAL SUPPORT!\n")
              .c_str());
      return false;
    }
    context_->GetSelectedVehicle().AddVariable(name, value);
  }
  return true;
}

bool ObdiiDatabase::ParseEcuVariants(const char* text) {
  YArrayString pieces = SplitList(text, ',');
  for (uint32_t i = 0; i < pieces.GetCount(); ++i) {
    if (!pieces.GetAt(i).IsEmpty()) context_->GetSelectedVehicle().AddEcuVariant(pieces.GetAt(i));
  }
  return true;
}

bool ObdiiDatabase::LoadDiagnosticSystems() {
  if (!TableExists(OBDII_TABLE_VEHICLE_LIST) || !TableExists(OBDII_TABLE_SYSTEM_LIST)) return true;
  LogSelection("diagnostic systems", context_->GetSelectedVehicle());
  ObdiiDatabaseQuery query;
  if (!RunVehicleQuery(query)) return true;
  try {
    while (query.rows.NextRow()) {
      YArrayString ids = GetColumnStringList(query.rows, OBDII_COL_DIAGNOSTIC_SYSTEMS, ',');
      for (uint32_t i = 0; i < ids.GetCount(); ++i) {
        // The vehicle's row and the generic row may name the same system:
        // loaded twice, its PIDs would be scanned twice.
        if (context_->GetSelectedVehicle().FindDiagnosticSystem(ids.GetAt(i))) continue;
        if (!LoadDiagnosticSystem(ids.GetAt(i))) return false;
      }
    }
  } catch (const YSqlException& e) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDatabase::LoadDiagnosticSystems(): Unhandled SQL Exception: %s\n",
                    e.message.c_str());
    return false;
  }
  return true;
}

bool ObdiiDatabase::LoadDiagnosticSystem(const char* systemId) {
  YString sql = YString::FromFormat("SELECT * FROM %s WHERE %s = ?;", OBDII_TABLE_SYSTEM_LIST, OBDII_COL_SYSTEM_ID);
  ObdiiDatabaseQuery query;
  if (!ExecuteQuery(sql, {systemId}, query)) return false;
  try {
    if (!query.rows.NextRow()) return false;
    const SqlResultSet& row = query.rows;
    auto system = std::make_unique<ObdiiDiagnosticSystem>(context_);
    system->SetDatabase(this);
    system->SetSystemId(row.GetAsString(OBDII_COL_SYSTEM_ID));
    system->SetComment(row.GetAsString(OBDII_COL_COMMENT));
    system->SetSystemName(GetTableTranslatedColumnString(row, OBDII_COL_SYSTEM_NAME));
    system->SetManufacturerName(row.GetAsString(OBDII_COL_MANUFACTURER_NAME));
    system->SetSystemPriority(static_cast<uint32_t>(row.GetInt(OBDII_COL_SYSTEM_PRIORITY, 0)));
    system->SetTargetAddressText(row.GetAsString(OBDII_COL_TARGET_ADDRESS));
    system->SetResponseAddressText(row.GetAsString(OBDII_COL_RESPONSE_ADDRESS));
    system->SetProtocolName(row.GetAsString(OBDII_COL_PROTOCOL));
    system->GetMessageFilters() = GetColumnStringList(row, OBDII_COL_FILTERS, '|');
    const struct {
      const char* column;
      YArrayString& list;
    } lists[] = {
        {OBDII_COL_MODULE_NAMES, system->GetModuleNameTables()},
        {OBDII_COL_SCAN_MODES, system->GetScanModes()},
        {OBDII_COL_PARAMETERS, system->GetParameterTables()},
        {OBDII_COL_DTC_DESCRIPTIONS, system->GetTroubleCodeTables()},
        {OBDII_COL_READ_DTC_MODES, system->GetReadDtcModes()},
        {OBDII_COL_PENDING_DTC_MODES, system->GetPendingDtcModes()},
        {OBDII_COL_CLEAR_DTC_MODES, system->GetClearDtcModes()},
        {OBDII_COL_ECU_INFO_MODES, system->GetEcuInfoModes()},
    };
    for (const auto& l : lists) l.list = GetColumnStringList(row, l.column, ',');
    system->SetEcuPingMode(row.GetAsString(OBDII_COL_ECU_PING));
    system->ParseDiagnosticSession(row.GetAsString(OBDII_COL_DIAGNOSTIC_SESSION));
    context_->GetSelectedVehicle().AddDiagnosticSystem(system.release());
    if (query.rows.NextRow()) {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "ERROR: DIAGNOSTIC SYSTEM '%s' IS NOT UNIQUE! PLEASE NOTIFY TECH SUPPORT!",
                      systemId);
      return false;
    }
  } catch (const YSqlException& e) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDatabase::LoadDiagnosticSystem(): Unhandled SQL Exception: %s\n",
                    e.message.c_str());
    return false;
  }
  return true;
}

bool ObdiiDatabase::SearchModuleNameTables(uint32_t address, YString& name, const YArrayString& tables) {
  for (uint32_t i = 0; i < tables.GetCount(); ++i) {
    if (SearchModuleNameTable(tables.GetAt(i), address, name)) return true;
  }
  return false;
}

bool ObdiiDatabase::SearchModuleNameTable(const char* table, uint32_t address, YString& name) {
  YString quoted;
  if (!QuoteTableName(table, quoted)) return false;
  ObdiiDatabaseQuery query;
  if (!ExecuteQuery(YString::FromFormat("SELECT * FROM %s;", quoted.c_str()), {}, query)) return false;
  try {
    while (query.rows.NextRow()) {
      unsigned long start = strtoul(query.rows.GetAsString(OBDII_COL_RANGE_START), nullptr, 16);
      unsigned long end = strtoul(query.rows.GetAsString(OBDII_COL_RANGE_END), nullptr, 16);
      if (start <= address && address <= end) {
        name = GetTableTranslatedColumnString(query.rows, OBDII_COL_NAME);
        return true;
      }
    }
  } catch (const YSqlException& e) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDatabase::SearchModuleNameTable(): Unhandled SQL Exception: %s\n",
                    e.message.c_str());
  }
  return false;
}
