#pragma once
// One diagnostic system of the selected vehicle (from its OBD-II database
// row): the emissions system or a manufacturer system with its own
// addressing, protocol, message filters, ping mode, diagnostic session and
// the service variants its mode names select.
#include <cstdint>

#include "engine/ObdiiProtocol.h"
#include "engine/ObdiiStatus.h"
#include "foundation/YArrayNumeric.h"
#include "foundation/YArrayString.h"
#include "foundation/YString.h"

class ObdiiContext;
class ObdiiDatabaseAccess;
struct ObdiiDiagnosticModeTable;

// The service routines the mode names of a system select.
enum class ObdiiDiagnosticRoutine {
  ScanCurrentEmissionsDtcs,
  ScanPendingEmissionsDtcs,
  ReadTroubleCodesMode13Ford,
  ReadTroubleCodesMode18Ford,
  ReadTroubleCodesMode18Chrysler,  // argument: status mask
  ReadTroubleCodesGMLAN,           // argument: status mask
  ReadTroubleCodesMode19GM,        // argument: pending flag
  ReadTroubleCodesMode19ISO14229,  // argument: pending flag
  ClearEmissionsDtcs,
  ClearTroubleCodesMode04,
  ClearTroubleCodesMode14,
  ClearTroubleCodesByGroupMode14_2ByteGroup,  // argument: group
  ClearTroubleCodesByGroupMode14_3ByteGroup,  // argument: group
  DetectAllEcuInformation,
  PingEcuInformation,
};

class ObdiiDiagnosticSystem {
 public:
  explicit ObdiiDiagnosticSystem(ObdiiContext* context);
  virtual ~ObdiiDiagnosticSystem();

  ObdiiContext* GetContext() const { return context_; }
  // The database the system was loaded from; not owned.
  ObdiiDatabaseAccess* GetDatabase() const { return database_; }
  void SetDatabase(ObdiiDatabaseAccess* database) { database_ = database; }

  const YString& GetSystemId() const { return systemId_; }
  void SetSystemId(const char* text) { systemId_ = text; }
  const YString& GetComment() const { return comment_; }
  void SetComment(const char* text) { comment_ = text; }
  const YString& GetSystemName() const { return systemName_; }
  void SetSystemName(const char* text) { systemName_ = text; }
  const YString& GetManufacturerName() const { return manufacturerName_; }
  void SetManufacturerName(const char* text) { manufacturerName_ = text; }
  uint32_t GetSystemPriority() const { return systemPriority_; }
  void SetSystemPriority(uint32_t priority) { systemPriority_ = priority; }
  const YString& GetTargetAddressText() const { return targetAddress_; }
  void SetTargetAddressText(const char* text) { targetAddress_ = text; }
  const YString& GetResponseAddressText() const { return responseAddress_; }
  void SetResponseAddressText(const char* text) { responseAddress_ = text; }
  const YString& GetProtocolName() const { return protocol_; }
  void SetProtocolName(const char* text) { protocol_ = text; }
  YArrayString& GetMessageFilters() { return filters_; }
  const YArrayUint32& GetMixedModeAddresses() const { return mixedModeAddresses_; }
  YArrayString& GetModuleNameTables() { return moduleNameTables_; }
  YArrayString& GetScanModes() { return scanModes_; }
  YArrayString& GetParameterTables() { return parameterTables_; }
  YArrayString& GetTroubleCodeTables() { return troubleCodeTables_; }
  YArrayString& GetReadDtcModes() { return readDtcModes_; }
  YArrayString& GetPendingDtcModes() { return pendingDtcModes_; }
  YArrayString& GetClearDtcModes() { return clearDtcModes_; }
  YArrayString& GetEcuInfoModes() { return ecuInfoModes_; }
  const YString& GetEcuPingMode() const { return ecuPingMode_; }
  void SetEcuPingMode(const char* text) { ecuPingMode_ = text; }
  const YString& GetSessionStartCommand() const { return sessionStart_; }
  const YString& GetSessionKeepAliveCommand() const { return sessionKeepAlive_; }
  uint32_t GetSessionKeepAliveInterval() const { return sessionInterval_; }
  bool IsSessionActive() const { return sessionActive_; }

  // "FUNC" answers with the functional address of the open connection.
  uint32_t GetTargetAddress() const;
  bool IsFunctional() const;
  uint32_t GetResponseAddress() const;
  // Empty text: 0; "$" and hexadecimal digits; otherwise decimal. Text that
  // is not entirely a number gives 0.
  static uint32_t ParseAddress(const char* text);

  YArrayUint32 GetValidProtocols() const;
  // 1 for ALL_OBDII, 0xFFFFFFFF when the name is not in the protocol table.
  ObdiiProtocol GetProtocol() const;
  // The protocol name is known and the open interface speaks one of its protocols.
  bool IsUsableOnConnection() const;

  ObdiiStatus ApplyMessageFilters();
  // `respondingEcu` receives the answering ECU for the ping mode "01_00".
  ObdiiStatus Ping(uint32_t* respondingEcu = nullptr);

  ObdiiStatus ReadTroubleCodes();
  ObdiiStatus ReadPendingTroubleCodes();
  // Reports the first clear routine that failed, after running them all.
  ObdiiStatus ClearTroubleCodes();
  ObdiiStatus DetectEcuInformation();

  // The module name for the system's own addresses when its module-name
  // list is a single "@name" entry; else the first listed module-name table
  // of its database that covers the address; "Unknown Module" and false
  // otherwise.
  bool GetModuleName(uint32_t ecuAddress, YString& name) const;
  // The first listed trouble-code table of its database that describes the code.
  bool GetTroubleCodeDescription(const char* code, YString& description, YString& manufacturer) const;

  // "(start, keep-alive, interval)"; text without the brackets is ignored.
  void ParseDiagnosticSession(const char* text);
  ObdiiStatus InitializeDiagnosticSession();
  // Keeps the session open; called by every engine step while connected.
  ObdiiStatus DiagnosticSessionWorker();

  void TraceSystem() const;

 protected:
  // Runs one service routine of the context's trouble-code services or of
  // the vehicle-information service; its own status.
  virtual ObdiiStatus RunRoutine(ObdiiDiagnosticRoutine routine, uint32_t argument);

 private:
  ObdiiStatus RunModes(const ObdiiDiagnosticModeTable& table, const YArrayString& modes);

  ObdiiContext* context_;
  ObdiiDatabaseAccess* database_;
  YString systemId_;
  YString comment_;
  YString systemName_;
  YString manufacturerName_;
  uint32_t systemPriority_;
  YString targetAddress_;
  YString responseAddress_;
  YString protocol_;
  YArrayString filters_;
  YArrayUint32 mixedModeAddresses_;
  YArrayString moduleNameTables_;
  YArrayString scanModes_;
  YArrayString parameterTables_;
  YArrayString troubleCodeTables_;
  YArrayString readDtcModes_;
  YArrayString pendingDtcModes_;
  YArrayString clearDtcModes_;
  YArrayString ecuInfoModes_;
  YString ecuPingMode_;
  YString sessionStart_;
  YString sessionKeepAlive_;
  uint32_t sessionInterval_;
  bool sessionActive_;
  int64_t lastSessionKeepAliveMs_;
};
