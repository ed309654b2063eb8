/*
 * Connects the application's channels to the simulated vehicle and translates where their formats
 * differ. A channel's frame goes through Send, which maps 29-bit identifiers or ISO 14230 messages
 * to what the vehicle understands; the answers come back through Drain and Dispatch, which map
 * them the other way and hand them to the channels on the matching bus. Pump runs both directions
 * in time order up to a given bus time, so it has to be called for answers and timed messages to
 * move. The two K-line initialisations bypass the frames and ask the vehicle directly.
 */
#include "simulator/passthru/SimPassThruDevice.h"

#include <unistd.h>

#include <cmath>
#include <cstring>

#include "simulator/SimLineFraming.h"
#include "simulator/passthru/SimPassThruStatus.h"

namespace {

// Channel ids start above the device id, so an id names one or the other.
const unsigned long kFirstChannelId = 2;

// ISO 15765-4 29-bit identifiers: functional requests, and physical ones
// carrying the target and source addresses in their low bytes.
const uint32_t kCan29Functional = 0x18DB33F1;
const uint32_t kCan29Physical = 0x18DA0000;
const uint32_t kCan29PhysicalMask = 0xFFFF0000;
const uint8_t kTester = SIM_TESTER_ADDRESS;

// The K-line address of OBD-II initialisation, and the key bytes the ECUs
// answer with: ISO 9141-2 and ISO 14230-4.
const uint8_t kKLineInitAddress = 0x33;
// ISO 9141-2 initialisation: the address byte's ten bits at 5 baud, and the
// ECUs' minimum gaps W1 (before the sync byte), W2, W3 and W4 (before the
// inverted address).
const double kFiveBaudAddressByteMs = 2000;
const double kEcuW1Ms = 20;
const double kEcuW2Ms = 5;
const double kEcuW3Ms = 0;
const double kEcuW4Ms = 25;
const uint8_t kIso9141KeyBytes[2] = {0x08, 0x08};
const uint8_t kIso14230KeyBytes[2] = {0xE9, 0x8F};
const uint8_t kStartCommunication = 0x81;
// A positive answer is the request's service byte plus 0x40: 0x81 becomes 0xC1.
const uint8_t kStartCommunicationAnswer = 0xC1;

// ISO 14230 format byte: address mode in bits 6-7, length in bits 0-5.
const uint8_t kKwpPhysical = 0x80;
// With both mode bits set, this value also serves as the mask for them.
const uint8_t kKwpFunctional = 0xC0;
const uint8_t kKwpLengthMask = 0x3F;

// An ISO 14230 message (check byte last) as the ISO 9141-2 request the ECUs
// understand. False for a malformed message.
bool KwpToIso9141(const std::vector<uint8_t>& kwp, std::vector<uint8_t>& out) {
  // Five bytes are the least possible: three of header, one of data and the check byte. This also
  // makes the read of kwp[3] below valid. A format byte without address mode bits carries no
  // addresses to translate.
  if (kwp.size() < 5 || (kwp[0] & kKwpFunctional) == 0) return false;
  size_t length = kwp[0] & kKwpLengthMask;
  size_t header = 3;
  // A zero length in the format byte means that a fourth header byte holds it.
  if (length == 0) {
    length = kwp[3];
    header = 4;
  }
  // The stated length has to match exactly. For C2 33 F1 01 00 and a check byte, 3 + 2 + 1 is the
  // size of 6.
  if (header + length + 1 != kwp.size() || length == 0) return false;
  const bool functional = (kwp[0] & kKwpFunctional) == kKwpFunctional;
  const uint8_t iso[3] = {functional ? uint8_t(SIM_HEADER_FUNCTIONAL_REQUEST) : uint8_t(SIM_HEADER_PHYSICAL_REQUEST),
                          functional ? uint8_t(SIM_HEADER_FUNCTIONAL_TARGET) : kwp[1], kwp[2]};
  // The payload goes over without its check byte, which was computed over the old header.
  out = SimLineFrame(SimBus::Iso9141, iso, std::vector<uint8_t>(kwp.begin() + header, kwp.end() - 1));
  return true;
}

// An ECU's ISO 9141-2 answer as the ISO 14230 answer a KWP channel expects.
std::vector<uint8_t> Iso9141ToKwp(const std::vector<uint8_t>& iso) {
  // Needs at least four bytes, or the unsigned subtraction wraps; Dispatch skips frames shorter
  // than five.
  const size_t length = iso.size() - 4;  // header and check byte
  std::vector<uint8_t> kwp;
  // Six bits hold lengths up to 63. Six data bytes give the format byte 0x86; 64 need the separate
  // length byte.
  if (length <= kKwpLengthMask) {
    kwp = {uint8_t(kKwpPhysical | length), kTester, iso[2]};
  } else {
    kwp = {kKwpPhysical, kTester, iso[2], uint8_t(length)};
  }
  kwp.insert(kwp.end(), iso.begin() + 3, iso.end() - 1);
  kwp.push_back(SimIso9141Checksum(kwp.data(), kwp.size()));
  return kwp;
}

}  // namespace

