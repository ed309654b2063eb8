#include "ui/diagnostics/AlertsTabPort.h"

#include "app/config/ConfigurationDocument.h"
#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/sound/SoundOutput.h"
#include "app/worker/Obd2Thread.h"

namespace {

class ProgramPort : public AlertsTabPort {
 public:
  bool GetCurrentValue(const wxString& uniqueId, PidValue& value) override {
    LogFileDocument* document = GetLogFileDocument();
    return document && document->GetCurrentValue(uniqueId, value);
  }

  // The worker fills the log's next frame while the window reads its
  // values: a match can be seen before the first frame is stored. The
  // bookmark strip is part of the data control panel: it repaints with it.
  bool AddAlertBookmark(const wxString& alertName) override {
    LogFileDocument* document = GetLogFileDocument();
    if (!document || document->GetFrameCount() == 0) return false;
    document->AddBookmark(document->GetCurrentFrame(), YString(AlertBookmarkNote(alertName).utf8_str()));
    VexdralFrame* frame = GetMainFrame();
    if (!frame) return true;
    if (LogFileController* controller = frame->GetLogFileController()) controller->SetModified(true);
    if (wxWindow* panel = frame->GetDataControlPanel()) panel->Refresh();
    return true;
  }

  AlertRunState GetRunState() override {
    AlertRunState run;
    VexdralFrame* frame = GetMainFrame();
    run.playbackRunning = frame && frame->IsPlaybackRunning();
    run.loggingActive = Obd2Thread::IsLoggingActive();
    run.recording = Obd2Thread::IsRecording();
    return run;
  }

  void SetConfigurationModified() override {
    VexdralFrame* frame = GetMainFrame();
    if (ConfigurationDocument* document = frame ? frame->GetConfigurationDocument() : nullptr)
      document->SetModified(true);
  }

  SoundOutput& GetSoundOutput() override { return GetProgramSoundOutput(); }
};

}  // namespace

std::unique_ptr<AlertsTabPort> CreateProgramAlertsTabPort() { return std::make_unique<ProgramPort>(); }
