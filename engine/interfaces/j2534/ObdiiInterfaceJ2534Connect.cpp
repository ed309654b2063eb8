// Opening and closing the device, and connecting on a vehicle protocol: the
// channel mapping, the CAN ECU table, initialisation and the Mode $01 PID $00 probe.
#include <string>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiTrace.h"
#include "engine/interfaces/j2534/ObdiiInterfaceJ2534.h"
#include "engine/interfaces/j2534/internal/ObdiiJ2534Library.h"
#include "engine/interfaces/j2534/internal/ObdiiJ2534Text.h"
#include "foundation/YTime.h"

namespace {

const uint32_t kLevel = OBDII_DEBUG_INTERNALS;
const size_t kVersionTextBytes = 80;
const uint32_t kProbeWriteTimeoutMs = 500;
// How long the probe waits for replies in total. The next constant limits a single read within
// that time, so several reads fit into one wait.
const uint32_t kProbeWaitMs = 500;
const uint32_t kProbeReadTimeoutMs = 200;
const uint32_t kFiveBaudRecoveryMs = 5000;
// The tester's own address on J1850 PWM, followed by the functional address on which it accepts
// replies; DoJ1850PWMInit hands both to the device.
const uint32_t kPwmNodeAddress = 0xF1;
const uint32_t kPwmFunctionalAddress = 0x6B;

// Flag bits inside a protocol id. The first makes an answer to the Mode $01 PID $00 probe a
// condition of connecting; the other two choose the wake-up done in DoProtocolSpecificInit.
const ObdiiProtocol kObdiiBit = 0x00010000;
const ObdiiProtocol kFiveBaudInitBit = 0x00020000;
const ObdiiProtocol kFastInitBit = 0x00040000;

struct BaudRateRow {
  uint8_t code;
  unsigned long baudRate;
};

// Maps the top byte of a protocol id to bits per second: an id starting with 0x41 runs at 500000.
const BaudRateRow kBaudRates[] = {
    {0x10, 10416}, {0x11, 41666},  {0x12, 83333},   {0x20, 4800},    {0x21, 9600},    {0x22, 10400},
    {0x23, 19200}, {0x40, 1000000}, {0x41, 500000}, {0x42, 250000}, {0x43, 125000},
};

bool IsCanProtocolId(unsigned long protocolId) {
  return protocolId == CAN || protocolId == ISO15765 || protocolId == CAN_PS || protocolId == ISO15765_PS ||
         protocolId == SW_ISO15765_PS || protocolId == SW_CAN_PS;
}

// Tells the host whether the interface is usable, 1 for yes and 0 for no. Without a context there
// is nobody to tell.
void ReportInterfaceState(ObdiiContext* context, uint32_t value) {
  if (context) context->GetHostCallbacks().CallConnectionState(1, value);
}

}  // namespace

// Accepts the same physical codes that GetJ2534ProtocolId maps to a channel. The two must change
// together, or an id would pass here and then fail for want of a channel.
bool ObdiiInterfaceJ2534::IsJ2534SupportedProtocol(ObdiiProtocol protocol) {
  const uint8_t physical = ObdiiGetPhysicalProtocol(protocol);
  return (physical >= 0x10 && physical <= 0x15) || physical == 0x20;
}

// Picks the channel type. Bits 8 to 15 of the id name connector pins; when any is set, the
// pin-switched variant is used. Codes 0x14 and 0x15 share a channel type and differ only in the
// connect flags. A result of 0 means no mapping, which TryToConnectOnProtocol refuses.
unsigned long ObdiiInterfaceJ2534::GetJ2534ProtocolId(ObdiiProtocol protocol) {
  const bool pinSwitched = (protocol & 0x0000FF00) != 0;
  switch (ObdiiGetPhysicalProtocol(protocol)) {
    case 0x10:
      return pinSwitched ? J1850VPW_PS : J1850VPW;
    case 0x11:
      return pinSwitched ? J1850PWM_PS : J1850PWM;
    case 0x12:
    case 0x20:
      return pinSwitched ? ISO9141_PS : ISO9141;
    case 0x13:
      return pinSwitched ? ISO14230_PS : ISO14230;
    case 0x14:
    case 0x15:
      return pinSwitched ? ISO15765_PS : ISO15765;
  }
  return 0;
}

