/*
 * Answers the logging windows from the shell's playback controller, log file controller and
 * settings. Each is looked up at every call, and a missing one means not advancing, no mark set,
 * or "EN". The port keeps only a reference, so the shell must outlive it.
 */
#include "ui/logging/LoggingWindowPort.h"

#include "app/config/AppSettings.h"
#include "app/logging/LogFileController.h"
#include "app/shell/PlaybackController.h"
#include "app/toolwindows/ShellContext.h"

namespace {

class ProgramPort : public LoggingWindowPort {
 public:
  explicit ProgramPort(ShellContext& shell) : m_shell(shell) {}
  bool IsPlaybackAdvancing() override {
    PlaybackController* playback = m_shell.GetPlaybackController();
    return playback && playback->IsAdvancing();
  }
  void SetLogModified() override {
    // Only ever sets the mark; this port has no way to clear it.
    if (LogFileController* controller = m_shell.GetLogFileController()) controller->SetModified(true);
  }
  wxString GetLanguageCode() override {
    AppSettings* settings = m_shell.GetSettings();
    return settings ? settings->GetLocale() : wxString("EN");
  }

 private:
  ShellContext& m_shell;
};

}  // namespace

std::unique_ptr<LoggingWindowPort> CreateProgramLoggingWindowPort(ShellContext& shell) {
  return std::make_unique<ProgramPort>(shell);
}
