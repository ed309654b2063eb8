// The vehicle operations of TarnvikDatabase: single columns, adding,
// deleting, listing and finding vehicle rows.
#include "tarnvik/TarnvikDatabase.h"
#include "tarnvik/TarnvikGuard.h"

namespace {

// The column's quoted name; a name the vehicle table does not have is refused
// before any SQL is built from it.
YString VehicleColumn(const char* column) {
  // SQL cannot bind an identifier as a parameter, so the name has to go into the statement text;
  // matching it against the schema first limits it to known columns.
  const TarnvikTable* table = TarnvikFindTable(kTarnvikVehicleTable);
  if (!column || !TarnvikFindColumn(*table, column)) {
    TarnvikThrow(YString::FromFormat("No such vehicle column: %s", column ? column : "").c_str());
  }
  return TarnvikQuoteIdentifier(column);
}

// One row of one column of a vehicle: the query with the key bound. The
// statement outlives its rows.
struct VehicleCell {
  // Does all the work in the constructor and throws when the column is unknown or the key has no
  // row, so it must be built inside a guard.
  VehicleCell(SqlDatabase& db, uint32_t vehicleKey, const char* column)
      : statement(db.PrepareStatement(YString::FromFormat("SELECT %s FROM VEHICLE_LIST WHERE VEHICLE_KEY = ?1;",
                                                          VehicleColumn(column).c_str()))) {
    statement.BindInt64(1, vehicleKey);
    rows = statement.ExecuteQuery();
    if (rows.IsEof()) TarnvikThrow(kTarnvikNoValues);
  }
  // Keep this before rows: members are destroyed in reverse order, so the rows go first while
  // their statement still exists.
  SqlStatement statement;
  SqlResultSet rows;
};

}  // namespace

// A column introduced at revision 3 gives 109 in a file at revision 2, without a thrown error or a
// report. An unknown name passes here and is then refused by VehicleColumn, whose exception
// becomes the caller's 105 or 106.
uint32_t TarnvikDatabase::CheckVehicleColumn(const char* column) const {
  if (!IsOpen()) return TARNVIK_NOT_OPEN;
  const TarnvikColumn* known = column ? TarnvikFindColumn(*TarnvikFindTable(kTarnvikVehicleTable), column) : nullptr;
  if (known && known->revision > databaseRevision_) return TARNVIK_REVISION_TOO_LOW;
  return TARNVIK_SUCCESS;
}

uint32_t TarnvikDatabase::GetVehicleText(uint32_t vehicleKey, const char* column, YString& value) {
  uint32_t code = CheckVehicleColumn(column);
  if (code != TARNVIK_SUCCESS) return code;
  // Cleared after the check, so 107 and 109 keep the caller's text, while a missing row leaves it
  // empty.
  value.Clear();
  return TarnvikGuard(TARNVIK_QUERY_FAILED, [&] {
    VehicleCell cell(*connection_, vehicleKey, column);
    value = cell.rows.GetAsString(0);
    return TARNVIK_SUCCESS;
  });
}

uint32_t TarnvikDatabase::GetVehicleUint32(uint32_t vehicleKey, const char* column, uint32_t& value) {
  uint64_t wide = 0;
  uint32_t code = GetVehicleUint64(vehicleKey, column, wide);
  // For 107 and 109 the 64-bit getter never touched the value, so this one must not either. For
  // 105 wide is still 0, which clears the result. A stored number above 32 bits keeps its low
  // half: 4294967297 gives 1.
  if (code != TARNVIK_REVISION_TOO_LOW && code != TARNVIK_NOT_OPEN) value = static_cast<uint32_t>(wide);
  return code;
}

uint32_t TarnvikDatabase::GetVehicleUint64(uint32_t vehicleKey, const char* column, uint64_t& value) {
  uint32_t code = CheckVehicleColumn(column);
  if (code != TARNVIK_SUCCESS) return code;
  value = 0;
  return TarnvikGuard(TARNVIK_QUERY_FAILED, [&] {
    VehicleCell cell(*connection_, vehicleKey, column);
    // Reverses the cast of SetVehicleUint64: -1 in the file reads as 18446744073709551615.
    value = static_cast<uint64_t>(cell.rows.GetInt64(0, 0));
    return TARNVIK_SUCCESS;
  });
}

