/*
 * Decides the filters, extension and starting folder for each kind of file, and asks the user for
 * a path to open or save. A table holds one row per kind; the extensions are read out of its
 * filter texts. AskFileKindPath shows a FileKindDialog, whose chosen path goes through
 * CompletePath: a save may gain an extension there, and the folder is remembered for the next
 * dialog of the same kind. Files in the program's own data folder count as shipped, and saves are
 * steered away from them.
 */
#include "app/base/FileKinds.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/base/SaveNameEnter.h"
#include "foundation/YFolders.h"

namespace {

using F = FileFolder;
using K = FileKind;

// GetFileKindInfo uses the kind's value as the row index, so the rows must stand in the order of
// the FileKind values. wxTRANSLATE only marks the texts; GetFileKindFilter translates them, while
// the extensions are read from the untranslated form.
const FileKindInfo kKinds[] = {
    {K::Configuration, wxTRANSLATE("Configuration Files (*.cfg)|*.cfg|All Files (*.*)|*.*||"), F::Configurations},
    {K::TechnicalReport, wxTRANSLATE("Technical Report Files (*.tr)|*.tr|All Files (*.*)|*.*||"), F::Logs},
    {K::LogFile, wxTRANSLATE("Log Files (*.lgf)|*.lgf|All Files (*.*)|*.*"), F::Logs},
    {K::LogExport, wxTRANSLATE("Comma Separated Values Files (*.csv)|*.csv|All Files (*.*)|*.*||"), F::Logs},
    {K::PidScript, wxTRANSLATE("PID Script Files (*.psf)|*.psf|All Files (*.*)|*.*||"), F::UserData},
    {K::GaugeTemplate, wxTRANSLATE("Virtual Gauge Templates (*.vgt)|*.vgt|All Files (*.*)|*.*||"), F::UserData},
    {K::GraphTemplate, wxTRANSLATE("Virtual Graph Templates (*.vrt)|*.vrt|All Files (*.*)|*.*||"), F::UserData},
    {K::MapTemplate, wxTRANSLATE("Virtual Map Templates (*.vmt)|*.vmt|All Files (*.*)|*.*||"), F::UserData},
    {K::TableTemplate, wxTRANSLATE("Virtual Table Templates (*.vtt)|*.vtt|All Files (*.*)|*.*||"), F::UserData},
    {K::DashboardLayout, wxTRANSLATE("Virtual Dashboard Layouts (*.vdl)|*.vdl|All Files (*.*)|*.*||"),
     F::ShippedLayouts},
    {K::VortyxDashboard, wxTRANSLATE("Vortyx Files (*.vgz)|*.vgz|All Files (*.*)|*.*||"), F::ShippedDashboards},
    {K::DynoPull, wxTRANSLATE("Dyno Files (*.dyn)|*.dyn|All Files (*.*)|*.*||"), F::UserData},
    {K::DragStripRun, wxTRANSLATE("Drag Strip Files (*.drg)|*.drg|All Files (*.*)|*.*"), F::UserData},
    // The types the picture export writes, each filter one type: a name
    // typed without an extension gets the chosen type's.
    {K::ExportedPicture, wxTRANSLATE("PNG Images (*.png)|*.png|JPEG Images (*.jpg)|*.jpg|BMP Images (*.bmp)|*.bmp"),
     F::Logs},
    {K::PrintedFile, wxTRANSLATE("PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||"), F::Logs},
    {K::Plugin, wxTRANSLATE("Plug-in libraries (*.so)|*.so|All files (*)|*"), F::UserData},
    {K::VehicleDatabase, wxTRANSLATE("Vehicle Database Files (*.vdb)|*.vdb|All Files (*.*)|*.*||"), F::UserData},
    // The image types known at the time are offered by the dialog itself.
    {K::DashboardImage, wxTRANSLATE("All Files (*.*)|*.*||"), F::ShippedDashboards},
};

// The folders chosen in this run, by kind.
std::map<FileKind, wxString>& LastFolders() {
  static std::map<FileKind, wxString> folders;
  return folders;
}

// The user's folder, made when missing; empty when it cannot be made.
wxString UserFolder(const wxString& folder) {
  // wxPATH_MKDIR_FULL makes missing parent folders too, and mode 0700 keeps the new folders to
  // their owner.
  if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL)) return wxString();
  return folder;
}

