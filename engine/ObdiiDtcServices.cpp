/*
 * Reads and clears trouble codes, with one routine for each service variant, and turns answer
 * bytes into ObdiiTroubleCode entries. A read builds its request and hands it to ReadAnswers with
 * a parser for that answer layout; the GMLAN read instead collects frames in its own timed loop.
 * Reads add to the caller's list without clearing it, so several routines can fill one list
 * without duplicates. The Ford reads first scan the emissions codes to learn which ones are merely
 * pending. The clear routines report success only after an answer has confirmed the clear.
 */
#include "engine/ObdiiDtcServices.h"

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiInterface.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiTrace.h"
#include "engine/internal/ObdiiServiceRequest.h"
#include "foundation/YTime.h"

namespace {

// The short limit applies until the first trouble code arrives, the long one afterwards, when the
// ECU is known to be reporting.
const uint32_t kGmlanFirstWindowMs = 500;
const uint32_t kGmlanReportingWindowMs = 5000;
// Sent in the request and expected back as byte 0 of each frame, which ties the frames to this
// read.
const uint8_t kGmlanAnswerId = 0x81;

// Joins two bytes, high byte first: 01 43 gives 0x0143. It checks no length, so the caller has to
// know that index + 1 is within the message.
uint16_t CodeAt(const ObdiiMessage& message, uint32_t index) {
  return static_cast<uint16_t>(message.GetDataByte(index) << 8 | message.GetDataByte(index + 1));
}

}  // namespace

ObdiiTroubleCode ObdiiDtcServices::MakeTroubleCode(uint16_t code, uint32_t ecuAddress, uint32_t status) {
  ObdiiTroubleCode troubleCode;
  troubleCode.SetCode(code);
  troubleCode.SetEcuAddress(ecuAddress);
  troubleCode.SetStatus(status);
  return troubleCode;
}

// The Ford reads mark what they find as stored, so a code that is merely pending has to be
// dropped. A code in both lists is kept, as is one in neither, which is how manufacturer codes get
// through. Code 0 is an empty slot.
bool ObdiiDtcServices::IsFordCodeExcluded(uint16_t code, const ObdiiTroubleCodeList& current,
                                          const ObdiiTroubleCodeList& pending) {
  return code == 0 || (pending.ContainsCode(code) && !current.ContainsCode(code));
}

void ObdiiDtcServices::ParseEmissionCodes(const ObdiiMessage& answer, bool iso15765, uint32_t status,
                                          ObdiiTroubleCodeList& list) {
  // ISO 15765 answers carry a count in byte 1, so 43 02 01 43 01 96 holds codes at bytes 2 and 4.
  // Other protocols send no count but three fixed slots from byte 1, so 43 01 43 00 00 00 00 holds
  // one code and two empty slots.
  const uint32_t first = iso15765 ? 2 : 1;
  const uint32_t count = iso15765 ? answer.GetDataByte(1) : 3;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t at = first + 2 * i;
    // A count beyond the answer's bytes is not believed.
    if (at + 1 >= answer.GetDataByteCount()) break;
    const uint16_t code = CodeAt(answer, at);
    // Empty slots are skipped rather than ending the loop, so a code after one is still found.
    if (code != 0) list.AddUnique(MakeTroubleCode(code, answer.GetEcuAddress(), status));
  }
}

// Success needs one positive answer: a silent or refusing vehicle must not
// read as one without codes (201 without answers, 203 with refusals only).
template <typename Parse>
ObdiiStatus ObdiiDtcServices::ReadAnswers(ObdiiContext* context, ObdiiMessage& request, Parse parse) {
  if (!ObdiiServiceSend(context, request)) return OBDII_STATUS_COMMUNICATION_ERROR;
  ObdiiStatus status = OBDII_STATUS_NO_RESPONSE;
  for (const ObdiiMessage& answer : ObdiiServiceCollect(context, request)) {
    if (answer.IsNegativeResponse()) {
      // A refusal replaces only the no-response status. With one refusing and one positive ECU the
      // result is success in either order.
      if (status == OBDII_STATUS_NO_RESPONSE) status = OBDII_STATUS_GENERAL_RESPONSE;
      continue;
    }
    // The parser may find no codes. Success with nothing added therefore means that the vehicle
    // answered and reported none.
    parse(answer);
    status = OBDII_STATUS_SUCCESS;
  }
  return status;
}

ObdiiStatus ObdiiDtcServices::ScanEmissionsDtcs(ObdiiContext* context, uint8_t mode, uint32_t status,
                                                ObdiiTroubleCodeList& list) {
  ObdiiJ1979Message request = ObdiiServiceJ1979Request({mode});
  // The answer layout depends on the connection, not on the answer itself, so it is looked up once
  // before the exchange. Capturing by reference works because ReadAnswers runs the parser before
  // it returns.
  const bool iso15765 = ObdiiServiceIsIso15765(context);
  return ReadAnswers(context, request,
                     [&](const ObdiiMessage& answer) { ParseEmissionCodes(answer, iso15765, status, list); });
}

