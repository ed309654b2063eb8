// "Log File Properties" over a log of the test's own: the frame rows and the
// vehicle and owner pages as tables, and the dialog on the display (Xvfb)
// with its pages, notes and keyboard.
#include <gtest/gtest.h>

#include <wx/html/htmlwin.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <string>
#include <utility>
#include <vector>

#include "app/events/PidInfoRecord.h"
#include "app/logging/LogFileController.h"
#include "tests/app/ColumnChecks.h"
#include "tests/app/TextFieldChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/app/config/WhenModal.h"
#include "tests/support/GuiTest.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "tests/ui/vehicle/VehicleDialogTest.h"
#include "ui/logging/LogFilePropertiesDialog.h"
#include "ui/logging/LogPropertiesRules.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Turns label and value into plain UTF-8 strings, so that whole tables compare with one EXPECT_EQ
// and a failure prints readable text.
Rows Texts(const std::vector<LogInfoRow>& rows) {
  Rows texts;
  for (const LogInfoRow& row : rows) texts.emplace_back(row.label.utf8_string(), row.value.utf8_string());
  return texts;
}

LogPidInfo Units(const char* id, const char* english, const char* metric) {
  LogPidInfo info;
  info.uniqueId = id;
  info.englishUnits = english;
  info.metricUnits = metric;
  info.englishPrecision = 1;
  info.metricPrecision = 0;
  return info;
}

class LogPropertiesTest : public testing::Test {
 protected:
  LogFileDocument& Log() { return controller_.GetDocument(); }
  // Frame 1 starts 250 ms after frame 0 and records only SAE.VSS. SAE.VSS has two different units
  // and SAE.LOAD the same one twice, so both ways of writing a value occur.
  void RecordTwoFrames() {
    Log().SetStartTime(1000);
    Log().SetPidInfo("SAE.VSS", Units("SAE.VSS", "mph", "km/h"));
    Log().SetPidInfo("SAE.LOAD", Units("SAE.LOAD", "%", "%"));
    Log().BeginFrame(1000);
    Log().AddFrameValue(Number("SAE.VSS", 31.07, 50));
    Log().AddFrameValue(Number("SAE.LOAD", 42.5, 42.5));
    Log().EndFrame();
    Log().BeginFrame(1250);
    Log().AddFrameValue(Number("SAE.VSS", 32, 51.5));
    Log().EndFrame();
  }

  LogFileController controller_;
};

TEST_F(LogPropertiesTest, AnEmptyLogShowsFrameZeroWithZeroTimesAndNoValues) {
  // The count is unsigned, so a plain count - 1 would wrap for an empty log; 0 has to give 0.
  EXPECT_EQ(GetLastFrameNumber(Log().GetFrameCount()), 0u);
  // The absolute time is asked of the log itself, so the test does not fix how time 0 is worded.
  EXPECT_EQ(Texts(GetFrameRows(Log(), 0, nullptr)), (Rows{{"Frame Time", "00:00:00.000"},
                                                            {"Frame Time (Absolute)", Log().FormatFrameTime(0).utf8_string()},
                                                            {"Frame Time (Delta)", "00:00:00.000"},
                                                            {"Pause Frame", "No"},
                                                            {"Parameter Count", "0"}}));
  EXPECT_EQ(Log().GetStartDateText(), "Never");
}

TEST_F(LogPropertiesTest, ValuesShowBothUnitsUnlessTheyAreTheSame) {
  RecordTwoFrames();
  EXPECT_EQ(GetLastFrameNumber(Log().GetFrameCount()), 1u);
  const Rows rows = Texts(GetFrameRows(Log(), 0, nullptr));
  ASSERT_EQ(rows.size(), 7u);
  // Rows 0 to 4 are the fixed ones an empty log shows too; the values follow from row 5 in the
  // order they were added.
  EXPECT_EQ(rows[4], (std::pair<std::string, std::string>{"Parameter Count", "2"}));
  EXPECT_EQ(rows[5], (std::pair<std::string, std::string>{"SAE.VSS", "31.1 (mph) 50 (km/h)"}));
  EXPECT_EQ(rows[6], (std::pair<std::string, std::string>{"SAE.LOAD", "42.5 (%)"}));
  // Row 2 is the delta to the frame before: 1250 - 1000 = 250 ms.
  EXPECT_EQ(Texts(GetFrameRows(Log(), 1, nullptr))[2].second, "00:00:00.250");
}

