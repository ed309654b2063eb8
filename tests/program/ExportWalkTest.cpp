// A person's export from an empty home folder: ten seconds recorded from the
// Simulated Vehicle, Logging -> Export with the PID and Units rows and every
// column ticked, the file saved as ~/run.csv and read with pandas as an
// analyst reads it; then once more with the program in German.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ExportSteps.h"
#include "ProgramWalk.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/base/CommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "app/worker/PidValueText.h"
#include "tests/app/WindowShot.h"
#include "tests/support/ProgramObjects.h"

namespace {

class ExportWalkTest : public ProgramWalkTest {
 protected:
  // Connected to the simulated vehicle, records for the time, and for more
  // than ten frames however slowly a busy machine records them, and stops.
  void ConnectAndRecordFor(std::chrono::seconds time) {
    AddVehicleBeforeStart();
    SetSimulatedVehicle("bus=can11; delay=0");
    ASSERT_TRUE(StartConnected());
    Command(ID_RECORD);
    ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
    RunProgramFor(time);
    ASSERT_TRUE(RecordUntilTheLogHoldsMoreThan(10));
    Command(ID_STOP);
    ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  }
};

TEST_F(ExportWalkTest, RecordTenSecondsAndReadTheExportWithPandas) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ConnectAndRecordFor(std::chrono::seconds(10));
  if (HasFatalFailure()) return;
  LogFileDocument& log = Frame()->GetLogFileController()->GetDocument();
  const uint32_t frames = log.GetFrameCount();
  ASSERT_GT(frames, 10u);

  const std::string path = Home() + "/run.csv";
  const std::vector<std::string> items = ExportAllColumns(path, "export_walk_all_columns");
  const nlohmann::json read = ReadWithPandas(path, "SAE.RPM/rpm");
  ASSERT_TRUE(read.is_object()) << "pandas could not read " << path;

  // The ticked columns, by their PID and Units rows, and one empty column.
  ASSERT_EQ(read["columns"].size(), items.size() + 1);
  EXPECT_EQ(read["columns"][0], (nlohmann::json{"Frame Number", "Frame Number"}));
  const auto rpm = std::find(items.begin(), items.end(), "SAE.RPM.rpm");
  ASSERT_NE(rpm, items.end());
  EXPECT_EQ(read["columns"][rpm - items.begin()], (nlohmann::json{"SAE.RPM", "rpm"}));
  EXPECT_EQ(read["columns"].back()[0].get<std::string>().rfind("Unnamed:", 0), 0u);
  EXPECT_EQ(read["rows"], frames);
  // Numbers read as numbers (the simulated vehicle's PIDs have no decimals,
  // so pandas takes them as whole numbers); only the time of day is text.
  const std::vector<std::string> types = read["types"];
  for (size_t i = 0; i < items.size(); ++i) {
    const bool timeOfDay = items[i] == "Frame Time (h:m:s.ms)";
    const bool number = types[i] == "int64" || types[i] == "float64";
    EXPECT_EQ(number, !timeOfDay) << items[i] << " " << types[i];
  }

  // SAE.RPM at the PID's precision, frame by frame; empty where a frame has
  // no value.
  PidInfoRecord record;
  ASSERT_TRUE(GetPidSelection()->FindPidInfo("SAE.RPM", record));
  const nlohmann::json& values = read["values"]["SAE.RPM/rpm"];
  ASSERT_EQ(values.size(), frames);
  for (uint32_t frame = 0; frame < frames; ++frame) {
    PidValue value;
    if (!log.GetFrameValue(frame, "SAE.RPM", value)) {
      EXPECT_TRUE(values[frame].is_null()) << frame;
      continue;
    }
    const double expected = std::stod(FormatPidNumber(value, true, &record).utf8_string());
    EXPECT_EQ(values[frame].get<double>(), expected) << frame;
  }

  // In German the numbers keep the point: pandas reads the same.
  wxGetApp().SetLanguage("DE");
  const std::string german = Home() + "/run-de.csv";
  ExportAllColumns(german, "export_walk_german");
  wxGetApp().SetLanguage("EN");
  const nlohmann::json readGerman = ReadWithPandas(german, "SAE.RPM/rpm");
  ASSERT_TRUE(readGerman.is_object());
  EXPECT_EQ(readGerman["rows"], read["rows"]);
  EXPECT_EQ(readGerman["types"], read["types"]);
  EXPECT_EQ(readGerman["values"], read["values"]);
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

// The same export on a person's 1920x1080 desktop, under a window manager
// that decorates and places the dialog.
TEST_F(ExportWalkTest, TheExportDialogFitsTheScreenOnDesktop) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  ConnectAndRecordFor(std::chrono::seconds(3));
  if (HasFatalFailure()) return;
  ExportAllColumns(Home() + "/desktop.csv", "export_walk_desktop", "export_walk_desktop_screen");
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
