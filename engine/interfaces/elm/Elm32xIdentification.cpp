// Chip identification, the baud rate search and the faster link rates.
#include <cstring>
#include <string>

#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiTrace.h"
#include "engine/ObdiiTranslateText.h"
#include "engine/interfaces/elm/ObdiiInterfaceElm32x.h"
#include "engine/interfaces/elm/internal/Elm32xText.h"
#include "foundation/YTime.h"

namespace {

// Finds the rate at which the adapter answers, works out which chip and brand it is, and can then
// move the link to a faster rate. Elm32xDetectElmBaudRate drives the search: at each rate it sends
// setup commands and asks for the identification text, and the first rate that yields a known chip
// wins. Identification fills icType_, brand_ and the version, which later checks rely on; the rate
// switches refuse a brand they do not fit. A successful switch also updates detectedBaudRate_, so
// the next search on a serial port goes straight to the new rate.
const uint32_t kDebug = OBDII_DEBUG_INTERNALS;

void Banner() { ObdiiDebugPrint(kDebug, "%s\n", std::string(118, '=').c_str()); }

// The rates of the OBDPro's "ATSCS" codes 1 to 7.
const uint32_t kObdProRates[] = {9600, 14400, 19200, 38400, 56600, 115200, 128000};

// Tried in this order. The search loop has its own count of 3, which must change together with
// this table.
const uint32_t kSerialRates[] = {9600, 38400, 115200};

}  // namespace

bool ObdiiInterfaceElm32x::Elm32xGetElmType(uint32_t timeoutMs) {
  ObdiiDebugPrint(kDebug, "Elm32xGetElmType(%u)\n", timeoutMs);
  // Cleared before anything is sent, so a failed write or a missing prompt leaves no chip type
  // from an earlier adapter behind.
  icType_ = ELM32X_IC_NONE;
  brand_ = ELM32X_BRAND_ELM;
  if (!WriteString("ATI\r", timeoutMs)) return false;
  std::string reply;
  if (!WaitForPrompt(reply, 200, WithTcpAllowance(timeoutMs))) return false;
  // On a serial port the search has just turned echo on, so the reply can start with the command
  // itself, which must not reach the parsers.
  reply = Elm32xWithoutEchoLine(reply);
  ObdiiDebugPrint(kDebug, "ELM returned identification string: %s\n", reply.c_str());
  // The result is ignored on purpose of the flow: a reply without a version still counts as long
  // as the chip type is recognised.
  Elm32xGetElmVersion(reply);
  return Elm32xIdentifyIc(reply);
}

bool ObdiiInterfaceElm32x::Elm32xGetElmVersion(const std::string& reply) {
  ObdiiDebugPrint(kDebug, "Elm32xGetElmVersion()\n");
  Elm32xParseVersion(reply, versionMajor_, versionMinor_);
  // Version 0.0 means that no version was found in the text.
  if (versionMajor_ == 0 && versionMinor_ == 0) return false;
  ObdiiDebugPrint(kDebug, "ELM IC version is v%d.%d\n", versionMajor_, versionMinor_);
  return true;
}

bool ObdiiInterfaceElm32x::Elm32xIdentifyIc(const std::string& reply) {
  const Elm32xChip chip = Elm32xIdentifyText(reply);
  icType_ = chip.icType;
  brand_ = chip.brand;
  if (chip.trace) ObdiiDebugPrint(kDebug, "%s", chip.trace);
  return icType_ != ELM32X_IC_NONE;
}

bool ObdiiInterfaceElm32x::Elm32xIsSupportedElmIC() {
  static const char* const kFound[] = {
      "Found supported ELM IC (ELM320 SAE-J1850 PWM)!\n", "Found supported ELM IC (ELM322 SAE-J1850 VPW)!\n",
      "Found supported ELM IC (ELM323 ISO-9141-2)!\n", "Found supported ELM IC (ELM327 PWM,VPW,ISO,KWP,CAN)!\n"};
  ObdiiDebugPrint(kDebug, "Elm32xIsSupportedElmIC()\n");
  // The return value is not needed, since a failure leaves icType_ at ELM32X_IC_NONE, which the
  // range check below has to reject.
  Elm32xGetElmType(500);
  if (icType_ >= ELM32X_IC_ELM320 && icType_ <= ELM32X_IC_ELM327) {
    // The index needs ELM320 to have the value 1 and the types up to ELM327 to follow in the order
    // of the table.
    ObdiiDebugPrint(kDebug, "%s", kFound[icType_ - 1]);
    return true;
  }
  ObdiiDebugPrint(kDebug, "Supported ELM IC not found!\n");
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, "Unknown ELM interface detected!\n");
  return false;
}