TEST_F(LogPropertiesTest, UnitsCompareWithoutCaseAndAnUndescribedPidShowsItsValueAlone) {
  PidInfoRecord record = {};
  SetPidInfoText(record.englishUnits, "RPM");
  SetPidInfoText(record.metricUnits, "rpm");
  // "RPM" and "rpm" count as one unit, so the value is written once, with the English spelling.
  EXPECT_EQ(FormatFrameValue(Number("SAE.RPM", 850, 850), &record), "850 (RPM)");
  // Without a description there are no units to compare or show, and the English 2.5 is written,
  // not the metric 4.
  EXPECT_EQ(FormatFrameValue(Number("X.Y", 2.5, 4), nullptr), "2.5");
}

// A sensor that is not available is counted among the frame's values and
// shows "-".
TEST_F(LogPropertiesTest, APidAnsweredWithoutAValueIsCountedAndShowsADash) {
  Log().BeginFrame(1000);
  Log().AddFrameValue(Number("SAE.LOAD", 42.5, 42.5));
  Log().AddFrameValue(NoValue("SAE.SHRTFT12"));
  Log().EndFrame();
  Log().SetPidInfo("SAE.SHRTFT12", Units("SAE.SHRTFT12", "%", "%"));
  const Rows rows = Texts(GetFrameRows(Log(), 0, nullptr));
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[4], (std::pair<std::string, std::string>{"Parameter Count", "2"}));
  // The dash stands without a unit although the PID is described with "%".
  EXPECT_EQ(rows[6], (std::pair<std::string, std::string>{"SAE.SHRTFT12", "-"}));
}

TEST_F(LogPropertiesTest, PagesEscapeStampedTextsAndBreakTheAddressIntoLines) {
  Log().SetVin("1HGFA16507L0xxxxx");
  Log().SetVehicleMake("Honda");
  Log().SetWeightPounds(2800);
  Log().SetWeightKilograms(1270);
  Log().SetOwnerName("O'Brien <b>&");
  Log().SetOwnerAddress("1 Main St\nSpringfield");
  const Rows vehicle = Texts(GetVehicleInfoRows(Log()));
  EXPECT_EQ(vehicle.front(), (std::pair<std::string, std::string>{"VIN", "1HGFA16507L0xxxxx"}));
  EXPECT_EQ(vehicle.back(), (std::pair<std::string, std::string>{"Weight", "Pounds: 2800 Kilograms: 1270"}));
  const Rows owner = Texts(GetOwnerInfoRows(Log()));
  EXPECT_EQ(owner[0].second, "O&#39;Brien &lt;b&gt;&amp;");
  // The line feed becomes a break followed by a non-breaking space, which lines the second address
  // line up with the first, as the page's cell puts the same space before the value.
  EXPECT_EQ(owner[1].second, "1 Main St<br>&nbsp;Springfield");

  const std::string page = BuildOwnerInfoPage(Log()).utf8_string();
  // Left unescaped, the owner's "<b>" would be taken as markup and turn the text after it bold
  // instead of being shown.
  EXPECT_EQ(page.find("<b>&"), std::string::npos);
  EXPECT_NE(page.find("<h3><u>Owner&nbsp;Info</u></h3>"), std::string::npos);
  EXPECT_NE(page.find("<td width=\"70%\" valign=middle align=left>&nbsp;1 Main St<br>&nbsp;Springfield"),
            std::string::npos);
}

