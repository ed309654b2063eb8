#pragma once
// One read-only OBD-II database file: its validation, the vehicle lists, the
// key of a vehicle, the loading of the selected vehicle's information and
// diagnostic systems, and the module-name tables. Every value reaches SQL as
// a bound parameter; a table name read from a database row is used only when
// the file's schema lists it, and then quoted as an identifier. No SQL
// exception leaves an operation: each logs it and returns its failure value.
#include <cstdint>
#include <initializer_list>

#include "engine/ObdiiDatabaseAccess.h"
#include "engine/ObdiiStatus.h"
#include "engine/database/ObdiiDatabaseDtc.h"
#include "foundation/YArrayString.h"
#include "foundation/YString.h"
#include "sql/SqlDatabase.h"

class ObdiiContext;
class ObdiiDiagnosticSystem;
class ObdiiPid;

// A query's statement and its rows; the rows borrow the statement, so they
// are declared after it and end before it.
struct ObdiiDatabaseQuery {
  SqlStatement statement;
  SqlResultSet rows;
};

class ObdiiDatabase : public ObdiiDatabaseAccess {
 public:
  explicit ObdiiDatabase(ObdiiContext* context);
  ~ObdiiDatabase() override;
  ObdiiDatabase(const ObdiiDatabase&) = delete;
  ObdiiDatabase& operator=(const ObdiiDatabase&) = delete;

  ObdiiContext* GetContext() const { return context_; }
  ObdiiDatabaseDtc& GetDtc() { return dtc_; }

  // Opens the file read-only with the key, validates it and reads its
  // trouble-code table list.
  bool Open(const char* fileName, const char* key);

  // Runs the SQL with the values bound to its parameters in order.
  bool ExecuteQuery(const char* sql, std::initializer_list<const char*> values, ObdiiDatabaseQuery& query);
  bool TableExists(const char* name);
  // The table name quoted as an SQL identifier; false (and nothing quoted)
  // when the file has no such table.
  bool QuoteTableName(const char* name, YString& quoted);
  // The next row; false at the end and when the wrapper throws.
  static bool NextRowNoThrow(SqlResultSet& rows);

  // 0 without a row, for NULL and on any SQL error.
  int32_t GetCompatibilityLevel();
  int32_t GetDatabaseRevision();
  // The master list exists, its level is 1 and its revision is not 0.
  bool IsValidDatabase();

  // Pieces from the left, empty ones kept; a separator at the very end adds
  // no last piece; an empty text gives no piece.
  static YArrayString SplitList(const char* text, char separator);
  // The column split as SplitList; throws when the column is missing.
  static YArrayString GetColumnStringList(const SqlResultSet& rows, const char* column, char separator);
  // The column "<column>_<language>" when the language is not "EN" and that
  // column has text; else the column itself ("" when it is missing).
  YString GetTableTranslatedColumnString(const SqlResultSet& rows, const char* column);

  // Appends this file's lists (each distinct and sorted) to the caller's; 0.
  int32_t GetVehicleLists(const char* year, const char* make, const char* model, YArrayString& years,
                          YArrayString& makes, YArrayString& models, YArrayString& types);
  YArrayString GetYearList();
  YArrayString GetMakeList(const char* year);
  YArrayString GetModelList(const char* year, const char* make);
  YArrayString GetTypeList(const char* year, const char* make, const char* model);
  // 0 with the key of the matching row (the first of several); 53 when no
  // row matches or the query fails, the key left unchanged.
  ObdiiStatus GetObdiiKeyForVehicle(const char* year, const char* make, const char* model, const char* type,
                                    YString& key);

  // The query over the selected vehicle's row (and the generic row when its
  // flags ask for it); keys receives the values for its parameters.
  YString BuildVehicleQuery(YArrayString& keys);
  bool LoadVehicleInformation();
  bool ParseVehicleVars(const char* text);
  bool ParseEcuVariants(const char* text);
  bool LoadDiagnosticSystems();
  bool LoadDiagnosticSystem(const char* systemId);

  // Parameter rows: every suitable row of the system's parameter tables
  // becomes a PID in the context's PID list. A table name must be one the
  // file's schema lists; it is quoted as an identifier.
  bool LoadParameterSet(ObdiiDiagnosticSystem& system);
  uint32_t LoadParametersFromTable(ObdiiDiagnosticSystem& system, const char* table);
  // No ECU_VARIANT list: every vehicle. Else some vehicle variant must match
  // a plain item and none an item written with a leading "-".
  static bool IsParameterForVehicleVariant(const SqlResultSet& row, const YArrayString& vehicleVariants);
  bool LoadParameterFromCurrentRow(ObdiiDiagnosticSystem& system, const SqlResultSet& row);
  static YString GetDataIdFromRow(const SqlResultSet& row);
  static uint32_t GetObdiiTypeFromRow(const SqlResultSet& row);
  static int32_t GetParameterIdFromRow(const SqlResultSet& row);
  static uint32_t GetDataTypeFromRow(const SqlResultSet& row);
  static void SetParameterAddressing(ObdiiDiagnosticSystem& system, ObdiiPid& pid);
  // Entries "key=text" separated by "|"; key "*", a number or "low-high".
  static void LoadEnumValues(const char* text, ObdiiPid& pid);
  // Decimal, or hexadecimal after "$"; stops at the first other character.
  static uint32_t ParseEnumNumber(const char* text);
  // Takes one text off the front of rest, up to an unescaped "|".
  static YString ReadEnumText(YString& rest);

  // Tries the tables in order; true with the name of the first covering row.
  bool SearchModuleNameTables(uint32_t address, YString& name, const YArrayString& tables) override;
  bool SearchModuleNameTable(const char* table, uint32_t address, YString& name);
  // The trouble-code part's lookup, for the systems loaded from this file.
  bool GetTroubleCodeDescriptionFromTable(const char* code, const char* table, YString& description,
                                          YString& manufacturer) override {
    return dtc_.GetTroubleCodeDescriptionFromTable(code, table, description, manufacturer);
  }

 private:
  YArrayString RunListQuery(const char* operation, const YString& sql, std::initializer_list<const char*> values);
  bool RunVehicleQuery(ObdiiDatabaseQuery& query);

  ObdiiContext* context_;
  SqlDatabase db_;
  ObdiiDatabaseDtc dtc_;
};
