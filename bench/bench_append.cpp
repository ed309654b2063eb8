// Appending one item at a time: the program's own containers beside the
// standard ones. Each iteration fills a fresh container with 10^6 items.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/YArrayNumeric.h"
#include "foundation/YString.h"

namespace {

// Times the same fill on YArrayUint32 and std::vector, then on YString and std::string, so that
// each pair differs only in its container. Nothing is reserved beforehand and the container lives
// inside the timed loop, so its growth and its destruction count too.
const uint32_t kItems = 1000000;

void ArrayUint32Add(benchmark::State& state) {
  for (auto _ : state) {
    YArrayUint32 a;
    for (uint32_t i = 0; i < kItems; ++i) a.Add(i);
    // Using an element afterwards keeps the compiler from dropping the fill as unused work.
    benchmark::DoNotOptimize(a.GetAt(0));
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(ArrayUint32Add)->Unit(benchmark::kMillisecond);

void VectorUint32PushBack(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < kItems; ++i) v.push_back(i);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(VectorUint32PushBack)->Unit(benchmark::kMillisecond);

void YStringAppendChar(benchmark::State& state) {
  for (auto _ : state) {
    YString s;
    // The letters repeat after 26 items: item 25 is 'z' and item 26 is 'a' again.
    for (uint32_t i = 0; i < kItems; ++i) s.Append(static_cast<char>('a' + i % 26));
    benchmark::DoNotOptimize(s.c_str());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(YStringAppendChar)->Unit(benchmark::kMillisecond);

void StdStringPushBack(benchmark::State& state) {
  for (auto _ : state) {
    std::string s;
    for (uint32_t i = 0; i < kItems; ++i) s.push_back(static_cast<char>('a' + i % 26));
    benchmark::DoNotOptimize(s.data());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(StdStringPushBack)->Unit(benchmark::kMillisecond);

}  // namespace
