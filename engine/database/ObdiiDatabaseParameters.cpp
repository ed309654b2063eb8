// The parameter side of ObdiiDatabase: rows of the parameter tables become
// the PIDs of the selected vehicle.
#include <cstdlib>
#include <memory>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiPidObdii.h"
#include "engine/ObdiiTrace.h"
#include "engine/database/ObdiiDatabase.h"
#include "sql/YSqlException.h"

bool ObdiiDatabase::LoadParameterSet(ObdiiDiagnosticSystem& system) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Loading parameter set for diagnostic system: %s (%s)",
                  system.GetSystemId().c_str(), system.GetSystemName().c_str());
  uint32_t count = 0;
  YArrayString& tables = system.GetParameterTables();
  for (uint32_t i = 0; i < tables.GetCount(); ++i) count += LoadParametersFromTable(system, tables.GetAt(i));
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Loaded %u OBD-II parameters.", count);
  return true;
}

uint32_t ObdiiDatabase::LoadParametersFromTable(ObdiiDiagnosticSystem& system, const char* table) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Loading parameters from table: %s", table);
  YString quoted;
  ObdiiDatabaseQuery query;
  if (!QuoteTableName(table, quoted) ||
      !ExecuteQuery(YString::FromFormat("SELECT * FROM %s;", quoted.c_str()), {}, query)) {
    return 0;
  }
  const YArrayString variants = context_->GetSelectedVehicle().GetEcuVariants();
  uint32_t count = 0;
  while (NextRowNoThrow(query.rows)) {
    if (!IsParameterForVehicleVariant(query.rows, variants)) continue;
    if (LoadParameterFromCurrentRow(system, query.rows)) {
      ++count;
    } else {
      YString id;
      try {
        id = query.rows.GetAsString("UNIQUE_ID");
      } catch (const YSqlException&) {
        // The row has no id to name.
      }
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDatabase::LoadParametersFromTable(): Failed to load parameter: %s\n",
                      id.c_str());
    }
  }
  return count;
}

bool ObdiiDatabase::IsParameterForVehicleVariant(const SqlResultSet& row, const YArrayString& vehicleVariants) {
  YArrayString items;
  try {
    items = GetColumnStringList(row, "ECU_VARIANT", ',');
  } catch (const YSqlException&) {
    return true;
  }
  if (items.GetCount() == 0) return true;
  bool answer = false;
  for (uint32_t v = 0; v < vehicleVariants.GetCount(); ++v) {
    for (uint32_t r = 0; r < items.GetCount(); ++r) {
      YString item = items.GetAt(r);
      const bool exclusion = !item.IsEmpty() && item.c_str()[0] == '-';
      if (exclusion) item = item.Mid(1, item.Length() - 1);
      if (item.CompareNoCase(vehicleVariants.GetAt(v)) != 0) continue;
      if (exclusion) return false;
      answer = true;
    }
  }
  return answer;
}

namespace {
// Unsigned 32-bit: base 16 after a leading "$", else base 10, up to the
// first character that is not a digit of the base.
uint32_t ParseDollarNumber(const char* text) {
  if (text[0] == '$') return static_cast<uint32_t>(std::strtoul(text + 1, nullptr, 16));
  return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
}
}  // namespace

YString ObdiiDatabase::GetDataIdFromRow(const SqlResultSet& row) {
  try {
    return row.GetAsString("DATA_ID");
  } catch (const YSqlException&) {
    return "";
  }
}

uint32_t ObdiiDatabase::GetObdiiTypeFromRow(const SqlResultSet& row) {
  const YString text = row.GetAsString("OBDII_TYPE");
  if (text.CompareNoCase("$22_xx_01") == 0) return 0x220001;
  return ParseDollarNumber(text);
}

int32_t ObdiiDatabase::GetParameterIdFromRow(const SqlResultSet& row) {
  return static_cast<int32_t>(ParseDollarNumber(row.GetAsString("PARAMETER_ID")));
}

uint32_t ObdiiDatabase::GetDataTypeFromRow(const SqlResultSet& row) {
  static const struct {
    const char* keyword;
    uint32_t code;
  } kTypes[] = {{"UNM", OBDII_DATA_TYPE_UNSIGNED},  {"SNM", OBDII_DATA_TYPE_SIGNED},
                {"BCD", OBDII_DATA_TYPE_BCD},       {"BLN", OBDII_DATA_TYPE_BOOLEAN},
                {"ASCII", OBDII_DATA_TYPE_ASCII},   {"ENM", OBDII_DATA_TYPE_ENUMERATED},
                {"OTHER", OBDII_DATA_TYPE_OTHER}};
  const YString text = row.GetAsString("DATA_TYPE");
  for (const auto& type : kTypes) {
    if (text.CompareNoCase(type.keyword) == 0) return type.code;
  }
  return OBDII_DATA_TYPE_UNRECOGNISED;
}

