#pragma once
// The vehicle manager a window sees in tests: a real vehicle database and a
// key, counting the notifications that reach every tool window and the
// options handed to the worker.
#include <wx/string.h>

#include "app/toolwindows/VehicleManagerInterface.h"

class FakeVehicleManager : public VehicleManagerInterface {
 public:
  explicit FakeVehicleManager(TarnvikDatabase& database) : m_database(database) {}
  TarnvikDatabase& GetDatabase() override { return m_database; }
  int32_t GetCurrentVehicleKey() const override { return key; }
  void CloseDatabase() override {}
  void SelectVehicle(int32_t newKey) override { key = newKey; }
  void ApplyVehicleOptions() override { ++optionsApplied; }
  void NotifyVehicleChanged() override { ++notifications; }
  void ShowVehicleManagerDialog(bool) override {}
  uint32_t SetLastDiagnosticTime(int32_t) override { return 0; }
  wxString GetVehicleDescription(int32_t) override { return wxString(); }
  int32_t ChooseVehicle(const wxString&) override { return -1; }

  int32_t key = -1;
  int notifications = 0;
  int optionsApplied = 0;

 private:
  TarnvikDatabase& m_database;
};
