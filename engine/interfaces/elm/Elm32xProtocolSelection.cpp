// Putting the chip on the vehicle's protocol: a given protocol, the chip's
// own search, or the driver's walk through every protocol.
#include <string>

#include "engine/ObdiiTrace.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "engine/interfaces/elm/internal/Elm32xText.h"
#include "foundation/YTime.h"

namespace {

const uint32_t kDebug = OBDII_DEBUG_INTERNALS;

// The walk over the steps skips a placeholder, so an entry of that kind has an effect only once it
// has been overwritten with another step.
enum : uint32_t { kStepTry = 1, kStepWait = 2, kStepPlaceholder = 3 };

// The meaning of value depends on action: the chip's protocol number for a try, milliseconds for a
// wait, nothing for a placeholder. The text goes to the trace.
struct SearchStep {
  uint32_t action;
  uint32_t value;
  const char* text;
};

// Positions matter: Elm32xManualBusInitTryAllProtocols overwrites entries 0 and 1 with copies of
// entries 10 and 11. A row added or removed before the 500 kbit/s CAN rows moves them, and those
// indexes must then follow.
const SearchStep kSearchSteps[] = {
    {kStepPlaceholder, 0, "11-bit CAN Placeholder"},
    {kStepPlaceholder, 0, "29-bit CAN Placeholder"},
    {kStepTry, 2, "Trying J1850-VPW"},
    {kStepTry, 1, "Trying J1850-PWM"},
    {kStepTry, 3, "Trying ISO-9141"},
    {kStepWait, 5000, "Delaying for five seconds"},
    {kStepTry, 4, "Trying ISO-14230 (Slow)"},
    {kStepWait, 1000, "Delaying for one second"},
    {kStepTry, 5, "Trying ISO-14230 (Fast)"},
    {kStepWait, 1000, "Delaying for one second"},
    {kStepTry, 6, "Trying CAN (11-bit 500Kbps)"},
    {kStepTry, 7, "Trying CAN (29-bit 500Kbps)"},
    {kStepTry, 8, "Trying CAN (11-bit 250Kbps)"},
    {kStepTry, 9, "Trying CAN (29-bit 250Kbps)"},
};

// These bits are tested in the init byte of an ObdiiProtocol, which is bits 16 to 23.
const uint8_t kInitSlow = 0x02;
const uint8_t kInitFast = 0x04;

}  // namespace

