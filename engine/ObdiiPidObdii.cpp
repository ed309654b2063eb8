/*
 * Scans and validates PIDs over the vehicle link: builds the request, sends it, takes an answer
 * and cuts the PID's field out of it as the raw value. With a scan mode running, the default scan
 * steps go to that mode; otherwise SendRequest and ReceiveResponse work as a pair on the stored
 * request. Support bitmaps kept in the context are shared between PIDs, one set for ordinary
 * validation and one for freeze frames, and save requests for PIDs no ECU holds. Validation fills
 * the list of valid ECUs, which then decides whether the PID is supported and how many answers a
 * scan expects.
 */
#include "engine/ObdiiPidObdii.h"

#include <cstdlib>

#include "engine/ObdiiContext.h"
#include "engine/ObdiiInterface.h"
#include "engine/ObdiiScanMode.h"
#include "engine/ObdiiTrace.h"
#include "foundation/YTime.h"

namespace {

// A functional request for one supported-PIDs bitmap of a service, on the
// PID's protocols.
ObdiiMessage BitmapRequest(const YArrayUint32& protocols, uint8_t service, uint32_t bitmap) {
  ObdiiMessage request;
  request.SetMessageType(OBDII_MESSAGE_FUNCTIONAL);
  for (uint32_t i = 0; i < protocols.GetCount(); ++i) request.AddValidProtocol(*protocols.GetAt(i));
  request.AddDataByte(service);
  // A bitmap PID covers the 32 PIDs after it: $00 covers $01 to $20, and $20 covers $21 to $40.
  // Freeze-frame callers append the frame number themselves.
  request.AddDataByte(static_cast<uint8_t>(bitmap));
  return request;
}

// The requests a read sent on the link: the connection's upkeep (keep-alives,
// pings) comes between reads and changes no freeze frame.
uint64_t ReadMessageCount(const ObdiiInterface& link) {
  // With 50 messages sent, 8 of them upkeep, the count is 42; one more keep-alive gives 51 less 9,
  // still 42, so the cached freeze-frame bitmaps stay valid.
  return link.GetSentMessageCount() - link.GetUpkeepMessageCount();
}

}  // namespace

ObdiiPidObdii::ObdiiPidObdii(ObdiiContext* context) : ObdiiPid(context) {}

ObdiiPidObdii::~ObdiiPidObdii() = default;

ObdiiInterface* ObdiiPidObdii::Link() const { return GetContext()->GetObdiiLink(); }

// An ECU in the list is the only evidence of support, whether it came from validation or from
// saved information.
bool ObdiiPidObdii::IsSupported() { return GetValidEcuCount() > 0; }

bool ObdiiPidObdii::HasValidationInfo() { return IsSupported(); }

// Earlier children are deleted first, so ECUs that no longer count do not linger. Addresses are
// written in bare hexadecimal, 0x7E8 as "7e8", which LoadValidationInfo reads back in base 16.
void ObdiiPidObdii::SaveValidationInfo(YXmlNode element) {
  while (YXmlNode child = YXmlGetFirstChild(element)) YXmlDeleteElement(child);
  for (uint32_t i = 0; i < GetValidEcuCount(); ++i) {
    YXmlNode ecu = YXmlAddChild(element, "ecu");
    YXmlSetAttribute(ecu, "addr", YString::FromFormat("%x", GetValidEcu(i)));
  }
}

void ObdiiPidObdii::LoadValidationInfo(YXmlNode element) {
  ResetValidationInfo();
  for (YXmlNode child = YXmlGetFirstChild(element); child; child = YXmlGetNextSibling(element, child)) {
    if (YString(YXmlGetName(child)).CompareNoCase("ecu") != 0) continue;
    // Text that is not hexadecimal parses as 0, which also stands for no ECU elsewhere in the
    // class, so it is skipped.
    uint32_t address = static_cast<uint32_t>(std::strtoul(YXmlGetAttribute(child, "addr"), nullptr, 16));
    // Only the address was saved, so the entry has no raw value until a validation supplies one.
    if (address != 0) AddValidEcuAddress(address);
  }
}

// A running scan mode shares its buffered responses between PIDs.
ObdiiStatus ObdiiPidObdii::DefaultPreScan() {
  ObdiiScanMode* scanMode = GetContext()->GetScanMode();
  return scanMode ? scanMode->DefaultObdiiPidPreScan(this) : SendRequest();
}

