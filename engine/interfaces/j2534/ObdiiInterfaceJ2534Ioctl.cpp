// The driver's ioctl operations.
#include "engine/ObdiiTrace.h"
#include "engine/interfaces/j2534/ObdiiInterfaceJ2534.h"

namespace {

const uint32_t kLevel = OBDII_DEBUG_INTERNALS;

// The fast-initialisation request of ISO 14230: format C1, target 33, tester F1, StartCommunication.
const unsigned char kFastInitRequest[] = {0xC1, 0x33, 0xF1, 0x81};
// The ECU address the five-baud initialisation wakes (the OBD-II functional address).
const unsigned char kFiveBaudAddress = 0x33;
// These parameter ids pair with the two value constants below in the settings table of
// ConfigureKiltrax, and they are sent with the device id rather than a channel id.
const unsigned long kKiltraxReadingsPerSecondParameter = 0x10000;
const unsigned long kKiltraxReadingsPerSampleParameter = 0x20000;
const unsigned long kKiltraxReadingsPerSecond = 20;
const unsigned long kKiltraxReadingsPerSample = 1;

}  // namespace

// Passes the library's answer back and leaves any reaction to the caller, as the other clear
// operations do.
bool ObdiiInterfaceJ2534::IoctlJ2534ClearTxBuffer() {
  ObdiiDebugPrint(kLevel, "IoctlJ2534ClearTxBuffer()");
  const bool done = IoctlJ2534(channelId_, CLEAR_TX_BUFFER, nullptr, nullptr);
  ObdiiDebugPrint(kLevel, done ? "Transmit buffer cleared successfully." : "Failed to clear transmit buffer!");
  return done;
}

// Messages already queued on the channel are dropped unread. DiscardPendingInput relies on this
// and ignores the result.
bool ObdiiInterfaceJ2534::IoctlJ2534ClearRxBuffer() {
  ObdiiDebugPrint(kLevel, "IoctlJ2534ClearRxBuffer()");
  const bool done = IoctlJ2534(channelId_, CLEAR_RX_BUFFER, nullptr, nullptr);
  ObdiiDebugPrint(kLevel, done ? "Receive buffer cleared successfully." : "Failed to clear receive buffer!");
  return done;
}

// This removes every filter on the channel, so a caller that still wants traffic must install them
// again. SetPassFilterMixedMode does so with ApplyJ2534MessageFilters straight afterwards.
bool ObdiiInterfaceJ2534::IoctlJ2534ClearMsgFilters() {
  ObdiiDebugPrint(kLevel, "IoctlJ2534ClearMsgFilters()");
  const bool done = IoctlJ2534(channelId_, CLEAR_MSG_FILTERS, nullptr, nullptr);
  ObdiiDebugPrint(kLevel, done ? "Message filters cleared successfully." : "Failed to clear message filters!");
  return done;
}

bool ObdiiInterfaceJ2534::IoctlJ2534SetConfig_NodeAddress(uint32_t address) {
  ObdiiDebugPrint(kLevel, "IoctlJ2534SetConfig_NodeAddress()");
  ObdiiDebugPrint(kLevel, "Setting the Node Address to 0x%02x...", address);
  // SET_CONFIG takes a list of parameter and value pairs. Both structures live on the stack, which
  // is enough because they are used only during the call.
  SCONFIG parameter = {NODE_ADDRESS, address};
  SCONFIG_LIST list = {1, &parameter};
  const bool done = IoctlJ2534(channelId_, SET_CONFIG, &list, nullptr);
  if (done) {
    ObdiiDebugPrint(kLevel, "Successfully set the Node Address to 0x%02x.", address);
  } else {
    ObdiiDebugPrint(kLevel, "Failed to set the Node Address to 0x%02x!", address);
  }
  return done;
}

