// The dyno tab under the display with a port that records: its rows, the
// checks before measuring, a pull that ends by itself or by Cancel, the
// final drive from a cruise, the unit switch, saving and loading pulls and
// the printed sheet. Screenshots are kept for a person to look at.
#include "ui/performance/DynoFrame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/imagpng.h>
#include <wx/print.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/base/AppIdentity.h"
#include "app/base/CommandIds.h"
#include "app/config/AppSettings.h"
#include "app/events/VexdralEvents.h"
#include "nivragfex/wx/YGPrintToPdf.h"
#include "tests/app/TextFieldChecks.h"
#include "tests/app/WindowShot.h"
#include "tests/support/FakeShellContext.h"
#include "tests/support/GtkDialogParts.h"
#include "tests/support/GuiTest.h"
#include "tests/support/GtkPrintToPdf.h"
#include "tests/support/PdfFile.h"
#include "tests/support/Keyboard.h"
#include "tests/ui/performance/HeaderInk.h"
#include "tests/ui/diagnostics/PidValues.h"
#include "tests/ui/diagnostics/TabInParent.h"

namespace {

// Runs the dyno tab in a real window while the test plays the vehicle, the shell and the person at
// the keyboard. Buttons and unit changes go in as events, speed and engine speed values go
// straight to OnPidValue, and the tab's commands land in the fake shell's list of posted events.
// PortState joins the test and the port: the test sets the answers there and reads back what the
// tab asked for. A measurement needs its figures, a connection and a confirmed message box before
// it starts. Cancelling is noticed while the event loop runs, so those tests pump events until the
// tab is idle.
struct PortState {
  bool hasVss = true;
  bool hasRpm = true;
  bool cancelled = false;
  std::vector<std::string> statuses;
  int liveStatuses = 0;  // the status entries shown now
  std::string path;                 // the file dialogs' answer
  std::vector<wxString> fileDialogs;  // their titles
  std::vector<wxString> fileNames;    // the names they proposed
};

// Each tab owns a port of its own, but the port keeps just a reference to the test's state. The
// records therefore survive closing a tab, and a test can go on counting over several tabs.
class RecordingDynoPort : public DynoTabPort {
 public:
  explicit RecordingDynoPort(PortState& state) : m_state(state) {}
  bool HasPidInfo(const char* id) override {
    // Speed and engine speed follow their flags; for other ids the answer is no.
    return std::string(id) == "SAE.VSS" ? m_state.hasVss : std::string(id) == "SAE.RPM" && m_state.hasRpm;
  }
  std::unique_ptr<DynoStatus> PushStatus(const wxString& description, bool) override {
    m_state.statuses.push_back(description.utf8_string());
    // The object counts itself in when it is made and out when it is destroyed, so liveStatuses
    // tells whether the tab has let go of its status and not merely whether it once asked for one.
    struct Status : DynoStatus {
      explicit Status(PortState& s) : state(s) { ++state.liveStatuses; }
      ~Status() override { --state.liveStatuses; }
      // The flag is read afresh at each call, so a test can press Cancel after the status has been
      // handed out.
      bool IsCancelled() override { return state.cancelled; }
      PortState& state;
    };
    return std::make_unique<Status>(m_state);
  }
  wxString AskPath(wxFileDialog& dialog) override {
    // Title and proposed name are noted before the wait, so they are on record even when the
    // answer is an empty path, which stands for a person giving up the dialog.
    m_state.fileDialogs.push_back(dialog.GetMessage());
    m_state.fileNames.push_back(dialog.GetFilename());
    // A person answers once the chooser shows its folder (see ChooseInFileDialog).
    EXPECT_TRUE(PumpUntil([&] { return ChooserShowsItsFolder(dialog); }));
    EXPECT_EQ(dialog.GetWildcard(), "Dyno Files (*.dyn)|*.dyn|All Files (*.*)|*.*||");
    return wxString::FromUTF8(m_state.path);
  }

