// The trouble codes tab, its lamp and the extra information dialog under the
// display, with a recording shell context in place of the main window and
// the worker.
#include <gtest/gtest.h>

#include <wx/aui/tabmdi.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/print.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/ColumnChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/support/ComboTabStops.h"
#include "tests/ui/diagnostics/DiagnosticTabShell.h"
#include "tests/ui/diagnostics/TabInParent.h"
#include "tests/support/GuiTest.h"
#include "ui/diagnostics/CheckEngineLightPanel.h"
#include "ui/diagnostics/TroubleCodeExtraInfoDialog.h"
#include "ui/diagnostics/TroubleCodeFrame.h"

namespace {

// The lookup keeps a later test from adding a second PNG handler, since wxImage holds its handlers
// in one list for the whole process and owns what is added to it.
bool StartDiagnosticsGui() {
  if (!StartGuiForTests()) return false;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  return true;
}

// A macro rather than a function, because GTEST_SKIP returns from the function it is expanded in.
// Inside a helper it would end the helper alone and SetUp would carry on to open windows without a
// display.
#define SKIP_WITHOUT_DIAGNOSTICS_GUI() \
  if (!StartDiagnosticsGui()) GTEST_SKIP() << "no display"

// Converts to UTF-8 so that gtest compares and prints plain strings.
std::string S(const wxString& text) { return text.utf8_string(); }

// Returns the column's texts from the top row down. An empty list gives an empty vector, so
// comparing a whole column also checks the number of rows.
std::vector<std::string> Column(wxListCtrl* list, int column) {
  std::vector<std::string> texts;
  for (long i = 0; i < list->GetItemCount(); ++i) texts.push_back(S(list->GetItemText(i, column)));
  return texts;
}

std::vector<std::string> Names(const YArrayString& list) {
  std::vector<std::string> names;
  for (uint32_t i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i).c_str());
  return names;
}

// The third stored code differs on purpose: its description is empty, so the tab has to supply its
// own text, and it comes from 0x7E9 where the others come from 0x7E8.
ObdTroubleCodesEvent ThreeStoredOnePending() {
  ObdTroubleCodesEvent codes;
  codes.AddStoredTroubleCode({"P0133", "Oxygen sensor responds too slowly (bank 1, sensor 1)", 0x7E8});
  codes.AddStoredTroubleCode({"P0301", "Cylinder 1 misfire detected", 0x7E8});
  codes.AddStoredTroubleCode({"P0741", "", 0x7E9});
  codes.AddPendingTroubleCode({"P0420", "Catalyst system efficiency below threshold (bank 1)", 0x7E8});
  return codes;
}

// The lamp's value and the mark that it was read are separate. Without the second call, an "off"
// would count as a lamp not read, which DecideLampState treats differently after a failed read.
ObdDtcExtraInfoEvent MilRead(bool on) {
  ObdDtcExtraInfoEvent info;
  info.SetMilOn(on);
  info.SetMilOnRead(true);
  return info;
}

class TroubleCodeFrameTest : public testing::Test {
 protected:
  // When the macro skips, it returns before the window is opened and frame_ stays null. gtest then
  // leaves out the test body, so the tests can use frame_ without a check.
  void SetUp() override {
    SKIP_WITHOUT_DIAGNOSTICS_GUI();
    frame_ = window_.Open<TroubleCodeFrame>("Trouble codes test", wxSize(760, 560), 17500, "Trouble Codes",
                                            wxSize(600, 500), shell_);
    parent_ = window_.Show();
  }
  // gtest calls this after a skipped SetUp too, so Close also runs when no window was opened.
  void TearDown() override { window_.Close(); }
  // Processes a made-up button event at once, so what the handler posts is already in
  // shell_.posted when this returns. The event starts at the button and, being a command event,
  // travels up to its parents. The id must belong to a window inside the tab, because the result
  // of FindWindow is used unchecked.
  void Click(wxWindowID id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(frame_->FindWindow(id));
    frame_->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
  }
  // Gives the types in posting order, so one comparison checks which commands were posted, how
  // many, and in what sequence.
  std::vector<wxEventType> PostedTypes() const {
    std::vector<wxEventType> types;
    for (const auto& event : shell_.posted) types.push_back(event->GetEventType());
    return types;
  }
  // Hands an event over as the main window does.
  void Deliver(wxEvent& event) { frame_->GetEventHandler()->ProcessEvent(event); }