ObdiiStatus ObdiiDtcServices::ScanCurrentEmissionsDtcs(ObdiiContext* context, ObdiiTroubleCodeList& list) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ScanCurrentEmissionsDtcs()\n");
  return ScanEmissionsDtcs(context, 0x03, OBDII_DTC_STATUS_STORED, list);
}

ObdiiStatus ObdiiDtcServices::ScanPendingEmissionsDtcs(ObdiiContext* context, ObdiiTroubleCodeList& list) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ScanPendingEmissionsDtcs()\n");
  // Mode $07 shares the answer layout of mode $03; only the status given to the codes differs.
  return ScanEmissionsDtcs(context, 0x07, OBDII_DTC_STATUS_PENDING, list);
}

ObdiiStatus ObdiiDtcServices::ClearEmissionsDtcs(ObdiiContext* context) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ClearEmissionsDtcs()\n");
  ObdiiJ1979Message request = ObdiiServiceJ1979Request({0x04});
  if (!ObdiiServiceSend(context, request)) return OBDII_STATUS_COMMUNICATION_ERROR;
  const std::vector<ObdiiMessage> answers = ObdiiServiceCollect(context, request);
  // A vehicle that does not confirm the clear has not been cleared.
  if (answers.empty()) return OBDII_STATUS_NO_RESPONSE;
  for (const ObdiiMessage& answer : answers) {
    // More than one ECU may answer. A single answer that does not confirm makes the whole clear
    // fail, even if other ECUs have erased their codes.
    if (!answer.IsResponseToRequest(request)) return OBDII_STATUS_UNRECOGNIZED_RESPONSE;
  }
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiDtcServices::ReadTroubleCodesMode13Ford(ObdiiDiagnosticSystem& system, ObdiiTroubleCodeList& list) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ReadTroubleCodesMode13Ford()\n");
  ObdiiContext* context = system.GetContext();
  ObdiiTroubleCodeList current;
  ObdiiTroubleCodeList pending;
  // The results of both scans are ignored on purpose of the filter alone: if they bring no codes,
  // the exclusion drops just code 0 and the mode $13 read still runs.
  ScanCurrentEmissionsDtcs(context, current);
  ScanPendingEmissionsDtcs(context, pending);
  ObdiiMessage request = ObdiiServiceSystemRequest(system, {0x13});
  const bool iso15765 = ObdiiServiceIsIso15765(context);
  return ReadAnswers(context, request, [&](const ObdiiMessage& answer) {
    // Collected separately so that the exclusion is applied before anything reaches the caller's
    // list, which may already hold codes from other routines.
    ObdiiTroubleCodeList found;
    ParseEmissionCodes(answer, iso15765, OBDII_DTC_STATUS_STORED, found);
    for (uint32_t i = 0; i < found.GetCount(); ++i) {
      const ObdiiTroubleCode code = found.GetAt(i);
      if (!IsFordCodeExcluded(code.GetCode(), current, pending)) list.AddUnique(code);
    }
  });
}

// Serves two variants. With current set, pending must be set too, and codes pass the Ford
// exclusion while mask is ignored. With current null, the mask decides and pending is not used.
ObdiiStatus ObdiiDtcServices::ReadMode18(ObdiiDiagnosticSystem& system, const ObdiiTroubleCodeList* current,
                                         const ObdiiTroubleCodeList* pending, uint8_t mask,
                                         ObdiiTroubleCodeList& list) {
  ObdiiMessage request = ObdiiServiceSystemRequest(system, {0x18, 0x00, 0xFF, 0x00});
  return ReadAnswers(system.GetContext(), request, [&](const ObdiiMessage& answer) {
    const uint32_t count = answer.GetDataByte(1);
    for (uint32_t i = 0; i < count; ++i) {
      // Each entry takes three bytes, the code and then its status. A count of 2 puts entries at
      // bytes 2 and 5 and needs eight bytes in total.
      const uint32_t at = 2 + 3 * i;
      // Checks the entry's last byte, so a count larger than the answer ends the loop at the last
      // complete entry.
      if (at + 2 >= answer.GetDataByteCount()) break;
      const uint16_t code = CodeAt(answer, at);
      const uint8_t status = answer.GetDataByte(at + 2);
      if (current) {
        if (!IsFordCodeExcluded(code, *current, *pending)) {
          list.AddUnique(MakeTroubleCode(code, answer.GetEcuAddress(), OBDII_DTC_STATUS_STORED));
        }
      } else if ((status & mask) != 0) {
        // Keeps a code if it shares at least one bit with the mask: with mask 0x0C, status 0x24
        // passes and 0x20 does not. The ECU's own status byte is stored here, whereas the Ford
        // branch stores a fixed value.
        list.AddUnique(MakeTroubleCode(code, answer.GetEcuAddress(), status));
      }
    }
  });
}

