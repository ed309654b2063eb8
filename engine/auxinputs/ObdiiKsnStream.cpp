/*
 * Turns a raw byte stream into sensor records. Feed first offers each byte to TakeHeaderByte,
 * which uses it up while a download header is awaited. The other bytes gather in buffer_, where
 * ProcessBuffer cuts out frames from start bit to stop bit and ProcessFrame replaces records_ and
 * calls the handler. StartImport arms the header wait again, and the end-of-download byte counts
 * only once that header has passed.
 */
#include "engine/auxinputs/ObdiiKsnStream.h"

#include "engine/ObdiiTrace.h"

namespace {

const uint32_t kLevel = OBDII_DEBUG_INTERNALS;
const uint8_t kStartBit = 0x80;
const uint8_t kStopBit = 0x40;
const uint8_t kDataBits = 0x3F;
const uint8_t kEndOfDownload = 0xFF;
const uint32_t kRecordBytes = 5;
const uint32_t kMinFrameBytes = 7;

// The 0xFFF mask drops the flags of the high byte, which the multiplication moves to bits 12 and
// 13: 0x82 and 0x05 give 0x080 | 0x05 = 133.
uint16_t TwelveBits(uint8_t high, uint8_t low) {
  return static_cast<uint16_t>(((uint32_t(high) * 64) & 0xFFF) | (low & kDataBits));
}

// The byte each header wait expects and the trace of a byte thrown out there.
struct HeaderWait {
  uint8_t expected;
  const char* thrownOut;
};
// Indexed by the Header value, so the rows must keep the enum's order from WaitAa1 to WaitFf.
const HeaderWait kHeaderWaits[] = {
    {0xAA, "KSN (Fast Download [0xAA 1]): Throwing out byte 0x%02x."},
    {0x55, "KSN (Fast Download [0x55 2]): Throwing out byte 0x%02x."},
    {0xAA, "KSN (Fast Download [0xAA 3]): Throwing out byte 0x%02x."},
    {0x55, "KSN (Fast Download [0x55 4]): Throwing out byte 0x%02x."},
    {0xFF, "KSN (Fast Download): Throwing out byte 0x%02x."},
};

}  // namespace

void ObdiiKsnStream::StartImport() {
  importMode_ = true;
  importDone_ = false;
  header_ = Header::WaitAa1;
  sensorCount_ = 0;
}

void ObdiiKsnStream::StopImport() {
  importDone_ = true;
  importMode_ = false;
  header_ = Header::Received;
}

// The pointer leads into records_ and is good only until the next valid frame replaces them; null
// when nothing matches.
const ObdiiKsnSensorRecord* ObdiiKsnStream::FindRecord(uint16_t address, uint8_t instance) const {
  for (const ObdiiKsnSensorRecord& record : records_) {
    if (record.address == address && record.instance == instance) return &record;
  }
  return nullptr;
}

bool ObdiiKsnStream::TakeHeaderByte(uint8_t byte) {
  if (!importMode_ || header_ == Header::Received) return false;
  if (header_ == Header::WaitSensorCount) {
    sensorCount_ = byte;
    ObdiiDebugPrint(kLevel, "KSN (Fast Download): sensor count is 0x%02x.", byte);
    header_ = Header::Received;
    return true;
  }
  const HeaderWait& wait = kHeaderWaits[static_cast<int>(header_)];
  const bool matches = byte == wait.expected;
  if (!matches) ObdiiDebugPrint(kLevel, wait.thrownOut, byte);
  if (header_ == Header::WaitFf) buffer_.clear();
  // A wrong byte is used up but does not restart the header: after 0xAA, the bytes 0x13 0x55 still
  // lead to the third wait.
  if (matches) header_ = static_cast<Header>(static_cast<int>(header_) + 1);
  return true;
}

void ObdiiKsnStream::Feed(const uint8_t* bytes, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t byte = bytes[i];
    if (TakeHeaderByte(byte)) continue;
    if (byte & kStartBit) {
      ObdiiDebugPrint(kLevel, "KSN start bit found, processing existing data (before adding new data)...");
      // 0xFF has the start bit too, so an end-of-download byte also arrives here and lands at the
      // front of an empty buffer.
      ProcessBuffer();
      buffer_.clear();
    } else if (buffer_.size() >= kMaxFrameBytes) {
      ObdiiDebugPrint(kLevel, "Invalid KSN data frame!");
      buffer_.clear();
    }
    buffer_.push_back(byte);
  }
  ProcessBuffer();
}

void ObdiiKsnStream::ProcessBuffer() {
  size_t at = 0;
  for (;;) {
    if (importMode_ && IsHeaderReceived() && !importDone_ && at < buffer_.size() &&
        buffer_[at] == kEndOfDownload) {
      importDone_ = true;
      break;
    }
    while (at < buffer_.size() && !(buffer_[at] & kStartBit)) {
      ObdiiDebugPrint(kLevel, "KSN: Throwing out byte 0x%02x.", buffer_[at]);
      ++at;
    }
    if (at == buffer_.size()) break;
    size_t stop = at;
    while (stop < buffer_.size() && !(buffer_[stop] & kStopBit)) ++stop;
    // No stop byte yet: at still points to the start byte, so the erase below keeps the partial
    // frame.
    if (stop == buffer_.size()) break;
    const size_t frameStart = at;
    at = stop + 1;
    ProcessFrame(buffer_.data() + frameStart, static_cast<uint32_t>(at - frameStart));
  }
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at));
}

void ObdiiKsnStream::ProcessFrame(const uint8_t* frame, uint32_t count) {
  ObdiiDebugPrint(kLevel, "Processing %u byte data frame from the KSN device.", count);
  // One start byte, one stop byte and whole records between them: 7 bytes hold one record, 12 hold
  // two. A bad frame leaves the previous records in place.
  if (count < kMinFrameBytes || (count - 2) % kRecordBytes != 0) {
    ObdiiDebugPrint(kLevel, "Invalid KSN data frame!");
    return;
  }
  records_.clear();
  for (uint32_t at = 1; at + kRecordBytes <= count - 1; at += kRecordBytes) {
    const uint8_t* r = frame + at;
    const ObdiiKsnSensorRecord record = {TwelveBits(r[0], r[1]), static_cast<uint8_t>(r[2] & kDataBits),
                                         TwelveBits(r[3], r[4])};
    ObdiiDebugPrint(kLevel, "Found sensor data - ADDR: 0x%02x INST: 0x%02x DATA: 0x%02x", record.address,
                    record.instance, record.data);
    records_.push_back(record);
  }
  if (frameHandler_) frameHandler_();
}
