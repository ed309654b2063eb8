// The classic dashboard tab in an MDI parent: its toolbar and dashboard,
// the shell's notifications reaching every item, its tab data, and the
// print options dialog run as the shell runs it.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/prntbase.h>
#include <wx/radiobox.h>
#include <wx/statline.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config/ConfigurationModified.h"
#include "app/config/PidSelection.h"
#include "app/shell/DashboardTabs.h"
#include "app/logging/LogFileController.h"
#include "foundation/YXmlFunctions.h"
#include "nivragfex/wx/YGPrintToPdf.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/support/PdfFile.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "tests/ui/diagnostics/TabInParent.h"
#include "ui/dashboards/DashPrintOptionsDialog.h"
#include "ui/dashboards/DashboardFrame.h"
#include "ui/dashboards/DashboardGauge.h"
#include "ui/dashboards/DashboardTable.h"

namespace {

// Lets a modal dialog show, then acts on it as a person would; the act
// ends it (a key, a click). A dialog that is not ended in time ends with
// wxID_ABORT.
class ActOnShownDialog : public wxModalDialogHook {
 public:
  // wxWidgets calls the hook for dialogs run modally while it is registered, so the object has to
  // exist before the dialog is run and outlive it.
  explicit ActOnShownDialog(std::function<void(wxDialog&)> act) : m_act(std::move(act)) { Register(); }
  // wxWidgets keeps a plain pointer to the hook, so it must leave the list before the object goes.
  ~ActOnShownDialog() override { Unregister(); }
  int seen = 0;

 protected:
  // Runs inside ShowModal before the dialog is on screen. Returning wxID_NONE lets the dialog go
  // on; another value would become ShowModal's result with no dialog shown.
  int Enter(wxDialog* dialog) override {
    ++seen;
    m_giveUp.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) { dialog->EndModal(wxID_ABORT); });
    // Ten seconds, in milliseconds. Without this limit a dialog whose act fails to end it would
    // hang the whole test run.
    m_giveUp.StartOnce(10000);
    // The act is queued, so the dialog's own event loop runs it. Called directly here it would
    // come before that loop started, when there is nothing yet for EndModal to end.
    dialog->CallAfter([this, dialog] { m_act(*dialog); });
    return wxID_NONE;
  }
  // The timer's handler holds the bare dialog pointer, so the timer must not fire once the dialog
  // has ended.
  void Exit(wxDialog*) override { m_giveUp.Stop(); }

 private:
  std::function<void(wxDialog&)> m_act;
  wxTimer m_giveUp;
};

// The simulator sends the key to whichever window has the keyboard, not to this dialog, so the
// dialog is raised and must be active first. A failed wait is recorded but does not return, so an
// act that goes on to call EndModal still gets there.
void PressKey(wxDialog& dialog, int key) {
  dialog.Raise();
  EXPECT_TRUE(PumpUntil([&] { return dialog.IsActive(); })) << "no keyboard focus";
  wxUIActionSimulator().Char(key);
}

// Sends the click as an event straight to the button, so unlike PressKey it needs no keyboard
// focus. As a command event it travels up from the button to the dialog. The dialog must have a
// window with this id.
void PressButtonOf(wxDialog& dialog, int id) {
  wxWindow* button = dialog.FindWindow(id);
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

class DashboardFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // The handler list is shared by the whole process and SetUp runs for each test, so the PNG
    // handler is added only when missing. wxImage takes ownership of it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    m_tab = m_parent.Open<DashboardFrame>("Dashboard tab", wxSize(640, 480), 19500, "My Dashboard", wxSize(400, 300),
                                          m_shell);
    m_parent.Show();
  }
  void TearDown() override {
    m_parent.Close();
    // GoogleTest runs TearDown even after a skipped or failed SetUp, so the name may still be
    // empty; only the printing test sets it.
    if (!m_pdf.empty()) std::remove(m_pdf.c_str());
  }
  // Asks for the dialog with the tab as its subject and returns when the dialog has ended. Nobody
  // is there to answer it, so an ActOnShownDialog must be alive before the call.
  DialogResult RunPrintOptions() {
    DialogRequest request(DialogKind::DashPrintOptions);
    request.id = 10361;
    request.title = "Dashboard Print Options";
    request.size = wxSize(400, 300);
    request.style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
    request.subject = m_tab;
    return RunDashPrintOptionsDialog(m_shell, request);
  }
  // Builds a new list of borrowed pointers in box order on each call. A list taken before AddItem
  // lacks the new box, so the tests call this again rather than keep it.
  std::vector<DashboardBox*> Boxes() const {
    std::vector<DashboardBox*> boxes;
    for (int i = 0; i < m_tab->GetDashboard()->GetBoxCount(); ++i)
      boxes.push_back(m_tab->GetDashboard()->GetDashboardBox(i));
    return boxes;
  }

  // Members are destroyed in reverse order: the shell handed to the tab is declared before the
  // parent so that it goes after it.
  FakeShellContext m_shell;
  TabInParent m_parent;
  DashboardFrame* m_tab = nullptr;
  std::string m_pdf;
};