 private:
  PortState& m_state;
};

PidValue Value(const char* id, double english, double metric, uint32_t ms) {
  PidValue value = Number(id, english, metric);
  value.timeStamp = ms;
  return value;
}
PidValue Mph(double mph, uint32_t ms) { return Value("SAE.VSS", mph, mph * 1.609344, ms); }

// Whether the name is what was recorded, a local time between from and to
// as "2026-12-16 19-19-24", and the extension.
bool NamedAtTime(const wxString& name, const char* what, time_t from, time_t to, const char* extension) {
  // The exact second at which the tab took the time is not known, so each second of the span is
  // tried, both ends included. The span is a few seconds at most in practice, which keeps this
  // cheap.
  for (time_t at = from; at <= to; ++at)
    if (name == wxString(what) + " " + wxDateTime(at).Format("%Y-%m-%d %H-%M-%S") + extension) return true;
  return false;
}

class DynoFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    // Image handlers are shared by the whole process, so the PNG one is added just once over many
    // tests. wxImage takes ownership of it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    m_shell.connected = true;
    // The tab takes values in this mode only. It is set up front because the tests hand values to
    // the tab directly, without a worker that would switch the mode.
    m_shell.loggingMode = 4;
    m_tab = OpenWithPort();
  }
  // The tab has to go before the fixture's members do: m_state is declared last and so destroyed
  // first, while the tab's port still refers to it. GoogleTest also calls this after a skipped
  // SetUp, when no tab was opened.
  void TearDown() override { CloseTab(); }

  DynoFrame* OpenWithPort(const wxSize& parentSize = wxSize(900, 650)) {
    // The tab gets a fresh port on the same m_state, and a size a little below its parent's to
    // leave room for the frame around it.
    auto* tab = m_window.Open<DynoFrame>("Dyno test", parentSize, 20500, "Dyno", parentSize - wxSize(20, 50), m_shell,
                                         std::make_unique<RecordingDynoPort>(m_state));
    m_shell.mainWindow = wxGetTopLevelParent(tab);
    m_window.Show();
    return tab;
  }
  void CloseTab() {
    m_window.Close();
    // The window takes the tab with it, so the pointer is cleared; a test that goes on must open
    // another tab first.
    m_tab = nullptr;
  }

  template <typename T>
  T* Find(wxWindowID id) {
    // Gives null when the id belongs to a control of another class. The helpers below use the
    // result directly, so their ids have to match the control type.
    return dynamic_cast<T*>(m_tab->FindWindow(id));
  }
  // SetValue sends a text event just as typing does, which is what lets the tab work out the tire
  // diameter. ChangeValue sends none, and tests use it where the tab must not react.
  void Type(wxWindowID id, const wxString& text) { Find<wxTextCtrl>(id)->SetValue(text); }
  wxString Text(wxWindowID id) { return Find<wxTextCtrl>(id)->GetValue(); }
  void Press(wxWindowID id) {
    wxButton* button = Find<wxButton>(id);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    // The handler runs inside this call, message boxes included, so the answers for those boxes
    // have to be in place before Press. The event also reaches a disabled button, so whether a
    // button is enabled needs its own check.
    button->GetEventHandler()->ProcessEvent(click);
  }
  void SelectUnits(int selection) {
    wxRadioBox* units = m_tab->GetUnitSystem();
    // SetSelection sends no event by itself, so the radio box event is built by hand after it.
    // Selection 0 is English and 1 metric.
    units->SetSelection(selection);
    wxCommandEvent event(wxEVT_RADIOBOX, units->GetId());
    event.SetEventObject(units);
    event.SetInt(selection);
    units->GetEventHandler()->ProcessEvent(event);
  }
  void FillFigures() {
    // 225/45/17 gives 17 + 2 * 225 * 0.45 / 25.4 = 24.972 in, the diameter that later checks
    // expect. The weight is typed in whatever unit is selected, so 3000 means pounds only while
    // the tab is English.
    Type(DynoFrame::kWidthId, "225");
    Type(DynoFrame::kRatioId, "45");
    Type(DynoFrame::kRimId, "17");
    Type(DynoFrame::kFinalDriveId, "3.0");
    Type(DynoFrame::kWeightId, "3000");
  }
  // 20 to 100 mph at 10 mph/s, then 6 mph slower.
  void DrivePull() {
    for (uint32_t i = 0; i <= 16; ++i) m_tab->OnPidValue(Mph(20 + 5 * i, 1000 + 500 * i));
    // The fall from 100 to 94 mph is what ends the pull. This sample is kept too, which makes 18
    // in total.
    m_tab->OnPidValue(Mph(94, 9600));
  }
  bool Enabled(wxWindowID id) { return m_tab->FindWindow(id)->IsEnabled(); }

  FakeShellContext m_shell;
  TabInParent m_window;
  DynoFrame* m_tab = nullptr;
  PortState m_state;
};

// The figures typed come back in the next tab, after a restart too: they
// live in the settings.
TEST_F(DynoFrameTest, TheFiguresAreKeptForTheNextTab) {
  AppSettings settings;
  settings.ResetToDefaults(GetSettingsRootName());
  m_shell.settings = &settings;
  // SetUp opened its tab before the shell had these settings, so a new tab has to be opened to use
  // them.
  CloseTab();
  m_tab = OpenWithPort();
  FillFigures();
  // 3000 lbs is 1360.8 kg, shown and kept as 1361.
  SelectUnits(1);
  CloseTab();
  m_tab = OpenWithPort();
  EXPECT_EQ(Text(DynoFrame::kWidthId), "225");
  EXPECT_EQ(Text(DynoFrame::kRatioId), "45");
  EXPECT_EQ(Text(DynoFrame::kRimId), "17");
  EXPECT_EQ(Text(DynoFrame::kTireDiameterId), "24.972");
  EXPECT_EQ(Text(DynoFrame::kFinalDriveId), "3.0");
  EXPECT_EQ(Text(DynoFrame::kWeightId), "1361");
  EXPECT_TRUE(m_tab->IsMetric());
  EXPECT_EQ(m_tab->GetWeightLabel()->GetLabel(), "Weight (kg.)");
  // The next tab has just the rounded 1361 kg to go by. That is 3000.5 lbs, and the mass still has
  // to come out as the 3000 typed at first.
  EXPECT_DOUBLE_EQ(m_tab->GetVehicleMassPounds(), 3000);
  const AppSettings::DynoFigures kept = settings.GetDynoFigures();
  EXPECT_EQ(kept.weight, "1361");
  EXPECT_EQ(kept.unitSystem, 1u);
  // The settings are local to this test and end before TearDown runs, so the tab using them is
  // closed here and the shell's pointer cleared.
  CloseTab();
  m_shell.settings = nullptr;
  m_tab = OpenWithPort();
}

