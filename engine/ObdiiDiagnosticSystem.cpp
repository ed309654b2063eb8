/*
 * Interprets the text settings of one diagnostic system and applies them to the open connection:
 * addresses, protocol check, message filters, ping and name lookups. Addresses and protocol stay
 * as text and are resolved on each call, so the results follow the connection that is open at that
 * moment. ApplyMessageFilters checks the protocol before it touches the link, and it records the
 * mixed-mode addresses by which the GMLAN trouble-code read recognises its frames, so it has to
 * run before that read. The name lookups use the database pointer, which is null until SetDatabase
 * is called.
 */
#include "engine/ObdiiDiagnosticSystem.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDatabaseAccess.h"
#include "engine/ObdiiInterface.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiTrace.h"
#include "engine/ObdiiTranslateText.h"

namespace {

// 0x7DF is a complete 11-bit CAN identifier, while 0x33 is a one-byte target address. The 29-bit
// CAN case shares 0x33 because its identifier carries the target as one byte.
const uint32_t kFunctionalCanAddress = 0x7DF;
const uint32_t kFunctionalLineAddress = 0x33;

bool IsText(const YString& text, const char* value) { return text.CompareNoCase(value) == 0; }

YString Join(const YArrayString& list) {
  YString joined;
  for (uint32_t i = 0; i < list.GetCount(); ++i) {
    if (i > 0) joined.Append(",");
    joined.Append(list.GetAt(i));
  }
  return joined;
}

// Works on a copy because Replace changes the string in place and the callers pass const text.
YString WithoutSpaces(const YString& text) {
  YString copy(text);
  copy.Replace(" ", "");
  return copy;
}

}  // namespace

ObdiiDiagnosticSystem::ObdiiDiagnosticSystem(ObdiiContext* context)
    : context_(context), database_(nullptr), systemPriority_(0), sessionInterval_(0), sessionActive_(false), lastSessionKeepAliveMs_(0) {}

ObdiiDiagnosticSystem::~ObdiiDiagnosticSystem() = default;

// "$7E0" gives 0x7E0 and "51" gives 51. Since 0 also stands for unusable text, a caller cannot
// tell it from a real address of 0.
uint32_t ObdiiDiagnosticSystem::ParseAddress(const char* text) {
  if (!text || !*text) return 0;
  const bool hex = text[0] == '$';
  const char* digits = hex ? text + 1 : text;
  // strtoul would accept a sign and wrap "-1" to a huge value, so a sign at the start of the
  // digits is refused first.
  if (!*digits || *digits == '-' || *digits == '+') return 0;
  char* end = nullptr;
  // strtoul sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would reject a good number.
  errno = 0;
  unsigned long value = strtoul(digits, &end, hex ? 16 : 10);
  // The range check matters where unsigned long has 64 bits; where it has 32, errno reports the
  // overflow. Trailing characters, even a blank, reject the text.
  if (*end != '\0' || errno != 0 || value > UINT32_MAX) return 0;
  return static_cast<uint32_t>(value);
}

bool ObdiiDiagnosticSystem::IsFunctional() const { return IsText(targetAddress_, "FUNC"); }

uint32_t ObdiiDiagnosticSystem::GetTargetAddress() const {
  if (!IsFunctional()) return ParseAddress(targetAddress_);
  ObdiiInterface* link = context_ ? context_->GetObdiiLink() : nullptr;
  const uint8_t physical = link ? ObdiiGetPhysicalProtocol(link->GetProtocol()) : 0;
  if (physical == OBDII_PHYSICAL_ISO15765_11BIT) return kFunctionalCanAddress;
  // The range test relies on the protocols from J1850VPW to ISO14230 having consecutive values. A
  // new value placed between them would get the line address too.
  if ((physical >= OBDII_PHYSICAL_J1850VPW && physical <= OBDII_PHYSICAL_ISO14230) ||
      physical == OBDII_PHYSICAL_ISO15765_29BIT) {
    return kFunctionalLineAddress;
  }
  if (link)
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Unsupported protocol type in ObdiiDiagnosticSystem::GetTargetAddress()\n");
  return 0;
}

// "FUNC" is not resolved here as it is for the target; it is not a number and gives 0.
uint32_t ObdiiDiagnosticSystem::GetResponseAddress() const { return ParseAddress(responseAddress_); }

