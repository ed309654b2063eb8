/*
 * Polls the settings document on a timer, comparing its serialized text with the last text saved.
 */
#include "app/config/SettingsAutoSave.h"

#include <wx/intl.h>

#include "app/base/FileFailure.h"
#include "app/config/AppSettings.h"
#include "app/status/DebugLog.h"

SettingsAutoSave::SettingsAutoSave(AppSettings& settings, int intervalMs) : m_settings(settings), m_timer(this) {
  m_written = Serialize();
  Bind(wxEVT_TIMER, &SettingsAutoSave::OnTimer, this);
  m_timer.Start(intervalMs);
}

SettingsAutoSave::~SettingsAutoSave() { m_timer.Stop(); }

YString SettingsAutoSave::Serialize() {
  // The settings mutex keeps other threads from changing the document halfway through; it is
  // released before any saving starts.
  YMutexLocker hold(*m_settings.GetMutex());
  YString text;
  m_settings.GetDocument()->SaveString(text);
  return text;
}

bool SettingsAutoSave::SaveIfChanged() {
  const YString now = Serialize();
  if (now == m_written) return false;
  if (!m_settings.Save()) {
    const wxString failure =
        DescribeSaveFailure(_("Failed to save application configuration file!"), m_settings.GetFilePath());
    if (!m_failureLogged) LogError("%s", failure.utf8_str().data());
    m_failureLogged = true;
    return false;
  }
  // Stores the text taken before Save, so a change made in between still differs at the next tick
  // and is saved then.
  m_written = now;
  m_failureLogged = false;
  return true;
}

void SettingsAutoSave::OnTimer(wxTimerEvent&) { SaveIfChanged(); }