// In the main window's first-run size (1200 x 750, of which the menus, the
// tool bar, the tabs and the status bar take about 200) every control can be
// reached: the controls scroll, and no figure is clipped in its field.
TEST_F(DynoFrameTest, AtTheFirstRunSizeTheControlsScrollAndTheFiguresFit) {
  CloseTab();
  m_tab = OpenWithPort(wxSize(1200, 550));
  FillFigures();
  // Sizes and scroll bars settle while events are handled, so the measuring waits for this.
  PumpGui();
  wxScrolledWindow* controls = m_tab->GetControls();
  const wxSize client = controls->GetClientSize();
  const wxSize inside = controls->GetVirtualSize();
  for (wxWindowID id : {DynoFrame::kCalculateId, DynoFrame::kFinalDriveId, DynoFrame::kWeightId}) {
    wxWindow* control = m_tab->FindWindow(id);
    // Going through screen coordinates gives the right place however deeply a control is nested in
    // panels. The controls have not been scrolled, so the result can be compared with both the
    // visible and the full height.
    const int bottom = controls->ScreenToClient(control->GetScreenPosition()).y + control->GetSize().y;
    EXPECT_LE(bottom, inside.y) << id;
    // A control below the visible part is fine as long as a scroll bar can bring it up; one that
    // is already in view needs none.
    if (bottom > client.y) {
      EXPECT_TRUE(controls->HasScrollbar(wxVERTICAL)) << id;
    }
  }
  EXPECT_LE(inside.x, client.x) << "no horizontal scrolling";
  for (wxWindowID id : {DynoFrame::kWidthId, DynoFrame::kRatioId, DynoFrame::kRimId, DynoFrame::kTireDiameterId,
                        DynoFrame::kFinalDriveId, DynoFrame::kWeightId}) {
    auto* field = Find<wxTextCtrl>(id);
    EXPECT_GE(field->GetClientSize().x, field->GetTextExtent(field->GetValue()).x) << field->GetValue();
  }
  EXPECT_EQ(Text(DynoFrame::kTireDiameterId), "24.972");
  KeepScreenshot(GrabWindow(m_tab), "dyno-tab-first-run-size");
}

// Every field is wide enough for the widest figure a person gives it (a
// final drive ratio from a gear set, "3.54167", was cut) in both unit
// systems.
TEST_F(DynoFrameTest, EveryFieldShowsItsWidestFigureWhole) {
  const struct {
    wxWindowID id;
    const char* figure;
  } widest[] = {
      {DynoFrame::kWidthId, "335"},         {DynoFrame::kRatioId, "45"},         {DynoFrame::kRimId, "22.5"},
      {DynoFrame::kTireDiameterId, "34.370"}, {DynoFrame::kFinalDriveId, "3.54167"}, {DynoFrame::kWeightId, "10000"},
  };
  for (int units : {0, 1}) {
    SelectUnits(units);
    PumpGui();
    for (const auto& w : widest) {
      auto* field = Find<wxTextCtrl>(w.id);
      // Without a text event the tab does not recalculate while the fields are filled one by one,
      // so each keeps exactly the figure under test.
      field->ChangeValue(w.figure);
      // An empty result means that no part of the text is cut off.
      EXPECT_EQ(CutFieldText(field), "") << w.figure << " in units " << units;
    }
  }
  KeepScreenshot(GrabWindow(m_tab), "dyno-tab-widest-figures");
}