  // Declared before window_ so that it is destroyed after it; the tab is opened with this shell.
  DiagnosticTabShell shell_;
  TabInParent window_;
  wxAuiMDIParentFrame* parent_ = nullptr;
  TroubleCodeFrame* frame_ = nullptr;
};

TEST_F(TroubleCodeFrameTest, StartsEmptyWithAGreyLampAndTheLowerSectionHidden) {
  // Before any read the lists have no rows at all. That differs from a read that found nothing,
  // which puts one placeholder row in each list.
  EXPECT_EQ(frame_->GetStoredList()->GetItemCount(), 0);
  EXPECT_EQ(frame_->GetPendingList()->GetItemCount(), 0);
  EXPECT_EQ(frame_->GetStoredList()->GetColumnCount(), 3);
  EXPECT_EQ(frame_->GetPendingList()->GetColumnWidth(1), 450);
  EXPECT_EQ(frame_->GetLampPanel()->GetState(), LAMP_UNKNOWN);
  EXPECT_FALSE(frame_->GetDescriptionPage()->IsShown());
  EXPECT_FALSE(frame_->GetManufacturerChoice()->IsShown());
  EXPECT_TRUE(frame_->CanPrint());
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), "trouble_codes_empty"));
}

TEST_F(TroubleCodeFrameTest, ShowsCodesAndSetsTheLampFromCodesAndExtraInfo) {
  // A named variable is needed because Deliver takes a non-const reference, as ProcessEvent does,
  // and a temporary would not bind to it.
  ObdTroubleCodesEvent codes = ThreeStoredOnePending();
  Deliver(codes);
  EXPECT_EQ(Column(frame_->GetStoredList(), 0), (std::vector<std::string>{"P0133", "P0301", "P0741"}));
  EXPECT_EQ(Column(frame_->GetStoredList(), 1)[2], "Unknown Diagnostic Trouble Code");
  EXPECT_EQ(Column(frame_->GetStoredList(), 2), (std::vector<std::string>{"$7E8", "$7E8", "$7E9"}));
  EXPECT_EQ(Column(frame_->GetPendingList(), 0), (std::vector<std::string>{"P0420"}));
  // Stored codes light the lamp even when the lamp is reported off.
  EXPECT_EQ(frame_->GetLampPanel()->GetState(), LAMP_CHECK);
  ObdDtcExtraInfoEvent off = MilRead(false);
  Deliver(off);
  EXPECT_EQ(frame_->GetLampPanel()->GetState(), LAMP_CHECK);
  // The label follows the lamp as decided, not the reported value: the record says off, yet three
  // stored codes make it read ON.
  EXPECT_EQ(S(frame_->GetMilText()->GetLabel()), "MIL is ON");
  EXPECT_TRUE(KeepScreenshot(GrabWindow(frame_), "trouble_codes_with_codes"));

  // An event with no codes and its statuses left alone counts as a successful read that found
  // nothing. The earlier "off" record still holds, so the lamp goes from CHECK to OK.
  ObdTroubleCodesEvent none;
  Deliver(none);
  EXPECT_EQ(Column(frame_->GetStoredList(), 1), (std::vector<std::string>{"No Trouble Codes Detected"}));
  EXPECT_EQ(Column(frame_->GetPendingList(), 1), (std::vector<std::string>{"No Pending Codes Detected"}));
  EXPECT_EQ(frame_->GetLampPanel()->GetState(), LAMP_OK);
  EXPECT_EQ(S(frame_->GetMilText()->GetLabel()), "MIL is OFF");
  // The opposite case to the one above: no stored codes, but the vehicle reports the lamp on, and
  // that alone is enough for CHECK. The tab also keeps the record, which the extra information
  // dialog shows later.
  ObdDtcExtraInfoEvent on = MilRead(true);
  Deliver(on);
  EXPECT_EQ(frame_->GetLampPanel()->GetState(), LAMP_CHECK);
  EXPECT_TRUE(frame_->GetExtraInfo().GetMilOn());
}