TEST_F(DashboardFrameTest, ANewTabShowsTheSevenToolsAndAnEmptyDashboard) {
  wxToolBar* tools = m_tab->GetToolBar();
  const struct {
    int id;
    const char* label;
  } expected[] = {
      {ID_DASHBOARD_LOAD, "Load Dashboard Layout"}, {ID_DASHBOARD_SAVE, "Save Dashboard Layout"},
      {ID_DASHBOARD_PRINT, "Print Dashboard"},      {wxID_SEPARATOR, ""},
      {ID_DASHBOARD_ADD_GAUGE, "Add Gauge"},        {ID_DASHBOARD_ADD_GRAPH, "Add Graph"},
      {ID_DASHBOARD_ADD_TABLE, "Add Table"},        {ID_DASHBOARD_ADD_MAP, "Add Map"},
  };
  // Eight entries for seven tools, as the separator has a position of its own. A wrong count stops
  // the test here, before the loop asks for a tool that is not there.
  ASSERT_EQ(tools->GetToolsCount(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const wxToolBarToolBase* tool = tools->GetToolByPos(int(i));
    if (expected[i].id == wxID_SEPARATOR) {
      EXPECT_TRUE(tool->IsSeparator()) << i;
      continue;
    }
    EXPECT_EQ(tool->GetId(), expected[i].id);
    EXPECT_EQ(tool->GetLabel(), expected[i].label);
    EXPECT_EQ(tool->GetShortHelp(), expected[i].label);
    EXPECT_FALSE(tool->GetLongHelp().empty());
    EXPECT_TRUE(tool->GetNormalBitmap().IsOk()) << expected[i].label;
  }
  DashBoard* dashboard = m_tab->GetDashboard();
  EXPECT_EQ(dashboard->GetId(), ID_DASHBOARD_VIEW);
  EXPECT_EQ(dashboard->GetBoxCount(), 0);
  // The dashboard fills the tab under the toolbar.
  const wxSize client = m_tab->GetClientSize();
  EXPECT_EQ(dashboard->GetSize().x, client.x);
  // Top plus height is the lower edge, so with the next check this proves that toolbar and
  // dashboard share the height with neither gap nor overlap.
  EXPECT_EQ(dashboard->GetPosition().y + dashboard->GetSize().y, client.y);
  EXPECT_EQ(dashboard->GetPosition().y, tools->GetSize().y);
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_tab), "dashboard_tab_new"));
  EXPECT_TRUE(m_tab->CanPrint());
  EXPECT_EQ(GetDashboardTabKind(m_tab), DashboardTabKind::Classic);
}

TEST_F(DashboardFrameTest, TheAddToolsAddOneItemOfTheirKindEach) {
  SetConfigurationModifiedHook(nullptr);
  for (int id : {ID_DASHBOARD_ADD_GAUGE, ID_DASHBOARD_ADD_GRAPH, ID_DASHBOARD_ADD_TABLE, ID_DASHBOARD_ADD_MAP}) {
    wxCommandEvent click(wxEVT_TOOL, id);
    click.SetEventObject(m_tab->GetToolBar());
    // Sent to the toolbar as a real click would be; the command event then goes up the window
    // chain to whichever window handles it.
    m_tab->GetToolBar()->ProcessWindowEvent(click);
  }
  const std::vector<DashboardBox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 4u);
  const char* names[] = {"Gauge", "Graph", "Table", "Map"};
  // Names are compared by position, so this also checks that each new box goes to the end of the
  // dashboard's list.
  for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->GetTypeName(), names[i]);
  PumpGui();
  EXPECT_TRUE(KeepScreenshot(GrabWindow(m_tab), "dashboard_tab_four_items"));
}

