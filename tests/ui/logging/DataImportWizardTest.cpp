// The data import wizard: its page order and port rules as tables, and the
// wizard on the display (Xvfb) over a recording port: its pages, the
// warning for a port in use and the commands Finish posts.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>

#include <string>
#include <vector>

#include "app/events/VexdralEvents.h"
#include "tests/app/WindowShot.h"
#include "tests/app/config/WhenModal.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/vehicle/VehicleDialogTest.h"
#include "ui/logging/DataImportPort.h"
#include "ui/logging/DataImportWizard.h"

namespace {

// Only type 1 runs through all three pages. With type 0 no page has a next one, and the answers
// for going back differ: the port page still leads back to the type page, but the finish page
// leads nowhere. The table therefore asks for each page with each type in both directions.
TEST(DataImportPages, RunTypePortFinishForTheLoggerAndEndAtTheTypePageOtherwise) {
  using P = ImportPage;
  const struct {
    P page;
    int type;
    P previous, next;
  } cases[] = {
      {P::Type, 1, P::None, P::Port},   {P::Port, 1, P::Type, P::Finish}, {P::Finish, 1, P::Port, P::None},
      {P::Type, 0, P::None, P::None},   {P::Port, 0, P::Type, P::None},   {P::Finish, 0, P::None, P::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetPreviousImportPage(c.page, c.type), c.previous) << int(c.page) << " " << c.type;
    EXPECT_EQ(GetNextImportPage(c.page, c.type), c.next) << int(c.page) << " " << c.type;
  }
}

// The port text counts on the port page alone. An empty one holds Next back there, while the type
// and finish pages offer Next with the same empty text.
TEST(DataImportPages, NextLeavesThePortPageOnlyWithAPort) {
  using P = ImportPage;
  const struct {
    P page;
    const char* port;
    bool offered;
  } cases[] = {
      {P::Port, "", false}, {P::Port, "ttyUSB0", true}, {P::Type, "", true}, {P::Finish, "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsImportNextOffered(c.page, c.port), c.offered) << int(c.page) << c.port;
}

// Either the main or the auxiliary port is enough to count as in use, but only while connected: a
// remembered "ttyUSB0" with the connection down does not count. The comparison respects case, so
// "ttyusb0" is another port. An empty port is never in use, even though it equals the empty names
// of a connection that has none.
TEST(DataImportPort, IsInUseOnlyWhileConnectedOnExactlyThatPort) {
  const struct {
    const char* port;
    bool connected;
    const char* connectedPort;
    const char* auxPort;
    bool inUse;
  } cases[] = {
      {"ttyUSB0", true, "ttyUSB0", "", true},   {"ttyUSB0", true, "ttyS1", "ttyUSB0", true},
      {"ttyUSB0", false, "ttyUSB0", "", false}, {"ttyusb0", true, "ttyUSB0", "", false},
      {"ttyUSB0", true, "ttyS1", "ttyS2", false}, {"", true, "", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsImportPortInUse(c.port, c.connected, c.connectedPort, c.auxPort), c.inUse)
        << c.port << " " << c.connected << " " << c.connectedPort << " " << c.auxPort;
}

// The plan keeps the decision apart from the dialog: it says whether to warn and which commands
// follow if the user agrees. The close has to come before the import. With type 0 the plan is
// empty and has no warning, even for a port in use.
TEST(DataImportFinish, PostsTheImportAfterClosingAConnectionOnThePort) {
  using C = ImportCommand;
  EXPECT_EQ(PlanImportFinish(1, false).commands, std::vector<C>{C::ImportData});
  EXPECT_FALSE(PlanImportFinish(1, false).warn);
  // The parentheses around the vector are needed because the preprocessor would otherwise split
  // the macro's arguments at the comma inside the braces.
  EXPECT_EQ(PlanImportFinish(1, true).commands, (std::vector<C>{C::CloseConnection, C::ImportData}));
  EXPECT_TRUE(PlanImportFinish(1, true).warn);
  EXPECT_TRUE(PlanImportFinish(0, true).commands.empty());
  EXPECT_FALSE(PlanImportFinish(0, true).warn);
}

TEST(DataImportFinish, PageNamesTheLoggerAndThePortOrSaysError) {
  EXPECT_EQ(BuildImportFinishHtml(1, "KSN uVRT Data Logger", "ttyUSB0"),
            "<html><body>Ready to begin importing data.<br><br>Please make sure the <b>KSN uVRT Data Logger</b> is "
            "connected on <b>ttyUSB0</b>.<br><br>To start the data import, first click the finish button. Then go to "
            "the KSN uVRT Data Logger and initiate the data upload.</body></html>");
  // With type 0 the names passed in are ignored and the result is the bare word, without any html
  // around it.
  EXPECT_EQ(BuildImportFinishHtml(0, "KSN uVRT Data Logger", "ttyUSB0"), "Error");
}

// Stands in for the system's ports. A label and its value are the same text here, so a test can
// choose "ttyUSB0" in the list and expect the same name in the posted command.
class RecordingImportPort : public DataImportPort {
 public:
  wxArrayString GetPortLabels() override { return labels; }
  // An unknown label gives an empty value, which is the state in which the port page does not
  // offer Next.
  wxString GetPortValue(const wxString& label) override { return labels.Index(label) == wxNOT_FOUND ? "" : label; }
  wxString GetPortLabel(const wxString& value) override {
    return labels.Index(value) == wxNOT_FOUND ? wxString("None") : value;
  }

  wxArrayString labels;
};

// The commands the wizard posted to the worker, in order.
std::vector<std::string> Posted(const FakeShellContext& shell) {
  std::vector<std::string> posted;
  for (const auto& command : shell.posted) {
    if (auto* import = dynamic_cast<const ObdCmdImportDataEvent*>(command.get())) {
      posted.push_back("IMPORT_DATA(" + import->GetDeviceType().utf8_string() + ", " +
                       import->GetPort().utf8_string() + ")");
    } else if (dynamic_cast<const ObdCmdCloseConnectionEvent*>(command.get())) {
      posted.push_back("CLOSE_CONNECTION");
    } else {
      // A command of another kind is kept as an entry instead of being skipped, so that an
      // unexpected post makes the comparison fail.
      posted.push_back("other");
    }
  }
  return posted;
}

class DataImportWizardTest : public testing::Test {
 protected:
  // googletest calls TearDown even after a skipped SetUp. The wizard pointer is then still null,
  // which is why TearDown checks it.
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // Image handlers belong to the whole process and SetUp runs for each test, so the handler is
    // added only when none is registered yet. The screenshots are one user of images in these
    // tests.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    port_ = new RecordingImportPort;
    port_->labels.Add("ttyS0");
    port_->labels.Add("ttyUSB0");
    // The unique_ptr hands the port to the wizard; port_ stays behind only as a view of it and
    // must not be used once the wizard is gone. The labels are filled in first, so they are there
    // whenever the wizard asks for them.
    wizard_ = new DataImportWizard(shell_, std::unique_ptr<DataImportPort>(port_), nullptr);
  }
  void TearDown() override {
    // Destroy on a top-level window only queues its deletion. Pumping the events afterwards lets
    // that happen while shell_, a member of the fixture, still exists.
    if (wizard_) wizard_->Destroy();
    PumpGui();
  }
  // Always acts on the fixture's wizard_, also when called from a callback that receives the
  // wizard as an argument. It is of no use for a second wizard.
  void ChoosePort(const wxString& label) { SelectChoice(wizard_->GetPortPage()->GetChoice(), label); }

  FakeShellContext shell_;
  RecordingImportPort* port_ = nullptr;  // owned by the wizard
  DataImportWizard* wizard_ = nullptr;
};

TEST_F(DataImportWizardTest, HoldsItsThreePagesAndOffersThePortsLabels) {
  EXPECT_EQ(wizard_->GetId(), DataImportWizard::kWizardId);
  EXPECT_EQ(wizard_->GetImportType(), 1);
  EXPECT_EQ(wizard_->GetImportTypeName(), "KSN uVRT Data Logger");
  EXPECT_EQ(wizard_->GetTypePage()->GetChoice()->GetId(), 10403);
  EXPECT_EQ(wizard_->GetPortPage()->GetChoice()->GetId(), 10405);
  EXPECT_EQ(wizard_->GetPortPage()->GetChoice()->GetStrings(), port_->labels);
  EXPECT_EQ(wizard_->GetTypePage()->GetNext(), wizard_->GetPortPage());
  EXPECT_EQ(wizard_->GetFinishPage()->GetPrev(), wizard_->GetPortPage());
  ChoosePort("ttyUSB0");
  EXPECT_EQ(wizard_->GetDataPort(), "ttyUSB0");
}

TEST_F(DataImportWizardTest, NotConnectedFinishPostsTheImportWithTheEnginesDeviceName) {
  // The port name matches but the connected flag stays false, so this is the case of a port
  // remembered from an earlier connection: no warning and no close command.
  shell_.connectedPort = "ttyUSB0";
  ChoosePort("ttyUSB0");
  // The empty list prepares no answer, and Seen being empty afterwards shows that no dialog came
  // up.
  ModalDialogAnswers none({});
  wizard_->FinishImport();
  EXPECT_TRUE(none.Seen().empty());
  // The command carries the short device name "KSN", not the "KSN uVRT Data Logger" that the pages
  // show.
  EXPECT_EQ(Posted(shell_), std::vector<std::string>{"IMPORT_DATA(KSN, ttyUSB0)"});
}

TEST_F(DataImportWizardTest, APortInUseWarnsNoPostsNothingYesClosesFirst) {
  const struct {
    const char* connectedPort;
    // The first round has the chosen port as the main connection, the second as the auxiliary
    // input beside a main connection on ttyS0. Both must lead to the same warning.
    const char* auxPort;
  } inUse[] = {{"ttyUSB0", ""}, {"ttyS0", "ttyUSB0"}};
  for (const auto& c : inUse) {
    shell_.connected = true;
    shell_.connectedPort = c.connectedPort;
    shell_.auxInputPort = c.auxPort;
    ChoosePort("ttyUSB0");
    // The Yes of the round before left two commands behind, which would spoil the check that No
    // posts nothing.
    shell_.posted.clear();
    {
      // Each set of answers has a block of its own, so the No is gone before the Yes is set up.
      ModalDialogAnswers no({{"You are already connected on that data port!", wxID_NO}});
      wizard_->FinishImport();
      EXPECT_EQ(no.Seen().size(), 1u);
    }
    // No leaves the existing connection alone too: not even the close command is posted.
    EXPECT_TRUE(shell_.posted.empty());
    {
      ModalDialogAnswers yes({{"You are already connected on that data port!", wxID_YES}});
      wizard_->FinishImport();
    }
    EXPECT_EQ(Posted(shell_), (std::vector<std::string>{"CLOSE_CONNECTION", "IMPORT_DATA(KSN, ttyUSB0)"}));
  }
}

TEST_F(DataImportWizardTest, AnotherTypeEndsTheWizardAtItsFirstPageAndPostsNothing) {
  wxChoice* types = wizard_->GetTypePage()->GetChoice();
  // The list has no second type of its own, so the test appends one. Any choice that is not the
  // logger reads as type 0, and without a next page the wizard ends at the type page.
  types->Append("Something else");
  SelectChoice(types, "Something else");
  EXPECT_EQ(wizard_->GetImportType(), 0);
  EXPECT_EQ(wizard_->GetTypePage()->GetNext(), nullptr);
  wizard_->FinishImport();
  EXPECT_TRUE(shell_.posted.empty());
}

TEST_F(DataImportWizardTest, RunsThroughItsPagesWithNextAndFinishes) {
  wizard_->Move(OutOfTheWay(wizard_->GetSize()));
  std::vector<std::string> shots;
  int step = 0;
  wxTimer person;
  // Run blocks in a modal event loop, so the user's part has to come from a timer that fires
  // inside that loop. Each tick handles at most one page.
  person.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!wizard_->IsModal()) return;
    wxWizardPage* page = wizard_->GetCurrentPage();
    const char* names[] = {"import_type_page", "import_port_page", "import_finish_page"};
    // The page expected at step 0 is ImportPage(1), at step 2 ImportPage(3). A tick that finds
    // another page does nothing and leaves the work to a later one; the test against 3 also keeps
    // the index into names in range.
    if (step >= 3 || page != wizard_->GetPage(ImportPage(step + 1))) return;
    // Without this choice Next would stay disabled on the port page and the run would never end.
    if (page == wizard_->GetPortPage()) ChoosePort("ttyS0");
    if (page == wizard_->GetFinishPage())
      EXPECT_NE(wizard_->GetFinishPage()->GetHtml()->ToText().Find("connected on ttyS0"), wxNOT_FOUND);
    EXPECT_TRUE(KeepScreenshot(GrabWindow(wizard_), names[step]));
    // Counted before the press, so a tick that arrives while the button is being handled already
    // waits for the next page.
    ++step;
    PressButton(wizard_, wxID_FORWARD);
  });
  person.Start(50);
  EXPECT_TRUE(wizard_->Run());
  person.Stop();
  // Three steps mean that each page was really shown and left with the forward button, which is
  // Finish on the last one.
  EXPECT_EQ(step, 3);
  EXPECT_EQ(Posted(shell_), std::vector<std::string>{"IMPORT_DATA(KSN, ttyS0)"});
}