TEST_F(DynoFrameTest, RowsTireDiameterAndTheChecks) {
  EXPECT_EQ(Text(DynoFrame::kTireDiameterId), "0");
  EXPECT_EQ(Text(DynoFrame::kSmoothId), "1");
  // The smoothing field is hidden but still holds its value of 1.
  EXPECT_FALSE(m_tab->FindWindow(DynoFrame::kSmoothId)->IsShownOnScreen());
  EXPECT_EQ(m_tab->GetWeightLabel()->GetLabel(), "Weight (lbs.)");
  KeepScreenshot(GrabWindow(m_tab), "dyno-tab-empty");
  {
    // With nothing filled in and no connection only the first check speaks.
    m_shell.connected = false;
    // One entry answers both boxes. The figures are checked before the connection, so neither
    // button gets as far as complaining about the lost connection.
    ModalDialogAnswers person({{"You must fill in the tire specs!", wxID_OK}});
    Press(DynoFrame::kBeginId);
    Press(DynoFrame::kCalculateId);
    EXPECT_EQ(person.Seen().size(), 2u);
  }
  Type(DynoFrame::kWidthId, "225");
  Type(DynoFrame::kRatioId, "45");
  Type(DynoFrame::kRimId, "17");
  EXPECT_EQ(Text(DynoFrame::kTireDiameterId), "24.972");
  EXPECT_EQ(m_tab->GetTireSize(), "225/45/17");
  {
    // With the tire known the buttons part ways: a pull needs the final drive ratio and stops
    // there, while Calculate is meant to find that ratio and so goes on to the connection check.
    ModalDialogAnswers person({{"final drive ratio!", wxID_OK}, {"connected to the vehicle", wxID_OK}});
    Press(DynoFrame::kBeginId);
    Press(DynoFrame::kCalculateId);
    ASSERT_EQ(person.Seen().size(), 2u);
    EXPECT_NE(person.Seen()[0].find("You must fill in the final drive ratio!"), std::string::npos);
    EXPECT_NE(person.Seen()[1].find("You must be connected to the vehicle to do this!"), std::string::npos);
  }
  m_shell.connected = true;
  // The speed is still supported, so this refusal comes from the engine speed alone, which the
  // ratio cannot do without.
  m_state.hasRpm = false;
  {
    ModalDialogAnswers person({{"engine RPM parameter is not supported", wxID_OK}});
    Press(DynoFrame::kCalculateId);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  // None of the refused presses may have sent a command to the vehicle or left a measurement half
  // started.
  EXPECT_TRUE(m_shell.posted.empty());
  EXPECT_EQ(m_tab->GetState(), DynoMeasurement::State::Idle);
}

TEST_F(DynoFrameTest, PullEndsWhenTheSpeedFalls) {
  FillFigures();
  {
    ModalDialogAnswers person({{"Please make sure your vehicle is stopped", wxID_OK}});
    Press(DynoFrame::kBeginId);
  }
  ASSERT_EQ(m_shell.posted.size(), 1u);
  auto* start = dynamic_cast<ObdCmdStartLoggingEvent*>(m_shell.posted[0].get());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetLoggingMode(), 4);
  EXPECT_EQ(start->GetScanKind(), 1);
  // A pull asks for a single PID and gets engine speed from road speed, tire and ratio. Finding
  // the ratio asks for two.
  ASSERT_EQ(start->GetPidUniqueIds().GetCount(), 1u);
  EXPECT_EQ(m_state.statuses, (std::vector<std::string>{"Dyno Pull In Progress..."}));
  EXPECT_EQ(m_tab->GetState(), DynoMeasurement::State::Pull);
  // While a pull runs, the controls that could start another measurement, replace the samples or
  // change the units are locked.
  for (wxWindowID id : {DynoFrame::kBeginId, DynoFrame::kLoadId, DynoFrame::kCalculateId, DynoFrame::kUnitsId})
    EXPECT_FALSE(Enabled(id)) << id;
  // Values of another logging mode do not count.
  m_shell.loggingMode = 1;
  // This value is stamped before the pull's first sample. Were it kept, the count of 18 further
  // down would be wrong too.
  m_tab->OnPidValue(Mph(30, 500));
  EXPECT_EQ(m_tab->GetSamples().GetCount(), 0u);
  m_shell.loggingMode = 4;
  DrivePull();
  EXPECT_EQ(m_tab->GetState(), DynoMeasurement::State::Idle);
  ASSERT_EQ(m_shell.posted.size(), 2u);
  EXPECT_NE(dynamic_cast<ObdCmdStopLoggingEvent*>(m_shell.posted[1].get()), nullptr);
  EXPECT_TRUE(Enabled(DynoFrame::kBeginId));
  // The 17 rising samples and the slower one that ended the pull.
  EXPECT_EQ(m_tab->GetSamples().GetCount(), 18u);
  EXPECT_NEAR(m_tab->GetPull().GetMaxPower(), 349.49, 0.01);
  // A 24.972 in tire turns faster than the 26 in of the hand-computed pull.
  EXPECT_NEAR(m_tab->GetPull().GetMaxTorque(), 494.03 * 24.972 / 26, 0.01);
  // Later values are ignored.
  m_tab->OnPidValue(Mph(50, 20000));
  EXPECT_EQ(m_tab->GetSamples().GetCount(), 18u);

  // With no drawing context and no size this paints nothing, but it brings the chart up to date so
  // that its axes and texts can be read.
  m_tab->DrawChart(nullptr, 0, 0);
  DynoChart& chart = m_tab->GetChart();
  EXPECT_EQ(chart.GetRpmAxis()->GetRangeMinimum(), 500);
  EXPECT_EQ(chart.GetRpmAxis()->GetRangeMaximum(), 4000);
  // The power of 349.49 alone would end at 350. Both axes share the end of the larger figure, the
  // torque of about 474.5, so that the curves can be compared by height.
  EXPECT_EQ(chart.GetPowerAxis()->GetRangeMaximum(), 500);
  EXPECT_EQ(chart.GetTorqueAxis()->GetRangeMaximum(), 500);
  // The engine speed belongs to the middle of the last rising step, 97.5 mph between 95 and 100:
  // 97.5 * 336 * 3 / 24.972 = 3935.6.
  EXPECT_STREQ(chart.GetMaximaLegend()->GetEntry(0)->label.c_str(), "Max Power: 349.49 @ 3936 RPM");
  EXPECT_EQ(chart.GetChart().GetTextCount(), 5);
  m_tab->GetGraphPanel()->Refresh();
  KeepScreenshot(GrabWindow(m_tab), "dyno-tab-pull");

  // Recalculate with a mass of 0 refuses and leaves no result.
  Type(DynoFrame::kWeightId, "0");
  {
    ModalDialogAnswers person({{"You must fill in the vehicle mass (weight)!", wxID_OK}});
    Press(DynoFrame::kRecalculateId);
    EXPECT_EQ(person.Seen().size(), 1u);
  }
  // The earlier result must not stay on screen once the figures behind it are refused.
  EXPECT_EQ(m_tab->GetPull().GetMaxPower(), 0.0);
  EXPECT_TRUE(m_tab->GetPull().GetDataPoints().empty());
}

TEST_F(DynoFrameTest, CancelEndsThePullAndClosingStopsLogging) {
  FillFigures();
  {
    ModalDialogAnswers person({{"Please make sure", wxID_OK}});
    Press(DynoFrame::kBeginId);
  }
  for (uint32_t i = 0; i <= 4; ++i) m_tab->OnPidValue(Mph(20 + 5 * i, 1000 + 500 * i));
  EXPECT_EQ(m_tab->GetState(), DynoMeasurement::State::Pull);
  m_state.cancelled = true;
  // Nothing tells the tab about the cancelled flag; it has to ask, and that happens only while
  // events are being handled.
  ASSERT_TRUE(PumpUntil([&] { return m_tab->GetState() == DynoMeasurement::State::Idle; }));
  EXPECT_EQ(m_shell.posted.size(), 2u);
  // A data point comes from two neighbouring samples, so the five samples from 20 to 40 mph give
  // four.
  EXPECT_EQ(m_tab->GetPull().GetDataPoints().size(), 4u);

  // A new pull, then the tab closes mid-way: logging is stopped.
  m_state.cancelled = false;
  {
    ModalDialogAnswers person({{"Please make sure", wxID_OK}});
    Press(DynoFrame::kBeginId);
  }
  EXPECT_TRUE(m_tab->GetFileName().empty());
  // The third command is the start of the second pull. Closing the tab must add the stop, or the
  // worker would go on logging for a tab that is gone.
  ASSERT_EQ(m_shell.posted.size(), 3u);
  CloseTab();
  ASSERT_EQ(m_shell.posted.size(), 4u);
  EXPECT_NE(dynamic_cast<ObdCmdStopLoggingEvent*>(m_shell.posted[3].get()), nullptr);
}

