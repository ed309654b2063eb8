/*
 * Connects the dyno tab to the running program: PID lookups go to the shell's current selection,
 * status entries to a StatusReporter and file questions to AskExportPath. The port holds the shell
 * by reference, so the shell must outlive it.
 */
#include "ui/performance/DynoTabPort.h"

#include "app/config/PidSelection.h"
#include "app/toolwindows/ShellContext.h"
#include "app/status/StatusReporter.h"
#include "ui/performance/ImageExport.h"

namespace {

class ProgramStatus : public DynoStatus {
 public:
  ProgramStatus(const wxString& description, bool mayCancel)
      : m_reporter(YString(description.utf8_str().data()), mayCancel) {}
  bool IsCancelled() override { return m_reporter.IsCancelled(); }

 private:
  // Owned by value, so the reporter ends together with the status object that PushStatus returned.
  StatusReporter m_reporter;
};

class ProgramPort : public DynoTabPort {
 public:
  explicit ProgramPort(ShellContext& shell) : m_shell(shell) {}
  bool HasPidInfo(const char* uniqueId) override {
    const PidSelection* selection = m_shell.GetPidSelection();
    // Without a selection, no PID counts as described.
    return selection && selection->HasPidInfo(uniqueId);
  }
  std::unique_ptr<DynoStatus> PushStatus(const wxString& description, bool mayCancel) override {
    return std::make_unique<ProgramStatus>(description, mayCancel);
  }
  wxString AskPath(wxFileDialog& dialog) override { return AskExportPath(dialog); }

 private:
  ShellContext& m_shell;
};

}  // namespace

std::unique_ptr<DynoTabPort> CreateProgramDynoTabPort(ShellContext& shell) {
  return std::make_unique<ProgramPort>(shell);
}
