#pragma once
// The table and column names of the OBD-II databases, written once: the
// database layer reads them and the tests build their databases with them.

// Validation: first row only.
inline constexpr const char* OBDII_TABLE_MASTER_LIST = "_OBDII_MASTER_LIST_";
inline constexpr const char* OBDII_COL_COMPATIBILITY_LEVEL = "COMPATIBILITY_LEVEL";
inline constexpr const char* OBDII_COL_DATABASE_REVISION = "DATABASE_REVISION";

// One row per vehicle.
inline constexpr const char* OBDII_TABLE_VEHICLE_LIST = "_VEHICLE_MASTER_LIST_";
inline constexpr const char* OBDII_COL_YEAR = "YEAR";
inline constexpr const char* OBDII_COL_MAKE = "MAKE";
inline constexpr const char* OBDII_COL_MODEL = "MODEL";
inline constexpr const char* OBDII_COL_TYPE = "TYPE";
inline constexpr const char* OBDII_COL_OBDII_KEY = "OBDII_KEY";
inline constexpr const char* OBDII_COL_VEHICLE_VARS = "VEHICLE_VARS";
inline constexpr const char* OBDII_COL_ECU_VARIANT = "ECU_VARIANT";
inline constexpr const char* OBDII_COL_DIAGNOSTIC_SYSTEMS = "DIAGNOSTIC_SYSTEMS";
// The row shared by every vehicle whose flags have bit 0 set.
inline constexpr const char* OBDII_GENERIC_KEY = "OBDII_GENERIC";

// One row per diagnostic system.
inline constexpr const char* OBDII_TABLE_SYSTEM_LIST = "_DIAGNOSTIC_SYSTEM_MASTER_LIST_";
inline constexpr const char* OBDII_COL_SYSTEM_ID = "SYSTEM_ID";
inline constexpr const char* OBDII_COL_COMMENT = "COMMENT";
inline constexpr const char* OBDII_COL_SYSTEM_NAME = "SYSTEM_NAME";
inline constexpr const char* OBDII_COL_MANUFACTURER_NAME = "MANUFACTURER_NAME";
inline constexpr const char* OBDII_COL_SYSTEM_PRIORITY = "SYSTEM_PRIORITY";
inline constexpr const char* OBDII_COL_TARGET_ADDRESS = "TARGET_ADDRESS";
inline constexpr const char* OBDII_COL_RESPONSE_ADDRESS = "RESPONSE_ADDRESS";
inline constexpr const char* OBDII_COL_PROTOCOL = "PROTOCOL";
inline constexpr const char* OBDII_COL_FILTERS = "FILTERS";
inline constexpr const char* OBDII_COL_MODULE_NAMES = "MODULE_NAMES";
inline constexpr const char* OBDII_COL_SCAN_MODES = "SCAN_MODES";
inline constexpr const char* OBDII_COL_PARAMETERS = "PARAMETERS";
inline constexpr const char* OBDII_COL_DTC_DESCRIPTIONS = "DTC_DESCRIPTIONS";
inline constexpr const char* OBDII_COL_READ_DTC_MODES = "READ_DTC_MODES";
inline constexpr const char* OBDII_COL_PENDING_DTC_MODES = "PENDING_DTC_MODES";
inline constexpr const char* OBDII_COL_CLEAR_DTC_MODES = "CLEAR_DTC_MODES";
inline constexpr const char* OBDII_COL_ECU_INFO_MODES = "ECU_INFO_MODES";
inline constexpr const char* OBDII_COL_ECU_PING = "ECU_PING";
inline constexpr const char* OBDII_COL_DIAGNOSTIC_SESSION = "DIAGNOSTIC_SESSION";

// Module-name tables (named by a system's MODULE_NAMES).
inline constexpr const char* OBDII_COL_RANGE_START = "RANGE_START";
inline constexpr const char* OBDII_COL_RANGE_END = "RANGE_END";
inline constexpr const char* OBDII_COL_NAME = "NAME";

// Trouble-code tables, listed in the trouble-code master list.
inline constexpr const char* OBDII_TABLE_DTC_LIST = "_DTC_MASTER_LIST_";
inline constexpr const char* OBDII_COL_TABLE_NAME = "TABLE_NAME";
inline constexpr const char* OBDII_COL_DTC = "DTC";
inline constexpr const char* OBDII_COL_DESCRIPTION = "DESCRIPTION";
inline constexpr const char* OBDII_COL_MANUFACTURER = "MANUFACTURER";
