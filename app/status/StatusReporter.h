#pragma once
// A scoped status entry: a long task on any thread constructs one on its
// stack; the status window shows it while it lives and the task polls
// IsCancelled. The entry lives on the status board (StatusBoard.h), which
// tells the main window of every change; a reporter never waits for the GUI.
//
// Each reporter gets a key of its own and its own monotonic start time, so
// reporters started within one second never share an entry.
//
// The task ends when the reporter dies, or earlier through End: a task ends
// its entry before it says its result (posts it or shows a message), so that
// the status window and the status bar have let go of it when the result is
// shown.
#include <cstdint>
#include <memory>

#include "app/events/StatusEntry.h"
#include "app/status/StatusBoard.h"
#include "foundation/YString.h"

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
  // Takes the cancel request into the entry and publishes it; nothing once
  // the task has ended.
  void Update();
  // The task has ended: the status window and the status bar let go of its
  // entry now. A cancel requested before stays readable.
  void End();

  const StatusEntry& GetEntry() const { return m_entry; }

 private:
  void Start(const YString& description, bool mayCancel);

  StatusEntry m_entry;
  std::shared_ptr<StatusBoard::Place> m_place;
  bool m_ended = false;
};
