/*
 * Filters diagnostic texts and passes them to host callbacks. The debug path compares a level and
 * the trace path tests a switch; both then need an installed callback before any text is
 * formatted, so a silenced print costs little. The hex dump builds whole lines and sends them
 * through the debug path. Each setting is a separate atomic, so a change to one is not tied to a
 * change to another.
 */
#include "engine/ObdiiTrace.h"

#include <atomic>
#include <cstdarg>

#include "foundation/YString.h"

namespace {

std::atomic<uint8_t> g_debugLevel{0};
std::atomic<bool> g_traceEnabled{false};
std::atomic<ObdiiDebugPrintCallback> g_debugCallback{nullptr};
std::atomic<ObdiiTracePrintCallback> g_traceCallback{nullptr};

const uint32_t kHexDumpBytesPerLine = 16;

YString FormatText(const char* format, va_list args) {
  YString text;
  text.FormatV(format, args);
  return text;
}

}  // namespace

void ObdiiDebugPrint(uint32_t level, const char* format, ...) {
  // Only the low 8 bits take part: level 0x105 is compared as 5 and passes at debug level 5, yet
  // the callback still receives 0x105.
  if ((level & 0xFFu) > g_debugLevel.load()) {
    return;
  }
  // One read of the callback, so a change from another thread never splits
  // the test from the call.
  ObdiiDebugPrintCallback callback = g_debugCallback.load();
  if (callback == nullptr) {
    return;
  }
  va_list args;
  va_start(args, format);
  YString text = FormatText(format, args);
  va_end(args);
  callback(level, text.c_str());
}

void ObdiiTracePrint(const char* format, ...) {
  if (!g_traceEnabled.load()) {
    return;
  }
  // Held in a local for the same reason as in the debug print: the pointer tested is the pointer
  // called.
  ObdiiTracePrintCallback callback = g_traceCallback.load();
  if (callback == nullptr) {
    return;
  }
  va_list args;
  va_start(args, format);
  YString text = FormatText(format, args);
  va_end(args);
  callback(text.c_str());
}

void ObdiiDebugHexDump(uint32_t level, const uint8_t* bytes, uint32_t count) {
  YString line;
  // A count of 0 prints nothing. 20 bytes give two lines, at offsets 0000 and 0010.
  for (uint32_t offset = 0; offset < count; offset += kHexDumpBytesPerLine) {
    line.Format("%04X: ", offset);
    for (uint32_t i = 0; i < kHexDumpBytesPerLine; ++i) {
      if (offset + i < count) {
        line += YString::FromFormat("%02X ", bytes[offset + i]);
      } else {
        // Three spaces match the width of "%02X ", so the text column of a short last line stays
        // aligned: with 4 bytes left, 12 such gaps follow.
        line += "   ";
      }
    }
    for (uint32_t i = 0; i < kHexDumpBytesPerLine; ++i) {
      if (offset + i >= count) {
        line += ' ';
      } else {
        uint8_t byte = bytes[offset + i];
        line += (byte >= 32 && byte <= 127) ? static_cast<char>(byte) : '.';
      }
    }
    // The line goes in as an argument because dumped bytes may contain a percent sign, which would
    // be read as a conversion in a format.
    ObdiiDebugPrint(level, "%s\n", line.c_str());
  }
}

void ObdiiSetDebugPrintCallback(ObdiiDebugPrintCallback callback) {
  g_debugCallback.store(callback);
}

void ObdiiSetTracePrintCallback(ObdiiTracePrintCallback callback) {
  g_traceCallback.store(callback);
}

void ObdiiSetDebugLevel(uint8_t level) { g_debugLevel.store(level); }

uint8_t ObdiiGetDebugLevel() { return g_debugLevel.load(); }

void ObdiiEnableTracePrint(bool enable) { g_traceEnabled.store(enable); }

bool ObdiiIsTracePrintEnabled() { return g_traceEnabled.load(); }