// Has to take the same path as the pre-scan step: ReceiveResponse matches answers against the
// request that SendRequest stored, so a scan mode must not start or end between the two.
ObdiiStatus ObdiiPidObdii::DefaultPostScan() {
  ObdiiScanMode* scanMode = GetContext()->GetScanMode();
  return scanMode ? scanMode->DefaultObdiiPidPostScan(this) : ReceiveResponse();
}

// ResetState leaves the validation mode at 0, which is refused here, so a mode must be set before
// validating.
ObdiiStatus ObdiiPidObdii::DefaultPrimaryValidate() {
  switch (GetValidationMode()) {
    case OBDII_VALIDATION_NORMAL:
      return NormalValidation();
    case OBDII_VALIDATION_AGGRESSIVE:
      return AggressiveValidation(false);
  }
  return OBDII_STATUS_UNSUPPORTED_VALIDATION_MODE;
}

ObdiiStatus ObdiiPidObdii::SendRequest() {
  const bool freezeFrame = IsFreezeFrameScan() && GetObdiiType() == OBDII_PID_TYPE_MODE01;
  // Only service $01 PIDs are filtered by bitmaps; for other types BuildRequestMessage refuses a
  // freeze-frame scan.
  if (freezeFrame && !FreezeFrameMayHoldThisPid()) return OBDII_STATUS_PARAMETER_NOT_SUPPORTED;
  ObdiiStatus status = BuildRequestMessage(request_);
  if (status != OBDII_STATUS_SUCCESS) return status;
  status = SendRequestMessage(request_, false);
  if (freezeFrame && status == OBDII_STATUS_SUCCESS) {
    // The request just sent must not make the cache look stale. If the bitmaps were current at
    // count 42, this request makes it 43 and 43 is stored, so the next freeze-frame PID reuses
    // them; any other read in between raises the count and forces a new query.
    GetContext()->GetFreezeFrameBitmaps().readCount = ReadMessageCount(*Link());
  }
  return status;
}

// Answers true when in doubt; a PID is ruled out only when some ECU returned a bitmap and none of
// the bitmaps lists it.
bool ObdiiPidObdii::FreezeFrameMayHoldThisPid() {
  ObdiiInterface* link = Link();
  // The bitmap PIDs themselves are asked for.
  if (!link || GetParameterId() % 0x20 == 0) return true;
  ObdiiContext::FreezeFrameBitmaps& bitmaps = GetContext()->GetFreezeFrameBitmaps();
  const uint32_t frame = GetFreezeFrameNumber();
  // The cache serves one frame number and only while no other read has gone out since it was last
  // used.
  if (!bitmaps.read || bitmaps.frame != frame || bitmaps.readCount != ReadMessageCount(*link)) {
    // Set before the query, which takes the frame number from here.
    bitmaps.frame = frame;
    RequestFreezeFrameBitmaps();
    // Marked as read even if no ECU answered, so a silent vehicle is not queried again for each
    // PID. The count is taken afterwards because the bitmap requests themselves raise it.
    bitmaps.read = true;
    bitmaps.readCount = ReadMessageCount(*link);
  }
  // No answers at all means nothing is known, so the PID is asked for anyway.
  if (bitmaps.answers.GetCount() == 0 || CountFreezeFrameEcus() > 0) return true;
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Freeze frame %u does not hold PID %s: not asked for.\n", frame,
                  GetUniqueId().c_str());
  return false;
}

int32_t ObdiiPidObdii::CountFreezeFrameEcus() const {
  const ObdiiContext::FreezeFrameBitmaps& bitmaps = GetContext()->GetFreezeFrameBitmaps();
  YArrayUint32 ecus;
  for (uint32_t i = 0; i < bitmaps.answers.GetCount(); ++i) {
    // $42, the bitmap PID, the frame number, then the four bitmap bytes.
    const ObdiiMessage answer = bitmaps.answers.GetAt(i);
    // The support byte sits one place later than in a service $01 answer because of the frame
    // number: for byte index 1 this reads data byte 4, where AnnouncesThisPid reads 3. An ECU that
    // answered twice is counted once.
    if (answer.GetDataByte(1) == GetSupportBitmapPid() &&
        (answer.GetDataByte(GetSupportByteIndex() + 3) & GetSupportBitMask()) != 0 &&
        !ecus.Find(answer.GetEcuAddress())) {
      ecus.Add(answer.GetEcuAddress());
    }
  }
  return static_cast<int32_t>(ecus.GetCount());
}

