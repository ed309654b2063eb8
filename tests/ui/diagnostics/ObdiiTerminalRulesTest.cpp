// What the OBD-II terminal tab decides, from tables, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/worker/Obd2Thread.h"
#include "ui/diagnostics/ObdiiTerminalRules.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string S(const wxString& text) { return text.utf8_string(); }

// n tokens "01", one blank apart.
std::string Tokens(size_t n) {
  std::string text;
  // The blank goes before every token but the first, so Tokens(3) is "01 01 01" and Tokens(0) is
  // empty.
  for (size_t i = 0; i < n; ++i) text += i ? " 01" : "01";
  return text;
}

// Each row gives a typed text with the bytes it makes or the reason it is refused. A refused text
// makes no bytes at all, even if good ones came before the bad token, as in "68 6A F1 01 zz".
TEST(ObdiiTerminalRules, TypedMessages) {
  struct Case {
    std::string text;
    Bytes bytes;
    TerminalMessageError error;
    std::string badToken;
  };
  // Blanks and tabs separate tokens, and several in a row count as one. A token is one or two hex
  // digits after an optional "0x", "0X" or "$", but not after both kinds, so "$0x41" is refused.
  // The limit counts bytes, not characters: blanks after the 255th token do no harm, while a 256th
  // token refuses the message.
  const Case cases[] = {
      {"68 6A F1 01 00", {0x68, 0x6A, 0xF1, 0x01, 0x00}, TerminalMessageError::None, ""},
      {"68  6A", {0x68, 0x6A}, TerminalMessageError::None, ""},
      {" 41", {0x41}, TerminalMessageError::None, ""},
      {"41 ", {0x41}, TerminalMessageError::None, ""},
      {"\t41\t 0c ", {0x41, 0x0C}, TerminalMessageError::None, ""},
      {"0x1f", {0x1F}, TerminalMessageError::None, ""},
      {"0X1F 0xa", {0x1F, 0x0A}, TerminalMessageError::None, ""},
      {"$41", {0x41}, TerminalMessageError::None, ""},
      // A logged line's bytes sent again.
      {"$48 $6B $10 $41 $0C", {0x48, 0x6B, 0x10, 0x41, 0x0C}, TerminalMessageError::None, ""},
      {"7", {0x07}, TerminalMessageError::None, ""},
      {"", {}, TerminalMessageError::NoBytes, ""},
      {"   ", {}, TerminalMessageError::NoBytes, ""},
      {"zz", {}, TerminalMessageError::BadToken, "zz"},
      {"123", {}, TerminalMessageError::BadToken, "123"},
      {"01 O1", {}, TerminalMessageError::BadToken, "O1"},
      {"68 6A F1 01 zz", {}, TerminalMessageError::BadToken, "zz"},
      {"0x", {}, TerminalMessageError::BadToken, "0x"},
      {"$", {}, TerminalMessageError::BadToken, "$"},
      {"0x123", {}, TerminalMessageError::BadToken, "0x123"},
      {"$0x41", {}, TerminalMessageError::BadToken, "$0x41"},
      {"-1", {}, TerminalMessageError::BadToken, "-1"},
      {"+1", {}, TerminalMessageError::BadToken, "+1"},
      {"41,42", {}, TerminalMessageError::BadToken, "41,42"},
      {"\xC3\xA9", {}, TerminalMessageError::BadToken, "\xC3\xA9"},
      {Tokens(255), Bytes(255, 0x01), TerminalMessageError::None, ""},
      {Tokens(255) + "  ", Bytes(255, 0x01), TerminalMessageError::None, ""},
      {Tokens(256), {}, TerminalMessageError::TooManyBytes, ""},
      {Tokens(1000), {}, TerminalMessageError::TooManyBytes, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const TerminalMessage message = ParseTerminalMessage(c.text);
    EXPECT_EQ(message.bytes, c.bytes);
    EXPECT_EQ(message.error, c.error);
    // The bad token is given back as typed, prefix included, because the error text quotes it.
    EXPECT_EQ(message.badToken, c.badToken);
  }
}

// The second argument tells whether the message came from the bitmask page. With no bytes at hand
// it picks between asking for typed hex and asking to check "Byte 1".
TEST(ObdiiTerminalRules, ErrorTexts) {
  const TerminalMessage bad = ParseTerminalMessage("01 zz");
  EXPECT_EQ(S(DescribeTerminalMessageError(bad, false)),
            "\"zz\" is not a message data byte: enter one or two hex digits, such as 0C, 0x0C or $0C.");
  EXPECT_EQ(S(DescribeTerminalMessageError(ParseTerminalMessage(""), false)),
            "Enter at least one message data byte in hex.");
  EXPECT_EQ(S(DescribeTerminalMessageError(ParseTerminalMessage(Tokens(256)), false)),
            "A message holds at most 255 data bytes.");
  EXPECT_EQ(S(DescribeTerminalMessageError(ComposeBitmaskMessage({}, {}), true)),
            "Check \"Byte 1\" to send a bitmask message.");
  // A message without an error has an empty description.
  EXPECT_EQ(S(DescribeTerminalMessageError(ParseTerminalMessage("01"), false)), "");
}

TEST(ObdiiTerminalRules, BitmaskBytes) {
  struct Case {
    const char* name;
    TerminalByteFlags checked;
    Bytes bytes;
    TerminalMessageError error;
  };
  // The eight values differ from one another, so a byte taken from the wrong place would show.
  const std::array<std::string, 8> values{"$81", "$6A", "$F1", "$01", "$0D", "$00", "$FF", "$10"};
  // Flags left out of a row are false. The message is the run of checked bytes from "Byte 1" up to
  // the first gap, so {true, false, true} gives $81 alone and {false, true} gives nothing.
  const Case cases[] = {
      {"none checked", {}, {}, TerminalMessageError::NoBytes},
      {"byte 1", {true}, {0x81}, TerminalMessageError::None},
      {"bytes 1 and 3 without 2", {true, false, true}, {0x81}, TerminalMessageError::None},
      {"byte 2 without 1", {false, true}, {}, TerminalMessageError::NoBytes},
      {"five", {true, true, true, true, true}, {0x81, 0x6A, 0xF1, 0x01, 0x0D}, TerminalMessageError::None},
      {"all eight", {true, true, true, true, true, true, true, true},
       {0x81, 0x6A, 0xF1, 0x01, 0x0D, 0x00, 0xFF, 0x10}, TerminalMessageError::None},
  };
  for (const Case& c : cases) {
    const TerminalMessage message = ComposeBitmaskMessage(c.checked, values);
    EXPECT_EQ(message.bytes, c.bytes) << c.name;
    EXPECT_EQ(message.error, c.error) << c.name;
  }
  // The gap at the third flag ends the run at 2, although the fourth is set. With all eight set,
  // the run ends with the array.
  EXPECT_EQ(CountCheckedByteRun({true, true, false, true}), 2u);
  EXPECT_EQ(CountCheckedByteRun({true, true, true, true, true, true, true, true}), 8u);
}

TEST(ObdiiTerminalRules, BitsAndValueTexts) {
  const std::array<bool, 8> bit7AndBit0{true, false, false, false, false, false, false, true};
  EXPECT_EQ(BitsToByte(bit7AndBit0), 0x81);
  EXPECT_EQ(S(FormatTerminalByte(BitsToByte(bit7AndBit0))), "$81");
  EXPECT_EQ(ByteToBits(0x81), bit7AndBit0);
  // Over all byte values, going to bits and back, and to text and back, must lose nothing. The
  // counter is an unsigned int because a uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (unsigned value = 0; value < 256; ++value) {
    EXPECT_EQ(BitsToByte(ByteToBits(uint8_t(value))), value);
    EXPECT_EQ(ReadTerminalByteText(FormatTerminalByte(uint8_t(value))), value);
  }
  EXPECT_EQ(S(FormatTerminalByte(0)), "$00");
  // Text that is not a byte reads as 0 and not as an error, so it cannot be told from "$00".
  EXPECT_EQ(ReadTerminalByteText("junk"), 0);
}

