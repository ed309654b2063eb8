#pragma once
// The base of every PID: one parameter the engine samples from the vehicle
// or computes. It holds the PID's identity, presentation settings, where its
// value sits in a response, its enumerated texts, its five optional scripts,
// the ECUs that answer for it, and its latest raw value and value.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ObdiiRawValue.h"
#include "engine/ObdiiStatus.h"
#include "engine/PidValue.h"
#include "foundation/YArrayNumeric.h"
#include "foundation/YString.h"
#include "foundation/YXmlFunctions.h"

class ObdiiContext;
class YScript;
class ObdiiConversionFormula;
class ObdiiDatabaseScriptGlobals;

// Data types of a PID's value.
enum : uint32_t {
  OBDII_DATA_TYPE_UNRECOGNISED = 0,
  OBDII_DATA_TYPE_UNSIGNED = 1,
  OBDII_DATA_TYPE_SIGNED = 2,
  OBDII_DATA_TYPE_BCD = 3,
  OBDII_DATA_TYPE_BOOLEAN = 4,
  OBDII_DATA_TYPE_ASCII = 5,
  OBDII_DATA_TYPE_ENUMERATED = 6,
  OBDII_DATA_TYPE_OTHER = 7,
};

// How a PID's value is requested.
enum : uint32_t {
  OBDII_PID_TYPE_MODE01 = 0x01,
  OBDII_PID_TYPE_MODE22 = 0x22,
  OBDII_PID_TYPE_MODE22_01 = 0x220001,  // Mode $22 with a trailing $01 byte
  OBDII_PID_TYPE_MODE2A = 0x2A,
};

// Parameter types: the database rows' range and the other kinds.
enum : int32_t {
  OBDII_PARAMETER_TYPE_SCRIPT = 2,
  OBDII_PARAMETER_TYPE_PLUGIN = 3,
  OBDII_PARAMETER_TYPE_DATABASE_FIRST = 100,
  OBDII_PARAMETER_TYPE_DATABASE_LAST = 200,
};

// Validation modes.
enum : uint32_t {
  OBDII_VALIDATION_NORMAL = 1,
  OBDII_VALIDATION_AGGRESSIVE = 2,
};

// The five scripts of a PID, in compile order.
enum ObdiiPidScriptKind : uint32_t {
  OBDII_SCRIPT_PRESCAN = 0,
  OBDII_SCRIPT_POSTSCAN = 1,
  OBDII_SCRIPT_PRIMARY_VALIDATE = 2,
  OBDII_SCRIPT_SECONDARY_VALIDATE = 3,
  OBDII_SCRIPT_CONVERSION = 4,
  OBDII_SCRIPT_COUNT = 5,
};

// The script status a run starts with; a conversion script sets
// `Obdii.Status.Success` on success.
inline constexpr int32_t OBDII_SCRIPT_STATUS_ERROR = 10;
inline constexpr int32_t OBDII_SCRIPT_STATUS_SUCCESS = 0;

class ObdiiPid {
 public:
  explicit ObdiiPid(ObdiiContext* context);
  virtual ~ObdiiPid();
  ObdiiPid(const ObdiiPid&) = delete;
  ObdiiPid& operator=(const ObdiiPid&) = delete;

  virtual int32_t GetParameterType();
  virtual bool IsSupported();
  virtual bool HasValidationInfo();
  virtual void ResetValidationInfo();
  virtual void SaveValidationInfo(YXmlNode element);
  virtual void LoadValidationInfo(YXmlNode element);
  virtual ObdiiStatus DefaultPreScan();
  virtual ObdiiStatus DefaultPostScan();
  virtual ObdiiStatus DefaultPrimaryValidate();
  // Both values are the raw quantity: units are the conversion script's work.
  virtual ObdiiStatus DefaultScaleValue();
  // One complete scan outside the scan modes.
  virtual ObdiiStatus ScanValue();