SimPassThruDevice::SimPassThruDevice(const SimPassThruConfig& config)
    : config_(config),
      vehicle_(SimPassThruVehicleConfig(config)),
      start_(std::chrono::steady_clock::now()),
      nextChannelId_(kFirstChannelId) {}

int64_t SimPassThruDevice::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

// Allows one channel per protocol, though a CAN and an ISO 15765 channel may share the bus. Ids
// count upwards and are not given out again after Disconnect.
long SimPassThruDevice::Connect(unsigned long protocolId, unsigned long flags, unsigned long baudRate,
                                unsigned long& channelId) {
  if (long status = SimPassThruChannel::CheckConnect(protocolId, flags, baudRate)) return status;
  for (const auto& entry : channels_) {
    const SimPassThruChannel& other = *entry.second;
    if (other.ProtocolId() == protocolId) return SimPassThruFail(ERR_CHANNEL_IN_USE);
    // ISO 9141 and ISO 14230 share the one K-line.
    if (other.Link() == SimPassThruLink::KLine && (protocolId == ISO9141 || protocolId == ISO14230)) {
      return SimPassThruFail(ERR_INVALID_PROTOCOL_ID, "The K-line is in use by another channel");
    }
  }
  // Delivers what is already due before the new channel joins the map, so that it does not receive
  // frames from before its connection.
  Pump(NowMs());
  channelId = nextChannelId_++;
  channels_[channelId] = std::make_unique<SimPassThruChannel>(protocolId, flags, baudRate, *this);
  return STATUS_NOERROR;
}

long SimPassThruDevice::Disconnect(unsigned long channelId) {
  if (channels_.erase(channelId) == 0) return SimPassThruFail(ERR_INVALID_CHANNEL_ID);
  return STATUS_NOERROR;
}

// The map owns the channel, so the pointer is good until Disconnect.
SimPassThruChannel* SimPassThruDevice::Channel(unsigned long channelId) {
  auto it = channels_.find(channelId);
  return it == channels_.end() ? nullptr : it->second.get();
}

// Applies in both directions: a channel with another protocol or rate can be connected, but its
// frames are dropped and it receives none. The rate is read from the channel's DATA_RATE parameter
// at each call.
bool SimPassThruDevice::Hears(const SimPassThruChannel& channel) const {
  switch (vehicle_.Bus()) {
    case SimBus::Can11Bit500:
      return (channel.Link() == SimPassThruLink::Can || channel.Link() == SimPassThruLink::Iso15765) &&
             channel.BaudRate() == 500000;
    case SimBus::J1850Vpw:
      return channel.Link() == SimPassThruLink::J1850Vpw && channel.BaudRate() == 10416;
    case SimBus::Iso9141:
      return channel.Link() == SimPassThruLink::KLine && channel.BaudRate() == 10400;
  }
  return false;
}

void SimPassThruDevice::Send(const SimPassThruChannel& from, const SimPassThruFrame& frame) {
  if (!Hears(from)) return;
  SimFrame out;
  out.timeMs = frame.timeMs;
  if (vehicle_.Bus() == SimBus::Can11Bit500) {
    const bool extended = config_.bus == SimPassThruBus::Can29Bit;
    if (frame.extended != extended) return;
    out.id = frame.id;
    // The vehicle core speaks 11-bit identifiers: 29-bit ones map onto them.
    if (extended) {
      // Zero stands for "no match yet". It lets the loop run for physical requests, ends it at the
      // first ECU that fits, and drops the frame if none does.
      out.id = 0;
      if (frame.id == kCan29Functional) out.id = SIM_CAN_FUNCTIONAL_ID;
      for (size_t i = 0; i < vehicle_.EcuCount() && out.id == 0; ++i) {
        const SimEcuProfile& ecu = vehicle_.Ecu(i).Profile();
        // The target address goes in bits 8-15 and the tester's in bits 0-7: for an ECU at 0x10
        // the identifier starts 0x18DA10.
        if (frame.id == (kCan29Physical | uint32_t(ecu.address) << 8 | kTester)) out.id = ecu.canRequestId;
      }
      if (out.id == 0) return;
    }
    out.bytes = frame.bytes;
  } else if (from.ProtocolId() == ISO14230) {
    if (!KwpToIso9141(frame.bytes, out.bytes)) return;
  } else {
    out.bytes = frame.bytes;
  }
  // Comes before Transmit so that a start file found now already counts for this request. The file
  // is looked for when a frame goes to the vehicle, not on a timer.
  WatchStartFile(frame.timeMs);
  vehicle_.Transmit(out, frame.timeMs);
}