namespace {

// Runs "UPDATE VEHICLE_LIST SET column = ?1 WHERE VEHICLE_KEY = ?2" with
// the value bound by `bind`.
template <typename Bind>
void UpdateVehicleColumn(SqlDatabase& db, uint32_t vehicleKey, const char* column, Bind&& bind) {
  SqlStatement update = db.PrepareStatement(
      YString::FromFormat("UPDATE VEHICLE_LIST SET %s = ?1 WHERE VEHICLE_KEY = ?2;", VehicleColumn(column).c_str()));
  // The callback must fill ?1 and nothing else; ?2 is the vehicle key.
  bind(update);
  update.BindInt64(2, vehicleKey);
  // The number of changed rows is not looked at, which is why setting a column of a missing
  // vehicle returns success.
  update.ExecuteUpdate();
}

}  // namespace

uint32_t TarnvikDatabase::SetVehicleText(uint32_t vehicleKey, const char* column, const YString& value) {
  uint32_t code = CheckVehicleColumn(column);
  if (code != TARNVIK_SUCCESS) return code;
  return TarnvikGuard(TARNVIK_WRITE_FAILED, [&] {
    UpdateVehicleColumn(*connection_, vehicleKey, column, [&](SqlStatement& s) { s.BindText(1, value.c_str()); });
    return TARNVIK_SUCCESS;
  });
}

uint32_t TarnvikDatabase::SetVehicleUint32(uint32_t vehicleKey, const char* column, uint32_t value) {
  // Widening an unsigned value adds no sign: 4294967295 is stored as that positive number, not as
  // -1.
  return SetVehicleUint64(vehicleKey, column, value);
}

uint32_t TarnvikDatabase::SetVehicleUint64(uint32_t vehicleKey, const char* column, uint64_t value) {
  uint32_t code = CheckVehicleColumn(column);
  if (code != TARNVIK_SUCCESS) return code;
  return TarnvikGuard(TARNVIK_WRITE_FAILED, [&] {
    // Stored as the signed 64-bit integer of the same bits, so that every
    // unsigned value reads back unchanged.
    UpdateVehicleColumn(*connection_, vehicleKey, column,
                        [&](SqlStatement& s) { s.BindInt64(1, static_cast<int64_t>(value)); });
    return TARNVIK_SUCCESS;
  });
}

uint32_t TarnvikDatabase::SetVin(uint32_t key, const YString& v) {
  // FindVehicleByVin upper-cases what it searches for and compares with "=", so it relies on this
  // form. Writing "VIN" through SetVehicleText directly skips the conversion, and a lower-case
  // entry could then be missed.
  YString upper = v;
  return SetVehicleText(key, "VIN", upper.MakeUpper());
}

uint32_t TarnvikDatabase::GetDisableMode09Support(uint32_t key, bool& v) {
  uint32_t value = 0;
  uint32_t code = GetVehicleUint32(key, "DISABLE_MODE_09_SUPPORT", value);
  // Unlike the integer getters, a missing row leaves the caller's flag as it was, so a default set
  // beforehand survives.
  if (code == TARNVIK_SUCCESS) v = value != 0;
  return code;
}

uint32_t TarnvikDatabase::AddVehicle(uint32_t& vehicleKey, const YString& obdiiKey, uint32_t diagnosticType,
                                     const YString& year, const YString& make, const YString& model,
                                     const YString& type) {
  if (!IsOpen()) return TARNVIK_NOT_OPEN;
  // The immediate begin holds the write lock from before the counter is read until the row is in,
  // so two connections cannot give out the same key. A failed insert rolls the counter back too.
  return TarnvikTransaction(*connection_, TARNVIK_BEGIN_IMMEDIATE, TARNVIK_WRITE_FAILED, [&] {
    uint32_t key = TakeNextKey("NEXT_VEHICLE_KEY");
    // Columns not named here take the table's defaults until their setters are called.
    SqlStatement insert = connection_->PrepareStatement(
        "INSERT INTO VEHICLE_LIST (VEHICLE_KEY, OBDII_KEY, DIAGNOSTIC_TYPE, YEAR, MAKE, MODEL, TYPE) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7);");
    insert.BindInt64(1, key);
    insert.BindText(2, obdiiKey.c_str());
    insert.BindInt64(3, diagnosticType);
    insert.BindText(4, year.c_str());
    insert.BindText(5, make.c_str());
    insert.BindText(6, model.c_str());
    insert.BindText(7, type.c_str());
    insert.ExecuteUpdate();
    vehicleKey = key;
    return TARNVIK_SUCCESS;
  });
}

