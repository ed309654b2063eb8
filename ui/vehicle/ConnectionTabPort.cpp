/*
 * Supplies the connection tab's port for the running program, forwarding its one question to the
 * program-wide interface type list.
 */
#include "ui/vehicle/ConnectionTabPort.h"

namespace {

class ProgramConnectionTabPort : public ConnectionTabPort {
 public:
  InterfaceTypeInfoArray GetInterfaceTypes() override { return GetInterfaceTypeList(); }
};

}  // namespace

std::unique_ptr<ConnectionTabPort> CreateProgramConnectionTabPort() {
  return std::make_unique<ProgramConnectionTabPort>();
}
