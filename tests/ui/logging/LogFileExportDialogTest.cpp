// The "Log File Export" dialog on the display (Xvfb) over a log of the
// test's own: its lists and preview, its keyboard, and its exports.
#include <gtest/gtest.h>

#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/grid.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ExportTestLog.h"
#include "foundation/YSaveTemporary.h"
#include "app/toolwindows/DisplayFit.h"
#include "tests/app/ColumnChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/app/config/WhenModal.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "ui/logging/LogFileExportDialog.h"
#include "app/toolwindows/ShellContext.h"

namespace {

// Drives the export dialog over a log held in memory and checks what its preview grid shows and
// what bytes an export writes. A test ticks header rows and parameters through Tick, which also
// sends the event a click would send, then reads the grid or presses a button by id. The dialog
// owns the log port; the fixture keeps a plain pointer to it, so a test can set the output path or
// read how often the dialog asked for one. Tests of keys and focus show the dialog and pump events
// first.
TestLogPort* NewTwoFrameLog() {
  auto* port = new TestLogPort;
  // SAE.FUEL is in the second frame only, so its preview cell for the first frame stays empty. The
  // 50 and 51 of SAE.VSS are what its km/h column shows, as "50.0" and "51.0".
  port->frames = {
      {120, {NumberValue("SAE.RPM", 850, 850, 100), NumberValue("SAE.VSS", 31.07, 50, 110)}},
      {370, {NumberValue("SAE.RPM", 900, 900, 350), NumberValue("SAE.VSS", 31.69, 51, 360),
             Text("SAE.FUEL", "Closed loop", "Closed loop")}},
  };
  // SAE.FUEL is left without a description, and its value column is then listed as plain
  // "SAE.FUEL" with no unit after the name. SAE.VSS, with two units, gets a column for each.
  port->described["SAE.RPM"] = Describe("SAE.RPM", "Engine RPM", "rpm", "RPM");
  port->described["SAE.VSS"] = Describe("SAE.VSS", "Vehicle Speed", "mph", "km/h", 1, 1);
  return port;
}

// Sets the box and then reports it, since Check() called from code sends no wxEVT_CHECKLISTBOX and
// the preview would not follow. A failed ASSERT here leaves only this helper, and the calling test
// goes on.
void Tick(wxCheckListBox* list, const wxString& item, bool ticked = true) {
  const int index = list->FindString(item, true);
  ASSERT_NE(index, wxNOT_FOUND) << item;
  list->Check(unsigned(index), ticked);
  wxCommandEvent toggled(wxEVT_CHECKLISTBOX, list->GetId());
  toggled.SetEventObject(list);
  toggled.SetInt(index);
  // ProcessEvent runs the handlers before it returns, so a test may read the grid right after
  // Tick.
  list->GetEventHandler()->ProcessEvent(toggled);
}

// Binary mode keeps the "\r\n" line ends as they are on disk. A missing file gives an empty
// string, the same as an empty one.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class LogFileExportDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // The handler list belongs to the whole process, so the check keeps each test from adding
    // another PNG handler.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    m_port = NewTwoFrameLog();
    // From here the port lives exactly as long as the dialog; m_port must not be deleted or used
    // after it.
    m_dialog = new LogFileExportDialog(std::unique_ptr<LogExportPort>(m_port), nullptr);
    m_dialog->Move(OutOfTheWay(m_dialog->GetSize()));
    // mkdtemp writes the final name over the Xs, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/export-dialog-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_folder = folder;
  }
  // Runs even when SetUp stopped early, hence the checks for a null dialog and an empty folder
  // name. Destroy() on a top-level window only schedules its deletion, and pumping lets that
  // happen before the next test.
  void TearDown() override {
    if (m_dialog) m_dialog->Destroy();
    PumpGui();
    // Write permission comes back first, because a test may leave the folder at 0555, where rm
    // could not remove its entries.
    if (!m_folder.empty()) std::system(("chmod -R u+w " + m_folder + " && rm -rf " + m_folder).c_str());
  }
  wxGrid* Grid() { return m_dialog->GetPreviewGrid(); }
  std::vector<std::string> ColumnLabels() {
    std::vector<std::string> labels;
    for (int i = 0; i < Grid()->GetNumberCols(); ++i) labels.push_back(Grid()->GetColLabelValue(i).utf8_string());
    return labels;
  }

  TestLogPort* m_port = nullptr;  // owned by the dialog
  LogFileExportDialog* m_dialog = nullptr;
  std::string m_folder;
};

