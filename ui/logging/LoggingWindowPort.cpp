#include "ui/logging/LoggingWindowPort.h"

#include "app/config/AppSettings.h"
#include "app/logging/LogFileController.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"

namespace {

class ProgramPort : public LoggingWindowPort {
 public:
  LogFileDocument* GetLog() override { return ::GetLogFileDocument(); }
  uint32_t GetLoggingMode() override { return Obd2Thread::GetLoggingMode(); }
  bool IsLoggingActive() override { return Obd2Thread::IsLoggingActive(); }
  bool IsPlaybackAdvancing() override {
    VexdralFrame* frame = GetMainFrame();
    return frame && frame->IsPlaybackAdvancing();
  }
  void RefreshAllChildFrames() override {
    if (VexdralFrame* frame = GetMainFrame()) frame->RefreshAllChildFrames(false);
  }
  void SetLogModified() override {
    VexdralFrame* frame = GetMainFrame();
    if (frame && frame->GetLogFileController()) frame->GetLogFileController()->SetModified(true);
  }
  const PidSelection* GetPidSelection() override { return ::GetPidSelection(); }
  wxString GetLanguageCode() override {
    AppSettings* settings = GetAppSettings();
    return settings ? settings->GetLocale() : wxString("EN");
  }
  wxWindow* GetMainWindow() override { return GetMainFrame(); }
};

}  // namespace

std::unique_ptr<LoggingWindowPort> CreateProgramLoggingWindowPort() { return std::make_unique<ProgramPort>(); }