// A read that fails (another vehicle that does not answer, say) leaves the
// lamp dark as before any read, not lit by the read before it.
TEST_F(TroubleCodeFrameTest, AFailedReadSaysSoAndDarkensTheLamp) {
  // Runs from both a lit and an OK lamp, so that neither earlier state can survive the failed read
  // unnoticed.
  for (const bool milOn : {false, true}) {
    SCOPED_TRACE(milOn ? "lit before" : "OK before");
    ObdTroubleCodesEvent earlier = milOn ? ThreeStoredOnePending() : ObdTroubleCodesEvent();
    Deliver(earlier);
    ObdDtcExtraInfoEvent lamp = MilRead(milOn);
    Deliver(lamp);
    // Makes sure the lamp has left its unknown state. Otherwise the last check of the loop would
    // hold even if the failed read changed nothing.
    ASSERT_EQ(frame_->GetLampPanel()->GetState(), milOn ? LAMP_CHECK : LAMP_OK);
    ObdTroubleCodesEvent failed;
    // The stored and the pending read each carry their own status; a non-zero one turns the
    // placeholder into the failure text.
    failed.SetStoredStatus(201);
    failed.SetPendingStatus(201);
    Deliver(failed);
    const std::vector<std::string> unable{"Unable to read trouble codes (see the console)."};
    EXPECT_EQ(Column(frame_->GetStoredList(), 1), unable);
    EXPECT_EQ(Column(frame_->GetPendingList(), 1), unable);
    // The failed codes are not enough to darken a lit lamp, because the record kept from before
    // still says on and that decides for CHECK. This record, with nothing marked as read, replaces
    // it, and then neither source says anything.
    ObdDtcExtraInfoEvent unread;
    Deliver(unread);
    EXPECT_EQ(frame_->GetLampPanel()->GetState(), LAMP_UNKNOWN);
    // The label has no third text: an unknown lamp reads OFF, just as an OK one does.
    EXPECT_EQ(S(frame_->GetMilText()->GetLabel()), "MIL is OFF");
  }
}

TEST_F(TroubleCodeFrameTest, ReadPostsCodesThenExtraInfoWithTheManufacturers) {
  YArrayString manufacturers;
  for (const char* name : {"Generic", "Ford", "Toyota"}) manufacturers.Add(name);
  frame_->SetManufacturerList(manufacturers);
  // "Generic" is preselected when the list has it.
  EXPECT_EQ(S(frame_->GetManufacturerChoice()->GetValue()), "Generic");
  Click(TroubleCodeFrame::kReadId);
  // One click asks the shell about the connection once, with true as the argument.
  EXPECT_EQ(shell_.connectionChecks, std::vector<bool>{true});
  // Must stop the test on a mismatch, since the cast below relies on the first posted event being
  // the read command.
  ASSERT_EQ(PostedTypes(), (std::vector<wxEventType>{EVT_OBD_CMD_READ_TROUBLE_CODES, EVT_OBD_CMD_READ_DTC_EXTRA_INFO}));
  // The selected "Generic" is not followed by a second one; BuildManufacturerList adds it only
  // when the choice is something else.
  EXPECT_EQ(Names(static_cast<ObdCmdReadTroubleCodesEvent&>(*shell_.posted[0]).GetManufacturers()),
            std::vector<std::string>{"Generic"});

  // Without "Generic" nothing is selected: an empty name, then "Generic".
  YArrayString withoutGeneric;
  withoutGeneric.Add("Ford");
  frame_->SetManufacturerList(withoutGeneric);
  EXPECT_EQ(frame_->GetManufacturerChoice()->GetSelection(), wxNOT_FOUND);
  Click(TroubleCodeFrame::kReadId);
  // Each accepted click posts two commands, so the second click brings the total to 4 and its read
  // command stands at index 2.
  ASSERT_EQ(shell_.posted.size(), 4u);
  EXPECT_EQ(Names(static_cast<ObdCmdReadTroubleCodesEvent&>(*shell_.posted[2]).GetManufacturers()),
            (std::vector<std::string>{"", "Generic"}));

  // With the connection check refusing, the click adds nothing and the total stays at 4.
  shell_.connected = false;
  Click(TroubleCodeFrame::kReadId);
  EXPECT_EQ(shell_.posted.size(), 4u);
}

