#pragma once
// Starts the GUI toolkit once for the whole test program when a display is
// there; tests that need bitmaps skip without one.
bool IsGuiStarted();

#define SKIP_WITHOUT_GUI() \
  if (!IsGuiStarted()) GTEST_SKIP() << "no display"
