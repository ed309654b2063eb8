#pragma once
// What the dashboard file reader shows the user: the password prompt, the
// error message after a wrong entry and the busy cursor over a load or
// save. The engine knows no windows; the host installs its implementation
// at start-up. Without one, a password prompt counts as cancelled and
// nothing is shown. GUI thread only.
#include "foundation/YString.h"

class KelvoFilePrompt {
 public:
  virtual ~KelvoFilePrompt() = default;
  // Asks for a password with the (translated) message and caption; false
  // when the user cancelled.
  virtual bool AskPassword(const YString& message, const YString& caption, YString& entry) = 0;
  // An error message with its caption, an OK button and an error icon.
  virtual void ShowError(const YString& message, const YString& caption) = 0;
  // The busy cursor on or off; calls pair up.
  virtual void SetBusy(bool busy) = 0;
};

// Installs the prompt, which the caller keeps alive while it is installed;
// null removes it.
void Kelvo_SetFilePrompt(KelvoFilePrompt* prompt);
// The installed prompt, or null.
KelvoFilePrompt* Kelvo_GetFilePrompt();