TEST_F(TroubleCodeFrameTest, ClearAsksFirstThenPostsClearReadAndExtraInfo) {
  {
    // Has to exist before the click, because the question is a modal dialog that runs inside the
    // click's handler. The enclosing block ends these answers before the next set is made.
    ModalDialogAnswers answers({{"Confirm Action", wxID_NO}});
    Click(TroubleCodeFrame::kClearId);
    ASSERT_EQ(answers.Seen().size(), 1u);
    // Checks the start and the end of the question with the blank lines around them; the list of
    // items between is left unchecked except for its last entry.
    EXPECT_NE(answers.Seen()[0].find("You are about to clear the Diagnostic Trouble Codes.\n\nThis will clear"),
              std::string::npos);
    EXPECT_NE(answers.Seen()[0].find("11. Time since diagnostic trouble codes cleared.\n\nAre you sure"),
              std::string::npos);
  }
  EXPECT_TRUE(shell_.posted.empty());
  {
    ModalDialogAnswers answers({{"Confirm Action", wxID_YES}});
    Click(TroubleCodeFrame::kClearId);
  }
  // The clear comes first, and the two read commands follow so that the lists and the lamp show
  // what the vehicle holds afterwards.
  EXPECT_EQ(PostedTypes(), (std::vector<wxEventType>{EVT_OBD_CMD_CLEAR_TROUBLE_CODES, EVT_OBD_CMD_READ_TROUBLE_CODES,
                                                     EVT_OBD_CMD_READ_DTC_EXTRA_INFO}));
  // The refused question left one false. The confirmed one left false again, then the true that a
  // click on Read also leaves, as the clear goes on to read.
  EXPECT_EQ(shell_.connectionChecks, (std::vector<bool>{false, false, true}));
  // Refused by the connection check: no question, nothing posted.
  shell_.posted.clear();
  shell_.connected = false;
  // With no answers prepared, an empty Seen shows that the connection is checked before the
  // question is asked.
  ModalDialogAnswers none({});
  Click(TroubleCodeFrame::kClearId);
  EXPECT_TRUE(none.Seen().empty());
  EXPECT_TRUE(shell_.posted.empty());
}

TEST_F(TroubleCodeFrameTest, SelectingAStoredCodeLooksItUp) {
  ObdTroubleCodesEvent codes = ThreeStoredOnePending();
  Deliver(codes);
  // Row 1 is the second stored code, P0301. Setting the state from code makes the list control
  // send its selection event, as a click by the user would.
  frame_->GetStoredList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  // Lets waiting events run before the results are checked.
  PumpGui();
  EXPECT_EQ(S(frame_->GetCodeEntry()->GetValue()), "P0301");
  ASSERT_EQ(PostedTypes(), std::vector<wxEventType>{EVT_OBD_CMD_LOOKUP_DTC_DESCRIPTION});
  const auto& lookup = static_cast<ObdCmdLookupDtcDescriptionEvent&>(*shell_.posted[0]);
  EXPECT_EQ(std::string(lookup.GetTroubleCode().c_str()), "P0301");
  // No manufacturer list was set here, so the choice is empty and the lookup asks for an empty
  // name, then "Generic".
  EXPECT_EQ(Names(lookup.GetManufacturers()), (std::vector<std::string>{"", "Generic"}));
  EXPECT_TRUE(shell_.connectionChecks.empty()) << "a lookup needs no vehicle";
  // The reply is built from a description alone, so the code in the page's heading has to come
  // from the tab. An empty description gives the "unknown" text.
  ObdDtcDescriptionEvent description(YString(""));
  Deliver(description);
  const wxString page = frame_->GetDescriptionPage()->ToText();
  EXPECT_NE(S(page).find("P0301 Description"), std::string::npos);
  EXPECT_NE(S(page).find("Unknown Diagnostic Trouble Code"), std::string::npos);
}

