#pragma once
// The alerts' neighbours for tests: a sound output that keeps what it was
// asked to do, and a port with values, run state and bookmarks of its own.
#include <map>
#include <string>
#include <vector>

#include "app/sound/SoundOutput.h"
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
    int modified = 0;
    RecordingSoundOutput output;
  };
  explicit RecordingAlertsPort(State& state) : m_state(state) {}

  bool GetCurrentValue(const wxString& uniqueId, PidValue& value) override {
    const auto found = m_state.values.find(uniqueId.utf8_string());
    if (found == m_state.values.end()) return false;
    value = found->second;
    return true;
  }
  void AddAlertBookmark(const wxString& alertName) override { m_state.bookmarks.push_back(alertName.utf8_string()); }
  AlertRunState GetRunState() override { return m_state.run; }
  void SetConfigurationModified() override { ++m_state.modified; }
  SoundOutput& GetSoundOutput() override { return m_state.output; }

 private:
  State& m_state;
};

// The smallest WAV file: 16-bit mono at 8 kHz holding `frames` samples of value `level`.
inline std::vector<uint8_t> MakeWav(uint32_t frames, int16_t level = 8000, uint32_t rate = 8000,
                                    uint16_t channels = 1) {
  std::vector<uint8_t> bytes;
  const auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  };
  const auto put16 = [&](uint16_t v) {
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
  };
  const auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
  const uint32_t dataSize = frames * channels * 2;
  tag("RIFF");
  put32(36 + dataSize);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(channels);
  put32(rate);
  put32(rate * channels * 2);
  put16(uint16_t(channels * 2));
  put16(16);
  tag("data");
  put32(dataSize);
  for (uint32_t i = 0; i < frames * channels; ++i) put16(uint16_t(level));
  return bytes;
}
