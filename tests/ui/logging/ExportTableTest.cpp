// The export without windows: the parameter list, the header texts and
// cells of the table, and the bytes the writer makes of them.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "ExportTestLog.h"
#include "foundation/YSaveTemporary.h"

namespace {

// Two frames of SAE.RPM (rpm/RPM, no decimals) and SAE.VSS (mph/km/h, one
// decimal); SAE.MAP (in.Hg/kPa) only in frame 1, as a PID of a lower
// priority is.
TestLogPort TwoFrameLog() {
  // SAE.MAP stands in frame 1 alone, so a test can see what the table does with a value that one
  // frame lacks. Time stamps differ from the elapsed time (100 against 120), so a mix-up of the
  // two would show.
  TestLogPort port;
  port.frames = {
      {120, {NumberValue("SAE.RPM", 850, 850, 100), NumberValue("SAE.VSS", 31.07, 50, 110)}},
      {370, {NumberValue("SAE.RPM", 900.4, 900.4, 350), NumberValue("SAE.VSS", 31.69, 51, 360),
             NumberValue("SAE.MAP", 8.86, 30, 365)}},
  };
  // The two numbers after the units are the decimals, English first. With none given, 900.4 rpm
  // reads "900"; with one, 31.07 mph reads "31.1"; with two, 8.86 in.Hg stays "8.86".
  port.described["SAE.RPM"] = Describe("SAE.RPM", "Engine RPM", "rpm", "RPM");
  port.described["SAE.VSS"] = Describe("SAE.VSS", "Vehicle Speed", "mph", "km/h", 1, 1);
  port.described["SAE.MAP"] = Describe("SAE.MAP", "Manifold Pressure", "in.Hg", "kPa", 2, 1);
  return port;
}

TEST(ExportParameterList, OffersTheFrameColumnsThenEachPidOfTheLog) {
  TestLogPort port = TwoFrameLog();
  // SAE.MAP moves from the last frame to the first. A list built from the newest frame alone would
  // then miss it.
  port.frames[1].values.pop_back();
  port.frames[0].values.push_back(NumberValue("SAE.MAP", 8.86, 30));  // in the first frame only
  port.frames[0].values.push_back(NumberValue("PLUGIN.X", 1, 1));      // described by nothing
  const ExportParameterList list = BuildExportParameterList(
      port.GetUniqueIds(), [&port](const wxString& id, PidInfoRecord& record) { return port.FindPidInfo(id, record); });
  std::vector<std::string> items;
  for (const wxString& item : list.items) items.push_back(item.utf8_string());
  // After the frame columns each PID gives its time stamp item and then one item for each distinct
  // unit. Units that match apart from case share the English item, so SAE.RPM has no ".RPM" entry.
  EXPECT_EQ(items, (std::vector<std::string>{
                       "Frame Number", "Frame Time (h:m:s.ms)", "Frame Time (ms)", "Frame Time (delta)",
                       // rpm and RPM differ only in case: two items.
                       "SAE.RPM.(timestamp)", "SAE.RPM.rpm",
                       // mph and km/h: three.
                       "SAE.VSS.(timestamp)", "SAE.VSS.mph", "SAE.VSS.km/h",
                       // Missing from the last frame, offered all the same.
                       "SAE.MAP.(timestamp)", "SAE.MAP.in.Hg", "SAE.MAP.kPa",
                       "PLUGIN.X.(timestamp)", "PLUGIN.X"}));
  // Items and columns run in parallel: the index of a ticked text is also the index of its column.
  // The size must be asserted first, as the checks below index up to 13.
  ASSERT_EQ(list.columns.size(), items.size());
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(list.columns[i].special);
    EXPECT_EQ(list.columns[i].specialKind, i);
  }
  // Index 4 is the time stamp of SAE.RPM, the first entry after the four frame columns. 7 and 8
  // are SAE.VSS in mph and km/h, 10 is SAE.MAP in in.Hg, and 13 is the value of PLUGIN.X.
  EXPECT_TRUE(list.columns[4].timeStamp);
  EXPECT_TRUE(list.columns[7].english);
  EXPECT_FALSE(list.columns[8].english);
  // Both the id and the units hold a dot here, so "SAE.MAP.in.Hg" cannot be split at its first or
  // last one. The column carries the two parts separately.
  EXPECT_EQ(list.columns[10].units, "in.Hg");
  EXPECT_EQ(list.columns[10].uniqueId, "SAE.MAP");
  EXPECT_FALSE(list.columns[13].described);
}

