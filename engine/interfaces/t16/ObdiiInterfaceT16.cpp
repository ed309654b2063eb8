/*
 * Finds the T16 on USB or a serial port, settles its baud rate and opens and closes the vehicle
 * connection. Opening follows a fixed order: a search if no port is set, a port type check, baud
 * detection, then a first request that settles the protocol. Presence is tested with the battery
 * voltage request, so an interface counts as connected when it answers that. protocol_ stays
 * OBDII_PROTOCOL_NONE until a vehicle answers, and sending and receiving refuse to work before
 * then. The destination address lives in the context's options and is read anew for each frame.
 */
#include "engine/interfaces/t16/ObdiiInterfaceT16.h"

#include <cmath>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiOptions.h"
#include "engine/ObdiiTrace.h"
#include "engine/ports/ObdiiDataPortFactory.h"
#include "engine/ports/ObdiiDataPortRs232Posix.h"
#include "engine/ports/ObdiiSerialPortList.h"

namespace {

const uint32_t kDebug = OBDII_DEBUG_INTERNALS;
const uint32_t kSearch = OBDII_DEBUG_ERROR;

ObdiiInterface* CreateT16(const char* interfaceName, ObdiiDataPort* port) {
  return new ObdiiInterfaceT16(interfaceName && *interfaceName ? interfaceName : "T16", port);
}

// A null port gives false, so callers may use the port once this returns true.
bool IsSupportedPort(const ObdiiDataPort* port) {
  return port && (port->GetPortType() == OBDII_DATA_PORT_RS232 || port->GetPortType() == OBDII_DATA_PORT_T21_USB_HID);
}

}  // namespace

ObdiiInterfaceT16::ObdiiInterfaceT16(const char* interfaceName, ObdiiDataPort* port)
    : ObdiiInterface(interfaceName),
      protocol_(OBDII_PROTOCOL_NONE),
      lastErrorVersion_(0),
      lastCapabilities_(0),
      lastErrorCode_(0),
      lastCommand_(0),
      lastByteCount_(0),
      lastData_{},
      lastWithCount_(false) {
  if (port) SetDataPort(port);
}

ObdiiInterfaceT16::~ObdiiInterfaceT16() = default;

double ObdiiInterfaceT16::ReadDestinationOption() const {
  double value = kDefaultDestination;
  if (GetContext()) GetContext()->GetOptions().GetOptionFloat64(OBDII_OPTION_T16_DESTINATION_ADDRESS, &value);
  return value;
}

void ObdiiInterfaceT16::WriteDestinationOption(double value) {
  if (GetContext()) GetContext()->GetOptions().SetOption(OBDII_OPTION_T16_DESTINATION_ADDRESS, value);
}

// The option truncated to an integer, low 8 bits. A value no integer holds
// (not finite, or beyond 64 bits) is the default address.
uint8_t ObdiiInterfaceT16::DestinationAddress() const {
  const double value = ReadDestinationOption();
  // Converting a double outside the int64_t range is undefined, so such values are caught before
  // the cast; 9.0e18 lies just under 2^63, about 9.22e18.
  if (!std::isfinite(value) || std::fabs(value) >= 9.0e18) return kDefaultDestination;
  // The mask wraps larger values: 290.7 becomes 290, or 0x122, and gives 0x22; -1 gives 0xFF.
  return uint8_t(static_cast<int64_t>(value) & 0xFF);
}

bool ObdiiInterfaceT16::IsUsb() const {
  return GetDataPort() && GetDataPort()->GetPortType() == OBDII_DATA_PORT_T21_USB_HID;
}

// The downcast relies on an RS232 port being an ObdiiDataPortRs232Posix, which is why the port
// type is tested first.
bool ObdiiInterfaceT16::SetSerialRate(uint32_t rate) {
  if (!GetDataPort() || GetDataPort()->GetPortType() != OBDII_DATA_PORT_RS232) return false;
  auto* serial = static_cast<ObdiiDataPortRs232Posix*>(GetDataPort());
  return serial->SetCommParameters(rate, 8, OBDII_PARITY_NONE, 0, false);
}

void ObdiiInterfaceT16::ReportInterface(bool found) {
  if (GetContext()) GetContext()->GetHostCallbacks().CallConnectionState(1, found ? 1 : 0);
}

ObdiiDataPort* ObdiiInterfaceT16::OpenUsbPort() { return ObdiiOpenDataPort("T21-USB-HID"); }

YArrayString ObdiiInterfaceT16::ListSerialPorts() { return ObdiiGetValidRs232Ports(); }

ObdiiDataPort* ObdiiInterfaceT16::OpenSerialPort(const char* name) { return ObdiiOpenRs232DataPort(name); }

