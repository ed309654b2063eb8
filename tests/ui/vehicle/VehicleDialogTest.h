#pragma once
// The vehicle dialogs' tests run in an empty home folder; the dialogs read
// and write the settings of the shell context they are given, a fresh
// settings document for every test.
#include <gtest/gtest.h>

#include <wx/dialog.h>

#include "app/config/AppSettings.h"
#include "tests/support/FakeShellContext.h"

// False without a display.
bool StartVehicleDialogTests();

class VehicleDialogTest : public testing::Test {
 protected:
  void SetUp() override;
  AppSettings& Settings() { return settings_; }

  AppSettings settings_;
  FakeShellContext shell_;
};

#define SKIP_WITHOUT_VEHICLE_DIALOGS() \
  if (!StartVehicleDialogTests()) GTEST_SKIP() << "no display"

// Sends the Escape key to the dialog as a user's key press would arrive.
void PressEscape(wxDialog& dialog);
