// The worker's trouble-code commands: reading the stored and pending codes,
// clearing them, the extra trouble-code information and a code's
// description from the OBD-II databases.
#include <cmath>
#include <cstdint>
#include <limits>

#include <wx/intl.h>

#include "app/status/DebugLog.h"
#include "app/status/StatusReporter.h"
#include "app/worker/Obd2Thread.h"
#include "app/worker/TroubleCodeSource.h"
#include "app/worker/internal/Obd2ThreadState.h"

namespace {

// Reads, clears and explains trouble codes and posts each result to the GUI as one event.
// ScanTroubleCodes reads the stored codes and then the pending ones through the TroubleCodeSource
// interface, so the reading and copying work with any source and not only the engine. Each read is
// followed at once by its copy, because the count and the codes are asked for without saying which
// of the two reads is meant. The extra information is gathered PID by PID, each item with a flag
// that says whether it was read.
YString Translated(const char* text) { return ToYString(wxGetTranslation(text)); }

// The status number and its text are filled in after the lookup, so the sentence and its
// translations need a %u and then a %s.
void LogFailure(const char* sentence, ObdiiStatus status) {
  LogText(LogError, wxString::Format(wxGetTranslation(sentence), status, Obd2Thread::GetErrorText(status)));
}

class EngineTroubleCodes : public TroubleCodeSource {
 public:
  ObdiiStatus ReadTroubleCodes() override { return Engine().ReadTroubleCodes(); }
  ObdiiStatus ReadPendingTroubleCodes() override { return Engine().ReadPendingTroubleCodes(); }
  uint32_t GetTroubleCodeCount() override { return Engine().GetTroubleCodeCount(); }
  ObdiiStatus GetTroubleCode(uint32_t index, YString& code, YString& description, uint32_t& ecuAddress) override {
    return Engine().GetTroubleCode(index, code, description, ecuAddress);
  }
};

// One half of the read: the engine's read, its log line and the copy.
struct CodeRead {
  // Points to a virtual function, so a call through it runs the override of the source at hand.
  ObdiiStatus (TroubleCodeSource::*read)();
  const char* failure;
  const char* found;
  bool pending;
  void (ObdTroubleCodesEvent::*setStatus)(const uint32_t&);
};

// The order here is the order of the reads. The failure texts take a number and a text, the found
// texts only the count.
const CodeRead kCodeReads[] = {
    {&TroubleCodeSource::ReadTroubleCodes, wxTRANSLATE("Failed to read stored diagnostic trouble codes! Error %u: %s"),
     wxTRANSLATE("Found %u stored trouble codes.\n"), false, &ObdTroubleCodesEvent::SetStoredStatus},
    {&TroubleCodeSource::ReadPendingTroubleCodes,
     wxTRANSLATE("Failed to read pending diagnostic trouble codes! Error %u: %s"),
     wxTRANSLATE("Found %u pending trouble codes.\n"), true, &ObdTroubleCodesEvent::SetPendingStatus},
};

// The extra-information numbers: the PID and the event's value and read-flag setters.
struct ExtraInfoCount {
  const char* uniqueId;
  void (ObdDtcExtraInfoEvent::*setValue)(const int32_t&);
  void (ObdDtcExtraInfoEvent::*setRead)(const bool&);
};

// The two setters of a row must belong to the same quantity, since the value and its flag are set
// as a pair.
const ExtraInfoCount kExtraInfoCounts[] = {
    {"SAE.MIL_DIST", &ObdDtcExtraInfoEvent::SetDistanceWithMilOn, &ObdDtcExtraInfoEvent::SetDistanceWithMilOnRead},
    {"SAE.WARM_UPS", &ObdDtcExtraInfoEvent::SetWarmUpsSinceClear, &ObdDtcExtraInfoEvent::SetWarmUpsSinceClearRead},
    {"SAE.CLR_DIST", &ObdDtcExtraInfoEvent::SetDistanceSinceClear, &ObdDtcExtraInfoEvent::SetDistanceSinceClearRead},
    {"SAE.MIL_TIME", &ObdDtcExtraInfoEvent::SetTimeWithMilOn, &ObdDtcExtraInfoEvent::SetTimeWithMilOnRead},
    {"SAE.CLR_TIME", &ObdDtcExtraInfoEvent::SetTimeSinceClear, &ObdDtcExtraInfoEvent::SetTimeSinceClearRead},
};

// The false asks for the live value, where the freeze-frame scan passes true. The value may be
// used only if this returns true.
bool ScanLive(const char* uniqueId, PidValue& value) {
  return Engine().ParameterScanByUniqueId(uniqueId, value, false, 0) == OBDII_STATUS_SUCCESS;
}

}  // namespace

// Find gives a position, so 0 is a hit too: the text "On" is found at 0 and counts as on, while
// "Off" does not contain it.
bool IsMilOnText(const YString& metricText) { return metricText.Find("On") >= 0; }

bool TruncateExtraInfoCount(const PidValue& value, int32_t& count) {
  // The fraction is dropped before the range is tested: 12.9 becomes 12, and -0.5 becomes zero and
  // is accepted, while -1 is refused.
  const double number = std::trunc(value.metricValue);
  // The test must come before the cast, which is undefined for a number outside the range. NaN and
  // infinity come through trunc unchanged and are caught here; 2147483647 is accepted and
  // 2147483648 is not. A refusal leaves count as it was.
  if (!std::isfinite(number) || number < 0 || number > std::numeric_limits<int32_t>::max()) return false;
  count = static_cast<int32_t>(number);
  return true;
}