bool ObdiiInterfaceElm32x::Elm32xIsAtLeast(Elm32xIcType type, Elm32xBrand brand, uint8_t major, uint8_t minor) const {
  return icType_ == type && brand_ == brand && versionMajor_ >= major && versionMinor_ >= minor;
}

ObdiiStatus ObdiiInterfaceElm32x::Elm32xDetectElmBaudRate() {
  ObdiiDebugPrint(kDebug, "Elm32xDetectElmBaudRate()\n");
  ObdiiDataPort* port = GetDataPort();
  if (!port) {
    ObdiiDebugPrint(kDebug, "Data port not open!\n");
    return OBDII_STATUS_INVALID_DATA_PORT_TYPE;
  }
  const bool serial = IsSerial();
  // A known rate is only set on the port again; the chip is not asked, so its type and brand stay
  // as they were last stored.
  if (serial && detectedBaudRate_ != 0) {
    Banner();
    ObdiiDebugPrint(kDebug, "Baud rate already detected at %u baud...\n", detectedBaudRate_);
    Banner();
    return SetSerialRate(detectedBaudRate_) ? OBDII_STATUS_SUCCESS : OBDII_STATUS_COMM_PORT_CONFIG_ERROR;
  }
  const bool tcp = IsTcp();
  const uint32_t timeoutMs = tcp ? 500 : 150;
  // A TCP link has no rate to search, so it gets one pass with a longer limit, traced as 0 baud.
  // Any other port gets three passes, though the rate is changed only on a serial one.
  const uint32_t count = tcp ? 1 : 3;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t rate = tcp ? 0 : kSerialRates[i];
    Banner();
    ObdiiDebugPrint(kDebug, "Trying %u baud...\n", rate);
    Banner();
    // A port that refuses a rate ends the whole search with a configuration error; the remaining
    // rates are not tried.
    if (serial && !SetSerialRate(rate)) return OBDII_STATUS_COMM_PORT_CONFIG_ERROR;
    if (i > 0) {
      // The try before this one may have left garbled characters in the chip's input. The carriage
      // return ends that line, so the next command starts on a fresh one, and the pause gives the
      // chip time to react before the flush.
      port->TracedWriteByte('\r');
      YSleep(50);
    }
    port->Flush();
    Elm32xEnableEcho(!tcp, timeoutMs);
    port->Flush();
    // The echo result above is not checked; these two calls decide. At a wrong rate the line feed
    // command already fails, so the identification request is skipped and the loop moves on. An
    // adapter at 38400 fails the first pass and succeeds in the second.
    if (Elm32xEnableLineFeeds(false, timeoutMs) && Elm32xGetElmType(timeoutMs)) {
      ObdiiDebugPrint(kDebug, "%u baud worked!\n", rate);
      detectedBaudRate_ = serial ? rate : 0;
      // Has to follow Elm32xGetElmType, because the test first looks at what kind of chip was
      // identified.
      readyOrNot_ = Elm32xIsReadyOrNotDevice();
      return OBDII_STATUS_SUCCESS;
    }
  }
  return OBDII_STATUS_INTERFACE_COMM_FAILURE;
}

// Collects raw bytes until `wanted` have come or the time is over.
bool ObdiiInterfaceElm32x::ReadRaw(uint8_t* bytes, uint32_t wanted, uint32_t timeoutMs, uint32_t& count) {
  // The buffer must have room for the wanted number of bytes. On a short read the result is false,
  // but count still tells how many bytes arrived.
  count = 0;
  YStopwatch watch;
  watch.Start();
  ObdiiDataPort* port = GetDataPort();
  while (count < wanted && watch.Update() < timeoutMs && !port->IsLost()) {
    uint8_t byte = 0;
    // Each read gets only the time that is left, so the limit covers the whole call and does not
    // start anew with every byte.
    if (port->TracedReadByteWithin(byte, watch.GetRemainingMs(timeoutMs))) bytes[count++] = byte;
  }
  return count == wanted;
}

