// The AT commands: each writes its text, waits for the prompt and checks the
// reply.
#include <cstdio>
#include <string>

#include "engine/ObdiiOptions.h"
#include "engine/ObdiiTrace.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "engine/interfaces/elm/internal/Elm32xText.h"

namespace {

// Builds AT command strings from settings and passes them to Command, whose result tells the
// caller whether the chip went along. Where adapter brands differ in spelling, the text is chosen
// by brand_, which Elm32xGetElmType fills in, so identification has to run before those methods.
// The two describe methods also collect the reply and hand it to a parser that yields a protocol
// number. The two methods ending in FromOptions scale millisecond options to one-byte step counts
// and pass them to the plain setters.
const uint32_t kDebug = OBDII_DEBUG_INTERNALS;

}  // namespace

bool ObdiiInterfaceElm32x::Elm32xResetDevice() {
  ObdiiDebugPrint(kDebug, "Elm32xResetDevice()\n");
  // ATZ restarts the chip and puts its settings back to their defaults, so echo, line feeds,
  // headers and the like must be sent again afterwards. The restart takes far longer than an
  // ordinary command, hence 3000 here where the others use 500.
  if (!Command("ATZ\r", 500, 30, 3000, false)) return false;
  ObdiiDebugPrint(kDebug, "ELM32x reset completed successfully!\n");
  return true;
}

bool ObdiiInterfaceElm32x::Elm32xShowHeaders(bool on) {
  ObdiiDebugPrint(kDebug, "Elm32xShowHeaders(%d)\n", on ? 1 : 0);
  return Command(on ? "ATH1\r" : "ATH0\r", 500, 50, 500, true);
}

// The caller picks the time limit because the baud rate search calls this at rates that may be
// wrong. On a serial port it passes 150, so a silent chip costs little time.
bool ObdiiInterfaceElm32x::Elm32xEnableEcho(bool on, uint32_t timeoutMs) {
  ObdiiDebugPrint(kDebug, "Elm32xEnableEcho(%d)\n", on ? 1 : 0);
  return Command(on ? "ATE1\r" : "ATE0\r", timeoutMs, 50, timeoutMs, true);
}

bool ObdiiInterfaceElm32x::Elm32xIdentify() {
  ObdiiDebugPrint(kDebug, "Elm32xIdentify()\n");
  return Command("ATI\r", 500, 50, 500, false);
}

bool ObdiiInterfaceElm32x::Elm32xEnableLineFeeds(bool on, uint32_t timeoutMs) {
  ObdiiDebugPrint(kDebug, "Elm32xEnableLineFeeds(%d)\n", on ? 1 : 0);
  return Command(on ? "ATL1\r" : "ATL0\r", timeoutMs, 50, timeoutMs, true);
}

// The array parameter is really a pointer, so the caller must supply three readable bytes. Each
// becomes two hex digits: 0x68, 0x6A, 0xF1 give "ATSH686AF1" and a carriage return, which with the
// terminator takes 12 of the 16 characters.
bool ObdiiInterfaceElm32x::Elm32xSetHeader(const uint8_t header[3]) {
  char text[16];
  snprintf(text, sizeof text, "ATSH%02X%02X%02X\r", header[0], header[1], header[2]);
  return Command(text, 500, 50, 500, true);
}

bool ObdiiInterfaceElm32x::Elm32xSetTimeout(uint8_t value) {
  ObdiiDebugPrint(kDebug, "Elm32xSetTimeout(0x%02X)\n", value);
  // These two brands get no command at all, yet the caller sees success, so a true result does not
  // prove that the chip's time-out changed.
  if (brand_ == ELM32X_BRAND_AGV || brand_ == ELM32X_BRAND_OBDKEY) return true;
  char text[16];
  snprintf(text, sizeof text, "ATST%02X\r", value);
  return Command(text, 500, 50, 500, true);
}

bool ObdiiInterfaceElm32x::BypassInit() {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceElm32x::BypassInit(%u)\n", 0u);
  return Command("ATBI\r", 500, 50, 500, true);
}

bool ObdiiInterfaceElm32x::Elm32xSetWake(uint8_t value) {
  ObdiiDebugPrint(kDebug, "Elm32xSetWake(0x%02X)\n", value);
  char text[16];
  snprintf(text, sizeof text, "ATSW%02X\r", value);
  return Command(text, 500, 50, 500, false);
}