ObdiiStatus ObdiiDtcServices::ReadTroubleCodesMode18Ford(ObdiiDiagnosticSystem& system, ObdiiTroubleCodeList& list) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ReadTroubleCodesMode18Ford()\n");
  ObdiiContext* context = system.GetContext();
  // Checked before the two emissions scans, so an unsuitable connection causes no traffic.
  if (!ObdiiServiceIsIso15765(context)) return OBDII_STATUS_INVALID_PROTOCOL;
  ObdiiTroubleCodeList current;
  ObdiiTroubleCodeList pending;
  ScanCurrentEmissionsDtcs(context, current);
  ScanPendingEmissionsDtcs(context, pending);
  return ReadMode18(system, &current, &pending, 0, list);
}

ObdiiStatus ObdiiDtcServices::ReadTroubleCodesMode18Chrysler(ObdiiDiagnosticSystem& system,
                                                             ObdiiTroubleCodeList& list, uint8_t mask) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ReadTroubleCodesMode18Chrysler()\n");
  if (!ObdiiServiceIsIso15765(system.GetContext())) return OBDII_STATUS_INVALID_PROTOCOL;
  // The null lists select the mask branch of ReadMode18.
  return ReadMode18(system, nullptr, nullptr, mask, list);
}

ObdiiStatus ObdiiDtcServices::ReadTroubleCodesGMLAN(ObdiiDiagnosticSystem& system, ObdiiTroubleCodeList& list,
                                                    uint8_t statusMask) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ReadTroubleCodesGMLAN()\n");
  ObdiiContext* context = system.GetContext();
  ObdiiMessage request = ObdiiServiceSystemRequest(system, {0x03, 0xA9, kGmlanAnswerId, statusMask});
  request.SetMixedMode(true);
  if (!ObdiiServiceSend(context, request)) return OBDII_STATUS_COMMUNICATION_ERROR;
  ObdiiInterface* link = ObdiiServiceLink(context);
  // Filled by ApplyMessageFilters from PASS_MIXEDMODE filters. If it is empty, no frame counts and
  // the read ends with no response.
  const YArrayUint32& reporters = system.GetMixedModeAddresses();
  uint32_t window = kGmlanFirstWindowMs;
  // Without a counted frame (not even the done frame) no ECU has answered.
  ObdiiStatus result = OBDII_STATUS_NO_RESPONSE;
  YStopwatch watch;
  watch.Start();
  while (watch.Update() < window) {
    ObdiiMessage message;
    // A receive without a message is not an error; polling goes on until the window closes.
    if (!link->ReceiveMessage(message, -1)) continue;
    const bool counted = message.IsMixedMode() && message.GetDataByte(0) == kGmlanAnswerId &&
                         reporters.Find(message.GetEcuAddress());
    if (!counted) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ReadTroubleCodesGMLAN() Ignoring OBD-II message from ECU $%02X!\n",
                      message.GetEcuAddress());
      continue;
    }
    // Set before the test for the done frame, so an ECU that has no codes and sends only that
    // frame still gives success.
    result = OBDII_STATUS_SUCCESS;
    // The frame 81 00 00 00 FF marks the end of the report and must not be stored as a code.
    if (message.GetDataByte(1) == 0 && message.GetDataByte(2) == 0 && message.GetDataByte(3) == 0 &&
        message.GetDataByte(4) == 0xFF) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ReadTroubleCodesGMLAN() ECU $%02X is done reporting DTCs!\n",
                      message.GetEcuAddress());
      break;
    }
    // The stopwatch is not restarted by the loop; only its limit is raised. If the done frame does
    // not arrive, the read still ends, with the codes gathered so far and success.
    window = kGmlanReportingWindowMs;
    const uint32_t status = (message.GetDataByte(4) & 0x01) ? OBDII_DTC_STATUS_STORED : OBDII_DTC_STATUS_PENDING;
    // The frame comes from a mixed-mode address, so the code is filed under the system's response
    // address instead. In 81 01 43 00 01 the code is 0x0143, and bit 0 of the last byte makes it
    // stored.
    list.AddUnique(MakeTroubleCode(CodeAt(message, 1), system.GetResponseAddress(), status));
  }
  return result;
}