// Sends a request without data or count byte and takes one reply, whose first byte must arrive
// within 100 ms. An error response can also be returned as received, so the command is compared
// before data[0] is read. volts may be null, which leaves the plain presence test of
// T16IsInterfaceConnected.
int ObdiiInterfaceT16::T16GetBatteryVoltage(double* volts) {
  if (!T16SendRequestMessage(0x83, 0, nullptr, false)) return 0;
  uint8_t command = 0;
  uint8_t data[14] = {};
  if (!T16ReceiveResponseMessage(command, data, 100) || command != T16_RESPONSE_BATTERY) return 0;
  // One count is 0.23 V: a reading of 52 gives 11.96 V, and the largest, 255, gives 58.65 V.
  if (volts) *volts = data[0] * 0.23;
  return 1;
}

ObdiiStatus ObdiiInterfaceT16::PingInterface() {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceT16::PingInterface()");
  if (T16GetBatteryVoltage(nullptr)) {
    ObdiiDebugPrint(kDebug, "Interface ping successful!");
    return OBDII_STATUS_SUCCESS;
  }
  ObdiiDebugPrint(kDebug, "Interface ping failed!");
  return OBDII_STATUS_INTERFACE_COMM_FAILURE;
}

// Leaves the serial port at the rate that got an answer; 19200 is tried first even if an earlier
// call settled on 9600. A USB port has no rate to find, so one presence test decides.
int ObdiiInterfaceT16::T16DetectBaudRate() {
  ObdiiDebugPrint(kDebug, "T16DetectBaudRate()\n");
  ObdiiDataPort* port = GetDataPort();
  if (port && port->GetPortType() == OBDII_DATA_PORT_RS232) {
    for (const uint32_t rate : {19200u, 9600u}) {
      ObdiiDebugPrint(kDebug, "Trying %u baud...\n", rate);
      if (!SetSerialRate(rate)) continue;
      port->Flush();
      if (T16IsInterfaceConnected()) {
        ObdiiDebugPrint(kDebug, "Baud rate detected!\n");
        return 1;
      }
    }
  } else if (IsUsb() && T16IsInterfaceConnected()) {
    ObdiiDebugPrint(kDebug, "Found T21 USB HID device!\n");
    return 1;
  }
  ObdiiDebugPrint(kDebug, "Baud rate not detected!\n");
  return 0;
}

bool ObdiiInterfaceT16::TrySerialPort(const YString& name) {
  ObdiiDebugPrint(kSearch, "Checking %s...", name.c_str());
  ObdiiDataPort* port = OpenSerialPort(name.c_str());
  if (port) {
    SetDataPort(port);
    if (T16DetectBaudRate()) {
      ObdiiDebugPrint(kSearch, "Found %s interface on %s!", GetInterfaceName().c_str(), name.c_str());
      return true;
    }
    // The silent port is detached again, so a failed search ends with no port and the next
    // T16OpenConnection searches anew.
    SetDataPort(nullptr);
  }
  ObdiiDebugPrint(kSearch, "%s interface not found on %s!", GetInterfaceName().c_str(), name.c_str());
  return false;
}

ObdiiStatus ObdiiInterfaceT16::T16SearchInterface() {
  const char* name = GetInterfaceName().c_str();
  ObdiiDebugPrint(kSearch, "Searching for %s interface...", name);
  ObdiiDebugPrint(kSearch, "Checking USB...");
  if (ObdiiDataPort* port = OpenUsbPort()) {
    SetDataPort(port);
    if (T16DetectBaudRate()) {
      ObdiiDebugPrint(kSearch, "Found %s interface on USB!", name);
      return OBDII_STATUS_SUCCESS;
    }
    SetDataPort(nullptr);
  }
  ObdiiDebugPrint(kSearch, "%s interface not found on USB!", name);
  const YArrayString ports = ListSerialPorts();
  for (uint32_t i = 0; i < ports.GetCount(); ++i) {
    if (TrySerialPort(ports.GetAt(i))) return OBDII_STATUS_SUCCESS;
  }
  return OBDII_STATUS_INTERFACE_NOT_FOUND;
}

ObdiiStatus ObdiiInterfaceT16::T16OpenConnection(ObdiiProtocol hint) {
  ObdiiDebugPrint(kDebug, "T16OpenConnection()\n");
  if (!GetDataPort()) {
    const ObdiiStatus status = T16SearchInterface();
    if (status != OBDII_STATUS_SUCCESS) return status;
  }
  if (!IsSupportedPort(GetDataPort())) {
    ObdiiDebugPrint(kDebug, "The T16 interface doesn't support this data port type!\n");
    return OBDII_STATUS_INVALID_DATA_PORT_TYPE;
  }
  GetDataPort()->Flush();
  // This path also serves a port set beforehand, which has not been probed yet, so detection runs
  // here even after a search that already did it.
  if (!T16DetectBaudRate()) return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  return EstablishConnection(hint);
}