TEST_F(LogFileExportDialogTest, NothingIsTickedAtFirstAndThePreviewFollowsTheTicks) {
  EXPECT_EQ(m_dialog->GetTitle(), "Log File Export");
  EXPECT_EQ(m_dialog->GetId(), 10296);
  EXPECT_EQ(m_dialog->GetName(), "dialog");
  EXPECT_TRUE(m_dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
  wxCheckListBox* headers = m_dialog->GetHeaderRowList();
  wxCheckListBox* parameters = m_dialog->GetParameterList();
  EXPECT_EQ(headers->GetStrings(),
            wxArrayString(5, std::array<wxString, 5>{"PID", "Name", "Title", "Units", "Title and Units"}.data()));
  // Four frame columns come first, then for each parameter its timestamp and one column per unit.
  // SAE.FUEL, which first appears in the second frame, comes last.
  const std::vector<std::string> items = {"Frame Number", "Frame Time (h:m:s.ms)", "Frame Time (ms)",
                                          "Frame Time (delta)", "SAE.RPM.(timestamp)", "SAE.RPM.rpm",
                                          "SAE.VSS.(timestamp)", "SAE.VSS.mph", "SAE.VSS.km/h",
                                          "SAE.FUEL.(timestamp)", "SAE.FUEL"};
  std::vector<std::string> shown;
  for (const wxString& item : parameters->GetStrings()) shown.push_back(item.utf8_string());
  EXPECT_EQ(shown, items);
  wxArrayInt ticked;
  EXPECT_EQ(headers->GetCheckedItems(ticked), 0u);
  EXPECT_EQ(parameters->GetCheckedItems(ticked), 0u);
  EXPECT_EQ(Grid()->GetNumberCols(), 0);
  // The rows do not depend on the columns: two frames give two rows even with nothing ticked, and
  // each ticked header row adds one more on top.
  EXPECT_EQ(Grid()->GetNumberRows(), 2);
  m_dialog->Show();
  PumpGui();
  EXPECT_GE(headers->GetCountPerPage(), 5) << "every special row shows, \"Units\" too";
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_dialog), "log_export_nothing_ticked"));

  // Units ticked before PID: the rows keep the list's order.
  Tick(headers, "Units");
  Tick(headers, "PID");
  // The columns too are ticked in reverse, and must still come out in the list's order.
  Tick(parameters, "SAE.VSS.km/h");
  Tick(parameters, "Frame Number");
  EXPECT_EQ(ColumnLabels(), (std::vector<std::string>{"Frame Number", "SAE.VSS.km/h"}));
  ASSERT_EQ(Grid()->GetNumberRows(), 4);
  // The frame columns have no PID or unit, so "Frame Number" stands in both header rows. Frames
  // count from 0.
  const std::vector<std::vector<std::string>> cells = {
      {"Frame Number", "SAE.VSS"}, {"Frame Number", "km/h"}, {"0", "50.0"}, {"1", "51.0"}};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 2; ++column)
      EXPECT_EQ(Grid()->GetCellValue(row, column).utf8_string(), cells[row][column]) << row << "," << column;
  EXPECT_EQ(Grid()->GetRowLabelSize(), 0);
  EXPECT_FALSE(Grid()->IsEditable());
  m_dialog->SetSize(wxSize(700, 400));
  m_dialog->Move(OutOfTheWay(m_dialog->GetSize()));
  PumpGui();
  EXPECT_EQ(ClippedGridTexts(Grid()), "") << "the last column fills the preview";
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_dialog), "log_export_two_columns"));

  PressButton(m_dialog, LogFileExportDialog::kSelectAllId);
  EXPECT_EQ(ColumnLabels(), items);
  PumpGui();
  EXPECT_EQ(ClippedGridTexts(Grid()), "");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_dialog), "log_export_every_column"));
  // Rows 0 and 1 are the PID and Units header rows, so the first frame is row 2 and the second row
  // 3. Column 10 is the last of the eleven, SAE.FUEL, which only the second frame holds.
  EXPECT_EQ(Grid()->GetCellValue(3, 10), "Closed loop");
  EXPECT_EQ(Grid()->GetCellValue(2, 10), "");
  PressButton(m_dialog, LogFileExportDialog::kClearAllId);
  EXPECT_EQ(Grid()->GetNumberCols(), 0);
  // Clear All empties the parameter list only; PID and Units stay ticked and have to be unticked
  // one by one, which takes the rows from 4 back to 2.
  EXPECT_EQ(headers->GetCheckedItems(ticked), 2u);
  Tick(headers, "PID", false);
  Tick(headers, "Units", false);
  EXPECT_EQ(Grid()->GetNumberRows(), 2);
}

