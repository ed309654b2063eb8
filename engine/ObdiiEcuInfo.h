#pragma once
// Vehicle information: which ECUs answer, the VIN (SAE Mode $09 and the GM
// and Ford methods), calibration ids, CVNs and OBD compliance, written as
// module items into a module document (the context's, or the one given to
// ReadVin).
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/ObdiiMessage.h"
#include "engine/ObdiiStatus.h"
#include "foundation/YString.h"

class ObdiiContext;
class ObdiiDiagnosticSystem;
class VehicleModuleInfo;

// Module item data types.
enum : uint32_t {
  OBDII_MODULE_ITEM_VIN = 1,
  OBDII_MODULE_ITEM_CALID = 2,
  OBDII_MODULE_ITEM_CVN = 3,
  OBDII_MODULE_ITEM_OBD_COMPLIANCE = 4,
};

class ObdiiEcuInfo {
 public:
  explicit ObdiiEcuInfo(ObdiiContext* context);
  virtual ~ObdiiEcuInfo() = default;

  ObdiiContext* GetContext() const { return context_; }

  // DetectEcus, ReadVin, ReadCalibrationIds, ReadCalibrationVerificationNumbers
  // and ReadObdCompliance, each followed by the interface's keep-alive; 0.
  ObdiiStatus DetectAll(ObdiiDiagnosticSystem& system);
  // The system's ping; the ECU that answers gets a module.
  ObdiiStatus PingEcu(ObdiiDiagnosticSystem& system);
  // Functional Mode $01 PID $00: every ECU that answers gets a module; 0
  // when the document then holds one, else 201; 200 unsent.
  ObdiiStatus DetectEcus(ObdiiDiagnosticSystem& system);
  // Every VIN method, into `document` (null: the context's document); 0.
  ObdiiStatus ReadVin(ObdiiDiagnosticSystem& system, VehicleModuleInfo* document);
  ObdiiStatus ReadVinSae(ObdiiDiagnosticSystem& system);
  // J1850 VPW only (else 207): blocks 1 to 3 of ECU $10.
  ObdiiStatus ReadVinGmMethod1(ObdiiDiagnosticSystem& system);
  // J1850 VPW only (else 207): $2A identifiers $42-$44 / $6B-$6D of ECU $10.
  ObdiiStatus ReadVinGmMethod2(ObdiiDiagnosticSystem& system);
  ObdiiStatus ReadVinGmMethod3(ObdiiDiagnosticSystem& system);
  // J1850 PWM only (else 207): 17 bytes at offset $80 of the VID block.
  ObdiiStatus ReadVinFordVidBlock(ObdiiDiagnosticSystem& system, bool addressIsHighBytes);
  ObdiiStatus ReadCalibrationIds(ObdiiDiagnosticSystem& system);
  ObdiiStatus ReadCalibrationVerificationNumbers(ObdiiDiagnosticSystem& system);
  // Functional Mode $01 PID $1C: one item per answering ECU; 0 after an
  // answer, 201 without one, 200 unsent.
  ObdiiStatus ReadObdCompliance(ObdiiDiagnosticSystem& system);

  // J1850 PWM only (else 207): `count` bytes from `offset` of ECU $10's VID block.
  ObdiiStatus ReadFordVidBlockBytes(ObdiiDiagnosticSystem& system, std::vector<uint8_t>& bytes, uint32_t offset,
                                    uint32_t count, bool addressIsHighBytes, bool alternativeRequest);
  // At debug level 5 and above: logs the first 256 bytes of the VID block.
  void DumpFordVidBlock(ObdiiDiagnosticSystem& system, bool addressIsHighBytes);

  // Adds a module for the address to the target document unless it has
  // one, named by the first diagnostic system of the vehicle that knows it.
  void EnsureModule(uint32_t ecuAddress);
  // Ensures the module, then adds the item unless it holds an equal one.
  void AddModuleItem(uint32_t ecuAddress, uint32_t dataType, const char* dataName, const char* value);
  // The text of a PID $1C value; "Unknown" for values without one.
  static const char* GetObdComplianceName(uint8_t value);
  // The letters and digits of the text, in order.
  static YString KeepAlphanumerics(const uint8_t* bytes, uint32_t count);
  // True for 17 characters of the VIN alphabet (digits, capitals but I, O, Q).
  static bool IsValidVin(const char* text);
  // The VIN item of the bytes an ECU sent for InfoType $02: the leading NUL
  // padding is stripped; a VIN stays as it is, anything else is kept as the
  // ECU sent it, printable bytes as characters and others as "\xNN".
  static YString FormatVinItem(const std::vector<uint8_t>& bytes);

 private:
  VehicleModuleInfo& Target() const;
  bool IsPhysicalProtocol(uint8_t physical) const;
  ObdiiStatus ReadVinGmIdentifiers(const uint8_t (&identifiers)[3]);
  // One request to ECU $10 and its answer: 200 unsent, 201 no answer, 203 negative.
  ObdiiStatus AskVinEcu(ObdiiProtocol protocol, std::initializer_list<uint8_t> data, ObdiiMessage& answer);

  ObdiiContext* context_;
  VehicleModuleInfo* target_;
};
