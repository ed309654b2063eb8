/*
 * Opens a diagnostic session on a diagnostic system's ECU and keeps it open, driven by text
 * commands held by that system. ParseDiagnosticSession must run first, since it supplies the start
 * command, keep-alive command and interval. InitializeDiagnosticSession then sends the start
 * request and notes in sessionActive_ whether it was accepted, and DiagnosticSessionWorker refuses
 * to send keep-alives until it was. Each request goes through a short-lived
 * ObdiiDiagnosticSession, so the state that lasts between steps lives in the system object.
 */
#include "engine/ObdiiDiagnosticSession.h"

#include <cstdlib>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiInterface.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiTrace.h"
#include "foundation/YTime.h"

// Both pointers are borrowed and must outlive this object. A null context ends in a communication
// error, but system must not be null because MakeRequest uses it unchecked.
ObdiiDiagnosticSession::ObdiiDiagnosticSession(ObdiiContext* context, ObdiiDiagnosticSystem* system)
    : context_(context), system_(system) {}

ObdiiDiagnosticSession::~ObdiiDiagnosticSession() = default;

ObdiiStatus ObdiiDiagnosticSession::InitializeDiagnosticSession(const char* startCommand) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDiagnosticSession::InitializeDiagnosticSession() strInitCmd = %s\n",
                  startCommand);
  if (YString(startCommand).CompareNoCase("10_92") == 0) return InitMode10(0x92);
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS,
                  "ObdiiDiagnosticSession::InitializeDiagnosticSession() Unknown diagnostic session type!\n");
  return OBDII_STATUS_INVALID_DIAGNOSTIC_SESSION_TYPE;
}

ObdiiStatus ObdiiDiagnosticSession::KeepAliveDiagnosticSession(const char* keepAliveCommand) {
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "ObdiiDiagnosticSession::KeepAliveDiagnosticSession() strKeepAliveCmd = %s\n",
                  keepAliveCommand);
  if (YString(keepAliveCommand).CompareNoCase("$3E") == 0) return KeepAliveMode3E();
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC,
                  "ObdiiDiagnosticSession::KeepAliveDiagnosticSession() Unknown keep alive command!\n");
  return OBDII_STATUS_INVALID_DIAGNOSTIC_SESSION_TYPE;
}

ObdiiMessage ObdiiDiagnosticSession::MakeRequest(uint8_t service, uint8_t subFunction) const {
  // For a "FUNC" system this is the functional address of the open connection, so the request has
  // to be built while connected.
  ObdiiPhysicalMessage request(system_->GetTargetAddress());
  request.AddDataByte(service);
  request.AddDataByte(subFunction);
  const YArrayUint32 ids = system_->GetValidProtocols();
  for (uint32_t i = 0; i < ids.GetCount(); ++i) request.AddValidProtocol(*ids.GetAt(i));
  return request;
}

// Does one blocking exchange and turns each way it can fail into its own status, so a caller can
// tell an unsent request from a silent ECU and from a refusal.
ObdiiStatus ObdiiDiagnosticSession::InitMode10(uint8_t sessionType) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiDiagnosticSession::InitMode10() SessionType = 0x%02x\n", sessionType);
  ObdiiInterface* link = context_ ? context_->GetObdiiLink() : nullptr;
  ObdiiMessage request = MakeRequest(0x10, sessionType);
  ObdiiMessage response;
  ObdiiStatus status = OBDII_STATUS_SUCCESS;
  if (!link || !link->SendMessage(request, true)) {
    status = OBDII_STATUS_COMMUNICATION_ERROR;
  } else if (!link->ReceiveResponse(request, response, -1)) {
    status = OBDII_STATUS_NO_RESPONSE;
  } else if (response.IsNegativeResponse() || response.GetDataByte(1) != sessionType) {
    // A positive answer must also echo the session type in byte 1: 10 92 is confirmed by 50 92,
    // while 50 81 counts as a failed start.
    status = OBDII_STATUS_DIAGNOSTIC_SESSION_INIT_ERROR;
  }
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, status == OBDII_STATUS_SUCCESS
                                            ? "ObdiiDiagnosticSession::InitMode10() Success!\n"
                                            : "ObdiiDiagnosticSession::InitMode10() Failed!\n");
  return status;
}

