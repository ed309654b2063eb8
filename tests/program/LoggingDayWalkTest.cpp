// A person's logging day, from an empty home folder on the Simulated
// Vehicle: a new vehicle made through the vehicle dialogs and connected;
// the data view's prompt leads to PID Config, where vehicle speed is found,
// logged and shown in metric units; a script PID is added from the
// template; monitoring shows the chosen PIDs with the script among them; 30
// seconds are recorded with a bookmark ("merge") after about 10, stored as
// "Commute" and exported with every column; the log file manager loads
// "Commute" again and plays it; its properties show the privatized VIN.
// Exit asks nothing, and after a restart "Commute" and the script PID are
// still there.
#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DataViewCells.h"
#include "ExportSteps.h"
#include "ProgramWalk.h"
#include "app/config/AppSettings.h"
#include "app/config/ConfigurationDocument.h"
#include "app/config/PidSelection.h"
#include "app/logging/AddBookmarkDialog.h"
#include "app/logging/LogFileController.h"
#include "app/logging/SaveLogFileDialog.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/PlaybackController.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ToolWindowFactory.h"
#include "app/worker/Obd2Thread.h"
#include "tests/app/WindowShot.h"
#include "tests/support/Keyboard.h"
#include "ui/logging/DataViewFrame.h"
#include "ui/logging/DataViewPromptDialog.h"
#include "ui/logging/LogFileManagerDialog.h"
#include "ui/logging/LogFilePropertiesDialog.h"
#include "ui/parameters/PidConfigCheckedListCtrl.h"
#include "ui/parameters/PidConfigFrame.h"
#include "ui/parameters/ScriptListDialog.h"
#include "ui/parameters/YWSearchControl.h"
#include "ui/parameters/YWSearchControlPopup.h"
#include "tests/support/ProgramObjects.h"

namespace {

constexpr char kVin[] = "1HGCM82633A004352";
constexpr char kVehicle[] = "2007 Honda Civic Sedan (O'Brien)";

PidInfoRecord Record(const char* id) {
  PidInfoRecord record;
  GetPidSelection()->FindPidInfo(id, record);
  return record;
}

class LoggingDayWalkTest : public ProgramWalkTest {
 protected:
  PidConfigFrame* Tab() { return dynamic_cast<PidConfigFrame*>(Frame()->GetToolWindow(ToolWindowKind::PidConfig)); }
  DataViewFrame* View() { return dynamic_cast<DataViewFrame*>(Frame()->GetToolWindow(ToolWindowKind::DataView)); }
  LogFileControlPanel* Panel() { return dynamic_cast<LogFileControlPanel*>(Frame()->GetDataControlPanel()); }
  LogFileController& Controller() { return *Frame()->GetLogFileController(); }
  LogFileDocument& Log() { return Controller().GetDocument(); }
  void Shot(const char* name) {
    RunProgramFor(std::chrono::milliseconds(200));
    KeepScreenshot(GrabWindow(Frame()), name);
  }
  // A first start: the Civic made through the vehicle dialogs, connected at
  // the prompt, its supported PIDs listed and logging possible.
  void StartWithNewCivic() {
    std::vector<PersonStep> steps = NewVehicleSteps({"2007", "Honda", "Civic", "Sedan", "O'Brien", ""});
    for (PersonStep& step : ConnectPromptSteps()) steps.push_back(step);
    ASSERT_TRUE(StartConnected(steps));
  }
  // The PID's row in PID Config selected and focused; Space when it is not
  // logged yet, as a person ticks it.
  void LogPid(const char* id) {
    wxListCtrl* list = Tab()->GetList();
    for (long row : Tab()->GetSelectedRows()) list->SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    const long row = Tab()->GetModel().FindRow(id);
    ASSERT_GE(row, 0) << id;
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (!GetPidSelection()->IsPidSelected(id)) TypeKeys(list, {WXK_SPACE});
    EXPECT_TRUE(GetPidSelection()->IsPidSelected(id)) << id;
  }
  // The manager's rows' names.
  static std::vector<std::string> Names(wxListCtrl* list) {
    std::vector<std::string> names;
    for (int row = 0; row < list->GetItemCount(); ++row) names.push_back(list->GetItemText(row, 0).utf8_string());
    return names;
  }
  // Log File Manager: the stored log named name loaded.
  void LoadStored(const std::string& name, const char* screenshot) {
    PersonAtScreen person({{"Log File Manager", wxID_NONE, [&](wxDialog& shown) {
                              auto& dialog = dynamic_cast<LogFileManagerDialog&>(shown);
                              wxListCtrl* list = dialog.GetList();
                              const std::vector<std::string> names = Names(list);
                              const auto found = std::find(names.begin(), names.end(), name);
                              ASSERT_NE(found, names.end());
                              const long row = long(found - names.begin());
                              EXPECT_EQ(list->GetItemText(row, 1), kVehicle);
                              list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                              dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
                              KeepScreenshot(GrabWindow(&dialog), screenshot);
                              PressButton(&dialog, LogFileManagerDialog::kLoadId);
                            }}});
    Command(ID_LOG_FILE_MANAGER);
  }

