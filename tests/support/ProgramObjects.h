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

// What get returns of the program's shell context; null without the
// program's application object.
template <typename T>
T* FromProgramShell(T* (ShellContext::*get)()) {
  VexdralApp* app = GetProgramApp();
  return app ? (app->GetShell().*get)() : nullptr;
}

inline PidSelection* GetPidSelection() { return FromProgramShell(&ShellContext::GetPidSelection); }
inline LogFileDocument* GetLogFileDocument() { return FromProgramShell(&ShellContext::GetLogFileDocument); }
inline VehicleManagerInterface* GetVehicleManager() { return FromProgramShell(&ShellContext::GetVehicleManager); }
