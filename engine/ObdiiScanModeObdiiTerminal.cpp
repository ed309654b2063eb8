#include "engine/ObdiiScanModeObdiiTerminal.h"

#include <vector>
#include "engine/ObdiiContext.h"
#include "engine/ObdiiInterface.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiTrace.h"

ObdiiStatus ObdiiScanModeObdiiTerminal::StateStarting() {
  if (ObdiiInterface* link = GetContext()->GetObdiiLink()) link->DiscardPendingAnswers();
  return ObdiiScanMode::StateStarting();
}

// The whole message goes to the host with its true length: a byte count
// that wrapped at 256 would cut long multi-frame answers short.
ObdiiStatus ObdiiScanModeObdiiTerminal::StateNextPidOrFrame() {
  ObdiiTracePrint("ObdiiScanModeObdiiTerminal::StateNextPidOrFrame()");
  ObdiiInterface* link = GetContext()->GetObdiiLink();
  ObdiiMessage message;
  std::vector<uint8_t> bytes;
  while (link && link->ReceiveMessage(message, -1)) {
    bytes.assign(message.GetHeaderBytes(), message.GetHeaderBytes() + message.GetHeaderByteCount());
    bytes.insert(bytes.end(), message.GetDataBytes(), message.GetDataBytes() + message.GetDataByteCount());
    GetContext()->GetHostCallbacks().CallTerminalData(static_cast<uint32_t>(bytes.size()), bytes.data());
  }
  return OBDII_STATUS_SUCCESS;
}
