/*
 * Answers each PID from the link's pending-message list where it can and sends a request only when
 * no fitting answer is there. Pre-scan records the PID and restarts the answer watch; post-scan
 * searches the list at each call and hands a match to the PID for decoding. A match is found by
 * rebuilding the PID's request and testing the buffered messages against it. When the frame ends,
 * the answers to the recorded PIDs are removed, so the next frame cannot take old values for new
 * ones.
 */
#include "engine/ObdiiScanModeSinglePid.h"

#include <cinttypes>
#include "engine/ObdiiContext.h"
#include "engine/ObdiiInterface.h"
#include "engine/ObdiiPidObdii.h"
#include "engine/ObdiiTrace.h"

ObdiiStatus ObdiiScanModeSinglePid::StateStarting() {
  ObdiiTracePrint("ObdiiScanModeSinglePid::StateStarting()");
  // Emptied before the base class starts the scan; a message left from earlier traffic could
  // otherwise match a PID of the first frame and suppress its request.
  if (ObdiiInterface* link = GetContext()->GetObdiiLink()) link->GetPendingMessages().RemoveAll();
  return ObdiiScanMode::StateStarting();
}

ObdiiStatus ObdiiScanModeSinglePid::DefaultObdiiPidPreScan(ObdiiPid* pid) {
  auto* obdiiPid = dynamic_cast<ObdiiPidObdii*>(pid);
  // Other kinds of PID take the base class's path and are not tracked, so the clean-up at frame
  // end does not touch their messages.
  if (!obdiiPid) return ObdiiScanMode::DefaultObdiiPidPreScan(pid);
  ObdiiTracePrint("ObdiiScanModeSinglePid::DefaultObdiiPidPreScan() PID = %s Id = $%02X", pid->GetUniqueId().c_str(),
                  static_cast<uint32_t>(pid->GetParameterId()));
  trackedPids_.push_back(obdiiPid);
  // Started before the search and the send, so the time-out also covers the time these take.
  answerWatch_.Start();
  // With false, an answer from another ECU does not stop the request while the primary ECU's
  // answer is still to be awaited.
  if (FindBufferedResponse(obdiiPid, false) >= 0) {
    ObdiiTracePrint("We already have data for this PID, don't need to send another request!");
    return OBDII_STATUS_SUCCESS;
  }
  ObdiiTracePrint("We don't have data for this PID, we need to send the request message!");
  return obdiiPid->SendRequest();
}

ObdiiStatus ObdiiScanModeSinglePid::DefaultObdiiPidPostScan(ObdiiPid* pid) {
  auto* obdiiPid = dynamic_cast<ObdiiPidObdii*>(pid);
  if (!obdiiPid) return ObdiiScanMode::DefaultObdiiPidPostScan(pid);
  ObdiiTracePrint("ObdiiScanModeSinglePid::DefaultObdiiPidPostScan()");
  ObdiiMessage response;
  // Every failure to get a message is reported as unfinished work. The answer watch does not end
  // the wait here; it only widens the choice of ECUs.
  if (GetBufferedResponseMessage(obdiiPid, response) != OBDII_STATUS_SUCCESS) return OBDII_STATUS_MORE_PROCESSING_REQUIRED;
  return obdiiPid->ProcessResponseMessage(response);
}

bool ObdiiScanModeSinglePid::IsAnswerWaitOver() {
  uint32_t timeout = 300;
  GetContext()->GetOptions().GetOptionUint32(OBDII_OPTION_RESPONSE_TIMEOUT, &timeout);
  // The limit itself counts as over: with 300, an elapsed 299 still waits and 300 does not.
  return answerWatch_.Update() >= timeout;
}

ObdiiStatus ObdiiScanModeSinglePid::GetBufferedResponseMessage(ObdiiPidObdii* pid, ObdiiMessage& response) {
  ObdiiTracePrint("ObdiiScanModeSinglePid::GetBufferedResponseMessage() PID = %s Id = $%02X",
                  pid->GetUniqueId().c_str(), static_cast<uint32_t>(pid->GetParameterId()));
  response = ObdiiMessage();
  const int32_t index = FindBufferedResponse(pid, IsAnswerWaitOver());
  if (index < 0) return OBDII_STATUS_NO_RESPONSE;
  // The link needs no null test here, because an index of 0 or more comes only from a search that
  // had one.
  response = GetContext()->GetObdiiLink()->GetPendingMessages().GetAt(static_cast<uint32_t>(index));
  if (ObdiiIsTracePrintEnabled()) {
    ObdiiTracePrint("Found message response in buffer (index %u): %s", static_cast<uint32_t>(index),
                    FormatMessageText(response).c_str());
  }
  return OBDII_STATUS_SUCCESS;
}