// The two pins are packed into one value, the first in bits 8 to 15 and the second in bits 0 to 7.
// For example, 0x030B is logged as pin 3 and pin 11. The split serves the log only: the device
// receives the packed value unchanged.
bool ObdiiInterfaceJ2534::IoctlJ2534SetConfigJ1962Pins(uint32_t pins) {
  ObdiiDebugPrint(kLevel, "IoctlJ2534SetConfigJ1962Pins()");
  const uint32_t first = (pins >> 8) & 0xFF;
  const uint32_t second = pins & 0xFF;
  ObdiiDebugPrint(kLevel, "Selecting SAE J1962 pin %u and pin %u...", first, second);
  SCONFIG parameter = {J1962_PINS, pins};
  SCONFIG_LIST list = {1, &parameter};
  const bool done = IoctlJ2534(channelId_, SET_CONFIG, &list, nullptr);
  if (done) {
    ObdiiDebugPrint(kLevel, "Successfully selected SAE J1962 pin %u and pin %u.", first, second);
  } else {
    ObdiiDebugPrint(kLevel, "Failed to select SAE J1962 pin %u and pin %u!", first, second);
  }
  return done;
}

bool ObdiiInterfaceJ2534::IoctlJ2534SetConfigCanMixedFormat(uint32_t value) {
  ObdiiDebugPrint(kLevel, "IoctlJ2534SetConfigCanMixedFormat()");
  static const char* const kValueNames[] = {"CAN_MIXED_FORMAT_OFF", "CAN_MIXED_FORMAT_ON", "CAN_MIXED_FORMAT_ALL_FRAMES"};
  // The range check protects the name table. A value of 3 or more is logged as UNKNOWN but is
  // still sent, leaving the device to accept or refuse it.
  ObdiiDebugPrint(kLevel, "Setting CAN_MIXED_FORMAT to %s...", value < 3 ? kValueNames[value] : "UNKNOWN");
  SCONFIG parameter = {CAN_MIXED_FORMAT, value};
  SCONFIG_LIST list = {1, &parameter};
  const bool done = IoctlJ2534(channelId_, SET_CONFIG, &list, nullptr);
  if (done) {
    // The field changes only after the device has accepted the value, so it mirrors the channel's
    // real state. RealSendObdiiMessage and PassOnReceived test it for nonzero before they treat a
    // message as raw CAN.
    canMixedFormat_ = value;
    ObdiiDebugPrint(kLevel, "Successfully set CAN_MIXED_FORMAT value to %u.", value);
  } else {
    ObdiiDebugPrint(kLevel, "Failed to set CAN_MIXED_FORMAT value to %u!", value);
  }
  return done;
}

bool ObdiiInterfaceJ2534::IoctlJ2534AddToFunctMsgLookupTable(uint32_t address) {
  ObdiiDebugPrint(kLevel, "IoctlJ2534AddToFunctMsgLookupTable()");
  ObdiiDebugPrint(kLevel, "Adding functional address 0x%02x to look up table...", address);
  // The lookup table takes one-byte addresses, so only the low byte is sent: 0x6B goes out as 6B.
  unsigned char byte = static_cast<unsigned char>(address);
  SBYTE_ARRAY input = {1, &byte};
  if (IoctlJ2534(channelId_, ADD_TO_FUNCT_MSG_LOOKUP_TABLE, &input, nullptr)) {
    ObdiiDebugPrint(kLevel, "Successfully added functional address 0x%02x to look up table.", address);
    return true;
  }
  ObdiiDebugPrint(kLevel, "Failed to add functional address 0x%02x to look up table!", address);
  // Unlike the other operations here, a failure also disconnects the device, so the caller must
  // not go on using the channel after false.
  DisconnectJ2534Device();
  return false;
}

