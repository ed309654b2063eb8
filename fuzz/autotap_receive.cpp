// Autotap receive parsing: the input is one selector byte (the vehicle's
// bus, and whether command responses are read too) and then the bytes the
// adapter sends. The driver connects through the simulated adapter, then
// reads the input as LDV frames until it is used up.
#include <memory>

#include "FuzzCommon.h"
#include "FuzzSerialPort.h"
#include "engine/ObdiiTrace.h"
#include "engine/interfaces/autotap/ObdiiInterfaceAutotap.h"
#include "simulator/SimVehicle.h"
#include "simulator/autotap/SimAutotap.h"

namespace {

class Driver : public ObdiiInterfaceAutotap {
 public:
  explicit Driver(ObdiiDataPort* port) : ObdiiInterfaceAutotap("Autotap", port) {}
  void OnMessageReceived(const ObdiiMessage& message) override {
    FUZZ_CHECK(message.GetHeaderByteCount() <= ObdiiMessage::kMaxHeaderBytes);
    FUZZ_CHECK(message.GetDataByteCount() <= ObdiiMessage::kMaxDataBytes);
    FUZZ_CHECK(message.GetProtocol() == GetProtocol());
  }
};

void DropDebugText(uint32_t, const char* text) { FUZZ_CHECK(text); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ObdiiSetDebugPrintCallback(DropDebugText);
  ObdiiSetDebugLevel(OBDII_DEBUG_PORT_BYTES);
  static YVirtualClock clock;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  const uint8_t selector = input.Byte();
  SimVehicleConfig config;
  config.bus = selector & 1 ? SimBus::J1850Vpw : SimBus::Can11Bit500;
  SimVehicle vehicle(config);
  SimAutotapConfig adapter;
  adapter.autodetectMs = 0;
  SimAutotap sim(vehicle, adapter);
  FuzzSerialPort* port = new FuzzSerialPort(&sim);
  Driver driver(port);
  FUZZ_CHECK(driver.OpenConnection(OBDII_PROTOCOL_ALL_OBDII) == OBDII_STATUS_SUCCESS);
  const std::vector<uint8_t> rest = input.RestBytes();
  port->Put(rest);
  for (size_t reads = 0; !port->IsEmpty() && reads <= rest.size(); ++reads) {
    driver.RealReceivePendingObdiiMessages(100);
    if (!(selector & 2)) continue;
    uint8_t date[3];
    driver.RequestFirmwareVersion(nullptr, nullptr);
    driver.RequestFirmwareDate(date);
    driver.RequestLDVModelNumber();
    driver.RequestCurrentProtocol();
    driver.RequestVIASerialNumber();
    driver.ReadBaudRateDivisor(2);
    driver.GetInterfaceSupportedByVehicle();
  }
  FUZZ_CHECK(port->IsEmpty());
  return 0;
}
