#pragma once
// What the data import wizard reaches outside itself beyond the shell: the
// data ports it offers (the port layer's serial devices). The program's port
// goes to the port layer; tests add ports of their own.
#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

class DataImportPort {
 public:
  virtual ~DataImportPort() = default;
  // The labels the port page offers, and the value of a label and back.
  virtual wxArrayString GetPortLabels() = 0;
  virtual wxString GetPortValue(const wxString& label) = 0;
  virtual wxString GetPortLabel(const wxString& value) = 0;
};

// The serial devices of the port layer ("None" and "AUTO" not offered).
std::unique_ptr<DataImportPort> CreateProgramDataImportPort();
// Device names the program's port offers after the port layer's, each shown
// as it is named; none unless a test sets them (a pseudo-terminal that the
// port opener's seam maps the name to).
void SetExtraImportPortsForTesting(const wxArrayString& names);
