// The mode dispatch of diagnostic systems: each mode name of a system's
// lists selects one service routine, run in list order.
#include <strings.h>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiDiagnosticSystem.h"
#include "engine/ObdiiEcuInfo.h"
#include "engine/ObdiiTrace.h"

// Mode names of one list, with the trace and error lines of its operation.
struct ObdiiDiagnosticModeTable {
  // Ties one mode name to a routine, so a new mode for an existing routine needs only a row.
  struct Row {
    const char* name;
    ObdiiDiagnosticRoutine routine;
    // What the number means depends on the routine. RunRoutine narrows it to a byte, tests it as a
    // flag or passes it whole; routines that take no argument ignore it.
    uint32_t argument;
  };
  // A format with one %s, the system id.
  const char* trace;
  // A format with two %s, the system id and then the mode name; RunModes passes them in that
  // order.
  const char* unknown;
  const Row* rows;
  size_t count;
  // How the routines' statuses make the list's.
  enum Outcome {
    kIgnored,       // always success
    kFirstFailure,  // a clear that failed must not look like a cleared vehicle
    kAnySuccess,    // a read succeeds when one routine was answered, else its first failure
  };
  Outcome outcome;
};

namespace {

typedef ObdiiDiagnosticRoutine R;

const ObdiiDiagnosticModeTable::Row kReadRows[] = {
    {"OBDII", R::ScanCurrentEmissionsDtcs, 0},
    {"MODE$13_FORD", R::ReadTroubleCodesMode13Ford, 0},
    {"MODE$18_FORD", R::ReadTroubleCodesMode18Ford, 0},
    {"MODE$18_CHRYSLER", R::ReadTroubleCodesMode18Chrysler, 0x80},
    {"MODE$A9_GMLAN", R::ReadTroubleCodesGMLAN, 0x12},
    {"MODE$19_GM", R::ReadTroubleCodesMode19GM, 0},
    {"MODE$19_ISO14229", R::ReadTroubleCodesMode19ISO14229, 0},
};
// The Chrysler, GMLAN, GM and ISO14229 rows use the same routines as kReadRows and differ only in
// the argument, for example 0x40 here against 0x12 there for GMLAN. The Ford modes have no row, so
// in a pending list they count as unknown.
const ObdiiDiagnosticModeTable::Row kPendingRows[] = {
    {"OBDII", R::ScanPendingEmissionsDtcs, 0},
    {"MODE$18_CHRYSLER", R::ReadTroubleCodesMode18Chrysler, 0x40},
    {"MODE$A9_GMLAN", R::ReadTroubleCodesGMLAN, 0x40},
    {"MODE$19_GM", R::ReadTroubleCodesMode19GM, 1},
    {"MODE$19_ISO14229", R::ReadTroubleCodesMode19ISO14229, 1},
};
// The group has to fit the width of its routine: 0xFF00 fills two bytes, 0xFFFFFF three.
const ObdiiDiagnosticModeTable::Row kClearRows[] = {
    {"OBDII", R::ClearEmissionsDtcs, 0},
    {"MODE$04", R::ClearTroubleCodesMode04, 0},
    {"MODE$14", R::ClearTroubleCodesMode14, 0},
    {"MODE$14_FF00", R::ClearTroubleCodesByGroupMode14_2ByteGroup, 0xFF00},
    {"MODE$14_FFFFFF", R::ClearTroubleCodesByGroupMode14_3ByteGroup, 0xFFFFFF},
};
// The name OBDII stands in all four tables with a different routine in each, so a mode name has a
// meaning only together with its table.
const ObdiiDiagnosticModeTable::Row kEcuInfoRows[] = {
    {"OBDII", R::DetectAllEcuInformation, 0},
    {"PING", R::PingEcuInformation, 0},
};

// Expands to two initialisers, the array and its row count, so a row added above is counted by
// itself. It works on arrays only, not on pointers.
#define ROWS(rows) rows, sizeof(rows) / sizeof(rows[0])
const ObdiiDiagnosticModeTable kRead = {
    "DIAGSYS: Reading trouble codes on diagnostic system '%s'.",
    "ERROR: Diagnostic system '%s' contains unknown read DTC mode '%s'. PLEASE NOTIFY TECH SUPPORT!", ROWS(kReadRows),
    ObdiiDiagnosticModeTable::kAnySuccess};
const ObdiiDiagnosticModeTable kPending = {
    "DIAGSYS: Reading pending codes on diagnostic system '%s'.",
    "ERROR: Diagnostic system '%s' contains unknown read pending DTC mode '%s'. PLEASE NOTIFY TECH SUPPORT!",
    ROWS(kPendingRows), ObdiiDiagnosticModeTable::kAnySuccess};
const ObdiiDiagnosticModeTable kClear = {
    "DIAGSYS: Clearing trouble codes on diagnostic system '%s'.",
    "ERROR: Diagnostic system '%s' contains unknown clear DTC mode '%s'. PLEASE NOTIFY TECH SUPPORT!",
    ROWS(kClearRows), ObdiiDiagnosticModeTable::kFirstFailure};
const ObdiiDiagnosticModeTable kEcuInfo = {
    "DIAGSYS: Detecting ECU information on diagnostic system '%s'.",
    "ERROR: Diagnostic system '%s' contains unknown ECU info mode '%s'. PLEASE NOTIFY TECH SUPPORT!",
    ROWS(kEcuInfoRows), ObdiiDiagnosticModeTable::kIgnored};
#undef ROWS

}  // namespace