uint32_t TarnvikDatabase::DeleteVehicle(uint32_t vehicleKey, bool deleteLogs) {
  if (!IsOpen()) return TARNVIK_NOT_OPEN;
  // The return type is spelled out because the body returns both a uint32_t and an enum constant,
  // from which a lambda cannot deduce one type.
  return TarnvikTransaction(*connection_, TARNVIK_BEGIN, TARNVIK_WRITE_FAILED, [&]() -> uint32_t {
    // A file at revision 1 has no log tables; without this test the 109 from the log check would
    // stop the vehicle from being deleted. When deleteLogs is false, the logs stay and keep the
    // key of the deleted vehicle.
    if (deleteLogs && databaseRevision_ >= 2) {
      // Passes false because this body already runs in a transaction. An error returns before the
      // vehicle row is touched.
      uint32_t code = DeleteVehicleLogFiles(vehicleKey, false);
      if (code != TARNVIK_SUCCESS) return code;
    }
    SqlStatement remove = connection_->PrepareStatement("DELETE FROM VEHICLE_LIST WHERE VEHICLE_KEY = ?1;");
    remove.BindInt64(1, vehicleKey);
    // Deleting an unknown vehicle removes nothing and still succeeds.
    remove.ExecuteUpdate();
    return TARNVIK_SUCCESS;
  });
}

uint32_t TarnvikDatabase::GetVehicleList(YArrayUint32& vehicleKeys) {
  if (!IsOpen()) return TARNVIK_NOT_OPEN;
  vehicleKeys.Clear();
  return TarnvikGuard(TARNVIK_QUERY_FAILED, [&] {
    // NOCASE folds only the ASCII letters, so "ford" and "FORD" sort as equal but accented letters
    // do not. Rows equal in all four columns have no defined order.
    SqlResultSet rows = connection_->ExecuteQuery(
        "SELECT VEHICLE_KEY FROM VEHICLE_LIST ORDER BY YEAR COLLATE NOCASE, MAKE COLLATE NOCASE, "
        "MODEL COLLATE NOCASE, TYPE COLLATE NOCASE ASC;");
    while (rows.NextRow()) vehicleKeys.Add(static_cast<uint32_t>(rows.GetInt64(0, 0)));
    return TARNVIK_SUCCESS;
  });
}

uint32_t TarnvikDatabase::CheckVehicleKey(uint32_t vehicleKey) {
  if (!IsOpen()) return TARNVIK_NOT_OPEN;
  return TarnvikGuard(TARNVIK_QUERY_FAILED, [&] {
    // Building the cell is the whole test: it throws when the key has no row, which gives 105.
    // That path goes through the guard, unlike the quiet miss in FindVehicleByVin.
    VehicleCell cell(*connection_, vehicleKey, "VEHICLE_KEY");
    return TARNVIK_SUCCESS;
  });
}

uint32_t TarnvikDatabase::FindVehicleByVin(const YString& vin, uint32_t& vehicleKey) {
  if (!IsOpen()) return TARNVIK_NOT_OPEN;
  YString upper = vin;
  upper.MakeUpper();
  // Not finding a VIN is an answer, not an error: nothing is reported.
  try {
    SqlStatement query = connection_->PrepareStatement("SELECT VEHICLE_KEY FROM VEHICLE_LIST WHERE VIN = ?1;");
    query.BindText(1, upper.c_str());
    SqlResultSet rows = query.ExecuteQuery();
    // The caller's key is left alone when nothing matches. If several vehicles share the VIN, the
    // first row SQLite delivers is taken, as the query sets no order.
    if (!rows.NextRow()) return TARNVIK_QUERY_FAILED;
    vehicleKey = static_cast<uint32_t>(rows.GetInt64(0, 0));
    return TARNVIK_SUCCESS;
  } catch (const YSqlException&) {
    // A failed statement gives the same 105 as a VIN that is not there, so callers cannot tell the
    // two apart.
    return TARNVIK_QUERY_FAILED;
  }
}
