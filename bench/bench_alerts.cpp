// The alerts tab's work on every frame: 20 alerts of 5 conditions each
// evaluated against the log's current frame, beside the 100 reads of the
// current values alone that the evaluation cannot avoid.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/sound/SoundOutput.h"
#include "ui/diagnostics/AlertRules.h"

namespace {

// Builds a log document with a single frame of made-up numbers, then times two loops over it. One
// reads 100 values straight from the document; the other passes the same PIDs to EvaluateAlerts as
// alert conditions, with DocumentSource giving access to the values. The log, the alerts and the
// run state are set up before the timing starts.
constexpr int kAlerts = 20;
constexpr int kConditions = 5;
constexpr int kFramePids = 50;

// Indexes wrap at kFramePids, so a larger one still names a PID of the frame: 56 gives
// BENCH.PID06.
wxString PidName(int i) { return wxString::Format("BENCH.PID%02d", i % kFramePids); }

// A log whose current frame holds kFramePids numbers.
class OneFrameLog {
 public:
  // The frame is filled between BeginFrame and EndFrame and then made current, because the
  // benchmarks read current values. BENCH.PID07 holds 70 English and 35 metric.
  OneFrameLog() {
    LogFileDocument& document = m_controller.GetDocument();
    document.Clear();
    document.BeginFrame(1000);
    for (int i = 0; i < kFramePids; ++i) {
      PidValue value;
      value.uniqueId = YString(PidName(i).utf8_str());
      value.valueType = PID_VALUE_TYPE_NUMBER;
      value.englishValue = 10.0 * i;
      value.metricValue = 5.0 * i;
      document.AddFrameValue(value);
    }
    document.EndFrame();
    document.SetCurrentFrame(0);
  }
  LogFileDocument& Document() { return m_controller.GetDocument(); }

 private:
  LogFileController m_controller;
};

// Keeps only a reference, so the log must outlive it.
class DocumentSource : public AlertValueSource {
 public:
  explicit DocumentSource(LogFileDocument& document) : m_document(document) {}
  bool GetCurrentValue(const wxString& uniqueId, PidValue& value) override {
    return m_document.GetCurrentValue(uniqueId, value);
  }

 private:
  LogFileDocument& m_document;
};

class QuietOutput : public SoundOutput {
 public:
  bool Play(const void*, size_t, bool) override { return true; }
  void Stop() override {}
  bool IsPlaying() override { return false; }
};

class NoBookmarks : public AlertBookmarkSink {
 public:
  bool AddAlertBookmark(const wxString&) override { return true; }
};

void BM_CurrentValuesAlone(benchmark::State& state) {
  OneFrameLog log;
  std::vector<wxString> pids;
  // 7 and 50 share no factor, so the 100 reads touch each PID of the frame exactly twice.
  for (int i = 0; i < kAlerts * kConditions; ++i) pids.push_back(PidName(i * 7));
  PidValue value;
  for (auto _ : state) {
    for (const wxString& pid : pids) benchmark::DoNotOptimize(log.Document().GetCurrentValue(pid, value));
  }
}
BENCHMARK(BM_CurrentValuesAlone);

void BM_EvaluateAlerts(benchmark::State& state) {
  OneFrameLog log;
  DocumentSource source(log.Document());
  QuietOutput output;
  NoBookmarks bookmarks;
  std::vector<AlertEntry> alerts(kAlerts);
  for (int a = 0; a < kAlerts; ++a) {
    alerts[a].alert.alertName = wxString::Format("Alert %d", a);
    alerts[a].alert.playSound = true;
    alerts[a].alert.addBookmark = true;
    for (int c = 0; c < kConditions; ++c) {
      AlertRecord condition;
      // Numbers the conditions 0 to 99 across the alerts, giving the PID order of
      // BM_CurrentValuesAlone. Alert 3, condition 2 is i = 17: BENCH.PID19, value 629 % 500 = 129,
      // not metric.
      const int i = a * kConditions + c;
      condition.conditionPid = PidName(i * 7);
      condition.conditionOperator = i % ALERT_OP_COUNT;
      condition.conditionValue = wxString::Format("%d", (i * 37) % 500);
      condition.metric = i % 2 == 0;
      alerts[a].conditions.push_back(condition);
    }
  }
  AlertRunState run;
  run.loggingActive = true;
  run.recording = true;
  for (auto _ : state) EvaluateAlerts(alerts, source, run, output, bookmarks);
}
BENCHMARK(BM_EvaluateAlerts);

}  // namespace
