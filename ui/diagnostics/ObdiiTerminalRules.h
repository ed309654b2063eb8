#pragma once
// What the OBD-II terminal tab decides, apart from the window: the parse of a
// typed message, the bitmask page's bytes, the enabled and checked states
// of its controls, the lines of its log and its printed report. Texts come
// translated.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

// One message carries at most this many bytes (its count travels in 8 bits).
constexpr size_t kTerminalMaxMessageBytes = 255;

enum class TerminalMessageError {
  None,
  NoBytes,      // no token at all
  BadToken,     // a token that is no byte
  TooManyBytes  // more than kTerminalMaxMessageBytes tokens
};

struct TerminalMessage {
  std::vector<uint8_t> bytes;  // empty on an error
  TerminalMessageError error = TerminalMessageError::None;
  std::string badToken;  // the first token that is no byte
};

// One byte token: one or two hexadecimal digits, optionally after "0x",
// "0X" or "$" (the log's own form). Anything else is no byte, so that a slip
// of the keyboard never turns into another byte on the vehicle's bus.
bool ParseTerminalByte(std::string_view token, uint8_t& value);

// A typed message: byte tokens separated by runs of blanks (spaces, tabs).
// The first problem in the text is the error, and then no byte is kept.
TerminalMessage ParseTerminalMessage(std::string_view text);

// The bitmask page: eight byte check boxes and their value texts ("$81").
constexpr size_t kTerminalBitmaskBytes = 8;
using TerminalByteFlags = std::array<bool, kTerminalBitmaskBytes>;

// How many byte boxes are checked in an unbroken run from "Byte 1".
size_t CountCheckedByteRun(const TerminalByteFlags& checked);

// The bytes of the checked run, each read from its value text. An empty run
// is the error NoBytes (a message of no byte only fails at the engine).
TerminalMessage ComposeBitmaskMessage(const TerminalByteFlags& checked,
                                      const std::array<std::string, kTerminalBitmaskBytes>& valueTexts);

// The value of the bit boxes, index n standing for bit n ("Bit0" to "Bit7"),
// and back.
uint8_t BitsToByte(const std::array<bool, 8>& bits);
std::array<bool, 8> ByteToBits(uint8_t value);
// A value text: "$%02X".
wxString FormatTerminalByte(uint8_t value);
// A value text read back: its byte, or 0 for a text that holds none.
uint8_t ReadTerminalByteText(const wxString& text);

// The worker's state as the tab sees it, and what the tab shows and does in
// that state.
struct TerminalControlState {
  bool enableBoxEnabled;
  bool enableBoxChecked;
  // The "SAE-J1979 Send" and "Bitmask Send" pages, the "Custom Send" button
  // and the log: while the terminal runs on a live connection.
  bool controlsEnabled;
  enum Click { Nothing, Start, Stop } click;  // what a click on the enable box posts
};
TerminalControlState GetTerminalControlState(bool connected, uint32_t loggingMode);

// The log's lines, each ending in a line break, and their colours.
// NoResponse: nothing came back for a message sent (see
// TerminalAnswerWaitMs).
enum class TerminalLineKind { J1979Sent, CustomSent, BitmaskSent, Received, NoResponse };
struct TerminalLine {
  wxString text;
  unsigned char red, green, blue;
};
// For J1979Sent the bytes are the mode and the PID.
TerminalLine BuildTerminalLine(TerminalLineKind kind, const std::vector<uint8_t>& bytes);

// How long the tab waits for the first message after sending one before it
// logs that none came: the engine's response time-out, plus a grace for the
// worker's queue and the terminal's reading of the bus.
constexpr uint32_t kTerminalAnswerGraceMs = 1000;
uint32_t TerminalAnswerWaitMs(uint32_t responseTimeoutMs);

// A typed message that the bus of the protocol (the worker's protocol id)
// accepts: its header bytes (4 on CAN, 3 on the others) and a request for
// mode $01 PID $00. Without a known bus, the J1850 VPW form.
const char* TerminalExampleMessage(uint32_t protocol);
// The "Custom Send" page's hint with that example.
wxString BuildCustomMessageHint(uint32_t protocol);

// The report's body: every line of the log escaped, each followed by "<br>".
wxString BuildTerminalReportBody(const std::vector<wxString>& lines);

// The error box's text for a message that is not sent.
wxString DescribeTerminalMessageError(const TerminalMessage& message, bool bitmask);
