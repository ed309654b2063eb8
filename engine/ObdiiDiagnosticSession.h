#pragma once
// Sends the requests that open and hold a diagnostic session on one
// diagnostic system's ECU: Mode $10 to start it, Mode $3E to keep it alive.
// Made on the stack for one request.
#include <cstdint>

#include "engine/ObdiiStatus.h"

class ObdiiContext;
class ObdiiDiagnosticSystem;
class ObdiiMessage;

class ObdiiDiagnosticSession {
 public:
  ObdiiDiagnosticSession(ObdiiContext* context, ObdiiDiagnosticSystem* system);
  virtual ~ObdiiDiagnosticSession();

  // "10_92" starts a session of type $92; other commands give 114.
  ObdiiStatus InitializeDiagnosticSession(const char* startCommand);
  // "$3E" sends a tester-present request; other commands give 114.
  ObdiiStatus KeepAliveDiagnosticSession(const char* keepAliveCommand);
  ObdiiStatus InitMode10(uint8_t sessionType);
  ObdiiStatus KeepAliveMode3E();

 private:
  // A physical request to the system's target address with its protocols.
  ObdiiMessage MakeRequest(uint8_t service, uint8_t subFunction) const;

  ObdiiContext* context_;
  ObdiiDiagnosticSystem* system_;
};
