#pragma once
// What the dyno tab reaches outside itself: the worker's connection and
// logging state and its command queue, the configuration's PID information,
// the main window's Print command and the status entries shown while it
// measures. The program's port goes to the real ones; tests record instead.
#include <cstdint>
#include <memory>

#include <wx/string.h>

class AppSettings;
class wxEvent;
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
  virtual bool IsConnected() = 0;
  virtual bool IsLoggingActive() = 0;
  virtual uint32_t GetLoggingMode() = 0;
  // Queues a clone of the command; the caller keeps its own.
  virtual void PostCommand(const wxEvent& command) = 0;
  // Whether the open configuration describes the PID.
  virtual bool HasPidInfo(const char* uniqueId) = 0;
  // The main window's Print command, which prints the active tab.
  virtual void RunPrintCommand() = 0;
  virtual std::unique_ptr<DynoStatus> PushStatus(const wxString& description, bool mayCancel) = 0;
  // Where the tab keeps its figures; null keeps none.
  virtual AppSettings* GetSettings() = 0;
  // Runs the file dialog: the path chosen, empty after Cancel.
  virtual wxString AskPath(wxFileDialog& dialog) = 0;
};

std::unique_ptr<DynoTabPort> CreateProgramDynoTabPort();
