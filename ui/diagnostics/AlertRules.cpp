/*
 * Decides whether alerts match the current values and acts on the result. EvaluateAlerts walks the
 * alerts; for each one the conditions are compared with values from the source, their states are
 * tallied into one alert state, and FireAlert turns that state into sound and bookmark actions.
 * The record carries the previous state, the playing flag and the pending bookmark from one
 * evaluation to the next, so the same records must be passed each time. The remaining functions
 * supply the texts and colours that show alerts and conditions.
 */
#include "ui/diagnostics/AlertRules.h"

#include <cstdlib>

#include <wx/intl.h>

#include "app/sound/SoundOutput.h"
#include "app/sound/WavCheck.h"

namespace {

struct OperatorText {
  const char* label;
  const char* treeText;
};

// Indexed directly by operator code, so the rows must stay in the order of the ALERT_OP_ values.
// The labels are only marked for translation here and are returned untranslated.
const OperatorText kOperators[ALERT_OP_COUNT] = {
    {wxTRANSLATE("Equal To (==)"), " == "},
    {wxTRANSLATE("Not Equal To (!=)"), " != "},
    {wxTRANSLATE("Greater Than (>)"), " > "},
    {wxTRANSLATE("Less Than (<)"), " < "},
    {wxTRANSLATE("Greater Than Or Equal To (>=)"), " >= "},
    {wxTRANSLATE("Less Than Or Equal To (<=)"), " <= "},
};

bool IsKnownOperator(int32_t code) { return code >= 0 && code < ALERT_OP_COUNT; }

// Compares exactly, without a tolerance: 0.1 + 0.2 does not equal 0.3. An unknown code never
// matches.
bool CompareNumbers(int32_t code, double value, double threshold) {
  switch (code) {
    case ALERT_OP_EQUAL: return value == threshold;
    case ALERT_OP_NOT_EQUAL: return value != threshold;
    case ALERT_OP_GREATER: return value > threshold;
    case ALERT_OP_LESS: return value < threshold;
    case ALERT_OP_GREATER_OR_EQUAL: return value >= threshold;
    case ALERT_OP_LESS_OR_EQUAL: return value <= threshold;
    default: return false;
  }
}

// Texts are only equal or different; ordering never matches.
bool CompareTexts(int32_t code, const wxString& value, const wxString& threshold) {
  const bool equal = value.CmpNoCase(threshold) == 0;
  if (code == ALERT_OP_EQUAL) return equal;
  if (code == ALERT_OP_NOT_EQUAL) return !equal;
  return false;
}

}  // namespace

void SetAlertSound(AlertRecord& alert, std::vector<uint8_t> bytes) {
  alert.soundData = std::move(bytes);
  // Must follow the move, as it checks the stored bytes; the parameter no longer holds them.
  alert.soundMade = IsPlayableWav(alert.soundData.data(), alert.soundData.size());
}

const char* AlertOperatorLabel(int32_t code) { return IsKnownOperator(code) ? kOperators[code].label : ""; }

// An unknown code is shown as " == ", which also keeps the index inside the table.
const char* AlertOperatorTreeText(int32_t code) {
  return kOperators[IsKnownOperator(code) ? code : ALERT_OP_EQUAL].treeText;
}

int32_t CompareCondition(const AlertRecord& condition, const PidValue* value) {
  if (!value) return ALERT_STATE_NO_VALUE;
  bool satisfied;
  if (value->valueType == PID_VALUE_TYPE_NUMBER) {
    const double v = condition.metric ? value->metricValue : value->englishValue;
    // The number the text starts with, as strtod reads it; 0 when none.
    const wxScopedCharBuffer text = condition.conditionValue.utf8_str();
    // A threshold of "90abc" therefore compares as 90, and "abc" as 0.
    const double t = std::strtod(text.data(), nullptr);
    satisfied = CompareNumbers(condition.conditionOperator, v, t);
  } else {
    const YString& text = condition.metric ? value->metricText : value->englishText;
    satisfied = CompareTexts(condition.conditionOperator, wxString::FromUTF8(text.c_str()), condition.conditionValue);
  }
  return satisfied ? ALERT_STATE_MATCHED : ALERT_STATE_UNMATCHED;
}

int32_t EvaluateCondition(const AlertRecord& condition, AlertValueSource& source) {
  PidValue value;
  if (!source.GetCurrentValue(condition.conditionPid, value)) return CompareCondition(condition, nullptr);
  return CompareCondition(condition, &value);
}

