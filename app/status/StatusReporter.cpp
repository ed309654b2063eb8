/*
 * Keeps a task's own copy of its status entry and publishes the whole copy to the board after each
 * change. Start adds it, the setters change it and go through Update, and End takes it off. The
 * cancel request travels the other way, read from the shared place.
 */
#include "app/status/StatusReporter.h"

#include <wx/thread.h>

#include "app/status/DebugLog.h"
#include "foundation/YTime.h"

StatusReporter::StatusReporter(const YString& description, bool mayCancel) { Start(description, mayCancel); }

StatusReporter::StatusReporter(const YString& description, int32_t range, int32_t value, bool mayCancel) {
  m_entry.showProgress = true;
  m_entry.progressRange = range;
  m_entry.progressValue = value;
  Start(description, mayCancel);
}

void StatusReporter::Start(const YString& description, bool mayCancel) {
  LogMessage("%s", description.c_str());
  m_entry.description = description;
  m_entry.mayCancel = mayCancel;
  m_entry.startMs = YTimeGetMonotonicMs();
  m_entry.fromGuiThread = wxThread::IsMain();
  // Add also writes the new key into m_entry. Each Update overwrites the board's whole entry, so
  // without that key the task could no longer be found.
  m_place = StatusBoard::Get().Add(m_entry);
}

StatusReporter::~StatusReporter() { End(); }

void StatusReporter::End() {
  if (m_ended) return;
  m_ended = true;
  StatusBoard::Get().Remove(*m_place);
}

void StatusReporter::SetDescription(const YString& text) {
  if (m_entry.description != text) LogDebug("STATUS: %s", text.c_str());
  m_entry.description = text;
  Update();
}

void StatusReporter::SetProgress(int32_t value, int32_t range) {
  if (range != -1) m_entry.progressRange = range;
  m_entry.progressValue = value;
  Update();
}

void StatusReporter::StepProgress() {
  ++m_entry.progressValue;
  Update();
}

void StatusReporter::ShowProgress() {
  m_entry.showProgress = true;
  Update();
}

void StatusReporter::HideProgress() {
  m_entry.showProgress = false;
  Update();
}

bool StatusReporter::IsCancelled() const { return m_place->IsCancelRequested(); }

void StatusReporter::Update() {
  // Done even after End, which keeps m_place, so GetEntry still shows the request.
  m_entry.cancelRequested = IsCancelled();
  // An ended entry shown again would stand in the status window for good.
  if (m_ended) return;
  StatusBoard::Get().Update(*m_place, m_entry);
}