// A connection closed or lost ends a pull or a final drive calculation and
// its status, keeping what was measured; once idle, nothing changes.
TEST_F(DynoFrameTest, ADisconnectEndsTheMeasurementAndItsStatus) {
  FillFigures();
  for (const wxWindowID begin : {DynoFrame::kBeginId, DynoFrame::kCalculateId}) {
    SCOPED_TRACE(begin);
    {
      // Both prompts are listed because the loop starts a pull the first time and a final drive
      // calculation the second.
      ModalDialogAnswers person({{"Please make sure", wxID_OK}, {"slowly accelerate", wxID_OK}});
      Press(begin);
    }
    ASSERT_NE(m_tab->GetState(), DynoMeasurement::State::Idle);
    EXPECT_EQ(m_state.liveStatuses, 1);
    // Saving is locked during a measurement, and the end of the measurement has to release it
    // again.
    EXPECT_FALSE(Enabled(DynoFrame::kSaveId));
    if (begin == DynoFrame::kBeginId)
      for (uint32_t i = 0; i <= 4; ++i) m_tab->OnPidValue(Mph(20 + 5 * i, 1000 + 500 * i));
    m_tab->OnDisconnected();
    EXPECT_EQ(m_tab->GetState(), DynoMeasurement::State::Idle);
    EXPECT_EQ(m_state.liveStatuses, 0);
    EXPECT_TRUE(Enabled(DynoFrame::kSaveId));
    if (begin == DynoFrame::kBeginId) {
      EXPECT_EQ(m_tab->GetPull().GetDataPoints().size(), 4u);
    }
    // The count is taken after the first disconnect, so the second one is shown to send nothing
    // when the tab is already idle.
    const size_t posted = m_shell.posted.size();
    m_tab->OnDisconnected();
    EXPECT_EQ(m_shell.posted.size(), posted);
  }
}

TEST_F(DynoFrameTest, FinalDriveFromACruise) {
  Type(DynoFrame::kWidthId, "215");
  Type(DynoFrame::kRatioId, "65");
  Type(DynoFrame::kRimId, "15");
  // 215/65/15 is 26.002 in; 26 exactly gives the hand-computed 3.869.
  Find<wxTextCtrl>(DynoFrame::kTireDiameterId)->ChangeValue("26.000");
  {
    ModalDialogAnswers person({{"slowly accelerate up to about 30 to 40 MPH", wxID_OK}});
    Press(DynoFrame::kCalculateId);
  }
  ASSERT_EQ(m_shell.posted.size(), 1u);
  auto* start = dynamic_cast<ObdCmdStartLoggingEvent*>(m_shell.posted[0].get());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetPidUniqueIds().GetCount(), 2u);
  EXPECT_EQ(m_state.statuses, (std::vector<std::string>{"Calculating Final Drive Ratio..."}));
  m_tab->OnPidValue(Value("SAE.RPM", 1980, 1980, 100));
  m_tab->OnPidValue(Mph(40, 110));
  m_tab->OnPidValue(Value("SAE.RPM", 2020, 2020, 200));
  // One engine speed and one road speed, or even a second engine speed, do not settle the ratio; a
  // second road speed has to confirm that the car cruises.
  EXPECT_EQ(Text(DynoFrame::kFinalDriveId), "0");
  m_tab->OnPidValue(Mph(40, 210));
  // The two engine speeds average 2000 rpm, and 2000 * 26 / (40 * 336) = 3.869, where 336 is the
  // usual factor for mph, rpm and inches.
  EXPECT_EQ(Text(DynoFrame::kFinalDriveId), "3.869");
  // The first steady pair is the result: the measurement ends with it.
  EXPECT_EQ(m_tab->GetState(), DynoMeasurement::State::Idle);
  ASSERT_EQ(m_shell.posted.size(), 2u);
  EXPECT_NE(dynamic_cast<ObdCmdStopLoggingEvent*>(m_shell.posted[1].get()), nullptr);
  EXPECT_EQ(m_state.liveStatuses, 0);
  EXPECT_TRUE(Enabled(DynoFrame::kCalculateId));
  // Later steady pairs (slowing down, idling) change nothing.
  for (uint32_t ms : {300, 310, 400, 410}) {
    // 750 rpm at 15.5 mph is just as steady and would give 3.744, so a tab that went on listening
    // would overwrite the good ratio.
    m_tab->OnPidValue(Value("SAE.RPM", 750, 750, ms));
    m_tab->OnPidValue(Mph(15.5, ms + 5));
  }
  EXPECT_EQ(Text(DynoFrame::kFinalDriveId), "3.869");
  EXPECT_EQ(m_shell.posted.size(), 2u);
}

