#pragma once
// The identity and state flags of the one data log the program works on,
// the log document itself, and the user-level log operations (new, open and
// save, by file and through the vehicle database, and the autosave of new
// recordings). Any thread may read and set the name and the modified and
// untitled flags; each call takes the controller's mutex for its own
// duration, never while a dialog or a data-log call runs. The operations,
// the database flag and the keys belong to the GUI thread.
#include <cstdint>
#include <functional>
#include <memory>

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
  // A log that is still not saved (a close that asked nothing) leaves its
  // recording's journal for the next start, unless it holds nothing to save.
  ~LogFileController();
  LogFileController(const LogFileController&) = delete;
  LogFileController& operator=(const LogFileController&) = delete;

  void SetFileName(const wxString& path);
  wxString GetFileName();
  void SetModified(bool modified);
  bool IsModified();
  void SetUntitled(bool untitled);
  bool IsUntitled();
  // The log was last opened from or saved into the vehicle database, with
  // the keys of its row (-1 when none).
  bool IsStoredInDatabase() const { return m_storedInDatabase; }
  int32_t GetDatabaseLogKey() const { return m_logKey; }
  int32_t GetDatabaseVehicleKey() const { return m_vehicleKey; }

  LogFileDocument& GetDocument() { return m_document; }

  // The main window's side; null restores the default host (no commands,
  // no refresh, unparented boxes). The host outlives its registration.
  void SetHost(LogFileControllerHost* host);

  // Stops logging or playback (waiting for the worker), autosaves a new
  // recording when the setting asks for it, asks "Do you want to save the
  // current log file?" for a modified log (Yes saves, through Save As when
  // untitled), then empties the log: untitled, unmodified, no name, no row.
  // False, with the log kept, for Cancel and for a Yes whose save did not
  // happen.
  bool NewLogFile(bool message);
  // Whether a save would keep anything: the log is modified, and is not a
  // new one without a frame (a recording stopped before its first). Nothing
  // asks about, autosaves or keeps the journal of a log that has none.
  bool HasChangesToSave();
  // The save question of New asked ahead, with nothing stopped or changed
  // (the main window's close asks every question before it acts): wxYES,
  // wxNO or wxCANCEL; wxNO when New would not ask (nothing to save, or the
  // autosave keeps it). New then takes that answer instead of asking.
  int AskSaveChanges();
  bool NewLogFile(bool message, int answer);
  // New (without message), then loads the .lgf file, asking for the password
  // once when the file has one. Failures are reported in a box.
  bool OpenFromFile(const wxString& path);
  // New, then loads the stored log of that row.
  bool OpenFromDatabase(int32_t logKey);
  // Save As for an untitled log, the same row for a stored log, else the
  // log's own file (Save As when that is among the shipped files).
  bool Save();
  // The Save As prompt: a new row of the vehicle database, or a file. A new
  // log proposes its name ("Log File" and when it was recorded) for both.
  bool SaveAs();
  bool SaveToFile(const wxString& path);
  // logKey -1 adds a row; vehicleKey -1 ties the row to no vehicle.
  bool SaveToDatabase(int32_t logKey, const wxString& name, int32_t vehicleKey);
  // The open or save file dialog: its result; on wxID_OK the chosen path and
  // its file name without folder and without a trailing ".lgf". fileName
  // with a folder starts the dialog there, else in the logs folder. A saved
  // name typed without an extension gets ".lgf"; when that names a file that
  // exists, the user is asked whether to replace it (No cancels).
  int ShowLogFileDialog(wxString& path, wxString& fileName, bool save, wxWindow* parent);
  // At start, before any other question: when a recording's journal was
  // left behind (the program was killed or crashed), asks "A recording was
  // interrupted: recover it?". True for Yes. Only No removes the journal;
  // a box closed without an answer (Escape, its close box, a session end)
  // keeps it, and the next start asks again.
  bool AskToRecoverInterruptedRecording();
  // Once the configuration that describes its PIDs is open: makes the
  // journal's recording the current log, new and not saved. True when a log
  // was recovered.
  bool RecoverInterruptedRecording();
  // "logs" in the user's data folder.
  static wxString GetLogsFolder();

 private:
  // Stores a new, unmodified log into the database when "AutoSaveNewLogFiles" is on.
  void AutoSave();
  // The load shared by both opens of the log (a file's path, or a stored
  // log's name); true on success, after reporting failures.
  bool Load(const std::function<uint32_t(const char* password, LogProgress* progress)>& load, const wxString& name,
            bool fromFile);
  // After a successful open or save: name, flags and keys.
  void SetIdentity(const wxString& name, bool modified, bool stored, int32_t logKey, int32_t vehicleKey);
  void FillMissingPidInfo();
  // Tells a failure: the debug line (the numbered text and why) and, once
  // the progress is gone from the screen, the box.
  void ReportFailure(std::unique_ptr<LogProgress>& progress, const wxString& line, const wxString& reason,
                     const wxString& box, const wxString& caption);

  LogFileDocument m_document;
  YMutex m_lock;
  wxFileName m_fileName;
  bool m_modified = false;
  bool m_untitled = true;
  bool m_storedInDatabase = false;
  int32_t m_logKey = -1;
  int32_t m_vehicleKey = -1;
  std::function<void()> m_titleChanged;
  LogFileControllerHost m_defaultHost;
  LogFileControllerHost* m_host = &m_defaultHost;
};
