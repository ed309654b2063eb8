/*
 * Passes each burst from the port to frame_, which decodes it and holds the readings that the
 * getters return; an empty burst changes nothing.
 */
#include "engine/auxinputs/ObdiiAuxInputTechEdge.h"

#include <vector>

#include "engine/ObdiiTrace.h"
#include "engine/auxinputs/ObdiiAuxInputPortSetup.h"

namespace {

const uint32_t kBlockSize = 256;
const uint32_t kBaudRate = 19200;

}  // namespace

ObdiiAuxInputTechEdge::ObdiiAuxInputTechEdge(ObdiiContext* context, ObdiiDataPort* port)
    : ObdiiAuxInput(context, port) {
  ObdiiAuxInputSetUpPort(port, kBaudRate);
}

ObdiiStatus ObdiiAuxInputTechEdge::Worker() {
  const std::vector<uint8_t> bytes = ReadBurst(kBlockSize);
  if (bytes.empty()) return OBDII_STATUS_SUCCESS;
  ObdiiDebugPrint(OBDII_DEBUG_INTERNALS, "Read %u bytes of data from the TechEdge.", uint32_t(bytes.size()));
  Decode(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return OBDII_STATUS_SUCCESS;
}

void ObdiiAuxInputTechEdge::Decode(const uint8_t* bytes, uint32_t count) {
  // Without a valid frame the time stays put, so it still belongs to the last frame accepted.
  if (frame_.Decode(bytes, count)) SetFrameTimeToNow();
}
