#pragma once
// One status entry as a reporter announces it and the status dialog shows
// it: a value record kept on the status board (StatusBoard), copied whole
// from there into the status events and the dialog.
#include <cstdint>

#include "foundation/YString.h"

struct StatusEntry {
  bool showProgress = false;
  bool mayCancel = false;
  bool showElapsed = false;
  bool showEstimated = false;  // only together with showProgress
  bool showRemaining = false;  // only together with showProgress
  YString description;         // may hold "\n" for a second line
  int32_t progressRange = 0;   // the value that means 100 %
  int32_t progressValue = 0;
  bool cancelRequested = false;  // set by StatusBoard::RequestCancel
  // The entry's identity, unique per reporter in this process; 0 is no entry.
  int64_t key = 0;
  // Monotonic milliseconds when the reporter was constructed.
  int64_t startMs = 0;
  // The task runs on the GUI thread: its event loop waits for the task, so
  // the status window shows it at once rather than after a while.
  bool fromGuiThread = false;
};
