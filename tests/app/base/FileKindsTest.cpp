// The file kinds of the program's file dialogs: each kind's filter,
// extension and start folder, the proposed name, and the extension a name
// typed without one gets.
#include "app/base/FileKinds.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/base/PrintToFile.h"
#include "app/base/ToolkitFunction.h"
#include "foundation/YFolders.h"
#include "tests/app/WindowShot.h"
#include "tests/support/GtkDialogParts.h"
#include "tests/support/GuiTest.h"

namespace {

// A user data folder of the test's own, and every file and folder under it
// removed afterwards.
class FileKindsTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/file-kinds-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_home = pattern;
    const char* old = std::getenv("XDG_DATA_HOME");
    m_hadData = old != nullptr;
    if (old) m_oldData = old;
    setenv("XDG_DATA_HOME", m_home.c_str(), 1);
  }
  void TearDown() override {
    if (m_hadData)
      setenv("XDG_DATA_HOME", m_oldData.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    wxFileName::Rmdir(wxString::FromUTF8(m_home), wxPATH_RMDIR_RECURSIVE);
  }

  wxString Path(const std::string& name) const { return wxString::FromUTF8(m_home + "/" + name); }
  void Touch(const std::string& name) const { std::ofstream(m_home + "/" + name) << "x"; }

  std::string m_home;
  std::string m_oldData;
  bool m_hadData = false;
};