TEST(ExportTable, HeaderTextsComeFromTheColumnsIdAndUnits) {
  TestLogPort port = TwoFrameLog();
  // The five labels become rows 0 to 4, in this order, and the frames follow below them. Row n of
  // the loop is therefore header n of each case.
  TickedTable ticked(port, {"PID", "Name", "Title", "Units", "Title and Units"},
                     {"Frame Time (ms)", "SAE.VSS.km/h", "SAE.MAP.in.Hg", "SAE.RPM.(timestamp)"});
  const struct {
    int column;
    std::vector<std::string> headers;  // PID, Name, Title, Units, Title and Units
  } cases[] = {
      // A frame column shows its own label in every header row.
      {0, {"Frame Time (ms)", "Frame Time (ms)", "Frame Time (ms)", "Frame Time (ms)", "Frame Time (ms)"}},
      {1, {"SAE.VSS", "Vehicle Speed", "VSS", "km/h", "VSS km/h"}},
      // Units with a "." of their own stay whole.
      {2, {"SAE.MAP", "Manifold Pressure", "MAP", "in.Hg", "MAP in.Hg"}},
      {3, {"SAE.RPM", "Engine RPM", "RPM", "(timestamp)", "RPM (timestamp)"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> headers;
    for (int row = 0; row < 5; ++row) headers.push_back(ticked.Cell(row, c.column));
    EXPECT_EQ(headers, c.headers) << c.column;
  }
}

TEST(ExportTable, FrameCellsReadOneFrameAndLeaveMissingValuesEmpty) {
  TestLogPort port = TwoFrameLog();
  TickedTable ticked(port, {},
                     {"Frame Number", "Frame Time (h:m:s.ms)", "Frame Time (ms)", "Frame Time (delta)",
                      "SAE.RPM.(timestamp)", "SAE.RPM.rpm", "SAE.VSS.mph", "SAE.VSS.km/h", "SAE.MAP.in.Hg"});
  EXPECT_EQ(ticked.table.GetNumberRows(), 2);
  EXPECT_EQ(ticked.table.GetNumberCols(), 9);
  // With no header rows the row number equals the frame number. The delta in frame 1 is 370 - 120
  // = 250.
  const std::vector<std::vector<std::string>> expected = {
      // The delta of frame 0 is its elapsed time; SAE.MAP has no value in frame 0.
      {"0", "12:00:00.120", "120", "120", "100", "850", "31.1", "50.0", ""},
      {"1", "12:00:00.370", "370", "250", "350", "900", "31.7", "51.0", "8.86"},
  };
  // The count starts after the set-up, so it covers only what the cells cause. The walk takes all
  // nine cells of a row before the next row; frame 0 holds two values and frame 1 three, which
  // makes five reads for 18 cells.
  port.valueReads = 0;
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 9; ++column)
      EXPECT_EQ(ticked.Cell(row, column), expected[row][column]) << row << "," << column;
  // Each frame was read once, value by value, for all its cells.
  EXPECT_EQ(port.valueReads, 5);
  EXPECT_EQ(ticked.table.GetRowLabelValue(1), "1");
}

TEST(ExportTable, ValuesOfAPidNothingDescribesAndTextValues) {
  TestLogPort port;
  // PLUGIN.X has different numbers for the two unit systems. With no description to name any
  // units, the column shows the first of them, 1.25 and not 3.
  port.frames = {{0, {NumberValue("PLUGIN.X", 1.25, 3), Text("SAE.FUEL", "=cmd|' /C calc'!A0", "=cmd|' /C calc'!A0")}}};
  // A described PID with empty units has no unit to add to its item text, so it is ticked as plain
  // "SAE.FUEL".
  port.described["SAE.FUEL"] = Describe("SAE.FUEL", "Fuel System", "", "");
  TickedTable ticked(port, {"Name", "Units"}, {"PLUGIN.X", "SAE.FUEL"});
  EXPECT_EQ(ticked.Cell(0, 0), "");
  EXPECT_EQ(ticked.Cell(1, 0), "");
  EXPECT_EQ(ticked.Cell(2, 0), "1.25");
  EXPECT_EQ(ticked.Cell(0, 1), "Fuel System");
  EXPECT_EQ(ticked.Cell(2, 1), "=cmd|' /C calc'!A0");
  // The file guards the text value, never the number.
  EXPECT_EQ(CsvOf(ticked.table), "\"\",\"Fuel System\",\r\n\"\",\"\",\r\n\"1.25\",\"'=cmd|' /C calc'!A0\",\r\n");
}

// A sensor that is not available keeps its columns, with empty cells.
TEST(ExportTable, APidAnsweredWithoutAValueKeepsItsColumnsWithEmptyCells) {
  TestLogPort port;
  port.frames = {{0, {NumberValue("SAE.RPM", 850, 850), NoValue("SAE.SHRTFT12")}}};
  port.described["SAE.RPM"] = Describe("SAE.RPM", "Engine RPM", "rpm", "RPM");
  port.described["SAE.SHRTFT12"] = Describe("SAE.SHRTFT12", "Short Term Fuel Trim Bank 1 Sensor 2", "%", "%", 1, 1);
  // "%" is the unit in both systems, so a single item stands for both.
  TickedTable ticked(port, {"PID"}, {"SAE.RPM.rpm", "SAE.SHRTFT12.%"});
  EXPECT_EQ(CsvOf(ticked.table), "\"SAE.RPM\",\"SAE.SHRTFT12\",\r\n\"850\",\"\",\r\n");
}

TEST(ExportTable, HeaderRowsComeAndGoFrameRowsStay) {
  TestLogPort port = TwoFrameLog();
  TickedTable ticked(port, {"PID", "Units"}, {"SAE.RPM.rpm"});
  EXPECT_EQ(ticked.table.GetNumberRows(), 4);
  EXPECT_EQ(ticked.table.GetRowLabelValue(0), "PID");
  EXPECT_EQ(ticked.table.GetRowLabelValue(1), "Units");
  EXPECT_EQ(ticked.Cell(0, 0), "SAE.RPM");
  EXPECT_EQ(ticked.Cell(1, 0), "rpm");
  // Asking for ten rows removes just the two header rows there are. Frame rows follow the log and
  // cannot be deleted, so frame 0 moves up to row 0.
  ticked.table.DeleteRows(0, 10);
  EXPECT_EQ(ticked.table.GetNumberRows(), 2);
  EXPECT_EQ(ticked.Cell(0, 0), "850");
  ticked.table.DeleteCols(0, 1);
  EXPECT_EQ(ticked.table.GetNumberCols(), 0);
  // A cell outside the columns reads as empty text instead of failing.
  EXPECT_EQ(ticked.Cell(0, 0), "");
}

// The bytes of the file, as the export's cases give them.
TEST(ExportCsv, BytesOfEachCase) {
  // In the expected bytes each field, the last of a row included, ends in a comma, and each row
  // ends in CR LF. A row without columns is thus a bare CR LF: one header row and three frames
  // give four of them.
  const struct {
    const char* name;
    std::vector<std::string> headerRows;
    std::vector<std::string> items;
    size_t frames;
    std::string bytes;
  } cases[] = {
      {"title and units over two frames", {"Title and Units"}, {"Frame Number", "SAE.RPM.rpm"}, 2,
       "\"Frame Number\",\"RPM rpm\",\r\n\"0\",\"850\",\r\n\"1\",\"900\",\r\n"},
      // A log without frames offers only the frame columns.
      {"no frames and no header rows", {}, {"Frame Number", "Frame Time (ms)"}, 0, ""},
      {"header rows of a log without frames", {"PID", "Units"}, {"Frame Number"}, 0,
       "\"Frame Number\",\r\n\"Frame Number\",\r\n"},
      {"no column over three frames and a header row", {"PID"}, {}, 3, "\r\n\r\n\r\n\r\n"},
  };
  for (const auto& c : cases) {
    TestLogPort port = TwoFrameLog();
    const TestFrame last = port.frames.back();
    // Zero empties the log, two leaves it as it is, and three repeats the last frame. This must
    // come before the table is built, because the items on offer are taken from the PIDs the log
    // holds at that moment.
    port.frames.resize(c.frames, last);
    TickedTable ticked(port, c.headerRows, c.items);
    EXPECT_EQ(CsvOf(ticked.table), c.bytes) << c.name;
  }
}

TEST(ExportCsv, FieldBytes) {
  // The apostrophe depends on the very first character of a text: a leading quote before "=x" is
  // only doubled. The degree sign is split from the "C" because a hex escape takes in every hex
  // digit that follows, and C is one.
  const struct {
    std::string text;
    bool textCell;
    std::string bytes;
  } cases[] = {
      // Four characters: a quote, h, i, a quote.
      {"\"hi\"", true, "\x22\x22\x22\x68\x69\x22\x22\x22\x2C"},
      {"", true, "\"\","},
      {"a,b", true, "\"a,b\","},
      {"line\r\nnext", true, "\"line\r\nnext\","},
      {"Temp \xC2\xB0" "C", true, "\"Temp \xC2\xB0" "C\","},
      // A spreadsheet would run these; as text they get an apostrophe.
      {"=1+1", true, "\"'=1+1\","},
      {"+1", true, "\"'+1\","},
      {"-x", true, "\"'-x\","},
      {"@SUM(A1)", true, "\"'@SUM(A1)\","},
      {"\tx", true, "\"'\tx\","},
      {"\rx", true, "\"'\rx\","},
      {"\"=x", true, "\"\"\"=x\","},
      {"-12.5", false, "\"-12.5\","},
  };
  for (const auto& c : cases) {
    std::string line;
    AppendCsvField(line, c.text.data(), c.text.size(), c.textCell);
    EXPECT_EQ(line, c.bytes) << c.text;
  }
}

// Cells of any text the table could hold.
class RandomCells : public ExportCells {
 public:
  // mt19937 gives the same sequence on every platform, so a seed printed by a failing test brings
  // back the same cells. Plain remainders are used since the standard's distributions may differ
  // between libraries.
  RandomCells(uint32_t seed, int rows, int columns) : m_rows(rows), m_columns(columns) {
    std::mt19937 random(seed);
    const char alphabet[] = "ab\",\r\n =+-@\t'\xC3\xA9";
    for (int i = 0; i < rows * columns; ++i) {
      std::string text;
      const int length = int(random() % 8);
      // The size less one leaves out the closing zero byte. The two bytes of the accented letter
      // are drawn separately, so a cell may hold half a character and the writer has to pass bytes
      // through as they are.
      for (int j = 0; j < length; ++j) text += alphabet[random() % (sizeof alphabet - 1)];
      m_texts.push_back(text);
      m_isText.push_back(random() % 2 == 0);
    }
  }
  int GetExportRowCount() override { return m_rows; }
  int GetExportColumnCount() override { return m_columns; }
  // The text is appended, so whatever out already holds stays. The result says whether the cell
  // counts as text, which decides if a leading "=" or "+" gets an apostrophe.
  bool AppendExportCell(int row, int column, std::string& out) override {
    out += m_texts[size_t(row * m_columns + column)];
    return m_isText[size_t(row * m_columns + column)];
  }
  // What a reader should get is not always the stored text, since a guarded cell comes back with
  // its apostrophe. The text flag is therefore needed here too.
  std::string ReadBack(int row, int column) const {
    return ExpectedReadBack(m_texts[size_t(row * m_columns + column)], m_isText[size_t(row * m_columns + column)]);
  }

 private:
  int m_rows, m_columns;
  std::vector<std::string> m_texts;
  std::vector<bool> m_isText;
};

TEST(ExportCsv, AStrictReaderReadsBackEveryCell) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    // 7 and 5 share no factor, so 200 seeds cover all 35 sizes. Seed 7 has no rows, seed 5 has
    // five rows without columns, and seed 35 has neither.
    RandomCells cells(seed, int(seed % 7), int(seed % 5));
    const std::string bytes = CsvOf(cells);
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(ReadStrictCsv(bytes, rows)) << seed;
    ASSERT_EQ(rows.size(), size_t(cells.GetExportRowCount())) << seed;
    for (int row = 0; row < cells.GetExportRowCount(); ++row) {
      ASSERT_EQ(rows[size_t(row)].size(), size_t(cells.GetExportColumnCount())) << seed;
      for (int column = 0; column < cells.GetExportColumnCount(); ++column)
        EXPECT_EQ(rows[size_t(row)][size_t(column)], cells.ReadBack(row, column)) << seed;
    }
  }
}

