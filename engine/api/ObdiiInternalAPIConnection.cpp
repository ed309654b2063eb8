// The connection life cycle: opening, closing, and the polled engine step
// with its keep-alives and the reconnect flow. Every state change is
// reported through the host's connection-state slot.
#include <strings.h>

#include "engine/ObdiiDataPort.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiInterface.h"
#include "engine/ObdiiInterfaceDummy.h"
#include "engine/ObdiiInterfaceFactory.h"
#include "engine/ObdiiPlugin.h"
#include "engine/ObdiiScanMode.h"
#include "engine/ObdiiTrace.h"
#include "engine/api/ObdiiInternalAPI.h"
#include "foundation/YTime.h"

namespace {

const uint32_t kInterfaceAndVehicle = OBDII_CONNECTION_INTERFACE | OBDII_CONNECTION_VEHICLE;
const uint32_t kAllBits = kInterfaceAndVehicle | OBDII_CONNECTION_RECONNECTING;
// The pause between a failed vehicle ping and the reconnect report.
const uint32_t kLostVehiclePauseMs = 50;

}  // namespace

int32_t ObdiiInternalAPI::ReportConnectionState(uint32_t mask, uint32_t value) {
  return context_.GetHostCallbacks().CallConnectionState(mask, value);
}

ObdiiStatus ObdiiInternalAPI::OpenConnection(const char* interfaceType, const char* interfaceName, const char* portName,
                                             const char* systemId) {
  // A second open would leave the first driver open and lost.
  if (IsConnected()) CloseConnection();
  if (interfaceType && strcasecmp(interfaceType, "DUMMY") == 0) {
    auto* dummy = new ObdiiInterfaceDummy();
    dummy->SetContext(&context_);
    context_.SetObdiiLink(dummy);
    context_.SetActiveDiagnosticSystem(nullptr);
    ReportConnectionState(kInterfaceAndVehicle, OBDII_CONNECTION_INTERFACE);
    StartSessions();
    return OBDII_STATUS_SUCCESS;
  }
  if (ObdiiStatus status = NeedVehicle()) return status;
  ObdiiDiagnosticSystem* system = context_.GetSelectedVehicle().FindDiagnosticSystem(systemId ? systemId : "");
  if (!system) return OBDII_STATUS_INVALID_DIAGNOSTIC_SYSTEM;

  ObdiiInterface* link = nullptr;
  if (portName && strcasecmp(portName, "AUTO") == 0) {
    link = ObdiiCreateInterfaceWithoutPort(interfaceType, interfaceName, &context_);
    if (!link) return OBDII_STATUS_INVALID_INTERFACE_TYPE;
  } else if (ObdiiStatus status = ObdiiCreateInterface(interfaceType, interfaceName, portName, &context_, &link)) {
    return status;
  }

  if (ObdiiStatus status = link->OpenConnection(system->GetProtocol())) return FailOpen(link, false, status);
  context_.SetObdiiLink(link);
  context_.SetActiveDiagnosticSystem(system);
  ObdiiStatus status = system->ApplyMessageFilters();
  if (status == OBDII_STATUS_SUCCESS) {
    const ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
    for (uint32_t i = 0; i < vehicle.GetDiagnosticSystemCount(); ++i) {
      ObdiiDiagnosticSystem* other = vehicle.GetDiagnosticSystem(i);
      if (other != system) other->ApplyMessageFilters();
    }
    status = system->Ping();
  }
  if (status != OBDII_STATUS_SUCCESS) return FailOpen(link, true, status);
  ReportConnectionState(kInterfaceAndVehicle, kInterfaceAndVehicle);
  StartSessions();
  return OBDII_STATUS_SUCCESS;
}

// An interface that opened is closed before it goes, so that its device is
// left as it was found.
ObdiiStatus ObdiiInternalAPI::FailOpen(ObdiiInterface* link, bool opened, ObdiiStatus status) {
  if (opened) link->CloseConnection();
  context_.SetObdiiLink(nullptr);
  context_.SetActiveDiagnosticSystem(nullptr);
  delete link;
  ReportConnectionState(kInterfaceAndVehicle, 0);
  return status;
}

void ObdiiInternalAPI::StartSessions() {
  const ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
  for (uint32_t i = 0; i < vehicle.GetDiagnosticSystemCount(); ++i) {
    vehicle.GetDiagnosticSystem(i)->InitializeDiagnosticSession();
  }
  ForEachPlugin(std::mem_fn(&ObdiiPlugin::OpenConnection));
}

ObdiiStatus ObdiiInternalAPI::CloseConnection() {
  if (ObdiiInterface* link = context_.GetObdiiLink()) {
    link->CloseConnection();
    context_.SetObdiiLink(nullptr);
    delete link;
  }
  context_.SetActiveDiagnosticSystem(nullptr);
  CloseAuxInputs();
  reconnecting_ = false;
  ForEachPlugin(std::mem_fn(&ObdiiPlugin::CloseConnection));
  ReportConnectionState(kAllBits, 0);
  return OBDII_STATUS_SUCCESS;
}

void ObdiiInternalAPI::ReportReconnected() {
  reconnecting_ = false;
  ReportConnectionState(kAllBits, kInterfaceAndVehicle);
}

ObdiiProtocol ObdiiInternalAPI::GetConnectedProtocol() const {
  ObdiiInterface* link = context_.GetObdiiLink();
  return link ? link->GetProtocol() : OBDII_PROTOCOL_NONE;
}