wxString UserDataFolder() { return UserFolder(wxString::FromUTF8(YGetAppDataFolder(false).c_str())); }

wxString DataSubfolder(const char* name) {
  return UserFolder(wxString::FromUTF8(YGetAppDataFolder(true).c_str()) + name);
}

// An empty result makes GetFileKindFolder fall back to the user's data folder. It arises for
// UserData, for a shipped folder that does not exist and for a subfolder that cannot be made.
wxString KindFolder(FileFolder folder) {
  switch (folder) {
    case FileFolder::Configurations: return DataSubfolder("configurations");
    case FileFolder::Logs: return DataSubfolder("logs");
    case FileFolder::ShippedDashboards:
    case FileFolder::ShippedLayouts: {
      const wxString shipped = folder == FileFolder::ShippedLayouts
                                   ? wxString::FromUTF8(YGetProgramDataFolder(true).c_str()) + "vdash"
                                   : GetShippedDashboardsFolder();
      // Shipped folders are only looked for, unlike the user's subfolders, which are made when
      // missing.
      if (wxFileName::DirExists(shipped)) return shipped;
      break;
    }
    case FileFolder::UserData: break;
  }
  return wxString();
}

// "ext" of a pattern "*.ext"; empty for any other pattern.
wxString PatternExtension(const wxString& pattern) {
  if (!pattern.StartsWith("*.")) return wxString();
  const wxString extension = pattern.Mid(2);
  // "*.cfg" gives "cfg", while "*.*" leaves "*", a wildcard, and so gives nothing.
  return extension.find_first_of("*?;") == wxString::npos ? extension : wxString();
}

// The filter's texts and patterns, in turn; the "||" that ends some
// filters adds no filter.
wxArrayString FilterParts(FileKind kind) {
  // The null escape character keeps wxSplit from treating a backslash specially. The configuration
  // filter leaves four parts, a text and a pattern for each of two filters.
  wxArrayString parts = wxSplit(GetFileKindInfo(kind).filter, '|', '\0');
  while (!parts.empty() && parts.back().empty()) parts.pop_back();
  return parts;
}

wxString FilterPattern(FileKind kind, int filterIndex) {
  const wxArrayString parts = FilterParts(kind);
  // Patterns stand at the odd positions: for exported pictures, index 1 reads part 3, "*.jpg". A
  // negative index, meaning no choice, counts as the first filter.
  const size_t at = 2 * size_t(filterIndex < 0 ? 0 : filterIndex) + 1;
  return at < parts.size() ? parts[at] : wxString();
}

// The path made absolute, the links of the part of it that exists resolved:
// one file reached through a link or through "..", or through its folder's
// real name, compares the same.
std::string RealPath(const wxString& path) {
  namespace fs = std::filesystem;
  // With an error code these calls report failure without throwing, and the best path known so far
  // is returned instead.
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::path(path.utf8_string()), error);
  if (error) return path.utf8_string();
  const fs::path real = fs::weakly_canonical(absolute, error);
  return (error ? absolute : real).string();
}

}  // namespace

const FileKindInfo& GetFileKindInfo(FileKind kind) { return kKinds[size_t(kind)]; }

wxString GetFileKindFilter(FileKind kind) { return wxGetTranslation(GetFileKindInfo(kind).filter); }

int GetFileKindFilterCount(FileKind kind) { return int(FilterParts(kind).size() / 2); }

wxString GetFileKindExtension(FileKind kind, int filterIndex) {
  const wxString chosen = PatternExtension(FilterPattern(kind, filterIndex));
  // "All Files" names no extension, so the kind's first filter decides: a configuration gets "cfg"
  // under either filter.
  return chosen.empty() ? PatternExtension(FilterPattern(kind, 0)) : chosen;
}

// Tries the folder last chosen for the kind, then the kind's own folder, then the user's data
// folder. For a save, a shipped folder is refused at the first two steps: the first save of a
// dashboard layout passes over the shipped layouts and starts in the user's data folder.
wxString GetFileKindFolder(FileKind kind, bool save) {
  const auto usable = [save](const wxString& folder) {
    return !folder.empty() && wxFileName::DirExists(folder) && !(save && IsShippedFile(folder));
  };
  const auto last = LastFolders().find(kind);
  if (last != LastFolders().end() && usable(last->second)) return last->second;
  const wxString own = KindFolder(GetFileKindInfo(kind).folder);
  return usable(own) ? own : UserDataFolder();
}