void SimPassThruDevice::WatchStartFile(int64_t nowMs) {
  // The tests run in this order so that the file system is asked just while a start file is still
  // awaited. Once seen, the file may be deleted without effect.
  if (config_.startFile.empty() || startFileSeen_ || access(config_.startFile.c_str(), F_OK) != 0) return;
  startFileSeen_ = true;
  vehicle_.StartDrive(nowMs);
}

void SimPassThruDevice::Dispatch(const SimFrame& frame) {
  SimPassThruFrame heard;
  heard.id = frame.id;
  heard.bytes = frame.bytes;
  heard.timeMs = frame.timeMs;
  if (vehicle_.Bus() == SimBus::Can11Bit500 && config_.bus == SimPassThruBus::Can29Bit) {
    heard.extended = true;
    for (size_t i = 0; i < vehicle_.EcuCount(); ++i) {
      const SimEcuProfile& ecu = vehicle_.Ecu(i).Profile();
      // An answer has the addresses the other way round from a request: the tester is the target
      // and the ECU the source.
      if (frame.id == ecu.canResponseId) heard.id = kCan29Physical | uint32_t(kTester) << 8 | ecu.address;
    }
  }
  for (auto& entry : channels_) {
    SimPassThruChannel& channel = *entry.second;
    if (!Hears(channel)) continue;
    if (channel.ProtocolId() == ISO14230) {
      SimPassThruFrame kwp = heard;
      // Protects the length subtraction in Iso9141ToKwp.
      if (kwp.bytes.size() < 5) continue;
      kwp.bytes = Iso9141ToKwp(heard.bytes);
      channel.OnFrame(kwp);
    } else {
      channel.OnFrame(heard);
    }
  }
}

// Asks the vehicle again after each frame, because a channel may react to one by sending, such as
// flow control for a first frame, and so cause more frames.
void SimPassThruDevice::Drain(int64_t nowMs) {
  SimFrame frame;
  while (vehicle_.Receive(nowMs, frame)) Dispatch(frame);
}

// Steps from one due time to the next instead of jumping to nowMs, so that late calls still keep
// bus times right. With a message due every 100 ms from 100, Pump(250) works at 100 and 200, finds
// 300 too late and drains up to 250. The loop ends because SendDue moves the due times on.
void SimPassThruDevice::Pump(int64_t nowMs) {
  for (;;) {
    int64_t due = -1;
    for (const auto& entry : channels_) {
      const int64_t t = entry.second->NextDueMs();
      if (t >= 0 && (due < 0 || t < due)) due = t;
    }
    if (due < 0 || due > nowMs) break;
    // Frames heard by this time go first, so that flow control which has arrived is handled before
    // a channel gives up waiting for it.
    Drain(due);
    for (auto& entry : channels_) entry.second->SendDue(due);
  }
  Drain(nowMs);
}

int64_t SimPassThruDevice::NextEventMs() const {
  int64_t next = vehicle_.NextFrameMs();
  for (const auto& entry : channels_) {
    const int64_t t = entry.second->NextDueMs();
    if (t >= 0 && (next < 0 || t < next)) next = t;
  }
  return next;
}

// Changes nothing in the vehicle, so the const FiveBaudInitMs can use it; KLineAnswers goes on to
// initialise the line. A silent configuration has no ECUs and fails here.
bool SimPassThruDevice::KLineWouldAnswer(const SimPassThruChannel& channel) const {
  return Hears(channel) && vehicle_.EcuCount() > 0 && vehicle_.Bus() == SimBus::Iso9141;
}

bool SimPassThruDevice::KLineAnswers(const SimPassThruChannel& channel) {
  return KLineWouldAnswer(channel) && vehicle_.InitializeKLine(NowMs());
}

