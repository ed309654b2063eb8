#pragma once
// The program's one current-vehicle object: the user's vehicle database and
// the key of the selected vehicle (-1: none). Selecting a vehicle remembers
// it in the settings, hands its connection options and parameter set to the
// worker, loads its per-vehicle documents and tells every tool window. It
// also runs the vehicle list and settings dialogs and writes their results.
// Vehicle texts reach the database only through its bound setters. GUI
// thread only.
#include <wx/string.h>

#include <cstdint>
#include <memory>

#include "app/toolwindows/VehicleManagerInterface.h"
#include "tarnvik/TarnvikDatabase.h"
#include "ui/vehicle/VehicleManagerPort.h"

class ShellContext;
class wxWindow;

// What the vehicle settings dialog edits of a vehicle row.
struct VehicleSettingsFields {
  wxString obdiiKey;
  uint32_t diagnosticType = 0;
  wxString year;
  wxString make;
  wxString model;
  wxString type;
  wxString ownerName;
  wxString vin;
};

class VehicleManager : public TarnvikDatabase, public VehicleManagerInterface {
 public:
  VehicleManager(ShellContext& shell, std::unique_ptr<VehicleManagerPort> port);

  TarnvikDatabase& GetDatabase() override { return *this; }
  int32_t GetCurrentVehicleKey() const override { return m_currentKey; }
  void CloseDatabase() override;

  // With the database closed the key becomes -1 and the setting keeps the
  // user's last choice; everything else runs as for a key without a row.
  // When the key changes, the tool windows drop what they read before the
  // vehicle-changed notification.
  void SelectVehicle(int32_t key) override;
  void ApplyVehicleOptions() override;
  // The worker loads the current vehicle's parameter set (or the
  // placeholder vehicle's).
  void PostSelectVehicleCommand();
  void NotifyVehicleChanged() override;
  void ShowVehicleManagerDialog(bool postReadVin) override;

  // Runs the settings dialog on the row of key (or a new row); after OK
  // writes it and answers true. A new row's key comes back in key.
  bool AddOrUpdateVehicle(wxWindow* parent, int32_t& key, bool add);
  // Writes the dialog's fields: a new row, or the row of key. The first
  // failed write stops, is shown, and answers false; earlier writes stay.
  bool WriteVehicleSettings(wxWindow* parent, int32_t& key, bool add, const VehicleSettingsFields& fields);
  // The code of the last write that AddOrUpdateVehicle or DeleteVehicle
  // made (0 also when the user cancelled).
  uint32_t GetLastWriteStatus() const { return m_lastWriteStatus; }
  bool DeleteVehicle(wxWindow* parent, int32_t key, bool deleteAssociatedData);

  uint32_t SetLastDiagnosticTime(int32_t key) override;
  // "Never", or the local date and time ("%b %d %Y %I:%M %p").
  wxString GetLastDiagnosticTimeText(int32_t key);
  wxString GetVehicleDescription(int32_t key) override;
  int32_t ChooseVehicle(const wxString& message) override;

  // The key has a row (false for -1 and with the database closed).
  bool IsValidVehicleKey(int32_t key);
  VehicleManagerPort& GetPort() { return *m_port; }

 private:
  // The row's settings, read for the dialog; failed reads stay empty or 0.
  VehicleSettingsFields ReadVehicleSettings(int32_t key);
  void LogSelectedVehicle();
  void LoadVehicleDocuments();
  void PostUpdatePidInfoCommand();
  void ShowError(wxWindow* parent, const wxString& message);

  std::unique_ptr<VehicleManagerPort> m_port;
  ShellContext& m_shell;
  int32_t m_currentKey = -1;
  uint32_t m_lastWriteStatus = TARNVIK_SUCCESS;
};

// The creator the program's entry registers with the shell.
std::unique_ptr<VehicleManagerInterface> CreateProgramVehicleManager(ShellContext& shell);