void AlertTally::Add(int32_t conditionState) {
  m_any = true;
  if (conditionState == ALERT_STATE_UNMATCHED) m_unmatched = true;
  if (conditionState == ALERT_STATE_NO_VALUE) m_noValue = true;
}

// One unmatched condition outweighs missing values, since the alert cannot match whatever those
// values turn out to be: matched, no value, unmatched gives unmatched, while matched, no value
// gives no value. An alert without conditions gets its own state and so never fires.
int32_t AlertTally::Result() const {
  if (!m_any) return ALERT_STATE_NONE;
  if (m_unmatched) return ALERT_STATE_UNMATCHED;
  if (m_noValue) return ALERT_STATE_NO_VALUE;
  return ALERT_STATE_MATCHED;
}

// Only decides and changes nothing. It needs the alert's state from the previous evaluation to
// tell a new match from a lasting one.
AlertFiring DecideFiring(const AlertRecord& alert, int32_t newState, const AlertRunState& run) {
  const bool matched = newState == ALERT_STATE_MATCHED;
  const bool running = run.playbackRunning || run.loggingActive;
  AlertFiring firing;
  firing.stop = alert.soundPlaying && (!matched || !running);
  const bool playingAfterStop = alert.soundPlaying && !firing.stop;
  // The playing flag stays set after a successful start until a stop clears it, so a lasting match
  // does not start the sound again.
  firing.start = alert.playSound && !playingAfterStop && matched && running;
  // A bookmark is due when the match begins, or again while an earlier attempt is pending. A match
  // that began before recording did gets none.
  firing.bookmark =
      (alert.state != ALERT_STATE_MATCHED || alert.bookmarkPending) && matched && alert.addBookmark && run.recording;
  return firing;
}

void FireAlert(AlertRecord& alert, int32_t newState, const AlertRunState& run, SoundOutput& output,
               AlertBookmarkSink& sink) {
  const AlertFiring firing = DecideFiring(alert, newState, run);
  if (firing.stop) {
    output.Stop();
    alert.soundPlaying = false;
  }
  if (firing.start && alert.soundMade)
    alert.soundPlaying = output.Play(alert.soundData.data(), alert.soundData.size(), alert.loopSound);
  // Stays pending only if the sink refused the bookmark, so the next evaluation retries; once the
  // match or the recording ends, the pending one is dropped.
  alert.bookmarkPending = firing.bookmark && !sink.AddAlertBookmark(alert.alertName);
}

int32_t EvaluateAndFireAlert(AlertRecord& alert, AlertRecord* const* conditions, size_t count,
                             AlertValueSource& source, const AlertRunState& run, SoundOutput& output,
                             AlertBookmarkSink& sink) {
  AlertTally tally;
  for (size_t i = 0; i < count; ++i) {
    conditions[i]->state = EvaluateCondition(*conditions[i], source);
    tally.Add(conditions[i]->state);
  }
  const int32_t state = tally.Result();
  FireAlert(alert, state, run, output, sink);
  // Stored only after firing, because DecideFiring compares the new state with this old one; set
  // earlier, a new match would look like a lasting one and get no bookmark.
  alert.state = state;
  return state;
}

void EvaluateAlerts(std::vector<AlertEntry>& alerts, AlertValueSource& source, const AlertRunState& run,
                    SoundOutput& output, AlertBookmarkSink& sink) {
  // Reused for all alerts; the pointers lead into each entry's own conditions, so their new states
  // are written back there.
  std::vector<AlertRecord*> conditions;
  for (AlertEntry& entry : alerts) {
    conditions.clear();
    for (AlertRecord& condition : entry.conditions) conditions.push_back(&condition);
    EvaluateAndFireAlert(entry.alert, conditions.data(), conditions.size(), source, run, output, sink);
  }
}

wxString AlertLabel(const AlertRecord& alert) { return wxString::Format(_("Alert: %s"), alert.alertName); }

wxString ConditionLabel(const AlertRecord& condition) {
  return _("Condition:") + wxString::Format(" %s ", condition.conditionPid) +
         (condition.metric ? _("(Metric)") : _("(English)")) + AlertOperatorTreeText(condition.conditionOperator) +
         condition.conditionValue;
}

wxColour AlertStateColour(int32_t state) {
  switch (state) {
    case ALERT_STATE_UNMATCHED: return wxColour(255, 0, 0);
    case ALERT_STATE_MATCHED: return wxColour(0, 255, 0);
    case ALERT_STATE_NO_VALUE: return wxColour(255, 255, 0);
    default: return wxColour(255, 255, 255);
  }
}

wxString AlertBookmarkNote(const wxString& alertName) { return wxString::Format(_("ALERT: %s"), alertName); }
