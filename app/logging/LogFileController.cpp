/*
 * Runs the life of the current log: emptying it, loading it, saving it and keeping its name, flags
 * and database keys in step. Both opens go through NewLogFile first, so the old log is stopped and
 * offered for saving before anything is loaded. Save chooses between a file, a database row and
 * the Save As prompt, and successful opens and saves finish in SetIdentity. The log data itself is
 * reached through the LogFile_ functions and the document, while questions, messages and storage
 * go through the host. Failures are reported where they occur and returned as false.
 */
#include "app/logging/LogFileController.h"

#include <memory>

#include <wx/intl.h>

#include "app/base/FileFailure.h"
#include "app/base/FileKinds.h"
#include "app/base/RecordingName.h"
#include "app/logging/LogFailureReason.h"
#include "engine/logfile/LogFile.h"
#include "engine/logfile/LogFileFacade.h"
#include "foundation/YFolders.h"
#include "foundation/YMemoryStream.h"

LogFileController::LogFileController(std::function<void()> titleChanged)
    : m_document(*this), m_titleChanged(std::move(titleChanged)) {}

LogFileController::~LogFileController() {
  if (HasChangesToSave()) LogFile_CloseJournal();
}

void LogFileController::SetFileName(const wxString& path) {
  YMutexLocker hold(m_lock);
  m_fileName = wxFileName(path);
}

wxString LogFileController::GetFileName() {
  YMutexLocker hold(m_lock);
  return m_fileName.GetFullPath();
}

void LogFileController::SetModified(bool modified) {
  bool changed = false;
  {
    // The inner block releases the mutex before the callback runs, so the callback can read the
    // name or the flags without meeting a lock held by its own caller.
    YMutexLocker hold(m_lock);
    changed = m_modified != modified;
    m_modified = modified;
  }
  if (changed && m_titleChanged) m_titleChanged();
}

bool LogFileController::IsModified() {
  YMutexLocker hold(m_lock);
  return m_modified;
}

void LogFileController::SetUntitled(bool untitled) {
  YMutexLocker hold(m_lock);
  m_untitled = untitled;
}

bool LogFileController::IsUntitled() {
  YMutexLocker hold(m_lock);
  return m_untitled;
}

// The pointer is never null, which is why the operations call the host without checking it.
void LogFileController::SetHost(LogFileControllerHost* host) { m_host = host ? host : &m_defaultHost; }

namespace {

// Progress of one load or save: the facade's percent, shown only when its
// whole number changes; a Cancel ends the operation.
struct ProgressState {
  LogProgress* progress;
  int last = 0;
};

int32_t ProgressCallback(double percent, void* user) {
  ProgressState& state = *static_cast<ProgressState*>(user);
  // Without a progress object there is nothing to show or cancel, so the operation is told to go
  // on.
  if (!state.progress) return 1;
  // A step from 41.2 to 41.9 stays at 41 and updates nothing; 42.0 does. A percent outside 0 to
  // 100, or one that is not a number, keeps the last value and is never converted to an integer.
  const int whole = percent >= 0 && percent <= 100 ? static_cast<int>(percent) : state.last;
  if (whole != state.last) {
    state.last = whole;
    state.progress->SetProgress(whole);
  }
  return state.progress->IsCancelled() ? 0 : 1;
}

}  // namespace

// wxID_NONE stands for "no answer yet", so the question is asked when it is needed.
bool LogFileController::NewLogFile(bool message) { return NewLogFile(message, wxID_NONE); }

bool LogFileController::HasChangesToSave() {
  return IsModified() && !(IsUntitled() && m_document.GetFrameCount() == 0);
}

int LogFileController::AskSaveChanges() {
  const bool autoSaved = m_host->IsAutoSaveOn() && IsUntitled();
  return HasChangesToSave() && !autoSaved ? m_host->AskSaveChanges() : wxNO;
}

bool LogFileController::NewLogFile(bool message, int answered) {
  m_host->RunStopCommand();
  // The worker's last frame must land in this log, not in the new one.
  m_host->WaitForLoggingStopped();
  // A successful autosave clears the modified flag through SetIdentity, so the question below is
  // skipped. After a failed one the log still counts as unsaved and the check below applies.
  AutoSave();
  if (HasChangesToSave()) {
    const int answer = answered == wxID_NONE ? m_host->AskSaveChanges() : answered;
    if (answer == wxCANCEL) return false;
    // A log whose save failed or was cancelled is kept rather than lost.
    if (answer == wxYES && !Save()) return false;
  }
  if (message) m_host->WriteLogLine(_("Creating New Log File..."), false);
  m_document.Clear();
  SetIdentity(wxString(), false, false, -1, -1);
  // Must follow SetIdentity, which marks the log as titled.
  SetUntitled(true);
  m_host->RefreshAllChildFrames();
  m_host->UpdateTitle();
  return true;
}