// Next waits on the port page until a port is chosen; with no port at all
// the page says so.
TEST_F(DataImportWizardTest, NextWaitsForAPortAndAnEmptyListSaysThereIsNone) {
  wizard_->Move(OutOfTheWay(wizard_->GetSize()));
  // wx normally refreshes the state of its buttons in idle time. Asking for the update here gives
  // the current answer without waiting for that.
  const auto nextOffered = [](DataImportWizard& wizard) {
    wizard.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return wizard.FindWindow(wxID_FORWARD)->IsEnabled();
  };
  {
    // Must exist before Run is called, because Run does not return until the callback has ended
    // the dialog.
    WhenModal<DataImportWizard> person([&](DataImportWizard& wizard) {
      EXPECT_TRUE(nextOffered(wizard)) << "the type page";
      PressButton(&wizard, wxID_FORWARD);
      EXPECT_EQ(wizard.GetCurrentPage(), wizard.GetPortPage());
      EXPECT_FALSE(nextOffered(wizard)) << "no port chosen";
      // With ports in the list the note is not merely hidden; its window does not exist.
      EXPECT_EQ(wizard.FindWindow(DataImportSelectDataPortPage::kNoPortTextId), nullptr);
      ChoosePort("ttyUSB0");
      EXPECT_TRUE(nextOffered(wizard));
      PressEscape(wizard);
    });
    EXPECT_FALSE(wizard_->Run());
  }
  // A port without labels. It needs a second wizard with a shell of its own, so that the final
  // check on posted commands concerns this wizard alone.
  auto* none = new RecordingImportPort;
  FakeShellContext bareShell;
  auto* bare = new DataImportWizard(bareShell, std::unique_ptr<DataImportPort>(none), nullptr);
  bare->Move(OutOfTheWay(bare->GetSize()));
  {
    WhenModal<DataImportWizard> person([&](DataImportWizard& wizard) {
      PressButton(&wizard, wxID_FORWARD);
      EXPECT_EQ(wizard.GetCurrentPage(), wizard.GetPortPage());
      EXPECT_FALSE(nextOffered(wizard));
      EXPECT_FALSE(wizard.GetPortPage()->GetChoice()->IsEnabled());
      const wxWindow* note = wizard.FindWindow(DataImportSelectDataPortPage::kNoPortTextId);
      EXPECT_TRUE(note && note->IsShownOnScreen());
      EXPECT_TRUE(note && note->GetLabel().StartsWith("No data port was found"));
      EXPECT_TRUE(KeepScreenshot(GrabWindow(&wizard), "import_port_page_without_ports"));
      PressEscape(wizard);
    });
    EXPECT_FALSE(bare->Run());
  }
  EXPECT_TRUE(bareShell.posted.empty());
  // The fixture's TearDown knows only wizard_, so this one is destroyed here.
  bare->Destroy();
}