unsigned long ObdiiInterfaceJ2534::GetJ2534ConnectFlags(ObdiiProtocol protocol) {
  return ObdiiGetPhysicalProtocol(protocol) == 0x15 ? CAN_29BIT_ID : 0ul;
}

unsigned long ObdiiInterfaceJ2534::GetJ2534BaudRate(ObdiiProtocol protocol) {
  const uint8_t code = static_cast<uint8_t>(protocol >> 24);
  for (const BaudRateRow& row : kBaudRates) {
    if (row.code == code) return row.baudRate;
  }
  return 0;
}

// Packs the two pins into one value, the first in the high byte: pins 3 and 11 give 0x030B. A
// result of 0 makes ConnectJ2534Device skip pin switching.
uint32_t ObdiiInterfaceJ2534::GetJ2534ProtocolPins(ObdiiProtocol protocol) {
  if ((protocol & 0x0000FF00) == 0) return 0;
  return static_cast<uint32_t>(ObdiiGetProtocolPin1(protocol)) << 8 | ObdiiGetProtocolPin2(protocol);
}

// Brings the whole session up, and on failure undoes the steps already taken in reverse order, so
// that a later call starts from an unloaded library.
ObdiiStatus ObdiiInterfaceJ2534::OpenConnection(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kLevel, "ObdiiInterfaceJ2534::OpenConnection()");
  // The reset is needed after a failed load too, because the device choice may already have set
  // apiVersion_.
  if (!LoadJ2534Library()) {
    ResetJ2534Library();
    return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  }
  if (!OpenJ2534Device()) {
    ResetJ2534Library();
    return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  }
  if (!ReadJ2534Version()) {
    CloseJ2534Device();
    ResetJ2534Library();
    ReportInterfaceState(GetContext(), 0);
    return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  }
  ReportInterfaceState(GetContext(), 1);
  const ObdiiStatus status = TryToConnectWithObdiiProtocol(protocol);
  // No disconnect is needed here: a failed protocol attempt has closed its own channel, leaving
  // only the device and the library.
  if (status != OBDII_STATUS_SUCCESS) {
    CloseJ2534Device();
    ResetJ2534Library();
    return status;
  }
  // Drops what the probe left in the buffers, such as replies from further ECUs, so they are not
  // taken for answers to the first real request.
  if (IoctlJ2534ClearTxBuffer() && IoctlJ2534ClearRxBuffer()) return OBDII_STATUS_SUCCESS;
  DisconnectJ2534Device();
  CloseJ2534Device();
  ResetJ2534Library();
  ClearChannelSettings();
  return OBDII_STATUS_INTERFACE_COMM_FAILURE;
}

// Closes channel, device and library in that order, as each depends on the next. Failures on the
// way are traced but do not stop the rest, and the result is success in any case. With no library
// loaded, only the local state is cleared, so repeated calls do no harm.
ObdiiStatus ObdiiInterfaceJ2534::CloseConnection() {
  ObdiiDebugPrint(kLevel, "ObdiiInterfaceJ2534::CloseConnection()");
  if (library_->IsLoaded()) {
    DisconnectJ2534Device();
    CloseJ2534Device();
  }
  ResetJ2534Library();
  ClearChannelSettings();
  ClearFilterLists();
  return OBDII_STATUS_SUCCESS;
}

void ObdiiInterfaceJ2534::ClearChannelSettings() {
  j2534Protocol_ = 0;
  connectFlags_ = 0;
  baudRate_ = 0;
  canMixedFormat_ = 0;
  connectedProtocol_ = OBDII_PROTOCOL_NONE;
}

