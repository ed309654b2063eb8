/*
 * Looks up trouble-code texts in the tables that the database file lists by manufacturer.
 * OnDatabaseOpened fills two parallel arrays, table names and manufacturer names, linked by a
 * shared index. Lookups by manufacturer go through these arrays to a table name, while a lookup by
 * table skips them. Both then use ForEachDescribedRow, which runs the query and hands described
 * rows to a callback that says whether to go on.
 */
#include "engine/database/ObdiiDatabaseDtc.h"

#include "engine/ObdiiContext.h"
#include "engine/ObdiiTrace.h"
#include "engine/database/ObdiiDatabase.h"
#include "engine/database/ObdiiDatabaseSchema.h"
#include "sql/YSqlException.h"

bool ObdiiDatabaseDtc::OnDatabaseOpened() {
  // Cleared first so that opening another file does not mix the lists.
  tableNames_.RemoveAll();
  manufacturerNames_.RemoveAll();
  // A file without the list is still accepted; lookups by manufacturer then find no table.
  if (!database_.TableExists(OBDII_TABLE_DTC_LIST)) return true;
  ObdiiDatabaseQuery query;
  if (!database_.ExecuteQuery(YString::FromFormat("SELECT * FROM %s", OBDII_TABLE_DTC_LIST), {}, query)) return false;
  try {
    while (query.rows.NextRow()) {
      // Both columns are read before either is added, so a throw on the second leaves the arrays
      // in step. Rows read before the error are kept, and the result is still true.
      YString table = query.rows.GetAsString(OBDII_COL_TABLE_NAME);
      YString manufacturer = query.rows.GetAsString(OBDII_COL_MANUFACTURER_NAME);
      tableNames_.Add(table);
      manufacturerNames_.Add(manufacturer);
    }
  } catch (const YSqlException& e) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDatabaseDtc::OnDatabaseOpened(): Unhandled SQL Exception: %s\n",
                    e.message.c_str());
  }
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Loaded information about %u trouble code tables.\n", tableNames_.GetCount());
  return true;
}

// The callback returns false to stop. The result says that the query ran, not that a row was
// found, so callers track hits themselves.
template <typename Found>
bool ObdiiDatabaseDtc::ForEachDescribedRow(const char* code, const char* table, Found found) {
  YString quoted;
  if (!database_.QuoteTableName(table, quoted)) return false;
  ObdiiDatabaseQuery query;
  YString sql = YString::FromFormat("SELECT * FROM %s WHERE %s = ?", quoted.c_str(), OBDII_COL_DTC);
  if (!database_.ExecuteQuery(sql, {code}, query)) return false;
  while (ObdiiDatabase::NextRowNoThrow(query.rows)) {
    YString description = GetTroubleCodeDescriptionFromCurrentRow(query.rows);
    // A row without text is passed over, so a later row for the same code can still supply it.
    if (description.IsEmpty()) continue;
    if (!found(description, GetTroubleCodeManufacturerFromCurrentRow(query.rows))) return true;
  }
  return true;
}

// The outputs are written only in the callback, so without a hit they keep their old values.
bool ObdiiDatabaseDtc::GetTroubleCodeDescriptionFromTable(const char* code, const char* table, YString& description,
                                                          YString& manufacturer) {
  bool hit = false;
  ForEachDescribedRow(code, table, [&](const YString& text, const YString& maker) {
    description = text;
    manufacturer = maker;
    hit = true;
    return false;
  });
  return hit;
}

bool ObdiiDatabaseDtc::GetTroubleCodeDescriptions(const char* code, const YArrayString& manufacturers,
                                                  YArrayString& descriptions, YArrayString& manufacturersOut) {
  for (uint32_t i = 0; i < manufacturers.GetCount(); ++i) {
    YString table;
    if (!FindTroubleCodeTable(manufacturers.GetAt(i), table)) continue;
    ForEachDescribedRow(code, table, [&](const YString& text, const YString& maker) {
      // Both arrays grow together, so a row's text and manufacturer stay paired.
      descriptions.Add(text);
      manufacturersOut.Add(maker);
      return true;
    });
  }
  return !descriptions.IsEmpty();
}

bool ObdiiDatabaseDtc::FindTroubleCodeTable(const char* manufacturer, YString& table) const {
  uint32_t index = 0;
  if (!manufacturerNames_.Find(manufacturer, &index)) return false;
  table = tableNames_.GetAt(index);
  return true;
}

YString ObdiiDatabaseDtc::GetTroubleCodeDescriptionFromCurrentRow(const SqlResultSet& rows) {
  YString language = database_.GetContext()->GetLanguage();
  if (language.CompareNoCase("EN") != 0) {
    try {
      YString text = rows.GetAsString(YString::FromFormat("%s_%s", OBDII_COL_DESCRIPTION, language.c_str()));
      if (!text.IsEmpty()) return text;
    } catch (const YSqlException&) {
      // A missing language column falls back to the English one.
    }
  }
  try {
    return rows.GetAsString(OBDII_COL_DESCRIPTION);
  } catch (const YSqlException& e) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS,
                    "ObdiiDatabaseDtc::GetTroubleCodeDescriptionFromCurrentRow(): Unhandled SQL Exception: %s\n",
                    e.message.c_str());
    return "";
  }
}

YString ObdiiDatabaseDtc::GetTroubleCodeManufacturerFromCurrentRow(const SqlResultSet& rows) {
  try {
    return rows.GetAsString(OBDII_COL_MANUFACTURER);
  } catch (const YSqlException& e) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS,
                    "ObdiiDatabaseDtc::GetTroubleCodeManufacturerFromCurrentRow(): Unhandled SQL Exception: %s\n",
                    e.message.c_str());
    // The row still counts: its description is reported with an empty manufacturer, whereas an
    // empty description drops the row.
    return "";
  }
}
