// Request/response round trips through the pass-thru driver and the simulated
// vehicle's pass-thru library, with every ECU answering at once. The wall
// time per iteration gives round trips per second; the process CPU time per
// iteration covers the engine, the driver and the library together.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiProtocol.h"
#include "engine/interfaces/j2534/ObdiiInterfaceJ2534.h"
#include "foundation/YFolders.h"

namespace {

void RoundTrip(benchmark::State& state, const char* vehicle, ObdiiProtocol protocol) {
  // An empty HOME, so that only the data folder's simulated device is listed.
  char home[] = "/tmp/benchj2534XXXXXX";
  if (!mkdtemp(home)) {
    state.SkipWithError("cannot create a temporary HOME");
    return;
  }
  const char* oldHome = getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", home, 1);
  setenv("VEXDRAL_SIM_CONFIG", vehicle, 1);
  YSetProgramDataFolderForTesting(VEXDRAL_BUILD_DATA_DIR);
  {
    ObdiiContext context;
    ObdiiInterfaceJ2534 link("J2534");
    link.SetContext(&context);
    if (link.OpenConnection(protocol) != OBDII_STATUS_SUCCESS) {
      state.SkipWithError("cannot connect to the simulated vehicle");
    } else {
      // Every ECU answers; the wait ends with the engine ECU's answer.
      link.SetExpectedResponseCount(1);
      for (auto _ : state) {
        ObdiiJ1979Message request(0x01, 0x0C);
        request.SetValidProtocols(link.GetProtocol());
        ObdiiMessage response;
        if (!link.SendMessage(request, true) || !link.ReceiveResponse(request, response, 1000) ||
            response.GetDataByteCount() < 2 || response.GetDataByte(1) != 0x0C) {
          state.SkipWithError("no answer");
          break;
        }
        link.ClearReceivedMessages();
        benchmark::DoNotOptimize(response);
      }
      state.counters["round trips/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
      link.CloseConnection();
    }
  }
  YSetProgramDataFolderForTesting(YString());
  if (oldHome) {
    setenv("HOME", savedHome.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
  rmdir(home);
}

void BM_J2534RoundTripCan(benchmark::State& state) {
  RoundTrip(state, "bus=can11; delay=0", OBDII_PROTOCOL_OBDII_ISO15765_11BIT_500);
}
BENCHMARK(BM_J2534RoundTripCan)->UseRealTime()->MeasureProcessCPUTime();

void BM_J2534RoundTripJ1850Vpw(benchmark::State& state) {
  RoundTrip(state, "bus=j1850vpw; delay=0", OBDII_PROTOCOL_OBDII_J1850VPW);
}
BENCHMARK(BM_J2534RoundTripJ1850Vpw)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
