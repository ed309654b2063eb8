#pragma once
// The trouble-code part of one OBD-II database: the list of its trouble-code
// tables (one per manufacturer) and the description lookups over them.
#include "foundation/YArrayString.h"
#include "foundation/YString.h"

class ObdiiDatabase;
class SqlResultSet;

class ObdiiDatabaseDtc {
 public:
  explicit ObdiiDatabaseDtc(ObdiiDatabase& database) : database_(database) {}
  ObdiiDatabaseDtc(const ObdiiDatabaseDtc&) = delete;
  ObdiiDatabaseDtc& operator=(const ObdiiDatabaseDtc&) = delete;

  // Reads the trouble-code master list; a file without it has no tables.
  bool OnDatabaseOpened();
  YArrayString GetTroubleCodeManufacturerList() const { return manufacturerNames_; }

  // The first row of the code with a description.
  bool GetTroubleCodeDescriptionFromTable(const char* code, const char* table, YString& description,
                                          YString& manufacturer);
  // Appends every described row of the code in each named manufacturer's
  // table; true when descriptions is not empty afterwards.
  bool GetTroubleCodeDescriptions(const char* code, const YArrayString& manufacturers, YArrayString& descriptions,
                                  YArrayString& manufacturersOut);
  // The table of the first manufacturer of that name, case ignored.
  bool FindTroubleCodeTable(const char* manufacturer, YString& table) const;

  YString GetTroubleCodeDescriptionFromCurrentRow(const SqlResultSet& rows);
  YString GetTroubleCodeManufacturerFromCurrentRow(const SqlResultSet& rows);

 private:
  // Calls found for each row of the code's rows in the table that has a
  // description; found returns false to stop.
  template <typename Found>
  bool ForEachDescribedRow(const char* code, const char* table, Found found);

  ObdiiDatabase& database_;
  YArrayString tableNames_;
  YArrayString manufacturerNames_;
};
