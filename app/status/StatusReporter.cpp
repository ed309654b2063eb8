#include "app/status/StatusReporter.h"

#include <atomic>
#include <mutex>

#include <wx/thread.h>

#include "app/status/DebugLog.h"
#include "app/events/EventTargets.h"
#include "app/events/VexdralEvents.h"
#include "foundation/YTime.h"

namespace {

std::atomic<int64_t> g_nextKey{1};
// Held while a reporter reads the store, so the store is not removed under it.
std::mutex g_storeLock;
const StatusEntryStore* g_store = nullptr;

}  // namespace

void SetStatusEntryStore(const StatusEntryStore* store) {
  std::lock_guard<std::mutex> hold(g_storeLock);
  g_store = store;
}

StatusReporter::StatusReporter(const YString& description, bool mayCancel) {
  LogMessage("%s", description.c_str());
  m_entry.description = description;
  m_entry.mayCancel = mayCancel;
  m_entry.key = g_nextKey++;
  m_entry.startMs = YTimeGetMonotonicMs();
  Send(true);
}

StatusReporter::StatusReporter(const YString& description, int32_t range, int32_t value, bool mayCancel) {
  LogMessage("%s", description.c_str());
  m_entry.description = description;
  m_entry.mayCancel = mayCancel;
  m_entry.showProgress = true;
  m_entry.progressRange = range;
  m_entry.progressValue = value;
  m_entry.key = g_nextKey++;
  m_entry.startMs = YTimeGetMonotonicMs();
  Send(true);
}

StatusReporter::~StatusReporter() { Send(false); }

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

bool StatusReporter::IsCancelled() const {
  std::lock_guard<std::mutex> hold(g_storeLock);
  return g_store && g_store->GetEntry(m_entry).cancelRequested;
}

void StatusReporter::Update() {
  m_entry.cancelRequested = IsCancelled();
  Send(true);
}

void StatusReporter::Send(bool show) {
  StatusUpdateEvent event(m_entry, show);
  if (wxThread::IsMain())
    ProcessOnMainWindow(event);
  else
    PostToMainWindow(event);
}