// A result of 0 means the number is unknown, and SendRequestMessage then gives the link no count
// to wait for.
int32_t ObdiiPidObdii::GetExpectedAnswerCount() const {
  if (!IsFreezeFrameScan() || GetObdiiType() != OBDII_PID_TYPE_MODE01) return static_cast<int32_t>(GetValidEcuCount());
  // The bitmap PIDs are asked for without knowing who holds them.
  return GetParameterId() % 0x20 == 0 ? 0 : CountFreezeFrameEcus();
}

// Walks the bitmaps from $00 upwards and goes on only while some ECU announces the next one. The
// caller must have checked the link. A failed send ends the walk but keeps the answers gathered so
// far.
void ObdiiPidObdii::RequestFreezeFrameBitmaps() {
  ObdiiContext::FreezeFrameBitmaps& bitmaps = GetContext()->GetFreezeFrameBitmaps();
  bitmaps.answers.RemoveAll();
  ObdiiInterface* link = Link();
  const YArrayUint32 protocols = GetProtocolIds();
  int32_t announcing = 0;
  // At most eight requests. The 32-bit counter matters: $E0 plus $20 is 0x100 and ends the loop,
  // where an 8-bit one would wrap to 0 and never stop.
  for (uint32_t bitmap = 0x00; bitmap <= 0xE0; bitmap += 0x20) {
    ObdiiMessage request = BitmapRequest(protocols, 0x02, bitmap);
    request.AddDataByte(static_cast<uint8_t>(bitmaps.frame));
    // The ECUs that announced this bitmap are the ones expected to answer; for the first bitmap
    // nothing is known yet.
    if (announcing > 0) link->SetExpectedResponseCount(announcing);
    if (!link->SendMessage(request, true)) return;
    announcing = 0;
    ObdiiMessage answer;
    while (link->ReceiveResponse(request, answer, -1)) {
      // Seven bytes are three leading bytes and four of bitmap; a shorter answer would not reach
      // data byte 6 read below.
      if (answer.IsNegativeResponse() || answer.GetDataByteCount() < 7) continue;
      bitmaps.answers.Add(answer);
      // The lowest bit of the last bitmap byte stands for the next bitmap PID: in bitmap $00 it is
      // PID $20.
      if (answer.GetDataByte(6) & 0x01) ++announcing;
    }
    if (announcing == 0) return;
  }
}

// No answer yet is turned into a request for more processing, so ScanValue keeps polling until its
// own time limit. A negative answer ends the scan at once.
ObdiiStatus ObdiiPidObdii::ReceiveResponse() {
  ObdiiStatus status = ReceiveResponseMessage(request_, response_, false);
  if (status == OBDII_STATUS_NO_RESPONSE) return OBDII_STATUS_MORE_PROCESSING_REQUIRED;
  if (status != OBDII_STATUS_SUCCESS) return status;
  return ProcessResponseMessage(response_);
}

void ObdiiPidObdii::SetManufacturerAddressing(ObdiiMessage& message) const {
  // A functional system's PIDs are loaded before any connection, when its
  // target address (which depends on the protocol) is still unknown: they
  // go to the protocol's functional address.
  if (IsFunctionallyAddressed()) {
    message.SetMessageType(OBDII_MESSAGE_FUNCTIONAL);
    return;
  }
  message.SetMessageType(OBDII_MESSAGE_PHYSICAL);
  message.SetEcuAddress(static_cast<uint32_t>(GetTargetAddress()));
}