YArrayUint32 ObdiiDiagnosticSystem::GetValidProtocols() const {
  YArrayUint32 ids;
  ObdiiGetProtocolIdsByName(protocol_, ids);
  return ids;
}

ObdiiProtocol ObdiiDiagnosticSystem::GetProtocol() const {
  ObdiiProtocol id = 0;
  ObdiiGetProtocolIdByName(protocol_, &id);
  return id;
}

bool ObdiiDiagnosticSystem::IsUsableOnConnection() const {
  ObdiiInterface* link = context_ ? context_->GetObdiiLink() : nullptr;
  YArrayUint32 ids;
  if (!link || ObdiiGetProtocolIdsByName(protocol_, ids) != OBDII_STATUS_SUCCESS) return false;
  return ObdiiIsProtocolInList(ids, link->GetProtocol());
}

// Installs the filters in list order and stops at the first one that fails. Filters set before
// that point are not taken back here.
ObdiiStatus ObdiiDiagnosticSystem::ApplyMessageFilters() {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Applying message filters for diagnostic system '%s'.", systemId_.c_str());
  if (!IsUsableOnConnection()) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Invalid protocol!");
    return OBDII_STATUS_INVALID_PROTOCOL;
  }
  // No null checks are needed, because IsUsableOnConnection returns true only with a context and a
  // link.
  ObdiiInterface* link = context_->GetObdiiLink();
  for (uint32_t i = 0; i < filters_.GetCount(); ++i) {
    const YString& entry = filters_.GetAt(i);
    // An entry such as "FLOW ($7E0, $7E8)" splits into the type "FLOW" and the values 0x7E0 and
    // 0x7E8. Blanks are removed because the type is compared whole and ParseAddress rejects
    // trailing characters.
    const YString type = WithoutSpaces(entry.BeforeFirst('('));
    const YString values = entry.AfterFirst('(');
    const uint32_t first = ParseAddress(WithoutSpaces(values.BeforeFirst(',')));
    const uint32_t second = ParseAddress(WithoutSpaces(values.AfterFirst(',').BeforeFirst(')')));
    ObdiiStatus status;
    if (IsText(type, "PASS")) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Applying filter: PASS($%02X, $%02X)", first, second);
      status = link->SetPassFilter(first, second);
    } else if (IsText(type, "PASS_MIXEDMODE")) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Applying filter: PASS_MIXEDMODE($%02X, $%02X)", first, second);
      status = link->SetPassFilterMixedMode(first, second);
      // Recorded only once the link has accepted the filter. ReadTroubleCodesGMLAN ignores frames
      // from addresses that are not in this list.
      if (status == OBDII_STATUS_SUCCESS) mixedModeAddresses_.Add(first);
    } else if (IsText(type, "FLOW")) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Applying filter: FLOW($%02X, $%02X)", first, second);
      status = link->SetFlowControlFilter(first, second);
    } else {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR,
                      "ERROR: Diagnostic system '%s' contains unknown filter type '%s'. PLEASE NOTIFY TECH SUPPORT!",
                      systemId_.c_str(), type.c_str());
      status = OBDII_STATUS_INVALID_DIAGNOSTIC_SYSTEM;
    }
    if (status != OBDII_STATUS_SUCCESS) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Failed to apply message filter!");
      return status;
    }
  }
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Successfully applied message filters for diagnostic system '%s'.",
                  systemId_.c_str());
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiDiagnosticSystem::Ping(uint32_t* respondingEcu) {
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "DIAGSYS: Pinging ECU for diagnostic system '%s'.", systemId_.c_str());
  // Both ping modes send the same two bytes, 01 00. The mode decides only whether they go out as a
  // functional message or to the system's own target address.
  ObdiiMessage request;
  if (IsText(ecuPingMode_, "OBDII")) {
    request = ObdiiFunctionalMessage();
  } else if (IsText(ecuPingMode_, "01_00")) {
    request = ObdiiPhysicalMessage(GetTargetAddress());
  } else {
    ObdiiDebugPrint(OBDII_DEBUG_ERROR,
                    "ERROR: Diagnostic system '%s' contains unknown ping ECU mode '%s'. PLEASE NOTIFY TECH SUPPORT!",
                    systemId_.c_str(), ecuPingMode_.c_str());
    return OBDII_STATUS_INVALID_DIAGNOSTIC_SYSTEM;
  }
  request.AddDataByte(0x01);
  request.AddDataByte(0x00);
  const YArrayUint32 ids = GetValidProtocols();
  for (uint32_t i = 0; i < ids.GetCount(); ++i) request.AddValidProtocol(*ids.GetAt(i));
  ObdiiInterface* link = context_ ? context_->GetObdiiLink() : nullptr;
  if (!link || !link->SendMessage(request, true)) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "DIAGSYS: Ping failed!");
    return OBDII_STATUS_COMMUNICATION_ERROR;
  }
  ObdiiMessage response;
  // Whatever ReceiveResponse accepts counts as a sign of life; a negative response is not told
  // apart from a positive one.
  if (!link->ReceiveResponse(request, response, -1)) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "DIAGSYS: Ping failed!");
    return OBDII_STATUS_NO_RESPONSE;
  }
  // A functional ping leaves *respondingEcu untouched, since that request is not aimed at one ECU.
  // The caller should set a starting value.
  if (respondingEcu && request.GetMessageType() == OBDII_MESSAGE_PHYSICAL) *respondingEcu = response.GetEcuAddress();
  ObdiiDebugPrint(OBDII_DEBUG_TRAFFIC, "DIAGSYS: Ping successful!");
  return OBDII_STATUS_SUCCESS;
}