// Applies only to a log that has never been named, so opened or already saved logs are left to the
// save question.
void LogFileController::AutoSave() {
  if (!m_host->IsAutoSaveOn() || !IsUntitled() || !HasChangesToSave()) return;
  const uint32_t number = m_host->GetNextAutoSaveNumber();
  // The number is used up before the save is tried: with 7 in the settings the log is named #7 and
  // the setting becomes 8, even if the store then fails.
  m_host->SetNextAutoSaveNumber(number + 1);
  const wxString name = wxString::Format(_("Autosaved log file #%u from %s"), number, m_document.GetStartDateText());
  const int32_t vehicleKey = m_host->GetCurrentVehicleKey();
  // Only an empty comment is filled in, so one the user wrote is kept. It has to be set before
  // SaveToDatabase, which copies the document's comment into the row.
  if (m_document.GetComment().empty()) {
    m_document.SetComment(name + "\n" + m_host->GetVehicleDescription(vehicleKey));
  }
  SaveToDatabase(-1, name, vehicleKey);
}

// The name and the untitled flag are set before SetModified, because its callback may read them at
// once.
void LogFileController::SetIdentity(const wxString& name, bool modified, bool stored, int32_t logKey,
                                    int32_t vehicleKey) {
  SetFileName(name);
  SetUntitled(false);
  SetModified(modified);
  m_storedInDatabase = stored;
  m_logKey = logKey;
  m_vehicleKey = vehicleKey;
}

void LogFileController::FillMissingPidInfo() { m_document.FillMissingPidInfo(m_host->GetPidDescriber()); }

// The progress pointer is taken by reference so that it can be ended here, before the caller's
// scope does so; it is null afterwards.
void LogFileController::ReportFailure(std::unique_ptr<LogProgress>& progress, const wxString& line,
                                      const wxString& reason, const wxString& box, const wxString& caption) {
  m_host->WriteLogLine(DescribeLoadFailure(line, reason), true);
  // The box follows the operation; its progress would stay behind it.
  progress.reset();
  m_host->ShowMessage(box, caption, wxICON_ERROR);
}

// The load function must be repeatable, since a log with a password is read twice: first with a
// null password, then with the one typed. Each attempt has to start from the beginning of its
// source.
bool LogFileController::Load(const std::function<uint32_t(const char*, LogProgress*)>& load, const wxString& name,
                             bool fromFile) {
  std::unique_ptr<LogProgress> progress = m_host->BeginProgress(wxString::Format(_("Opening Log File: %s"), name));
  m_host->RunStopCommand();
  uint32_t result = load(nullptr, progress.get());
  if (result == LOGFILE_ERROR_PASSWORD) {
    const wxString password = m_host->AskPassword();
    // There is one retry only. A second password failure falls through to the general error below,
    // with the wrong password as its reason. The temporary UTF-8 buffer lives until the call
    // returns.
    result = load(password.utf8_str().data(), progress.get());
  }
  if (result == LOGFILE_SUCCESS) {
    m_document.RebuildBookmarkList();
    m_host->WriteLogLine(_("Log file opened."), false);
    return true;
  }
  // A file's path goes into the box, whose caption would cut it; a stored
  // log's name is its caption.
  const wxString caption = fromFile ? _("Error") : name;
  // This result has its own plain message, without an error number or a separate reason.
  if (result == LOGFILE_ERROR_NOT_A_LOG) {
    const wxString message = _("Invalid log file!");
    ReportFailure(progress, message, wxString(), fromFile ? message + "\n\n" + FileFailureLines(name, wxString()) : message,
                  caption);
    return false;
  }
  const wxString message = _("Error opening log file!");
  const wxString reason =
      fromFile ? FileFailureReason(name, false, LogResultReason(result)) : LogResultReason(result);
  ReportFailure(progress, wxString::Format(_("Error opening log file! Error %u."), result), reason,
                fromFile ? message + "\n\n" + FileFailureLines(name, reason) : DescribeLoadFailure(message, reason),
                caption);
  return false;
}

