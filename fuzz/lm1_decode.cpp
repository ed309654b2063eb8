// LM-1/LC-1 packet decoding: the input is bursts of the meter's bytes (see
// FuzzAuxInput.h). A packet never holds more words than its burst brought,
// and every value is a finite number.
#include "FuzzAuxInput.h"
#include "engine/auxinputs/ObdiiAuxInputLM1.h"
#include "engine/auxinputs/ObdiiPidAuxInputLM1.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzAuxInputInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t largest = 0;
  FuzzAuxInputBursts<ObdiiAuxInputLM1>(data, size, [&](ObdiiAuxInputLM1& lm1, const std::vector<uint8_t>& burst) {
    largest = std::max(largest, burst.size());
    FUZZ_CHECK(lm1.GetPacket().size() <= largest / 2);
    FuzzCheckPids<ObdiiPidAuxInputLM1>(lm1.GetContext());
  });
  return 0;
}
