#pragma once
// The vehicle dialogs read and write the program's settings through the
// application object, so their tests run under the program's own one: made
// current but not initialised (no main window), in an empty home folder,
// with a fresh settings document for every test.
#include <gtest/gtest.h>

#include <wx/dialog.h>

class AppSettings;

// False without a display.
bool StartVehicleDialogTests();

class VehicleDialogTest : public testing::Test {
 protected:
  void SetUp() override;
  AppSettings& Settings();
};

#define SKIP_WITHOUT_VEHICLE_DIALOGS() \
  if (!StartVehicleDialogTests()) GTEST_SKIP() << "no display"

// Sends the Escape key to the dialog as a user's key press would arrive.
void PressEscape(wxDialog& dialog);
