#include "ui/diagnostics/ObdiiTerminalRules.h"

#include <wx/intl.h>

#include "app/status/ReportHeader.h"
#include "app/worker/Obd2Thread.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

TerminalMessage Failure(TerminalMessageError error, std::string_view token = {}) {
  TerminalMessage message;
  message.error = error;
  message.badToken = std::string(token);
  return message;
}

// The worker's logging mode as the table tells it apart.
enum class Logging { None, Terminal, Other };

const struct {
  bool connected;
  Logging logging;
  TerminalControlState state;
} kControlStates[] = {
    {false, Logging::None, {false, false, false, TerminalControlState::Nothing}},
    // The worker ends logging with the connection; should it not yet have,
    // a click still stops the terminal.
    {false, Logging::Terminal, {false, false, false, TerminalControlState::Stop}},
    {false, Logging::Other, {false, false, false, TerminalControlState::Nothing}},
    {true, Logging::None, {true, false, false, TerminalControlState::Start}},
    {true, Logging::Terminal, {true, true, true, TerminalControlState::Stop}},
    // Another session (recording, monitoring, ...) owns the worker.
    {true, Logging::Other, {false, false, false, TerminalControlState::Nothing}},
};

const struct {
  TerminalLineKind kind;
  const char* prefix;
  unsigned char red, green, blue;
} kLineKinds[] = {
    {TerminalLineKind::J1979Sent, nullptr, 0, 0, 0},
    {TerminalLineKind::CustomSent, wxTRANSLATE("Sent OBD-II custom message:"), 0, 0, 0},
    {TerminalLineKind::BitmaskSent, wxTRANSLATE("Sent OBD-II bitmask message:"), 0, 0, 0},
    {TerminalLineKind::Received, wxTRANSLATE("Received OBD-II message:"), 0, 0, 255},
    {TerminalLineKind::NoResponse, wxTRANSLATE("No response."), 192, 0, 0},
};

// By physical protocol (the low byte of a protocol id): the functional
// request header of each bus, then mode $01 PID $00.
const struct {
  uint8_t physical;
  const char* example;
} kExampleMessages[] = {
    {0x10, "68 6A F1 01 00"},     // J1850 VPW
    {0x11, "61 6A F1 01 00"},     // J1850 PWM
    {0x12, "68 6A F1 01 00"},     // ISO 9141-2
    {0x20, "68 6A F1 01 00"},     // ISO 9141-2 (Ford)
    {0x13, "C2 33 F1 01 00"},     // ISO 14230-4
    {0x14, "00 00 07 DF 01 00"},  // ISO 15765-4, 11-bit identifiers
    {0x15, "18 DB 33 F1 01 00"},  // ISO 15765-4, 29-bit identifiers
};

}  // namespace

