#pragma once
// What the log controller needs of the main window: its Stop command and the
// wait for the worker to stop logging, the refresh of its tool windows and
// title, the debug log, the user's vehicles and stored logs in the vehicle
// database, the autosave settings, the PID describer, progress, and the
// questions put to the user. The defaults do nothing, show wx boxes and
// dialogs parented to GetDialogParent(), or refuse; the main window
// overrides them and tests use recording stand-ins.
#include <cstdint>
#include <functional>
#include <memory>

#include <wx/string.h>

#include "app/logging/LogStampInfo.h"

class LogFileDocument;
class wxWindow;
class YMemoryStream;

// One stored log's row, without its bytes.
struct StoredLogInfo {
  int32_t vehicleKey = -1;
  wxString name;
  uint64_t time = 0;
  wxString comment;
  uint64_t dataSize = 0;
};

// Progress of one load or save, shown while it lasts.
class LogProgress {
 public:
  virtual ~LogProgress() = default;
  // Percent, 0 to 100.
  virtual void SetProgress(int percent) = 0;
  // Whether the user pressed Cancel.
  virtual bool IsCancelled() = 0;
};

class LogFileControllerHost {
 public:
  // The vehicle database's code for "no database is open".
  static constexpr uint32_t kNoDatabase = 107;

  virtual ~LogFileControllerHost() = default;

  // Issues the Stop command as a menu command: it stops a logging session
  // or a running playback; a disabled Stop issues nothing.
  virtual void RunStopCommand() {}
  // Blocks until the worker reports logging stopped, at most a named limit
  // (writing a debug line when it is reached); the default has no worker.
  virtual void WaitForLoggingStopped() {}
  // Every tool window shows the log again.
  virtual void RefreshAllChildFrames() {}
  virtual void UpdateTitle() {}
  // One debug-log line, as an error line or a normal one.
  virtual void WriteLogLine(const wxString& /*line*/, bool /*error*/) {}

  // Settings "AutoSaveNewLogFiles" and "NextAutoSaveLogFileNumber".
  virtual bool IsAutoSaveOn() { return false; }
  virtual uint32_t GetNextAutoSaveNumber() { return 1; }
  virtual void SetNextAutoSaveNumber(uint32_t /*number*/) {}

  // The selected vehicle (-1 for none), its description, and a choice among
  // all vehicles (-1 when the user chose none).
  virtual int32_t GetCurrentVehicleKey() { return -1; }
  virtual wxString GetVehicleDescription(int32_t /*vehicleKey*/) { return wxString(); }
  virtual int32_t ChooseVehicle(const wxString& /*message*/) { return -1; }

  // The stored logs of the vehicle database; each returns its result code.
  virtual uint32_t GetStoredLogInfo(int32_t /*logKey*/, StoredLogInfo& /*info*/) { return kNoDatabase; }
  // A stream holding the stored bytes, positioned at 0.
  virtual uint32_t GetStoredLogData(int32_t /*logKey*/, std::unique_ptr<YMemoryStream>& /*stream*/) {
    return kNoDatabase;
  }
  // logKey -1 adds a row and receives its key; any other key updates that row.
  virtual uint32_t StoreLog(int32_t& /*logKey*/, const StoredLogInfo& /*info*/, const void* /*data*/) {
    return kNoDatabase;
  }
  // The vehicle database's file, named when a store into it fails; empty
  // when none is known.
  virtual wxString GetDatabasePath() { return wxString(); }

  // Describes PIDs for the log's descriptions; empty describes nothing.
  virtual LogPidDescriber GetPidDescriber() { return LogPidDescriber(); }

  // Progress of a load or save with the description (also a debug line);
  // null shows nothing.
  virtual std::unique_ptr<LogProgress> BeginProgress(const wxString& description) {
    WriteLogLine(description, false);
    return nullptr;
  }

  virtual wxWindow* GetDialogParent() { return nullptr; }
  // "Do you want to save the current log file?": wxYES, wxNO or wxCANCEL
  // (also for a closed box).
  virtual int AskSaveChanges();
  // "A recording was interrupted: recover it?": wxYES, wxNO, or wxCANCEL
  // when the box was closed without an answer (Escape, its close box, a
  // session end).
  virtual int AskRecoverRecording();
  // A message box with an OK button; style adds the icon.
  virtual void ShowMessage(const wxString& text, const wxString& caption, long style);
  // The log password prompt: the text typed, empty when nothing was.
  virtual wxString AskPassword() { return wxString(); }
  // The Save As prompt, preset with name and the log's comment (a changed
  // comment is stored into the log by the prompt): wxID_OK ("&Save") with
  // the name entered, wxID_NO ("Save To &File") or wxID_CANCEL.
  virtual int RunSaveLogFileDialog(LogFileDocument& log, wxString& name);
  // The "Open Log File" or "Save Log File" file dialog with the given
  // parent, starting in the folder with the file name offered: its ShowModal
  // result, and on wxID_OK the chosen full path.
  virtual int RunFileDialog(wxWindow* parent, bool save, const wxString& folder, const wxString& defaultFile,
                            wxString& path);
  // "The file ... already exists. Do you want to replace it?": true for Yes.
  virtual bool AskReplaceFile(const wxString& path);
};

// Test seam: while set, the default RunFileDialog answers through it (the
// result, and the chosen path for wxID_OK) instead of showing the dialog;
// an empty function restores the dialog.
using LogFileDialogAnswer =
    std::function<int(bool save, const wxString& folder, const wxString& defaultFile, wxString& path)>;
void SetLogFileDialogAnswerForTesting(LogFileDialogAnswer answer);
