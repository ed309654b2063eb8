// AVT receive parsing: the input is one selector byte (whether command
// replies are read too) and then the bytes the adapter sends, read as
// packets until the input is used up.
#include "FuzzCommon.h"
#include "FuzzSerialPort.h"
#include "engine/ObdiiTrace.h"
#include "engine/interfaces/avt/ObdiiInterfaceAVT.h"

namespace {

class Driver : public ObdiiInterfaceAVT {
 public:
  explicit Driver(ObdiiDataPort* port) : ObdiiInterfaceAVT(841, "AVT", port) {}
  void OnMessageReceived(const ObdiiMessage& message) override {
    FUZZ_CHECK(message.GetHeaderByteCount() == 3);
    FUZZ_CHECK(message.GetDataByteCount() <= kMaxVehicleMessageBytes);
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
  FuzzSerialPort* port = new FuzzSerialPort;
  Driver driver(port);
  const std::vector<uint8_t> rest = input.RestBytes();
  port->Put(rest);
  for (size_t reads = 0; !port->IsEmpty() && reads <= rest.size(); ++reads) {
    driver.RealReceivePendingObdiiMessages(100);
    if (!(selector & 1)) continue;
    uint8_t mode = 0;
    driver.RestartInterface();
    driver.RequestOperatingMode(mode);
    driver.SwitchOperatingMode(0x33);
    driver.EnableTransmitAcknowledgements(false);
    driver.TryMode01Pid00(OBDII_PROTOCOL_OBDII_J1850VPW);
  }
  FUZZ_CHECK(port->IsEmpty());
  return 0;
}
