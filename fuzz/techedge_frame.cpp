// TechEdge frame decoding: the input is one received burst, decoded into a
// frame object that may already hold a frame (the first byte says which);
// every value of the frame held afterwards is read.
#include <cmath>

#include "FuzzCommon.h"
#include "engine/ObdiiTrace.h"
#include "engine/auxinputs/ObdiiTechEdgeFrame.h"

namespace {

void DropDebugText(uint32_t, const char* text) { FUZZ_CHECK(text); }

// A valid type 1.5 frame with the sensor at 2.5 V.
const uint8_t kHeldFrame[] = {0x5A, 0xA5, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0xF0};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ObdiiSetDebugPrintCallback(DropDebugText);
  ObdiiSetDebugLevel(OBDII_DEBUG_INTERNALS);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  const bool holdsFrame = input.Byte() & 1;
  ObdiiTechEdgeFrame frame;
  if (holdsFrame) FUZZ_CHECK(frame.Decode(kHeldFrame, sizeof kHeldFrame));
  const std::vector<uint8_t> burst = input.RestBytes();
  const bool taken = frame.Decode(burst.data(), static_cast<uint32_t>(burst.size()));
  const uint32_t type = frame.GetFrameType();
  FUZZ_CHECK(taken || type == (holdsFrame ? OBDII_TECHEDGE_FRAME_1_5 : OBDII_TECHEDGE_FRAME_NONE));
  const size_t length = type == OBDII_TECHEDGE_FRAME_1_5   ? ObdiiTechEdgeFrame::kLength1_5
                        : type == OBDII_TECHEDGE_FRAME_2_0 ? ObdiiTechEdgeFrame::kLength2_0
                                                           : 0;
  FUZZ_CHECK(frame.GetBytes().size() == length);
  const double values[] = {frame.GetSensorValue(),   frame.GetLambda(),         frame.GetAfr(),
                           frame.GetUser1Voltage(), frame.GetUser2Voltage(), frame.GetUser3Voltage()};
  for (double value : values) FUZZ_CHECK(std::isfinite(value) && value >= 0.0);
  return 0;
}