  ObdiiContext* GetContext() const { return context_; }
  const YString& GetDataId() const { return dataId_; }
  void SetDataId(const char* text) { dataId_ = text; }
  const YString& GetUniqueId() const { return uniqueId_; }
  void SetUniqueId(const char* text) { uniqueId_ = text; }
  const YString& GetName() const { return name_; }
  void SetName(const char* text) { name_ = text; }
  const YString& GetDescription() const { return description_; }
  void SetDescription(const char* text) { description_ = text; }
  const YString& GetCategory() const { return category_; }
  void SetCategory(const char* text) { category_ = text; }
  const YString& GetManufacturer() const { return manufacturer_; }
  void SetManufacturer(const char* text) { manufacturer_ = text; }
  void SetParameterType(int32_t type) { parameterType_ = type; }
  uint32_t GetObdiiType() const { return obdiiType_; }
  void SetObdiiType(uint32_t type) { obdiiType_ = type; }
  int32_t GetParameterId() const { return parameterId_; }
  void SetParameterId(int32_t id) { parameterId_ = id; }
  bool IsFunctionallyAddressed() const { return functional_; }
  int32_t GetTargetAddress() const { return targetAddress_; }
  void SetAddressing(bool functional, int32_t targetAddress) {
    functional_ = functional;
    targetAddress_ = targetAddress;
  }
  int32_t GetPidLength() const { return pidLength_; }
  int32_t GetStartByte() const { return startByte_; }
  int32_t GetStartBit() const { return startBit_; }
  int32_t GetBitLength() const { return bitLength_; }
  void SetPosition(int32_t pidLength, int32_t startByte, int32_t startBit, int32_t bitLength);
  uint32_t GetDataType() const { return dataType_; }
  void SetDataType(uint32_t type) { dataType_ = type; }
  YArrayUint32 GetProtocolIds() const { return protocolIds_; }
  void SetProtocolIds(const YArrayUint32& ids) { protocolIds_ = ids; }
  const YString& GetEnglishUnits() const { return englishUnits_; }
  void SetEnglishUnits(const char* text) { englishUnits_ = text; }
  const YString& GetMetricUnits() const { return metricUnits_; }
  void SetMetricUnits(const char* text) { metricUnits_ = text; }
  // The defaults that ResetState copies into the working settings.
  int32_t GetDefaultEnglishPrecision() const { return defaultEnglishPrecision_; }
  int32_t GetDefaultMetricPrecision() const { return defaultMetricPrecision_; }
  void SetDefaults(int32_t englishPrecision, int32_t metricPrecision, int32_t priority);
  const YString& GetScript(ObdiiPidScriptKind kind) const { return scripts_[kind]; }
  void SetScript(ObdiiPidScriptKind kind, const char* text) { scripts_[kind] = text; }

  // Enumerated texts: ranges in the order added, and a default.
  void AddEnumValue(uint32_t low, uint32_t high, const char* text);
  void SetEnumDefault(const char* text);
  uint32_t GetEnumValueCount() const { return static_cast<uint32_t>(enumValues_.size()); }
  // The first range holding the value, else the default, else "Unknown ENM Value".
  YString LookupEnumString(uint32_t value) const;

  int32_t GetEnglishPrecision() const { return englishPrecision_; }
  void SetEnglishPrecision(int32_t digits) { englishPrecision_ = digits; }
  int32_t GetMetricPrecision() const { return metricPrecision_; }
  void SetMetricPrecision(int32_t digits) { metricPrecision_ = digits; }
  int32_t GetPriority() const { return priority_; }
  void SetPriority(int32_t priority) { priority_ = priority; }
  int32_t GetUnitSystem() const { return unitSystem_; }
  void SetUnitSystem(int32_t system) { unitSystem_ = system; }
  bool IsFreezeFrameScan() const { return freezeFrameScan_; }
  uint32_t GetFreezeFrameNumber() const { return freezeFrameNumber_; }
  uint32_t GetValidationMode() const { return validationMode_; }
  void SetValidationMode(uint32_t mode) { validationMode_ = mode; }
  const ObdiiRawValue& GetRawValue() const { return rawValue_; }
  void SetRawValue(const ObdiiRawValue& value) { rawValue_ = value; }
  const PidValue& GetPidValue() const { return value_; }
  PidValue& GetPidValue() { return value_; }
  void SetPidValue(const PidValue& value) { value_ = value; }
  int32_t GetScriptStatus() const { return scriptStatus_; }
  void SetScriptStatus(int32_t status) { scriptStatus_ = status; }

  // Working settings back to the defaults; valid ECUs, raw value and value
  // emptied; script status 10.
  void ResetState();

  // Valid ECUs: unique addresses in the order they answered, each with the
  // raw value of its answer when one was taken.
  void ClearValidEcus() { validEcus_.clear(); }
  YArrayUint32 GetValidEcuList() const;
  uint32_t GetValidEcuCount() const { return static_cast<uint32_t>(validEcus_.size()); }
  // 0 when the index is out of range.
  uint32_t GetValidEcu(uint32_t index) const;
  void AddValidEcu(uint32_t address, const ObdiiRawValue& raw);
  void AddValidEcuAddress(uint32_t address);
  bool GetValidEcuRawValue(uint32_t address, ObdiiRawValue& raw) const;
  void RemoveValidEcu(uint32_t address);
  // The primary ECU address (option 5) when it is one of the valid ECUs, so
  // that its answer is the one to take; else 0 (any ECU's answer).
  uint32_t GetPrimaryValidEcu() const;