void ObdiiInterfaceJ2534::ClearFilterLists() {
  flowFilterResponses_.Clear();
  flowFilterRequests_.Clear();
  mixedPassPatterns_.Clear();
  mixedPassMasks_.Clear();
}

// Checks the device by reading its version, which puts no traffic on the vehicle bus and needs no
// channel.
ObdiiStatus ObdiiInterfaceJ2534::PingInterface() {
  ObdiiDebugPrint(kLevel, "ObdiiInterfaceJ2534::PingInterface()");
  char firmware[kVersionTextBytes] = {};
  char dll[kVersionTextBytes] = {};
  char api[kVersionTextBytes] = {};
  long status = STATUS_NOERROR;
  if (CallReadVersion(firmware, dll, api, status)) {
    ObdiiDebugPrint(kLevel, "Interface ping successful!");
    return OBDII_STATUS_SUCCESS;
  }
  ObdiiDebugPrint(kLevel, "PassThruReadVersion() failed!");
  ObdiiJ2534PrintTranslated(kLevel, "Failed to read version!");
  PrintJ2534Error(kLevel, status);
  ObdiiDebugPrint(kLevel, "Interface ping failed!");
  return OBDII_STATUS_INTERFACE_COMM_FAILURE;
}

// Rebuilds the channel on the protocol found earlier, without searching again. The device is
// closed and reopened only if it no longer answers a ping. A failed attempt leaves
// connectedProtocol_ as it was, so the caller can try again later.
ObdiiStatus ObdiiInterfaceJ2534::ReEstablishVehicleCommunications() {
  ObdiiDebugPrint(kLevel, "ObdiiInterfaceJ2534::ReEstablishVehicleCommunications()");
  if (!library_->IsLoaded()) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  DisconnectJ2534Device();
  if (PingInterface() != OBDII_STATUS_SUCCESS) {
    CloseJ2534Device();
    if (!OpenJ2534Device()) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  }
  if (connectedProtocol_ == OBDII_PROTOCOL_NONE || !TryToConnectOnProtocol(connectedProtocol_)) {
    return OBDII_STATUS_PROTOCOL_DETECTION_ERROR;
  }
  return IoctlJ2534ClearTxBuffer() && IoctlJ2534ClearRxBuffer() ? OBDII_STATUS_SUCCESS
                                                                : OBDII_STATUS_INTERFACE_COMM_FAILURE;
}

// Expands the requested value into concrete ids and tries them in list order; the first that
// connects wins. A list without a supported id yields its own status, so the caller can tell an
// unsuitable interface from a vehicle that did not answer. Unsupported ids in a mixed list fail
// quickly, having no channel type.
ObdiiStatus ObdiiInterfaceJ2534::TryToConnectWithObdiiProtocol(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kLevel, "TryToConnectWithObdiiProtocol(0x%08x)", protocol);
  YArrayUint32 list;
  if (ObdiiGetProtocolIdList(protocol, list) != OBDII_STATUS_SUCCESS) {
    ObdiiDebugPrint(kLevel, "Error adding or expanding special protocol value!!! Failing...");
    return OBDII_STATUS_INVALID_PROTOCOL;
  }
  ObdiiDebugPrint(kLevel, "Will try to connect on the following %u protocols:", list.GetCount());
  bool anySupported = false;
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    const ObdiiProtocol id = *list.GetAt(i);
    ObdiiDebugPrint(kLevel, "%s (0x%08x)", ObdiiGetProtocolName(id), id);
    anySupported = anySupported || IsJ2534SupportedProtocol(id);
  }
  if (!anySupported) {
    ObdiiDebugPrint(kLevel, "Error: this protocol is not (currently) supported by J2534 interfaces.");
    return OBDII_STATUS_DIAGNOSTIC_PROTOCOL_NOT_SUPPORTED;
  }
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    const ObdiiProtocol id = *list.GetAt(i);
    if (TryToConnectOnProtocol(id)) {
      // Stores the concrete id, not the requested value, so that ReEstablishVehicleCommunications
      // returns to exactly this protocol.
      connectedProtocol_ = id;
      return OBDII_STATUS_SUCCESS;
    }
  }
  ClearChannelSettings();
  return OBDII_STATUS_PROTOCOL_DETECTION_ERROR;
}

