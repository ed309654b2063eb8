// The PID configuration tab's work on a new PID list, without its window:
// the list rebuilt from an empty tab (filter, sort by unique id) and the
// search choices built, for 400 and 10000 PIDs. Beside it, the floor: every
// record copied out of the PID selection and the copies sorted by unique id.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/config/PidSelection.h"
#include "ui/parameters/PidConfigList.h"

namespace {

// Records in a shuffled order, as an engine lists generic, manufacturer and
// script PIDs: a few categories, types and manufacturers, every tenth PID
// unsupported, one in fifty internal.
void FillSelection(PidSelection& selection, uint32_t count) {
  const char* const categories[] = {"Engine", "Transmission", "Fuel", "Emissions", "Body"};
  const char* const manufacturers[] = {"", "GM", "Ford", "Toyota"};
  const uint32_t types[] = {100, 110, 111, 2, 10000};
  std::unique_ptr<PidInfoRecord[]> records(new PidInfoRecord[count]);
  std::vector<uint32_t> order(count);
  for (uint32_t i = 0; i < count; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(42));
  for (uint32_t i = 0; i < count; ++i) {
    PidInfoRecord& record = records[i];
    std::memset(&record, 0, sizeof record);
    const uint32_t n = order[i];
    char text[64];
    std::snprintf(text, sizeof text, "MFR.P%05u", n);
    SetPidInfoText(record.uniqueId, text);
    std::snprintf(text, sizeof text, "Parameter number %u", n);
    SetPidInfoText(record.name, text);
    SetPidInfoText(record.category, n % 50 == 0 ? "Internal" : categories[n % 5]);
    SetPidInfoText(record.manufacturer, manufacturers[n % 4]);
    SetPidInfoText(record.englishUnits, "psi");
    SetPidInfoText(record.metricUnits, "kPa");
    record.parameterType = types[n % 5];
    record.supported = n % 10 != 0;
    record.priority = 1 + n % 3;
  }
  selection.SetPidInfoList(count, std::move(records));
}

void BM_PidListChanged(benchmark::State& state) {
  PidSelection selection;
  FillSelection(selection, uint32_t(state.range(0)));
  for (auto _ : state) {
    PidConfigList list(&selection);
    const PidConfigList::RebuildResult rebuilt = list.Rebuild();
    const PidConfigList::SearchChoices choices = list.BuildSearchChoices();
    benchmark::DoNotOptimize(rebuilt.changed);
    benchmark::DoNotOptimize(choices.texts.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PidListChanged)->Arg(400)->Arg(10000);

void BM_CopyAndSortById(benchmark::State& state) {
  PidSelection selection;
  FillSelection(selection, uint32_t(state.range(0)));
  for (auto _ : state) {
    std::vector<PidInfoRecord> records(selection.GetPidInfoCount());
    for (uint32_t i = 0; i < records.size(); ++i) selection.GetPidInfo(i, records[i]);
    std::sort(records.begin(), records.end(), [](const PidInfoRecord& a, const PidInfoRecord& b) {
      return std::strcmp(a.uniqueId, b.uniqueId) < 0;
    });
    benchmark::DoNotOptimize(records.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopyAndSortById)->Arg(400)->Arg(10000);

}  // namespace