TEST_F(TroubleCodeFrameTest, TheReportHoldsBothListsAsShown) {
  const std::string empty = S(frame_->BuildReportBody());
  // The cells of the data rows start with this tag while the headings use th, so its absence means
  // there are no rows.
  EXPECT_EQ(empty.find("<td valign"), std::string::npos) << "no rows before a read";
  ObdTroubleCodesEvent none;
  Deliver(none);
  const std::string placeholders = S(frame_->BuildReportBody());
  EXPECT_NE(placeholders.find("&nbsp;No Trouble Codes Detected"), std::string::npos);
  EXPECT_NE(placeholders.find("&nbsp;No Pending Codes Detected"), std::string::npos);
  ObdTroubleCodesEvent codes = ThreeStoredOnePending();
  // The report is HTML, so a description with tags in it must come out as text, with &lt;b&gt; in
  // place of the tag.
  codes.AddStoredTroubleCode({"P1000", "<b>bold</b>", 0x7E8});
  Deliver(codes);
  const std::string full = S(frame_->BuildReportBody());
  for (const char* part : {"&nbsp;P0133", "&nbsp;$7E9", "&nbsp;P0420", "&nbsp;&lt;b&gt;bold&lt;/b&gt;"})
    EXPECT_NE(full.find(part), std::string::npos) << part;
  // The caller owns the printout, so it goes straight into a unique_ptr.
  std::unique_ptr<wxPrintout> printout(frame_->CreatePrintout());
  ASSERT_TRUE(printout);
  EXPECT_NE(S(printout->GetTitle()).find(" - Trouble Codes"), std::string::npos);
}

// Tab visits the windows of the tab's panel that take the keyboard focus, in
// the panel's order: the three buttons, then the two lists (the lamp is a
// picture and the hidden section takes no focus).
TEST_F(TroubleCodeFrameTest, TabGoesThroughTheButtonsAndLists) {
  ObdTroubleCodesEvent codes = ThreeStoredOnePending();
  Deliver(codes);
  wxWindow* panel = frame_->FindWindow(TroubleCodeFrame::kPanelId);
  ASSERT_NE(panel, nullptr);
  // GetChildren lists the direct children in the order wxWidgets uses for Tab, normally the order
  // of creation. Creating the panel's controls in another order therefore changes this result.
  std::vector<wxWindowID> stops;
  for (wxWindow* child : panel->GetChildren())
    if (child->CanAcceptFocusFromKeyboard()) stops.push_back(child->GetId());
  EXPECT_EQ(stops, (std::vector<wxWindowID>{TroubleCodeFrame::kReadId, TroubleCodeFrame::kClearId,
                                            TroubleCodeFrame::kExtraInfoId, TroubleCodeFrame::kStoredListId,
                                            TroubleCodeFrame::kPendingListId}));
  EXPECT_EQ(CheckComboBoxTabStops(frame_), 1) << "the hidden lookup's manufacturer too";
}

TEST_F(TroubleCodeFrameTest, ExtraInfoOpensTheDialogWithTheLastRecord) {
  ObdDtcExtraInfoEvent on = MilRead(true);
  Deliver(on);
  // Prepared before the click, which does not return until the dialog is answered. The dialog
  // shows the record the tab already holds, so nothing is posted.
  ModalDialogAnswers answers({{"Trouble Code Extra Info", wxID_CANCEL}});
  Click(TroubleCodeFrame::kExtraInfoId);
  EXPECT_EQ(answers.Seen(), std::vector<std::string>{"Trouble Code Extra Info"});
  EXPECT_TRUE(shell_.posted.empty());
}