bool LogFileController::OpenFromFile(const wxString& path) {
  // The current log is already emptied when loading starts, so a failed open does not bring it
  // back.
  if (!NewLogFile(false)) return false;
  // Kept in a variable because the load function may use the path twice.
  const wxScopedCharBuffer file = path.utf8_str();
  const auto load = [&](const char* password, LogProgress* progress) {
    // Each attempt gets a fresh state, so the percentage counts from zero again.
    ProgressState state{progress};
    return LogFile_LoadFromFile(file.data(), password, ProgressCallback, &state);
  };
  if (!Load(load, path, true)) return false;
  // Reached only after a successful load; until then the log stays untitled, as NewLogFile left
  // it.
  SetIdentity(path, false, false, -1, -1);
  FillMissingPidInfo();
  m_host->RefreshAllChildFrames();
  m_host->UpdateTitle();
  return true;
}

bool LogFileController::OpenFromDatabase(int32_t logKey) {
  if (!NewLogFile(false)) return false;
  // The row is read before its bytes because it supplies the name for the messages and the vehicle
  // key for the identity.
  StoredLogInfo info;
  if (const uint32_t code = m_host->GetStoredLogInfo(logKey, info)) {
    m_host->WriteLogLine(wxString::Format(_("Error getting log file information! Error %u."), code), true);
    m_host->ShowMessage(_("Error getting log file information!"), _("Error"), wxICON_ERROR);
    return false;
  }
  std::unique_ptr<YMemoryStream> stream;
  const uint32_t code = m_host->GetStoredLogData(logKey, stream);
  // A zero code without a stream also counts as a failure, so the load function can use the
  // pointer unchecked.
  if (code != 0 || !stream) {
    m_host->WriteLogLine(wxString::Format(_("Error getting log file data! Error %u."), code), true);
    m_host->ShowMessage(_("Error getting log file data!"), info.name, wxICON_ERROR);
    return false;
  }
  const auto load = [&](const char* password, LogProgress* progress) {
    // A second attempt reads the stored bytes from their beginning again.
    stream->Seek(0, YSTREAM_SEEK_START);
    ProgressState state{progress};
    return LogFile_LoadFromStream(stream.get(), password, ProgressCallback, &state);
  };
  if (!Load(load, info.name, false)) return false;
  SetIdentity(info.name, false, true, logKey, info.vehicleKey);
  FillMissingPidInfo();
  m_host->RefreshAllChildFrames();
  m_host->UpdateTitle();
  return true;
}

bool LogFileController::Save() {
  // Tested first because a new log has neither a path nor a row to save to.
  if (IsUntitled()) return SaveAs();
  // For a stored log the name is the row's title, not a path, so this test must come before those
  // that treat it as a file.
  if (m_storedInDatabase) return SaveToDatabase(m_logKey, GetFileName(), m_vehicleKey);
  if (SaveNeedsNewFile(GetFileName())) return SaveAs();
  return SaveToFile(GetFileName());
}

bool LogFileController::SaveAs() {
  // Read once, because it decides the proposed name, the vehicle and the file name below. The
  // start time is divided by 1000 to get whole seconds for time_t: 1700000000000 becomes
  // 1700000000.
  const bool untitled = IsUntitled();
  // A new log proposes what it is and when it was recorded, as the other
  // recordings' saves do.
  const wxString proposed =
      untitled ? ProposedRecordingName(_("Log File"), time_t(m_document.GetStartTime() / 1000)) : GetFileName();
  wxString name = proposed;
  const int answer = m_host->RunSaveLogFileDialog(m_document, name);
  if (answer == wxID_CANCEL) return false;
  if (answer == wxID_OK) {
    // A stored log keeps its vehicle, a new one takes the currently selected vehicle, and a log
    // from a file has none yet, so the user is asked.
    int32_t vehicleKey = m_vehicleKey;
    if (untitled) {
      vehicleKey = m_host->GetCurrentVehicleKey();
    } else if (!m_storedInDatabase) {
      vehicleKey = m_host->ChooseVehicle(_("Do you want to associate this log file with a vehicle?"));
    }
    // The key -1 adds a row, so Save As on a stored log leaves its existing row alone and the new
    // row becomes the current one.
    return SaveToDatabase(-1, name, vehicleKey);
  }
  wxString path;
  wxString fileName = untitled ? GetFileKindProposedName(FileKind::LogFile, proposed) : proposed;
  if (ShowLogFileDialog(path, fileName, true, m_host->GetDialogParent()) != wxID_OK) return false;
  return SaveToFile(path);
}

