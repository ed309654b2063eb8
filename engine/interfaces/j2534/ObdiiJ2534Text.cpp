/*
 * Turns pass-thru status codes and protocol numbers into text and forwards debug prints to the
 * translating printer. Both lookups are linear searches through constant tables and end in a fixed
 * fallback text, so they give a result for every input. Status texts are translated at each
 * lookup, while protocol names are returned as they stand. The module keeps no state of its own.
 */
#include "engine/interfaces/j2534/internal/ObdiiJ2534Text.h"

#include <cstdarg>

#include "engine/ObdiiTrace.h"
#include "engine/ObdiiTranslateText.h"
#include "j2534/J2534.h"

namespace {

// One row of either table. The text is a string literal, so pointers to it stay valid for the life
// of the program.
struct NamedValue {
  unsigned long value;
  const char* text;
};

// The English texts are also what is handed to Obdii_TranslateText, so changing the wording of
// one, even its line breaks, changes what the translation hook is asked for.
const NamedValue kErrorTexts[] = {
    {STATUS_NOERROR, "Function call successful."},
    {ERR_NOT_SUPPORTED,
     "Device cannot support requested functionality mandated in SAE-J2534. Device is not fully SAE-J2534 "
     "compliant."},
    {ERR_INVALID_CHANNEL_ID, "Invalid ChannelID value."},
    {ERR_INVALID_PROTOCOL_ID,
     "Invalid ProtocolID value, unsupported ProtocolID, or there is a resource conflict (i.e. trying to connect to "
     "multiple protocols that are mutually exclusive such as J1850PWM and J1850VPW, or CAN and SCI A, etc.)."},
    {ERR_NULL_PARAMETER, "NULL pointer supplied where a valid pointer is required."},
    {ERR_INVALID_IOCTL_VALUE, "Invalid value for Ioctl parameter."},
    {ERR_INVALID_FLAGS, "Invalid flag values."},
    {ERR_FAILED, "Undefined error, use PassThruGetLastError for text description."},
    {ERR_DEVICE_NOT_CONNECTED, "Unable to communicate with the device."},
    {ERR_TIMEOUT,
     "Timeout.\nPassThruReadMsg: No message available to read or could not read the specified number of messages. "
     "The actual number of messages read is placed in <NumMsgs>.\nPassThruWriteMsg: Device could not write the "
     "specified number of messages. The actual number of messages sent on the vehicle network is placed in "
     "<NumMsgs>."},
    {ERR_INVALID_MSG, "Invalid message structure pointed to by pMsg."},
    {ERR_INVALID_TIME_INTERVAL, "Invalid TimeInterval value."},
    {ERR_EXCEEDED_LIMIT, "Exceeded maximum number of message IDs or allocated space."},
    {ERR_INVALID_MSG_ID, "Invalid MsgID value."},
    {ERR_DEVICE_IN_USE, "Device is currently open."},
    {ERR_INVALID_IOCTL_ID, "Invalid IoctlID value."},
    {ERR_BUFFER_EMPTY, "Protocol message buffer empty, no messages available to read."},
    {ERR_BUFFER_FULL, "Protocol message buffer full. All the messages specified may not have been transmitted."},
    {ERR_BUFFER_OVERFLOW, "Indicates a buffer overflow occured and messages were lost."},
    {ERR_PIN_INVALID, "Invalid pin number, pin number already in use, or voltage already applied to a different pin."},
    {ERR_CHANNEL_IN_USE, "Channel number is currently connected."},
    {ERR_MSG_PROTOCOL_ID, "Protocol type in the message does not match the protocol associated with Channel ID."},
    {ERR_INVALID_FILTER_ID, "Invalid Filter ID value."},
    {ERR_NO_FLOW_CONTROL, "No flow control filter set or matched (for protocolID ISO15765 only)."},
    {ERR_NOT_UNIQUE, "A CAN ID in pPatternMsg or pFlowControlMsg matches either ID in an existing FLOW_CONTROL_FILTER."},
    {ERR_INVALID_BAUDRATE,
     "The desired baud rate cannot be achieved within the tolerance specified in SAE-J2534 Section 6.5."},
    {ERR_INVALID_DEVICE_ID, "Device ID invalid."},
};

// These names are spelled exactly like the flag keys of the device files, so a name from here can
// be compared with a device's protocols. They are identifiers, not prose, and must not be
// translated.
const NamedValue kProtocolNames[] = {
    {J1850VPW, "J1850VPW"},         {J1850PWM, "J1850PWM"},       {ISO9141, "ISO9141"},
    {ISO14230, "ISO14230"},         {CAN, "CAN"},                 {ISO15765, "ISO15765"},
    {SCI_A_ENGINE, "SCI_A_ENGINE"}, {SCI_A_TRANS, "SCI_A_TRANS"}, {SCI_B_ENGINE, "SCI_B_ENGINE"},
    {SCI_B_TRANS, "SCI_B_TRANS"},   {J1850VPW_PS, "J1850VPW_PS"}, {J1850PWM_PS, "J1850PWM_PS"},
    {ISO9141_PS, "ISO9141_PS"},     {ISO14230_PS, "ISO14230_PS"}, {CAN_PS, "CAN_PS"},
    {ISO15765_PS, "ISO15765_PS"},   {J2610_PS, "J2610_PS"},       {SW_ISO15765_PS, "SW_ISO15765_PS"},
    {SW_CAN_PS, "SW_CAN_PS"},       {GM_UART_PS, "GM_UART_PS"},
};

}  // namespace

// Needs just the code and not the library, so it works after a failed load too. For ERR_FAILED the
// text merely points to PassThruGetLastError; the device's own description has to be fetched
// separately.
YString GetJ2534ErrorText(long status) {
  for (const NamedValue& entry : kErrorTexts) {
    // The table holds unsigned values while the status is signed. The cast makes both sides
    // signed, so a negative status is compared as it is instead of turning into a huge unsigned
    // number.
    if (static_cast<long>(entry.value) == status) return Obdii_TranslateText(entry.text);
  }
  return Obdii_TranslateText("Unknown return value status code.");
}

// The result is a constant that the caller must not free. "UNKNOWN" is an ordinary text, not null,
// so it can be printed without a test, but a caller that needs to know whether the number was
// found has to compare it.
const char* GetJ2534ProtocolName(unsigned long protocolId) {
  for (const NamedValue& entry : kProtocolNames) {
    if (entry.value == protocolId) return entry.text;
  }
  return "UNKNOWN";
}

// Bridges a variable argument call to the form that takes a va_list. The arguments have to match
// the English format, which the attribute on the declaration lets the compiler check for literal
// formats. A format built at run time, as in ObdiiJ2534Library::Load, gets no such check.
void ObdiiJ2534PrintTranslated(uint32_t level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  ObdiiDebugPrintTranslatedV(level, format, args);
  va_end(args);
}
