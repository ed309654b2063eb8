// KSN fast-download import: the input is what the logger sends after the
// import starts, read by the KSN reader as the engine's import device until
// the download is done or the bytes are used up. Every reported frame must
// be well formed and carry the time of its place in the download.
#include <cmath>

#include "FuzzCommon.h"
#include "FuzzSerialPort.h"
#include "engine/ObdiiContext.h"
#include "engine/ObdiiTrace.h"
#include "engine/PidValue.h"
#include "engine/auxinputs/ObdiiAuxInputFactory.h"
#include "engine/auxinputs/ObdiiAuxInputKSN.h"

namespace {

void DropDebugText(uint32_t, const char* text) { FUZZ_CHECK(text); }

int32_t GoOn(double, void*) { return 1; }

bool gInFrame = false;
uint32_t gFrames = 0;

void OnLogging(uint32_t event, void* data) {
  FUZZ_CHECK(data);
  if (event == OBDII_LOGGING_FRAME_START || event == OBDII_LOGGING_FRAME_END) {
    FUZZ_CHECK(*static_cast<uint32_t*>(data) == 0);
    FUZZ_CHECK(gInFrame == (event == OBDII_LOGGING_FRAME_END));
    gInFrame = event == OBDII_LOGGING_FRAME_START;
    if (event == OBDII_LOGGING_FRAME_END) ++gFrames;
    return;
  }
  FUZZ_CHECK(event == OBDII_LOGGING_PID_VALUE && gInFrame);
  const PidValue& value = *static_cast<PidValue*>(data);
  FUZZ_CHECK(value.valueType == PID_VALUE_TYPE_NUMBER);
  FUZZ_CHECK(std::isfinite(value.englishValue) && std::isfinite(value.metricValue));
  FUZZ_CHECK(value.timeStamp == gFrames * ObdiiAuxInputKSN::kImportFrameMs);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ObdiiSetDebugPrintCallback(DropDebugText);
  ObdiiSetDebugLevel(OBDII_DEBUG_INTERNALS);
  static YVirtualClock clock;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gInFrame = false;
  gFrames = 0;
  ObdiiContext context;
  context.GetHostCallbacks().SetCallback(OBDII_HOST_LOGGING, reinterpret_cast<ObdiiHostFunction>(&OnLogging));
  context.GetHostCallbacks().SetCallback(OBDII_HOST_AUX_INPUT_PROGRESS, reinterpret_cast<ObdiiHostFunction>(&GoOn));
  FuzzSerialPort* port = new FuzzSerialPort;
  port->Put(std::vector<uint8_t>(data, data + size));
  FUZZ_CHECK(ObdiiAuxInputCreateOnPort(port, OBDII_AUX_INPUT_KSN, &context, true) == OBDII_STATUS_SUCCESS);
  ObdiiAuxInput* reader = context.GetImportAuxInput();
  FUZZ_CHECK(reader->ImportStart(nullptr) == OBDII_STATUS_SUCCESS);
  for (size_t step = 0; step <= size && !reader->ImportIsDone() && !port->IsEmpty(); ++step) {
    FUZZ_CHECK(reader->ImportWorker(nullptr) == OBDII_STATUS_SUCCESS);
  }
  FUZZ_CHECK(port->IsEmpty() || reader->ImportIsDone());
  FUZZ_CHECK(!gInFrame);
  FUZZ_CHECK(static_cast<ObdiiAuxInputKSN*>(reader)->GetImportedFrameCount() == gFrames);
  FUZZ_CHECK(reader->ImportStop() == OBDII_STATUS_SUCCESS);
  return 0;
}
