#include "app/status/DebugLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ObdiiTrace.h"

namespace {

// 13:04:05.678 on some day.
constexpr int64_t kMoment = 1700000000000LL / 86400000 * 86400000 + ((13 * 60 + 4) * 60 + 5) * 1000LL + 678;

TEST(DebugLogFormat, TrimRemovesAtMostSixBreaksInItsOrder) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"text", "text"},
      {"text\r\n", "text"},
      {"text\n\n", "text"},
      {"text\n\r", "text"},
      {"text\n\n\n\n", "text\n"},
      {"text\r\n\r\n\r\n", "text"},
      {"text\r\n\r\n\r\n\r\n", "text\r\n"},
      {"\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    TrimLogLineBreaks(text);
    EXPECT_EQ(text, c.out) << "input of length " << std::string(c.in).size();
  }
}

TEST(DebugLogFormat, PrefixAndContinuationLines) {
  const struct {
    LogLineKind kind;
    const char* message;
    const char* line;
  } cases[] = {
      {LogLineKind::Normal, "hello", "[13:04:05.678] hello"},
      {LogLineKind::Error, "bad", "[13:04:05.678] bad"},
      {LogLineKind::Trace, "t", "[13:04:05.678] TRACE: t"},
      {LogLineKind::Debug, "d", "[13:04:05.678] \tDEBUG: d"},
      {LogLineKind::Normal, "one\r\ntwo", "[13:04:05.678] one\n[13:04:05.678] two"},
      {LogLineKind::Debug, "a\nb", "[13:04:05.678] \tDEBUG: a\n[13:04:05.678] \tDEBUG: b"},
      {LogLineKind::Normal, "in\rside", "[13:04:05.678] inside"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatLogLine(c.kind, kMoment, c.message), c.line) << c.message;
  EXPECT_EQ(FormatLogLine(LogLineKind::Normal, 0, "x"), "[00:00:00.000] x");
}

// Collects the technical log's lines and the engine's level at each one.
struct TechLog {
  static std::mutex lock;
  static std::vector<std::string> lines;
  static std::vector<uint8_t> levels;
  static void Sink(const wxString& line) {
    std::lock_guard<std::mutex> hold(lock);
    lines.push_back(line.utf8_string());
    levels.push_back(ObdiiGetDebugLevel());
  }
};
std::mutex TechLog::lock;
std::vector<std::string> TechLog::lines;
std::vector<uint8_t> TechLog::levels;

class Console : public DebugLogConsole {
 public:
  int begins = 0;
  int ends = 0;
  std::vector<DebugLogLine> lines;
  void BeginUpdate() override { ++begins; }
  void AppendLine(const wxString& text, bool normal, bool trace, bool error, bool debug) override {
    lines.push_back({text, normal, trace, error, debug});
  }
  void EndUpdate() override { ++ends; }
};

class DebugLogTest : public testing::Test {
 protected:
  void SetUp() override {
    SetDebugLogConsole(nullptr);
    FlushLogToConsole();
    TechLog::lines.clear();
    TechLog::levels.clear();
    SetTechLogSink(&TechLog::Sink);
    SetDebugLogConsole(&console);
    // Debug lines reach the console from level 3.
    ObdiiSetDebugLevel(3);
  }
  void TearDown() override {
    ObdiiSetDebugLevel(1);
    EnableDebugTracing(false);
    SetTechLogSink(nullptr);
    SetDebugLogConsole(nullptr);
    FlushLogToConsole();
  }
  static std::string Body(const std::string& line) { return line.substr(15); }
  Console console;
};

TEST_F(DebugLogTest, EveryKindReachesTechLogAndConsole) {
  LogMessage("normal %d", 1);
  LogError("error %s", "two");
  LogDebug("debug");
  EnableDebugTracing(true);
  LogTrace("trace %u", 4u);
  FlushLogToConsole();
  ASSERT_EQ(console.lines.size(), 5u);
  EXPECT_EQ(console.begins, 1);
  EXPECT_EQ(console.ends, 1);
  const struct {
    const char* body;
    bool normal, trace, error, debug;
  } expected[] = {
      {"normal 1", true, false, false, false},
      {"error two", false, false, true, false},
      {"\tDEBUG: debug", false, false, false, true},
      {"\tDEBUG: Enabling debug tracing.", false, false, false, true},
      {"TRACE: trace 4", false, true, false, false},
  };
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Body(console.lines[i].text.utf8_string()), expected[i].body);
    EXPECT_EQ(console.lines[i].normal, expected[i].normal) << i;
    EXPECT_EQ(console.lines[i].trace, expected[i].trace) << i;
    EXPECT_EQ(console.lines[i].error, expected[i].error) << i;
    EXPECT_EQ(console.lines[i].debug, expected[i].debug) << i;
    EXPECT_EQ(TechLog::lines[i], console.lines[i].text.utf8_string());
  }
}