TEST(ObdiiTerminalRules, ControlStatesOverConnectionAndLogging) {
  struct Case {
    const char* name;
    bool connected;
    uint32_t mode;
    bool boxEnabled, boxChecked, controls;
    // What a click on the enable box does is a result of its own, not derived from whether the box
    // shows as enabled.
    TerminalControlState::Click click;
  };
  using C = TerminalControlState;
  // The terminal's controls need both the connection and the terminal mode. If the connection is
  // lost while the mode is still the terminal's, the box is disabled and unchecked, yet a click
  // means Stop. With any other session in the table a click does nothing, connected or not.
  const Case cases[] = {
      {"disconnected", false, OBD2_LOGGING_NONE, false, false, false, C::Nothing},
      {"disconnected, terminal not yet stopped", false, OBD2_LOGGING_TERMINAL, false, false, false, C::Stop},
      {"connected", true, OBD2_LOGGING_NONE, true, false, false, C::Start},
      {"terminal on", true, OBD2_LOGGING_TERMINAL, true, true, true, C::Stop},
      {"recording", true, OBD2_LOGGING_RECORDING, false, false, false, C::Nothing},
      {"monitoring", true, OBD2_LOGGING_MONITORING, false, false, false, C::Nothing},
      {"dyno", true, OBD2_LOGGING_DYNO, false, false, false, C::Nothing},
      {"recording, disconnected", false, OBD2_LOGGING_RECORDING, false, false, false, C::Nothing},
  };
  for (const Case& c : cases) {
    const TerminalControlState state = GetTerminalControlState(c.connected, c.mode);
    EXPECT_EQ(state.enableBoxEnabled, c.boxEnabled) << c.name;
    EXPECT_EQ(state.enableBoxChecked, c.boxChecked) << c.name;
    EXPECT_EQ(state.controlsEnabled, c.controls) << c.name;
    EXPECT_EQ(state.click, c.click) << c.name;
  }
}