bool ObdiiInterfaceJ2534::TryToConnectOnProtocol(ObdiiProtocol protocol) {
  ObdiiDebugPrint(kLevel, "TryToConnectOnProtocol(0x%08x)", protocol);
  const unsigned long protocolId = GetJ2534ProtocolId(protocol);
  if (protocolId == 0) {
    ObdiiDebugPrint(kLevel, "Invalid protocol value (%u)", protocol);
    return false;
  }
  // Set before any channel opens, because StartJ2534MsgFilter reads connectFlags_ to decide how it
  // records addresses. The failure paths set it back to 0.
  connectFlags_ = GetJ2534ConnectFlags(protocol);
  baudRate_ = GetJ2534BaudRate(protocol);
  const uint32_t pins = GetJ2534ProtocolPins(protocol);
  const std::string separator(118, '-');
  ObdiiDebugPrint(kLevel, "%s", separator.c_str());
  const char* idKind = !IsCanProtocolId(protocolId) ? "" : (connectFlags_ & CAN_29BIT_ID) ? " (29-bit Id)" : " (11-bit Id)";
  ObdiiDebugPrint(kLevel, "Trying to connect with %s%s...    (Baud Rate: %lu Flags: 0x%08lx Pins: 0x%04x)",
                  GetJ2534ProtocolName(protocolId), idKind, baudRate_, connectFlags_, pins);
  ObdiiDebugPrint(kLevel, "%s", separator.c_str());
  bool connected = false;
  // The table is built on a raw CAN channel that is closed again before the ISO15765 channel
  // opens. It is attempted for every plain ISO15765 id, but an empty result ends the attempt only
  // when the id carries the OBD-II bit. Pin-switched ids skip it.
  if (protocolId == ISO15765 && !BuildCANObdiiEcuTable(connectFlags_, baudRate_, pins) && (protocol & kObdiiBit)) {
    ObdiiDebugPrint(kLevel, "Failed to build CAN OBD-II ECU table for OBD-II protocol!");
    j2534Protocol_ = connectFlags_ = baudRate_ = 0;
    return false;
  }
  if (ConnectJ2534Device(protocolId, connectFlags_, baudRate_, pins)) {
    const char* failure = nullptr;
    // The order matters: the bus must be woken before it can answer, and the filters must be in
    // place before the probe, since a pass-thru channel delivers no vehicle messages without one.
    if (!DoProtocolSpecificInit(protocolId, protocol)) {
      failure = "Failed to do protocol specific initialization, disconnecting!";
    } else if (!ApplyJ2534MessageFilters(protocolId)) {
      failure = "Failed to apply message filters, disconnecting!";
    } else if (!SendJ2534Mode01Pid00Msg(protocolId, protocol)) {
      failure = "Failed to get Mode $01 Pid $00 response, disconnecting!";
    }
    if (failure) {
      ObdiiDebugPrint(kLevel, "%s", failure);
      DisconnectJ2534Device();
    } else {
      connected = true;
    }
  }
  if (!connected) {
    ObdiiDebugPrint(kLevel, "Failed to connect, trying next protocol...");
    j2534Protocol_ = connectFlags_ = baudRate_ = 0;
    return false;
  }
  ObdiiDebugPrint(kLevel, "%s connection successful!", GetJ2534ProtocolName(protocolId));
  j2534Protocol_ = protocolId;
  // The result is not used, so a failure here leaves the connection standing.
  ConfigureKiltrax();
  return true;
}

