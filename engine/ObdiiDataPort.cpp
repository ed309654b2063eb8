#include "engine/ObdiiDataPort.h"

#include "engine/ObdiiTrace.h"

namespace {

bool IsPrintable(uint8_t byte) { return byte >= 32 && byte < 128; }

// Byte traces cost a text per byte, so the level is tested before any is built.
bool TracingBytes() { return ObdiiGetDebugLevel() >= OBDII_DEBUG_PORT_BYTES; }

}  // namespace

ObdiiDataPort::~ObdiiDataPort() = default;

bool ObdiiDataPort::TracedReadByte(uint8_t& byte) {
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
  const bool read = ReadBuffer(buffer, size, count);
  if (read) TraceReceivedBuffer(buffer, count);
  return read;
}

bool ObdiiDataPort::TracedWriteBuffer(const void* buffer, uint32_t size) {
  const bool written = WriteBuffer(buffer, size);
  if (written) TraceSentBuffer(buffer, size);
  return written;
}

bool ObdiiDataPort::Flush() {
  ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "%s: Flushing data port...\n", GetPortName().c_str());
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

void ObdiiDataPort::TraceBuffer(const char* direction, const void* buffer, uint32_t count) const {
  if (!TracingBytes()) return;
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  YString text;
  text.Format("%s: %s: BUF:", GetPortName().c_str(), direction);
  for (uint32_t i = 0; i < count; ++i) text += YString::FromFormat(" 0x%02X", bytes[i]);
  text += " [";
  for (uint32_t i = 0; i < count; ++i) text += IsPrintable(bytes[i]) ? char(bytes[i]) : '.';
  text += YString::FromFormat("] %u bytes total\n", count);
  ObdiiDebugPrint(OBDII_DEBUG_PORT_BYTES, "%s\n", text.c_str());
}
