#include "ui/diagnostics/AlertsTabPort.h"

#include <wx/window.h>

#include "app/logging/LogFileController.h"
#include "app/logging/LogFileDocument.h"
#include "app/shell/PlaybackController.h"
#include "app/toolwindows/ShellContext.h"
#include "app/sound/SoundOutput.h"

namespace {

class ProgramPort : public AlertsTabPort {
 public:
  explicit ProgramPort(ShellContext& shell) : m_shell(shell) {}
  bool GetCurrentValue(const wxString& uniqueId, PidValue& value) override {
    LogFileDocument* document = m_shell.GetLogFileDocument();
    return document && document->GetCurrentValue(uniqueId, value);
  }

  // The worker fills the log's next frame while the window reads its
  // values: a match can be seen before the first frame is stored. The
  // bookmark strip is part of the data control panel: it repaints with it.
  bool AddAlertBookmark(const wxString& alertName) override {
    LogFileDocument* document = m_shell.GetLogFileDocument();
    if (!document || document->GetFrameCount() == 0) return false;
    document->AddBookmark(document->GetCurrentFrame(), YString(AlertBookmarkNote(alertName).utf8_str()));
    if (LogFileController* controller = m_shell.GetLogFileController()) controller->SetModified(true);
    if (wxWindow* panel = m_shell.GetDataControlPanel()) panel->Refresh();
    return true;
  }

  AlertRunState GetRunState() override {
    AlertRunState run;
    PlaybackController* playback = m_shell.GetPlaybackController();
    run.playbackRunning = playback && playback->IsRunning();
    run.loggingActive = m_shell.IsLoggingActive();
    run.recording = m_shell.IsRecording();
    return run;
  }

  SoundOutput& GetSoundOutput() override { return GetProgramSoundOutput(); }

 private:
  ShellContext& m_shell;
};

}  // namespace

std::unique_ptr<AlertsTabPort> CreateProgramAlertsTabPort(ShellContext& shell) {
  return std::make_unique<ProgramPort>(shell);
}