  // Compiles the scripts not yet compiled; 403 at the first failure.
  ObdiiStatus CompileScripts();
  ObdiiStatus PreScan();
  ObdiiStatus PostScan();
  ObdiiStatus PrimaryValidate();
  void SecondaryValidate();
  // The value from the raw value: the conversion script's, else by data
  // type. A script that is plain arithmetic is worked out without the script
  // engine, with the same results.
  ObdiiStatus ScaleValue();
  // Runs the compiled script of the kind for this PID: its result is the
  // script status the script leaves, 407 when the run fails. A failure is
  // said once (ReportScriptFailure); the steps above run it with the errors
  // of the natives it calls held as its reason.
  ObdiiStatus RunScript(ObdiiPidScriptKind kind);
  // The facade's scan of one PID; freeze-frame scans only for database PIDs.
  ObdiiStatus Scan(bool freezeFrame, uint32_t freezeFrameNumber);

 protected:
  // The start of the running scan (0 when none runs), from which raw values
  // and values take their time stamps.
  int64_t GetScanStartTime() const;
  // A failure of the script of the kind, at debug level 1 naming the PID
  // ("PID <id> (<name>): <reason>"), said once until that script succeeds
  // (ClearScriptFailure) or fails for another reason: a scan runs the
  // scripts in every frame, and a sensor that is not available answers so
  // at every scan.
  void ReportScriptFailure(ObdiiPidScriptKind kind, const YString& reason);
  void ClearScriptFailure(ObdiiPidScriptKind kind) { reportedFailures_[kind].Clear(); }

 private:
  struct EnumValue {
    uint32_t low;
    uint32_t high;
    YString text;
  };
  struct ValidEcu {
    uint32_t address;
    std::unique_ptr<ObdiiRawValue> raw;
  };
  ValidEcu* FindValidEcu(uint32_t address);
  const ValidEcu* FindValidEcu(uint32_t address) const;
  void ReleaseScripts();
  // The parameter script set's globals; null without the script engine.
  ObdiiDatabaseScriptGlobals* ScriptGlobals() const;
  // The run's result from the script status the script of the kind left.
  ObdiiStatus ScriptStatusResult(ObdiiPidScriptKind kind);
  // RunScript as a step of a scan runs it.
  ObdiiStatus ScanScript(ObdiiPidScriptKind kind);

  ObdiiContext* context_;
  YString dataId_;
  YString uniqueId_;
  YString name_;
  YString description_;
  YString category_;
  YString manufacturer_;
  int32_t parameterType_ = 0;
  uint32_t obdiiType_ = 0;
  int32_t parameterId_ = -1;
  bool functional_ = false;
  int32_t targetAddress_ = 0;
  int32_t pidLength_ = 0;
  int32_t startByte_ = 0;
  int32_t startBit_ = 0;
  int32_t bitLength_ = 0;
  uint32_t dataType_ = OBDII_DATA_TYPE_UNRECOGNISED;
  YArrayUint32 protocolIds_;
  YString englishUnits_;
  YString metricUnits_;
  int32_t defaultEnglishPrecision_ = 6;
  int32_t defaultMetricPrecision_ = 6;
  int32_t defaultPriority_ = 1;
  YString scripts_[OBDII_SCRIPT_COUNT];
  std::vector<EnumValue> enumValues_;
  bool hasEnumDefault_ = false;
  YString enumDefault_;
  int32_t englishPrecision_ = 6;
  int32_t metricPrecision_ = 6;
  int32_t priority_ = 1;
  int32_t unitSystem_ = 0;
  bool freezeFrameScan_ = false;
  uint32_t freezeFrameNumber_ = 0;
  uint32_t validationMode_ = 0;
  std::vector<ValidEcu> validEcus_;
  std::unique_ptr<YScript> compiled_[OBDII_SCRIPT_COUNT];
  std::unique_ptr<ObdiiConversionFormula> conversionFormula_;
  ObdiiRawValue rawValue_;
  PidValue value_;
  int32_t scriptStatus_ = OBDII_SCRIPT_STATUS_ERROR;
  // Per script kind, the failure said last; empty since it succeeded.
  YString reportedFailures_[OBDII_SCRIPT_COUNT];
};
