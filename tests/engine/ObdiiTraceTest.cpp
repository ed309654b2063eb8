/*
 * Sends debug and trace prints through the engine's print functions and checks which lines arrive
 * and with what text. The fixture collects debug output in Lines(), as level and text, and trace
 * output in TraceLines(), as text alone. Tests that set no debug level rely on the one in force at
 * their start letting levels 1 and 3 through. The last test swaps in its own counting callback and
 * prints from a second thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "TraceCapture.h"
#include "engine/ObdiiTrace.h"

namespace {

class ObdiiTraceTest : public TraceCapture {};

struct LevelCase {
  uint8_t debugLevel;
  uint32_t printLevel;
  bool delivered;
};

// A line passes when the low byte of its level is at most the debug level. For 0x103 that byte is
// 3, so it passes at 3 but not at 2, and the callback still receives 0x103 with the upper bits
// intact.
TEST_F(ObdiiTraceTest, DebugPrintFiltersOnTheLowEightBitsAndDeliversTheWholeLevel) {
  const LevelCase cases[] = {
      {0, 0, true},  // an alert passes even with debugging off
      {0, 1, false},       {5, 5, true},
      {5, 240, false},                        // the send confirmation needs 240 or more
      {240, 240, true},    {3, 0x103, true},  // filtered as 3
      {2, 0x103, false},   {255, 0xFFFFFFFFu, true},
      {254, 0x1FF, false},
  };
  for (const LevelCase& c : cases) {
    Lines().clear();
    ObdiiSetDebugLevel(c.debugLevel);
    ObdiiDebugPrint(c.printLevel, "value %d", 42);
    SCOPED_TRACE(testing::Message()
                 << "debug level " << int(c.debugLevel) << ", print level " << c.printLevel);
    if (c.delivered) {
      ASSERT_EQ(1u, Lines().size());
      EXPECT_EQ(c.printLevel, Lines()[0].level);
      EXPECT_EQ("value 42", Lines()[0].text);
    } else {
      EXPECT_TRUE(Lines().empty());
    }
  }
}

// The result is 5004 characters long, so formatting into a small fixed buffer would cut it and
// fail here.
TEST_F(ObdiiTraceTest, DebugPrintFormatsTextsOfAnyLength) {
  std::string longText(5000, 'x');
  ObdiiDebugPrint(1, "[%s] %u", longText.c_str(), 7u);
  ASSERT_EQ(1u, Lines().size());
  EXPECT_EQ("[" + longText + "] 7", Lines()[0].text);
}

TEST_F(ObdiiTraceTest, SettingsReadBack) {
  ObdiiSetDebugLevel(7);
  EXPECT_EQ(7, ObdiiGetDebugLevel());
  ObdiiEnableTracePrint(true);
  EXPECT_TRUE(ObdiiIsTracePrintEnabled());
  ObdiiEnableTracePrint(false);
  EXPECT_FALSE(ObdiiIsTracePrintEnabled());
}

TEST_F(ObdiiTraceTest, TracePrintFollowsItsSwitch) {
  ObdiiTracePrint("off %d", 1);
  EXPECT_TRUE(TraceLines().empty());
  ObdiiEnableTracePrint(true);
  ObdiiTracePrint("on %d", 2);
  ASSERT_EQ(1u, TraceLines().size());
  EXPECT_EQ("on 2", TraceLines()[0]);
  EXPECT_TRUE(Lines().empty()) << "the trace channel is separate from the debug channel";
}

// Level 0 passes whatever the debug level is and the trace switch is on, so only the null
// callbacks hold the output back.
TEST_F(ObdiiTraceTest, PrintingWithoutCallbacksDoesNothing) {
  ObdiiSetDebugPrintCallback(nullptr);
  ObdiiSetTracePrintCallback(nullptr);
  ObdiiEnableTracePrint(true);
  ObdiiTracePrint("nobody listens %s", "here");
  ObdiiDebugPrint(0, "nobody listens %s", "here");
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(TraceLines().empty());
}

struct HexDumpCase {
  const char* name;
  std::vector<uint8_t> bytes;
  std::vector<std::string> lines;
};

// A line is a four-digit hex offset, three characters per byte, padding up to sixteen bytes, then
// the text column. Three bytes therefore need 13 * 3 spaces of padding. Bytes below 0x20 or above
// 0x7F show as a dot, while 0x7F itself is written as it is.
TEST_F(ObdiiTraceTest, HexDumpWritesSixteenBytesPerLine) {
  std::vector<uint8_t> sixteen;
  for (int i = 0; i < 16; ++i) {
    sixteen.push_back(static_cast<uint8_t>(0x30 + i));
  }
  std::vector<uint8_t> seventeen = sixteen;
  seventeen.push_back(0xFF);
  const std::string pad13(13 * 3, ' ');
  const HexDumpCase cases[] = {
      {"empty", {}, {}},
      {"three bytes",
       {0x41, 0x42, 0x0A},
       {"0000: 41 42 0A " + pad13 + "AB." + std::string(13, ' ') + "\n"}},
      {"sixteen bytes",
       sixteen,
       {"0000: 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F 0123456789:;<=>?\n"}},
      {"seventeen bytes",
       seventeen,
       {"0000: 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F 0123456789:;<=>?\n",
        "0010: FF " + std::string(15 * 3, ' ') + "." + std::string(15, ' ') + "\n"}},
      {"character range edges",
       {0x1F, 0x20, 0x7E, 0x7F, 0x80},
       {"0000: 1F 20 7E 7F 80 " + std::string(11 * 3, ' ') + ". ~\x7F." + std::string(11, ' ') +
        "\n"}},
  };
  for (const HexDumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    Lines().clear();
    ObdiiDebugHexDump(3, c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
    ASSERT_EQ(c.lines.size(), Lines().size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(3u, Lines()[i].level);
      EXPECT_EQ(c.lines[i], Lines()[i].text);
    }
  }
}

TEST_F(ObdiiTraceTest, HexDumpIsFilteredByItsLevel) {
  const uint8_t bytes[] = {1, 2, 3};
  ObdiiSetDebugLevel(2);
  ObdiiDebugHexDump(3, bytes, 3);
  EXPECT_TRUE(Lines().empty());
}

// Atomic because the printer thread increments it while the test thread reads it.
std::atomic<int> g_countedLines{0};
void CountLine(uint32_t, const char*) { g_countedLines.fetch_add(1); }

TEST_F(ObdiiTraceTest, SettingsChangeWhileAnotherThreadPrints) {
  ObdiiSetDebugPrintCallback(&CountLine);
  g_countedLines = 0;
  std::atomic<bool> stop{false};
  std::thread printer([&stop] {
    while (!stop.load()) {
      ObdiiDebugPrint(1, "line %d", 1);
    }
  });
  for (int i = 0; i < 2000; ++i) {
    ObdiiSetDebugLevel(static_cast<uint8_t>(i % 2));
    ObdiiSetDebugPrintCallback(i % 3 == 0 ? nullptr : &CountLine);
  }
  // Level 1 and a set callback must be in force before the wait below, or no line would be counted
  // and the loop would not end.
  ObdiiSetDebugLevel(1);
  ObdiiSetDebugPrintCallback(&CountLine);
  int before = g_countedLines.load();
  while (g_countedLines.load() == before) {
    std::this_thread::yield();
  }
  // The flag must be set before the join, since the printer loops until it sees it.
  stop = true;
  printer.join();
  EXPECT_GT(g_countedLines.load(), before);
}

}  // namespace