// Finds which ECUs answer a Mode $01 PID $00 request and stores their addresses in canEcuTable_.
// It works on a channel and filter of its own, and both are gone on every return.
bool ObdiiInterfaceJ2534::BuildCANObdiiEcuTable(unsigned long flags, unsigned long baudRate, uint32_t pins) {
  ObdiiDebugPrint(kLevel, "BuildCANObdiiEcuTable()");
  if (!ConnectJ2534Device(CAN, flags, baudRate, pins)) return false;
  const bool is29Bit = (flags & CAN_29BIT_ID) != 0;
  PASSTHRU_MSG mask = {};
  PASSTHRU_MSG pattern = {};
  mask.ProtocolID = pattern.ProtocolID = CAN;
  mask.TxFlags = pattern.TxFlags = is29Bit ? CAN_29BIT_ID : 0ul;
  // Only the four identifier bytes are compared, not the data that follows them.
  mask.DataSize = pattern.DataSize = 4;
  // The 29-bit filter admits 18 DA F1 xx, replies to tester F1 from any ECU. The 11-bit mask
  // leaves the last four bits free, so 0x7E0 to 0x7EF pass, which covers the replies at 0x7E8 to
  // 0x7EF.
  const unsigned char mask29[] = {0xFF, 0xFF, 0xFF, 0x00}, pattern29[] = {0x18, 0xDA, 0xF1, 0x00};
  const unsigned char mask11[] = {0xFF, 0xFF, 0xFF, 0xF0}, pattern11[] = {0x00, 0x00, 0x07, 0xE0};
  for (int i = 0; i < 4; ++i) {
    mask.Data[i] = is29Bit ? mask29[i] : mask11[i];
    pattern.Data[i] = is29Bit ? pattern29[i] : pattern11[i];
  }
  unsigned long filterId = 0;
  if (!StartJ2534MsgFilter(PASS_FILTER, &mask, &pattern, nullptr, filterId, false)) {
    DisconnectJ2534Device();
    return false;
  }
  PASSTHRU_MSG request = {};
  if (!IoctlJ2534ClearTxBuffer() || !IoctlJ2534ClearRxBuffer() || !GetMode01Pid00Msg(request, CAN) ||
      !WriteJ2534Msg(request, kProbeWriteTimeoutMs)) {
    StopJ2534MsgFilter(filterId);
    DisconnectJ2534Device();
    return false;
  }
  canEcuTable_.Clear();
  YStopwatch watch;
  watch.Start();
  PASSTHRU_MSG reply;
  // Keeps collecting after the first reply, because several ECUs may answer. A read that brings
  // nothing ends the wait early; a message that is no valid reply is skipped.
  while (watch.Update() < kProbeWaitMs) {
    if (!ReadJ2534Msg(reply, kProbeReadTimeoutMs, false)) break;
    if (!IsValidMode01Pid00MsgReply(reply, CAN)) continue;
    // A 29-bit reply 18 DA F1 10 gives the source byte 0x10, while an 11-bit reply 00 00 07 E8
    // gives the whole identifier 0x7E8. An ECU that answers twice is entered once.
    const uint32_t address = is29Bit ? reply.Data[3]
                                     : static_cast<uint32_t>(reply.Data[0]) << 24 | reply.Data[1] << 16 |
                                           reply.Data[2] << 8 | reply.Data[3];
    if (canEcuTable_.Find(address)) continue;
    canEcuTable_.Add(address);
    ObdiiDebugPrint(kLevel, "Found CAN OBD-II ECU address: 0x%02x", address);
  }
  StopJ2534MsgFilter(filterId);
  DisconnectJ2534Device();
  if (canEcuTable_.GetCount() != 0) return true;
  ObdiiDebugPrint(kLevel, "Found no CAN OBD-II ECU addresses!");
  return false;
}

