/*
 * Answers the vector dashboard engine when a dashboard object asks for the text or number of a
 * PID. InstallVectorDashboardCallbacks must run first: it stores the context in g_shell and hands
 * the engine the functions below. Names and units come from the PID selection, values from the
 * log; both text functions return through Reply, which keeps the bytes alive after the call.
 * Without a context the PID lookups yield empty text or 0.0.
 */
#include "ui/designer/KelvoHostCallbacks.h"

#include <cstring>
#include <string>

#include <wx/intl.h>

#include "app/config/PidSelection.h"
#include "app/logging/LogFileDocument.h"
#include "app/toolwindows/ShellContext.h"
#include "app/worker/PidValueText.h"
#include "ui/designer/KelvoFileDialogs.h"
#include "vector-dashboard/KelvoTranslateText.h"

namespace {

// The reply of slots 0 and 1; GUI thread only.
std::string g_replyText;
// The context the program installed the callbacks with; it lives as long as
// the application object.
ShellContext* g_shell = nullptr;

const char* Reply(const wxString& text) {
  g_replyText = text.utf8_string();
  return g_replyText.c_str();
}

// A record's text field, which may fill its array without a NUL.
template <size_t N>
wxString FieldText(const char (&field)[N]) {
  // strnlen stops at N, so a field without a NUL is not read past its end: a four-byte array
  // filled by "mmHg" gives length 4, while "kPa" and its NUL give 3.
  return wxString::FromUTF8(field, strnlen(field, N));
}

// A unit system other than metric, even an unknown number, counts as English.
bool IsEnglish(int32_t unitSystem) { return unitSystem != kKelvoUnitsMetric; }

wxString PidText(const char* uniqueId, int32_t valueType, int32_t unitSystem) {
  const PidSelection* selection = g_shell ? g_shell->GetPidSelection() : nullptr;
  if (valueType == kKelvoValueName || valueType == kKelvoValueUnits) {
    PidInfoRecord record;
    if (!selection || !selection->FindPidInfo(uniqueId, record)) return wxString();
    if (valueType == kKelvoValueName) return FieldText(record.name);
    return IsEnglish(unitSystem) ? FieldText(record.englishUnits) : FieldText(record.metricUnits);
  }
  LogFileDocument* log = g_shell ? g_shell->GetLogFileDocument() : nullptr;
  PidValue value;
  // Value types other than kKelvoValueText end here with empty text, before the log is asked.
  if (valueType != kKelvoValueText || !log || !log->GetCurrentValue(wxString::FromUTF8(uniqueId), value))
    return wxString();
  return FormatPidValue(value, IsEnglish(unitSystem), selection);
}

YString TranslateForEngine(const char* text) {
  return YString(wxGetTranslation(wxString::FromUTF8(text ? text : "")).utf8_str());
}

}  // namespace

const char* KelvoHostTextPassThrough(const char* text) { return Reply(wxString::FromUTF8(text ? text : "")); }

const char* KelvoHostTextValue(const char* uniqueId, int32_t valueType, int32_t unitSystem) {
  return Reply(PidText(uniqueId ? uniqueId : "", valueType, unitSystem));
}

double KelvoHostNumericValue(const char* uniqueId, int32_t valueType, int32_t unitSystem) {
  LogFileDocument* log = g_shell ? g_shell->GetLogFileDocument() : nullptr;
  if (!log || !uniqueId) return 0.0;
  const wxString id = wxString::FromUTF8(uniqueId);
  PidValue value;
  bool found = false;
  switch (valueType) {
    case kKelvoValueCurrent:
      found = log->GetCurrentValue(id, value);
      break;
    case kKelvoValueMinimum:
      found = log->GetMinimumValue(id, value);
      break;
    case kKelvoValueMaximum:
      found = log->GetMaximumValue(id, value);
      break;
    case kKelvoValueAverage:
      found = log->GetAverageValue(id, value);
      break;
    default:
      break;
  }
  // The value is read only after a successful lookup, so a result of 0.0 can mean either a real
  // zero or no data.
  return found ? GetPidValueInUnits(value, IsEnglish(unitSystem)) : 0.0;
}

void InstallVectorDashboardCallbacks(ShellContext& shell) {
  g_shell = &shell;
  Kelvo_SetHostCallback(kKelvoSlotTextPassThrough, KelvoHostTextPassThrough);
  Kelvo_SetHostCallback(kKelvoSlotTextValue, KelvoHostTextValue);
  Kelvo_SetHostCallback(kKelvoSlotNumericValue, KelvoHostNumericValue);
  Kelvo_SetTranslateFunction(TranslateForEngine);
  // Static because the engine receives its address, so the object must outlive this function.
  static KelvoFileDialogs dialogs;
  Kelvo_SetFilePrompt(&dialogs);
}