// Every kind starts in a folder of its own, never in the process's working
// folder: the user's data folder or one in it (made when missing); an open
// of vector dashboards, their images and classic layouts among the shipped
// ones while the program has them, a save of them in the user's data
// folder (the shipped files are the program's).
TEST_F(FileKindsTest, EachKindHasItsExtensionAndStartFolder) {
  ASSERT_TRUE(wxFileName::Mkdir(Path("program/vortyx"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  ASSERT_TRUE(wxFileName::Mkdir(Path("program/vdash"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  YSetProgramDataFolderForTesting(YString((m_home + "/program").c_str()));
  const struct {
    FileKind kind;
    const char* extension;  // empty: none of its own
    FileFolder folder;
    const char* path;      // where an open starts
    const char* savePath;  // where a save starts
  } kinds[] = {
      {FileKind::Configuration, "cfg", FileFolder::Configurations, "vexdral/configurations", "vexdral/configurations"},
      {FileKind::TechnicalReport, "tr", FileFolder::Logs, "vexdral/logs", "vexdral/logs"},
      {FileKind::LogFile, "lgf", FileFolder::Logs, "vexdral/logs", "vexdral/logs"},
      {FileKind::LogExport, "csv", FileFolder::Logs, "vexdral/logs", "vexdral/logs"},
      {FileKind::PidScript, "psf", FileFolder::UserData, "vexdral", "vexdral"},
      {FileKind::GaugeTemplate, "vgt", FileFolder::UserData, "vexdral", "vexdral"},
      {FileKind::GraphTemplate, "vrt", FileFolder::UserData, "vexdral", "vexdral"},
      {FileKind::MapTemplate, "vmt", FileFolder::UserData, "vexdral", "vexdral"},
      {FileKind::TableTemplate, "vtt", FileFolder::UserData, "vexdral", "vexdral"},
      {FileKind::DashboardLayout, "vdl", FileFolder::ShippedLayouts, "program/vdash", "vexdral"},
      {FileKind::VortyxDashboard, "vgz", FileFolder::ShippedDashboards, "program/vortyx", "vexdral"},
      {FileKind::DynoPull, "dyn", FileFolder::UserData, "vexdral", "vexdral"},
      {FileKind::DragStripRun, "drg", FileFolder::UserData, "vexdral", "vexdral"},
      {FileKind::ExportedPicture, "png", FileFolder::Logs, "vexdral/logs", "vexdral/logs"},
      {FileKind::PrintedFile, "pdf", FileFolder::Logs, "vexdral/logs", "vexdral/logs"},
      {FileKind::Plugin, "so", FileFolder::UserData, "vexdral", "vexdral"},
      {FileKind::VehicleDatabase, "vdb", FileFolder::UserData, "vexdral", "vexdral"},
      {FileKind::DashboardImage, "", FileFolder::ShippedDashboards, "program/vortyx", "vexdral"},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.path + std::string(" ") + k.extension);
    EXPECT_EQ(GetFileKindInfo(k.kind).kind, k.kind);
    EXPECT_EQ(GetFileKindInfo(k.kind).folder, k.folder);
    EXPECT_EQ(GetFileKindExtension(k.kind), k.extension);
    if (*k.extension) {
      EXPECT_NE(GetFileKindFilter(k.kind).find(wxString("(*.") + k.extension + ")"), wxString::npos);
    }
    EXPECT_EQ(GetFileKindFolder(k.kind, false), Path(k.path));
    EXPECT_TRUE(wxFileName::DirExists(Path(k.path)));
    EXPECT_EQ(GetFileKindFolder(k.kind, true), Path(k.savePath));
  }
  // "All Files" keeps the kind's own extension.
  EXPECT_EQ(GetFileKindFilterCount(FileKind::Configuration), 2);
  EXPECT_EQ(GetFileKindExtension(FileKind::Configuration, 1), "cfg");
  // The picture types, each a filter of its own.
  EXPECT_EQ(GetFileKindFilterCount(FileKind::ExportedPicture), 3);
  EXPECT_EQ(GetFileKindExtension(FileKind::ExportedPicture, 1), "jpg");
  EXPECT_EQ(GetFileKindExtension(FileKind::ExportedPicture, 2), "bmp");
  // A shipped dashboard's image opened: the next open starts among the shipped ones,
  // a save still in the user's data; a folder saved in is where both start.
  SetFileKindFolder(FileKind::DashboardImage, Path("program/vortyx/"));
  EXPECT_EQ(GetFileKindFolder(FileKind::DashboardImage, false), Path("program/vortyx/"));
  EXPECT_EQ(GetFileKindFolder(FileKind::DashboardImage, true), Path("vexdral"));
  ASSERT_TRUE(wxFileName::Mkdir(Path("mine")));
  SetFileKindFolder(FileKind::DashboardImage, Path("mine"));
  EXPECT_EQ(GetFileKindFolder(FileKind::DashboardImage, false), Path("mine"));
  EXPECT_EQ(GetFileKindFolder(FileKind::DashboardImage, true), Path("mine"));
  // A program without shipped dashboards starts them in the user's data.
  YSetProgramDataFolderForTesting(YString((m_home + "/elsewhere").c_str()));
  EXPECT_EQ(GetFileKindFolder(FileKind::VortyxDashboard, false), Path("vexdral"));
  EXPECT_EQ(GetFileKindFolder(FileKind::DashboardLayout, false), Path("vexdral"));
  YSetProgramDataFolderForTesting(YString());
}

// The shipped files are the program's, whatever their kind: a document of
// any kind whose file lies among them (reached through a link or "..", or
// the data folder itself) is saved as a new file, and no save dialog starts
// there, not even after a file of the kind was opened there; a file of the
// user's is saved in place, and an open may start among the shipped ones.
TEST_F(FileKindsTest, NoSaveGoesAmongTheShippedFiles) {
  for (const char* folder : {"program/vortyx", "program/vdash", "program/lang", "programs"})
    ASSERT_TRUE(wxFileName::Mkdir(Path(folder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  ASSERT_EQ(0, symlink((m_home + "/program").c_str(), (m_home + "/linked").c_str()));
  YSetProgramDataFolderForTesting(YString((m_home + "/program").c_str()));
  const char* const shippedFolders[] = {"program", "program/vortyx", "program/vdash", "program/lang",
                                        "linked/vortyx", "programs/../program/vdash"};
  for (int k = 0; k <= int(FileKind::DashboardImage); ++k) {
    const FileKind kind = FileKind(k);
    const wxString extension = GetFileKindExtension(kind);
    const wxString name = extension.empty() ? wxString("file") : "file." + extension;
    SCOPED_TRACE(name.utf8_string());
    const wxString saveStart = GetFileKindFolder(kind, true);
    EXPECT_FALSE(IsShippedFile(saveStart)) << saveStart;
    for (const char* folder : shippedFolders) {
      SCOPED_TRACE(folder);
      const wxString shipped = Path(folder) + "/" + name;
      EXPECT_TRUE(IsShippedFile(shipped));
      EXPECT_TRUE(SaveNeedsNewFile(shipped));
      SetFileKindFolder(kind, Path(folder));
      EXPECT_EQ(GetFileKindFolder(kind, false), Path(folder));
      EXPECT_EQ(GetFileKindFolder(kind, true), saveStart);
    }
    for (const char* folder : {"vexdral", "programs", "vexdral/program"}) {
      SCOPED_TRACE(folder);
      EXPECT_FALSE(IsShippedFile(Path(folder) + "/" + name));
      EXPECT_FALSE(SaveNeedsNewFile(Path(folder) + "/" + name));
    }
    // A document without a file is saved as a new one too.
    EXPECT_TRUE(SaveNeedsNewFile(wxString()));
  }
  YSetProgramDataFolderForTesting(YString());
  unlink((m_home + "/linked").c_str());
}

// A name typed without an extension gets the kind's; a file of the completed
// name is replaced only when the person agrees; the folder chosen is where
// the kind's next dialog starts.
TEST_F(FileKindsTest, ANameWithoutExtensionGetsTheKindsAndAsksBeforeReplacing) {
  Touch("taken.vgt");
  const struct {
    FileKind kind;
    const char* typed;
    int filterIndex;
    bool replace;  // the answer, if asked
    const char* saved;  // empty: nothing saved
    bool asked;
  } cases[] = {
      {FileKind::GaugeTemplate, "gauge", 0, false, "gauge.vgt", false},
      {FileKind::GaugeTemplate, "gauge", 1, false, "gauge.vgt", false},
      {FileKind::GaugeTemplate, "gauge.vgt", 0, false, "gauge.vgt", false},
      {FileKind::GaugeTemplate, "gauge.txt", 0, false, "gauge.txt", false},
      {FileKind::Configuration, "my car", 0, false, "my car.cfg", false},
      {FileKind::LogExport, "pull", 0, false, "pull.csv", false},
      {FileKind::DynoPull, "pull", 0, false, "pull.dyn", false},
      {FileKind::DragStripRun, "run", 0, false, "run.drg", false},
      {FileKind::VortyxDashboard, "dash", 0, false, "dash.vgz", false},
      {FileKind::DashboardLayout, "dash", 0, false, "dash.vdl", false},
      {FileKind::PidScript, "boost", 0, false, "boost.psf", false},
      // The dialog asked about "taken" only.
      {FileKind::GaugeTemplate, "taken", 0, true, "taken.vgt", true},
      {FileKind::GaugeTemplate, "taken", 0, false, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<wxString> asked;
    const wxString saved = CompleteSavePath(c.kind, Path(c.typed), c.filterIndex, [&](const wxString& path) {
      asked.push_back(path);
      return c.replace;
    });
    EXPECT_EQ(saved, *c.saved ? Path(c.saved) : wxString());
    EXPECT_EQ(asked, c.asked ? std::vector<wxString>{Path(c.saved[0] ? c.saved : "taken.vgt")}
                             : std::vector<wxString>{});
  }
  EXPECT_EQ(CompleteSavePath(FileKind::LogFile, wxString(), 0), wxString());
  // The last folder used comes first, for that kind only.
  EXPECT_EQ(GetFileKindFolder(FileKind::Configuration, false), wxString::FromUTF8(m_home));
  ASSERT_TRUE(wxFileName::Mkdir(Path("other")));
  SetFileKindFolder(FileKind::Configuration, Path("other"));
  EXPECT_EQ(GetFileKindFolder(FileKind::Configuration, false), Path("other"));
  EXPECT_EQ(GetFileKindFolder(FileKind::LogFile, false), Path("vexdral/logs"));
}

TEST_F(FileKindsTest, TheSaveDialogStartsInTheKindsFolderWithTheProposedName) {
  SKIP_WITHOUT_DISPLAY();
  SetFileKindFolder(FileKind::Configuration, Path("gone"));
  const struct {
    FileKind kind;
    const char* proposed;
    const char* name;
    const char* folder;
  } cases[] = {
      {FileKind::Configuration, "2020 Vexdral Simulated Vehicle", "2020 Vexdral Simulated Vehicle.cfg",
       "vexdral/configurations"},
      {FileKind::LogExport, "Morning drive", "Morning drive.csv", "vexdral/logs"},
      {FileKind::LogExport, "Civic 1.8", "Civic 1.8.csv", "vexdral/logs"},
      {FileKind::TechnicalReport, "A/C test", "A-C test.tr", "vexdral/logs"},
      {FileKind::LogExport, "done.csv", "done.csv", "vexdral/logs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.proposed);
    FileKindDialog dialog(nullptr, c.kind, "Save", true, c.proposed);
    EXPECT_EQ(dialog.GetFilename(), wxString::FromUTF8(c.name));
    EXPECT_EQ(dialog.GetDirectory(), Path(c.folder));
    EXPECT_EQ(dialog.GetWildcard(), GetFileKindFilter(c.kind));
    EXPECT_TRUE(dialog.HasFlag(wxFD_SAVE));
    EXPECT_TRUE(dialog.HasFlag(wxFD_OVERWRITE_PROMPT));
  }
  FileKindDialog open(nullptr, FileKind::Configuration, "Open", false, "ignored");
  EXPECT_TRUE(open.HasFlag(wxFD_OPEN));
  EXPECT_TRUE(open.HasFlag(wxFD_FILE_MUST_EXIST));
  EXPECT_EQ(open.GetFilename(), wxString());
}

// GTK's own save dialog on a desktop (a window manager gives it the
// keyboard): a name typed into its name field and Enter, as quick as a
// person types, save under the name with the kind's extension. An Enter on
// an empty name saves nothing.
TEST_F(FileKindsTest, EnterInTheNameFieldSavesOnDesktop) {
  SKIP_WITHOUT_DISPLAY();
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const struct {
    FileKind kind;
    const char* proposed;
    std::vector<const char*> typed;  // each typed, then Enter
    const char* saved;
  } cases[] = {
      {FileKind::GaugeTemplate, "", {"gauge"}, "gauge.vgt"},
      // The proposed name is selected: what is typed replaces it.
      {FileKind::Configuration, "2020 Vexdral Simulated Vehicle", {"my car"}, "my car.cfg"},
      {FileKind::LogExport, "", {"", "pull"}, "pull.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    SetFileKindFolder(c.kind, wxString::FromUTF8(m_home));
    FileKindDialog dialog(nullptr, c.kind, "Save", true, c.proposed);
    dialog.CallAfter([&] {
      // A person types once the chooser shows its folder.
      if (!PumpUntil([&] { return ChooserNameFieldHasFocus(dialog) && ChooserShowsItsFolder(dialog); },
                     std::chrono::seconds(20))) {
        ADD_FAILURE() << "the name field has no keyboard focus";
        dialog.EndModal(wxID_CANCEL);
        return;
      }
      if (*c.proposed) {
        EXPECT_TRUE(KeepScreenshot(GrabToolkitDialog(dialog), "save_dialog_proposed_name"));
      }
      wxUIActionSimulator keys;
      for (const char* name : c.typed) {
        if (*name) keys.Text(name);
        keys.Char(WXK_RETURN);
      }
      if (!PumpUntil([&] { return !dialog.IsModal(); }, std::chrono::seconds(10))) {
        ADD_FAILURE() << "Enter did not save";
        dialog.EndModal(wxID_CANCEL);
      }
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.GetChosenPath(), Path(c.saved));
  }
}

// GTK's print dialog writes "Print to File" where the print settings say:
// in the logs folder under the printout's title at first, then in the
// folder a person printed to.
TEST_F(FileKindsTest, PrintToFileStartsInTheKindsFolder) {
  SKIP_WITHOUT_DISPLAY();
  const auto set = FindToolkitFunction<void (*)(void*, const char*, const char*)>("gtk_print_settings_set");
  ASSERT_NE(set, nullptr);
  wxPrintData data;
  EXPECT_EQ(GetPrintToFilePath(data), wxString());
  StartPrintToFileInKindFolder(data, "A/C codes");
  EXPECT_EQ(GetPrintToFilePath(data), Path("vexdral/logs/A-C codes.pdf"));
  // The settings the dialog starts from are the ones it leaves.
  const wxPrintData shared(data);
  EXPECT_EQ(GetPrintToFilePath(shared), Path("vexdral/logs/A-C codes.pdf"));

  ASSERT_TRUE(wxFileName::Mkdir(Path("my prints")));
  auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
  ASSERT_NE(native, nullptr);
  set(native->GetPrintConfig(), "output-uri", ("file://" + m_home + "/my%20prints/mine.pdf").c_str());
  EXPECT_EQ(GetPrintToFilePath(data), Path("my prints/mine.pdf"));
  StartPrintToFileInKindFolder(data, "");
  EXPECT_EQ(GetPrintToFilePath(data), Path("my prints/output.pdf"));
  EXPECT_EQ(GetFileKindFolder(FileKind::PrintedFile, true), Path("my prints"));
}

// A printout of a page, titled.
class TitledPrintout : public wxPrintout {
 public:
  explicit TitledPrintout(const wxString& title) : wxPrintout(title) {}
  bool OnPrintPage(int) override {
    GetDC()->DrawText("Vexdral", 10, 10);
    return true;
  }
};

// GTK's print dialog, with its "Print to File" printer chosen, prints to the
// file the settings start it at.
TEST_F(FileKindsTest, PrintToFileWritesInTheLogsFolderOnDesktop) {
  SKIP_WITHOUT_DISPLAY();
  const GtkPrintDialog gtk;
  ASSERT_TRUE(gtk.Usable());
  wxPrintData settings;
  settings.SetPrinterName("Print to File");
  StartPrintToFileInKindFolder(settings, "Trouble Codes");
  wxPrintDialogData dialogData(settings);
  wxPrinter printer(&dialogData);
  wxTimer answer;
  answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    void* dialog = gtk.Find();
    if (dialog && gtk.HasPrinter(dialog)) {
      answer.Stop();
      gtk.Respond(dialog, GtkPrintDialog::kOk);
    }
  });
  answer.Start(100);
  TitledPrintout printout("Trouble Codes");
  EXPECT_TRUE(printer.Print(nullptr, &printout, true));
  answer.Stop();
  EXPECT_TRUE(PumpUntil([&] { return wxFileName::FileExists(Path("vexdral/logs/Trouble Codes.pdf")); },
                        std::chrono::seconds(10)));
}

}  // namespace
