/*
 * Builds the list of save folders from the settings and two fixed places, then hands each folder
 * to the leftover removal once.
 */
#include "app/shell/SaveLeftovers.h"

#include <wx/filename.h>

#include <algorithm>

#include "app/config/AppSettings.h"
#include "app/logging/LogFileController.h"
#include "foundation/YFolders.h"
#include "foundation/YSaveTemporary.h"

namespace {

// Going through DirName and GetPath drops a trailing separator, so "/a/logs/" and "/a/logs"
// compare equal and the second is not added. The search is linear, which keeps the order of first
// addition.
void AddFolder(std::vector<std::string>& folders, const wxString& folder) {
  if (folder.empty()) return;
  const std::string path = wxFileName::DirName(folder).GetPath(wxPATH_GET_VOLUME).utf8_string();
  if (std::find(folders.begin(), folders.end(), path) == folders.end()) folders.push_back(path);
}

// The folder of a file's path; empty for an empty path.
wxString FolderOf(const wxString& file) { return file.empty() ? wxString() : wxFileName(file).GetPath(); }

}  // namespace

std::vector<std::string> FoldersSavedTo(AppSettings& settings) {
  std::vector<std::string> folders;
  // An unset path gives an empty folder here, which AddFolder skips.
  AddFolder(folders, FolderOf(settings.GetFilePath()));
  AddFolder(folders, wxString::FromUTF8(YGetAppDataFolder(false).c_str()));
  AddFolder(folders, LogFileController::GetLogsFolder());
  AddFolder(folders, FolderOf(settings.GetDefaultConfigFile()));
  AddFolder(folders, FolderOf(settings.GetVehicleDatabasePath()));
  return folders;
}

void RemoveSaveLeftoversAtStart(AppSettings& settings) {
  for (const std::string& folder : FoldersSavedTo(settings)) YRemoveSaveLeftovers(folder);
}
