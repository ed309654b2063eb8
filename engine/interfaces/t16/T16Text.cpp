/*
 * Turns the numeric codes found in frame dumps into fixed English text. Request and response
 * commands each have a table of code and text pairs that is searched row by row, because their
 * codes have gaps. Error codes run without gaps, so there the code itself is the index into an
 * array. A code without an entry yields a fallback sentence, so callers get a printable string for
 * every byte value. There is no changing state, and the returned pointers refer to string literals
 * that nobody may free.
 */
#include "engine/interfaces/t16/internal/T16Text.h"

#include <cstddef>

namespace {

// One row of a command table. The text is a literal, so a row owns nothing.
struct CommandText {
  uint8_t command;
  const char* text;
};

// Codes are matched whole, not as combined bits: 0x45 has its own meaning although it equals 0x40
// + 0x04 + 0x01, and 0x03 is unknown although 0x01 and 0x02 have rows.
const CommandText kRequestCommands[] = {
    {0x01, "Send message on ISO-9141-2 with initialization"},
    {0x02, "Send message on J1850-VPW"},
    {0x04, "Send message on J1850-PWM with out IFR"},
    {0x08, "Send message on CAN (not implemented at this time)"},
    {0x10, "Send message on ISO-9141-2 without initialization"},
    {0x20, "VW Intelligent Pass through Mode with 5 baud init and baud rate detect"},
    {0x40, "VW Intelligent Pass through Mode with out 5 baud init"},
    {0x45, "Monitor Mode per J2190"},
    {0x46, "Send J1850-VPW Request and no Response Message Expected"},
    {0x47, "Send a J1850-VPW request message and then enter monitor mode"},
    {0x49, "Send a J1850-VPW request message and filters out any 0xFE & 0xFF target responses"},
    {0x80, "Send message on J1850-PWM with IFR (recommended for Ford)"},
    {0x81, "Send message on ISO-9141-2 receive only 1st response (not implemented at this time)"},
    {0x82, "Send message on J1850-VPW receive only 1st response"},
    {0x83, "Analog to Digital conversion"},
    {0x84, "Send message on J1850-PWM receive only 1st response"},
    {0x85, "KWP with 5 baud initialization"},
    {0x86, "KWP report KW1 and KW2. Must do command 85 first."},
    {0x87, "KWP send with fast initialization"},
    {0x88, "KWP send without initialization"},
    {0x89, "KWP send without initialization and receive only 1st response"},
};

// Kept apart from the request table because the same byte can mean different things by direction:
// 0x80 is an error here but a J1850-PWM send among the requests.
const CommandText kResponseCommands[] = {
    {0x80, "Error occurred"},
    {0x81, "Message from ISO-9141-2 or ISO-14230 (KWP)"},
    {0x82, "Message from J1850-VPW"},
    {0x83, "Analog to Digital conversion response (battery voltage)"},
    {0x84, "Message from J1850-PWM"},
    {0x88, "Message from CAN (not implemented in current design)"},
};

// Error codes 0 to 42 in order; codes 10 and 24 to 31 are unused.
const char* const kErrorCodes[] = {
    "Request Message command not implemented in this interface.",
    "Request Message command is not used.",
    "Request Message sum check error.",
    "ISO or KWP - No sync or incorrect sync.",
    "Incorrect ISO inverted address received.",
    "No ISO response to the request message.",
    "J1850 message received was not a diagnostic message.",
    "No J1850 response to the request message.",
    "ISO checksum error detected in response message.",
    "J1850 CRC error detected in response message.",
    "unused",
    "KWP baud rate too slow",
    "No KWP response to the request message.",
    "KWP incorrect inverted address returned by car",
    "PWM pulse width is too long",
    "Incorrect variable response counter",
    "ISO not enabled",
    "J1850 VPW not enabled",
    "J1850 PWM not enabled",
    "KWP not enabled",
    "VW Pass-through mode not enabled",
    "repeated arbitration errors",
    "CAN board did not respond to request",
    "CAN board core command had a bad command count",
    "unused",
    "unused",
    "unused",
    "unused",
    "unused",
    "unused",
    "unused",
    "unused",
    "CAN board destination address byte error",
    "CAN board command byte error",
    "CAN board byte count byte error",
    "CAN board sum check byte error",
    "CAN board RS232 receive message - 100ms timeout error",
    "CAN board Configuration command address error",
    "CAN board stop bit error",
    "CAN board transmit message - 100ms timeout error",
    "CAN board transmit error",
    "CAN board transmit lost arbitration",
    "CAN board receive message - 100ms timeout error",
};

// Takes the table by reference to an array, so N is deduced from it (21 for requests, 6 for
// responses). Rows can be added without updating a count or an end marker.
template <size_t N>
const char* Find(const CommandText (&table)[N], uint8_t command, const char* unknown) {
  for (const CommandText& row : table) {
    // The first matching row wins, so a second row with the same code would never be reached.
    if (row.command == command) return row.text;
  }
  return unknown;
}

}  // namespace

const char* T16RequestCommandText(uint8_t command) {
  return Find(kRequestCommands, command, "Unknown request command.");
}

const char* T16ResponseCommandText(uint8_t command) {
  return Find(kResponseCommands, command, "Unknown response command.");
}

const char* T16ErrorCodeText(uint8_t code) {
  // The bound is worked out from the array, which has 43 entries: 42 gives the last text and 43
  // the fallback. The "unused" entries hold the later texts at their index, so removing one would
  // shift every code after it.
  return code < sizeof kErrorCodes / sizeof kErrorCodes[0] ? kErrorCodes[code] : "Unknown error code.";
}