  EventCounter notifications;
};

TEST_F(LoggingDayWalkTest, SelectMonitorRecordStoreExportReplayAndRestart) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle(std::string("bus=can11; delay=0; vin=") + kVin);
  StartWithNewCivic();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(View() && Panel() && Tab());
  Shot("logging_day_connected");

  // The data view to the front: its prompt's "Select PIDs" leads to PID
  // Config.
  {
    PersonAtScreen person({{"Data View", wxID_NONE, [](wxDialog& dialog) {
                              EXPECT_NE(dynamic_cast<DataViewPromptDialog*>(&dialog), nullptr);
                              KeepScreenshot(GrabWindow(&dialog), "logging_day_prompt");
                              PressButton(&dialog, ID_SELECT_PIDS);
                            }}});
    Frame()->ShowChildFrame(View());
    EXPECT_EQ(person.Seen(), std::vector<std::string>{"Data View"});
  }
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_EQ(Frame()->GetActiveChild(), Tab());

  // Vehicle speed found by searching, logged, in metric units.
  YWSearchControl* search = Tab()->GetSearchControl();
  search->SetFocus();
  search->SetValue("vehicle speed");
  ASSERT_EQ(search->GetPopup()->GetRowCount(), 1u);
  EXPECT_TRUE(search->GetPopup()->GetRowText(0).StartsWith("SAE.VSS: "));
  wxKeyEvent enter(wxEVT_CHAR);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(search);
  search->GetEventHandler()->ProcessEvent(enter);
  const long speedRow = Tab()->GetModel().FindRow("SAE.VSS");
  ASSERT_GE(speedRow, 0);
  EXPECT_EQ(Tab()->GetSelectedRows(), std::vector<long>{speedRow});
  if (!GetPidSelection()->IsPidSelected("SAE.VSS")) TypeKeys(Tab()->GetList(), {WXK_SPACE});
  ASSERT_TRUE(GetPidSelection()->IsPidSelected("SAE.VSS"));
  {
    wxCommandEvent metric(wxEVT_BUTTON, PidConfigFrame::kMetricId);
    metric.SetEventObject(Tab()->FindWindow(PidConfigFrame::kMetricId));
    Tab()->FindWindow(PidConfigFrame::kMetricId)->GetEventHandler()->ProcessEvent(metric);
  }
  ASSERT_TRUE(RunProgramUntil([] { return Record("SAE.VSS").unitSystem == 1; }));
  Shot("logging_day_speed_metric");

  // Tools -> Script Editor: a new script from the template, then logged.
  std::string script;
  {
    PersonAtScreen person({{"Script List", wxID_NONE, [&](wxDialog& dialog) {
                              auto& list = static_cast<ScriptListDialog&>(dialog);
                              PressButton(&list, ScriptListDialog::kNewId);
                              script = list.GetList()->GetStringSelection().utf8_string();
                              KeepScreenshot(GrabWindow(&list), "logging_day_script_list");
                              PressButton(&list, wxID_OK);
                            }}});
    Command(ID_SCRIPT_EDITOR);
  }
  ASSERT_EQ(script, "SCRIPT.000");
  ASSERT_TRUE(RunProgramUntil([] {
    PidInfoRecord record;
    return GetPidSelection()->FindPidInfo("SCRIPT.000", record);
  }));
  Frame()->ShowChildFrame(Tab());
  RunProgramFor(std::chrono::milliseconds(300));
  LogPid("SCRIPT.000");
  const uint32_t chosen = GetPidSelection()->GetSelectedPidList().GetCount();
  Shot("logging_day_script_logged");

