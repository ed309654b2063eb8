#pragma once
// The kinds of file the program's file dialogs save and open, in one table:
// each kind's filter, the extension a saved name gets when typed without
// one, and the folder a dialog starts in. Every file dialog of the program
// is made here, so that the kinds behave alike. GUI thread.
#include <wx/filedlg.h>
#include <wx/string.h>

#include <functional>

enum class FileKind {
  Configuration,
  TechnicalReport,
  LogFile,
  LogExport,
  PidScript,
  GaugeTemplate,
  GraphTemplate,
  MapTemplate,
  TableTemplate,
  DashboardLayout,
  VortyxDashboard,
  DynoPull,
  DragStripRun,
  ExportedPicture,
  PrintedFile,
  Plugin,
  VehicleDatabase,
  DashboardImage,
};

// Where a kind's dialogs start when none of the kind was used yet.
enum class FileFolder {
  UserData,           // the user's data folder
  Configurations,     // "configurations" in the user's data folder
  Logs,               // "logs" in the user's data folder, where exports go too
  ShippedDashboards,  // the vector dashboards in the program's data folder
  ShippedLayouts,     // the classic dashboards' layouts in the program's data folder
};

struct FileKindInfo {
  FileKind kind;
  const char* filter;  // English; translated where it is shown
  FileFolder folder;
};

const FileKindInfo& GetFileKindInfo(FileKind kind);
// The translated filter of the kind's dialogs.
wxString GetFileKindFilter(FileKind kind);
// How many filters the kind's dialogs offer.
int GetFileKindFilterCount(FileKind kind);
// The extension of the kind's filter at the index ("png" of "*.png"); for a
// filter of all files, the extension of the kind's first filter.
wxString GetFileKindExtension(FileKind kind, int filterIndex = 0);
// The folder the kind's next open (save false) or save dialog starts in:
// the last folder a file of the kind was chosen in, else the kind's own
// folder (a folder of the user's made when missing), else the user's data
// folder; empty only when even that cannot be made. Never the process's
// working folder. A save never starts among the shipped files (see
// IsShippedFile): the user's data folder stands in.
wxString GetFileKindFolder(FileKind kind, bool save);
// Whether the file or folder lies in the program's data folder, among the
// files the program ships (its dashboards, layouts, databases). Those are
// the program's: an installed program's are read-only, and the build's are
// every later run's.
bool IsShippedFile(const wxString& path);
// The one rule of every Save of a document that keeps the name of its file:
// a document without a file, or whose file is among the shipped ones, is
// saved as a new file (Save As), which starts in the user's data folder.
bool SaveNeedsNewFile(const wxString& documentPath);
// The vector dashboards the program ships, in its data folder.
wxString GetShippedDashboardsFolder();
// The name proposed for a file of the kind: no "/" (a vehicle "A/C" would
// point elsewhere), and the kind's extension when it has not that one.
wxString GetFileKindProposedName(FileKind kind, const wxString& name);
// The folder the kind's next dialog starts in; the chosen files' folders are
// kept so, for the program's run.
void SetFileKindFolder(FileKind kind, const wxString& folder);

// Asks whether the existing file may be replaced; the default asks the
// person in a message box.
using ReplaceQuestion = std::function<bool(const wxString& path)>;
bool AskReplaceExistingFile(const wxString& path);

// The path a save dialog of the kind chose: a name typed without an
// extension gets the chosen filter's; when a file of that completed name
// exists, `askReplace` decides (the dialog itself asked about the name as
// typed only). Empty when the person declined. The folder becomes the
// kind's next start.
wxString CompleteSavePath(FileKind kind, const wxString& chosen, int filterIndex,
                          const ReplaceQuestion& askReplace = AskReplaceExistingFile);

// A file dialog of the kind: its filter, its start folder and, for saving,
// the proposed name (with the kind's extension) and the question before
// replacing a file.
class FileKindDialog : public wxFileDialog {
 public:
  FileKindDialog(wxWindow* parent, FileKind kind, const wxString& title, bool save,
                 const wxString& proposedName = wxString());
  // The chosen path after OK (completed for saving, see CompleteSavePath);
  // empty when nothing may be written.
  wxString GetChosenPath(const ReplaceQuestion& askReplace = AskReplaceExistingFile) const;
  // The same for a path chosen through this dialog by a seam that runs it.
  wxString CompletePath(const wxString& chosen, const ReplaceQuestion& askReplace = AskReplaceExistingFile) const;

 private:
  FileKind m_kind;
  bool m_save;
};

// Runs a FileKindDialog: the chosen path, empty after Cancel.
wxString AskFileKindPath(wxWindow* parent, FileKind kind, const wxString& title, bool save,
                         const wxString& proposedName = wxString());