bool ParseTerminalByte(std::string_view token, uint8_t& value) {
  if (token.size() >= 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X'))
    token.remove_prefix(2);
  else if (!token.empty() && token[0] == '$')
    token.remove_prefix(1);
  if (token.empty() || token.size() > 2) return false;
  unsigned result = 0;
  for (char c : token) {
    const int digit = HexDigit(c);
    if (digit < 0) return false;
    result = result * 16 + unsigned(digit);
  }
  value = static_cast<uint8_t>(result);
  return true;
}

TerminalMessage ParseTerminalMessage(std::string_view text) {
  TerminalMessage message;
  size_t at = 0;
  while (at < text.size()) {
    if (IsBlank(text[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    const std::string_view token = text.substr(at, end - at);
    at = end;
    if (message.bytes.size() == kTerminalMaxMessageBytes) return Failure(TerminalMessageError::TooManyBytes);
    uint8_t value = 0;
    if (!ParseTerminalByte(token, value)) return Failure(TerminalMessageError::BadToken, token);
    message.bytes.push_back(value);
  }
  if (message.bytes.empty()) return Failure(TerminalMessageError::NoBytes);
  return message;
}

size_t CountCheckedByteRun(const TerminalByteFlags& checked) {
  size_t count = 0;
  while (count < checked.size() && checked[count]) ++count;
  return count;
}

TerminalMessage ComposeBitmaskMessage(const TerminalByteFlags& checked,
                                      const std::array<std::string, kTerminalBitmaskBytes>& valueTexts) {
  TerminalMessage message;
  const size_t count = CountCheckedByteRun(checked);
  if (count == 0) return Failure(TerminalMessageError::NoBytes);
  for (size_t i = 0; i < count; ++i) {
    uint8_t value = 0;
    if (!ParseTerminalByte(valueTexts[i], value)) return Failure(TerminalMessageError::BadToken, valueTexts[i]);
    message.bytes.push_back(value);
  }
  return message;
}

uint8_t BitsToByte(const std::array<bool, 8>& bits) {
  unsigned value = 0;
  for (unsigned n = 0; n < 8; ++n)
    if (bits[n]) value |= 1u << n;
  return static_cast<uint8_t>(value);
}

std::array<bool, 8> ByteToBits(uint8_t value) {
  std::array<bool, 8> bits{};
  for (unsigned n = 0; n < 8; ++n) bits[n] = (value >> n) & 1u;
  return bits;
}

wxString FormatTerminalByte(uint8_t value) { return wxString::Format("$%02X", unsigned(value)); }

uint8_t ReadTerminalByteText(const wxString& text) {
  uint8_t value = 0;
  return ParseTerminalByte(text.utf8_string(), value) ? value : 0;
}

TerminalControlState GetTerminalControlState(bool connected, uint32_t loggingMode) {
  const Logging logging = loggingMode == OBD2_LOGGING_NONE       ? Logging::None
                          : loggingMode == OBD2_LOGGING_TERMINAL ? Logging::Terminal
                                                                 : Logging::Other;
  for (const auto& row : kControlStates)
    if (row.connected == connected && row.logging == logging) return row.state;
  return {false, false, false, TerminalControlState::Nothing};
}

TerminalLine BuildTerminalLine(TerminalLineKind kind, const std::vector<uint8_t>& bytes) {
  for (const auto& row : kLineKinds) {
    if (row.kind != kind) continue;
    TerminalLine line{wxString(), row.red, row.green, row.blue};
    if (kind == TerminalLineKind::J1979Sent) {
      line.text = wxString::Format(_("Sent OBD-II SAE-J1979 message: Mode: $%02X Pid: $%02X\n"),
                                   unsigned(bytes.size() > 0 ? bytes[0] : 0), unsigned(bytes.size() > 1 ? bytes[1] : 0));
      return line;
    }
    line.text = wxGetTranslation(row.prefix);
    for (uint8_t byte : bytes) line.text += " " + FormatTerminalByte(byte);
    line.text += "\n";
    return line;
  }
  return {};
}

uint32_t TerminalAnswerWaitMs(uint32_t responseTimeoutMs) { return responseTimeoutMs + kTerminalAnswerGraceMs; }

const char* TerminalExampleMessage(uint32_t protocol) {
  for (const auto& row : kExampleMessages)
    if (row.physical == (protocol & 0xFF)) return row.example;
  return kExampleMessages[0].example;
}

wxString BuildCustomMessageHint(uint32_t protocol) {
  return wxString::Format(_("Enter message data bytes in hex, with a space separating each byte:\nExample: \"%s\""),
                          TerminalExampleMessage(protocol));
}

wxString BuildTerminalReportBody(const std::vector<wxString>& lines) {
  wxString html = _("  <h3><u>OBD-II Terminal</u></h3><br>");
  html += "  <br>";
  html += "  <font face=Verdana size=-1>";
  for (const wxString& line : lines) html += EscapeHtml(line) + "<br>";
  html += "  </font>";
  return html;
}

wxString DescribeTerminalMessageError(const TerminalMessage& message, bool bitmask) {
  switch (message.error) {
    case TerminalMessageError::None:
      return wxString();
    case TerminalMessageError::NoBytes:
      return bitmask ? _("Check \"Byte 1\" to send a bitmask message.")
                     : _("Enter at least one message data byte in hex.");
    case TerminalMessageError::BadToken:
      return wxString::Format(
          _("\"%s\" is not a message data byte: enter one or two hex digits, such as 0C, 0x0C or $0C."),
          wxString::FromUTF8(message.badToken.data(), message.badToken.size()));
    case TerminalMessageError::TooManyBytes:
      return wxString::Format(_("A message holds at most %u data bytes."), unsigned(kTerminalMaxMessageBytes));
  }
  return wxString();
}