  // Back to the data view: its prompt's "Monitor Data". One row per chosen
  // PID, the script among them. Stop.
  {
    PersonAtScreen person({{"Data View", wxID_NONE,
                            [](wxDialog& dialog) { PressButton(&dialog, ID_MONITOR_DATA); }}});
    Frame()->ShowChildFrame(View());
    ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsMonitoring(); }));
  }
  wxGrid* grid = View()->GetGrid();
  ASSERT_TRUE(RunProgramUntil([&] { return grid->GetNumberRows() == int(chosen); }, std::chrono::seconds(20)))
      << grid->GetNumberRows() << " rows for " << chosen << " PIDs";
  const std::vector<std::string> ids = GridColumn(grid, kPidColumn);
  for (const char* id : {"SAE.VSS", "SCRIPT.000"}) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  Shot("logging_day_monitoring");
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));

  // 30 seconds recorded, F6 after about 10 ("merge").
  {
    PersonAtScreen newLog({{"Do you want to save the current log file?", wxID_NO}});
    Command(ID_RECORD);
    ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  }
  // About ten seconds, and frames before the bookmark however slowly a busy
  // machine records them.
  RunProgramFor(std::chrono::seconds(10));
  ASSERT_TRUE(RecordUntilTheLogHoldsMoreThan(1));
  int offered = -1;
  {
    PersonAtScreen person({{"Add Bookmark", wxID_NONE, [&](wxDialog& dialog) {
                              offered = dynamic_cast<AddBookmarkDialog&>(dialog).GetFrameNumberControl()->GetValue();
                              TypeInto(dialog, AddBookmarkDialog::kNotesId, "merge");
                              KeepScreenshot(GrabWindow(&dialog), "logging_day_bookmark");
                              PressButton(&dialog, wxID_OK);
                            }}});
    Command(ID_ADD_BOOKMARK);
    EXPECT_EQ(person.Seen(), std::vector<std::string>{"Add Bookmark"});
  }
  // The frame that was current when F6 was pressed, while frames go on.
  ASSERT_EQ(Log().GetBookmarkedFrames().GetCount(), 1u);
  const uint32_t marked = *Log().GetBookmarkedFrames().GetAt(0);
  EXPECT_EQ(int(marked), offered);
  EXPECT_EQ(Log().GetBookmarkNote(marked), "merge");
  Shot("logging_day_recording");
  RunProgramFor(std::chrono::seconds(20));
  ASSERT_TRUE(RecordUntilTheLogHoldsMoreThan(marked + 1));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  const uint32_t frames = Log().GetFrameCount();
  ASSERT_GT(frames, marked);
  EXPECT_GT(marked, 0u);

  // Saved as "Commute" into the database.
  {
    PersonAtScreen person({{"Save Log File", wxID_NONE, [](wxDialog& dialog) {
                              TypeInto(dialog, SaveLogFileDialog::kNameId, "Commute");
                              dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
                              KeepScreenshot(GrabWindow(&dialog), "logging_day_save");
                              PressButton(&dialog, wxID_OK);
                            }}});
    Command(ID_SAVE_LOG_FILE_AS);
  }
  ASSERT_TRUE(Controller().IsStoredInDatabase());
  EXPECT_FALSE(Controller().IsModified());

  // Every column exported: pandas reads one row per frame, the speed in km/h.
  {
    const std::string csv = Home() + "/commute.csv";
    const std::vector<std::string> items = ExportAllColumns(csv, "logging_day_export");
    EXPECT_GE(std::count_if(items.begin(), items.end(),
                            [](const std::string& item) { return item.rfind("SCRIPT.000", 0) == 0; }),
              2)
        << "the script's time stamp and value in " << testing::PrintToString(items);
    const nlohmann::json read = ReadWithPandas(csv, "SAE.VSS/km/h");
    ASSERT_TRUE(read.is_object()) << "pandas could not read " << csv;
    EXPECT_EQ(read["rows"], frames);
    const nlohmann::json& speeds = read["values"]["SAE.VSS/km/h"];
    ASSERT_EQ(speeds.size(), frames);
    for (uint32_t frame = 0; frame < frames; ++frame) {
      PidValue speed;
      if (Log().GetFrameValue(frame, "SAE.VSS", speed))
        EXPECT_NEAR(speeds[frame].get<double>(), speed.metricValue, 0.5) << frame;
    }
  }

  // The log file manager loads "Commute"; played at about twice real time
  // (step 2, x2.25) the data view follows, and the strip marks the bookmark.
  LoadStored("Commute", "logging_day_manager");
  ASSERT_EQ(Log().GetFrameCount(), frames);
  EXPECT_EQ(Controller().GetFileName(), "Commute");
  EXPECT_EQ(Log().GetBookmarkNote(marked), "merge");
  GetAppSettings()->SetPlaybackSpeed(2);
  GetAppSettings()->SetLoopPlayback(false);
  Command(ID_MOVE_TO_START);
  Command(ID_PLAY);
  ASSERT_TRUE(Frame()->GetPlaybackController().IsRunning());
  ASSERT_TRUE(RunProgramUntil([&] { return Log().GetCurrentFrame() > marked; }, std::chrono::seconds(20)));
  Command(ID_STOP);
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_EQ(GridCells(grid), ExpectedDataViewCells(Log()));
  EXPECT_EQ(Panel()->GetSlider()->GetValue(), int(Log().GetCurrentFrame()));
  LogFileBookmarkWindow* strip = Panel()->GetBookmarkStrip();
  const wxRect marker = strip->GetBookmarkRect(0);
  ASSERT_FALSE(marker.IsEmpty());
  Shot("logging_day_played");
  // The marker is the bookmarked frame's: a click on it goes there.
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.SetPosition(wxPoint(marker.x + marker.width / 2, marker.y + marker.height / 2));
  click.SetEventObject(strip);
  strip->GetEventHandler()->ProcessEvent(click);
  RunProgramFor(std::chrono::milliseconds(300));
  EXPECT_EQ(Log().GetCurrentFrame(), marked);
  EXPECT_EQ(GridCells(grid), ExpectedDataViewCells(Log()));
  KeepScreenshot(GrabWindow(Panel()), "logging_day_strip");

  // Properties: the VIN privatized, make Honda.
  {
    PersonAtScreen person({{"Log File Properties", wxID_NONE, [](wxDialog& shown) {
                              auto& dialog = dynamic_cast<LogFilePropertiesDialog&>(shown);
                              EXPECT_NE(dialog.GetVehicleHtml().Find("1HGCM82633Axxxxxx"), wxNOT_FOUND);
                              EXPECT_EQ(dialog.GetVehicleHtml().Find(kVin), wxNOT_FOUND);
                              EXPECT_NE(dialog.GetVehicleHtml().Find("Honda"), wxNOT_FOUND);
                              KeepScreenshot(GrabWindow(&dialog), "logging_day_properties");
                              PressButton(&dialog, wxID_CANCEL);
                            }}});
    Command(ID_LOG_PROPERTIES);
  }
  EXPECT_FALSE(Controller().IsModified());

  // The configuration saved (what Save Configuration As does once its file
  // dialog has the path): then Exit asks nothing.
  ASSERT_TRUE(Frame()->GetConfigurationDocument()->Save(Home() + "/commute.cfg"));
  {
    PersonAtScreen nobody({});
    ExitProgram();
    EXPECT_EQ(nobody.Seen(), std::vector<std::string>{});
  }
  if (HasFailure()) return;
  EXPECT_EQ(RunAgain("LoggingDayWalkTest.DISABLED_AfterRestart"), 0);
}

