/*
 * Turns the answers to one Mode $09 request into module items: it collects the messages, lists the
 * distinct ECU addresses, joins the item bytes of each address and cuts them at a fixed length.
 * ReadInfoTypeItems runs the whole path, and the message list it owns carries the data from step
 * to step. Nothing is kept between calls.
 */
#include "engine/ObdiiMode09Reader.h"

#include "engine/ObdiiContext.h"
#include "engine/ObdiiEcuInfo.h"
#include "engine/ObdiiMessageList.h"
#include "engine/ObdiiTrace.h"
#include "engine/internal/ObdiiServiceRequest.h"

namespace {

// Service byte, InfoType and message number (or item count) come first.
const uint32_t kFirstItemByte = 3;

}  // namespace

ObdiiStatus ObdiiMode09Reader::CollectMessages(ObdiiContext* context, uint8_t infoType, ObdiiMessageList& messages) {
  ObdiiTracePrint("Collecting Mode $09 messages for InfoType $%02X...\n", infoType);
  bool disabled = false;
  if (context) {
    // A failed option read leaves the flag at its preset false, so Mode $09 stays enabled unless
    // the option or the vehicle says otherwise.
    context->GetOptions().GetOptionBool(OBDII_OPTION_DISABLE_MODE09, &disabled);
    disabled = disabled || context->GetSelectedVehicle().HasVariable("NO_OBDII_MODE_09");
  }
  if (disabled) {
    ObdiiDebugPrint(OBDII_DEBUG_PROGRESS, "Mode $09 has been disabled for this vehicle!\n");
    return OBDII_STATUS_MODE09_DISABLED;
  }
  // Emptied only after the disabled check: a disabled return leaves the caller's list as it was,
  // while an unsent or unanswered request leaves it empty.
  messages.RemoveAll();
  ObdiiJ1979Message request = ObdiiServiceJ1979Request({0x09, infoType});
  if (!ObdiiServiceSend(context, request)) return OBDII_STATUS_COMMUNICATION_ERROR;
  for (const ObdiiMessage& answer : ObdiiServiceCollect(context, request)) messages.Add(answer);
  return messages.GetCount() > 0 ? OBDII_STATUS_SUCCESS : OBDII_STATUS_NO_RESPONSE;
}

YArrayUint32 ObdiiMode09Reader::GetResponseEcus(const ObdiiMessageList& messages) {
  YArrayUint32 ecus;
  for (uint32_t i = 0; i < messages.GetCount(); ++i) {
    const uint32_t ecu = messages.GetAt(i).GetEcuAddress();
    if (!ecus.Find(ecu)) ecus.Add(ecu);
  }
  return ecus;
}

bool ObdiiMode09Reader::GetEcuMessage(const ObdiiMessageList& messages, uint32_t ecuAddress, uint32_t n,
                                      ObdiiMessage& out) {
  for (uint32_t i = 0; i < messages.GetCount(); ++i) {
    ObdiiMessage message = messages.GetAt(i);
    if (message.GetEcuAddress() != ecuAddress) continue;
    // n counts down over this ECU's messages only: with n = 1 the first match lowers it to 0 and
    // the second is returned.
    if (n-- == 0) {
      out = message;
      return true;
    }
  }
  return false;
}

std::vector<uint8_t> ObdiiMode09Reader::GetItemBytes(const ObdiiMessageList& messages, uint32_t ecuAddress) {
  std::vector<uint8_t> bytes;
  ObdiiMessage message;
  // The walk ends when the ECU has no n-th message. Message boundaries vanish here, so an item may
  // begin in one numbered answer and end in the next.
  for (uint32_t n = 0; GetEcuMessage(messages, ecuAddress, n, message); ++n) {
    for (uint32_t i = kFirstItemByte; i < message.GetDataByteCount(); ++i) bytes.push_back(message.GetDataByte(i));
  }
  return bytes;
}

std::vector<YString> ObdiiMode09Reader::CutItems(const ObdiiMessageList& messages, uint32_t ecuAddress,
                                                 uint32_t itemLength, bool text) {
  std::vector<YString> items;
  if (itemLength == 0) return items;
  YString value;
  uint32_t counted = 0;
  for (const uint8_t byte : GetItemBytes(messages, ecuAddress)) {
    if (!text) {
      value.Append(YString::FromFormat("%02X", byte));
    } else if (byte >= 32 && byte <= 126) {
      value.Append(static_cast<char>(byte));
    }
    // Dropped unprintable characters count too, so the cuts stay at fixed byte positions: with
    // length 4, ten bytes give two items and the last two bytes are lost.
    if (++counted == itemLength) {
      items.push_back(value);
      value = "";
      counted = 0;
    }
  }
  return items;
}

ObdiiStatus ObdiiMode09Reader::ReadInfoTypeItems(ObdiiEcuInfo& info, uint32_t dataType, uint8_t infoType, uint32_t itemLength, bool text,
                                                 const char* itemName) {
  ObdiiMessageList messages;
  const ObdiiStatus status = CollectMessages(info.GetContext(), infoType, messages);
  if (status != OBDII_STATUS_SUCCESS) {
    ObdiiTracePrint("Failed to collect Mode $09 messages for InfoType $%02X!\n", infoType);
    return status;
  }
  uint32_t added = 0;
  const YArrayUint32 ecus = GetResponseEcus(messages);
  for (uint32_t e = 0; e < ecus.GetCount(); ++e) {
    const uint32_t ecu = *ecus.GetAt(e);
    ObdiiTracePrint("Parsing Mode $09 messages from ECU $%02X...\n", ecu);
    for (const YString& value : CutItems(messages, ecu, itemLength, text)) {
      ObdiiTracePrint("Found full InfoType value for InfoType $%02X! ECU = $%02X Value = %s\n", infoType, ecu,
                      value.c_str());
      // A text item made of unprintable bytes alone, such as zeros, is empty and does not count as
      // found.
      if (value.IsEmpty()) continue;
      info.AddModuleItem(ecu, dataType, itemName, value);
      ++added;
    }
  }
  return added > 0 ? OBDII_STATUS_SUCCESS : OBDII_STATUS_MODULE_INFO_VALUE_NOT_FOUND;
}