TEST(ExportCsv, ProgressMovesByWholePercentsAndLinesAreBuffered) {
  // A thousand rows make ten rows for each percent, yet each percent from 0 to 100 may be told
  // only once.
  RandomCells cells(7, 1000, 3);
  MemorySink sink;
  std::vector<int> percents;
  ASSERT_TRUE(WriteCsv(cells, sink, [&percents](int percent) { percents.push_back(percent); }));
  std::vector<int> expected;
  for (int i = 0; i <= 100; ++i) expected.push_back(i);
  EXPECT_EQ(percents, expected);
  // Fewer than ten writes for 1000 lines means that more than a hundred lines go out together on
  // average.
  EXPECT_LT(sink.writes, 10);
  EXPECT_TRUE(sink.finished);
}

TEST(ExportCsv, ASinkThatFailsEndsTheWrite) {
  // Each cell takes at least three bytes and each line end two, so the output is over 400,000
  // bytes. That leaves room for failures at the start, in the middle and at the last byte.
  RandomCells cells(3, 30000, 4);
  const size_t total = CsvOf(cells).size();
  for (size_t failAt : {size_t(0), size_t(1), total / 2, total - 1}) {
    MemorySink sink(failAt);
    EXPECT_FALSE(WriteCsv(cells, sink, {})) << failAt;
    // Finish must not follow a refused write, or the sink would take a part of the output for the
    // whole.
    EXPECT_FALSE(sink.finished) << failAt;
  }
}

