// ISO 15765 frame joining: the input is a run of received CAN frames, each a
// length byte and the frame's bytes (identifier, PCI, payload). Every frame
// is parsed and handed to the joiner; every message that comes out holds
// data, and no more than the length its first frame stated.
#include "FuzzCommon.h"
#include "engine/ObdiiCanFrameHelper.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiMessageReceiver.h"
#include "engine/ObdiiTrace.h"

namespace {

class Receiver : public ObdiiMessageReceiver {
 public:
  explicit Receiver(ObdiiProtocol protocol) : protocol_(protocol) {}
  ObdiiProtocol GetProtocol() override { return protocol_; }
  void OnMessageReceived(const ObdiiMessage& message) override {
    FUZZ_CHECK(message.GetHeaderByteCount() == ObdiiMessage::kMaxHeaderBytes);
    FUZZ_CHECK(message.GetDataByteCount() > 0);
    FUZZ_CHECK(message.GetDataByteCount() <= limit);
    FUZZ_CHECK(message.GetProtocol() == protocol_);
    ++count;
  }
  uint32_t limit = 0;
  uint32_t count = 0;

 private:
  ObdiiProtocol protocol_;
};

// Debug texts are formatted (frame dumps included) and dropped.
void DropDebugText(uint32_t, const char* text) { FUZZ_CHECK(text); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ObdiiSetDebugPrintCallback(DropDebugText);
  ObdiiSetDebugLevel(OBDII_DEBUG_PORT_BYTES);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  const bool extended = input.Byte() & 1;
  const uint32_t identifierBytes = extended ? 4 : 2;
  Receiver receiver(extended ? OBDII_PROTOCOL_ISO15765_29BIT_500 : OBDII_PROTOCOL_ISO15765_11BIT_500);
  ObdiiCanFrameHelper helper;
  while (input.Remaining() > 0) {
    const std::vector<uint8_t> bytes = input.Bytes(input.Byte() % 16);
    OBDII_CAN_FRAME frame;
    if (!ObdiiCanFrameHelper::DecodeCanFrame(bytes.data(), uint32_t(bytes.size()), identifierBytes, frame)) {
      FUZZ_CHECK(bytes.size() <= identifierBytes + 1);
      continue;
    }
    FUZZ_CHECK(frame.headerBytes.GetCount() == 4);
    FUZZ_CHECK(frame.dataBytes.GetCount() < bytes.size());
    // A message is at most as long as the longest length a first or single
    // frame stated so far.
    receiver.limit = std::max<uint32_t>(receiver.limit, frame.length);
    const uint32_t before = receiver.count;
    const uint32_t passed = helper.ProcessCanFrame(frame, receiver);
    FUZZ_CHECK(passed == receiver.count - before);
  }
  return 0;
}