// At the start-up level a person sees no debug lines; the technical log
// keeps them all, and the console shows them once a level asks for them.
TEST_F(DebugLogTest, TheConsoleShowsDebugLinesFromLevelThree) {
  const struct {
    void (*command)();
    bool shown;
  } cases[] = {{&SetDebugLevelOff, false}, {&SetDebugLevel1, false}, {&SetDebugLevel3, true}, {&SetDebugLevel9, true}};
  for (const auto& c : cases) {
    c.command();
    FlushLogToConsole();
    console.lines.clear();
    TechLog::lines.clear();
    LogDebug("detail");
    LogMessage("message");
    OnEngineDebugPrint(5, "engine detail");
    FlushLogToConsole();
    std::vector<std::string> bodies;
    for (const DebugLogLine& line : console.lines) bodies.push_back(Body(line.text.utf8_string()));
    const std::vector<std::string> expected =
        c.shown ? std::vector<std::string>{"\tDEBUG: detail", "message", "\tDEBUG: engine detail"}
                : std::vector<std::string>{"message"};
    EXPECT_EQ(bodies, expected) << int(ObdiiGetDebugLevel());
    EXPECT_EQ(TechLog::lines.size(), 3u);
  }
}

TEST_F(DebugLogTest, TraceIsSilentWhileTracingIsOff) {
  LogTrace("nothing");
  OnEngineTracePrint("nothing either");
  OnEngineDebugPrint(OBDII_DEBUG_SEND_CONFIRM, "no confirm");
  EXPECT_TRUE(TechLog::lines.empty());
  DebugLogLine line;
  EXPECT_FALSE(PopLogLine(line));
}

TEST_F(DebugLogTest, DrainingAnEmptyQueueLeavesTheConsoleAlone) {
  FlushLogToConsole();
  EXPECT_EQ(console.begins, 0);
  EXPECT_EQ(console.ends, 0);
}

TEST_F(DebugLogTest, LinesAreDroppedWithoutAConsole) {
  LogMessage("lost");
  SetDebugLogConsole(nullptr);
  FlushLogToConsole();
  DebugLogLine line;
  EXPECT_FALSE(PopLogLine(line));
}

TEST_F(DebugLogTest, MultiLineMessagesKeepThePrefixOnEveryLine) {
  LogDebug("first\r\nsecond\r\n");
  ASSERT_EQ(TechLog::lines.size(), 1u);
  const std::string& line = TechLog::lines[0];
  EXPECT_EQ(line.find('\r'), std::string::npos);
  const size_t lf = line.find('\n');
  ASSERT_NE(lf, std::string::npos);
  EXPECT_EQ(line.substr(0, 23), line.substr(lf + 1, 23));
  EXPECT_EQ(line.substr(lf + 1 + 15), "\tDEBUG: second");
}