bool ObdiiDiagnosticSystem::GetModuleName(uint32_t ecuAddress, YString& name) const {
  const bool own = ecuAddress == GetTargetAddress() || ecuAddress == GetResponseAddress();
  // "@Airbag" names the module directly as "Airbag". The name belongs to this system, so other
  // addresses go on to the table search.
  if (own && moduleNameTables_.GetCount() == 1 && moduleNameTables_.GetAt(0).StartsWith('@')) {
    name = moduleNameTables_.GetAt(0).Mid(1, moduleNameTables_.GetAt(0).Length() - 1);
    return true;
  }
  if (database_ && database_->SearchModuleNameTables(ecuAddress, name, moduleNameTables_)) return true;
  // The name is filled in even though the result is false, so a caller can display it without
  // checking.
  name = Obdii_TranslateText("Unknown Module");
  return false;
}

bool ObdiiDiagnosticSystem::GetTroubleCodeDescription(const char* code, YString& description,
                                                      YString& manufacturer) const {
  // Without a database both output strings keep what the caller put in them, unlike the name in
  // GetModuleName.
  if (database_ == nullptr) return false;
  for (uint32_t i = 0; i < troubleCodeTables_.GetCount(); ++i) {
    if (database_->GetTroubleCodeDescriptionFromTable(code, troubleCodeTables_.GetAt(i), description, manufacturer)) {
      return true;
    }
  }
  return false;
}

void ObdiiDiagnosticSystem::TraceSystem() const {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Loaded diagnostic system: %s", systemId_.c_str());
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "\t System Id: %s", systemId_.c_str());
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "\t Comment: %s", comment_.c_str());
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "\t System Name: %s", systemName_.c_str());
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "\t Manufacturer Name: %s", manufacturerName_.c_str());
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "\t System Priority: %u", systemPriority_);
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "\t Target Address: %s", targetAddress_.c_str());
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "\t Response Address: %s", responseAddress_.c_str());
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "\t Protocol: %s", protocol_.c_str());
  // The lists are held by reference, so tracing copies none of them. Each format must contain
  // exactly one %s, because the loop passes one string.
  const struct {
    const char* format;
    const YArrayString& list;
  } lists[] = {
      {"\t Module Name Tables: %s", moduleNameTables_}, {"\t Scan Modes: %s", scanModes_},
      {"\t Parameter Tables: %s", parameterTables_},    {"\t Trouble Code Tables: %s", troubleCodeTables_},
      {"\t Read DTC Modes: %s", readDtcModes_},         {"\t Pending DTC Modes: %s", pendingDtcModes_},
      {"\t Clear DTC Modes: %s", clearDtcModes_},       {"\t ECU Info Modes: %s", ecuInfoModes_},
  };
  for (const auto& l : lists) ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, l.format, Join(l.list).c_str());
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "\t ECU Ping Mode: %s", ecuPingMode_.c_str());
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "\t Diagnostic Session: Init: %s KeepAlive: %s Interval: %u",
                  sessionStart_.c_str(), sessionKeepAlive_.c_str(), sessionInterval_);
}
