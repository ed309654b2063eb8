// The log file manager's work: a refresh of its list with 1,000 stored logs
// of 10 vehicles (each row read, its vehicle described, its texts made)
// beside the bare loop of row reads, and the import of a two-hour .lgf
// (144000 frames of 50 PIDs) into the vehicle database beside the load of
// the same file as the program's log.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/logfile/LogFileFacade.h"
#include "tarnvik/TarnvikDatabase.h"
#include "ui/logging/LogManagerActions.h"
#include "ui/logging/LogManagerPort.h"
#include "ui/logging/LogManagerRules.h"

namespace {

// Each pass of the list benchmarks handles this many rows, and it is also their item count. With
// 10 vehicles, each one gets 100 logs.
constexpr uint32_t kLogs = 1000;
constexpr uint32_t kVehicles = 10;

struct RunFolder {
  RunFolder() {
    char pattern[] = "/tmp/bench_log_managerXXXXXX";
    if (mkdtemp(pattern)) path = pattern;
  }
  // The folder can only be removed once it is empty, so a benchmark that puts another file here
  // must add its name to this list. An empty path means no folder was made, and nothing is
  // touched.
  ~RunFolder() {
    if (path.empty()) return;
    for (const char* name : {"/two-hours.lgf", "/list.vdb", "/list.vdb-journal", "/import.vdb", "/import.vdb-journal"})
      std::remove((path + name).c_str());
    ::rmdir(path.c_str());
  }
  std::string path;
};

const std::string& Folder() {
  static const RunFolder folder;
  return folder.path;
}

// A port over a database of its own; vehicles are described as the vehicle
// manager describes them, from five columns of their row.
class BenchPort : public LogManagerPort {
 public:
  explicit BenchPort(TarnvikDatabase& database) : m_database(database) {}
  TarnvikDatabase* GetDatabase() override { return &m_database; }
  int32_t GetCurrentVehicleKey() override { return -1; }
  // The getters return nonzero on failure, so the first column that cannot be read ends the chain
  // and gives the fallback text. A negative key is caught before the converted row number is used
  // for a read.
  wxString GetVehicleDescription(int32_t key) override {
    YString year, make, model, type, owner;
    const uint32_t row = uint32_t(key);
    if (key < 0 || m_database.GetYear(row, year) || m_database.GetMake(row, make) ||
        m_database.GetModel(row, model) || m_database.GetType(row, type) ||
        m_database.GetOwnerName(row, owner))
      return "Invalid Vehicle";
    return wxString::Format("%s %s %s %s (%s)", year.c_str(), make.c_str(), model.c_str(), type.c_str(),
                            owner.c_str());
  }
  // The interactive calls answer at once with fixed values, so a measured run never waits for a
  // user.
  int32_t ChooseVehicle(const wxString&) override { return -1; }
  bool OpenFromDatabase(int32_t) override { return false; }
  bool OpenFromFile(wxWindow*) override { return false; }
  int ShowLogFileDialog(wxString&, wxString&, bool, wxWindow*) override { return 0; }
  void WriteLogLine(const wxString&, bool) override {}
  wxString GetLanguageCode() override { return "EN"; }
  std::unique_ptr<LogProgress> BeginProgress(const wxString&) override { return nullptr; }