TEST_F(DashboardFrameTest, NotificationsReachEveryItem) {
  DashBoard* dashboard = m_tab->GetDashboard();
  dashboard->AddItem(kDashboardGauge);
  dashboard->AddItem(kDashboardGraph);
  PumpGui();
  // Cleared by hand, so that a flag found set below can only come from the redraw request.
  for (DashboardBox* box : Boxes()) box->GetItem().SetStaticPartDirty(false);

  // A redraw request with the flag redraws the static parts too.
  m_tab->UpdateView(true);
  for (DashboardBox* box : Boxes()) EXPECT_TRUE(box->GetItem().IsStaticPartDirty());
  // Lets the requested repaint finish now; otherwise it would be counted among the draws measured
  // below.
  PumpGui();

  // A frame that changes nothing the items show repaints nothing.
  m_tab->OnFrameChanged();
  // The second call makes the checks judge a frame that follows another with the same values, not
  // the first one after the items were added.
  m_tab->OnFrameChanged();
  std::vector<int> draws;
  for (DashboardBox* box : Boxes()) {
    EXPECT_FALSE(box->HaveItemValuesChanged());
    draws.push_back(box->GetBufferDrawCount());
  }
  // Without the flag, a box whose values have not changed must keep its draw count, even once the
  // queued paint events have run.
  m_tab->UpdateView(false);
  PumpGui();
  for (size_t i = 0; i < draws.size(); ++i) EXPECT_EQ(Boxes()[i]->GetBufferDrawCount(), draws[i]);

  // An opened log resets every item, and each box shows it.
  m_tab->OnLogFileOpened();
  // Read before any events are pumped, so no repaint comes between the notification and the check.
  for (DashboardBox* box : Boxes()) EXPECT_TRUE(box->HaveItemValuesChanged());
}

// A configuration opened at the start lays out its tabs before the PID
// descriptions come: once they do, a table shows its names and units.
TEST_F(DashboardFrameTest, ATableTakesItsNamesAndUnitsWhenThePidDescriptionsCome) {
  PidSelection selection;
  DashBoard* dashboard = m_tab->GetDashboard();
  dashboard->AddItem(kDashboardTable);
  ASSERT_EQ(Boxes().size(), 1u);
  // The whole dashboard: the grid's scroll bars have room.
  wxCommandEvent tile(wxEVT_MENU, ID_LAYOUT_TILE_HORIZONTALLY);
  dashboard->ProcessWindowEvent(tile);
  PumpGui();
  auto& table = dynamic_cast<DashboardTable&>(Boxes()[0]->GetItem());
  // No log, only the PID descriptions, which are still empty: the names and units can come from
  // nowhere but this selection.
  table.SetParameterSource({nullptr, &selection});
  // The parameter is set on a copy that is then assigned back, so the table on screen takes it
  // through its assignment operator and can rebuild its grid. The check of one row below depends
  // on that.
  DashboardTable edited(table);
  edited.GetInfo().parameters = {{"SAE.VSS", 0}};
  table = edited;
  PumpGui();
  wxGrid& grid = *table.GetWindow()->GetGrid();
  ASSERT_EQ(grid.GetNumberRows(), 1);
  // The row is there for the chosen PID, but its name stays blank while no description is known.
  EXPECT_EQ(grid.GetCellValue(0, 1), "");

  auto records = std::make_unique<PidInfoRecord[]>(1);
  records[0] = PidInfoRecord{};
  SetPidInfoText(records[0].uniqueId, "SAE.VSS");
  SetPidInfoText(records[0].name, "Vehicle Speed");
  SetPidInfoText(records[0].englishUnits, "mph");
  // The count must match the length of the array, whose ownership passes to the selection; records
  // is empty afterwards.
  selection.SetPidInfoList(1, std::move(records));
  m_tab->OnPidListChanged();
  PumpGui();
  EXPECT_EQ(grid.GetCellValue(0, 1), "Vehicle Speed");
  EXPECT_EQ(grid.GetCellValue(0, 3), "mph");
}