// One pixel a character: the cuts read as the widths say.
TEST(LogPropertiesPathTest, APathShowsWholeOrCutInTheMiddleOfItsFoldersKeepingItsName) {
  const auto characters = [](const wxString& text) { return int(text.length()); };
  // At width 20 the result is 4 characters of folders, the ellipsis and the 15 of
  // "logs/drive1.lgf". Width 12 leaves just the ellipsis and "/drive1.lgf". At width 3 the
  // extension still stays, so the result, 5 characters long, is wider than asked: callers can't
  // rely on it fitting when the width is tiny.
  const struct {
    const char* path;
    int width;
    const char* shown;
  } cases[] = {
      {"/home/ada/logs/drive1.lgf", 25, "/home/ada/logs/drive1.lgf"},
      {"/home/ada/logs/drive1.lgf", 20, "/hom\u2026logs/drive1.lgf"},
      {"/home/ada/logs/drive1.lgf", 12, "\u2026/drive1.lgf"},
      // The name alone does not fit: it is cut, never its extension.
      {"/home/ada/logs/drive1.lgf", 8, "dr\u20261.lgf"},
      {"/home/ada/logs/drive1.lgf", 3, "\u2026.lgf"},
      {"drive1.lgf", 6, "d\u2026.lgf"},
      {"/x/README", 4, "RE\u2026E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path << " in " << c.width);
    EXPECT_EQ(FitPathToWidth(c.path, c.width, characters).utf8_string(), std::string(c.shown));
  }
}

class LogFilePropertiesDialogTest : public LogPropertiesTest {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // wxImage starts out with only its BMP handler. The check keeps later tests in the same
    // process from adding a second PNG one, as handlers outlive the fixture.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  }
  void TearDown() override {
    // TearDown runs even after SetUp has skipped the test, and dialog_ is null then. Destroy only
    // queues a top-level window for deletion; pumping events afterwards lets that happen while
    // controller_, whose address the dialog was given, still exists.
    if (dialog_) dialog_->Destroy();
    PumpGui();
  }
  // Call it after the log and the file name are set: the tests read the controls straight after
  // this without showing the dialog, so they are filled while it is created.
  void Open() {
    dialog_ = new LogFilePropertiesDialog(&controller_, nullptr, nullptr);
    dialog_->Move(OutOfTheWay(dialog_->GetSize()));
  }
  // Column 0 holds the labels and column 1 the values, with the same row numbers as GetFrameRows.
  std::string ListText(int item, int column) {
    return dialog_->GetFrameList()->GetItemText(item, column).utf8_string();
  }

  // Holds the latest dialog only. A test that opens a second one must destroy the first itself,
  // since TearDown sees just this pointer.
  LogFilePropertiesDialog* dialog_ = nullptr;
};

TEST_F(LogFilePropertiesDialogTest, AnEmptyLogHasRangeZeroNeverAndNoValues) {
  Open();
  EXPECT_EQ(dialog_->GetFrameSpin()->GetMin(), 0);
  EXPECT_EQ(dialog_->GetFrameSpin()->GetMax(), 0);
  EXPECT_EQ(dialog_->GetLastFrameText()->GetValue(), "0");
  EXPECT_EQ(dialog_->GetStartedLabel()->GetLabel(), "Logging started on Never");
  EXPECT_EQ(dialog_->GetFrameList()->GetItemCount(), 5);
  EXPECT_EQ(ListText(4, 1), "0");
}

TEST_F(LogFilePropertiesDialogTest, TheSpinControlChoosesTheFrameAndThePagesShowTheStampedData) {
  RecordTwoFrames();
  Log().SetOwnerName("O'Brien <b>&");
  Log().SetOwnerAddress("1 Main St\nSpringfield");
  controller_.SetFileName("/tmp/morning.lgf");
  Open();
  // The range ends at the last frame's number, which is one less than the count of two.
  EXPECT_EQ(dialog_->GetFrameSpin()->GetMax(), 1);
  EXPECT_EQ(dialog_->GetLastFrameText()->GetValue(), "1");
  EXPECT_EQ(dialog_->GetFileNameText()->GetValue(), "/tmp/morning.lgf");
  EXPECT_EQ(dialog_->GetFrameList()->GetItemCount(), 7);
  // SetValue sends no event, so the one a person's click would cause is made by hand. It carries
  // position 0; that the list then shows frame 1 means the handler reads the control and not the
  // event.
  dialog_->GetFrameSpin()->SetValue(1);
  wxSpinEvent changed(wxEVT_SPINCTRL, LogFilePropertiesDialog::kFrameSpinId);
  changed.SetEventObject(dialog_->GetFrameSpin());
  dialog_->GetFrameSpin()->GetEventHandler()->ProcessEvent(changed);
  // A frame holds the values recorded before it that it did not replace.
  EXPECT_EQ(ListText(0, 1), "00:00:00.250");
  EXPECT_EQ(ListText(5, 1), "32.0 (mph) 52 (km/h)");
  // ToText gives the text as rendered, where the name must read as typed; the page's source,
  // checked below, must not contain it raw.
  EXPECT_NE(dialog_->GetOwnerPage()->ToText().Find("O'Brien <b>&"), wxNOT_FOUND);
  EXPECT_NE(dialog_->GetOwnerPage()->ToText().Find("Springfield"), wxNOT_FOUND);
  EXPECT_EQ(dialog_->GetOwnerHtml().Find("<b>&"), wxNOT_FOUND);
  // Labels and values read whole, under no empty header and beside no empty
  // third column.
  dialog_->Show();
  // The columns need their real widths on the screen before clipped texts can be looked for.
  PumpGui();
  EXPECT_TRUE(dialog_->GetFrameList()->HasFlag(wxLC_NO_HEADER));
  EXPECT_EQ(ClippedListTexts(dialog_->GetFrameList()), "");

  auto* book = dynamic_cast<wxNotebook*>(dialog_->FindWindow(LogFilePropertiesDialog::kNotebookId));
  ASSERT_NE(book, nullptr);
  const char* names[] = {"log_properties_frames", "log_properties_vehicle", "log_properties_owner"};
  // Each page is selected before the grab, because a notebook draws only its current page.
  for (size_t page = 0; page < 3; ++page) {
    book->SetSelection(page);
    EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), names[page]));
  }
}

