#pragma once
// Reads one SAE J1979 Mode $09 InfoType from every ECU and cuts each ECU's
// answers into items of a fixed length (a VIN, calibration ids, CVNs),
// whether they come in one long answer (ISO 15765) or in numbered answers
// of four bytes (the other protocols).
#include <cstdint>
#include <vector>

#include "engine/ObdiiStatus.h"
#include "foundation/YArrayNumeric.h"
#include "foundation/YString.h"

class ObdiiContext;
class ObdiiEcuInfo;
class ObdiiMessage;
class ObdiiMessageList;

// Returned when Mode $09 is switched off for the vehicle.
inline constexpr ObdiiStatus OBDII_STATUS_MODE09_DISABLED = OBDII_STATUS_INVALID_MESSAGE_TYPE;

class ObdiiMode09Reader {
 public:
  // Adds every full item as a module item of its ECU; 0 when one was added,
  // 901 when none, else the collection's status.
  static ObdiiStatus ReadInfoTypeItems(ObdiiEcuInfo& info, uint32_t dataType, uint8_t infoType, uint32_t itemLength, bool text, const char* itemName);
  // Every answer to [$09, InfoType]; 108 without traffic when Mode $09 is
  // switched off (option or vehicle variable NO_OBDII_MODE_09), 200 unsent,
  // 201 without answers.
  static ObdiiStatus CollectMessages(ObdiiContext* context, uint8_t infoType, ObdiiMessageList& messages);
  // The distinct ECU addresses in order of first appearance.
  static YArrayUint32 GetResponseEcus(const ObdiiMessageList& messages);
  // The n-th message (from 0) of that ECU in list order.
  static bool GetEcuMessage(const ObdiiMessageList& messages, uint32_t ecuAddress, uint32_t n, ObdiiMessage& out);
  // The item bytes of one ECU's answers in order: every data byte from
  // byte 3 on.
  static std::vector<uint8_t> GetItemBytes(const ObdiiMessageList& messages, uint32_t ecuAddress);
  // The full items of one ECU's answers, in order: every data byte from
  // byte 3 on counts toward an item and is kept as a printable character
  // (others dropped) or as "%02X"; a partial item at the end is dropped.
  static std::vector<YString> CutItems(const ObdiiMessageList& messages, uint32_t ecuAddress, uint32_t itemLength,
                                       bool text);
};
