/*
 * Wraps a port's raw reads and writes with tracing, a read-ahead buffer and a record of a lost
 * connection. TracedReadByteWithin fills the buffer with one large read, and the traced reads all
 * empty it before they turn to the port, which keeps the bytes in order. Bytes are traced when
 * they come off the port, so those served from the buffer are not traced again. Flush and
 * ClearLost throw the buffer away.
 */
#include "engine/ObdiiDataPort.h"

#include <algorithm>

#include "engine/ObdiiTrace.h"

namespace {

bool IsPrintable(uint8_t byte) { return byte >= 32 && byte < 128; }

// Byte traces cost a text per byte, so the level is tested before any is built.
bool TracingBytes() { return ObdiiGetDebugLevel() >= OBDII_DEBUG_PORT_BYTES; }

}  // namespace

ObdiiDataPort::~ObdiiDataPort() = default;

namespace {

// What one read takes in while a driver waits for a line.
const uint32_t kReadAheadBytes = 4096;

}  // namespace

// Copies out as much as is buffered, up to `size`; false with a count of 0 when nothing is left.
bool ObdiiDataPort::TakeReadAhead(uint8_t* bytes, uint32_t size, uint32_t& count) {
  count = 0;
  if (readAheadAt_ >= readAheadEnd_) return false;
  count = uint32_t(std::min<size_t>(size, readAheadEnd_ - readAheadAt_));
  std::copy_n(readAhead_.begin() + std::ptrdiff_t(readAheadAt_), count, bytes);
  readAheadAt_ += count;
  return true;
}

// If 12 bytes arrive in one read, this call returns the first and the next 11 calls are served
// without touching the port.
bool ObdiiDataPort::TracedReadByteWithin(uint8_t& byte, uint32_t timeoutMs) {
  uint32_t count = 0;
  if (TakeReadAhead(&byte, 1, count)) return true;
  if (readAhead_.empty()) readAhead_.resize(kReadAheadBytes);
  // The buffer is used up at this point, so it can be refilled from the start.
  readAheadAt_ = 0;
  // A failed read may leave any count behind; zeroing it keeps stale buffer contents from being
  // handed out.
  if (!ReadAndTrace(readAhead_.data(), kReadAheadBytes, count, timeoutMs)) count = 0;
  readAheadEnd_ = count;
  return TakeReadAhead(&byte, 1, count);
}

bool ObdiiDataPort::TracedReadByte(uint8_t& byte) {
  uint32_t count = 0;
  if (TakeReadAhead(&byte, 1, count)) return true;
  const bool read = ReadByte(byte);
  if (read) TraceReceivedByte(byte);
  return read;
}

bool ObdiiDataPort::TracedWriteByte(uint8_t byte) {
  const bool written = WriteByte(byte);
  if (written) TraceSentByte(byte);
  return written;
}

bool ObdiiDataPort::TracedReadBuffer(void* buffer, uint32_t size, uint32_t& count) {
  // May return fewer bytes than asked for even when the port holds more: buffered bytes are not
  // topped up from it.
  if (TakeReadAhead(static_cast<uint8_t*>(buffer), size, count)) return true;
  const bool read = ReadBuffer(buffer, size, count);
  if (read) TraceReceivedBuffer(buffer, count);
  return read;
}

bool ObdiiDataPort::ReadAndTrace(void* buffer, uint32_t size, uint32_t& count, uint32_t timeoutMs) {
  count = 0;
  // Once the port is marked lost it is not read again here, and a read that succeeds with no bytes
  // counts as a failure.
  const bool read = !lost_ && ReadWithin(buffer, size, count, timeoutMs) && count > 0;
  if (read) TraceReceivedBuffer(buffer, count);
  return read;
}

// Ignores the time-out, so the wait is whatever ReadBuffer does.
bool ObdiiDataPort::ReadWithin(void* buffer, uint32_t size, uint32_t& count, uint32_t) {
  return ReadBuffer(buffer, size, count);
}

bool ObdiiDataPort::Reopen() { return false; }

void ObdiiDataPort::ClearLost() {
  lost_ = false;
  readAheadAt_ = 0;
  readAheadEnd_ = 0;
}

void ObdiiDataPort::MarkLost() {
  // Logs the loss once; repeated calls stay silent until ClearLost. Bytes already buffered can
  // still be read.
  if (lost_) return;
  lost_ = true;
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "%s: data port lost: the other end has closed.\n", GetPortName().c_str());
}

bool ObdiiDataPort::TracedWriteBuffer(const void* buffer, uint32_t size) {
  const bool written = WriteBuffer(buffer, size);
  if (written) TraceSentBuffer(buffer, size);
  return written;
}

bool ObdiiDataPort::Flush() {
  ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "%s: Flushing data port...\n", GetPortName().c_str());
  // Bytes read ahead are older than the flush and would otherwise be returned after it.
  readAheadAt_ = 0;
  readAheadEnd_ = 0;
  return Purge();
}

void ObdiiDataPort::TraceSentByte(uint8_t byte) const { TraceByte("SENT", byte); }
void ObdiiDataPort::TraceReceivedByte(uint8_t byte) const { TraceByte("RECV", byte); }

void ObdiiDataPort::TraceSentBuffer(const void* buffer, uint32_t count) const { TraceBuffer("SENT", buffer, count); }

void ObdiiDataPort::TraceReceivedBuffer(const void* buffer, uint32_t count) const {
  TraceBuffer("RECV", buffer, count);
}

void ObdiiDataPort::TraceByte(const char* direction, uint8_t byte) const {
  if (!TracingBytes()) return;
  if (IsPrintable(byte)) {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "%s: %s: 0x%02X [%c]\n", GetPortName().c_str(), direction, byte, byte);
  } else {
    ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "%s: %s: 0x%02X\n", GetPortName().c_str(), direction, byte);
  }
}

// Writes the bytes twice, as hex and as text with dots for unprintable ones: 0x41 0x0D gives "BUF:
// 0x41 0x0D [A.] 2 bytes total".
void ObdiiDataPort::TraceBuffer(const char* direction, const void* buffer, uint32_t count) const {
  if (!TracingBytes()) return;
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  YString text;
  text.Format("%s: %s: BUF:", GetPortName().c_str(), direction);
  for (uint32_t i = 0; i < count; ++i) text += YString::FromFormat(" 0x%02X", bytes[i]);
  text += " [";
  for (uint32_t i = 0; i < count; ++i) text += IsPrintable(bytes[i]) ? char(bytes[i]) : '.';
  text += YString::FromFormat("] %u bytes total\n", count);
  // Passed through "%s" because the data may itself contain percent signs.
  ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "%s\n", text.c_str());
}