// A long log of many parameters sizes neither the lists nor the preview:
// the dialog opens inside the screen, its buttons in reach.
TEST_F(LogFileExportDialogTest, ALongLogOfManyParametersOpensInsideTheScreen) {
  auto* port = new TestLogPort;
  // 2000 frames of 40 parameters make 80,000 values, with the frames 250 apart in time.
  for (uint32_t frame = 0; frame < 2000; ++frame) {
    TestFrame values{250ull * frame, {}};
    for (int pid = 0; pid < 40; ++pid)
      values.values.push_back(NumberValue(("SAE.PID" + std::to_string(pid)).c_str(), frame, frame, 250 * frame));
    port->frames.push_back(values);
  }
  // A second dialog with a port of its own; the fixture's dialog stays as the measure for the
  // height. TearDown knows only m_dialog, so this test destroys its own.
  auto* dialog = new LogFileExportDialog(std::unique_ptr<LogExportPort>(port), nullptr);
  const wxRect area = GetDisplayAreaOf(dialog);
  // Checked before the Move below, so that it judges the place and size the dialog chose for
  // itself.
  EXPECT_TRUE(area.Contains(dialog->GetRect())) << dialog->GetSize().x << " x " << dialog->GetSize().y;
  // As tall as over the fixture's log of two frames and three parameters:
  // half the screen would be no bound on a 1080-high desktop, whose window
  // manager adds its frame.
  EXPECT_EQ(dialog->GetSize().y, m_dialog->GetSize().y) << "sized from its controls, not from the log";
  dialog->Move(OutOfTheWay(dialog->GetSize()));
  dialog->Show();
  PressButton(dialog, LogFileExportDialog::kSelectAllId);
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog), "log_export_long_log"));
  dialog->Destroy();
}

TEST_F(LogFileExportDialogTest, TabGoesThroughTheControlsInOrderAndEscapeCloses) {
  // A column ticked: Export takes the focus only while it is offered.
  Tick(m_dialog->GetParameterList(), "Frame Number");
  m_dialog->Show();
  PumpGui();
  wxWindow* const order[] = {
      m_dialog->GetHeaderRowList(), m_dialog->GetParameterList(), m_dialog->FindWindow(LogFileExportDialog::kSelectAllId),
      m_dialog->FindWindow(LogFileExportDialog::kClearAllId), Grid(), m_dialog->FindWindow(LogFileExportDialog::kExportId),
      m_dialog->FindWindow(wxID_CANCEL),
  };
  // The keys go wherever the focus is, as a person's do.
  TypeKeys(order[0], {});
  wxUIActionSimulator keyboard;
  // Starts at 1 because the first control already has the focus. Each Tab waits for the focus to
  // arrive before the next is sent, since simulated keys travel through the display server and
  // come back later.
  for (size_t i = 1; i < std::size(order); ++i) {
    keyboard.Char(WXK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return HasFocusIn(order[i]); })) << i;
  }
  keyboard.Char(WXK_ESCAPE);
  // The dialog was shown without a modal loop, so closing shows as hiding; the object itself lives
  // on until TearDown.
  EXPECT_TRUE(PumpUntil([&] { return !m_dialog->IsShown(); }));
}