class ExportFile : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be an array that can be changed
    // and not a pointer to a literal.
    char folder[] = "/tmp/export-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_folder = folder;
    m_path = m_folder + "/run.csv";
    // The unnamed stream closes at the end of the statement, so "old" is on disk before the test
    // starts.
    std::ofstream(m_path) << "old";
  }
  void TearDown() override {
    // Write permission comes back first; a test may have taken it away, and without it the file
    // could not be removed from the folder.
    chmod(m_folder.c_str(), 0700);
    std::remove(m_path.c_str());
    rmdir(m_folder.c_str());
  }
  std::string Contents() const {
    std::ifstream file(m_path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  // Leftovers of temporary files in the folder.
  bool FolderHoldsOnlyTheFile() const {
    // "ls -A" lists names with a leading dot too, so a hidden temporary file also counts as a
    // leftover.
    std::string command = "test $(ls -A " + m_folder + " | wc -l) -eq 1";
    return std::system(command.c_str()) == 0;
  }

  std::string m_folder;
  std::string m_path;
};

TEST_F(ExportFile, ReplacesTheFileWhole) {
  RandomCells cells(11, 5, 2);
  EXPECT_EQ(WriteCsvFile(cells, m_path, {}), CsvFileResult::Written);
  EXPECT_EQ(Contents(), CsvOf(cells));
  EXPECT_TRUE(FolderHoldsOnlyTheFile());
}

TEST_F(ExportFile, AReadOnlyFolderKeepsTheOldFile) {
  // The folder admits no new entries while the file itself stays writable for its owner. A writer
  // that overwrote the file in place could succeed for that owner; OpenFailed shows that the new
  // bytes need a file of their own beside it.
  chmod(m_folder.c_str(), 0555);
  chmod(m_path.c_str(), 0644);
  // Root writes anywhere: the write runs as nobody.
  const uid_t user = geteuid();
  if (user == 0) ASSERT_EQ(seteuid(65534), 0);
  RandomCells cells(11, 5, 2);
  const CsvFileResult result = WriteCsvFile(cells, m_path, {});
  // Only the effective user was changed, so root can be taken back. This comes before the checks
  // because reading the file and clearing up need the first user's rights.
  if (user == 0) ASSERT_EQ(seteuid(0), 0);
  EXPECT_EQ(result, CsvFileResult::OpenFailed);
  EXPECT_EQ(Contents(), "old");
}

// A full disk, as the file-size limit makes one: the write fails part way.
TEST_F(ExportFile, AFailedWriteKeepsTheOldFile) {
  // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal ignored,
  // the write returns an error that the writer can report.
  YIgnoreFileSizeSignal();
  rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit limited = before;
  // Only the soft limit is lowered, so no privilege is needed to raise it again. The 120,000 cells
  // take at least 440,000 bytes and are certain to pass it.
  limited.rlim_cur = 100000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  RandomCells cells(5, 40000, 3);
  const CsvFileResult result = WriteCsvFile(cells, m_path, {});
  // The limit holds for the whole process, so it is lifted before anything else is checked or
  // written.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  EXPECT_EQ(result, CsvFileResult::WriteFailed);
  EXPECT_EQ(Contents(), "old");
  EXPECT_TRUE(FolderHoldsOnlyTheFile());
}

}  // namespace
