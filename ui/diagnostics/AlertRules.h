#pragma once
// The alerts' records and their rules, apart from the window: what each
// operator means, how a condition and an alert evaluate against the current
// values, when an alert's sound starts and stops and when it bookmarks the
// recorded frame, and the texts and colours of the tree items.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

#include "engine/PidValue.h"

class SoundOutput;

// Results of an evaluation, the same for alerts and conditions.
enum : int32_t {
  ALERT_STATE_NONE = 0,       // an alert without conditions; not yet evaluated
  ALERT_STATE_UNMATCHED = 1,  // a condition not satisfied
  ALERT_STATE_MATCHED = 2,    // every condition satisfied
  ALERT_STATE_NO_VALUE = 3,   // a value missing, nothing unsatisfied
};

// Operator codes; any other code reads as "==" and is never satisfied.
enum : int32_t {
  ALERT_OP_EQUAL = 0,
  ALERT_OP_NOT_EQUAL = 1,
  ALERT_OP_GREATER = 2,
  ALERT_OP_LESS = 3,
  ALERT_OP_GREATER_OR_EQUAL = 4,
  ALERT_OP_LESS_OR_EQUAL = 5,
  ALERT_OP_COUNT = 6,
};

// One tree item: an alert or a condition. Each uses its own fields; the
// others keep their defaults.
struct AlertRecord {
  int32_t state = ALERT_STATE_NONE;
  // Alert fields.
  wxString alertName;
  bool playSound = false;
  bool loopSound = true;
  wxString soundFileName;
  bool addBookmark = false;
  std::vector<uint8_t> soundData;
  // Whether soundData holds a playable WAV file (see SetAlertSound).
  bool soundMade = false;
  bool soundPlaying = false;
  // The alert started to match while recording before the log held a frame
  // to mark: the next evaluation that still matches marks its frame.
  bool bookmarkPending = false;
  // Condition fields.
  wxString conditionPid = "SAE.RPM";
  bool metric = true;
  int32_t conditionOperator = ALERT_OP_EQUAL;
  wxString conditionValue = "0";
};

// An alert with its conditions, in tree order: the form the alerts take in
// the configuration file.
struct AlertEntry {
  AlertRecord alert;
  std::vector<AlertRecord> conditions;
};

// Sets the alert's sound bytes; the sound is made when the bytes are a WAV file.
void SetAlertSound(AlertRecord& alert, std::vector<uint8_t> bytes);

// The current value of a PID in the log's current frame; false when there is none.
class AlertValueSource {
 public:
  virtual ~AlertValueSource() = default;
  virtual bool GetCurrentValue(const wxString& uniqueId, PidValue& value) = 0;
};

// Bookmarks the log's current frame for the alert that starts to match.
class AlertBookmarkSink {
 public:
  virtual ~AlertBookmarkSink() = default;
  // False when the log holds no frame to mark yet.
  virtual bool AddAlertBookmark(const wxString& alertName) = 0;
};

struct AlertRunState {
  bool playbackRunning = false;
  bool loggingActive = false;
  bool recording = false;  // logging mode 1
};

// The choice text of the settings grid (untranslated) and the text in a
// condition's tree label.
const char* AlertOperatorLabel(int32_t code);
const char* AlertOperatorTreeText(int32_t code);

// A condition against a value, or against no value (null).
int32_t CompareCondition(const AlertRecord& condition, const PidValue* value);
int32_t EvaluateCondition(const AlertRecord& condition, AlertValueSource& source);

// Combines the conditions of one alert: any unsatisfied one makes it
// unmatched, else any without a value makes it yellow, else it matches;
// an alert without conditions is state 0.
class AlertTally {
 public:
  void Add(int32_t conditionState);
  int32_t Result() const;

 private:
  bool m_any = false;
  bool m_unmatched = false;
  bool m_noValue = false;
};

// What firing does for an alert that evaluated to newState; the alert still
// holds its previous state.
struct AlertFiring {
  bool stop = false;
  bool start = false;
  bool bookmark = false;
};
AlertFiring DecideFiring(const AlertRecord& alert, int32_t newState, const AlertRunState& run);

// Carries out DecideFiring on the output and the sink. The playing flag is
// set only when the output started the sound.
void FireAlert(AlertRecord& alert, int32_t newState, const AlertRunState& run, SoundOutput& output,
               AlertBookmarkSink& sink);

// Evaluates the conditions (storing each one's state), fires the alert and
// stores its new state, which it returns.
int32_t EvaluateAndFireAlert(AlertRecord& alert, AlertRecord* const* conditions, size_t count,
                             AlertValueSource& source, const AlertRunState& run, SoundOutput& output,
                             AlertBookmarkSink& sink);
// Every alert of the list, in order.
void EvaluateAlerts(std::vector<AlertEntry>& alerts, AlertValueSource& source, const AlertRunState& run,
                    SoundOutput& output, AlertBookmarkSink& sink);

// Tree texts and colours (translated texts).
wxString AlertLabel(const AlertRecord& alert);
wxString ConditionLabel(const AlertRecord& condition);
wxColour AlertStateColour(int32_t state);
// The note of an alert's bookmark.
wxString AlertBookmarkNote(const wxString& alertName);
