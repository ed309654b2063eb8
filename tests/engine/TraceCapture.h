/*
 * Routes the engine's debug and trace output into two static lists that a test can search. The
 * callbacks get no pointer to the fixture, so the lists are static and keep their content from one
 * test to the next until SetUp clears them. SetUp then installs the callbacks, and TearDown
 * removes them and sets level 0 and tracing off. A derived fixture that overrides either method
 * must call this one too.
 */
#pragma once
// Captures the engine's debug and trace output for one test and restores the
// engine-wide settings afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ObdiiTrace.h"

struct CapturedLine {
  uint32_t level;
  std::string text;
};

class TraceCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    Lines().clear();
    TraceLines().clear();
    ObdiiSetDebugPrintCallback(&OnDebug);
    ObdiiSetTracePrintCallback(&OnTrace);
    ObdiiSetDebugLevel(255);
    ObdiiEnableTracePrint(false);
  }

  void TearDown() override {
    ObdiiSetDebugPrintCallback(nullptr);
    ObdiiSetTracePrintCallback(nullptr);
    ObdiiSetDebugLevel(0);
    ObdiiEnableTracePrint(false);
  }

  static std::vector<CapturedLine>& Lines() {
    static std::vector<CapturedLine> lines;
    return lines;
  }

  static std::vector<std::string>& TraceLines() {
    static std::vector<std::string> lines;
    return lines;
  }

  // True when some debug line contains the text.
  static bool Printed(const std::string& text) {
    for (const CapturedLine& line : Lines()) {
      if (line.text.find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

 private:
  static void OnDebug(uint32_t level, const char* text) { Lines().push_back({level, text}); }
  static void OnTrace(const char* text) { TraceLines().push_back(text); }
};
