// The calculator's keys in any order: each input byte is one press of the
// 42 keys or the Inv and Hyp boxes (the byte modulo 44). No sequence traps,
// hangs or reaches undefined behaviour; after every key the display holds at
// most 40 characters, and a display the key wrote reads back as the number
// the calculator holds (digits, the point and MC neither read nor write it;
// a division by zero shows its message instead of a number).
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzCommon.h"
#include "ui/performance/CalculatorRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CalculatorState state;
  for (size_t i = 0; i < size; ++i) {
    const auto key = CalculatorKey(data[i] % kCalculatorKeyCount);
    PressCalculatorKey(state, key);
    FUZZ_CHECK(state.display.size() <= kCalculatorDisplayLimit);
    const char* label = GetCalculatorKeyInfo(key).label;
    const bool typed = (label[0] >= '0' && label[0] <= '9' && !label[1]) || key == CalculatorKey::Point;
    if (typed || key == CalculatorKey::MemoryClear || state.error) continue;
    const double shown = ReadCalculatorDisplay(state.display);
    FUZZ_CHECK((std::isnan(shown) && std::isnan(state.value)) || shown == state.value);
  }
  return 0;
}
