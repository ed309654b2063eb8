#pragma once
// What the application shell needs of the program's current-vehicle object,
// the vehicle manager: the user's vehicle database and the key of the
// selected vehicle, with the operations the main window runs on them. The
// vehicle windows implement it; the program's entry registers its creator,
// so the shell includes nothing of them. GUI thread only.
#include <cstdint>
#include <memory>

#include <wx/string.h>

class ShellContext;
class TarnvikDatabase;
class wxWindow;

class VehicleManagerInterface {
 public:
  virtual ~VehicleManagerInterface() = default;

  virtual TarnvikDatabase& GetDatabase() = 0;
  // -1 when no vehicle is selected; not checked against the database.
  virtual int32_t GetCurrentVehicleKey() const = 0;

  virtual void CloseDatabase() = 0;

  virtual void SelectVehicle(int32_t key) = 0;
  // Hands the current vehicle's connection options to the worker.
  virtual void ApplyVehicleOptions() = 0;
  // Every tool window reloads what it shows of the vehicle.
  virtual void NotifyVehicleChanged() = 0;
  // Runs the vehicle list; after OK selects its vehicle and, while connected
  // and with the flag set, has the worker read the VIN again.
  virtual void ShowVehicleManagerDialog(bool postReadVin) = 0;
  // Stores the current time as the vehicle's last diagnosis; the write's code.
  virtual uint32_t SetLastDiagnosticTime(int32_t key) = 0;
  // "year make model type (owner)", or "Invalid Vehicle".
  virtual wxString GetVehicleDescription(int32_t key) = 0;
  // Lets the user pick a vehicle from a list; -1 when none was picked.
  virtual int32_t ChooseVehicle(const wxString& message) = 0;
};

using VehicleManagerCreator = std::unique_ptr<VehicleManagerInterface> (*)(ShellContext& shell);
void SetVehicleManagerCreator(VehicleManagerCreator creator);
// A new object from the registered creator: closed, key -1. Null when no
// creator is registered.
std::unique_ptr<VehicleManagerInterface> CreateVehicleManager(ShellContext& shell);
