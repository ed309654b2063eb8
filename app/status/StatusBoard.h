#pragma once
// The status entries of the tasks that run, shared between the threads that
// report them and the status window on the GUI thread. A reporter writes its
// entry here and reads its cancel request back without ever waiting for the
// GUI: the board's lock guards copies of entries only, never a toolkit call,
// and a cancel request is an atomic flag.
//
// The main window hears of each task's start and end as EVT_STATUS_UPDATE
// (processed at once on the GUI thread, queued from the others), in order
// with what the task posts between them. Of the changes in between, only the
// first after the status window last took the entries is queued; later ones
// overwrite what the board holds until the window takes it again. The latest
// text and step win, and the main window's queue holds at most one such
// update, so that no result waits behind a train of them.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "app/events/StatusEntry.h"

class StatusBoard {
 public:
  // One reporter's place on the board.
  class Place {
   public:
    bool IsCancelRequested() const { return m_cancelRequested.load(); }

   private:
    friend class StatusBoard;
    explicit Place(const StatusEntry& entry) : m_entry(entry) {}
    StatusEntry m_entry;
    std::atomic<bool> m_cancelRequested{false};
  };

  // The program's one board.
  static StatusBoard& Get();

  // Any thread: a task starts with entry, which gets a key of its own here.
  std::shared_ptr<Place> Add(StatusEntry& entry);
  // Any thread: place's entry becomes entry; a cancel once requested stays.
  void Update(Place& place, const StatusEntry& entry);
  void Remove(Place& place);

  // GUI thread: the entries of the running tasks, oldest first. A change
  // after this is announced again.
  std::vector<StatusEntry> Take();
  // GUI thread: asks the task with the key to stop, when it may be cancelled.
  void RequestCancel(int64_t key);

 private:
  // queueAlways: a start or an end, which the main window hears of in order;
  // else a change that Update found due.
  void Announce(const StatusEntry& entry, bool live, bool queueAlways);

  std::mutex m_lock;
  std::vector<std::shared_ptr<Place>> m_places;
  int64_t m_nextKey = 1;
  // A change queued to the main window that the status window has not yet
  // taken the board for.
  std::atomic<bool> m_announced{false};
};
