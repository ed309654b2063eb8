#pragma once
// Bounds how many events of one stream a fast producer keeps queued for the
// GUI. The toolkit's pending-event pass runs until the queue is empty, so a
// thread that posts faster than the GUI handles would keep that pass going
// for ever, with the queue growing all the while. A producer enters the gate
// for every event and lets the event carry the ticket; the ticket is given
// back when the event's last copy is gone. Once the limit of tickets is out,
// the gate stays shut until every one is back: the GUI empties its queue,
// ends its pass and gets to paint and to its timers before the next burst.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

// Held by an event while it waits in the queue; empty for an event that
// passed no gate.
using QueueTicket = std::shared_ptr<const void>;

class QueueGate {
 public:
  explicit QueueGate(size_t limit);

  // Waits while the gate is shut, at most `patience` (a GUI that has stopped
  // handling events must not hold the producer up for ever), then hands out
  // a ticket.
  QueueTicket Enter(std::chrono::milliseconds patience);
  size_t Outstanding() const;

 private:
  struct State {
    std::mutex lock;
    std::condition_variable reopened;
    size_t outstanding = 0;
    bool shut = false;
  };
  const size_t m_limit;
  // Tickets may outlive the gate: they keep its state alive.
  std::shared_ptr<State> m_state = std::make_shared<State>();
};
