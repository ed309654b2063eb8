#pragma once
// The vector dashboard engine's file prompt in windows: the password entry
// dialog, the error message box and the busy cursor. GUI thread only.
#include "vector-dashboard/KelvoFilePrompt.h"

class KelvoFileDialogs : public KelvoFilePrompt {
 public:
  // A password entry dialog without parent, centred on the screen, starting
  // empty; false when it was cancelled.
  bool AskPassword(const YString& message, const YString& caption, YString& entry) override;
  void ShowError(const YString& message, const YString& caption) override;
  void SetBusy(bool busy) override;
};
