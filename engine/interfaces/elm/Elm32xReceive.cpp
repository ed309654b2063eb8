// Reading the chip's answer lines and turning data lines into messages.
#include <algorithm>
#include <string>

#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiTrace.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "engine/interfaces/elm/internal/Elm32xText.h"
#include "foundation/YTime.h"

namespace {

const uint32_t kDebug = OBDII_DEBUG_INTERNALS;
const uint32_t kMaxLineChars = 1000;
const uint32_t kBusInitMs = 10000;

// The chip is still bringing the bus up: its status line is not finished.
bool IsInitializing(const std::string& line) {
  return (line.size() >= 8 && line.compare(0, 8, "BUS INIT") == 0) ||
         (line.size() >= 12 && line.compare(0, 8, "SEARCHIN") == 0);
}

}  // namespace

Elm32xLineKind ObdiiInterfaceElm32x::Elm32xReceiveBytesWithTimeout(Elm32xParsedLine& out, uint32_t size,
                                                                   uint32_t timeoutMs, uint32_t graceMs) {
  ObdiiDebugPrint(kDebug, "Elm32xReceiveBytesWithTimeout()\n");
  out = Elm32xParsedLine();
  ObdiiDataPort* port = GetDataPort();
  if (!port) return ELM32X_LINE_OTHER;
  if (size > kMaxLineChars) size = kMaxLineChars;
  std::string line;
  YStopwatch watch;
  watch.Start();
  uint32_t limit = timeoutMs;
  // Each byte of a line gives the rest of it a little time, but never past
  // one grace after the time-out: a peer that trickles bytes cannot stretch
  // the wait.
  const uint32_t lastLimit = WithGrace(timeoutMs, graceMs);
  while (line.size() < size) {
    // Bus initialisation has a bound of its own.
    const uint32_t elapsed = watch.Update();
    const bool initializing = IsInitializing(line);
    const uint32_t bound = initializing ? kBusInitMs : limit;
    uint8_t byte = 0;
    if (port->TracedReadByteWithin(byte, bound > elapsed ? bound - elapsed : 0)) {
      line += char(byte);
      if (byte == '\r' || byte == '>') {
        break;
      }
      const uint32_t arrivedMs = watch.Update();
      limit = std::min(lastLimit, std::max(limit, arrivedMs + graceMs));
      continue;
    }
    if (port->IsLost()) {
      ObdiiDebugPrint(kDebug, "Elm32xReceiveBytesWithTimeout(): data port lost\n");
      return ELM32X_LINE_TIMEOUT;
    }
    if (watch.Update() < bound) continue;
    if (initializing) {
      ObdiiDebugPrint(kDebug, "Elm32xReceiveBytesWithTimeout(): bus init timeout\n");
    } else {
      ObdiiDebugPrint(kDebug, "Elm32xReceiveBytesWithTimeout(): timeout\n");
    }
    return ELM32X_LINE_TIMEOUT;
  }
  ObdiiDebugPrint(kDebug, "Received line string: %s\n", line.c_str());
  const bool oddFirstDigit =
      ObdiiGetPhysicalProtocol(protocol_) == OBDII_PHYSICAL_ISO15765_11BIT && brand_ != ELM32X_BRAND_OBDKEY;
  Elm32xParseLine(line, oddFirstDigit, out);
  return out.kind;
}