// The worker delivers frames far faster than a screen shows them: a frame
// repaints only the boxes whose values it changed.
TEST_F(DashboardFrameTest, AFrameThatChangesOneGaugesValueRepaintsOnlyThatBox) {
  LogFileController log;
  // Adds one complete frame holding both values. The ASSERT leaves only this lambda, so a refused
  // frame is recorded as a failure while the test goes on.
  const auto addFrame = [&](double rpm, double speed) {
    log.GetDocument().BeginFrame(1000);
    log.GetDocument().AddFrameValue(Number("SAE.RPM", rpm, rpm));
    log.GetDocument().AddFrameValue(Number("SAE.VSS", speed, speed));
    ASSERT_TRUE(log.GetDocument().EndFrame());
  };
  DashBoard* dashboard = m_tab->GetDashboard();
  // Box 0 shows SAE.RPM and box 1 SAE.VSS; the draw counts below rely on this order.
  // Boxes().back() is the gauge just added, which makes the static_cast valid.
  for (const char* id : {"SAE.RPM", "SAE.VSS"}) {
    dashboard->AddItem(kDashboardGauge);
    auto& gauge = static_cast<DashboardGauge&>(Boxes().back()->GetItem());
    gauge.GetInfo().parameter.uniqueId = id;
    gauge.SetParameterSource({&log.GetDocument(), nullptr});
  }
  addFrame(800, 50);
  m_tab->OnFrameChanged();
  m_tab->UpdateView(false);
  PumpGui();
  // Counts are taken once the first frame, 800 and 50, is painted; the later checks measure only
  // the difference from here.
  const int rpmDraws = Boxes()[0]->GetBufferDrawCount();
  const int speedDraws = Boxes()[1]->GetBufferDrawCount();

  // Only the first value moves, from 800 to 900, while the speed stays at 50: box 0 must gain
  // exactly one draw and box 1 none.
  addFrame(900, 50);
  m_tab->OnFrameChanged();
  m_tab->UpdateView(false);
  PumpGui();
  EXPECT_EQ(Boxes()[0]->GetBufferDrawCount(), rpmDraws + 1);
  EXPECT_EQ(Boxes()[1]->GetBufferDrawCount(), speedDraws);

  // A hidden tab takes every frame's values and paints nothing until it
  // shows again.
  // (The MDI child's own Show only notes the wish; the window's hides it.)
  m_tab->wxWindow::Show(false);
  PumpGui();
  // Both values change this time, to 1000 and 60, so both boxes have something to catch up on.
  addFrame(1000, 60);
  m_tab->OnFrameChanged();
  m_tab->UpdateView(false);
  PumpGui();
  for (DashboardBox* box : Boxes()) EXPECT_TRUE(box->HaveItemValuesChanged());
  EXPECT_EQ(Boxes()[0]->GetBufferDrawCount(), rpmDraws + 1);
  EXPECT_EQ(Boxes()[1]->GetBufferDrawCount(), speedDraws);
  m_tab->wxWindow::Show(true);
  PumpGui();
  // One paint on showing makes up for the hidden frame: box 0 has two draws since the baseline
  // (900, then 1000), box 1 its first (60).
  EXPECT_EQ(Boxes()[0]->GetBufferDrawCount(), rpmDraws + 2);
  EXPECT_EQ(Boxes()[1]->GetBufferDrawCount(), speedDraws + 1);
}

TEST_F(DashboardFrameTest, TheTabDataIsTheDashboardLayout) {
  DashBoard* dashboard = m_tab->GetDashboard();
  dashboard->AddItem(kDashboardGauge);
  dashboard->AddItem(kDashboardMap);
  YTinyXmlDocument* document = YXmlNewDocument();
  const YXmlNode tab = YXmlCreateRootElement(document, "tab");
  // The tab adds a single layout element below the node it is given, and the two boxes become that
  // element's children.
  m_tab->SaveTabData(document, tab);
  ASSERT_EQ(YXmlGetChildCount(tab), 1);
  const YXmlNode layout = YXmlGetChildAt(tab, 0);
  EXPECT_STREQ(YXmlGetName(layout), "virtual_dashboard_layout");
  EXPECT_EQ(YXmlGetChildCount(layout), 2);

  // A second tab with an empty dashboard, so the boxes counted below can only come from the loaded
  // data.
  TabInParent otherParent;
  auto* other =
      otherParent.Open<DashboardFrame>("Other tab", wxSize(640, 480), 19500, "Other", wxSize(400, 300), m_shell);
  otherParent.Show();
  other->LoadTabData(document, tab);
  // Freed before the checks, so the loaded items must have taken their settings out of the
  // document. The nodes tab and layout are invalid from here on.
  YXmlFreeDocument(document);
  EXPECT_EQ(other->GetDashboard()->GetBoxCount(), 2);
  // A plain if rather than an ASSERT, which would return early and leave the second parent open.
  if (other->GetDashboard()->GetBoxCount() == 2)
    EXPECT_EQ(other->GetDashboard()->GetDashboardBox(1)->GetItem().GetKind(), kDashboardMap);
  otherParent.Close();
}