bool ObdiiInterfaceJ2534::IoctlJ2534FiveBaudInit(unsigned long protocolId) {
  ObdiiDebugPrint(kLevel, "IoctlJ2534FiveBaudInit() ProtocolID = %lu", protocolId);
  // FIVE_BAUD_MOD is set only for the 04.04 API, and it must precede FIVE_BAUD_INIT because it
  // selects how that initialisation is carried out. If it is refused, no initialisation is
  // attempted.
  if (apiVersion_ == OBDII_J2534_API_0404) {
    SCONFIG parameter = {FIVE_BAUD_MOD, 0};
    SCONFIG_LIST list = {1, &parameter};
    if (!IoctlJ2534(channelId_, SET_CONFIG, &list, nullptr)) {
      ObdiiDebugPrint(kLevel, "Failed to set FIVE_BAUD_MOD!");
      return false;
    }
  }
  unsigned char address = kFiveBaudAddress;
  // The ECU answers the five-baud address with two key bytes. The library needs room for them, but
  // they are not examined: success rests on the ioctl's result alone.
  unsigned char keyBytes[2] = {};
  SBYTE_ARRAY input = {1, &address};
  SBYTE_ARRAY output = {2, keyBytes};
  const bool done = IoctlJ2534(channelId_, FIVE_BAUD_INIT, &input, &output);
  ObdiiDebugPrint(kLevel, done ? "FIVE_BAUD_INIT successful!" : "Failed to do FIVE_BAUD_INIT!");
  return done;
}

// Sends the start request through the library, which produces the wake-up pattern and returns the
// ECU's response in output. The protocol id is written into the message as well, and it must match
// the channel's protocol.
bool ObdiiInterfaceJ2534::IoctlJ2534FastInit(unsigned long protocolId) {
  ObdiiDebugPrint(kLevel, "IoctlJ2534FastInit() ProtocolID = %lu", protocolId);
  PASSTHRU_MSG input = {};
  input.ProtocolID = protocolId;
  input.DataSize = sizeof kFastInitRequest;
  for (size_t i = 0; i < sizeof kFastInitRequest; ++i) input.Data[i] = kFastInitRequest[i];
  PASSTHRU_MSG output = {};
  if (!IoctlJ2534(channelId_, FAST_INIT, &input, &output)) {
    YString bytes;
    // The second bound keeps the dump inside Data even if the device reports a larger DataSize. On
    // a plain refusal output stays zeroed and the dump is empty.
    for (unsigned long i = 0; i < output.DataSize && i < PASSTHRU_MSG_DATA_SIZE; ++i) {
      bytes += YString::FromFormat("0x%02X ", output.Data[i]);
    }
    ObdiiDebugPrint(kLevel, "Failed to do FAST_INIT! Output.Timestamp = 0x%lx Output.RxStatus = 0x%lx Output.Data[] = %s",
                    output.Timestamp, output.RxStatus, bytes.c_str());
    return false;
  }
  ObdiiDebugPrint(kLevel, "FAST_INIT successful!");
  // The ECUs' answers to the start request are drained so that they are not
  // taken for answers to the first real request.
  PASSTHRU_MSG drained[5];
  unsigned long count = 5;
  // Up to five messages are taken with a time-out of 100 ms. The result is ignored, because
  // finding nothing to drain is no reason to fail an initialisation that has succeeded.
  ReadMultipleJ2534Msgs(drained, count, 100, false);
  return true;
}

// Each setting is sent in a list of its own, so a refusal can be logged by name and does not stop
// the next one. The result is true only if both were accepted.
bool ObdiiInterfaceJ2534::ConfigureKiltrax() {
  struct Setting {
    unsigned long parameter;
    unsigned long value;
    const char* name;
  };
  const Setting settings[] = {
      {kKiltraxReadingsPerSecondParameter, kKiltraxReadingsPerSecond, "ADC_READINGS_PER_SECOND"},
      {kKiltraxReadingsPerSampleParameter, kKiltraxReadingsPerSample, "ADC_READINGS_PER_SAMPLE"},
  };
  bool all = true;
  for (const Setting& setting : settings) {
    ObdiiDebugPrint(kLevel, "Setting Kiltrax %s...", setting.name);
    SCONFIG parameter = {setting.parameter, setting.value};
    SCONFIG_LIST list = {1, &parameter};
    // These settings belong to the device and not to a vehicle channel, hence deviceId_ where the
    // other operations pass channelId_.
    if (IoctlJ2534(deviceId_, SET_CONFIG, &list, nullptr)) {
      ObdiiDebugPrint(kLevel, "Successfully set Kiltrax %s.", setting.name);
    } else {
      ObdiiDebugPrint(kLevel, "Failed to set Kiltrax %s!", setting.name);
      all = false;
    }
  }
  return all;
}