// Export waits for a column: a file of none would hold empty lines only.
TEST_F(LogFileExportDialogTest, ExportIsOfferedOnlyWhileAColumnIsTicked) {
  wxWindow* exportButton = m_dialog->FindWindow(LogFileExportDialog::kExportId);
  // The button's state is set by update-UI events, which wx otherwise sends when idle. Sending
  // them here makes IsEnabled() current at once.
  const auto offered = [&] {
    m_dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return exportButton->IsEnabled();
  };
  EXPECT_FALSE(offered()) << "as the dialog opens";
  Tick(m_dialog->GetHeaderRowList(), "PID");
  EXPECT_FALSE(offered()) << "a header row alone";
  Tick(m_dialog->GetParameterList(), "SAE.RPM.rpm");
  EXPECT_TRUE(offered());
  Tick(m_dialog->GetParameterList(), "SAE.RPM.rpm", false);
  EXPECT_FALSE(offered());
  PressButton(m_dialog, LogFileExportDialog::kSelectAllId);
  EXPECT_TRUE(offered());
  // The PID header row is still ticked here, so this again checks that a header row alone is not
  // enough.
  PressButton(m_dialog, LogFileExportDialog::kClearAllId);
  EXPECT_FALSE(offered());
}

TEST_F(LogFileExportDialogTest, ExportWritesThePreviewAsCsv) {
  Tick(m_dialog->GetHeaderRowList(), "Title and Units");
  Tick(m_dialog->GetParameterList(), "Frame Number");
  Tick(m_dialog->GetParameterList(), "SAE.RPM.rpm");
  // Cancelling the file dialog writes nothing.
  PressButton(m_dialog, LogFileExportDialog::kExportId);
  // Shows that the dialog did ask for a path, so the press was not merely ignored.
  EXPECT_EQ(m_port->pathQuestions, 1);
  // A name without an extension is written as chosen.
  m_port->outputPath = m_folder + "/run";
  PressButton(m_dialog, LogFileExportDialog::kExportId);
  // Each field is quoted and followed by a comma, the last one too, and lines end in CRLF. The
  // header row gives "RPM rpm" for the parameter, while the frame column keeps its own label.
  EXPECT_EQ(FileBytes(m_port->outputPath), "\"Frame Number\",\"RPM rpm\",\r\n\"0\",\"850\",\r\n\"1\",\"900\",\r\n");
  EXPECT_TRUE(m_dialog->GetPreviewGrid()->IsShown());
}

