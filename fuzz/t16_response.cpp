// T16 response frames: the input is one selector byte (the protocol the
// driver is on and whether the port is the T21's USB) and then the bytes
// the interface sends. The driver connects through a scripted interface,
// then reads the input as response frames until it is used up. Every
// message passed on has the header and data counts of its protocol; the
// frame parser agrees with the sum check.
#include <deque>
#include <vector>

#include "FuzzCommon.h"
#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiTrace.h"
#include "engine/interfaces/t16/ObdiiInterfaceT16.h"
#include "engine/interfaces/t16/T16Frame.h"
#include "engine/ports/ObdiiDataPortRs232Posix.h"
#include "foundation/YTime.h"

namespace {

struct Connect {
  ObdiiProtocol protocol;
  uint8_t request;
  uint8_t response;
};

const Connect kProtocols[] = {{OBDII_PROTOCOL_OBDII_J1850VPW, 0x49, 0x82},
                              {OBDII_PROTOCOL_OBDII_J1850PWM, 0x80, 0x84},
                              {OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT, 0x01, 0x81},
                              {OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT, 0x87, 0x01}};

std::vector<uint8_t> Frame(uint8_t command, uint8_t first) {
  std::vector<uint8_t> frame(14, 0);
  frame[0] = 0x22;
  frame[1] = command;
  frame[2] = first;
  frame[13] = T16ComputeSumCheck(frame.data(), 1, 12);
  return frame;
}

// An interface on a serial line (of which it takes every setting) or on the
// T21's USB. It answers the battery and the protocol's first request while
// connecting, and then sends the input. Waiting moves the virtual clock.
class InterfacePort : public ObdiiDataPortRs232Posix {
 public:
  InterfacePort(const Connect& connect, bool usb) : connect_(connect), usb_(usb) {}
  ObdiiDataPortType GetPortType() const override { return usb_ ? OBDII_DATA_PORT_T21_USB_HID : OBDII_DATA_PORT_RS232; }
  bool SetCommParameters(uint32_t, uint32_t, ObdiiSerialParity, uint32_t, bool) override { return true; }
  YString GetPortName() const override { return "FUZZ"; }
  YString GetPortIdentifier() const override { return "fuzz"; }
  bool ReadByte(uint8_t&) override { return false; }
  bool WriteByte(uint8_t) override { return false; }
  bool ReadBuffer(void* buffer, uint32_t size, uint32_t& count) override {
    for (count = 0; count < size && !input_.empty(); ++count) {
      static_cast<uint8_t*>(buffer)[count] = input_.front();
      input_.pop_front();
    }
    if (count == 0) YSleep(1);
    return count > 0;
  }
  bool WriteBuffer(const void* buffer, uint32_t size) override {
    FUZZ_CHECK(size == (usb_ ? 16u : 15u));
    const uint8_t command = static_cast<const uint8_t*>(buffer)[1];
    if (scripted_) {
      std::vector<uint8_t> frame = Frame(command == 0x83 ? 0x83 : command == connect_.request ? connect_.response : 0x80,
                                         command == 0x83 ? 0x3C : 0x07);
      if (usb_) frame.resize(16, 0);
      input_.insert(input_.end(), frame.begin(), frame.end());
    }
    return true;
  }
  bool Purge() override { return true; }
  void Send(const std::vector<uint8_t>& bytes) {
    scripted_ = false;
    input_.insert(input_.end(), bytes.begin(), bytes.end());
  }
  bool IsEmpty() const { return input_.empty(); }

 private:
  Connect connect_;
  bool usb_;
  bool scripted_ = true;
  std::deque<uint8_t> input_;
};

class Driver : public ObdiiInterfaceT16 {
 public:
  explicit Driver(ObdiiDataPort* port) : ObdiiInterfaceT16("T16", port) {}
  void OnMessageReceived(const ObdiiMessage& message) override {
    FUZZ_CHECK(message.GetHeaderByteCount() == 3u);
    FUZZ_CHECK(message.GetDataByteCount() == 8u);
    FUZZ_CHECK(message.GetProtocol() == GetProtocol());
  }
};

void DropDebugText(uint32_t, const char* text) { FUZZ_CHECK(text); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ObdiiSetDebugPrintCallback(DropDebugText);
  ObdiiSetDebugLevel(OBDII_DEBUG_SEND_CONFIRM);
  static YVirtualClock clock;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  const uint8_t selector = input.Byte();
  const Connect& connect = kProtocols[selector % 4];
  const std::vector<uint8_t> rest = input.RestBytes();
  for (size_t i = 0; i + T16_RESPONSE_FRAME_SIZE <= rest.size(); i += T16_RESPONSE_FRAME_SIZE) {
    T16Response response;
    FUZZ_CHECK(T16ParseResponseFrame(rest.data() + i, T16_RESPONSE_FRAME_SIZE, response) ==
               T16IsValidSumCheck(rest.data() + i));
  }
  InterfacePort* port = new InterfacePort(connect, selector & 4);
  Driver driver(port);
  FUZZ_CHECK(driver.OpenConnection(connect.protocol) == OBDII_STATUS_SUCCESS);
  FUZZ_CHECK(driver.GetProtocol() == connect.protocol);
  port->Send(rest);
  // Every receive takes at least one byte until the input is used up.
  for (size_t reads = 0; !port->IsEmpty() && reads <= rest.size(); ++reads) driver.T16ReceiveMessage(100);
  FUZZ_CHECK(port->IsEmpty());
  return 0;
}