// The read routines all receive the context's one trouble-code list, so the modes of a system work
// on the same list.
ObdiiStatus ObdiiDiagnosticSystem::RunRoutine(ObdiiDiagnosticRoutine routine, uint32_t argument) {
  ObdiiDtcServices& dtc = context_->GetDtcServices();
  ObdiiTroubleCodeList& codes = context_->GetTroubleCodeList();
  ObdiiEcuInfo info(context_);
  switch (routine) {
    case R::ScanCurrentEmissionsDtcs: return dtc.ScanCurrentEmissionsDtcs(context_, codes);
    case R::ScanPendingEmissionsDtcs: return dtc.ScanPendingEmissionsDtcs(context_, codes);
    case R::ReadTroubleCodesMode13Ford: return dtc.ReadTroubleCodesMode13Ford(*this, codes);
    case R::ReadTroubleCodesMode18Ford: return dtc.ReadTroubleCodesMode18Ford(*this, codes);
    case R::ReadTroubleCodesMode18Chrysler:
      return dtc.ReadTroubleCodesMode18Chrysler(*this, codes, static_cast<uint8_t>(argument));
    case R::ReadTroubleCodesGMLAN: return dtc.ReadTroubleCodesGMLAN(*this, codes, static_cast<uint8_t>(argument));
    case R::ReadTroubleCodesMode19GM: return dtc.ReadTroubleCodesMode19GM(*this, codes, argument != 0);
    case R::ReadTroubleCodesMode19ISO14229: return dtc.ReadTroubleCodesMode19ISO14229(*this, codes, argument != 0);
    case R::ClearEmissionsDtcs: return dtc.ClearEmissionsDtcs(context_);
    case R::ClearTroubleCodesMode04: return dtc.ClearTroubleCodesMode04(*this);
    case R::ClearTroubleCodesMode14: return dtc.ClearTroubleCodesMode14(*this);
    case R::ClearTroubleCodesByGroupMode14_2ByteGroup:
      return dtc.ClearTroubleCodesByGroupMode14_2ByteGroup(*this, argument);
    case R::ClearTroubleCodesByGroupMode14_3ByteGroup:
      return dtc.ClearTroubleCodesByGroupMode14_3ByteGroup(*this, argument);
    case R::DetectAllEcuInformation: return info.DetectAll(*this);
    case R::PingEcuInformation: return info.PingEcu(*this);
  }
  // The switch has no default, which lets a compiler warn about an enumerator without a case; only
  // a value outside the cases gets here.
  return OBDII_STATUS_NOT_IMPLEMENTED;
}

// Runs the routines of the listed modes in order and folds their statuses into one as the table's
// outcome says. An empty list runs nothing and returns success for every outcome.
ObdiiStatus ObdiiDiagnosticSystem::RunModes(const ObdiiDiagnosticModeTable& table, const YArrayString& modes) {
  if (!IsUsableOnConnection()) return OBDII_STATUS_INVALID_DIAGNOSTIC_SYSTEM;
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, table.trace, systemId_.c_str());
  ObdiiStatus failure = OBDII_STATUS_SUCCESS;
  bool answered = false;
  for (uint32_t i = 0; i < modes.GetCount(); ++i) {
    const YString& mode = modes.GetAt(i);
    const ObdiiDiagnosticModeTable::Row* row = nullptr;
    for (size_t r = 0; r < table.count && !row; ++r) {
      // Names match without regard to case, and the loop condition stops at the first match.
      if (mode.CompareNoCase(table.rows[r].name) == 0) row = &table.rows[r];
    }
    if (!row) {
      ObdiiDebugPrint(OBDII_DEBUG_ERROR, table.unknown, systemId_.c_str(), mode.c_str());
      // An unknown name ends the run at once, even where the outcome is kIgnored. Routines of
      // earlier modes have already run, and their effects stay.
      return OBDII_STATUS_INVALID_DIAGNOSTIC_SYSTEM;
    }
    // A routine's failure does not stop the others.
    const ObdiiStatus status = RunRoutine(row->routine, row->argument);
    if (status == OBDII_STATUS_SUCCESS) answered = true;
    // Keeps the first failure: the statuses success, A, B leave A here, because only a success is
    // overwritten.
    if (failure == OBDII_STATUS_SUCCESS) failure = status;
  }
  switch (table.outcome) {
    case ObdiiDiagnosticModeTable::kIgnored: return OBDII_STATUS_SUCCESS;
    case ObdiiDiagnosticModeTable::kFirstFailure: return failure;
    case ObdiiDiagnosticModeTable::kAnySuccess: break;
  }
  // For a read, A followed by success gives success, and A followed by B gives A. A clear with A
  // followed by success has already returned A above.
  return answered ? OBDII_STATUS_SUCCESS : failure;
}

ObdiiStatus ObdiiDiagnosticSystem::ReadTroubleCodes() { return RunModes(kRead, readDtcModes_); }
ObdiiStatus ObdiiDiagnosticSystem::ReadPendingTroubleCodes() { return RunModes(kPending, pendingDtcModes_); }
ObdiiStatus ObdiiDiagnosticSystem::ClearTroubleCodes() { return RunModes(kClear, clearDtcModes_); }
ObdiiStatus ObdiiDiagnosticSystem::DetectEcuInformation() { return RunModes(kEcuInfo, ecuInfoModes_); }