 private:
  // Borrowed, not owned: the database must outlive the port.
  TarnvikDatabase& m_database;
};

// The open check makes the filling happen on the first call only, so both list benchmarks read the
// same rows.
TarnvikDatabase& ListDatabase() {
  static TarnvikDatabase database;
  if (database.IsOpen()) return database;
  database.Open((Folder() + "/list.vdb").c_str(), TARNVIK_OPEN_CREATE);
  std::vector<uint32_t> vehicles;
  for (uint32_t v = 0; v < kVehicles; ++v) {
    uint32_t key = 0;
    database.AddVehicle(key, "", 0, "2007", "Honda", YString::FromFormat("Civic %u", v), "Sedan");
    vehicles.push_back(key);
  }
  const std::string bytes(4096, 'x');
  for (uint32_t i = 0; i < kLogs; ++i) {
    uint32_t key = 0;
    // Logs go to the vehicles in turn: log 37 belongs to vehicles[7] and starts 2220000 after the
    // first. The product i * 60000 is 32-bit and would wrap from i = 71583 on.
    database.AddLogFile(key, vehicles[i % kVehicles], YString::FromFormat("Run %u", i), 1700000000000ull + i * 60000,
                        "notes", bytes.size(), bytes.data());
  }
  return database;
}

// The baseline for BM_ManagerListRefresh: it also fetches the keys inside the timed loop, but
// builds no descriptions or texts.
void BM_BareLogFileInfoLoop(benchmark::State& state) {
  TarnvikDatabase& database = ListDatabase();
  for (auto _ : state) {
    YArrayUint32 keys;
    database.GetLogFileList(keys);
    uint64_t total = 0;
    for (uint32_t i = 0; i < keys.GetCount(); ++i) {
      uint32_t vehicle = 0;
      YString name, comment;
      uint64_t time = 0, size = 0;
      database.GetLogFileInfo(*keys.GetAt(i), vehicle, name, time, comment, size);
      total += size;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLogs);
}

void BM_ManagerListRefresh(benchmark::State& state) {
  // The database is filled here, before the timed loop, so that work is not measured.
  BenchPort port(ListDatabase());
  for (auto _ : state) {
    std::vector<uint32_t> keys;
    port.GetLogFileList(keys);
    const StoredLogListing listing = BuildStoredLogListing(
        keys, [&](uint32_t key, StoredLogInfo& info) { return port.GetLogFileInfo(key, info) == 0; },
        [&](int32_t vehicle) { return port.GetVehicleDescription(vehicle); }, port.GetLanguageCode());
    benchmark::DoNotOptimize(listing.rows.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLogs);
}

// Builds the file through the process-wide log, which is cleared first so that no earlier frames
// get in, and cleared again to release the recorded ones. Later calls only return the path.
std::string TwoHourFile() {
  const std::string path = Folder() + "/two-hours.lgf";
  static bool written = false;
  if (written) return path;
  written = true;
  LogFile_Clear();
  LogFile_SetStartTime(1700000000000ull);
  PidValue value;
  value.valueType = PID_VALUE_TYPE_NUMBER;
  std::vector<YString> ids;
  for (uint32_t p = 0; p < 50; ++p) ids.push_back(YString::FromFormat("SAE.PID%03u", p));
  for (uint32_t i = 0; i < 144000; ++i) {
    LogFile_BeginFrame(1700000000000ull + 50ull * i);
    for (uint32_t p = 0; p < 50; ++p) {
      value.uniqueId = ids[p];
      // Values repeat within 0 to 249.75: frame 100, PID 3 gives 3733 % 1000 = 733, so 183.25.
      value.englishValue = double((i * 37 + p * 11) % 1000) * 0.25;
      value.metricValue = value.englishValue * 1.609344;
      // Offsets from the log's start. With 50 PIDs and frames 50 apart, stamps never overlap:
      // frame 2 has 100 to 149, frame 3 begins at 150.
      value.timeStamp = 50 * i + p;
      LogFile_AddFrameValue(value);
    }
    LogFile_EndFrame();
  }
  LogFile_SaveToFile(path.c_str(), nullptr, nullptr, nullptr);
  LogFile_Clear();
  return path;
}

void BM_LoadTwoHourLog(benchmark::State& state) {
  const std::string path = TwoHourFile();
  for (auto _ : state) {
    if (LogFile_LoadFromFile(path.c_str(), nullptr, nullptr, nullptr) != LOGFILE_SUCCESS)
      state.SkipWithError("load failed");
  }
  // The loaded log is process-wide and would otherwise stay in memory during the benchmarks that
  // follow.
  LogFile_Clear();
}

void BM_ImportTwoHourLog(benchmark::State& state) {
  const std::string path = TwoHourFile();
  TarnvikDatabase database;
  database.Open((Folder() + "/import.vdb").c_str(), TARNVIK_OPEN_CREATE);
  BenchPort port(database);
  for (auto _ : state) {
    const LogImportResult result = ImportLogFile(port, wxString::FromUTF8(path.c_str()), "two hours", -1, nullptr);
    if (result.step != LogImportStep::Done) state.SkipWithError("import failed");
    // The imported row is deleted off the clock, so each pass starts without the log of the
    // previous one.
    state.PauseTiming();
    port.DeleteLogFile(result.logKey);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_BareLogFileInfoLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManagerListRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTwoHourLog)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportTwoHourLog)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
