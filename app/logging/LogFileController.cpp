#include "app/logging/LogFileController.h"

#include <wx/intl.h>

#include "engine/logfile/LogFile.h"
#include "engine/logfile/LogFileFacade.h"
#include "foundation/YFolders.h"

LogFileController::LogFileController(std::function<void()> titleChanged)
    : m_document(*this), m_titleChanged(std::move(titleChanged)) {}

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

void LogFileController::SetHost(LogFileControllerHost* host) { m_host = host ? host : &m_defaultHost; }

bool LogFileController::NewLogFile(bool message) {
  m_host->RunStopCommand();
  if (IsModified()) {
    const int answer = m_host->AskSaveChanges();
    if (answer == wxCANCEL) return false;
    // A log whose save failed or was cancelled is kept rather than lost.
    if (answer == wxYES && !Save()) return false;
  }
  if (message) m_host->WriteLogLine(_("Creating New Log File..."), false);
  m_document.Clear();
  {
    YMutexLocker hold(m_lock);
    m_fileName.Clear();
    m_untitled = true;
  }
  SetModified(false);
  m_host->RefreshAllChildFrames();
  m_host->UpdateTitle();
  return true;
}

bool LogFileController::OpenLogFile(const wxString& path) {
  if (!NewLogFile(false)) return false;
  m_host->WriteLogLine(wxString::Format(_("Opening Log File: %s"), path), false);
  m_host->RunStopCommand();
  const wxScopedCharBuffer file = path.utf8_str();
  uint32_t result = LogFile_LoadFromFile(file.data(), nullptr, nullptr, nullptr);
  if (result == LOGFILE_ERROR_PASSWORD) {
    const wxString password = m_host->AskPassword();
    result = LogFile_LoadFromFile(file.data(), password.utf8_str().data(), nullptr, nullptr);
  }
  if (result != LOGFILE_SUCCESS) {
    if (result == LOGFILE_ERROR_NOT_A_LOG) {
      m_host->WriteLogLine(_("Invalid log file!"), true);
      m_host->ShowMessage(_("Invalid log file!"), path, wxICON_ERROR);
    } else {
      m_host->WriteLogLine(wxString::Format(_("Error opening log file! Error %u."), result), true);
      m_host->ShowMessage(_("Error opening log file!"), path, wxICON_ERROR);
    }
    return false;
  }
  m_document.RebuildBookmarkList();
  m_host->WriteLogLine(_("Log file opened."), false);
  SetFileName(path);
  SetUntitled(false);
  SetModified(false);
  m_host->RefreshAllChildFrames();
  m_host->UpdateTitle();
  return true;
}

bool LogFileController::Save() {
  if (IsUntitled()) return SaveAs();
  return SaveToFile(GetFileName());
}

bool LogFileController::SaveAs() {
  wxString path;
  wxString fileName = IsUntitled() ? wxString() : GetFileName();
  if (ShowFileDialog(path, fileName, true, m_host->GetDialogParent()) != wxID_OK) return false;
  return SaveToFile(path);
}

bool LogFileController::SaveToFile(const wxString& path) {
  m_host->WriteLogLine(wxString::Format(_("Saving log File: %s"), path), false);
  const uint32_t result = LogFile_SaveToFile(path.utf8_str().data(), nullptr, nullptr, nullptr);
  if (result != LOGFILE_SUCCESS) {
    m_host->WriteLogLine(wxString::Format(_("Failed to save log file! Error %u."), result), true);
    m_host->ShowMessage(_("Failed to save log file!"), path, wxICON_ERROR);
    return false;
  }
  m_host->WriteLogLine(_("Log file saved."), false);
  SetFileName(path);
  SetUntitled(false);
  SetModified(false);
  m_host->UpdateTitle();
  return true;
}

int LogFileController::ShowFileDialog(wxString& path, wxString& fileName, bool save, wxWindow* parent) {
  const wxFileName offered(fileName);
  wxString folder = offered.GetPath();
  if (folder.empty()) {
    folder = GetLogsFolder();
    // A folder that cannot be made leaves the dialog in its own default.
    if (!wxFileName::DirExists(folder)) wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
  }
  wxString chosen;
  const int result = m_host->RunFileDialog(parent, save, folder, offered.GetFullName(), chosen);
  if (result != wxID_OK) return result;
  wxFileName file(chosen);
  if (save && !file.HasExt()) {
    file.SetExt("lgf");
    // The dialog asked about the name as typed, not about this one.
    if (file.FileExists() && !m_host->AskReplaceFile(file.GetFullPath())) return wxID_CANCEL;
  }
  path = file.GetFullPath();
  fileName = file.GetFullName();
  if (fileName.EndsWith(".lgf")) fileName.RemoveLast(4);
  return result;
}

wxString LogFileController::GetLogsFolder() {
  return wxString::FromUTF8(YGetAppDataFolder(true).c_str()) + "logs";
}