// Translates the packed protocol value into the chip's own protocol number and has the chip try
// that number with its memory function off. Everything that can be refused from the value alone is
// refused before the first command goes out. It does not set protocol_;
// Elm32xCompleteElmConnection does that after success.
ObdiiStatus ObdiiInterfaceElm32x::ConnectOnSpecificProtocol(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "ConnectOnSpecificProtocol(0x%08x)\n", protocol);
  if (icType_ != ELM32X_IC_ELM327) return OBDII_STATUS_INTERFACE_NOT_SUPPORTED;
  // Bits 8 to 15 carry the pin assignment, and zero is the one value accepted here.
  if (uint8_t(protocol >> 8) != 0) {
    ObdiiDebugPrint(kDebug, "ConnectOnSpecificProtocol() Unsupported pin assignment!");
    return OBDII_STATUS_DIAGNOSTIC_PROTOCOL_NOT_SUPPORTED;
  }
  // With a protocol of 0x41020000, init becomes 0x02 and speed becomes 0x41.
  const uint8_t init = uint8_t(protocol >> 16);
  const uint8_t speed = uint8_t(protocol >> 24);
  uint32_t number = 0;
  // Stays true unless an ISO protocol names its own initialisation below; while true, BypassInit
  // runs both before and after the number is tried.
  bool bypass = true;
  switch (ObdiiGetPhysicalProtocol(protocol)) {
    case OBDII_PHYSICAL_J1850VPW: number = 2; break;
    case OBDII_PHYSICAL_J1850PWM: number = 1; break;
    case OBDII_PHYSICAL_ISO9141:
    case OBDII_PHYSICAL_FORD_ISO9141:
      if (init & kInitFast) {
        ObdiiDebugPrint(kDebug, "ConnectOnSpecificProtocol() Invalid combination of ISO-9141 and fast init!");
        return OBDII_STATUS_INVALID_PROTOCOL;
      }
      number = 3;
      // The slow-init bit keeps the bus initialisation in; without it the init is bypassed.
      bypass = !(init & kInitSlow);
      break;
    case OBDII_PHYSICAL_ISO14230:
      number = 5;
      // Either init bit is enough to keep the initialisation in, whereas ISO-9141 has just the
      // slow one.
      bypass = !(init & (kInitSlow | kInitFast));
      break;
    case OBDII_PHYSICAL_ISO15765_11BIT:
      if (speed != 0x41 && speed != 0x42) {
        ObdiiDebugPrint(kDebug, "ConnectOnSpecificProtocol() Invalid baud rate for 11-bit CAN!");
        return OBDII_STATUS_INVALID_PROTOCOL;
      }
      // Speed 0x41 gives 6 and 0x42 gives 8, the 500 and 250 kbit/s rows for 11-bit CAN in
      // kSearchSteps. The check above has ruled out other speeds, so the else branch can mean 0x42
      // alone.
      number = speed == 0x41 ? 6 : 8;
      break;
    case OBDII_PHYSICAL_ISO15765_29BIT:
      if (speed != 0x41 && speed != 0x42) {
        ObdiiDebugPrint(kDebug, "ConnectOnSpecificProtocol() Invalid baud rate for 29-bit CAN!");
        return OBDII_STATUS_INVALID_PROTOCOL;
      }
      // The 29-bit pair of the same two speeds: 0x41 gives 7, 0x42 gives 9.
      number = speed == 0x41 ? 7 : 9;
      break;
    default:
      ObdiiDebugPrint(kDebug, "ConnectOnSpecificProtocol() Unknown protocol!");
      return OBDII_STATUS_DIAGNOSTIC_PROTOCOL_NOT_SUPPORTED;
  }
  if (bypass && !BypassInit()) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  if (!Elm327EnableMemory(false)) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  // The result is kept instead of returned at once, because the memory function has to be switched
  // back on after a refused protocol too.
  const bool selected = Elm327TryProtocol(number);
  // A failure here outranks the result of the try: the caller gets a communication failure even if
  // the protocol was selected.
  if (!Elm327EnableMemory(true)) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  if (!selected) return OBDII_STATUS_PROTOCOL_DETECTION_ERROR;
  if (bypass && !BypassInit()) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  ObdiiDebugPrint(kDebug, "ConnectOnSpecificProtocol() Success!");
  return OBDII_STATUS_SUCCESS;
}

// Brackets the walk through the protocols with switching the chip's memory off and on again. After
// a walk that found nothing, the chip is reset and set up anew, so that the next attempt does not
// start from whatever the last step left behind.
bool ObdiiInterfaceElm32x::Elm32xPerformManualBusInit(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "Elm32xPerformManualBusInit(0x%08x)\n", protocol);
  if (icType_ != ELM32X_IC_ELM327) {
    ObdiiDebugPrint(kDebug, "Error: manual bus initialization only works for the ELM327!\n");
    return false;
  }
  ObdiiDebugPrint(kDebug, "Disabling memory function for manual bus initialization...\n");
  if (!Elm327EnableMemory(false)) {
    ObdiiDebugPrint(kDebug, "Error disabling memory function!\n");
    return false;
  }
  const bool found = Elm32xManualBusInitTryAllProtocols(protocol);
  ObdiiDebugPrint(kDebug, "Re-enabling memory function...\n");
  // This leaves without the reset below, and reports failure even when the walk had found a
  // protocol.
  if (!Elm327EnableMemory(true)) {
    ObdiiDebugPrint(kDebug, "Error re-enabling memory function!\n");
    return false;
  }
  if (found) return true;
  ObdiiDebugPrint(kDebug, "Manual bus initialization failed. Resetting ELM device...\n");
  Elm32xResetDevice();
  // The reset puts the chip back to its defaults, so echo, line feeds and headers have to be set
  // again before the other methods can read its answers.
  ApplyNeededSettings();
  return false;
}

