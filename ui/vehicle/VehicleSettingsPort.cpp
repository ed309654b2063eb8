/*
 * Gives the vehicle settings dialog a single place to post its worker requests and to keep the
 * last owner name. An installed port takes precedence; otherwise a built-in one forwards to the
 * worker thread and the application's settings.
 */
#include "ui/vehicle/VehicleSettingsPort.h"

#include "app/worker/Obd2Thread.h"
#include "app/config/AppSettings.h"
#include "app/shell/VexdralApp.h"

namespace {

class WorkerPort : public VehicleSettingsPort {
 public:
  void PostCommand(const wxEvent& command) override { Obd2Thread::PostCommand(command); }
  wxString GetLastUsedOwnerName() override {
    AppSettings* settings = Settings();
    return settings ? settings->GetLastUsedOwnerName() : wxString();
  }
  void SetLastUsedOwnerName(const wxString& name) override {
    if (AppSettings* settings = Settings()) settings->SetLastUsedOwnerName(name);
  }

 private:
  // Only the program's own application object holds the settings.
  static AppSettings* Settings() {
    // The cast gives null when there is no application object or it is of another class: reading
    // then yields an empty name and writing does nothing.
    auto* app = dynamic_cast<VexdralApp*>(wxApp::GetInstance());
    return app ? &app->GetSettings() : nullptr;
  }
};

// Not owned: the installer keeps the port alive until it installs another one or null.
VehicleSettingsPort* g_installed = nullptr;

}  // namespace

VehicleSettingsPort& GetVehicleSettingsPort() {
  static WorkerPort worker;
  return g_installed ? *g_installed : worker;
}

void SetVehicleSettingsPort(VehicleSettingsPort* port) { g_installed = port; }
