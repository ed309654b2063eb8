#include "app/base/FileKinds.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>

#include <map>

#include "app/base/SaveNameEnter.h"
#include "foundation/YFolders.h"

namespace {

using F = FileFolder;
using K = FileKind;

const FileKindInfo kKinds[] = {
    {K::Configuration, wxTRANSLATE("Configuration Files (*.cfg)|*.cfg|All Files (*.*)|*.*||"), F::Configurations},
    {K::TechnicalReport, wxTRANSLATE("Technical Report Files (*.tr)|*.tr|All Files (*.*)|*.*||"), F::Logs},
    {K::LogFile, wxTRANSLATE("Log Files (*.lgf)|*.lgf|All Files (*.*)|*.*"), F::Logs},
    {K::LogExport, wxTRANSLATE("Comma Separated Values Files (*.csv)|*.csv|All Files (*.*)|*.*||"), F::Logs},
    {K::PidScript, wxTRANSLATE("PID Script Files (*.psf)|*.psf|All Files (*.*)|*.*||"), F::Default},
    {K::GaugeTemplate, wxTRANSLATE("Virtual Gauge Templates (*.vgt)|*.vgt|All Files (*.*)|*.*||"), F::Default},
    {K::GraphTemplate, wxTRANSLATE("Virtual Graph Templates (*.vrt)|*.vrt|All Files (*.*)|*.*||"), F::Default},
    {K::MapTemplate, wxTRANSLATE("Virtual Map Templates (*.vmt)|*.vmt|All Files (*.*)|*.*||"), F::Default},
    {K::TableTemplate, wxTRANSLATE("Virtual Table Templates (*.vtt)|*.vtt|All Files (*.*)|*.*||"), F::Default},
    {K::DashboardLayout, wxTRANSLATE("Virtual Dashboard Layouts (*.vdl)|*.vdl|All Files (*.*)|*.*||"), F::Default},
    {K::VortyxDashboard, wxTRANSLATE("Vortyx Files (*.vgz)|*.vgz|All Files (*.*)|*.*||"), F::Default},
    {K::DynoPull, wxTRANSLATE("Dyno Files (*.dyn)|*.dyn|All Files (*.*)|*.*||"), F::Default},
    {K::DragStripRun, wxTRANSLATE("Drag Strip Files (*.drg)|*.drg|All Files (*.*)|*.*"), F::Default},
};

// The folders chosen in this run, by kind.
std::map<FileKind, wxString>& LastFolders() {
  static std::map<FileKind, wxString> folders;
  return folders;
}

wxString DataSubfolder(const char* name) {
  const wxString folder = wxString::FromUTF8(YGetAppDataFolder(true).c_str()) + name;
  // A folder that cannot be made leaves the chooser in its own default.
  if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL)) return wxString();
  return folder;
}

// "ext" of a pattern "*.ext"; empty for any other pattern.
wxString PatternExtension(const wxString& pattern) {
  if (!pattern.StartsWith("*.")) return wxString();
  const wxString extension = pattern.Mid(2);
  return extension.find_first_of("*?;") == wxString::npos ? extension : wxString();
}

wxString FilterPattern(FileKind kind, int filterIndex) {
  const wxArrayString parts = wxSplit(GetFileKindInfo(kind).filter, '|', '\0');
  const size_t at = 2 * size_t(filterIndex < 0 ? 0 : filterIndex) + 1;
  return at < parts.size() ? parts[at] : wxString();
}

}  // namespace

const FileKindInfo& GetFileKindInfo(FileKind kind) { return kKinds[size_t(kind)]; }

wxString GetFileKindFilter(FileKind kind) { return wxGetTranslation(GetFileKindInfo(kind).filter); }

wxString GetFileKindExtension(FileKind kind, int filterIndex) {
  const wxString chosen = PatternExtension(FilterPattern(kind, filterIndex));
  return chosen.empty() ? PatternExtension(FilterPattern(kind, 0)) : chosen;
}

wxString GetFileKindFolder(FileKind kind) {
  const auto last = LastFolders().find(kind);
  if (last != LastFolders().end() && wxFileName::DirExists(last->second)) return last->second;
  switch (GetFileKindInfo(kind).folder) {
    case FileFolder::Configurations: return DataSubfolder("configurations");
    case FileFolder::Logs: return DataSubfolder("logs");
    case FileFolder::Default: break;
  }
  return wxString();
}

void SetFileKindFolder(FileKind kind, const wxString& folder) {
  if (!folder.empty()) LastFolders()[kind] = folder;
}

bool AskReplaceExistingFile(const wxString& path) {
  return wxMessageBox(wxString::Format(_("The file %s already exists. Do you want to replace it?"), path),
                      _("Confirm"), wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION | wxCENTRE) == wxYES;
}

wxString CompleteSavePath(FileKind kind, const wxString& chosen, int filterIndex, const ReplaceQuestion& askReplace) {
  if (chosen.empty()) return wxString();
  wxFileName file(chosen);
  if (!file.HasExt()) {
    file.SetExt(GetFileKindExtension(kind, filterIndex));
    if (file.FileExists() && !askReplace(file.GetFullPath())) return wxString();
  }
  SetFileKindFolder(kind, file.GetPath());
  return file.GetFullPath();
}

FileKindDialog::FileKindDialog(wxWindow* parent, FileKind kind, const wxString& title, bool save,
                               const wxString& proposedName)
    : wxFileDialog(parent, title, GetFileKindFolder(kind), wxString(), GetFileKindFilter(kind),
                   save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
                   wxDefaultSize, "filedlg"),
      m_kind(kind),
      m_save(save) {
  LetEnterSaveTypedName(*this);
  if (!save || proposedName.empty()) return;
  // A name is no path: a "/" in it (a vehicle "A/C") would point elsewhere.
  wxString name = proposedName;
  name.Replace("/", "-");
  // "Civic 1.8" has no extension of the kind's, whatever its last dot says.
  const wxString extension = "." + GetFileKindExtension(kind);
  if (!name.Lower().EndsWith(extension.Lower())) name += extension;
  SetFilename(name);
}

wxString FileKindDialog::GetChosenPath(const ReplaceQuestion& askReplace) const {
  // GTK's chooser gives its path only once shown; the folder and the file
  // name are known before (a dialog answered by a modal hook).
  wxString path = GetPath();
  if (path.empty() && !GetFilename().empty()) path = wxFileName(GetDirectory(), GetFilename()).GetFullPath();
  return CompletePath(path, askReplace);
}

wxString FileKindDialog::CompletePath(const wxString& chosen, const ReplaceQuestion& askReplace) const {
  if (m_save) return CompleteSavePath(m_kind, chosen, GetFilterIndex(), askReplace);
  if (!chosen.empty()) SetFileKindFolder(m_kind, wxFileName(chosen).GetPath());
  return chosen;
}

wxString AskFileKindPath(wxWindow* parent, FileKind kind, const wxString& title, bool save,
                         const wxString& proposedName) {
  FileKindDialog dialog(parent, kind, title, save, proposedName);
  if (dialog.ShowModal() != wxID_OK) return wxString();
  return dialog.GetChosenPath();
}
