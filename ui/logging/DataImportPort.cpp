/*
 * Offers the port layer's serial ports plus a process-wide list of extra names through one
 * DataImportPort, whose lookups try the extra names first.
 */
#include "ui/logging/DataImportPort.h"

#include "app/worker/PortChoices.h"

namespace {

const PortChoiceFlags kSerialPortsOnly = {false, false, true};

wxArrayString& ExtraPorts() {
  // Shared by the whole process: a port object made earlier sees names set later.
  static wxArrayString names;
  return names;
}

bool IsExtraPort(const wxString& name) { return ExtraPorts().Index(name, true) != wxNOT_FOUND; }

class ProgramPort : public DataImportPort {
 public:
  wxArrayString GetPortLabels() override {
    wxArrayString labels = GetPortChoiceList(kSerialPortsOnly);
    for (const wxString& name : ExtraPorts()) labels.Add(name);
    return labels;
  }
  wxString GetPortValue(const wxString& label) override {
    // Without the leading :: the call would find this one-parameter method and not compile.
    return IsExtraPort(label) ? label : ::GetPortValue(label, kSerialPortsOnly);
  }
  wxString GetPortLabel(const wxString& value) override {
    return IsExtraPort(value) ? value : ::GetPortLabel(value, kSerialPortsOnly);
  }
};

}  // namespace

std::unique_ptr<DataImportPort> CreateProgramDataImportPort() { return std::make_unique<ProgramPort>(); }

void SetExtraImportPortsForTesting(const wxArrayString& names) { ExtraPorts() = names; }