// The log's file reads whole, extension and all; a path longer than the
// screen has room for is cut in the middle of its folders, never in its
// name, whole in the field's tip, and the dialog stays on the screen.
TEST_F(LogFilePropertiesDialogTest, TheFileShowsWholeUnlessTheScreenHasNoRoom) {
  const wxString deep = "/home/ada/Documents/vehicles/2008 Toyota Corolla/logs from the summer/drive1.lgf";
  // 40 folders of 23 characters, the leading slash and the name make 931 characters, meant to be
  // wider than the display.
  wxString endless = "/";
  for (int i = 0; i < 40; ++i) endless += "a folder of many words/";
  endless += "drive1.lgf";
  for (const wxString& path : {deep, endless}) {
    SCOPED_TRACE(path.utf8_string());
    // The first path's dialog goes before Open overwrites the pointer; the last one is left to
    // TearDown.
    if (dialog_) dialog_->Destroy();
    controller_.SetFileName(path);
    Open();
    dialog_->Show();
    PumpGui();
    wxTextCtrl* field = dialog_->GetFileNameText();
    const wxString shown = field->GetValue();
    // Measured in the field itself: a text wider than the field would scroll and hide one end,
    // though GetValue returned it whole.
    EXPECT_EQ(CutFieldText(field), "") << "the field scrolls its text";
    EXPECT_LE(dialog_->GetSize().x, wxGetDisplaySize().x);
    if (path == deep) {
      EXPECT_EQ(shown, path);
      EXPECT_TRUE(KeepScreenshot(GrabWindow(dialog_), "log_properties_file"));
      continue;
    }
    // The beginning and the name both survive, so the ellipsis looked for next can only stand
    // among the folders.
    EXPECT_TRUE(shown.StartsWith("/a folder")) << shown;
    EXPECT_TRUE(shown.EndsWith("/drive1.lgf")) << shown;
    EXPECT_NE(shown.Find(wxString::FromUTF8("\xE2\x80\xA6")), wxNOT_FOUND) << shown;
    ASSERT_NE(field->GetToolTip(), nullptr);
    EXPECT_EQ(field->GetToolTip()->GetTip(), path);
  }
}