// Clears the message first, so the stored request can be reused from scan to scan. When a type or
// a freeze-frame scan is refused, the message holds no data and the caller must not send it.
ObdiiStatus ObdiiPidObdii::BuildRequestMessage(ObdiiMessage& message) {
  message.Clear();
  const uint32_t id = static_cast<uint32_t>(GetParameterId());
  switch (GetObdiiType()) {
    case OBDII_PID_TYPE_MODE01:
      message.SetMessageType(OBDII_MESSAGE_FUNCTIONAL);
      // PID $0C is asked for as 01 0C, and from freeze frame 0 as 02 0C 00.
      message.AddDataByte(IsFreezeFrameScan() ? 0x02 : 0x01);
      message.AddDataByte(static_cast<uint8_t>(id));
      if (IsFreezeFrameScan()) message.AddDataByte(static_cast<uint8_t>(GetFreezeFrameNumber()));
      break;
    case OBDII_PID_TYPE_MODE22:
    case OBDII_PID_TYPE_MODE22_01:
      // Only service $01 data has freeze frames (service $02).
      if (IsFreezeFrameScan()) return OBDII_STATUS_NOT_OBDII_PARAMETER;
      SetManufacturerAddressing(message);
      message.AddDataByte(0x22);
      // The identifier goes high byte first: 0x1234 is sent as 22 12 34, with a final 01 for the
      // variant that needs it.
      message.AddDataByte(static_cast<uint8_t>(id >> 8));
      message.AddDataByte(static_cast<uint8_t>(id));
      if (GetObdiiType() == OBDII_PID_TYPE_MODE22_01) message.AddDataByte(0x01);
      break;
    case OBDII_PID_TYPE_MODE2A:
      if (IsFreezeFrameScan()) return OBDII_STATUS_NOT_OBDII_PARAMETER;
      SetManufacturerAddressing(message);
      message.AddDataByte(0x2A);
      message.AddDataByte(0x01);
      message.AddDataByte(static_cast<uint8_t>(id));
      break;
    default:
      return OBDII_STATUS_NOT_IMPLEMENTED;
  }
  const YArrayUint32 protocols = GetProtocolIds();
  for (uint32_t i = 0; i < protocols.GetCount(); ++i) message.AddValidProtocol(*protocols.GetAt(i));
  ObdiiInterface* link = Link();
  const ObdiiProtocol current = link ? link->GetProtocol() : OBDII_PROTOCOL_NONE;
  // The link's current protocol is used when the PID allows one of the same type; otherwise the
  // first protocol listed for the PID is taken, and with an empty list none is set here.
  bool sameType = false;
  for (uint32_t i = 0; i < protocols.GetCount(); ++i) {
    if (ObdiiIsSameProtocolType(*protocols.GetAt(i), current)) sameType = true;
  }
  if (sameType) {
    message.SetProtocol(current);
  } else if (protocols.GetCount() > 0) {
    message.SetProtocol(*protocols.GetAt(0));
  }
  // Header generation comes last, when message type, address, data and protocol are in place.
  message.GenerateRequestMessageHeaderBytes(current);
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiPidObdii::SendRequestMessage(ObdiiMessage& message, bool validating) {
  ObdiiInterface* link = Link();
  if (!link) return OBDII_STATUS_COMMUNICATION_ERROR;
  // During validation the list of valid ECUs is what is being found out, so its old length must
  // not serve as the number of answers to wait for.
  const int32_t expected = validating ? 0 : GetExpectedAnswerCount();
  if (expected > 0) link->SetExpectedResponseCount(expected);
  return link->SendMessage(message, false) ? OBDII_STATUS_SUCCESS : OBDII_STATUS_COMMUNICATION_ERROR;
}

// Tells three outcomes apart: nothing received, a negative answer, and a usable one. After a
// negative answer the response still holds the message, so AggressiveValidation can note which ECU
// sent it.
ObdiiStatus ObdiiPidObdii::ReceiveResponseMessage(const ObdiiMessage& request, ObdiiMessage& response, bool allEcus) {
  response.Clear();
  ObdiiInterface* link = Link();
  bool received;
  switch (GetObdiiType()) {
    case OBDII_PID_TYPE_MODE01:
      // A direct scan takes the primary ECU's answer, waiting for it while
      // it may still come, else the first answer (the interface's wait).
      received = link && (allEcus ? link->ReceiveResponse(request, response, -1)
                                  : link->ReceiveResponseFromPrimaryEcu(request, response, -1));
      break;
    case OBDII_PID_TYPE_MODE22:
    case OBDII_PID_TYPE_MODE22_01:
    case OBDII_PID_TYPE_MODE2A:
      received = link && link->ReceiveResponse(request, response, -1);
      break;
    default:
      return OBDII_STATUS_NOT_IMPLEMENTED;
  }
  if (!received) return OBDII_STATUS_NO_RESPONSE;
  if (response.IsNegativeResponse()) return OBDII_STATUS_GENERAL_RESPONSE;
  return OBDII_STATUS_SUCCESS;
}

ObdiiStatus ObdiiPidObdii::ProcessResponseMessage(const ObdiiMessage& response) {
  int32_t first;
  switch (GetObdiiType()) {
    case OBDII_PID_TYPE_MODE01:
      // The data follow the service byte and the PID, and in a freeze frame also the frame number.
      // With start byte 0, the answer 41 0C 1A F8 is read from index 2 and 42 0C 00 1A F8 from
      // index 3, both giving 1A first.
      first = GetStartByte() + 2 + (IsFreezeFrameScan() ? 1 : 0);
      break;
    case OBDII_PID_TYPE_MODE22:
    case OBDII_PID_TYPE_MODE22_01:
      // A two-byte identifier follows the service byte: in 62 12 34 56 the data begin at index 3.
      first = GetStartByte() + 3;
      break;
    case OBDII_PID_TYPE_MODE2A:
      first = GetStartByte() + 2;
      break;
    default:
      return OBDII_STATUS_NOT_IMPLEMENTED;
  }
  // A field outside the data (a negative position from a bad row) reads as empty.
  if (first < 0 || GetStartBit() < 0 || GetBitLength() < 0) {
    ObdiiRawValue empty;
    // Times are kept relative to the start of the scan and cut to 32 bits; without a scan mode the
    // start is 0.
    empty.SetTimeStamp(static_cast<uint32_t>(response.GetTimeStamp() - GetScanStartTime()));
    SetRawValue(empty);
    return OBDII_STATUS_MESSAGE_TOO_SHORT;
  }
  // The casts rely on the check above: a start of -1 would turn into 4294967295.
  SetRawValue(response.GetRawValue(static_cast<uint32_t>(first), static_cast<uint32_t>(GetStartBit()),
                                   static_cast<uint32_t>(GetBitLength()), GetScanStartTime()));
  // An answer too short for the field carries no value: scaling the empty
  // raw value would invent a 0 (or -40 degrees after a conversion script).
  if (GetRawValue().GetByteCount() == 0) return OBDII_STATUS_MESSAGE_TOO_SHORT;
  return OBDII_STATUS_SUCCESS;
}

// Collects the service $01 bitmaps of all answering ECUs in the context's message list, which
// later validations of other PIDs read instead of asking again.
ObdiiStatus ObdiiPidObdii::RequestSupportedPids() {
  ObdiiMessageList& answers = GetContext()->GetMessageList();
  answers.RemoveAll();
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Requesting supported functional PIDs...\n");
  ObdiiInterface* link = Link();
  const YArrayUint32 protocols = GetProtocolIds();
  // The ECUs whose last bitmap announced the next one: those that answer it.
  int32_t announcing = 0;
  for (uint32_t bitmap = 0x00; bitmap <= 0xE0; bitmap += 0x20) {
    ObdiiMessage request = BitmapRequest(protocols, 0x01, bitmap);
    ObdiiStatus status = OBDII_STATUS_NO_RESPONSE;
    // The count from the previous bitmap is kept aside for all tries of this one, while announcing
    // starts again from 0 to count who announces the next.
    const int32_t expected = announcing;
    announcing = 0;
    bool answered = false;
    for (int attempt = 0; attempt < kBitmapTries && !answered; ++attempt) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Sending Mode $%02X Service $%02X...\n", 1u, bitmap);
      if (link && expected > 0) link->SetExpectedResponseCount(expected);
      if (!link || !link->SendMessage(request, true)) {
        ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Error sending OBD-II message, will retry %d more times.\n",
                        kBitmapTries - 1 - attempt);
        status = OBDII_STATUS_COMMUNICATION_ERROR;
        // A failed send uses up one of the tries, just as silence does.
        continue;
      }
      ObdiiMessage answer;
      while (link->ReceiveResponse(request, answer, -1)) {
        answers.Add(answer);
        answered = true;
        // Byte 5 is the last of the four bitmap bytes after service and PID. In 41 00 BE 1F A8 13
        // it is 13, whose lowest bit is set, so bitmap $20 is asked for next.
        if (answer.GetDataByte(5) & 0x01) ++announcing;
      }
      if (answered) {
        ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Got Mode $%02X Service $%02X response...\n", 1u, bitmap);
      } else {
        ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "No OBD-II response, will retry %d more times.\n",
                        kBitmapTries - 1 - attempt);
        status = OBDII_STATUS_NO_RESPONSE;
      }
    }
    // Answers to earlier bitmaps stay in the list even when a later bitmap gets none and the call
    // reports failure.
    if (!answered) return status;
    if (announcing == 0) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Data byte D bit 0 is not set, we're done!\n");
      return OBDII_STATUS_SUCCESS;
    }
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Data byte D bit 0 is set, so keep going...\n");
  }
  return OBDII_STATUS_SUCCESS;
}

