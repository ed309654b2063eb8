#pragma once
// The objects of the program under test, for the tests and benchmarks that
// run the whole program: reached through its application object, its shell
// context and its main window, as the program hands them to its windows.
// Null without the program's application object or its main window.
#include <wx/app.h>

#include "app/config/ConfigurationData.h"
#include "app/config/ConfigurationDocument.h"
#include "app/shell/VexdralApp.h"
#include "app/shell/VexdralFrame.h"
#include "app/toolwindows/ShellContext.h"
#include "foundation/YString.h"

inline VexdralApp* GetProgramApp() { return dynamic_cast<VexdralApp*>(wxTheApp); }

inline VexdralFrame* GetMainFrame() {
  VexdralApp* app = GetProgramApp();
  return app ? app->GetMainFrame() : nullptr;
}

inline AppSettings* GetAppSettings() {
  VexdralApp* app = GetProgramApp();
  return app ? &app->GetSettings() : nullptr;
}

inline ConfigurationData* GetConfigurationData() {
  VexdralFrame* frame = GetMainFrame();
  ConfigurationDocument* document = frame ? frame->GetConfigurationDocument() : nullptr;
  return document ? &document->GetData() : nullptr;
}

inline ConnectionSettings* GetConnectionSettings() {
  ConfigurationData* data = GetConfigurationData();
  return data ? &data->GetConnectionSettings() : nullptr;
}

inline VehicleInfoData* GetVehicleInfoData() {
  ConfigurationData* data = GetConfigurationData();
  return data ? &data->GetVehicleInfoData() : nullptr;
}

inline PidSelection* GetPidSelection() {
  VexdralApp* app = GetProgramApp();
  return app ? app->GetShell().GetPidSelection() : nullptr;
}

inline LogFileDocument* GetLogFileDocument() {
  VexdralApp* app = GetProgramApp();
  return app ? app->GetShell().GetLogFileDocument() : nullptr;
}

inline VehicleManagerInterface* GetVehicleManager() {
  VexdralApp* app = GetProgramApp();
  return app ? app->GetShell().GetVehicleManager() : nullptr;
}

inline VehicleModuleInfo* GetVehicleModuleInfo() {
  VexdralApp* app = GetProgramApp();
  return app ? app->GetShell().GetVehicleModuleInfo() : nullptr;
}

inline VehiclePidInfo* GetVehiclePidInfo() {
  VexdralApp* app = GetProgramApp();
  return app ? app->GetShell().GetVehiclePidInfo() : nullptr;
}

inline YString GetVehiclePidInfoText() {
  VexdralApp* app = GetProgramApp();
  return app ? app->GetShell().GetVehiclePidInfoText() : YString();
}