TEST_F(LogFileExportDialogTest, AFailedExportSaysSoAndKeepsTheOldFile) {
  Tick(m_dialog->GetParameterList(), "SAE.RPM.rpm");
  m_port->outputPath = m_folder + "/run.csv";
  // The temporary stream closes at the end of the statement, so "old" is on disk before the first
  // export.
  std::ofstream(m_port->outputPath) << "old";
  // mkdtemp makes the folder for its owner alone. When the test runs as root the export is done as
  // another user, who needs these wider rights for the first case to get as far as writing.
  chmod(m_port->outputPath.c_str(), 0666);
  chmod(m_folder.c_str(), 0777);
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write fails with EFBIG instead, whose text is the "File too large" expected below.
  YIgnoreFileSizeSignal();
  rlimit unlimited;
  // Holds the limits found at the start, whatever they are. Only the soft limit is lowered later,
  // so it can be raised again without special rights.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
  const struct {
    const char* message;
    std::function<void()> spoil;
    std::function<void()> mend;
    // Null where the box shows its message alone, without file and reason.
    const char* reason = nullptr;
  } cases[] = {
      // A full disk, as the file-size limit makes one: the box says so.
      {"Failed to write output file!",
       [&] {
         rlimit tiny = unlimited;
         // The export would be 16 bytes: "850" and "900" in quotes, each with a comma and CRLF,
         // make 8 bytes a line. A limit of 10 therefore stops it in the second line.
         tiny.rlim_cur = 10;
         setrlimit(RLIMIT_FSIZE, &tiny);
       },
       [&] { setrlimit(RLIMIT_FSIZE, &unlimited); }, "File too large"},
      // A folder the user may not write into (root writes as nobody here).
      {"Failed to open output file!", [this] { chmod(m_folder.c_str(), 0555); },
       [this] { chmod(m_folder.c_str(), 0777); }},
  };
  for (const auto& c : cases) {
    c.spoil();
    const uid_t user = geteuid();
    // Root passes over permission bits, so the read-only folder would not stop it. Only the
    // effective user changes, which lets seteuid(0) succeed afterwards. The switch comes after
    // spoil() and is undone before mend(), as chmod needs the folder's owner.
    if (user == 0) ASSERT_EQ(seteuid(65534), 0);
    std::vector<std::string> seen;
    {
      ModalDialogAnswers answers({{c.message, wxID_OK}});
      PressButton(m_dialog, LogFileExportDialog::kExportId);
      seen = answers.Seen();
    }
    if (user == 0) ASSERT_EQ(seteuid(0), 0);
    // The file-size limit holds for the whole process, so it is lifted before the checks, whose
    // own output could otherwise hit it.
    c.mend();
    const std::string why = c.reason ? "\n\nFile: " + m_port->outputPath + "\nReason: " + c.reason : "";
    EXPECT_EQ(seen, std::vector<std::string>{std::string("Error\n") + c.message + why});
    // The write that fails part way must leave the old content as well, not just the open that
    // fails.
    EXPECT_EQ(FileBytes(m_port->outputPath), "old");
  }
}

TEST(LogFileExportDialogClass, IsMadeByItsRunnerOverTheShellsLog) {
  SKIP_WITHOUT_DISPLAY();
  // Known to wx under its own name, for creation by name.
  std::unique_ptr<wxObject> blank(wxCreateDynamicObject("LogFileExportDialog"));
  // An unknown class name gives null, and a cast of null stays null, so this fails for a missing
  // name as well as for a wrong type.
  EXPECT_NE(dynamic_cast<LogFileExportDialog*>(blank.get()), nullptr);

  // Without a log in the shell: a log without frames, the frame columns only.
  WhenModal<LogFileExportDialog> user([](LogFileExportDialog& dialog) {
    EXPECT_EQ(wxString(dialog.GetClassInfo()->GetBaseClassName1()), "wxDialog");
    // The four frame columns remain, as they come from no parameter.
    EXPECT_EQ(dialog.GetParameterList()->GetCount(), 4u);
    EXPECT_EQ(dialog.GetPreviewGrid()->GetNumberRows(), 0);
    PressButton(&dialog, wxID_CANCEL);
  });
  DialogRequest request(DialogKind::LogFileExport);
  request.id = 10296;
  request.title = "Log File Export";
  request.size = wxSize(400, 300);
  request.style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX;
  FakeShellContext shell;
  // Blocks until the dialog closes, so the callback that presses Cancel has to be in place before
  // this call.
  EXPECT_EQ(RunLogFileExportDialog(shell, request).code, wxID_CANCEL);
}

}  // namespace