TEST(ObdiiTerminalRules, LogLines) {
  struct Case {
    TerminalLineKind kind;
    Bytes bytes;
    const char* text;
    // The one colour part that varies in this table: red and green are 0 in each row, so 0 means
    // black and 255 means blue.
    unsigned char blue;
  };
  // Each byte brings its own leading blank, so a received message without bytes ends right after
  // the colon. The line break is part of the text, which is why the log control shows an empty
  // line after the last entry.
  const Case cases[] = {
      {TerminalLineKind::J1979Sent, {0x01, 0x0C}, "Sent OBD-II SAE-J1979 message: Mode: $01 Pid: $0C\n", 0},
      {TerminalLineKind::CustomSent, {0x68, 0x6A, 0xF1, 0x01, 0x00},
       "Sent OBD-II custom message: $68 $6A $F1 $01 $00\n", 0},
      {TerminalLineKind::BitmaskSent, {0x81}, "Sent OBD-II bitmask message: $81\n", 0},
      {TerminalLineKind::Received, {0x48, 0x6B, 0x10, 0x41, 0x00, 0xBE, 0x1F, 0xB8, 0x10},
       "Received OBD-II message: $48 $6B $10 $41 $00 $BE $1F $B8 $10\n", 255},
      {TerminalLineKind::Received, {}, "Received OBD-II message:\n", 255},
  };
  for (const Case& c : cases) {
    const TerminalLine line = BuildTerminalLine(c.kind, c.bytes);
    EXPECT_EQ(S(line.text), c.text);
    EXPECT_EQ(line.red, 0);
    EXPECT_EQ(line.green, 0);
    EXPECT_EQ(line.blue, c.blue) << c.text;
  }
}

TEST(ObdiiTerminalRules, ReportEscapesEveryLine) {
  // The text of the lines is escaped while the markup around them stays markup. Each line is
  // followed by its own break, so a report without lines keeps just the two breaks of the heading.
  EXPECT_EQ(S(BuildTerminalReportBody({"Sent <b>", "Received & kept"})),
            "  <h3><u>OBD-II Terminal</u></h3><br>  <br>  <font face=Verdana size=-1>"
            "Sent &lt;b&gt;<br>Received &amp; kept<br>  </font>");
  EXPECT_EQ(S(BuildTerminalReportBody({})),
            "  <h3><u>OBD-II Terminal</u></h3><br>  <br>  <font face=Verdana size=-1>  </font>");
}

}  // namespace