TEST_F(DynoFrameTest, CancelEndsAFinalDriveCalculationWithoutAResult) {
  Type(DynoFrame::kWidthId, "215");
  Type(DynoFrame::kRatioId, "65");
  Type(DynoFrame::kRimId, "15");
  {
    ModalDialogAnswers person({{"slowly accelerate up to about 30 to 40 MPH", wxID_OK}});
    Press(DynoFrame::kCalculateId);
  }
  // Not steady: 40 then 41 mph.
  m_tab->OnPidValue(Value("SAE.RPM", 1980, 1980, 100));
  m_tab->OnPidValue(Mph(40, 110));
  m_tab->OnPidValue(Value("SAE.RPM", 2020, 2020, 200));
  m_tab->OnPidValue(Mph(41, 210));
  // One mph of difference is enough to count as not steady, so the calculation goes on waiting
  // until Cancel.
  EXPECT_EQ(m_tab->GetState(), DynoMeasurement::State::FinalDrive);
  m_state.cancelled = true;
  ASSERT_TRUE(PumpUntil([&] { return m_tab->GetState() == DynoMeasurement::State::Idle; }));
  EXPECT_EQ(m_shell.posted.size(), 2u);
  EXPECT_EQ(m_state.liveStatuses, 0);
  EXPECT_EQ(Text(DynoFrame::kFinalDriveId), "0");
}

// A pull without a rising speed shows nothing: the tab says why.
TEST_F(DynoFrameTest, APullWithoutARisingSpeedSaysWhyNothingWasRecorded) {
  const struct {
    const char* name;
    std::vector<double> mph;  // 100 ms apart
    // A falling speed ends a pull without help. With no reading or a single one there is no fall
    // to see, so those cases need Cancel.
    bool cancel;              // else the pull ends by itself
    const char* message;
  } cases[] = {
      {"slowing down", {40, 38, 36, 34}, false, "the vehicle speed did not rise"},
      {"standing", {}, true, "the vehicle did not move"},
      {"one reading", {30}, true, "the vehicle speed did not rise"},
  };
  FillFigures();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_state.cancelled = false;
    {
      // These answers live in an inner block, so the start prompt is done with before the next set
      // begins and cannot be counted among its boxes.
      ModalDialogAnswers person({{"Please make sure your vehicle is stopped", wxID_OK}});
      Press(DynoFrame::kBeginId);
    }
    ASSERT_EQ(m_tab->GetState(), DynoMeasurement::State::Pull);
    ModalDialogAnswers person({{"No dyno pull was recorded", wxID_OK}});
    uint32_t ms = 1000;
    for (double mph : c.mph) m_tab->OnPidValue(Mph(mph, ms += 100));
    if (c.cancel) m_state.cancelled = true;
    ASSERT_TRUE(PumpUntil([&] { return m_tab->GetState() == DynoMeasurement::State::Idle; }));
    // The box may appear after the state has turned idle, so it gets a wait of its own.
    ASSERT_TRUE(PumpUntil([&] { return !person.Seen().empty(); }));
    ASSERT_EQ(person.Seen().size(), 1u);
    EXPECT_NE(person.Seen()[0].find(c.message), std::string::npos) << person.Seen()[0];
    EXPECT_TRUE(m_tab->GetPull().GetDataPoints().empty());
  }
  // A pull that rose says nothing.
  m_state.cancelled = false;
  {
    ModalDialogAnswers person({{"Please make sure your vehicle is stopped", wxID_OK}});
    Press(DynoFrame::kBeginId);
  }
  // With no answers listed, this object is there to record a box that should not come.
  ModalDialogAnswers person({});
  DrivePull();
  // A box could be opened by a later event, so events are handled once more before the list is
  // taken to be empty.
  PumpGui();
  EXPECT_TRUE(person.Seen().empty());
  EXPECT_FALSE(m_tab->GetPull().GetDataPoints().empty());
}

TEST_F(DynoFrameTest, UnitSwitchConvertsTheMassAsTyped) {
  SelectUnits(1);
  EXPECT_EQ(m_tab->GetWeightLabel()->GetLabel(), "Weight (kg.)");
  Type(DynoFrame::kWeightId, "1500");
  // 1500 kg is 3306.9 lbs, and the mass is rounded to whole pounds.
  EXPECT_DOUBLE_EQ(m_tab->GetVehicleMassPounds(), 3307.0);
  SelectUnits(0);
  EXPECT_EQ(Text(DynoFrame::kWeightId), "3307");
  EXPECT_EQ(m_tab->GetWeightLabel()->GetLabel(), "Weight (lbs.)");
  SelectUnits(1);
  EXPECT_EQ(Text(DynoFrame::kWeightId), "1500");
  SelectUnits(0);
  Type(DynoFrame::kWeightId, "3301");
  SelectUnits(1);
  EXPECT_EQ(Text(DynoFrame::kWeightId), "1497");
  SelectUnits(0);
  // 3301 lbs shows as 1497 kg, and converting that figure back would give 3300. The 3301 can
  // return only if the tab remembers what was typed, so switching units to and fro does not wear
  // the mass down.
  EXPECT_EQ(Text(DynoFrame::kWeightId), "3301");
  // The labels are refreshed by the draw and not by the unit switch alone, so each check of them
  // follows one.
  m_tab->DrawChart(nullptr, 0, 0);
  EXPECT_STREQ(m_tab->GetChart().GetPowerStyle()->GetLegendLabel().c_str(), "Power (HP)");
  EXPECT_STREQ(m_tab->GetChart().GetTorqueStyle()->GetLegendLabel().c_str(), "Torque (lb-ft)");
  SelectUnits(1);
  m_tab->DrawChart(nullptr, 0, 0);
  EXPECT_STREQ(m_tab->GetChart().GetPowerStyle()->GetLegendLabel().c_str(), "Power (Kw)");
  EXPECT_STREQ(m_tab->GetChart().GetTorqueStyle()->GetLegendLabel().c_str(), "Torque (Nm)");
}

