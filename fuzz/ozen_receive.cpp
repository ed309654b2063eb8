// Ozen receive parsing: the input is one selector byte (the protocol the
// chip reports, and whether chip-command replies are read too) and then the
// bytes the chip sends, read as replies until the input is used up.
#include "FuzzCommon.h"
#include "FuzzSerialPort.h"
#include "engine/ObdiiTrace.h"
#include "engine/interfaces/ozen/ObdiiInterfaceOzen.h"

namespace {

// The codes of the nine protocols the driver receives on.
const uint16_t kProtocolCodes[] = {0x0001, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080, 0x0100, 0x0200};

class Driver : public ObdiiInterfaceOzen {
 public:
  explicit Driver(ObdiiDataPort* port) : ObdiiInterfaceOzen("Ozen", port) {}
  void OnMessageReceived(const ObdiiMessage& message) override {
    FUZZ_CHECK(message.GetHeaderByteCount() == 3 || message.GetHeaderByteCount() == 4);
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
  FuzzSerialPort* port = new FuzzSerialPort;
  Driver driver(port);
  driver.OzenMapProtocolCode(kProtocolCodes[(selector & 0x7F) % 9]);
  const std::vector<uint8_t> rest = input.RestBytes();
  port->Put(rest);
  for (size_t reads = 0; !port->IsEmpty() && reads <= rest.size(); ++reads) {
    driver.RealReceivePendingObdiiMessages(200);
    if (!(selector & 0x80)) continue;
    driver.OzenReadSerialNumber();
    driver.OzenReadChipIdent();
    driver.ReceiveMode01Pid00Reply();
  }
  FUZZ_CHECK(port->IsEmpty());
  return 0;
}