// A garbled device reply keeps its line: each byte that is not UTF-8 shows
// as U+FFFD and the text around it stays.
TEST_F(DebugLogTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  LogError("invalid echo: %s", "AT\xFFZ\xC3");
  LogMessage("%s", "\xE2\x82");
  LogMessage("%s", "Gr\xC3\xBC\xC3\x9F");
  FlushLogToConsole();
  ASSERT_EQ(console.lines.size(), 3u);
  EXPECT_EQ(Body(console.lines[0].text.utf8_string()), "invalid echo: AT\xEF\xBF\xBDZ\xEF\xBF\xBD");
  EXPECT_EQ(Body(console.lines[1].text.utf8_string()), "\xEF\xBF\xBD");
  EXPECT_EQ(Body(console.lines[2].text.utf8_string()), "Gr\xC3\xBC\xC3\x9F");
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(TechLog::lines[i], console.lines[i].text.utf8_string()) << i;
}

TEST_F(DebugLogTest, EngineLevelsMapToLineKinds) {
  EnableDebugTracing(true);
  TechLog::lines.clear();
  const struct {
    uint32_t level;
    const char* message;
    const char* body;
  } cases[] = {
      {0, "alert\r\n", "alert"},
      {1, "error", "error"},
      {2, "level two\n", "\tDEBUG: level two"},
      {9, "port bytes", "\tDEBUG: port bytes"},
      {OBDII_DEBUG_SEND_CONFIRM, "confirm\r\n", "TRACE: confirm"},
      {0x100 | 1, "masked", "masked"},
  };
  for (const auto& c : cases) OnEngineDebugPrint(c.level, c.message);
  ASSERT_EQ(TechLog::lines.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Body(TechLog::lines[i]), cases[i].body) << cases[i].level;
  OnEngineTracePrint("engine trace\n");
  EXPECT_EQ(Body(TechLog::lines.back()), "TRACE: engine trace");
}

TEST_F(DebugLogTest, LevelCommandsWriteTheirLineAfterTheLevelChanged) {
  const struct {
    void (*command)();
    uint8_t level;
    const char* text;
  } cases[] = {
      {&SetDebugLevelOff, 0, "Setting debug level to: Off."}, {&SetDebugLevel1, 1, "Setting debug level to: 1."},
      {&SetDebugLevel3, 3, "Setting debug level to: 3."},     {&SetDebugLevel5, 5, "Setting debug level to: 5."},
      {&SetDebugLevel7, 7, "Setting debug level to: 7."},     {&SetDebugLevel9, 9, "Setting debug level to: 9."},
  };
  for (const auto& c : cases) {
    TechLog::lines.clear();
    TechLog::levels.clear();
    c.command();
    ASSERT_EQ(TechLog::lines.size(), 1u);
    EXPECT_EQ(Body(TechLog::lines[0]), std::string("\tDEBUG: ") + c.text);
    EXPECT_EQ(TechLog::levels[0], c.level);
  }
  SetDebugLevel1();
  EnableDebugTracing(true);
  EXPECT_TRUE(ObdiiIsTracePrintEnabled());
  EnableDebugTracing(false);
  EXPECT_FALSE(ObdiiIsTracePrintEnabled());
  EXPECT_EQ(Body(TechLog::lines.back()), "\tDEBUG: Disabling debug tracing.");
}

TEST_F(DebugLogTest, FourWritersAndADrainKeepEachWritersOrder) {
  SetTechLogSink(nullptr);
  constexpr int kLines = 2000;
  std::atomic<int> running{4};
  std::vector<std::thread> writers;
  for (int w = 0; w < 4; ++w)
    writers.emplace_back([w, &running] {
      for (int i = 0; i < kLines; ++i) LogMessage("w%d %d", w, i);
      --running;
    });
  while (running > 0) FlushLogToConsole();
  for (auto& writer : writers) writer.join();
  FlushLogToConsole();
  ASSERT_EQ(console.lines.size(), 4u * kLines);
  int next[4] = {0, 0, 0, 0};
  for (const auto& line : console.lines) {
    int w = -1, i = -1;
    ASSERT_EQ(std::sscanf(Body(line.text.utf8_string()).c_str(), "w%d %d", &w, &i), 2);
    ASSERT_EQ(i, next[w]++);
  }
}

}  // namespace