TEST_F(DynoFrameTest, SaveAndLoadKeepThePull) {
  // mkdtemp writes the final name over the X characters, so this has to be an array that can be
  // changed.
  char pattern[] = "/tmp/dyno-frame-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  FillFigures();
  const time_t pulledFrom = time(nullptr);
  {
    ModalDialogAnswers person({{"Please make sure", wxID_OK}});
    Press(DynoFrame::kBeginId);
  }
  DrivePull();
  const double maxPower = m_tab->GetPull().GetMaxPower();
  SelectUnits(1);
  // After the unit switch the draw is needed before the maximum is read as kilowatts.
  m_tab->DrawChart(nullptr, 0, 0);
  const double maxKw = m_tab->GetPull().GetMaxPower();
  const std::string path = folder + "/pull.dyn";
  m_state.path = path;
  // Read before Save is pressed, so the name has to carry a time no later than this, which fits
  // the pull and not a slow dialog.
  const time_t savedFrom = time(nullptr);
  Press(DynoFrame::kSaveId);
  EXPECT_EQ(m_state.fileDialogs, (std::vector<wxString>{"Save Dyno Pull"}));
  EXPECT_EQ(m_tab->GetFileName(), wxString::FromUTF8(path));
  // A pull without a file proposes its kind and time; a saved one its file.
  ASSERT_EQ(m_state.fileNames.size(), 1u);
  EXPECT_TRUE(NamedAtTime(m_state.fileNames[0], "Dyno Pull", pulledFrom, savedFrom, ".dyn")) << m_state.fileNames[0];
  // An empty answer leaves the file alone but still records the proposed name, now the saved
  // file's own.
  m_state.path.clear();
  Press(DynoFrame::kSaveId);
  EXPECT_EQ(m_state.fileNames.back(), "pull.dyn");
  m_state.path = path;
  m_tab->DrawChart(nullptr, 0, 0);
  EXPECT_EQ(m_tab->GetChart().GetChart().GetTextCount(), 6);

  // A fresh tab loads the same pull: metric, 1361 kg shown, same maxima.
  const std::string weightKg = Text(DynoFrame::kWeightId).utf8_string();
  // A new tab holds no samples, so the 18 found after loading must come from the file.
  CloseTab();
  m_tab = OpenWithPort();
  Press(DynoFrame::kLoadId);
  EXPECT_EQ(m_state.fileDialogs, (std::vector<wxString>{"Save Dyno Pull", "Save Dyno Pull", "Open Dyno Pull"}));
  EXPECT_EQ(m_tab->GetUnitSystem()->GetSelection(), 1);
  EXPECT_EQ(Text(DynoFrame::kWeightId).utf8_string(), weightKg);
  EXPECT_EQ(m_tab->GetWeightLabel()->GetLabel(), "Weight (kg.)");
  EXPECT_EQ(Text(DynoFrame::kTireDiameterId), "24.972");
  EXPECT_EQ(m_tab->GetSamples().GetCount(), 18u);
  m_tab->DrawChart(nullptr, 0, 0);
  // The file is read back and the results are worked out again, so half a unit of rounding is
  // allowed.
  EXPECT_NEAR(m_tab->GetPull().GetMaxPower(), maxKw, 0.5);
  SelectUnits(0);
  m_tab->DrawChart(nullptr, 0, 0);
  EXPECT_NEAR(m_tab->GetPull().GetMaxPower(), maxPower, 0.5);

  // Wrong root and unreadable files keep the tab as it is. A failure is
  // told once its task has ended: no status window stands behind the box.
  const auto statusesAtTheBox = [this](int& live) { return [this, &live](wxDialog&) { live = m_state.liveStatuses; }; };
  const std::string wrong = folder + "/wrong.dyn";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // tab reads it. Its XML is well formed but has the wrong root.
  std::ofstream(wrong) << "<qmk_log_file/>";
  // This file is not created, so opening it is what fails.
  const std::string garbage = folder + "/missing.dyn";
  for (const auto& [file, message] : {std::pair<std::string, const char*>{wrong, "Invalid dyno pull information file!"},
                                      {garbage, "Failed to load dyno pull information!"}}) {
    m_state.path = file;
    int live = -1;
    ModalDialogAnswers person({{message, wxID_OK, statusesAtTheBox(live)}});
    Press(DynoFrame::kLoadId);
    EXPECT_EQ(person.Seen().size(), 1u) << file;
    EXPECT_EQ(live, 0) << file;
  }
  // A failed load must leave name, samples and results of the pull already in the tab.
  EXPECT_EQ(m_tab->GetFileName(), wxString::FromUTF8(path));
  EXPECT_EQ(m_tab->GetSamples().GetCount(), 18u);
  EXPECT_NEAR(m_tab->GetPull().GetMaxPower(), maxPower, 0.5);

  // A save into a folder that is not there fails and keeps the name.
  {
    m_state.path = folder + "/none/pull.dyn";
    int live = -1;
    ModalDialogAnswers person({{"Failed to save dyno pull information!", wxID_OK, statusesAtTheBox(live)}});
    Press(DynoFrame::kSaveId);
    EXPECT_EQ(person.Seen().size(), 1u);
    EXPECT_EQ(live, 0);
  }
  EXPECT_EQ(m_tab->GetFileName(), wxString::FromUTF8(path));
  std::filesystem::remove_all(folder);
}