TEST_F(DataImportWizardTest, EscapeCancelsWithoutPosting) {
  WhenModal<DataImportWizard> person([](DataImportWizard& wizard) { PressEscape(wizard); });
  EXPECT_FALSE(wizard_->Run());
  EXPECT_TRUE(shell_.posted.empty());
}

// Tab on each page goes from the page's choice through the wizard's buttons
// (Back only where there is a page before) and back to the choice; Enter
// presses Next and Escape cancels.
TEST_F(DataImportWizardTest, TabGoesFromThePageThroughTheButtonsEnterGoesOnEscapeCancels) {
  wizard_->Move(OutOfTheWay(wizard_->GetSize()));
  WhenModal<DataImportWizard> person([](DataImportWizard& wizard) {
    // Sends one Tab per window and checks where the focus lands. The index wraps at the end: with
    // three windows the third Tab must bring the focus back to order[0]. A failed ASSERT leaves
    // only this lambda, not the test.
    const auto tabThrough = [&](const std::vector<wxWindow*>& order) {
      TypeKeys(order[0], {});
      for (size_t i = 1; i <= order.size(); ++i) {
        wxWindow* focused = wxWindow::FindFocus();
        ASSERT_NE(focused, nullptr) << i;
        TypeKeys(focused, {WXK_TAB});
        EXPECT_TRUE(HasFocusIn(order[i % order.size()])) << i;
      }
    };
    wxWindow* const next = wizard.FindWindow(wxID_FORWARD);
    wxWindow* const cancel = wizard.FindWindow(wxID_CANCEL);
    tabThrough({wizard.GetTypePage()->GetChoice(), next, cancel});
    TypeKeys(next, {WXK_RETURN});
    ASSERT_TRUE(PumpUntil([&] { return wizard.GetCurrentPage() == wizard.GetPortPage(); }));
    // Next takes the focus once a port is chosen.
    SelectChoice(wizard.GetPortPage()->GetChoice(), "ttyS0");
    // A disabled button is passed over by Tab, so the round on the port page can include Next only
    // after it has been enabled.
    PumpUntil([&] { return next->IsEnabled(); });
    tabThrough({wizard.GetPortPage()->GetChoice(), wizard.FindWindow(wxID_BACKWARD), next, cancel});
    // The wizard closes before the key comes up again.
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !wizard.IsModal(); }));
  });
  EXPECT_FALSE(wizard_->Run());
  EXPECT_TRUE(shell_.posted.empty());
}

}  // namespace
