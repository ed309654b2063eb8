#pragma once
// Writes the settings file soon after a setting changed, not only at a clean
// exit, so that a program that is killed still remembers what the person
// chose (the selected vehicle, the answers "Don't show this message again").
// On each tick of a timer the document is compared with what was last
// written and saved (atomically, as AppSettings::Save does) when it differs:
// a burst of changes is written once, and nothing is written while nothing
// changes.
#include <wx/event.h>
#include <wx/timer.h>

#include "foundation/YString.h"

class AppSettings;

class SettingsAutoSave : public wxEvtHandler {
 public:
  // The document as loaded counts as written; the timer starts.
  explicit SettingsAutoSave(AppSettings& settings, int intervalMs = kIntervalMs);
  ~SettingsAutoSave() override;

  // Saves when the document differs from what was last written; true when
  // it saved. A failed save is written to the debug log, once until a save
  // succeeds again, and tried again at the next tick.
  bool SaveIfChanged();

  static constexpr int kIntervalMs = 1000;

 private:
  void OnTimer(wxTimerEvent& event);
  YString Serialize();

  AppSettings& m_settings;
  wxTimer m_timer;
  YString m_written;
  bool m_failureLogged = false;
};
