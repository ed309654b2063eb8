/*
 * Sets up the process for the dialog tests and gives each test default settings.
 */
#include "VehicleDialogTest.h"

#include <wx/image.h>

#include <cstdlib>
#include <string>

#include "app/base/AppIdentity.h"
#include "tests/support/GuiTest.h"

bool StartVehicleDialogTests() {
  // The static runs this once per process, and later calls return the first answer, even a false
  // one. HOME must change before the GUI starts for the start to see it.
  static const bool started = [] {
    if (!std::getenv("DISPLAY")) return false;
    static std::string home;
    char pattern[] = "/tmp/vexdral-vehicle-dialogs-XXXXXX";
    home = mkdtemp(pattern);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    if (!StartGuiForTests()) return false;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    return true;
  }();
  return started;
}

void VehicleDialogTest::SetUp() {
  SKIP_WITHOUT_VEHICLE_DIALOGS();
  settings_.ResetToDefaults(GetSettingsRootName());
  shell_.settings = &settings_;
}

void PressEscape(wxDialog& dialog) {
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_ESCAPE;
  key.SetEventObject(&dialog);
  dialog.GetEventHandler()->ProcessEvent(key);
}