TEST_F(DashboardFrameTest, ThePrintOptionsDialogShowsItsRowsInOrder) {
  std::vector<std::string> rows;
  ActOnShownDialog look([&](wxDialog& dialog) {
    // Sorts the main sizer's entries by what they hold. An entry holding a sizer has no window,
    // and dynamic_cast of a null pointer gives null, so it falls through to the sizer branches.
    // The static box is tried before the general sizer, since it is one too and would be taken for
    // the button row.
    for (wxSizerItem* item : dialog.GetSizer()->GetChildren()) {
      if (auto* radio = dynamic_cast<wxRadioBox*>(item->GetWindow())) {
        rows.push_back(radio->GetLabel().utf8_string() + ": " + radio->GetString(0).utf8_string() + " / " +
                       radio->GetString(1).utf8_string());
        EXPECT_EQ(radio->GetSelection(), 0);
      } else if (auto* line = dynamic_cast<wxStaticLine*>(item->GetWindow())) {
        rows.push_back("line " + std::to_string(line->GetId()));
      } else if (auto* group = dynamic_cast<wxStaticBoxSizer*>(item->GetSizer())) {
        auto* check = dynamic_cast<wxCheckBox*>(group->GetChildren()[0]->GetWindow());
        rows.push_back(group->GetStaticBox()->GetLabel().utf8_string() + ": " + check->GetLabel().utf8_string());
        EXPECT_FALSE(check->GetValue());
      } else if (item->GetSizer()) {
        for (wxSizerItem* button : item->GetSizer()->GetChildren())
          rows.push_back("button " + button->GetWindow()->GetLabel().utf8_string());
      }
    }
    EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "dashboard_print_options"));
    dialog.EndModal(wxID_CANCEL);
  });
  RunPrintOptions();
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "Text Options: Print Black Text / Print Color Text",
                      "Background Options: Print Transparent Background / Print Color Background",
                      "Print Type: Whole Dashboard on One Page / One Dashboard Item Per Page",
                      "Other Options: Print a Border Around Dashboard Items",
                      "line 5105",
                      "button &OK",
                      "button &Cancel",
                  }));
}

TEST_F(DashboardFrameTest, TabReachesEveryControlAndEnterAndEscapeEndTheDialog) {
  std::vector<int> focused;
  ActOnShownDialog tabThrough([&](wxDialog& dialog) {
    const int order[] = {ID_PRINT_TEXT_OPTIONS, ID_PRINT_BACKGROUND_OPTIONS, ID_PRINT_TYPE, ID_PRINT_BORDER,
                         wxID_OK, wxID_CANCEL};
    dialog.FindWindow(order[0])->SetFocus();
    PumpUntil([&] { return HasFocusIn(dialog.FindWindow(order[0])); });
    for (int id : order) {
      wxWindow* window = dialog.FindWindow(id);
      // A control that does not get the focus in time is left out of the list, so the final
      // comparison shows which one Tab missed.
      if (PumpUntil([&] { return HasFocusIn(window); })) focused.push_back(id);
      // Moves on to the control the next round expects. The press after Cancel is the last and its
      // effect is not checked.
      PressKey(dialog, WXK_TAB);
    }
    dialog.EndModal(wxID_CANCEL);
  });
  RunPrintOptions();
  EXPECT_EQ(focused, (std::vector<int>{ID_PRINT_TEXT_OPTIONS, ID_PRINT_BACKGROUND_OPTIONS, ID_PRINT_TYPE,
                                       ID_PRINT_BORDER, wxID_OK, wxID_CANCEL}));
}

