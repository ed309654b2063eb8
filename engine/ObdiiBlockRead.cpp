/*
 * Requests one numbered block from the target address, checks that the answer is positive and
 * names the same block, and keeps its bytes.
 */
#include "engine/ObdiiBlockRead.h"

#include "engine/ObdiiInterface.h"
#include "engine/internal/ObdiiServiceRequest.h"

ObdiiStatus ObdiiBlockRead::Read(ObdiiContext* context) {
  ObdiiMessage request = ObdiiServicePhysicalRequest(targetAddress_, OBDII_PROTOCOL_ALL_OBDII, {0x3C, blockNumber_});
  if (!ObdiiServiceSend(context, request)) return OBDII_STATUS_COMMUNICATION_ERROR;
  ObdiiMessage answer;
  if (!ObdiiServiceLink(context)->ReceiveResponse(request, answer, -1)) return OBDII_STATUS_NO_RESPONSE;
  if (answer.IsNegativeResponse()) return OBDII_STATUS_GENERAL_RESPONSE;
  if (answer.GetDataByte(1) != blockNumber_ || answer.GetDataByteCount() < 2) return OBDII_STATUS_UNRECOGNIZED_RESPONSE;
  // Data starts after the first byte and the block number. A failed read returns earlier, leaving
  // the bytes of the last successful one.
  data_.assign(answer.GetDataBytes() + 2, answer.GetDataBytes() + answer.GetDataByteCount());
  return OBDII_STATUS_SUCCESS;
}
