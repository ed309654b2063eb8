// ELM32x receive parsing: the input is one selector byte (the protocol the
// driver is on and whether the chip is an OBDKey) and then the bytes the
// chip sends. The driver connects through a scripted chip, then reads the
// input as answer lines until it is used up. Every message passed on has
// the header of its protocol and no more data than a message holds, and no
// read passes on more messages than one response has lines.
#include <deque>
#include <string>

#include "FuzzCommon.h"
#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiTrace.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "foundation/YTime.h"

namespace {

const ObdiiProtocol kProtocols[] = {OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500, OBDII_PROTOCOL_OBDII_ISO15765_29BIT_500,
                                    OBDII_PROTOCOL_OBDII_J1850VPW, OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT};

// A chip that echoes and accepts every command while connecting, and then
// sends the input. Waiting for a byte moves the virtual clock.
class ChipPort : public ObdiiDataPort {
 public:
  explicit ChipPort(const std::string& identification) : identification_(identification) {}
  ObdiiDataPortType GetPortType() const override { return OBDII_DATA_PORT_UDP; }
  YString GetPortName() const override { return "FUZZ"; }
  YString GetPortIdentifier() const override { return "fuzz"; }
  bool ReadByte(uint8_t& byte) override {
    if (input_.empty()) {
      YSleep(1);
      return false;
    }
    byte = uint8_t(input_.front());
    input_.pop_front();
    return true;
  }
  bool WriteByte(uint8_t byte) override { return WriteBuffer(&byte, 1); }
  bool ReadBuffer(void* buffer, uint32_t size, uint32_t& count) override {
    for (count = 0; count < size && ReadByte(static_cast<uint8_t*>(buffer)[count]);) ++count;
    return true;
  }
  bool WriteBuffer(const void* buffer, uint32_t size) override {
    const std::string text(static_cast<const char*>(buffer), size);
    if (scripted_ && !text.empty() && text.back() == '\r') {
      Put(text);
      Put(text == "ATI\r" ? identification_ + "\r\r>" : std::string("OK\r\r>"));
    }
    return true;
  }
  bool Purge() override {
    if (scripted_) input_.clear();
    return true;
  }
  void Put(const std::string& bytes) { input_.insert(input_.end(), bytes.begin(), bytes.end()); }
  void EndScript() { scripted_ = false; }
  bool IsEmpty() const { return input_.empty(); }

 private:
  std::string identification_;
  std::deque<char> input_;
  bool scripted_ = true;
};

class Driver : public ObdiiInterfaceElm32x {
 public:
  Driver(ObdiiDataPort* port) : ObdiiInterfaceElm32x("ELM327", port) {}
  void OnMessageReceived(const ObdiiMessage& message) override {
    const uint8_t physical = ObdiiGetPhysicalProtocol(GetProtocol());
    const bool can = physical == OBDII_PHYSICAL_ISO15765_11BIT || physical == OBDII_PHYSICAL_ISO15765_29BIT;
    FUZZ_CHECK(message.GetHeaderByteCount() == (can ? 4u : 3u));
    FUZZ_CHECK(message.GetDataByteCount() <= ObdiiMessage::kMaxDataBytes);
    FUZZ_CHECK(message.GetProtocol() == GetProtocol());
    ++passed;
  }
  uint32_t passed = 0;
};

void DropDebugText(uint32_t, const char* text) { FUZZ_CHECK(text); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ObdiiSetDebugPrintCallback(DropDebugText);
  ObdiiSetDebugLevel(OBDII_DEBUG_PORT_BYTES);
  // Time-outs of seconds pass in virtual time.
  static YVirtualClock clock;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  const uint8_t selector = input.Byte();
  const ObdiiProtocol protocol = kProtocols[selector % 4];
  ChipPort* port = new ChipPort(selector & 4 ? "OBDKey 1.30 ELM327 v1.4" : "ELM327 v1.4");
  Driver driver(port);
  FUZZ_CHECK(driver.OpenConnection(protocol) == OBDII_STATUS_SUCCESS);
  FUZZ_CHECK(driver.GetProtocol() == protocol);
  port->EndScript();
  const std::vector<uint8_t> rest = input.RestBytes();
  port->Put(std::string(rest.begin(), rest.end()));
  // Every read takes at least one byte until the input is used up.
  for (size_t reads = 0; !port->IsEmpty() && reads <= rest.size(); ++reads) {
    driver.passed = 0;
    driver.RealReceivePendingObdiiMessages(100);
    FUZZ_CHECK(driver.passed <= ObdiiInterfaceElm32x::kMaxResponseLines);
  }
  FUZZ_CHECK(port->IsEmpty());
  return 0;
}