// The tab's panel paints the chart as the export and the printed sheet draw
// it, its header laid out for the panel: a long path shortened from its
// start and the title clear of it, in the default tab and in a wide one.
TEST_F(DynoFrameTest, ThePanelPaintsTheHeaderLaidOut) {
  char pattern[] = "/tmp/dyno-frame-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = std::string(pattern) + "/.local/share/vexdral/dyno pulls/2024 spring";
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/Vexdral Simulated Vehicle pull 12.dyn";
  for (const wxSize& parent : {wxSize(900, 650), wxSize(1600, 1000)}) {
    SCOPED_TRACE(parent.x);
    CloseTab();
    m_tab = OpenWithPort(parent);
    FillFigures();
    Type(DynoFrame::kFinalDriveId, "3.54167");
    m_state.path = path;
    // Saving is the way to give the tab a file name, and with it the path in the header; no pull
    // has to be measured for that.
    Press(DynoFrame::kSaveId);
    ASSERT_EQ(m_tab->GetFileName(), wxString::FromUTF8(path));
    wxWindow* panel = m_tab->GetGraphPanel();
    panel->Refresh();
    // Refresh only marks the panel as stale, while Update paints it at once. The header is laid
    // out during painting, so this has to come before the check.
    panel->Update();
    PumpGui();
    // The client size is the area the chart was painted in, without borders, and the spacing has
    // to be judged for just that area.
    const wxSize size = panel->GetClientSize();
    ExpectHeaderTextsStandApart(m_tab->GetChart().GetChart(), size.x, size.y, path);
    KeepScreenshot(GrabWindow(m_tab), "dyno-tab-long-path-" + std::to_string(parent.x));
  }
  // Removes the folder mkdtemp made, and the nested ones inside it with it.
  std::filesystem::remove_all(pattern);
}

TEST_F(DynoFrameTest, SheetPrintsPageOneOnly) {
  FillFigures();
  {
    ModalDialogAnswers person({{"Please make sure", wxID_OK}});
    Press(DynoFrame::kBeginId);
  }
  DrivePull();
  Press(DynoFrame::kPrintId);
  // The button does not print by itself but hands the print command to the shell, which asks the
  // tab for its printout.
  EXPECT_EQ(m_shell.ranCommands, std::vector<int>{ID_PRINT});
  EXPECT_TRUE(m_tab->CanPrint());
  std::unique_ptr<wxPrintout> printout(m_tab->CreatePrintout());
  ASSERT_NE(printout, nullptr);
  EXPECT_EQ(printout->GetTitle(), "Vexdral Dyno Sheet");
  wxBitmap page(850, 1100);
  wxMemoryDC dc(page);
  // A new bitmap has undefined contents, so it is cleared to white before the sheet is drawn and
  // its colours counted.
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  printout->SetUp(dc);
  // The print framework normally supplies the drawing context; here the test does, before it asks
  // for a page.
  printout->SetDC(&dc);
  EXPECT_FALSE(printout->OnPrintPage(2));
  ASSERT_TRUE(printout->OnPrintPage(1));
  // The bitmap has to be released from the context before it is converted.
  dc.SelectObject(wxNullBitmap);
  const wxImage sheet = page.ConvertToImage();
  KeepScreenshot(sheet, "dyno-sheet");
  // The red power curve is on the page.
  int red = 0;
  // Every second row and column is enough to find the curve and looks at a quarter of the pixels.
  for (int y = 0; y < sheet.GetHeight(); y += 2)
    for (int x = 0; x < sheet.GetWidth(); x += 2)
      if (sheet.GetRed(x, y) > 200 && sheet.GetGreen(x, y) < 60 && sheet.GetBlue(x, y) < 60) ++red;
  EXPECT_GT(red, 20);
}

// The sheet's picture is drawn at the printer's resolution, at most 300
// dots per inch, not at about 127 (5 units per millimetre) and blown up, on
// one page: on GTK's own printer DC (as behind the print dialog) too, which
// printed wxPrintout's whole default range, 32000 pages.
TEST_F(DynoFrameTest, TheSheetIsOnePageDrawnAtThePrintersResolution) {
  FillFigures();
  {
    ModalDialogAnswers person({{"Please make sure", wxID_OK}});
    Press(DynoFrame::kBeginId);
  }
  DrivePull();
  // The process id keeps test runs going on side by side from writing to the same file.
  const std::string pdf = std::filesystem::temp_directory_path() / ("dyno-sheet-" + std::to_string(getpid()) + ".pdf");
  // The first number is the printer's resolution and the second the picture's: 600 dots per inch
  // must be held to 300.
  for (const auto& [printer, picture] : {std::pair<int, int>{300, 300}, {600, 300}}) {
    for (const bool onGtk : {false, true}) {
      SCOPED_TRACE(testing::Message() << printer << (onGtk ? " dpi on GTK's printer" : " dpi on the PDF printer"));
      // Each print gets a new printout, so page settings from the previous printer cannot carry
      // over.
      std::unique_ptr<wxPrintout> printout(m_tab->CreatePrintout());
      // A4 on both.
      ASSERT_TRUE(onGtk ? GtkPrintToPdf(*printout, pdf, printer)
                        : YGPrintToPdf(*printout, wxString::FromUTF8(pdf), wxSize(210, 297), printer));
      EXPECT_EQ(PdfPageCount(pdf), 1);
      const std::vector<PdfPicture> pictures = PdfPictures(pdf);
      // One picture on the page means that the chart is placed as a whole and not in strips.
      ASSERT_EQ(pictures.size(), 1u);
      EXPECT_NEAR(pictures[0].xPpi, picture, 2);
      EXPECT_NEAR(pictures[0].yPpi, picture, 2);
      // The whole page.
      EXPECT_NEAR(pictures[0].width, 210 / 25.4 * picture, 3);
      // At 300 dots per inch an A4 page is 210 / 25.4 * 300 = 2480 by 3508 pixels; the tolerances
      // leave room for rounding to whole pixels.
      EXPECT_NEAR(pictures[0].height, 297 / 25.4 * picture, 3);
    }
  }
  std::remove(pdf.c_str());
}

}  // namespace