// Run by the walk above in a process of its own, on its home: the manager
// lists "Commute" and the script PID is still defined.
TEST_F(LoggingDayWalkTest, DISABLED_AfterRestart) {
  if (!IsSecondRun()) GTEST_SKIP() << "runs only as the logging day's restart";
  {
    PersonAtScreen person({{"Vehicle Connection", wxID_CANCEL}});
    ASSERT_TRUE(StartProgram());
    RunProgramFor(std::chrono::milliseconds(300));
  }
  ASSERT_EQ(GetAppSettings()->GetPidScriptCount(), 4u);
  bool defined = false;
  for (uint32_t i = 0; i < GetAppSettings()->GetPidScriptCount(); ++i) {
    PidScriptDefinition stored;
    if (GetAppSettings()->GetPidScript(i, stored)) defined |= std::string(stored.uniqueId.c_str()) == "SCRIPT.000";
  }
  EXPECT_TRUE(defined);
  {
    PersonAtScreen person({{"Log File Manager", wxID_NONE, [](wxDialog& shown) {
                              auto& dialog = dynamic_cast<LogFileManagerDialog&>(shown);
                              EXPECT_EQ(Names(dialog.GetList()), std::vector<std::string>{"Commute"});
                              KeepScreenshot(GrabWindow(&dialog), "logging_day_restart_manager");
                              PressButton(&dialog, wxID_CANCEL);
                            }}});
    Command(ID_LOG_FILE_MANAGER);
  }
  PersonAtScreen nobody({});
  ExitProgram();
  EXPECT_EQ(nobody.Seen(), std::vector<std::string>{});
}