// Opens no tab. These tests build their own dialog or lamp and need just a running GUI.
class ExtraInfoDialogTest : public testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_DIAGNOSTICS_GUI(); }
};

TEST_F(ExtraInfoDialogTest, NotConnectedEveryValueIsNotAvailable) {
  // Two values are marked as read, so the N/A in their rows can come only from the missing
  // connection, not from missing data.
  ObdDtcExtraInfoEvent info = MilRead(true);
  info.SetWarmUpsSinceClear(12);
  info.SetWarmUpsSinceClearRead(true);
  FakeShellContext notConnected;
  TroubleCodeExtraInfoDialog dialog(notConnected, &info, nullptr, 10351, "Trouble Code Extra Info",
                                    wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  wxListCtrl* list = dialog.GetList();
  ASSERT_EQ(list->GetItemCount(), 7);
  EXPECT_EQ(list->GetId(), TroubleCodeExtraInfoDialog::kListId);
  EXPECT_EQ(S(list->GetItemText(0, 0)), "Malfunction Indicator Lamp (MIL) Status:");
  EXPECT_EQ(Column(list, 1), std::vector<std::string>(7, "N/A"));
  // Placed by OutOfTheWay before it is shown.
  dialog.SetPosition(OutOfTheWay(dialog.GetSize()));
  dialog.Show();
  PumpGui();
  EXPECT_EQ(ClippedListTexts(list), "") << "the dialog opens showing every description whole";
  EXPECT_TRUE(KeepScreenshot(GrabWindow(&dialog), "trouble_code_extra_info"));
  // A wider dialog widens the description column: no empty strip after the
  // values, which stay beside their descriptions' column.
  const int descriptionWidth = list->GetColumnWidth(0);
  const int valueWidth = list->GetColumnWidth(1);
  dialog.SetSize(dialog.GetSize() + wxSize(200, 0));
  PumpGui();
  EXPECT_EQ(list->GetColumnWidth(0), descriptionWidth + 200);
  EXPECT_EQ(list->GetColumnWidth(1), valueWidth);
  EXPECT_EQ(ClippedListTexts(list), "");
  dialog.Hide();
}

TEST_F(ExtraInfoDialogTest, EscapeAndCloseEndTheDialog) {
  // Both ways out must give the same result, since the caller sees nothing but the return value of
  // ShowModal.
  for (bool escape : {true, false}) {
    FakeShellContext shell;
    // The dialog is also built without a record here: the info pointer is null.
    TroubleCodeExtraInfoDialog dialog(shell, nullptr, nullptr, 10351, "Trouble Code Extra Info", wxDefaultPosition,
                                      wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.SetPosition(OutOfTheWay(dialog.GetSize()));
    // ShowModal blocks, so the input is queued beforehand and runs inside its event loop.
    // Capturing the dialog by reference works because it stays alive until that loop has ended.
    dialog.CallAfter([&dialog, escape] {
      if (escape) {
        // wxDialog handles Escape through the char hook event, which is why that type is sent and
        // not a key-down.
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(key);
      } else {
        // The close button has the id wxID_CANCEL, so a click on it gives the same return code as
        // Escape.
        wxWindow* close = dialog.FindWindow(wxID_CANCEL);
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(close);
        close->GetEventHandler()->ProcessEvent(click);
      }
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL) << escape;
  }
}

// The lamp painted into a bitmap of the panel's client size.
wxImage PaintLamp(int state, const wxSize& client) {
  // The frame is never shown; it exists as a parent for the panel, which it destroys along with
  // itself.
  auto* parent = new wxFrame(nullptr, wxID_ANY, "lamp");
  auto* panel = new CheckEngineLightPanel(parent, 17510, wxDefaultPosition, client);
  panel->SetState(state);
  // A bitmap cannot have a side of zero, so each side is at least 1.
  wxBitmap bitmap(client.x < 1 ? 1 : client.x, client.y < 1 ? 1 : client.y);
  {
    // The block ends the DC's hold on the bitmap before the bitmap is converted below.
    wxMemoryDC dc(bitmap);
    // White under the drawing makes gaps visible: a pixel that Draw leaves unpainted is not black,
    // so LampPixels counts it as ink outside the image.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    panel->Draw(dc, client);
  }
  parent->Destroy();
  return bitmap.ConvertToImage();
}

// The bounds start inverted, so the first match sets all four of them. They are inclusive and mean
// something only when count is above 0: one match at (3, 4) gives left and right 3, top and bottom
// 4.
struct Extent {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  int count = 0;
};

// The pixels that match.
template <typename Match>
Extent Where(const wxImage& image, Match match) {
  Extent e;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (!match(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))) continue;
      e.left = std::min(e.left, x);
      e.top = std::min(e.top, y);
      e.right = std::max(e.right, x);
      e.bottom = std::max(e.bottom, y);
      ++e.count;
    }
  }
  return e;
}