ObdiiStatus ObdiiInterfaceT16::EstablishConnection(ObdiiProtocol hint) {
  ObdiiDebugPrint(kDebug, "ObdiiInterfaceT16::EstablishConnection() ObdiiProtocol = 0x%08x", hint);
  if (!T16IsInterfaceConnected()) {
    ReportInterface(false);
    return OBDII_STATUS_INTERFACE_COMM_FAILURE;
  }
  // The host learns that the interface is present before the vehicle is tried, so it can tell a
  // missing interface from a failed protocol detection.
  ReportInterface(true);
  const ObdiiProtocol protocol = T16InitializeInterface(hint);
  if (protocol == OBDII_PROTOCOL_NONE) return OBDII_STATUS_PROTOCOL_DETECTION_ERROR;
  // Set only after success: a failed attempt keeps the old protocol, which
  // ReEstablishVehicleCommunications passes as the next hint.
  protocol_ = protocol;
  ObdiiDebugPrint(kDebug, "OBD-II connection opened successfully!\n");
  return OBDII_STATUS_SUCCESS;
}

// Nothing is sent and the data port stays set, so a later open skips the search. With protocol_
// back at OBDII_PROTOCOL_NONE, T16SendMessage and T16ReceiveMessage return 0.
ObdiiStatus ObdiiInterfaceT16::T16CloseConnection() {
  ObdiiDebugPrint(kDebug, "T16CloseConnection()\n");
  protocol_ = OBDII_PROTOCOL_NONE;
  lastErrorVersion_ = 0;
  lastCapabilities_ = 0;
  lastErrorCode_ = 0;
  ObdiiDebugPrint(kDebug, "OBD-II connection closed successfully!\n");
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiInterfaceT16::DetectT16(uint32_t destinationAddress) {
  ObdiiDebugPrint(kDebug, "DetectT16() DestinationAddress = 0x%02X\n", destinationAddress & 0xFF);
  ObdiiDataPort* port = GetDataPort();
  if (!IsSupportedPort(port)) {
    ObdiiDebugPrint(kDebug, "The T16 interface doesn't support this data port type!\n");
    return OBDII_STATUS_INVALID_DATA_PORT_TYPE;
  }
  port->Flush();
  const double remembered = ReadDestinationOption();
  // Frames take their destination from this option, so the address under test must be stored
  // before the first request; only its low 8 bits reach the frame.
  WriteDestinationOption(destinationAddress);
  bool detected = false;
  if (IsUsb()) {
    detected = T16IsInterfaceConnected();
  } else {
    ObdiiDebugPrint(kDebug, "Trying 19200 baud...\n");
    if (SetSerialRate(19200)) {
      detected = T16IsInterfaceConnected();
      if (!detected) {
        ObdiiDebugPrint(kDebug, "Trying 9600 baud...\n");
        detected = SetSerialRate(9600) && T16IsInterfaceConnected();
      }
    }
  }
  // Restored whether or not an answer came; the early return above leaves before the option is
  // changed.
  WriteDestinationOption(remembered);
  if (detected) {
    ObdiiDebugPrint(kDebug, "T16 was detected!\n");
    return OBDII_STATUS_SUCCESS;
  }
  ObdiiDebugPrint(kDebug, "T16 not detected!\n");
  return OBDII_STATUS_INTERFACE_COMM_FAILURE;
}

void ObdiiInterfaceT16::DiscardPendingInput() {
  ClearReceivedMessages();
  DropStaleFrames();
}

// Responses the interface still sends for an earlier request (the other
// ECUs' answers to a first request) are read and dropped, so that none is
// taken for the answer to the next one. Bounded: a port that never stops
// talking cannot hold the driver.
void ObdiiInterfaceT16::DropStaleFrames() {
  ObdiiDataPort* port = GetDataPort();
  if (!port) return;
  port->Flush();
  uint8_t buffer[T16_USB_RESPONSE_FRAME_SIZE];
  // At most 64 reads of 16 bytes, 1024 bytes in all; an empty read ends the loop early.
  for (int reads = 0; reads < 64; ++reads) {
    uint32_t count = 0;
    port->ReadBuffer(buffer, sizeof buffer, count);
    if (count == 0) return;
  }
}

void ObdiiInstallT16Driver() { ObdiiRegisterInterfaceDriver("T16", CreateT16); }