// The list mixes answers to several bitmaps, so the bitmap PID is compared before the bit is
// tested; otherwise the same bit of another bitmap would pass for this PID.
bool ObdiiPidObdii::AnnouncesThisPid(const ObdiiMessage& answer) const {
  return answer.GetDataByte(1) == GetSupportBitmapPid() &&
         (answer.GetDataByte(GetSupportByteIndex() + 2) & GetSupportBitMask()) != 0;
}

ObdiiStatus ObdiiPidObdii::IsPidSupportedThroughMode01Pid00() {
  ObdiiMessageList& answers = GetContext()->GetMessageList();
  // A filled list counts as already requested. It has to be emptied to make the vehicle be asked
  // again.
  if (answers.GetCount() == 0) {
    ObdiiStatus status = RequestSupportedPids();
    if (status != OBDII_STATUS_SUCCESS) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS,
                      "ObdiiPidObdii::IsPidSupportedThroughMode01Pid00() Failed to request supported functional PID "
                      "info for PID %s.",
                      GetUniqueId().c_str());
      return status;
    }
  }
  for (uint32_t i = 0; i < answers.GetCount(); ++i) {
    if (AnnouncesThisPid(answers.GetAt(i))) {
      ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiPidObdii::IsPidSupportedThroughMode01Pid00() PID %s is supported.",
                      GetUniqueId().c_str());
      return OBDII_STATUS_SUCCESS;
    }
  }
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiPidObdii::IsPidSupportedThroughMode01Pid00() PID %s is not supported.",
                  GetUniqueId().c_str());
  return OBDII_STATUS_PARAMETER_NOT_SUPPORTED;
}

