#include "ui/vehicle/ConnectionTabPort.h"

#include "app/worker/Obd2Thread.h"

namespace {

class ProgramConnectionTabPort : public ConnectionTabPort {
 public:
  bool IsLoggingActive() override { return Obd2Thread::IsLoggingActive(); }
  bool IsAuxInputConnected() override { return Obd2Thread::IsAuxInputConnected(); }
  wxString GetConnectedPort() override { return Obd2Thread::GetConnectedPort(); }
  wxString GetProtocolName() override { return Obd2Thread::GetProtocolName(); }
  wxString GetConnectedSystemName() override {
    return wxString::FromUTF8(Obd2Thread::GetDiagnosticSystemName().c_str());
  }
  InterfaceTypeInfoArray GetInterfaceTypes() override { return GetInterfaceTypeList(); }
};

}  // namespace

std::unique_ptr<ConnectionTabPort> CreateProgramConnectionTabPort() {
  return std::make_unique<ProgramConnectionTabPort>();
}
