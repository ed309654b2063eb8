#pragma once
// The alerts' neighbours for tests: a sound output that keeps what it was
// asked to do, and a port with values, run state and bookmarks of its own.
#include <map>
#include <string>
#include <vector>

#include "app/sound/SoundOutput.h"
#include "tests/support/WavBytes.h"
#include "ui/diagnostics/AlertsTabPort.h"

class RecordingSoundOutput : public SoundOutput {
 public:
  struct Call {
    std::string what;  // "play" or "stop"
    size_t size = 0;
    bool loop = false;
  };
  bool Play(const void* /*bytes*/, size_t size, bool loop) override {
    calls.push_back({"play", size, loop});
    playing = deviceOpens;
    return deviceOpens;
  }
  void Stop() override {
    calls.push_back({"stop"});
    playing = false;
  }
  bool IsPlaying() override { return playing; }

  std::vector<Call> calls;
  bool playing = false;
  bool deviceOpens = true;
};

class RecordingAlertsPort : public AlertsTabPort {
 public:
  struct State {
    std::map<std::string, PidValue> values;
    AlertRunState run;
    std::vector<std::string> bookmarks;  // alert names
    bool framesStored = true;            // the log holds a frame to mark
    RecordingSoundOutput output;
  };
  explicit RecordingAlertsPort(State& state) : m_state(state) {}

  bool GetCurrentValue(const wxString& uniqueId, PidValue& value) override {
    const auto found = m_state.values.find(uniqueId.utf8_string());
    if (found == m_state.values.end()) return false;
    value = found->second;
    return true;
  }
  bool AddAlertBookmark(const wxString& alertName) override {
    if (!m_state.framesStored) return false;
    m_state.bookmarks.push_back(alertName.utf8_string());
    return true;
  }
  AlertRunState GetRunState() override { return m_state.run; }
  SoundOutput& GetSoundOutput() override { return m_state.output; }

 private:
  State& m_state;
};

// A condition record as the settings grid fills it.
inline AlertRecord MakeCondition(const char* pid, int32_t op, const char* value, bool metric) {
  AlertRecord condition;
  condition.conditionPid = pid;
  condition.conditionOperator = op;
  condition.conditionValue = value;
  condition.metric = metric;
  return condition;
}
