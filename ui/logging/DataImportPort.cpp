#include "ui/logging/DataImportPort.h"

#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "app/worker/PortChoices.h"

namespace {

const PortChoiceFlags kSerialPortsOnly = {false, false, true};

class ProgramPort : public DataImportPort {
 public:
  wxArrayString GetPortLabels() override { return GetPortChoiceList(kSerialPortsOnly); }
  wxString GetPortValue(const wxString& label) override { return ::GetPortValue(label, kSerialPortsOnly); }
  wxString GetPortLabel(const wxString& value) override { return ::GetPortLabel(value, kSerialPortsOnly); }
  bool IsConnected() override { return Obd2Thread::IsConnected(); }
  wxString GetConnectedPort() override { return Obd2Thread::GetConnectedPort(); }
  wxString GetAuxInputPort() override { return Obd2Thread::GetAuxInputPort(); }
  void PostCommand(const wxEvent& command) override { Obd2Thread::PostCommand(command); }
  wxWindow* GetMainWindow() override { return GetMainFrame(); }
};

}  // namespace

std::unique_ptr<DataImportPort> CreateProgramDataImportPort() { return std::make_unique<ProgramPort>(); }
