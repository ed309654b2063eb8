#pragma once
// The whole program, walked as a person would: the program's own
// application object (VexdralApp) in-process with the program's own window
// and dialog registrations, an empty temporary home folder (the user's data
// folder inside it), the build's data folder, and the "Simulated Vehicle"
// pass-thru library as the vehicle interface. The toolkit starts once per
// test program; ctest runs each test in a process of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

class AppSettings;
class VexdralFrame;

class ProgramWalkTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Changes the settings file before the program starts (it reads it then).
  void EditSettingsFile(const std::function<void(AppSettings&)>& edit);
  // Runs the program's start-up (its modal questions go to whatever dialog
  // hooks the test installed); false without a display.
  bool StartProgram();
  // The Exit command, then the application's own end: the settings saved,
  // the toolkit cleaned up. Waits for the main window to be gone.
  void ExitProgram();
  // The simulated vehicle's settings for the next connection
  // ("bus=can11; delay=0; vin=...").
  void SetSimulatedVehicle(const std::string& config);

  VexdralFrame* Frame() const;
  const std::string& Home() const { return m_home; }
  std::string SettingsFilePath() const;

 private:
  std::string m_home;
  bool m_started = false;
  bool m_ended = false;
};

#define SKIP_WITHOUT_DISPLAY_FOR_WALK() \
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display"

// Lets the program run (its events, the worker's, paints) until done() or
// the limit has passed; answers done().
bool RunProgramUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30));
// Lets the program run for a while.
void RunProgramFor(std::chrono::milliseconds duration);