bool IsShippedFile(const wxString& path) {
  if (path.empty()) return false;
  const std::string shipped = RealPath(wxString::FromUTF8(YGetProgramDataFolder(false).c_str()));
  const std::string real = RealPath(path);
  // The slash keeps a sibling with a longer name out: "/opt/data2/a" does not lie in "/opt/data".
  // The rfind from position 0 matches at the start only.
  return !shipped.empty() && (real == shipped || real.rfind(shipped + "/", 0) == 0);
}

// A document opened from the shipped files is treated like one never saved, so that saving it does
// not write over the shipped copy.
bool SaveNeedsNewFile(const wxString& documentPath) { return documentPath.empty() || IsShippedFile(documentPath); }

wxString GetShippedDashboardsFolder() {
  return wxString::FromUTF8(YGetProgramDataFolder(true).c_str()) + "vortyx";
}

wxString GetFileKindProposedName(FileKind kind, const wxString& name) {
  wxString proposed = name;
  // A slash would be read as a folder separator: as a configuration, "Run 1/2" becomes "Run
  // 1-2.cfg".
  proposed.Replace("/", "-");
  // "Civic 1.8" has no extension of the kind's, whatever its last dot says.
  const wxString extension = "." + GetFileKindExtension(kind);
  // The comparison ignores case, so "Run.CFG" gets no second extension.
  if (!proposed.Lower().EndsWith(extension.Lower())) proposed += extension;
  return proposed;
}

void SetFileKindFolder(FileKind kind, const wxString& folder) {
  // An empty folder is ignored, which keeps the one remembered before.
  if (!folder.empty()) LastFolders()[kind] = folder;
}

bool AskReplaceExistingFile(const wxString& path) {
  // No is the default button, and any answer other than Yes keeps the existing file.
  return wxMessageBox(wxString::Format(_("The file %s already exists. Do you want to replace it?"), path),
                      _("Confirm"), wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION | wxCENTRE) == wxYES;
}

// Gives the final path of a save, or an empty one when nothing was chosen or the user declines to
// replace a file. Declining returns before the folder is remembered.
wxString CompleteSavePath(FileKind kind, const wxString& chosen, int filterIndex, const ReplaceQuestion& askReplace) {
  if (chosen.empty()) return wxString();
  wxFileName file(chosen);
  if (!file.HasExt()) {
    file.SetExt(GetFileKindExtension(kind, filterIndex));
    // The dialog's own overwrite prompt saw the name as typed. If "run" becomes "run.dyn" here, an
    // existing "run.dyn" has not been asked about yet.
    if (file.FileExists() && !askReplace(file.GetFullPath())) return wxString();
  }
  SetFileKindFolder(kind, file.GetPath());
  return file.GetFullPath();
}

// The starting folder is worked out while the base class is constructed, so creating the dialog
// may already make a missing user folder.
FileKindDialog::FileKindDialog(wxWindow* parent, FileKind kind, const wxString& title, bool save,
                               const wxString& proposedName)
    : wxFileDialog(parent, title, GetFileKindFolder(kind, save), wxString(), GetFileKindFilter(kind),
                   save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
                   wxDefaultSize, "filedlg"),
      m_kind(kind),
      m_save(save) {
  LetEnterSaveTypedName(*this);
  if (save && !proposedName.empty()) SetFilename(GetFileKindProposedName(kind, proposedName));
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
  // An opened path is returned as chosen, without an added extension; only its folder is noted.
  if (!chosen.empty()) SetFileKindFolder(m_kind, wxFileName(chosen).GetPath());
  return chosen;
}

wxString AskFileKindPath(wxWindow* parent, FileKind kind, const wxString& title, bool save,
                         const wxString& proposedName) {
  FileKindDialog dialog(parent, kind, title, save, proposedName);
  // Cancelling gives an empty path, as does a declined replacement, so the caller has one case to
  // test for.
  if (dialog.ShowModal() != wxID_OK) return wxString();
  return dialog.GetChosenPath();
}