ObdiiStatus ObdiiDtcServices::ReadTroubleCodesMode19GM(ObdiiDiagnosticSystem& system, ObdiiTroubleCodeList& list,
                                                       bool pending) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ReadTroubleCodesMode19GM()\n");
  ObdiiMessage request = ObdiiServiceSystemRequest(system, {0x19, uint8_t(pending ? 0x40 : 0x92), 0xFF, 0x00});
  const uint32_t status = pending ? OBDII_DTC_STATUS_PENDING : OBDII_DTC_STATUS_STORED;
  return ReadAnswers(system.GetContext(), request, [&](const ObdiiMessage& answer) {
    // Each answer carries one code, in bytes 1 and 2. One too short to hold it adds nothing but
    // still counts as a positive answer.
    if (answer.GetDataByteCount() < 3) return;
    const uint16_t code = CodeAt(answer, 1);
    if (code != 0) list.AddUnique(MakeTroubleCode(code, answer.GetEcuAddress(), status));
  });
}

ObdiiStatus ObdiiDtcServices::ReadTroubleCodesMode19ISO14229(ObdiiDiagnosticSystem& system,
                                                             ObdiiTroubleCodeList& list, bool pending) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ReadTroubleCodesMode19ISO14229()\n");
  // The last byte is the status mask, so the ECU makes the selection and the returned codes share
  // one status.
  ObdiiMessage request = ObdiiServiceSystemRequest(system, {0x19, 0x02, uint8_t(pending ? 0x04 : 0x88)});
  const uint32_t status = pending ? OBDII_DTC_STATUS_PENDING : OBDII_DTC_STATUS_STORED;
  return ReadAnswers(system.GetContext(), request, [&](const ObdiiMessage& answer) {
    const uint32_t count = answer.GetDataByteCount();
    // Three header bytes come before records of four bytes. Eleven bytes give (11 - 3) / 4 = 2
    // records, at bytes 3 and 7. The test also keeps count - 3 from wrapping around for answers
    // under three bytes.
    if (count <= 6) return;
    for (uint32_t i = 0; i < (count - 3) / 4; ++i) {
      list.AddUnique(MakeTroubleCode(CodeAt(answer, 3 + 4 * i), answer.GetEcuAddress(), status));
    }
  });
}

// Shared last step of the clears aimed at one system. It waits for a single answer, while
// ClearEmissionsDtcs collects several.
ObdiiStatus ObdiiDtcServices::ClearPhysical(ObdiiDiagnosticSystem& system, ObdiiMessage& request) {
  ObdiiContext* context = system.GetContext();
  if (!ObdiiServiceSend(context, request)) return OBDII_STATUS_COMMUNICATION_ERROR;
  ObdiiMessage answer;
  ObdiiInterface* link = ObdiiServiceLink(context);
  // A vehicle that does not confirm the clear has not been cleared.
  if (!link->ReceiveResponse(request, answer, -1)) return OBDII_STATUS_NO_RESPONSE;
  return answer.IsNegativeResponse() ? OBDII_STATUS_GENERAL_RESPONSE : OBDII_STATUS_SUCCESS;
}

// Sends the same service as ClearEmissionsDtcs, but as a system request and with a refusal
// reported as a general response.
ObdiiStatus ObdiiDtcServices::ClearTroubleCodesMode04(ObdiiDiagnosticSystem& system) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ClearTroubleCodesMode04()\n");
  ObdiiMessage request = ObdiiServiceSystemRequest(system, {0x04});
  return ClearPhysical(system, request);
}

ObdiiStatus ObdiiDtcServices::ClearTroubleCodesMode14(ObdiiDiagnosticSystem& system) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ClearTroubleCodesMode14()\n");
  ObdiiMessage request = ObdiiServiceSystemRequest(system, {0x14});
  return ClearPhysical(system, request);
}

ObdiiStatus ObdiiDtcServices::ClearTroubleCodesByGroupMode14_2ByteGroup(ObdiiDiagnosticSystem& system,
                                                                        uint32_t group) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ClearTroubleCodesByGroupMode14_2ByteGroup()\n");
  // The group goes out high byte first, so 0xFF00 is sent as 14 FF 00. Bits above the lower 16 are
  // dropped.
  ObdiiMessage request = ObdiiServiceSystemRequest(system, {0x14, uint8_t(group >> 8), uint8_t(group)});
  return ClearPhysical(system, request);
}

ObdiiStatus ObdiiDtcServices::ClearTroubleCodesByGroupMode14_3ByteGroup(ObdiiDiagnosticSystem& system,
                                                                        uint32_t group) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ClearTroubleCodesByGroupMode14_3ByteGroup()\n");
  // Same order with three bytes: 0x123456 is sent as 14 12 34 56, and the top eight bits of group
  // are dropped.
  ObdiiMessage request =
      ObdiiServiceSystemRequest(system, {0x14, uint8_t(group >> 16), uint8_t(group >> 8), uint8_t(group)});
  return ClearPhysical(system, request);
}