// Matches the exact colour, so blended pixels along an edge are not counted.
Extent WhereColour(const wxImage& image, unsigned char r, unsigned char g, unsigned char b) {
  return Where(image, [=](unsigned char pr, unsigned char pg, unsigned char pb) { return pr == r && pg == g && pb == b; });
}

TEST_F(ExtraInfoDialogTest, LampPixels) {
  struct Case {
    int state;
    wxSize client;
    wxRect image;
    unsigned char r, g, b;
  };
  // A client of 100 by 100 leaves a margin of 5 on each side, which makes the image 90 wide. At 15
  // by 15 the image starts at 0 and is 14 wide, so the spare pixel is on the right and at the
  // bottom.
  const Case cases[] = {
      {LAMP_UNKNOWN, {100, 100}, {5, 5, 90, 90}, 96, 96, 96},
      {LAMP_CHECK, {100, 100}, {5, 5, 90, 90}, 255, 102, 0},
      {LAMP_OK, {100, 100}, {5, 5, 90, 90}, 0, 204, 0},
      {LAMP_CHECK, {15, 15}, {0, 0, 14, 14}, 255, 102, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    const wxImage image = PaintLamp(c.state, c.client);
    EXPECT_GT(WhereColour(image, c.r, c.g, c.b).count, 0) << "the lamp colour";
    // Ink (anything not black) stays inside the image and spans its width.
    const Extent ink = Where(image, [](unsigned char r, unsigned char g, unsigned char b) { return r || g || b; });
    // The bounds below mean nothing without a match, so the test stops here if there is none.
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.left, c.image.x);
    EXPECT_GE(ink.top, c.image.y);
    EXPECT_LE(ink.right, c.image.GetRight());
    EXPECT_LE(ink.bottom, c.image.GetBottom());
    // A tenth of the width is allowed on either side. For the 90 wide image, covering pixels 5 to
    // 94, the ink must start by 14 and reach at least 85.
    EXPECT_LE(ink.left, c.image.x + c.image.width / 10);
    EXPECT_GE(ink.right, c.image.GetRight() - c.image.width / 10);
    // Everything outside the image is the black ground.
    const Extent black = WhereColour(image, 0, 0, 0);
    // Black has to touch all four client edges. In the 15 by 15 case the image covers 0 to 13, so
    // row 14 supplies the black at the left edge and column 14 the black at the top.
    EXPECT_EQ(black.left, 0);
    EXPECT_EQ(black.top, 0);
    EXPECT_EQ(black.right, c.client.x - 1);
    EXPECT_EQ(black.bottom, c.client.y - 1);
  }
  // Too small for a lamp: only the ground.
  const wxImage tiny = PaintLamp(LAMP_CHECK, {1, 1});
  // The one pixel of the bitmap is black, so Draw fills the ground even when there is no room for
  // the picture.
  EXPECT_EQ(WhereColour(tiny, 0, 0, 0).count, 1);
}

}  // namespace