YString ObdiiInternalAPI::GetConnectedPortName() const {
  ObdiiInterface* link = context_.GetObdiiLink();
  return link ? link->GetConnectedPortName() : YString();
}

ObdiiStatus ObdiiInternalAPI::ObdiiWorker() {
  bool failed = false;
  if (ObdiiInterface* link = context_.GetObdiiLink()) {
    if (link->KeepAlive() != OBDII_STATUS_SUCCESS) failed = true;
    {
      // The sessions' keep-alives are the connection's upkeep (the vehicle
      // ping below counts itself); the ping may close the connection.
      const ObdiiInterface::Upkeep upkeep(*link);
      const ObdiiSelectedVehicle& vehicle = context_.GetSelectedVehicle();
      for (uint32_t i = 0; i < vehicle.GetDiagnosticSystemCount(); ++i) {
        if (vehicle.GetDiagnosticSystem(i)->DiagnosticSessionWorker() != OBDII_STATUS_SUCCESS) failed = true;
      }
    }
    // The terminal holds the link: the vehicle ping would throw away the
    // answers to the person's request that are still to be read, and its own
    // answers would show as the bus's traffic.
    if (!TerminalHoldsLink() && !KeepVehicleConnection()) failed = true;
  }
  if (AuxInputsWorker() != OBDII_STATUS_SUCCESS) failed = true;
  if (ForEachPlugin(std::mem_fn(&ObdiiPlugin::Worker)) != OBDII_STATUS_SUCCESS) failed = true;
  // The vehicle may have been lost and the connection closed above.
  if (ObdiiScanMode* scanMode = context_.GetScanMode()) {
    if (scanMode->Worker() != OBDII_STATUS_SUCCESS) failed = true;
  }
  return failed ? OBDII_STATUS_ERROR : OBDII_STATUS_SUCCESS;
}

bool ObdiiInternalAPI::TerminalHoldsLink() const {
  const ObdiiScanMode* scanMode = context_.GetScanMode();
  return scanMode && scanMode->GetKind() == OBDII_SCAN_MODE_TERMINAL && scanMode->GetState() != ScanModeState_Stopped;
}

bool ObdiiInternalAPI::KeepVehicleConnection() {
  ObdiiInterface* link = context_.GetObdiiLink();
  if (link->PingVehicle() == OBDII_STATUS_SUCCESS) {
    // The host shows the reconnect until it hears the vehicle is back.
    if (reconnecting_) ReportReconnected();
    return true;
  }
  reconnecting_ = true;
  const bool interfaceAnswers = link->PingInterface() == OBDII_STATUS_SUCCESS;
  YSleep(kLostVehiclePauseMs);
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS,
                  "ObdiiInternalAPI::ObdiiWorker() VEHICLE CONNECTION HAS BEEN LOST! RECONNECTING...");
  uint32_t state = OBDII_CONNECTION_RECONNECTING;
  if (interfaceAnswers) state |= OBDII_CONNECTION_INTERFACE;
  if (ReportConnectionState(kAllBits, state) == 0) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS,
                    "ObdiiInternalAPI::ObdiiWorker() User has cancelled reconnect. Closing connection.");
    ReportConnectionState(OBDII_CONNECTION_RECONNECTING, 0);
    CloseConnection();
    return false;
  }
  if (link->ReEstablishVehicleCommunications() == OBDII_STATUS_SUCCESS && link->PingVehicle() == OBDII_STATUS_SUCCESS) {
    ReportReconnected();
  }
  return false;
}

ObdiiStatus ObdiiInternalAPI::SendObdiiMessage(uint32_t count, const uint8_t* bytes) {
  if (ObdiiStatus status = NeedVehicleAndConnection()) return status;
  ObdiiInterface* link = context_.GetObdiiLink();
  const ObdiiProtocol protocol = link->GetProtocol();
  const uint8_t physical = ObdiiGetPhysicalProtocol(protocol);
  const uint32_t headerLength = (physical == 0x14 || physical == 0x15) ? 4 : 3;
  if (count < headerLength + 1 || !bytes) return OBDII_STATUS_MESSAGE_TOO_SHORT;
  ObdiiMessage message;
  // A message longer than a message can hold is refused rather than cut.
  if (!message.SetHeaderBytes(headerLength, bytes) ||
      !message.SetDataBytes(count - headerLength, bytes + headerLength)) {
    return OBDII_STATUS_COMMUNICATION_ERROR;
  }
  message.SetValidProtocols(protocol);
  message.SetEcuAddressFromHeaderBytes(protocol);
  message.SetMessageTypeFromHeaderBytes(protocol);
  return link->SendMessage(message, false) ? OBDII_STATUS_SUCCESS : OBDII_STATUS_COMMUNICATION_ERROR;
}

ObdiiStatus ObdiiInternalAPI::SendJ1979Message(uint8_t mode, uint8_t pid) {
  if (ObdiiStatus status = NeedVehicleAndConnection()) return status;
  ObdiiInterface* link = context_.GetObdiiLink();
  ObdiiJ1979Message message(mode, pid);
  message.SetValidProtocols(link->GetProtocol());
  return link->SendMessage(message, true) ? OBDII_STATUS_SUCCESS : OBDII_STATUS_COMMUNICATION_ERROR;
}
