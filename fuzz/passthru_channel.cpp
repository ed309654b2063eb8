// A channel of the simulated pass-thru device under the application's
// messages, filters, configuration and periodic messages, and under any CAN
// or line frames on the bus. The first byte picks the protocol; then each
// operation byte takes its fields from the input. Whatever the channel puts
// on the bus or returns to the application stays within its sizes.
#include "FuzzCommon.h"
#include "simulator/passthru/SimPassThruChannel.h"
#include "simulator/passthru/SimPassThruConfig.h"

namespace {

struct Protocol {
  unsigned long id;
  // This is a mask of what the input may ask for, combined with bits of the first byte, and not a
  // set of flags every channel starts with.
  unsigned long flags;
  unsigned long baudRate;
};
const Protocol kProtocols[] = {{CAN, CAN_29BIT_ID | CAN_ID_BOTH, 500000},
                               {ISO15765, CAN_29BIT_ID | CAN_ID_BOTH, 500000},
                               {J1850VPW, 0, 10416},
                               {ISO9141, ISO9141_NO_CHECKSUM, 10400},
                               {ISO14230, ISO9141_NO_CHECKSUM, 10400}};
const unsigned long kParameters[] = {DATA_RATE,      LOOPBACK,         ISO15765_BS, ISO15765_STMIN,
                                     CAN_MIXED_FORMAT, FIVE_BAUD_MOD, P3_MIN,      J1962_PINS};

class CheckingWire : public SimPassThruWire {
 public:
  void Send(const SimPassThruChannel& from, const SimPassThruFrame& frame) override {
    if (from.Link() == SimPassThruLink::Can || from.Link() == SimPassThruLink::Iso15765) {
      FUZZ_CHECK(frame.bytes.size() <= 8);
    } else {
      // A line frame may be one byte longer than a message's data but never empty, whereas an
      // empty CAN frame passes.
      FUZZ_CHECK(!frame.bytes.empty() && frame.bytes.size() <= PASSTHRU_MSG_DATA_SIZE + 1);
    }
  }
};

PASSTHRU_MSG Message(FuzzReader& input, unsigned long protocolId) {
  PASSTHRU_MSG m;
  // Clearing the whole structure gives the fields not taken from the input, and data past the
  // copied bytes, the same value in each run, so a finding can be repeated.
  std::memset(&m, 0, sizeof m);
  // An odd byte makes it a CAN message whatever the channel's protocol, so mismatched messages are
  // tried too.
  m.ProtocolID = (input.Byte() & 1) ? CAN : protocolId;
  m.TxFlags = input.Uint32();
  // Without the top bit the size is 0 to 15: 0x0013, which is 19, gives 3. With it the size
  // reaches one past the buffer.
  const uint16_t size = input.Uint16();
  // Mostly small messages; now and then a size past the buffer.
  m.DataSize = size & 0x8000 ? size % (PASSTHRU_MSG_DATA_SIZE + 2) : size % 16;
  // The copy is held to the buffer even when DataSize is one more, so only the channel meets the
  // oversized length.
  const std::vector<uint8_t> bytes = input.Bytes(std::min<size_t>(m.DataSize, PASSTHRU_MSG_DATA_SIZE));
  if (!bytes.empty()) std::memcpy(m.Data, bytes.data(), bytes.size());
  return m;
}

void CheckRead(SimPassThruChannel& channel, size_t max) {
  // Twelve entries match the largest count the caller passes, input.Byte() % 13. Raise both
  // together.
  static PASSTHRU_MSG messages[12];
  const size_t n = channel.Read(messages, max);
  FUZZ_CHECK(n <= max);
  for (size_t i = 0; i < n; ++i) FUZZ_CHECK(messages[i].DataSize <= PASSTHRU_MSG_DATA_SIZE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  const uint8_t pick = input.Byte();
  const Protocol& protocol = kProtocols[pick % 5];
  // Declared before the channel, so it is destroyed after the channel that sends through it.
  CheckingWire wire;
  SimPassThruChannel channel(protocol.id, protocol.flags & (pick >> 3), protocol.baudRate, wire);
  int64_t now = 0;
  while (input.Remaining() > 0) {
    const uint8_t op = input.Byte();
    // The high four bits advance the clock by 0 to 15, so time never runs backwards. They also
    // count in op % 7: 0x16 advances it by 1 and, 22 % 7 being 1, delivers a frame.
    now += op >> 4;
    switch (op % 7) {
      case 0:
        channel.Write(Message(input, protocol.id), now);
        break;
      case 1: {
        SimPassThruFrame frame;
        frame.id = input.Uint32() & 0x1FFFFFFF;
        frame.extended = (op & 0x10) != 0;
        // Up to 15 bytes, more than a CAN frame's 8, to try oversized frames from the bus.
        frame.bytes = input.Bytes(input.Byte() % 16);
        frame.timeMs = now;
        channel.OnFrame(frame);
        break;
      }
      case 2: {
        const unsigned long type = input.Byte() % 4;
        PASSTHRU_MSG mask = Message(input, protocol.id);
        PASSTHRU_MSG pattern = Message(input, protocol.id);
        // Read even when a null pointer is passed in its place, so the operation takes its fields
        // in the same layout either way.
        PASSTHRU_MSG flowControl = Message(input, protocol.id);
        unsigned long id = 0;
        channel.StartFilter(type, &mask, &pattern, (op & 0x10) ? nullptr : &flowControl, id);
        break;
      }
      case 3:
        CheckRead(channel, input.Byte() % 13);
        break;
      case 4:
        channel.Parameters().Set(kParameters[input.Byte() % 8], input.Uint32());
        break;
      case 5: {
        unsigned long id = 0;
        channel.StartPeriodic(Message(input, protocol.id), input.Uint16(), now, id);
        break;
      }
      case 6:
        switch (input.Byte() % 6) {
          case 0: channel.StopFilter(input.Byte() % 12); break;
          case 1: channel.StopPeriodic(input.Byte() % 12); break;
          case 2: channel.ClearReceived(); break;
          case 3: channel.ClearFilters(); break;
          case 4: channel.ClearTransmit(); break;
          default: channel.SendDue(now); break;
        }
        break;
    }
  }
  FUZZ_CHECK(channel.Pending() <= SimPassThruChannel::kMaxReceived);
  return 0;
}