int64_t SimPassThruDevice::FiveBaudInitMs(const SimPassThruChannel& channel, const SBYTE_ARRAY* input,
                                          const SBYTE_ARRAY* output) const {
  if (channel.Link() != SimPassThruLink::KLine || !input || !output || !input->BytePtr || !output->BytePtr ||
      input->NumOfBytes != 1 || output->NumOfBytes < 2) {
    return 0;
  }
  const bool answered = input->BytePtr[0] == kKLineInitAddress && KLineWouldAnswer(channel);
  unsigned long testerW1 = 0;
  unsigned long testerW4 = 0;
  channel.Parameters().Get(W1, testerW1);
  channel.Parameters().Get(W4, testerW4);
  double ms = kFiveBaudAddressByteMs;
  // With W1 at 300 ms an unanswered attempt takes 2000 + 300 = 2300 ms.
  if (!answered) return static_cast<int64_t>(ms) + static_cast<int64_t>(testerW1);
  // Sync byte, key byte 1, key byte 2, the tester's inverted key byte 2 and
  // the ECU's inverted address, each after its gap.
  ms += kEcuW1Ms + kEcuW2Ms + kEcuW3Ms + static_cast<double>(testerW4) + kEcuW4Ms;
  ms += 5 * SimVehicle::kKLineByteMs;
  return static_cast<int64_t>(std::ceil(ms));
}

long SimPassThruDevice::FiveBaudInit(SimPassThruChannel& channel, const SBYTE_ARRAY* input, SBYTE_ARRAY* output) {
  if (channel.Link() != SimPassThruLink::KLine) {
    return SimPassThruFail(ERR_INVALID_IOCTL_ID, "FIVE_BAUD_INIT needs an ISO9141 or ISO14230 channel");
  }
  if (!input || !output || !input->BytePtr || !output->BytePtr) return SimPassThruFail(ERR_NULL_PARAMETER);
  if (input->NumOfBytes != 1 || output->NumOfBytes < 2) {
    return SimPassThruFail(ERR_INVALID_IOCTL_VALUE, "FIVE_BAUD_INIT takes one address byte and returns two key bytes");
  }
  // The address is compared first, so a wrong one leaves the vehicle's line uninitialised.
  if (input->BytePtr[0] != kKLineInitAddress || !KLineAnswers(channel)) {
    return SimPassThruFail(ERR_FAILED, "No ECU answered the 5-baud initialisation");
  }
  const uint8_t* keys = channel.ProtocolId() == ISO14230 ? kIso14230KeyBytes : kIso9141KeyBytes;
  output->BytePtr[0] = keys[0];
  output->BytePtr[1] = keys[1];
  output->NumOfBytes = 2;
  // Messages from before the initialisation are dropped, so that the next read starts with the new
  // session.
  channel.ClearReceived();
  return STATUS_NOERROR;
}

long SimPassThruDevice::FastInit(SimPassThruChannel& channel, const PASSTHRU_MSG* input, PASSTHRU_MSG* output) {
  if (channel.ProtocolId() != ISO14230) {
    return SimPassThruFail(ERR_INVALID_IOCTL_ID, "FAST_INIT needs an ISO14230 channel");
  }
  if (!input || !output) return SimPassThruFail(ERR_NULL_PARAMETER);
  if (input->ProtocolID != ISO14230) return SimPassThruFail(ERR_MSG_PROTOCOL_ID);
  // The start communication request: format byte, target, source, $81.
  if (input->DataSize != 4 || (input->Data[0] & kKwpFunctional) == 0 || input->Data[3] != kStartCommunication) {
    return SimPassThruFail(ERR_INVALID_MSG, "FAST_INIT takes a start communication request");
  }
  if (!KLineAnswers(channel)) return SimPassThruFail(ERR_FAILED, "No ECU answered the fast initialisation");
  const int64_t now = NowMs();
  std::memset(output, 0, sizeof *output);
  output->ProtocolID = ISO14230;
  // Bus milliseconds become microseconds. The mask keeps 32 bits where unsigned long is wider, so
  // the stamp wraps after about 71 minutes.
  output->Timestamp = static_cast<unsigned long>(now * 1000) & 0xFFFFFFFFul;
  // Ecu(0) exists, as KLineAnswers fails for a vehicle without ECUs. The 3 counts the answer byte
  // and two key bytes, which makes the format byte 0x83.
  const uint8_t answer[] = {uint8_t(kKwpPhysical | 3), kTester, vehicle_.Ecu(0).Profile().address,
                            kStartCommunicationAnswer, kIso14230KeyBytes[0], kIso14230KeyBytes[1]};
  std::memcpy(output->Data, answer, sizeof answer);
  output->DataSize = sizeof answer;
  // An index equal to the data size says that no extra bytes follow the data.
  output->ExtraDataIndex = sizeof answer;
  channel.ClearReceived();
  return STATUS_NOERROR;
}