TEST_F(LogFilePropertiesDialogTest, OkStoresChangedNotesAndCancelLeavesCommentAndFlag) {
  Log().SetComment("before");
  // Cleared before the dialog opens, so a flag found set later was set by the dialog.
  controller_.SetModified(false);
  Open();
  dialog_->GetNotesText()->SetValue("after");
  {
    // ShowModal doesn't return until the dialog ends, so the key press has to be arranged before
    // the call. The inner scope drops this helper before the next one is made for the second run.
    WhenModal<LogFilePropertiesDialog> person([](LogFilePropertiesDialog& dialog) { PressEscape(dialog); });
    EXPECT_EQ(dialog_->ShowModal(), wxID_CANCEL);
  }
  EXPECT_EQ(Log().GetComment(), "before");
  EXPECT_FALSE(controller_.IsModified());
  {
    // The same dialog is shown again. Cancel has left "after" in the notes field, so OK now has a
    // changed text to store.
    WhenModal<LogFilePropertiesDialog> person([](LogFilePropertiesDialog& dialog) { PressButton(&dialog, wxID_OK); });
    EXPECT_EQ(dialog_->ShowModal(), wxID_OK);
  }
  EXPECT_EQ(Log().GetComment(), "after");
  EXPECT_TRUE(controller_.IsModified());
}

TEST_F(LogFilePropertiesDialogTest, OkWithUnchangedNotesLeavesTheLogUnmodified) {
  Log().SetComment("same");
  controller_.SetModified(false);
  Open();
  WhenModal<LogFilePropertiesDialog> person([](LogFilePropertiesDialog& dialog) { PressButton(&dialog, wxID_OK); });
  EXPECT_EQ(dialog_->ShowModal(), wxID_OK);
  // OK compares the notes with the stored comment; storing them regardless would mark an untouched
  // log as modified.
  EXPECT_FALSE(controller_.IsModified());
}

// The keys as a person types them: Tab from the page tabs through the frame
// page's controls, the file name, the notes (where Enter breaks the line
// and closes nothing) and the buttons; Escape cancels.
TEST_F(LogFilePropertiesDialogTest, TabGoesThroughTheControlsInOrderAndEscapeCancels) {
  RecordTwoFrames();
  Log().SetComment("note");
  controller_.SetModified(false);
  Open();
  {
    WhenModal<LogFilePropertiesDialog> person([](LogFilePropertiesDialog& dialog) {
      // The expected order, as a ring of eight: Tab on the last entry, Cancel, comes back to the
      // page tabs.
      wxWindow* const order[] = {
          dialog.FindWindow(LogFilePropertiesDialog::kNotebookId), dialog.GetFrameSpin(), dialog.GetLastFrameText(),
          dialog.GetFrameList(), dialog.GetFileNameText(), dialog.GetNotesText(), dialog.FindWindow(wxID_OK),
          dialog.FindWindow(wxID_CANCEL),
      };
      TypeKeys(order[0], {});
      wxUIActionSimulator keyboard;
      // Step i leaves order[i - 1] and should arrive at order[i]. At i = 8 the remainder is 0,
      // which checks the way round from Cancel to the notebook.
      for (size_t i = 1; i <= std::size(order); ++i) {
        if (order[i - 1] == dialog.GetNotesText()) {
          // With the caret at the end the new line follows "note", giving exactly "note\n". The
          // wait is needed because simulated keys arrive through the event queue, and a Tab sent
          // at once could overtake the check.
          dialog.GetNotesText()->SetInsertionPointEnd();
          keyboard.Char(WXK_RETURN);
          EXPECT_TRUE(PumpUntil([&] { return dialog.GetNotesText()->GetValue() == "note\n"; }));
        }
        // Typed into whatever really has the focus, not into the expected control, so a wrong stop
        // isn't covered up by the next step.
        TypeKeys(wxWindow::FindFocus(), {WXK_TAB});
        EXPECT_TRUE(HasFocusIn(order[i % std::size(order)])) << i;
      }
      // The Enter typed in the notes must not have pressed the default button.
      EXPECT_TRUE(dialog.IsModal());
      keyboard.Char(WXK_ESCAPE);
      EXPECT_TRUE(PumpUntil([&] { return !dialog.IsModal(); }));
    });
    EXPECT_EQ(dialog_->ShowModal(), wxID_CANCEL);
  }
  // The line break typed into the notes is dropped with the cancelled dialog.
  EXPECT_EQ(Log().GetComment(), "note");
  EXPECT_FALSE(controller_.IsModified());
}

}  // namespace