int32_t ObdiiScanModeSinglePid::FindBufferedResponse(ObdiiPidObdii* pid, bool otherOk) {
  ObdiiInterface* link = GetContext()->GetObdiiLink();
  ObdiiMessage request;
  if (!link || pid->BuildRequestMessage(request) != OBDII_STATUS_SUCCESS) return -1;
  // Messages are taken in before the count is read below, so the search also covers what this call
  // adds.
  link->ReceiveAllMessages(0);
  uint32_t primaryEcu = 0;
  GetContext()->GetOptions().GetOptionUint32(OBDII_OPTION_PRIMARY_ECU_ADDRESS, &primaryEcu);
  // Without validation the PID's ECUs are not known, and another ECU's answer
  // in the buffer may be a late one to an earlier request: the primary ECU's
  // answer is awaited first.
  const bool onlyPrimary = pid->GetPrimaryValidEcu() != 0;
  // A PID whose known ECUs do not include the primary has a count above 0, so it need not wait and
  // takes the newest answer at once.
  const bool primaryFirst = primaryEcu != 0 && !onlyPrimary && pid->GetValidEcuCount() == 0;
  ObdiiMessageList& buffer = link->GetPendingMessages();
  int32_t newest = -1;
  // Runs from the last index down, and not at all on an empty list. The first match is kept as the
  // newest, but a primary ECU's match wins even if older: with another ECU's answer at 5 and the
  // primary's at 2, the result is 2.
  for (uint32_t i = buffer.GetCount(); i-- > 0;) {
    const ObdiiMessage message = buffer.GetAt(i);
    if (!message.IsResponseToRequest(request)) continue;
    if (primaryEcu != 0 && message.GetEcuAddress() == primaryEcu) return static_cast<int32_t>(i);
    if (newest < 0) newest = static_cast<int32_t>(i);
  }
  // If only another ECU has answered, at index 5, a primaryFirst PID gets -1 until otherOk is true
  // and 5 from then on.
  if (onlyPrimary || (primaryFirst && !otherOk)) return -1;
  return newest;
}

void ObdiiScanModeSinglePid::OnFrameEnd(uint32_t frameKind) {
  ObdiiTracePrint("ObdiiScanModeSinglePid::OnFrameEnd()");
  // The base class closes the frame first, while the frame's answers are still in the list.
  ObdiiScanMode::OnFrameEnd(frameKind);
  CleanUpTrackingInfo();
}

void ObdiiScanModeSinglePid::CleanUpTrackingInfo() {
  ObdiiTracePrint("ObdiiScanModeSinglePid::CleanUpTrackingInfo()");
  for (ObdiiPidObdii* pid : trackedPids_) CleanUpTrackingInfoForPid(pid);
  trackedPids_.clear();
  ObdiiInterface* link = GetContext()->GetObdiiLink();
  if (link && ObdiiIsTracePrintEnabled()) {
    ObdiiTracePrint("Dumping OBD-II message buffer:");
    ObdiiMessageList& buffer = link->GetPendingMessages();
    for (uint32_t i = 0; i < buffer.GetCount(); ++i) {
      ObdiiTracePrint("Message %u: %s", i, FormatMessageText(buffer.GetAt(i)).c_str());
    }
  }
}

void ObdiiScanModeSinglePid::CleanUpTrackingInfoForPid(ObdiiPidObdii* pid) {
  ObdiiTracePrint("ObdiiScanModeSinglePid::CleanUpTrackingInfoForPid() PID = %s", pid->GetUniqueId().c_str());
  ObdiiInterface* link = GetContext()->GetObdiiLink();
  ObdiiMessage request;
  if (!link || pid->BuildRequestMessage(request) != OBDII_STATUS_SUCCESS) return;
  ObdiiMessageList& buffer = link->GetPendingMessages();
  // Walking down keeps the indexes still to be visited valid after a removal. Answers from all
  // ECUs go, not just the one that was used.
  for (uint32_t i = buffer.GetCount(); i-- > 0;) {
    const ObdiiMessage message = buffer.GetAt(i);
    if (!message.IsResponseToRequest(request)) continue;
    if (ObdiiIsTracePrintEnabled()) ObdiiTracePrint("Removing message %u: %s", i, FormatMessageText(message).c_str());
    buffer.RemoveAt(i);
  }
}

YString ObdiiScanModeSinglePid::FormatMessageText(const ObdiiMessage& message) {
  YString text;
  // Header and data bytes run on without a break: header 07 E8 and data 41 end the line as "Data:
  // $07 $E8 $41".
  text.Format("Timestamp: %" PRIu64 " Data:", static_cast<uint64_t>(message.GetTimeStamp()));
  YString byte;
  for (uint32_t i = 0; i < message.GetHeaderByteCount(); ++i) text += byte.Format(" $%02X", message.GetHeaderByte(i));
  for (uint32_t i = 0; i < message.GetDataByteCount(); ++i) text += byte.Format(" $%02X", message.GetDataBytes()[i]);
  text += "\n";
  return text;
}
