// The gate that paces a fast producer's events to the GUI.
#include "app/events/QueueGate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Below the limit tickets come at once; a copy shares its ticket, which goes
// back with the last copy.
TEST(QueueGate, HandsOutTicketsAndTakesThemBackWithTheirLastCopy) {
  QueueGate gate(3);
  QueueTicket first = gate.Enter(milliseconds(0));
  QueueTicket copy = first;
  QueueTicket second = gate.Enter(milliseconds(0));
  EXPECT_EQ(gate.Outstanding(), 2u);
  first.reset();
  EXPECT_EQ(gate.Outstanding(), 2u);
  copy.reset();
  EXPECT_EQ(gate.Outstanding(), 1u);
  second.reset();
  EXPECT_EQ(gate.Outstanding(), 0u);
}

// Once the limit is out the gate stays shut until every ticket is back,
// not just one: the consumer gets to empty its queue.
TEST(QueueGate, AFullGateOpensOnlyWhenEveryTicketIsBack) {
  QueueGate gate(2);
  std::vector<QueueTicket> out{gate.Enter(milliseconds(0)), gate.Enter(milliseconds(0))};
  std::thread consumer([&out] {
    std::this_thread::sleep_for(milliseconds(50));
    out[0].reset();
    std::this_thread::sleep_for(milliseconds(50));
    out[1].reset();
  });
  const auto start = Clock::now();
  QueueTicket next = gate.Enter(milliseconds(10000));
  const auto waited = Clock::now() - start;
  consumer.join();
  EXPECT_GE(waited, milliseconds(100));
  EXPECT_LT(waited, milliseconds(5000));
  EXPECT_EQ(gate.Outstanding(), 1u);
}

// A consumer that has stopped does not hold the producer for longer than
// its patience; tickets outlive their gate.
TEST(QueueGate, AShutGateLetsThroughAfterThePatience) {
  QueueTicket kept;
  {
    QueueGate gate(1);
    kept = gate.Enter(milliseconds(0));
    const auto start = Clock::now();
    QueueTicket late = gate.Enter(milliseconds(30));
    EXPECT_GE(Clock::now() - start, milliseconds(30));
    EXPECT_EQ(gate.Outstanding(), 2u);
  }
  kept.reset();
}

}  // namespace