void Obd2Thread::ScanTroubleCodes(const ObdCmdReadTroubleCodesEvent&) {
  StatusReporter status(Translated("Scanning Diagnostic Trouble Codes..."));
  ObdTroubleCodesEvent result;
  EngineTroubleCodes engine;
  ReadTroubleCodes(result, engine);
  status.End();
  PostToGui(result);
}

void Obd2Thread::ReadTroubleCodes(ObdTroubleCodesEvent& result, TroubleCodeSource& source) {
  for (const CodeRead& half : kCodeReads) {
    const ObdiiStatus status = (source.*half.read)();
    (result.*half.setStatus)(status);
    // One failed half does not stop the other: if the stored read fails and the pending one finds
    // two codes, the event carries the failed status and the two pending codes.
    if (status != OBDII_STATUS_SUCCESS) {
      LogFailure(half.failure, status);
      continue;
    }
    LogText(LogMessage, wxString::Format(wxGetTranslation(half.found), source.GetTroubleCodeCount()));
    CopyTroubleCodes(result, half.pending, source);
  }
}

void Obd2Thread::CopyTroubleCodes(ObdTroubleCodesEvent& result, bool pending, TroubleCodeSource& source) {
  for (uint32_t i = 0; i < source.GetTroubleCodeCount(); ++i) {
    // A new item in each round, so no text or address is carried over from the code before.
    TroubleCodeItem item;
    source.GetTroubleCode(i, item.code, item.description, item.ecuAddress);
    if (pending)
      result.AddPendingTroubleCode(item);
    else
      result.AddStoredTroubleCode(item);
  }
}

void Obd2Thread::ClearTroubleCodes() {
  StatusReporter status(Translated("Clearing Diagnostic Trouble Codes..."));
  const ObdiiStatus cleared = Engine().ClearTroubleCodes();
  if (cleared != OBDII_STATUS_SUCCESS) LogFailure("Failed to clear diagnostic trouble codes! Error %u: %s", cleared);
  status.End();
  // Posted after a failure as well, with false.
  PostToGui(ObdTroubleCodesClearedEvent(cleared == OBDII_STATUS_SUCCESS));
}

void Obd2Thread::ReadMiscTroubleCodeInfo() {
  StatusReporter status(Translated("Retrieving Misc Diagnostic Trouble Code Info..."));
  ObdDtcExtraInfoEvent result;
  // All the scans below share this value, so it is read only right after a scan that succeeded.
  PidValue value;
  // If the scan fails, neither setter is called, which keeps a lamp that is off apart from one
  // whose state is not known.
  if (ScanLive("SAE.MIL", value)) {
    result.SetMilOn(IsMilOnText(value.metricText));
    result.SetMilOnRead(true);
  }
  // The code that stored the freeze frame is a freeze-frame PID (service
  // $02); vehicles that do not answer it live hold it in frame 0. Where the
  // validated bitmaps say no ECU serves it live, frame 0 is asked first:
  // the live request would wait out the answer time for nothing.
  ObdiiParameterInfo info{};
  // A PID the engine cannot look up is tried live first too; frame 0 goes first only if the lookup
  // succeeds and supported is 0.
  const bool liveFirst =
      Engine().ParameterGetInfo("SAE.DTCFRZF", info) != OBDII_STATUS_SUCCESS || info.supported != 0;
  const auto scanFrozen = [&value] {
    return Engine().ParameterScanByUniqueId("SAE.DTCFRZF", value, true, 0) == OBDII_STATUS_SUCCESS;
  };
  // The second way is tried only if the first one fails, so the value comes from the scan that
  // answered.
  if (liveFirst ? ScanLive("SAE.DTCFRZF", value) || scanFrozen() : scanFrozen() || ScanLive("SAE.DTCFRZF", value)) {
    result.SetFreezeFrameCode(value.metricText);
    result.SetFreezeFrameCodeRead(true);
  }
  for (const ExtraInfoCount& field : kExtraInfoCounts) {
    int32_t count = 0;
    // The scan has to stand first, since it fills the value that is then converted. A number that
    // is refused, such as -1, leaves the value and its flag unset, just like a missing answer.
    if (ScanLive(field.uniqueId, value) && TruncateExtraInfoCount(value, count)) {
      (result.*field.setValue)(count);
      (result.*field.setRead)(true);
    }
  }
  status.End();
  PostToGui(result);
}

// The code and the manufacturers go to the engine as they came in the command. No status is
// returned, so a description event is posted for each request.
void Obd2Thread::LookupTroubleCodeDescription(const ObdCmdLookupDtcDescriptionEvent& command) {
  StatusReporter status(ToYString(wxString::Format(_("Looking up OBD-II Trouble Code (%s) Description..."),
                                                   ToWxString(command.GetTroubleCode().c_str()))));
  // A copy: the engine reuses its text on the next call.
  const YString description(
      Engine().GetTroubleCodeDescriptionHtml(command.GetTroubleCode().c_str(), command.GetManufacturers()));
  status.End();
  PostToGui(ObdDtcDescriptionEvent(description));
}
