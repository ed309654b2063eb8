#pragma once
// What the diagnostic service routines share: building their requests,
// sending them on the open interface and taking the answers.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/ObdiiMessage.h"

class ObdiiContext;
class ObdiiDiagnosticSystem;
class ObdiiInterface;

// The open interface of the context; null when there is none.
ObdiiInterface* ObdiiServiceLink(ObdiiContext* context);
// The low byte of the open interface's protocol id; 0 without one.
uint8_t ObdiiServicePhysicalProtocol(ObdiiContext* context);
bool ObdiiServiceIsIso15765(ObdiiContext* context);

// A functional SAE J1979 request for any OBD-II protocol.
ObdiiJ1979Message ObdiiServiceJ1979Request(std::initializer_list<uint8_t> data);
// A request to one ECU on the given protocols.
ObdiiMessage ObdiiServicePhysicalRequest(uint32_t ecuAddress, ObdiiProtocol protocols,
                                         std::initializer_list<uint8_t> data);
// A request to the system's target address on the system's protocols.
ObdiiMessage ObdiiServiceSystemRequest(const ObdiiDiagnosticSystem& system, std::initializer_list<uint8_t> data);

// False when there is no interface or it could not send.
bool ObdiiServiceSend(ObdiiContext* context, ObdiiMessage& request);
// Every answer (negative ones included) until the interface reports no
// further one, each within the default time-out.
std::vector<ObdiiMessage> ObdiiServiceCollect(ObdiiContext* context, const ObdiiMessage& request);
// The answer of the primary ECU (or the first answer); false when none came.
bool ObdiiServicePrimaryAnswer(ObdiiContext* context, const ObdiiMessage& request, ObdiiMessage& answer);