void ObdiiDatabase::SetParameterAddressing(ObdiiDiagnosticSystem& system, ObdiiPid& pid) {
  pid.SetAddressing(system.GetTargetAddressText().CompareNoCase("FUNC") == 0,
                    static_cast<int32_t>(system.GetTargetAddress()));
}

bool ObdiiDatabase::LoadParameterFromCurrentRow(ObdiiDiagnosticSystem& system, const SqlResultSet& row) {
  std::unique_ptr<ObdiiPidObdii> pid;
  try {
    const int32_t type = row.GetInt("TYPE", 0);
    if (type < OBDII_PARAMETER_TYPE_DATABASE_FIRST || type > OBDII_PARAMETER_TYPE_DATABASE_LAST) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDatabase::LoadParameterFromCurrentRow(): Unknown parameter type: %d\n",
                      type);
      return false;
    }
    pid = std::make_unique<ObdiiPidObdii>(context_);
    pid->SetDataId(GetDataIdFromRow(row));
    pid->SetUniqueId(row.GetAsString("UNIQUE_ID"));
    pid->SetName(GetTableTranslatedColumnString(row, "NAME"));
    pid->SetDescription(row.GetAsString("DESCRIPTION"));
    pid->SetCategory(row.GetAsString("CATEGORY"));
    pid->SetManufacturer(system.GetManufacturerName());
    pid->SetParameterType(type);
    pid->SetObdiiType(GetObdiiTypeFromRow(row));
    pid->SetParameterId(GetParameterIdFromRow(row));
    SetParameterAddressing(system, *pid);
    pid->SetPosition(row.GetInt("PID_LENGTH", 0), row.GetInt("START_BYTE", 0), row.GetInt("START_BIT", 0),
                     row.GetInt("BIT_LENGTH", 0));
    pid->SetDataType(GetDataTypeFromRow(row));
    pid->SetProtocolIds(system.GetValidProtocols());
    pid->SetEnglishUnits(row.GetAsString("ENGLISH_UNITS"));
    pid->SetMetricUnits(row.GetAsString("METRIC_UNITS"));
    pid->SetDefaults(row.GetInt("ENGLISH_PRECISION", 0), row.GetInt("METRIC_PRECISION", 0), row.GetInt("PRIORITY", 0));
    static const struct {
      const char* column;
      ObdiiPidScriptKind kind;
    } kScripts[] = {{"PRESCAN_SCRIPT", OBDII_SCRIPT_PRESCAN},
                    {"POSTSCAN_SCRIPT", OBDII_SCRIPT_POSTSCAN},
                    {"PRIMARY_VALIDATE_SCRIPT", OBDII_SCRIPT_PRIMARY_VALIDATE},
                    {"SECONDARY_VALIDATE_SCRIPT", OBDII_SCRIPT_SECONDARY_VALIDATE},
                    {"CONVERSION_SCRIPT", OBDII_SCRIPT_CONVERSION}};
    for (const auto& script : kScripts) pid->SetScript(script.kind, row.GetAsString(script.column));
    if (pid->GetDataType() == OBDII_DATA_TYPE_ENUMERATED) {
      LoadEnumValues(row.GetAsString("ENUM_VALUES"), *pid);
    }
  } catch (const YSqlException& e) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDatabase::LoadParameterFromCurrentRow(): Unhandled SQL Exception: %s\n",
                    e.message.c_str());
    return false;
  }
  pid->ResetState();
  context_->GetPidList().Add(pid.release());
  return true;
}

void ObdiiDatabase::LoadEnumValues(const char* text, ObdiiPid& pid) {
  YString rest = text;
  while (!rest.IsEmpty()) {
    const int32_t equals = rest.Find('=');
    YString key;
    if (equals < 0) {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Error in ENM values for PID: %s!!!!!", pid.GetUniqueId().c_str());
      key = rest;
      rest.Clear();
    } else {
      key = rest.Left(equals);
      rest = rest.Mid(equals + 1, rest.Length() - equals - 1);
    }
    const YString value = ReadEnumText(rest);
    if (key == "*") {
      pid.SetEnumDefault(value);
      continue;
    }
    const int32_t dash = key.Find('-');
    if (dash >= 0) {
      pid.AddEnumValue(ParseEnumNumber(key.Left(dash)), ParseEnumNumber(key.Mid(dash + 1, key.Length() - dash - 1)),
                       value);
    } else {
      const uint32_t number = ParseEnumNumber(key);
      pid.AddEnumValue(number, number, value);
    }
  }
}

uint32_t ObdiiDatabase::ParseEnumNumber(const char* text) { return ParseDollarNumber(text); }

YString ObdiiDatabase::ReadEnumText(YString& rest) {
  YString text;
  bool escaped = false;
  int32_t used = 0;
  const int32_t length = rest.Length();
  const char* p = rest.c_str();
  while (used < length) {
    const char c = p[used++];
    if (escaped) {
      escaped = false;
      text += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    } else if (c == '\\') {
      escaped = true;
    } else if (c == '|') {
      break;
    } else {
      text += c;
    }
  }
  rest = rest.Mid(used, length - used);
  return text;
}
