#pragma once
// The program's application object, started in-process once per test
// program with an empty home folder (the user's data folder inside it), the
// build's data folder and a vehicle manager that records what the main
// window asks of it. The start-up's questions are answered: "Select
// Vehicle" with OK, the connect prompt with Cancel.
#include <cstdint>
#include <string>
#include <vector>

#include "app/toolwindows/VehicleManagerInterface.h"
#include "tarnvik/TarnvikDatabase.h"

// True when the application started (there is a display).
bool IsProgramStarted();
#define SKIP_WITHOUT_PROGRAM() \
  if (!IsProgramStarted()) GTEST_SKIP() << "no display"

std::string HomeFolder();
// The titles (with a message box's text) of the dialogs of the start-up.
const std::vector<std::string>& StartupDialogs();

// A vehicle manager on a real vehicle database; the vehicle windows' own
// operations only record their calls.
class RecordingVehicleManager : public VehicleManagerInterface {
 public:
  TarnvikDatabase& GetDatabase() override { return m_database; }
  int32_t GetCurrentVehicleKey() const override { return m_key; }
  void CloseDatabase() override { m_database.Close(); }
  void SelectVehicle(int32_t key) override;
  void ApplyVehicleOptions() override {}
  void NotifyVehicleChanged() override {}
  void ShowVehicleManagerDialog(bool postReadVin) override;
  uint32_t SetLastDiagnosticTime(int32_t) override { return 0; }
  wxString GetVehicleDescription(int32_t) override { return wxString(); }
  int32_t ChooseVehicle(const wxString&) override { return -1; }

 private:
  TarnvikDatabase m_database;
  int32_t m_key = -1;
};

// "SelectVehicle(<key>)" and "ShowVehicleManagerDialog(<flag>)", in order,
// from every manager of the run.
std::vector<std::string>& VehicleManagerCalls();

// Lets the window tree handle what is queued and delete what was closed.
void RunIdle();