bool ObdiiInterfaceElm32x::Elm32xElm327SetProtocolAuto(uint32_t number) {
  ObdiiDebugPrint(kDebug, "Elm32xElm327SetProtocolAuto(%u)\n", number);
  // Both spellings take the number in the same place: 6 gives "ATPA6" for these two brands and
  // "ATSPA6" for the others.
  const bool shortForm = brand_ == ELM32X_BRAND_AGV || brand_ == ELM32X_BRAND_OBDKEY;
  char text[16];
  snprintf(text, sizeof text, shortForm ? "ATPA%u\r" : "ATSPA%u\r", number);
  // The last argument is false for AGV alone; the other brands, OBDKEY included, use the same
  // value as the plain on/off commands.
  return Command(text, 500, 50, 500, brand_ != ELM32X_BRAND_AGV);
}

bool ObdiiInterfaceElm32x::Elm327TryProtocol(uint32_t number) {
  ObdiiDebugPrint(kDebug, "Elm327TryProtocol(%u)\n", number);
  char text[16];
  snprintf(text, sizeof text, "ATTP%u\r", number);
  return Command(text, 500, 50, 500, true);
}

uint32_t ObdiiInterfaceElm32x::Elm32xElm327DescribeProtocol() {
  ObdiiDebugPrint(kDebug, "Elm32xElm327DescribeProtocol()\n");
  std::string reply;
  // Zero stands for a failed command, so callers must not take it for a protocol that the chip
  // reported.
  if (!Command("ATDP\r", 500, 100, 500, false, &reply)) return 0;
  return Elm32xNumberFromDescription(reply);
}

uint32_t ObdiiInterfaceElm32x::Elm32xElm327DescribeProtocolByNumber() {
  ObdiiDebugPrint(kDebug, "Elm32xElm327DescribeProtocolByNumber()\n");
  const bool agv = brand_ == ELM32X_BRAND_AGV;
  std::string reply;
  // AGV has its own command for this, and the parser is told the brand as well, so the two uses of
  // agv must stay in step.
  if (!Command(agv ? "ATN\r" : "ATDPN\r", 500, 50, 500, false, &reply)) return 0;
  return Elm32xNumberFromDigit(reply, agv);
}

bool ObdiiInterfaceElm32x::Elm32xElm327EnableCanAutoFormatting(bool on) {
  ObdiiDebugPrint(kDebug, "Elm32xElm327EnableCanAutoFormatting(%u)\n", on ? 1u : 0u);
  const bool shortForm = brand_ == ELM32X_BRAND_AGV || brand_ == ELM32X_BRAND_OBDKEY;
  const char* text = shortForm ? (on ? "ATCA1\r" : "ATCA0\r") : (on ? "ATCAF1\r" : "ATCAF0\r");
  return Command(text, 500, 50, 500, true);
}

bool ObdiiInterfaceElm32x::Elm32xElm327ProtocolClose() {
  ObdiiDebugPrint(kDebug, "Elm32xElm327ProtocolClose()\n");
  return Command("ATPC\r", 500, 50, 500, true);
}

bool ObdiiInterfaceElm32x::Elm327EnableMemory(bool on) {
  ObdiiDebugPrint(kDebug, "Elm327EnableMemory(%d)\n", on ? 1 : 0);
  return Command(on ? "ATM1\r" : "ATM0\r", 500, 50, 500, true);
}

// The chip counts the time-out in 4 ms steps; a time-out beyond what one byte
// holds is the longest the chip can wait, not the value cut to a byte.
bool ObdiiInterfaceElm32x::Elm32xSetTimeoutFromOptions() {
  // The product is cut to a whole number, then held between 1 and 255. An option of 200 gives 50
  // and sends "ATST32"; 2000 gives 500, which becomes 255, about 1020 ms; 3 gives 0, which is
  // raised to 1.
  uint32_t steps = uint32_t(ReadOptionUint32(OBDII_OPTION_RESPONSE_TIMEOUT) * 0.25);
  if (steps > 255) steps = 255;
  return Elm32xSetTimeout(uint8_t(steps == 0 ? 1 : steps));
}

// 20 ms steps, bounded the same way.
bool ObdiiInterfaceElm32x::Elm32xSetWakeFromOptions() {
  // An interval of 3000 gives 150 and sends "ATSW96"; 6000 gives 300, held at 255, or 5100 ms.
  // Anything under 20, zero included, becomes one step, so this path never sends "ATSW00".
  uint32_t steps = uint32_t(ReadOptionUint32(OBDII_OPTION_KEEP_ALIVE_INTERVAL) * 0.05);
  if (steps > 255) steps = 255;
  return Elm32xSetWake(uint8_t(steps == 0 ? 1 : steps));
}