// Goes through the steps in order and stops at the first protocol whose reply holds none of the
// texts Elm32xReplyIsError knows. The chip is left on that protocol, which lets
// Elm32xGetProtocolTypeFromCar ask for it afterwards.
bool ObdiiInterfaceElm32x::Elm32xManualBusInitTryAllProtocols(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kDebug, "Elm32xManualBusInitTryAllProtocols(0x%08x)\n", protocol);
  // A copy for this walk, so that the shared table keeps its placeholders for a chip with an older
  // version.
  SearchStep steps[sizeof kSearchSteps / sizeof kSearchSteps[0]];
  std::copy(std::begin(kSearchSteps), std::end(kSearchSteps), steps);
  // Newer chips try CAN at 500 kbit/s first (and again later).
  if (Elm32xIsAtLeast(ELM32X_IC_ELM327, ELM32X_BRAND_ELM, 1, 3)) {
    steps[0] = kSearchSteps[10];
    steps[1] = kSearchSteps[11];
  }
  const std::string banner(118, '=');
  for (const SearchStep& step : steps) {
    if (step.action == kStepPlaceholder) continue;
    ObdiiDebugPrint(kDebug, "%s\n", banner.c_str());
    ObdiiDebugPrint(kDebug, "Elm32xManualBusInitTryAllProtocols() %s...\n", step.text);
    ObdiiDebugPrint(kDebug, "%s\n", banner.c_str());
    if (step.action == kStepWait) {
      // Blocks the calling thread. The three waits add 5000 + 1000 + 1000 ms, so a full walk
      // sleeps for seven seconds on top of its replies.
      YSleep(step.value);
      continue;
    }
    // A number the chip does not accept is passed over without sending a request.
    if (!Elm327TryProtocol(step.value)) continue;
    ObdiiDebugPrint(kDebug, "Sending Mode $01 Pid $00 to start manual bus init...\n");
    WriteString("0100\r", 500);
    ObdiiDebugPrint(kDebug, "Waiting 6 seconds for manual bus initialization...\n");
    std::string reply;
    WaitForPrompt(reply, 250, 6000);
    ObdiiDebugPrint(kDebug, "Got reply: %s\n", reply.c_str());
    if (!Elm32xReplyIsError(reply)) {
      ObdiiDebugPrint(kDebug, "Manual bus initialization worked.\n");
      return true;
    }
    // Elm32xReplyIsError counts ERR94 as an error too, so this case is reached after the success
    // test. The settings are applied again, and the walk goes on with the next step instead of
    // repeating this one.
    if (Elm32xReplyIsErr94(reply)) {
      ObdiiDebugPrint(kDebug, "ERR94 DETECTED!!!%s\n", std::string(68, '*').c_str());
      ObdiiDebugPrint(kDebug, "Re-applying needed settings...\n");
      ApplyNeededSettings();
      ObdiiDebugPrint(kDebug, "ERR94 HANDLED - RESUMING DETECTION PROCESS...%s\n", std::string(40, '*').c_str());
    }
  }
  return false;
}