YArrayUint32 ObdiiPidObdii::GetEcusSupportingThisPidThroughMode01Pid00() {
  ObdiiMessageList& answers = GetContext()->GetMessageList();
  // The status is not looked at: if the request brings no answers, the result is an empty list.
  if (answers.GetCount() == 0) RequestSupportedPids();
  YArrayUint32 ecus;
  for (uint32_t i = 0; i < answers.GetCount(); ++i) {
    const ObdiiMessage answer = answers.GetAt(i);
    if (AnnouncesThisPid(answer)) ecus.Add(answer.GetEcuAddress());
  }
  // An ECU may be in the list more than once, and the length of the result serves as the number of
  // ECUs to wait for.
  ecus.RemoveDuplicates();
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS,
                  "ObdiiPidObdii::GetEcusSupportingThisPidThroughMode01Pid00() PID %s is supported by the following "
                  "ECUs:",
                  GetUniqueId().c_str());
  for (uint32_t i = 0; i < ecus.GetCount(); ++i) ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "$%X", *ecus.GetAt(i));
  return ecus;
}

ObdiiStatus ObdiiPidObdii::NormalValidation() {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiPidObdii::NormalValidation() PID %s.", GetUniqueId().c_str());
  // Other request types have no support bitmaps, so the only test is to ask for the PID itself.
  if (GetObdiiType() != OBDII_PID_TYPE_MODE01) return AggressiveValidation(false);
  ObdiiStatus status = IsPidSupportedThroughMode01Pid00();
  // Success here means that validation has reached a verdict, not that the PID is supported: the
  // emptied list makes IsSupported return false.
  if (status == OBDII_STATUS_PARAMETER_NOT_SUPPORTED) {
    if (GetContext()->GetMessageList().GetCount() > 0) ClearValidEcus();
    return OBDII_STATUS_SUCCESS;
  }
  if (status != OBDII_STATUS_SUCCESS) return status;
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "PID %s is (supposedly) supported. Trying aggressive validation for this PID.",
                  GetUniqueId().c_str());
  // A bit in a bitmap is only a claim; the PID is confirmed when an ECU delivers a value for it.
  return AggressiveValidation(true);
}