ObdiiStatus ObdiiDiagnosticSession::KeepAliveMode3E() {
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "ObdiiDiagnosticSession::KeepAliveMode3E()\n");
  ObdiiInterface* link = context_ ? context_->GetObdiiLink() : nullptr;
  ObdiiMessage request = MakeRequest(0x3E, 0x01);
  ObdiiMessage response;
  ObdiiStatus status = OBDII_STATUS_SUCCESS;
  // Set before the send so that it is in place when the answer is awaited. The link may be null
  // here, hence the separate check.
  if (link) link->SetExpectedResponseCount(1);
  if (!link || !link->SendMessage(request, true)) {
    status = OBDII_STATUS_COMMUNICATION_ERROR;
  } else if (!link->ReceiveResponse(request, response, -1)) {
    status = OBDII_STATUS_NO_RESPONSE;
  } else if (response.IsNegativeResponse()) {
    // Unlike InitMode10, no echoed byte is compared; an answer that is not negative is enough.
    status = OBDII_STATUS_GENERAL_RESPONSE;
  }
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, status == OBDII_STATUS_SUCCESS
                                           ? "ObdiiDiagnosticSession::KeepAliveMode3E() Success!\n"
                                           : "ObdiiDiagnosticSession::KeepAliveMode3E() Failed!\n");
  return status;
}

// The session side of a diagnostic system.

void ObdiiDiagnosticSystem::ParseDiagnosticSession(const char* text) {
  YString session(text);
  // Text without both brackets leaves the earlier session settings as they were.
  if (!session.StartsWith('(') || !session.EndsWith(')')) return;
  YString inner = session.Mid(1, session.Length() - 2);
  // The commands are later compared as whole strings, so " $3E" with its blank would not be
  // recognised. "(10_92, $3E, 2000)" becomes "10_92", "$3E" and 2000.
  inner.Replace(" ", "");
  sessionStart_ = inner.BeforeFirst(',');
  YString rest = inner.AfterFirst(',');
  sessionKeepAlive_ = rest.BeforeFirst(',');
  // An interval without digits reads as 0, which makes the worker send no keep-alives.
  sessionInterval_ = static_cast<uint32_t>(strtoul(rest.AfterFirst(','), nullptr, 10));
}

ObdiiStatus ObdiiDiagnosticSystem::InitializeDiagnosticSession() {
  if (sessionStart_.IsEmpty()) return OBDII_STATUS_SUCCESS;
  ObdiiDiagnosticSession session(context_, this);
  const ObdiiStatus status = session.InitializeDiagnosticSession(sessionStart_);
  // A failed restart also clears the flag, which stops the keep-alives of an earlier session.
  sessionActive_ = status == OBDII_STATUS_SUCCESS;
  if (!sessionActive_) {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR,
                    "WARNING: Failed to initialize diagnostic session for diagnostic system \"%s\"! Error: %u",
                    systemName_.c_str(), status);
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "WARNING: Diagnostics for this system may be unavailable!");
  }
  return status;
}

ObdiiStatus ObdiiDiagnosticSystem::DiagnosticSessionWorker() {
  if (sessionStart_.IsEmpty()) return OBDII_STATUS_SUCCESS;
  if (!sessionActive_) return OBDII_STATUS_DIAGNOSTIC_SESSION_INIT_ERROR;
  if (sessionInterval_ == 0) return OBDII_STATUS_SUCCESS;
  const int64_t now = YTimeGetMonotonicMs();
  // The interval is in milliseconds. With the last keep-alive at 10000 and an interval of 2000, a
  // step at 11999 does nothing and one at 12000 sends.
  if (now < lastSessionKeepAliveMs_ + sessionInterval_) return OBDII_STATUS_SUCCESS;
  ObdiiDiagnosticSession session(context_, this);
  const ObdiiStatus status = session.KeepAliveDiagnosticSession(sessionKeepAlive_);
  if (status != OBDII_STATUS_SUCCESS) {
    // The time stays, so the next engine step tries again.
    ObdiiDebugPrint(OBDII_DEBUG_ERROR,
                    "WARNING: Failed to send session keep-alive for diagnostic system \"%s\"! Error: %u",
                    systemName_.c_str(), status);
    ObdiiDebugPrint(OBDII_DEBUG_ERROR, "WARNING: Diagnostics for this system may be unavailable!");
    return status;
  }
  // Uses the time read before the exchange, so a slow answer does not push the next keep-alive
  // back.
  lastSessionKeepAliveMs_ = now;
  return OBDII_STATUS_SUCCESS;
}