// Does the wake-up the id's flag bits ask for. A failed five-baud attempt blocks the calling
// thread for five seconds, so the next protocol does not meet an ECU still busy with this one. The
// J1850 PWM setup is reached only without the fast-init bit.
bool ObdiiInterfaceJ2534::DoProtocolSpecificInit(unsigned long protocolId, ObdiiProtocol protocol) {
  ObdiiDebugPrint(kLevel, "DoProtocolSpecificInit() ProtocolID = %lu ObdiiProtocol = 0x%08x", protocolId, protocol);
  if ((protocol & kFiveBaudInitBit) && !IoctlJ2534FiveBaudInit(protocolId)) {
    ObdiiDebugPrint(kLevel,
                    "DoProtocolSpecificInit() Failed to do 5 baud init, sleeping for 5 sec. to wait for ECU to go "
                    "back to normal.");
    YSleep(kFiveBaudRecoveryMs);
    return false;
  }
  if (protocol & kFastInitBit) return IoctlJ2534FastInit(protocolId);
  if (ObdiiGetPhysicalProtocol(protocol) == OBDII_PHYSICAL_J1850PWM) return DoJ1850PWMInit(protocolId);
  return true;
}

bool ObdiiInterfaceJ2534::DoJ1850PWMInit(unsigned long protocolId) {
  ObdiiDebugPrint(kLevel, "DoJ1850PWMInit() ProtocolID = %lu", protocolId);
  return IoctlJ2534SetConfig_NodeAddress(kPwmNodeAddress) && IoctlJ2534AddToFunctMsgLookupTable(kPwmFunctionalAddress);
}

// Proves that a vehicle is answering on the channel. Ids without the OBD-II bit succeed at once
// with no traffic, so for them a connection does not show that an ECU is present.
bool ObdiiInterfaceJ2534::SendJ2534Mode01Pid00Msg(unsigned long protocolId, ObdiiProtocol protocol) {
  ObdiiDebugPrint(kLevel, "SendJ2534Mode01Pid00Msg() ProtocolID = %lu ObdiiProtocol = 0x%08x", protocolId, protocol);
  if (!(protocol & kObdiiBit)) {
    ObdiiDebugPrint(kLevel,
                    "SendJ2534Mode01Pid00Msg() This protocol isn't an OBD-II protocol, and requires no Mode $01 Pid "
                    "$00 support. Returning success!");
    return true;
  }
  // A reply left from earlier traffic would otherwise count as the answer to this request.
  if (!IoctlJ2534ClearTxBuffer() || !IoctlJ2534ClearRxBuffer()) return false;
  PASSTHRU_MSG request = {};
  if (!GetMode01Pid00Msg(request, protocolId)) {
    ObdiiDebugPrint(kLevel, "Failed to get Mode $01 Pid $00 message!");
    return false;
  }
  ObdiiDebugPrint(kLevel, "Sending Mode $01 Pid $00 message...");
  if (!WriteJ2534Msg(request, kProbeWriteTimeoutMs)) {
    ObdiiDebugPrint(kLevel, "Failed to send Mode $01 Pid $00 message!");
    return false;
  }
  ObdiiDebugPrint(kLevel, "Waiting for Mode $01 Pid $00 message reply...");
  YStopwatch watch;
  watch.Start();
  PASSTHRU_MSG reply;
  // At least one read is made, and a read without a valid reply does not end the wait. On a silent
  // bus the reads start at about 0, 200 and 400 ms, so the probe gives up after roughly 600 ms.
  do {
    if (ReadJ2534Msg(reply, kProbeReadTimeoutMs, false) && IsValidMode01Pid00MsgReply(reply, protocolId)) {
      ObdiiDebugPrint(kLevel, "Got Mode $01 Pid $00 message reply!");
      return true;
    }
  } while (watch.Update() < kProbeWaitMs);
  return false;
}