TEST_F(DashboardFrameTest, EnterKeepsTheChoiceAndEscapeDropsIt) {
  DashBoard* dashboard = m_tab->GetDashboard();
  {
    // The block ends the hook's life before the second one is made, so each dialog is answered by
    // one act only.
    ActOnShownDialog enter([](wxDialog& dialog) {
      static_cast<wxRadioBox*>(dialog.FindWindow(ID_PRINT_TEXT_OPTIONS))->SetSelection(1);
      PressKey(dialog, WXK_RETURN);
    });
    EXPECT_EQ(RunPrintOptions().code, wxID_OK);
  }
  EXPECT_EQ(dashboard->GetPrintOptions().textMode, 1);
  {
    ActOnShownDialog escape([](wxDialog& dialog) {
      // Chooses 0, unlike the stored 1, so a choice wrongly kept on Escape would show in the last
      // check.
      static_cast<wxRadioBox*>(dialog.FindWindow(ID_PRINT_TEXT_OPTIONS))->SetSelection(0);
      PressKey(dialog, WXK_ESCAPE);
    });
    EXPECT_EQ(RunPrintOptions().code, wxID_CANCEL);
  }
  EXPECT_EQ(dashboard->GetPrintOptions().textMode, 1);
}

TEST_F(DashboardFrameTest, ThePrintOptionsOpenOnTheDashboardsOwnAndOkGivesOnePagePerBox) {
  DashBoard* dashboard = m_tab->GetDashboard();
  for (int i = 0; i < 3; ++i) dashboard->AddItem(kDashboardGauge);
  dashboard->SetPrintOptions(1, 1, 0, true);
  // Reads the four settings in the order of SetPrintOptions, the check box as 0 or 1: (1, 1, 0,
  // true) reads as {1, 1, 0, 1}.
  const auto selections = [](wxDialog& dialog) {
    std::vector<int> chosen;
    for (int id : {ID_PRINT_TEXT_OPTIONS, ID_PRINT_BACKGROUND_OPTIONS, ID_PRINT_TYPE})
      chosen.push_back(static_cast<wxRadioBox*>(dialog.FindWindow(id))->GetSelection());
    chosen.push_back(static_cast<wxCheckBox*>(dialog.FindWindow(ID_PRINT_BORDER))->GetValue());
    return chosen;
  };
  {
    std::vector<int> shown;
    ActOnShownDialog cancel([&](wxDialog& dialog) {
      // Read before the act changes anything, so these are the settings the dialog opened with.
      shown = selections(dialog);
      static_cast<wxRadioBox*>(dialog.FindWindow(ID_PRINT_TYPE))->SetSelection(1);
      static_cast<wxCheckBox*>(dialog.FindWindow(ID_PRINT_BORDER))->SetValue(false);
      PressButtonOf(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(RunPrintOptions().code, wxID_CANCEL);
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 0, 1}));
  }
  // Refers to the dashboard's own options, so the check after OK sees the new print type without
  // asking again.
  const BoxPrintOptions& options = dashboard->GetPrintOptions();
  EXPECT_EQ(options.printType, 0);
  EXPECT_TRUE(options.border);
  {
    ActOnShownDialog ok([&](wxDialog& dialog) {
      static_cast<wxRadioBox*>(dialog.FindWindow(ID_PRINT_TYPE))->SetSelection(1);
      PressButtonOf(dialog, wxID_OK);
    });
    EXPECT_EQ(RunPrintOptions().code, wxID_OK);
  }
  EXPECT_EQ(options.printType, 1);
  // Made after OK, so that it prints with the one-page-per-box choice. The caller owns the
  // printout.
  std::unique_ptr<wxPrintout> printout(m_tab->CreatePrintout());
  // The call creates the file at once; keeping the name before the assertion lets TearDown remove
  // it even when printing fails.
  m_pdf = wxFileName::CreateTempFileName("dashpdf").utf8_string();
  ASSERT_TRUE(YGPrintToPdf(*printout, wxString::FromUTF8(m_pdf), wxSize(216, 279), 100));
  // Three gauges at one page each; the whole dashboard on one page, the choice before OK, would
  // give a single page.
  EXPECT_EQ(PdfPageCount(m_pdf), 3);
}

}  // namespace
