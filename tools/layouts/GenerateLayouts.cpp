// Writes the classic dashboard layout files the program ships, into the data
// folder named on the command line: one entry of the table below per file,
// each building its boxes' settings records and writing them through the
// dashboard model's layout writer, the one the program writes through, so a
// shipped file is always one the program reads.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dashboard-model/DashboardLayoutFile.h"
#include "foundation/YXmlFunctions.h"

namespace {

// One plotted parameter of a shipped graph: its id and the range its axis
// starts from (the axis widens to values beyond it by whole increments).
struct GraphLine {
  const char* uniqueId;
  double minimum;
  double maximum;
  double increment;
};

// The line slots the lines take: two lines face each other across the plot,
// their axes in both margins; three fill the left margin and the right's top.
const int kSlots[][4] = {{0}, {0, 2}, {0, 1, 2}, {0, 1, 2, 3}};

// A graph of up to four lines, whose axes, titles, units and values the
// default graph places in its two side margins; the frame numbers run
// along the bottom.
GraphInfo MakeGraph(const std::vector<GraphLine>& lines) {
  GraphInfo info;
  info.graphAreaPercent = {20, 0, 60, 90};
  info.xAxis.active = true;
  for (int n = 0; n < kGraphLineCount; ++n) {
    GraphParameterInfo& line = info.lines[n];
    line.active = line.yAxis.active = false;
    for (int text : {kGraphTextTitle, kGraphTextUnits, kGraphTextValue}) info.textAreas[text + n].active = false;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const int n = kSlots[lines.size() - 1][i];
    GraphParameterInfo& line = info.lines[n];
    line.active = line.yAxis.active = true;
    for (int text : {kGraphTextTitle, kGraphTextUnits, kGraphTextValue}) info.textAreas[text + n].active = true;
    info.parameters[n] = {lines[i].uniqueId, 0};  // metric
    line.yAxis.rangeMinimum = lines[i].minimum;
    line.yAxis.rangeMaximum = lines[i].maximum;
    line.yAxis.autoAdjustIncrement = lines[i].increment;
  }
  return info;
}

// "Graphs": the five PIDs a new configuration selects, engine speed and
// road speed above, the pressure and the two temperatures below.
std::vector<DashboardLayoutRecord> MetricGraphs() {
  return {
      {{0, 0, 100, 50}, MakeGraph({{"SAE.RPM", 0, 8000, 1000}, {"SAE.VSS", 0, 200, 20}})},
      {{0, 50, 100, 50}, MakeGraph({{"SAE.MAP", 0, 120, 10}, {"SAE.IAT", 0, 60, 10}, {"SAE.ECT", 0, 120, 10}})},
  };
}

// The five PIDs a new configuration selects.
const char* const kDefaultPids[] = {"SAE.RPM", "SAE.VSS", "SAE.MAP", "SAE.IAT", "SAE.ECT"};

// "Tables & Maps": the coolant temperature over engine speed (columns) and
// manifold pressure (rows) above, up to warm green, then yellow to hot red; the five
// default PIDs with their statistics below.
std::vector<DashboardLayoutRecord> TablesAndMaps() {
  MapInfo mapInfo;
  mapInfo.columnParameter = {"SAE.RPM", 0};
  mapInfo.rowParameter = {"SAE.MAP", 0};
  mapInfo.cellParameter = {"SAE.ECT", 0};
  mapInfo.columns.size = 40;  // room for a temperature's "%1.1f"
  mapInfo.minimumValue = 60;
  mapInfo.medianValue = 90;
  mapInfo.maximumValue = 110;
  TableInfo tableInfo;
  for (const char* id : kDefaultPids) tableInfo.parameters.push_back({id, 0});
  return {{{0, 0, 100, 65}, mapInfo}, {{0, 65, 100, 35}, tableInfo}};
}

struct LayoutFile {
  const char* path;  // under the data folder
  std::vector<DashboardLayoutRecord> (*build)();
};

const LayoutFile kLayoutFiles[] = {
    {"vdash/metric_graphs.vdl", MetricGraphs},
    {"vdash/dashboard_c.vdl", TablesAndMaps},
};

bool WriteLayoutFile(const LayoutFile& file, const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / file.path;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  YTinyXmlDocument* document = NewLayoutFileDocument();
  WriteLayoutRecords(YXmlGetRootElement(document), file.build());
  const bool saved = YXmlSaveFile(path.c_str(), document, YXML_SAVE_ZLIB) == 1;
  YXmlFreeDocument(document);
  if (!saved) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATA-FOLDER\n", argv[0]);
    return 2;
  }
  for (const LayoutFile& file : kLayoutFiles)
    if (!WriteLayoutFile(file, argv[1])) return 1;
  return 0;
}
