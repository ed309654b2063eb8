#pragma once
// The engine's two diagnostic channels. The debug print is filtered by a
// level; the trace print is switched on and off as a whole. Both end in host
// functions. The settings are written by the GUI thread while the worker
// prints, so each is an atomic value; the host functions must be callable
// from any thread.
#include <cstdint>

// Receives a debug text with the full level value it was printed at.
typedef void (*ObdiiDebugPrintCallback)(uint32_t level, const char* text);
// Receives a trace text.
typedef void (*ObdiiTracePrintCallback)(const char* text);

// Levels the engine prints at, by convention.
enum : uint32_t {
  OBDII_DEBUG_ALERT = 0,           // misuse of the engine ("ALERT: ...")
  OBDII_DEBUG_ERROR = 1,           // errors, warnings, user-visible search progress
  OBDII_DEBUG_PROGRESS = 3,        // progress of engine operations
  OBDII_DEBUG_TRAFFIC = 5,         // message traffic and keep-alive
  OBDII_DEBUG_INTERNALS = 7,       // driver and plug-in internals
  OBDII_DEBUG_PORT_BYTES = 9,      // every byte of the data ports
  OBDII_DEBUG_SEND_CONFIRM = 240,  // the per-message send confirmation
};

// Printed when the low 8 bits of the level are not above the debug level;
// the callback receives the level whole.
void ObdiiDebugPrint(uint32_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Printed while trace printing is on.
void ObdiiTracePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Lines of 16 bytes: offset, hexadecimal bytes, printable characters.
void ObdiiDebugHexDump(uint32_t level, const uint8_t* bytes, uint32_t count);

void ObdiiSetDebugPrintCallback(ObdiiDebugPrintCallback callback);
void ObdiiSetTracePrintCallback(ObdiiTracePrintCallback callback);
void ObdiiSetDebugLevel(uint8_t level);
uint8_t ObdiiGetDebugLevel();
void ObdiiEnableTracePrint(bool enable);
bool ObdiiIsTracePrintEnabled();