// Names the protocol in use after a successful bus initialisation. The ELM320 and ELM322 speak one
// protocol each, so the chip type is the answer; the ELM323 needs a probe, and the ELM327 is
// asked.
ObdiiProtocol ObdiiInterfaceElm32x::Elm32xGetProtocolTypeFromCar() {
  ObdiiDebugPrint(kDebug, "Elm32xGetProtocolTypeFromCar()\n");
  switch (icType_) {
    case ELM32X_IC_ELM320:
      ObdiiDebugPrint(kDebug, "ELM320 protocol type PWM\n");
      return OBDII_PROTOCOL_OBDII_J1850PWM;
    case ELM32X_IC_ELM322:
      ObdiiDebugPrint(kDebug, "ELM322 protocol type VPW\n");
      return OBDII_PROTOCOL_OBDII_J1850VPW;
    case ELM32X_IC_ELM323: {
      if (!Elm32xSetWakeFromOptions()) return OBDII_PROTOCOL_NONE;
      const ObdiiProtocol protocol = Elm32xIsItIsoOrKwp();
      ObdiiDebugPrint(kDebug, ObdiiGetPhysicalProtocol(protocol) == OBDII_PHYSICAL_ISO14230
                                  ? "ELM323 protocol type ISO14230\n"
                                  : "ELM323 protocol type ISO9141\n");
      return protocol;
    }
    case ELM32X_IC_ELM327: {
      // OBDKey adapters are asked in another way than the rest. Both ways yield the chip's
      // protocol number, and one without a row in the protocol table ends as OBDII_PROTOCOL_NONE.
      const uint32_t number = brand_ == ELM32X_BRAND_OBDKEY ? Elm32xElm327DescribeProtocol()
                                                            : Elm32xElm327DescribeProtocolByNumber();
      ObdiiDebugPrint(kDebug, "%s", Elm32xProtocolTraceOfNumber(number));
      return Elm32xProtocolOfNumber(number);
    }
    default:
      ObdiiDebugPrint(kDebug, "ELM32x protocol type UNKNOWN\n");
      return OBDII_PROTOCOL_NONE;
  }
}

// Tells the two protocols of the ELM323 apart by the first header byte of a real answer, which is
// why headers must be on before the request is sent.
ObdiiProtocol ObdiiInterfaceElm32x::Elm32xIsItIsoOrKwp() {
  ObdiiDebugPrint(kDebug, "Elm32xIsItIsoOrKwp()\n");
  ObdiiDebugPrint(kDebug, "Showing headers...\n");
  if (!Elm32xShowHeaders(true)) return OBDII_PROTOCOL_NONE;
  ObdiiDebugPrint(kDebug, "Sending Mode $01 Pid $00...\n");
  if (!WriteString("0100\r", 500)) return OBDII_PROTOCOL_NONE;
  ObdiiDebugPrint(kDebug, "Receiving reply...\n");
  Elm32xParsedLine line;
  // Just the first line is judged; a status line such as NO DATA ends the probe without a
  // protocol.
  if (Elm32xReceiveBytesWithTimeout(line, 100, 500) != ELM32X_LINE_DATA) return OBDII_PROTOCOL_NONE;
  std::string rest;
  // Reads the remaining lines up to the prompt, so that they are not taken for the answer to the
  // next command.
  WaitForPrompt(rest, 100, 500);
  ObdiiDebugPrint(kDebug, "Got reply, length = 0x%02X\n", line.count);
  if (line.count == 0 || line.count > 127) return OBDII_PROTOCOL_NONE;
  ObdiiDebugPrint(kDebug, "Header byte is 0x%02X\n", line.bytes[0]);
  // ISO 9141-2 answers start with 48 6B, while ISO 14230 starts with a format byte. Thus "48 6B 10
  // 41 00" is ISO 9141 and "83 F1 11 41 00" is taken as ISO 14230.
  if (line.bytes[0] == 0x48) {
    ObdiiDebugPrint(kDebug, "Protocol type is ISO9141\n");
    return OBDII_PROTOCOL_OBDII_ISO9141_SLOW_INIT;
  }
  ObdiiDebugPrint(kDebug, "Protocol type is ISO14230\n");
  return OBDII_PROTOCOL_OBDII_ISO14230_FAST_INIT;
}
