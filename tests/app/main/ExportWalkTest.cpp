// A person's export from an empty home folder: ten seconds recorded from the
// Simulated Vehicle, Logging -> Export with the PID and Units rows and every
// column ticked, the file saved as ~/run.csv and read with pandas as an
// analyst reads it; then once more with the program in German.
#include <gtest/gtest.h>

#include <wx/checklst.h>
#include <wx/filedlg.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "ProgramWalk.h"
#include "app/config/PidSelection.h"
#include "app/logging/LogFileController.h"
#include "app/shell/LoggingCommandIds.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/worker/Obd2Thread.h"
#include "app/worker/PidValueText.h"
#include "tests/app/WindowShot.h"
#include "ui/logging/LogFileExportDialog.h"

namespace {

void Tick(wxCheckListBox* list, const wxString& item) {
  const int index = list->FindString(item, true);
  ASSERT_NE(index, wxNOT_FOUND) << item;
  list->Check(unsigned(index));
  wxCommandEvent toggled(wxEVT_CHECKLISTBOX, list->GetId());
  toggled.SetEventObject(list);
  toggled.SetInt(index);
  list->GetEventHandler()->ProcessEvent(toggled);
}

// What pandas makes of the file (see read_export.py).
nlohmann::json ReadWithPandas(const std::string& path, const std::string& column) {
  const std::string command = "/usr/bin/python3 " EXPORT_READER " '" + path + "' '" + column + "'";
  FILE* reader = popen(command.c_str(), "r");
  if (!reader) return nullptr;
  std::string output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, reader)) > 0;) output.append(buffer, n);
  if (pclose(reader) != 0) return nullptr;
  return nlohmann::json::parse(output, nullptr, false);
}

class ExportWalkTest : public ProgramWalkTest {
 protected:
  // Logging -> Export: PID and Units, Select All, Export to path, Close.
  std::vector<std::string> ExportAll(const std::string& path, const char* screenshot) {
    std::vector<std::string> items;
    PersonAtScreen person({
        {"Log File Export", wxID_NONE,
         [&](wxDialog& dialog) {
           auto& exporter = dynamic_cast<LogFileExportDialog&>(dialog);
           Tick(exporter.GetHeaderRowList(), "PID");
           Tick(exporter.GetHeaderRowList(), "Units");
           PressButton(&exporter, LogFileExportDialog::kSelectAllId);
           for (const wxString& item : exporter.GetParameterList()->GetStrings()) items.push_back(item.utf8_string());
           KeepScreenshot(GrabWindow(&exporter), screenshot);
           PressButton(&exporter, LogFileExportDialog::kExportId);
           PressButton(&exporter, wxID_CANCEL);
         }},
        // GTK's file chooser shows the hook no title: it is known by its message.
        {"", wxID_OK,
         [&](wxDialog& dialog) {
           auto& files = dynamic_cast<wxFileDialog&>(dialog);
           EXPECT_EQ(files.GetMessage(), "Export Logged Data");
           EXPECT_EQ(files.GetWildcard(), "Comma Separated Values Files (*.csv)|*.csv|All Files (*.*)|*.*||");
           EXPECT_TRUE(files.HasFlag(wxFD_SAVE));
           EXPECT_TRUE(files.HasFlag(wxFD_OVERWRITE_PROMPT));
           files.SetPath(wxString::FromUTF8(path));
         }},
    });
    Command(ID_LOG_EXPORT);
    EXPECT_EQ(person.Seen(), (std::vector<std::string>{"Log File Export", ""}));
    return items;
  }
};

TEST_F(ExportWalkTest, RecordTenSecondsAndReadTheExportWithPandas) {
  SKIP_WITHOUT_DISPLAY_FOR_WALK();
  AddVehicleBeforeStart();
  SetSimulatedVehicle("bus=can11; delay=0");
  {
    PersonAtScreen person(ConnectPromptSteps());
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(RunProgramUntil([&] { return MenuItemEnabled(ID_RECORD) && Frame()->IsEnabled(); }));
  }
  Command(ID_RECORD);
  ASSERT_TRUE(RunProgramUntil([] { return Obd2Thread::IsRecording(); }));
  RunProgramFor(std::chrono::seconds(10));
  Command(ID_STOP);
  ASSERT_TRUE(RunProgramUntil([] { return !Obd2Thread::IsLoggingActive(); }));
  LogFileDocument& log = Frame()->GetLogFileController()->GetDocument();
  const uint32_t frames = log.GetFrameCount();
  ASSERT_GT(frames, 10u);

  const std::string path = Home() + "/run.csv";
  const std::vector<std::string> items = ExportAll(path, "export_walk_all_columns");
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
  ExportAll(german, "export_walk_german");
  wxGetApp().SetLanguage("EN");
  const nlohmann::json readGerman = ReadWithPandas(german, "SAE.RPM/rpm");
  ASSERT_TRUE(readGerman.is_object());
  EXPECT_EQ(readGerman["rows"], read["rows"]);
  EXPECT_EQ(readGerman["types"], read["types"]);
  EXPECT_EQ(readGerman["values"], read["values"]);
  PersonAtScreen leaving({{"Do you want to save", wxID_NO}});
  ExitProgram();
}

}  // namespace
