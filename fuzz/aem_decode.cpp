// AEM UEGO line decoding: the input is bursts of the controller's text (see
// FuzzAuxInput.h). An air/fuel ratio is never below 5 and a lambda never 5
// or more, and both stay finite.
#include "FuzzAuxInput.h"
#include "engine/auxinputs/ObdiiAuxInputAEM.h"
#include "engine/auxinputs/ObdiiPidAuxInputAEM.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzAuxInputInitialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzAuxInputBursts<ObdiiAuxInputAEM>(data, size, [](ObdiiAuxInputAEM& aem, const std::vector<uint8_t>&) {
    FUZZ_CHECK(aem.GetAfr() == 0 || aem.GetAfr() >= 5);
    FUZZ_CHECK(aem.GetLambda() >= 0 && aem.GetLambda() < 5);
    FuzzCheckPids<ObdiiPidAuxInputAEM>(aem.GetContext());
  });
  return 0;
}
