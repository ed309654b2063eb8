#pragma once
// What the data import wizard reaches outside itself: the data ports it
// offers (the port layer's serial devices), the worker's connection state
// and ports, the worker's command queue and the main window. The program's
// port goes to the worker; tests record the commands and add ports of their
// own.
#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxEvent;
class wxWindow;

class DataImportPort {
 public:
  virtual ~DataImportPort() = default;
  // The labels the port page offers, and the value of a label and back.
  virtual wxArrayString GetPortLabels() = 0;
  virtual wxString GetPortValue(const wxString& label) = 0;
  virtual wxString GetPortLabel(const wxString& value) = 0;
  virtual bool IsConnected() = 0;
  virtual wxString GetConnectedPort() = 0;
  virtual wxString GetAuxInputPort() = 0;
  virtual void PostCommand(const wxEvent& command) = 0;
  // Parent of the warning; may be null.
  virtual wxWindow* GetMainWindow() = 0;
};

// The serial devices of the port layer ("None" and "AUTO" not offered), and
// the worker thread.
std::unique_ptr<DataImportPort> CreateProgramDataImportPort();
// Device names the program's port offers after the port layer's, each shown
// as it is named; none unless a test sets them (a pseudo-terminal that the
// port opener's seam maps the name to).
void SetExtraImportPortsForTesting(const wxArrayString& names);