// The same day in German ("Locale" DE): the data view and the log file
// manager show decimal commas; the exported file keeps decimal points.
TEST_F(LoggingDayWalkTest, GermanShowsDecimalCommasAndExportsPoints) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  SetSimulatedVehicle(std::string("bus=can11; delay=0; vin=") + kVin);
  EditSettingsFile([](AppSettings& settings) { settings.SetLocale("DE"); });
  StartWithNewCivic();
  if (HasFatalFailure()) return;
  ASSERT_EQ(GetAppSettings()->GetLocale(), "DE");
  // Besides the default PIDs, whole numbers all, the engine's air flow,
  // shown with decimals. (The Ulvoz channels have decimals too and are
  // listed for any pass-thru device, but this vehicle has no Ulvoz pod:
  // they never get a value.)
  const char* decimal = "SAE.MAF";
  const std::vector<std::string> supported = SupportedPidIds();
  ASSERT_NE(std::find(supported.begin(), supported.end(), decimal), supported.end());
  ASSERT_GT(Record(decimal).englishPrecision, 0);
  Frame()->ShowChildFrame(Tab());
  RunProgramFor(std::chrono::milliseconds(300));
  LogPid(decimal);
  {
    PersonAtScreen person({{"Data View", wxID_NONE,
                            [](wxDialog& dialog) { PressButton(&dialog, ID_RECORD_DATA); }}});
    Frame()->ShowChildFrame(View());
    ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  }
  RunProgramFor(std::chrono::seconds(10));
  ASSERT_TRUE(RecordUntilTheLogHoldsMoreThan(10));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  RunProgramFor(std::chrono::milliseconds(300));
  const uint32_t frames = Log().GetFrameCount();
  ASSERT_GT(frames, 10u);

  // The air flow recorded; numbers with decimals show a comma, none a point.
  PidValue airFlow;
  EXPECT_TRUE(Log().GetFrameValue(frames - 1, decimal, airFlow));
  const CellTexts cells = GridCells(View()->GetGrid());
  EXPECT_EQ(cells, ExpectedDataViewCells(Log()));
  const std::vector<std::string> ids = GridColumn(View()->GetGrid(), kPidColumn);
  EXPECT_NE(std::find(ids.begin(), ids.end(), decimal), ids.end());
  size_t commas = 0;
  for (const std::vector<std::string>& row : cells)
    for (int column : {kValueColumn, kMinColumn, kAvgColumn, kMaxColumn}) {
      const std::string& cell = row[size_t(column)];
      commas += cell.find(',') != std::string::npos;
      EXPECT_EQ(cell.find('.'), std::string::npos) << row[kPidColumn] << ": " << cell;
    }
  EXPECT_GT(commas, 0u);
  Shot("logging_day_german_data_view");

  {
    PersonAtScreen person({{"Save Log File", wxID_NONE, [](wxDialog& dialog) {
                              TypeInto(dialog, SaveLogFileDialog::kNameId, "Commute");
                              PressButton(&dialog, wxID_OK);
                            }}});
    Command(ID_SAVE_LOG_FILE_AS);
  }
  ASSERT_TRUE(Controller().IsStoredInDatabase());
  {
    PersonAtScreen person({{"Log File Manager", wxID_NONE, [](wxDialog& shown) {
                              auto& dialog = dynamic_cast<LogFileManagerDialog&>(shown);
                              ASSERT_EQ(dialog.GetList()->GetItemCount(), 1);
                              const wxString size = dialog.GetList()->GetItemText(0, 3);
                              EXPECT_TRUE(size.EndsWith(" MB") && size.Contains(",") && !size.Contains(".")) << size;
                              EXPECT_TRUE(dialog.GetSizeText()->GetLabel().Contains(","))
                                  << dialog.GetSizeText()->GetLabel();
                              KeepScreenshot(GrabWindow(&dialog), "logging_day_german_manager");
                              PressButton(&dialog, wxID_CANCEL);
                            }}});
    Command(ID_LOG_FILE_MANAGER);
  }

  // pandas reads every number column as numbers: the file has points.
  const std::string csv = Home() + "/commute-de.csv";
  const std::vector<std::string> items = ExportAllColumns(csv, "logging_day_german_export");
  const nlohmann::json read = ReadWithPandas(csv, "SAE.RPM/rpm");
  ASSERT_TRUE(read.is_object()) << "pandas could not read " << csv;
  EXPECT_EQ(read["rows"], frames);
  const std::vector<std::string> types = read["types"];
  ASSERT_GE(types.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == "Frame Time (h:m:s.ms)") continue;
    EXPECT_TRUE(types[i] == "int64" || types[i] == "float64") << items[i] << " " << types[i];
  }

  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
