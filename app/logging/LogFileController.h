#pragma once
// The identity and state flags of the one data log the program works on,
// the log document itself, and the user-level log operations (new, open,
// save). Any thread may read and set the flags; each call takes the
// controller's mutex for its own duration, never while a dialog or a
// data-log call runs. The operations run on the GUI thread.
#include <functional>

#include <wx/filename.h>
#include <wx/string.h>

#include "app/logging/LogFileControllerHost.h"
#include "app/logging/LogFileDocument.h"
#include "foundation/YMutex.h"

class LogFileController {
 public:
  // titleChanged runs, outside the mutex, whenever the modified flag changes
  // (the main window queues its title update there); it may be empty.
  explicit LogFileController(std::function<void()> titleChanged = {});
  LogFileController(const LogFileController&) = delete;
  LogFileController& operator=(const LogFileController&) = delete;

  void SetFileName(const wxString& path);
  wxString GetFileName();
  void SetModified(bool modified);
  bool IsModified();
  void SetUntitled(bool untitled);
  bool IsUntitled();

  LogFileDocument& GetDocument() { return m_document; }

  // The main window's side; null restores the default host (no commands,
  // no refresh, unparented boxes). The host outlives its registration.
  void SetHost(LogFileControllerHost* host);

  // Stops logging or playback, asks "Do you want to save the current log
  // file?" for a modified log (Yes saves, through Save As when untitled),
  // then empties the log: untitled, unmodified, no name. False, with the log
  // kept, for Cancel and for a Yes whose save did not happen.
  bool NewLogFile(bool message);
  // New (without message), then loads the .lgf file, asking for the password
  // once when the file has one. Failures are reported in a box.
  bool OpenLogFile(const wxString& path);
  // Save As for an untitled log, else the log's own file.
  bool Save();
  // Asks for a file and saves the log there.
  bool SaveAs();
  bool SaveToFile(const wxString& path);
  // The open or save file dialog: its result; on wxID_OK the chosen path and
  // its file name without folder and without a trailing ".lgf". fileName
  // with a folder starts the dialog there, else in the logs folder. A saved
  // name typed without an extension gets ".lgf"; when that names a file that
  // exists, the user is asked whether to replace it (No cancels).
  int ShowFileDialog(wxString& path, wxString& fileName, bool save, wxWindow* parent);
  // "logs" in the user's data folder.
  static wxString GetLogsFolder();

 private:
  LogFileDocument m_document;
  YMutex m_lock;
  wxFileName m_fileName;
  bool m_modified = false;
  bool m_untitled = true;
  std::function<void()> m_titleChanged;
  LogFileControllerHost m_defaultHost;
  LogFileControllerHost* m_host = &m_defaultHost;
};
