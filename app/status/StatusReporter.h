#pragma once
// A scoped status entry: a long task on any thread constructs one on its
// stack; the status dialog shows it while it lives and the task polls
// IsCancelled. Every change is sent to the main window as EVT_STATUS_UPDATE
// (processed at once on the GUI thread, queued from other threads).
//
// Each reporter gets a key of its own from a counter and its own monotonic
// start time, so reporters started within one second never share an entry.
#include <cstdint>

#include "app/events/StatusEntry.h"
#include "foundation/YString.h"

// What the status dialog stores; the reporters read their cancel flag from it.
class StatusEntryStore {
 public:
  virtual ~StatusEntryStore() = default;
  // Any thread: a copy of the stored entry with entry's key, else an empty entry.
  virtual StatusEntry GetEntry(const StatusEntry& entry) const = 0;
};

// Installed by the status dialog's owner (null removes it; the store must
// stay alive until removed).
void SetStatusEntryStore(const StatusEntryStore* store);

class StatusReporter {
 public:
  explicit StatusReporter(const YString& description, bool mayCancel = false);
  StatusReporter(const YString& description, int32_t range, int32_t value, bool mayCancel);
  ~StatusReporter();
  StatusReporter(const StatusReporter&) = delete;
  StatusReporter& operator=(const StatusReporter&) = delete;

  void SetDescription(const YString& text);
  // A range of -1 keeps the current one.
  void SetProgress(int32_t value, int32_t range = -1);
  void StepProgress();
  void ShowProgress();
  void HideProgress();
  // Any thread: whether the user asked to cancel this entry.
  bool IsCancelled() const;
  // Refreshes the cancel flag from the dialog and sends the entry.
  void Update();

  const StatusEntry& GetEntry() const { return m_entry; }

 private:
  void Send(bool show);

  StatusEntry m_entry;
};