bool ObdiiInterfaceElm32x::Elm32xReceiveMessage(uint32_t timeoutMs, uint32_t graceMs) {
  ObdiiDebugPrint(kDebug, "Elm32xReceiveMessage() Timeout = %u\n", timeoutMs);
  // After its prompt the chip says nothing until it is asked again: a look
  // that may not wait has only the bytes the port has already read, and asks
  // the device nothing (a system call per look while logging).
  if (timeoutMs == 0 && !promptPending_ && GetDataPort() && !GetDataPort()->HasReadAhead()) return false;
  if (IsTcp() && timeoutMs >= 200 && timeoutMs <= 499) {
    ObdiiDebugPrint(kDebug,
                    "Elm32xReceiveMessage() Increasing Timeout value to compensate for delayed ACK problem...\n");
    timeoutMs += kDelayedAckMs;
  }
  YStopwatch watch;
  watch.Start();
  // Lines that keep coming end the wait too: all of them share one grace.
  const uint32_t lastMs = WithGrace(timeoutMs, graceMs);
  uint32_t passed = 0;
  const uint8_t physical = ObdiiGetPhysicalProtocol(protocol_);
  const bool can = physical == OBDII_PHYSICAL_ISO15765_11BIT || physical == OBDII_PHYSICAL_ISO15765_29BIT;
  for (;;) {
    Elm32xParsedLine line;
    const uint32_t elapsed = watch.Update();
    if (elapsed >= lastMs) return passed > 0;
    const uint32_t remaining = elapsed < timeoutMs ? timeoutMs - elapsed : 0;
    const uint32_t grace = lastMs - elapsed - remaining;
    const Elm32xLineKind kind = Elm32xReceiveBytesWithTimeout(line, kMaxLineChars, remaining, grace);
    if (kind == ELM32X_LINE_PROMPT) {
      SetPromptPending(false);
      return passed > 0;
    }
    if (kind != ELM32X_LINE_DATA) return passed > 0;
    if (!KeepResponseLine(line)) continue;
    if (line.count < 4) {
      ObdiiDebugPrint(kDebug, "Elm32xReceiveMessage(): not enough data bytes (%d)\n", line.count);
      continue;
    }
    passed += can ? Elm32xProcessReceivedDataBytesIso15765(line) : Elm32xProcessReceivedDataBytes(line);
  }
}

bool ObdiiInterfaceElm32x::KeepResponseLine(const Elm32xParsedLine& line) {
  if (!responseFlooded_ && responseLines_ < kMaxResponseLines && responseBytes_ + line.count <= kMaxResponseBytes) {
    ++responseLines_;
    responseBytes_ += line.count;
    return true;
  }
  if (!responseFlooded_) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR,
                    "Elm32xReceiveMessage(): the response is past its bound: dropping the rest (%u lines, %u bytes)\n",
                    responseLines_, responseBytes_);
  }
  responseFlooded_ = true;
  return false;
}

uint32_t ObdiiInterfaceElm32x::Elm32xProcessReceivedDataBytes(const Elm32xParsedLine& line) {
  ObdiiDebugPrint(kDebug, "Elm32xProcessReceivedDataBytes()\n");
  if (line.count < 3) return 0;
  ObdiiMessage message;
  message.SetHeaderBytes(3, line.bytes);
  message.SetDataBytes(line.count - 3u, line.bytes + 3);
  message.SetTimeStamp(YTimeGetLocalMs());
  message.SetProtocol(protocol_);
  OnMessageReceived(message);
  return 1;
}

// A line too short for its frame kind (a 29-bit frame without its PCI byte,
// a first frame without its length) is refused rather than read as another
// kind of frame; so is a single frame that carries fewer bytes than its
// length names, which lost some on the way.
uint32_t ObdiiInterfaceElm32x::Elm32xProcessReceivedDataBytesIso15765(const Elm32xParsedLine& line) {
  ObdiiDebugPrint(kDebug, "Elm32xProcessReceivedDataBytesIso15765()\n");
  const uint32_t identifierBytes = ObdiiGetPhysicalProtocol(protocol_) == OBDII_PHYSICAL_ISO15765_29BIT ? 4 : 2;
  OBDII_CAN_FRAME frame;
  if (!ObdiiCanFrameHelper::DecodeCanFrame(line.bytes, line.count, identifierBytes, frame) ||
      (frame.pciByte == OBDII_CAN_PCI_SINGLE_FRAME && frame.length > frame.dataBytes.GetCount())) {
    ObdiiDebugPrint(kDebug, "Elm32xProcessReceivedDataBytesIso15765(): frame too short for its kind\n");
    return 0;
  }
  return joiner_.ProcessCanFrame(frame, *this);
}
