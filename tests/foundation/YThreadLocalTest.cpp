/*
 * Checks that a YThreadLocal gives each thread one instance, made on its first Get, and that
 * DestroyAll releases them. A small subclass numbers the instances, so that creation count and
 * destruction order can be read off.
 */
#include "foundation/YThreadLocal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

// Hands out numbered instances and remembers what it destroyed.
class Counter : public YThreadLocal {
 public:
  // DestroyAll has to run here: once this destructor is over, the overrides below and the list
  // they fill are gone.
  ~Counter() override { DestroyAll(); }
  int created = 0;
  std::vector<int> destroyed;

 protected:
  void* CreateInstance() override { return new int(++created); }
  void DestroyInstance(void* instance) override {
    destroyed.push_back(*static_cast<int*>(instance));
    delete static_cast<int*>(instance);
  }
};

TEST(YThreadLocalTest, EachThreadKeepsItsOwnInstance) {
  Counter counter;
  void* mine = counter.Get();
  EXPECT_EQ(counter.Get(), mine);

  const int threads = 8;
  std::vector<void*> first(threads), second(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    // t is captured by value because the loop changes it. Each worker writes only its own slots,
    // so the vectors need no lock.
    workers.emplace_back([&, t] {
      first[t] = counter.Get();
      std::this_thread::yield();
      second[t] = counter.Get();
    });
  }
  for (auto& w : workers) w.join();

  std::set<void*> distinct{mine};
  for (int t = 0; t < threads; ++t) {
    EXPECT_EQ(first[t], second[t]);
    distinct.insert(first[t]);
  }
  EXPECT_EQ(distinct.size(), size_t(threads + 1));
  EXPECT_EQ(counter.created, threads + 1);
}

TEST(YThreadLocalTest, DestroyAllEmptiesInOrderAndStartsAfresh) {
  Counter counter;
  EXPECT_EQ(*static_cast<int*>(counter.Get()), 1);
  std::thread([&] { counter.Get(); }).join();
  counter.DestroyAll();
  // Instance 2 outlived its thread: destroyed at thread exit, it would come first in this list.
  EXPECT_EQ(counter.destroyed, (std::vector<int>{1, 2}));
  EXPECT_EQ(*static_cast<int*>(counter.Get()), 3);
  counter.DestroyAll();
  EXPECT_EQ(counter.destroyed.size(), 3u);
  counter.DestroyAll();
  EXPECT_EQ(counter.destroyed.size(), 3u);
}

}  // namespace
