#pragma once
// What the dyno tab reaches outside itself beyond the shell: whether the
// configuration describes a PID, the status entries shown while it measures
// and the file dialogs. The program's port
// goes to the real ones; tests record instead.
#include <cstdint>
#include <memory>

#include <wx/string.h>

class ShellContext;
class wxFileDialog;

// A status entry shown while it lives.
class DynoStatus {
 public:
  virtual ~DynoStatus() = default;
  // Whether the user pressed Cancel on it.
  virtual bool IsCancelled() = 0;
};

class DynoTabPort {
 public:
  virtual ~DynoTabPort() = default;
  // Whether the open configuration describes the PID.
  virtual bool HasPidInfo(const char* uniqueId) = 0;
  virtual std::unique_ptr<DynoStatus> PushStatus(const wxString& description, bool mayCancel) = 0;
  // Runs the file dialog: the path chosen, empty after Cancel.
  virtual wxString AskPath(wxFileDialog& dialog) = 0;
};

std::unique_ptr<DynoTabPort> CreateProgramDynoTabPort(ShellContext& shell);
