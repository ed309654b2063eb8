#pragma once
// The services that read and clear trouble codes: the SAE J1979 emission
// services ($03 stored, $07 pending, $04 clear) and the manufacturer services
// a diagnostic system's mode lists name. Stateless; owned by the context.
// Read routines add what they find to the given list and return 0 once the
// answers are read (none is fine), 200 when the request cannot be sent.
#include <cstdint>

#include "engine/ObdiiStatus.h"
#include "engine/ObdiiTroubleCode.h"

class ObdiiContext;
class ObdiiDiagnosticSystem;
class ObdiiMessage;

class ObdiiDtcServices {
 public:
  ObdiiDtcServices() = default;
  virtual ~ObdiiDtcServices() = default;

  static ObdiiTroubleCode MakeTroubleCode(uint16_t code, uint32_t ecuAddress, uint32_t status);
  // A Ford code is dropped when it is 0, or pending and not also current.
  static bool IsFordCodeExcluded(uint16_t code, const ObdiiTroubleCodeList& current,
                                 const ObdiiTroubleCodeList& pending);
  // The codes of one $43/$47 (or Ford $53) answer: count and pairs on ISO
  // 15765, three pairs on the other protocols; $0000 fillers are skipped.
  static void ParseEmissionCodes(const ObdiiMessage& answer, bool iso15765, uint32_t status,
                                 ObdiiTroubleCodeList& list);

  ObdiiStatus ScanCurrentEmissionsDtcs(ObdiiContext* context, ObdiiTroubleCodeList& list);
  ObdiiStatus ScanPendingEmissionsDtcs(ObdiiContext* context, ObdiiTroubleCodeList& list);
  // 0 only when answers came and every one is a positive answer.
  ObdiiStatus ClearEmissionsDtcs(ObdiiContext* context);

  ObdiiStatus ReadTroubleCodesMode13Ford(ObdiiDiagnosticSystem& system, ObdiiTroubleCodeList& list);
  // ISO 15765 only (else 110).
  ObdiiStatus ReadTroubleCodesMode18Ford(ObdiiDiagnosticSystem& system, ObdiiTroubleCodeList& list);
  // ISO 15765 only (else 110); a record is kept when its status byte has a
  // bit of the mask, with that byte as its status.
  ObdiiStatus ReadTroubleCodesMode18Chrysler(ObdiiDiagnosticSystem& system, ObdiiTroubleCodeList& list,
                                             uint8_t mask);
  // Raw CAN frames from the ECUs of the system's mixed-mode filters, for
  // 500 ms, or 5000 ms once codes arrive, or until an ECU reports it is done.
  ObdiiStatus ReadTroubleCodesGMLAN(ObdiiDiagnosticSystem& system, ObdiiTroubleCodeList& list, uint8_t statusMask);
  ObdiiStatus ReadTroubleCodesMode19GM(ObdiiDiagnosticSystem& system, ObdiiTroubleCodeList& list, bool pending);
  ObdiiStatus ReadTroubleCodesMode19ISO14229(ObdiiDiagnosticSystem& system, ObdiiTroubleCodeList& list,
                                             bool pending);

  // Physical clears: 0 for a positive first answer, 203 for a negative one,
  // 201 when none comes, 200 when the request cannot be sent.
  ObdiiStatus ClearTroubleCodesMode04(ObdiiDiagnosticSystem& system);
  ObdiiStatus ClearTroubleCodesMode14(ObdiiDiagnosticSystem& system);
  ObdiiStatus ClearTroubleCodesByGroupMode14_2ByteGroup(ObdiiDiagnosticSystem& system, uint32_t group);
  ObdiiStatus ClearTroubleCodesByGroupMode14_3ByteGroup(ObdiiDiagnosticSystem& system, uint32_t group);

 private:
  ObdiiStatus ScanEmissionsDtcs(ObdiiContext* context, uint8_t mode, uint32_t status, ObdiiTroubleCodeList& list);
  // Sends the request and passes every positive answer to the parser.
  template <typename Parse>
  static ObdiiStatus ReadAnswers(ObdiiContext* context, ObdiiMessage& request, Parse parse);
  static ObdiiStatus ReadMode18(ObdiiDiagnosticSystem& system, const ObdiiTroubleCodeList* current,
                                const ObdiiTroubleCodeList* pending, uint8_t mask, ObdiiTroubleCodeList& list);
  static ObdiiStatus ClearPhysical(ObdiiDiagnosticSystem& system, ObdiiMessage& request);
};