// Asks for the PID itself and lists the ECUs that return a value long enough for its field.
// ScaleValue plays no part here; only raw values are collected.
ObdiiStatus ObdiiPidObdii::AggressiveValidation(bool useBitmaps) {
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiPidObdii::AggressiveValidation() PID %s.", GetUniqueId().c_str());
  const bool expectFromBitmaps = useBitmaps && GetObdiiType() == OBDII_PID_TYPE_MODE01;
  YArrayUint32 expected;
  // NormalValidation gets here only after a bitmap listed the PID, so at least one ECU is
  // expected.
  if (expectFromBitmaps) expected = GetEcusSupportingThisPidThroughMode01Pid00();
  uint32_t timeout = 300;
  GetContext()->GetOptions().GetOptionUint32(OBDII_OPTION_RESPONSE_TIMEOUT, &timeout);
  ObdiiStatus status = BuildRequestMessage(request_);
  if (status != OBDII_STATUS_SUCCESS) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiPidObdii::AggressiveValidation() PID %s: Failed to generate request message.",
                    GetUniqueId().c_str());
    return status;
  }
  if (SendRequestMessage(request_, true) == OBDII_STATUS_SUCCESS) {
    // Cleared only once the request is out: after a failed send the earlier list stays and decides
    // the result below.
    ClearValidEcus();
    // The ECUs that gave their final answer: an answer too short for the
    // value or a negative one ends that ECU's part as a value does.
    YArrayUint32 answered;
    YStopwatch watch;
    watch.Start();
    for (;;) {
      status = ReceiveResponseMessage(request_, response_, true);
      // Each ECU is counted once, so a repeated answer cannot stand in for an ECU that is still
      // silent.
      if ((status == OBDII_STATUS_SUCCESS || status == OBDII_STATUS_GENERAL_RESPONSE) &&
          !answered.Find(response_.GetEcuAddress())) {
        answered.Add(response_.GetEcuAddress());
      }
      if (status == OBDII_STATUS_SUCCESS) {
        ObdiiStatus processed = ProcessResponseMessage(response_);
        // An answer too short for the value never gives one: that ECU does not
        // serve the PID, but the others may still answer.
        if (processed != OBDII_STATUS_MESSAGE_TOO_SHORT) {
          ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiPidObdii::AggressiveValidation() Got a raw value for PID %s.",
                          GetUniqueId().c_str());
          // An ECU that answers again keeps its first raw value, since AddValidEcu ignores an
          // address already listed.
          AddValidEcu(response_.GetEcuAddress(), GetRawValue());
        }
        if (processed != OBDII_STATUS_SUCCESS && processed != OBDII_STATUS_NO_RESPONSE &&
            processed != OBDII_STATUS_GENERAL_RESPONSE && processed != OBDII_STATUS_MESSAGE_TOO_SHORT) {
          break;
        }
      } else if (status != OBDII_STATUS_NO_RESPONSE && status != OBDII_STATUS_GENERAL_RESPONSE) {
        break;
      } else if (status == OBDII_STATUS_NO_RESPONSE) {
        // The interface's wait has run out: for the first answer the
        // response time-out, for a further one the protocol's P2 after the
        // latest answer.
        break;
      }
      // A physical request goes to one ECU, so one pass through the loop is enough.
      if (!IsFunctionallyAddressed()) break;
      // If the bitmaps name two ECUs, the second final answer ends the loop without sitting out
      // the time limit. A negative or too short answer counts as well.
      if (expectFromBitmaps && answered.GetCount() >= expected.GetCount()) break;
      // Answers already received are taken even when the time is over: an
      // adapter may hand over all ECUs' answers only when it ends its wait.
      if (watch.Update() >= timeout && !(Link() && Link()->HasReceivedMessages())) break;
    }
  }
  // The list decides, not the last status: a loop that gathered good answers often ends with no
  // response once the ECUs fall silent.
  if (GetValidEcuCount() > 0) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS,
                    "ObdiiPidObdii::AggressiveValidation() PID %s is supported so far. Still need to do secondary "
                    "validation.",
                    GetUniqueId().c_str());
    return OBDII_STATUS_SUCCESS;
  }
  ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "ObdiiPidObdii::AggressiveValidation() PID %s is not supported.",
                  GetUniqueId().c_str());
  return OBDII_STATUS_NO_RESPONSE;
}