bool ObdiiInterfaceElm32x::Elm32xIsReadyOrNotDevice() {
  ObdiiDebugPrint(kDebug, "Elm32xIsReadyOrNotDevice()\n");
  if (!IsSerial()) {
    ObdiiDebugPrint(kDebug, "Elm32xIsReadyOrNotDevice() Data port type isn't RS232, can't be a RoN device!\n");
    return false;
  }
  if (!IsGenuineElm327()) {
    ObdiiDebugPrint(kDebug, "Elm32xIsReadyOrNotDevice() ELM IC type isn't a real ELM327, can't be a RoN device!\n");
    return false;
  }
  const uint8_t probe[2] = {0x01, 0x03};
  if (!GetDataPort()->TracedWriteBuffer(probe, sizeof probe)) {
    ObdiiDebugPrint(kDebug, "Elm32xIsReadyOrNotDevice() Failed to send request!\n");
    return false;
  }
  uint8_t answer[4] = {};
  uint32_t count = 0;
  // All four bytes must arrive within 200 ms, although only the first two are compared below.
  if (!ReadRaw(answer, 4, 200, count)) {
    ObdiiDebugPrint(kDebug, "Elm32xIsReadyOrNotDevice() Failed to read response!\n");
    return false;
  }
  if (answer[0] != 0x01 || answer[1] != 0x83) {
    ObdiiDebugPrint(kDebug, "Elm32xIsReadyOrNotDevice() Incorrect Ready-or-Not response!\n");
    return false;
  }
  ObdiiDebugPrint(kDebug, "Elm32xIsReadyOrNotDevice() Successfully detected RoN device!!\n");
  YSleep(1400);
  const uint8_t clear[2] = {'A', '\r'};
  if (!GetDataPort()->TracedWriteBuffer(clear, sizeof clear)) {
    ObdiiDebugPrint(kDebug, "Elm32xIsReadyOrNotDevice() Failed to send command to clear ELM buffer!\n");
    return false;
  }
  std::string reply;
  // Only the wait matters here; neither the reply nor a missing prompt changes the outcome. The
  // settings come after it so that their commands do not run into what was left in the chip's
  // buffer.
  WaitForPrompt(reply, 50, 500);
  ApplyNeededSettings();
  return true;
}

bool ObdiiInterfaceElm32x::ObdProSetBaudRate(uint32_t code) {
  ObdiiDebugPrint(kDebug, "ObdProSetBaudRate(%u)\n", code);
  // The range check also guards the table lookup below, where code 1 is index 0 and code 6 gives
  // 115200.
  if (brand_ != ELM32X_BRAND_OBDPRO || code < 1 || code > 7) return false;
  char text[16];
  snprintf(text, sizeof text, "ATSCS %u\r", code);
  // The chip must accept the command at the old rate before the port is moved; switching first
  // would make the command unreadable to it.
  if (!Command(text, 500, 50, 500, true)) return false;
  const uint32_t rate = kObdProRates[code - 1];
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, Obdii_TranslateText("Switching to %u baud.\n").c_str(), rate);
  if (!SetSerialRate(rate)) return false;
  detectedBaudRate_ = rate;
  return true;
}

// When the chip does not confirm the new rate it returns to the old one by
// itself; the port does the same, so that both still talk.
bool ObdiiInterfaceElm32x::Elm327SetBaudRateDivisor(uint32_t divisor) {
  ObdiiDebugPrint(kDebug, "Elm327SetBaudRateDivisor(%u)\n", divisor);
  // Only divisor 35 is accepted because the new rate below is fixed: 4 MHz divided by 35 is about
  // 114286, within one percent of 115200. In the command it appears in hex, as "ATBRD 23".
  if (brand_ != ELM32X_BRAND_ELM || divisor != 35) return false;
  char text[16];
  snprintf(text, sizeof text, "ATBRD %02X\r", divisor);
  std::string reply;
  // Waits for a carriage return, not the usual prompt, because the chip holds the prompt back
  // until the rate change is settled.
  if (!WriteString(text, 500) || !WaitForPrompt(reply, 100, 500, '\r') || !Elm32xReplyIsOk(reply)) return false;
  const uint32_t oldRate = SerialRate();
  const uint32_t newRate = 115200;
  ObdiiDebugPrint(OBDII_DEBUG_ERROR, Obdii_TranslateText("Switching to %u baud.\n").c_str(), newRate);
  if (!SetSerialRate(newRate)) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, Obdii_TranslateText("Failed to switch to %u baud.\n").c_str(), newRate);
    if (oldRate) SetSerialRate(oldRate);
    return false;
  }
  // The order is the handshake itself: a line from the chip at the new rate, a carriage return
  // sent back to show it was readable, then the chip's OK. The prompt is awaited last, and the
  // first step that fails skips the rest.
  bool confirmed = WaitForPrompt(reply, 100, 500, '\r') && GetDataPort()->TracedWriteByte('\r') &&
                   WaitForPrompt(reply, 100, 500, '\r') && Elm32xReplyIsOk(reply);
  confirmed = confirmed && WaitForPrompt(reply, 100, 500);
  if (!confirmed) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, Obdii_TranslateText("Failed to switch to %u baud.\n").c_str(), newRate);
    // An old rate of 0 means there is none to go back to, so the port is left alone.
    if (oldRate) SetSerialRate(oldRate);
    GetDataPort()->Flush();
    return false;
  }
  // Stored only once the chip has confirmed, so a failed attempt keeps the earlier detected rate.
  detectedBaudRate_ = newRate;
  return true;
}
