#pragma once
// The facade connected to the simulated vehicle with the generic vehicle's
// parameters loaded and both script sets running, recording every call
// of the logging, terminal and PID-detection host slots.
#include <string>
#include <vector>
#include "FacadeTest.h"
#include "support/DatabaseScriptSets.h"
#include "engine/ObdiiPid.h"
#include "engine/ObdiiScanMode.h"
#include "engine/ObdiiStandardScriptSets.h"

// One logging callback: a frame start or end with its kind, or a value.
struct LogEvent {
  uint32_t event;
  uint32_t kind;
  std::string uniqueId;
  bool operator==(const LogEvent& other) const {
    return event == other.event && kind == other.kind && uniqueId == other.uniqueId;
  }
};

inline std::ostream& operator<<(std::ostream& out, const LogEvent& e) {
  return out << "{" << e.event << "," << e.kind << "," << e.uniqueId << "}";
}

class LoggingFacadeTest : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    Events().clear();
    Progress().clear();
    Terminal().clear();
    ProgressAnswers() = {};
    api_->GetContext().SetScriptSetFactory(&scripts_);
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->Initialize("EN"));
    api_->SetHostCallback(OBDII_HOST_LOGGING, reinterpret_cast<ObdiiHostFunction>(&OnLogging));
    api_->SetHostCallback(OBDII_HOST_TERMINAL_DATA, reinterpret_cast<ObdiiHostFunction>(&OnTerminal));
    api_->SetHostCallback(OBDII_HOST_PID_DETECTION_PROGRESS, reinterpret_cast<ObdiiHostFunction>(&OnProgress));
    SelectGenericVehicle();
    ASSERT_EQ(OBDII_STATUS_SUCCESS, ConnectToSimulator());
    ASSERT_EQ(OBDII_STATUS_SUCCESS, api_->LoadParameterSet());
  }
  void TearDown() override {
    if (api_->IsLoggingActive()) api_->LoggingStop();
    FacadeTest::TearDown();
  }

  static YArrayString Ids(std::initializer_list<const char*> ids) {
    YArrayString list;
    for (const char* id : ids) list.Add(id);
    return list;
  }
  // Engine steps, one virtual millisecond apart, until the frames have ended
  // or the step limit is reached.
  void RunUntilFrameEnds(size_t frames, int steps = 200000) {
    for (int i = 0; i < steps && FrameEnds() < frames; ++i) {
      api_->ObdiiWorker();
      clock_.Advance(1);
    }
  }
  static size_t FrameEnds() {
    size_t n = 0;
    for (const LogEvent& e : Events()) n += e.event == OBDII_LOGGING_FRAME_END;
    return n;
  }
  // Requests sent for the Mode $01 PID.
  size_t RequestsFor(uint8_t pid) {
    size_t n = 0;
    for (const ObdiiMessage& m : Link()->Sent()) {
      n += m.GetDataByteCount() >= 2 && m.GetDataByte(0) == 0x01 && m.GetDataByte(1) == pid;
    }
    return n;
  }

  static std::vector<LogEvent>& Events() {
    static std::vector<LogEvent> events;
    return events;
  }
  static std::vector<std::pair<std::string, double>>& Progress() {
    static std::vector<std::pair<std::string, double>> progress;
    return progress;
  }
  // What the host answers to each progress report in turn; 1 after the list.
  static std::vector<int32_t>& ProgressAnswers() {
    static std::vector<int32_t> answers;
    return answers;
  }
  static std::vector<std::vector<uint8_t>>& Terminal() {
    static std::vector<std::vector<uint8_t>> terminal;
    return terminal;
  }

 private:
  static void OnLogging(uint32_t event, void* data) {
    if (event == OBDII_LOGGING_PID_VALUE) {
      Events().push_back({event, 0, static_cast<PidValue*>(data)->uniqueId.c_str()});
    } else {
      Events().push_back({event, *static_cast<uint32_t*>(data), ""});
    }
  }
  static void OnTerminal(uint32_t count, const uint8_t* bytes) { Terminal().emplace_back(bytes, bytes + count); }
  static int32_t OnProgress(const char* uniqueId, double percent, void*) {
    const size_t index = Progress().size();
    Progress().push_back({uniqueId, percent});
    return index < ProgressAnswers().size() ? ProgressAnswers()[index] : 1;
  }

  ObdiiStandardScriptSets scripts_;
};
