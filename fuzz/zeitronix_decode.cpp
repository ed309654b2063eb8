// Zeitronix frame decoding: the input is bursts of the module's bytes (see
// FuzzAuxInput.h). Fewer than a frame's 14 bytes ever wait in the buffer,
// and every value is a finite number.
#include "FuzzAuxInput.h"
#include "engine/auxinputs/ObdiiAuxInputZeitronix.h"
#include "engine/auxinputs/ObdiiPidAuxInputZeitronix.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzAuxInputInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAuxInputBursts<ObdiiAuxInputZeitronix>(data, size,
                                             [](ObdiiAuxInputZeitronix& ztx, const std::vector<uint8_t>&) {
                                               FUZZ_CHECK(ztx.GetBufferedByteCount() < 14);
                                               FuzzCheckPids<ObdiiPidAuxInputZeitronix>(ztx.GetContext());
                                             });
  return 0;
}
