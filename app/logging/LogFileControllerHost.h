#pragma once
// What the log controller needs of the main window: its Stop command, the
// refresh of its tool windows and title, the debug log, and the questions
// put to the user. The defaults do nothing, show wx boxes and dialogs
// parented to GetDialogParent(), or refuse; the main window overrides them
// and tests use recording stand-ins.
#include <functional>

#include <wx/string.h>

class wxWindow;

class LogFileControllerHost {
 public:
  virtual ~LogFileControllerHost() = default;

  // Issues the Stop command as a menu command: it stops a logging session
  // or a running playback; a disabled Stop issues nothing.
  virtual void RunStopCommand() {}
  // Every tool window shows the log again.
  virtual void RefreshAllChildFrames() {}
  virtual void UpdateTitle() {}
  // One debug-log line, as an error line or a normal one.
  virtual void WriteLogLine(const wxString& /*line*/, bool /*error*/) {}

  virtual wxWindow* GetDialogParent() { return nullptr; }
  // "Do you want to save the current log file?": wxYES, wxNO or wxCANCEL
  // (also for a closed box).
  virtual int AskSaveChanges();
  // A message box with an OK button; style adds the icon.
  virtual void ShowMessage(const wxString& text, const wxString& caption, long style);
  // The log password prompt: the text typed, empty when nothing was.
  virtual wxString AskPassword() { return wxString(); }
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