bool LogFileController::SaveToFile(const wxString& path) {
  std::unique_ptr<LogProgress> progress = m_host->BeginProgress(wxString::Format(_("Saving log File: %s"), path));
  // Done before writing so that the filled-in descriptions are part of the saved data.
  FillMissingPidInfo();
  ProgressState state{progress.get()};
  const uint32_t result = LogFile_SaveToFile(path.utf8_str().data(), nullptr, ProgressCallback, &state);
  if (result != LOGFILE_SUCCESS) {
    const wxString reason = FileFailureReason(path, true, LogResultReason(result));
    ReportFailure(progress, wxString::Format(_("Failed to save log file! Error %u."), result), reason,
                  _("Failed to save log file!") + "\n\n" + FileFailureLines(path, reason), _("Error"));
    return false;
  }
  m_host->WriteLogLine(_("Log file saved."), false);
  // The journal is ended only once the log has been written; a failed or cancelled save returns
  // before this.
  LogFile_EndJournal();
  SetIdentity(path, false, false, -1, -1);
  m_host->UpdateTitle();
  return true;
}

// Writes the log into a memory stream first and hands it to the database only when complete, so a
// failed or cancelled write does not touch the row.
bool LogFileController::SaveToDatabase(int32_t logKey, const wxString& name, int32_t vehicleKey) {
  std::unique_ptr<LogProgress> progress = m_host->BeginProgress(wxString::Format(_("Saving log File: %s"), name));
  FillMissingPidInfo();
  YMemoryStream stream;
  ProgressState state{progress.get()};
  // Starting from the write error sends a stream that cannot be opened down the same failure path
  // as a failed write.
  uint32_t result = LOGFILE_ERROR_WRITE;
  if (stream.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS) == YSTATUS_SUCCESS) {
    result = LogFile_SaveToStream(&stream, nullptr, ProgressCallback, &state);
  }
  if (result != LOGFILE_SUCCESS) {
    const wxString reason = LogResultReason(result);
    ReportFailure(progress, wxString::Format(_("Failed to save log file! Error %u."), result), reason,
                  DescribeLoadFailure(_("Failed to save log file!"), reason), name);
    return false;
  }
  int64_t size = 0;
  stream.GetSize(size);
  stream.Seek(0, YSTREAM_SEEK_START);
  StoredLogInfo info;
  info.vehicleKey = vehicleKey;
  info.name = name;
  info.time = m_document.GetStartTime();
  info.comment = m_document.GetComment();
  // StoreLog receives a bare pointer, so this field is what tells it how many bytes belong to the
  // log.
  info.dataSize = static_cast<uint64_t>(size);
  // StoreLog may change the key. Adding with -1 might return 12; SetIdentity then remembers 12,
  // and the next Save updates row 12 instead of adding another.
  int32_t key = logKey;
  if (const uint32_t code = m_host->StoreLog(key, info, stream.GetBuffer())) {
    const wxString database = m_host->GetDatabasePath();
    const wxString reason = StoreFailureReason(code, database);
    const wxString message = _("Failed to save log file to database!");
    ReportFailure(progress, wxString::Format(_("Failed to save log file to database! Error %u."), code), reason,
                  database.empty() ? DescribeLoadFailure(message, reason)
                                   : message + "\n\n" + FileFailureLines(database, reason),
                  name);
    return false;
  }
  m_host->WriteLogLine(_("Log file saved."), false);
  LogFile_EndJournal();
  SetIdentity(name, false, true, key, vehicleKey);
  m_host->UpdateTitle();
  return true;
}

// path and fileName are changed only when the dialog ends in wxID_OK and, for a save, a complete
// path results.
int LogFileController::ShowLogFileDialog(wxString& path, wxString& fileName, bool save, wxWindow* parent) {
  const wxFileName offered(fileName);
  wxString folder = offered.GetPath();
  // A save is not started in a shipped folder; it goes to the default folder for logs instead.
  if (folder.empty() || (save && IsShippedFile(folder))) folder = GetFileKindFolder(FileKind::LogFile, save);
  wxString chosen;
  const int result = m_host->RunFileDialog(parent, save, folder, offered.GetFullName(), chosen);
  if (result != wxID_OK) return result;
  if (save) {
    chosen = CompleteSavePath(FileKind::LogFile, chosen, 0,
                              [this](const wxString& completed) { return m_host->AskReplaceFile(completed); });
    // An empty path means there is nothing to save to, so it is reported like a cancelled dialog.
    if (chosen.empty()) return wxID_CANCEL;
  } else {
    SetFileKindFolder(FileKind::LogFile, wxFileName(chosen).GetPath());
  }
  const wxFileName file(chosen);
  path = file.GetFullPath();
  fileName = file.GetFullName();
  // Only the returned name is shortened: "trip.lgf" becomes "trip", while path keeps its
  // extension.
  if (fileName.EndsWith(".lgf")) fileName.RemoveLast(4);
  return result;
}

wxString LogFileController::GetLogsFolder() {
  // The name is joined without a separator, so this relies on the folder text ending in one.
  return wxString::FromUTF8(YGetAppDataFolder(true).c_str()) + "logs";
}
