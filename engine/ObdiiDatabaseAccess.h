#pragma once
// The seam between the engine and its database layer: what the context and a
// diagnostic system ask of an open OBD-II database. The database layer
// implements it, so the engine links without that layer.
#include <cstdint>

#include "foundation/YArrayString.h"
#include "foundation/YString.h"

class ObdiiDatabaseAccess {
 public:
  virtual ~ObdiiDatabaseAccess() = default;

  // True with the name of the first covering row of the first table that has one.
  virtual bool SearchModuleNameTables(uint32_t address, YString& name, const YArrayString& tables) = 0;
  // True with the first described row of the code in the table.
  virtual bool GetTroubleCodeDescriptionFromTable(const char* code, const char* table, YString& description,
                                                  YString& manufacturer) = 0;
};
