/*
 * Builds requests for OBD-II services and exchanges them over the link of an engine context. The
 * builders turn a byte list into a J1979 message or a message for one ECU address and set the
 * protocols it is valid for. The exchange helpers look the link up anew on each call, so none of
 * them holds a link that the context has since replaced. A null context or a missing link is an
 * ordinary case here: it gives protocol 0, false or an empty list. Send a request first, then pass
 * the same request to a receive helper, which uses it to find the answers.
 */
#include "engine/internal/ObdiiServiceRequest.h"

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiInterface.h"

ObdiiInterface* ObdiiServiceLink(ObdiiContext* context) { return context ? context->GetObdiiLink() : nullptr; }

uint8_t ObdiiServicePhysicalProtocol(ObdiiContext* context) {
  ObdiiInterface* link = ObdiiServiceLink(context);
  return link ? ObdiiGetPhysicalProtocol(link->GetProtocol()) : 0;
}

bool ObdiiServiceIsIso15765(ObdiiContext* context) {
  const uint8_t physical = ObdiiServicePhysicalProtocol(context);
  return physical == OBDII_PHYSICAL_ISO15765_11BIT || physical == OBDII_PHYSICAL_ISO15765_29BIT;
}

ObdiiJ1979Message ObdiiServiceJ1979Request(std::initializer_list<uint8_t> data) {
  ObdiiJ1979Message request;
  for (uint8_t byte : data) request.AddDataByte(byte);
  request.SetValidProtocols(OBDII_PROTOCOL_ALL_OBDII);
  return request;
}

ObdiiMessage ObdiiServicePhysicalRequest(uint32_t ecuAddress, ObdiiProtocol protocols,
                                         std::initializer_list<uint8_t> data) {
  ObdiiPhysicalMessage request(ecuAddress);
  for (uint8_t byte : data) request.AddDataByte(byte);
  request.SetValidProtocols(protocols);
  return request;
}

// Takes both the address and the protocols from the system, so a system that lists no protocols
// gets a request to which none were added.
ObdiiMessage ObdiiServiceSystemRequest(const ObdiiDiagnosticSystem& system, std::initializer_list<uint8_t> data) {
  ObdiiPhysicalMessage request(system.GetTargetAddress());
  for (uint8_t byte : data) request.AddDataByte(byte);
  const YArrayUint32 ids = system.GetValidProtocols();
  for (uint32_t i = 0; i < ids.GetCount(); ++i) request.AddValidProtocol(*ids.GetAt(i));
  return request;
}

bool ObdiiServiceSend(ObdiiContext* context, ObdiiMessage& request) {
  ObdiiInterface* link = ObdiiServiceLink(context);
  return link && link->SendMessage(request, true);
}

// Receives until the link reports no further answer. An empty list therefore means either that
// nothing answered or that there is no link.
std::vector<ObdiiMessage> ObdiiServiceCollect(ObdiiContext* context, const ObdiiMessage& request) {
  std::vector<ObdiiMessage> answers;
  ObdiiInterface* link = ObdiiServiceLink(context);
  ObdiiMessage answer;
  while (link && link->ReceiveResponse(request, answer, -1)) answers.push_back(answer);
  return answers;
}

bool ObdiiServicePrimaryAnswer(ObdiiContext* context, const ObdiiMessage& request, ObdiiMessage& answer) {
  ObdiiInterface* link = ObdiiServiceLink(context);
  return link && link->ReceiveResponseFromPrimaryEcu(request, answer, -1);
}
