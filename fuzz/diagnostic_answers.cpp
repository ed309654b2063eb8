// The parsers of diagnostic answers: trouble-code answers in both layouts,
// Mode $06 test records, Mode $09 answers cut into items and the VIN item. The input is a
// few settings, then messages: ECU byte, length byte, data bytes. Parsing
// keeps within the bytes the answers hold and yields only what they carry.
#include "FuzzCommon.h"
#include "engine/ObdiiDtcServices.h"
#include "engine/ObdiiEcuInfo.h"
#include "engine/ObdiiMessageList.h"
#include "engine/ObdiiMode09Reader.h"
#include "engine/ObdiiMonitorServices.h"
#include "engine/ObdiiTrace.h"

namespace {

void DropDebugText(uint32_t, const char* text) { FUZZ_CHECK(text); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ObdiiSetDebugPrintCallback(DropDebugText);
  ObdiiSetDebugLevel(OBDII_DEBUG_PORT_BYTES);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  const uint32_t itemLength = input.Byte() % 24;
  const bool text = input.Byte() & 1;
  ObdiiMessageList messages;
  while (input.Remaining() > 0) {
    ObdiiMessage message;
    message.SetEcuAddress(input.Byte() % 4);
    const std::vector<uint8_t> bytes = input.Bytes(input.Byte());
    message.SetDataBytes(uint32_t(bytes.size()), bytes.data());
    messages.Add(message);
  }
  for (uint32_t i = 0; i < messages.GetCount(); ++i) {
    const ObdiiMessage answer = messages.GetAt(i);
    for (bool iso15765 : {false, true}) {
      ObdiiTroubleCodeList codes;
      ObdiiDtcServices::ParseEmissionCodes(answer, iso15765, OBDII_DTC_STATUS_STORED, codes);
      // Each code takes two bytes after the service byte (and the count).
      FUZZ_CHECK(codes.GetCount() == 0 || 2 * codes.GetCount() + 1 <= answer.GetDataByteCount());
      for (uint32_t c = 0; c < codes.GetCount(); ++c) {
        FUZZ_CHECK(codes.GetAt(c).GetCode() != 0);
        FUZZ_CHECK(codes.GetAt(c).GetText().Length() == 5);
      }
    }
    ObdiiOxygenSensorTestResults results = {};
    ObdiiMonitorServices::ParseMode06Answer(answer, results);
    for (const ObdiiOxygenSensorTest& test : results.test) {
      FUZZ_CHECK(test.present == 0 || (test.value >= 0 && test.value <= 0xFFFF * 0.001 + 1e-9));
    }
  }
  const YArrayUint32 ecus = ObdiiMode09Reader::GetResponseEcus(messages);
  for (uint32_t e = 0; e < ecus.GetCount(); ++e) {
    const uint32_t ecu = *ecus.GetAt(e);
    uint32_t carried = 0;
    ObdiiMessage message;
    for (uint32_t n = 0; ObdiiMode09Reader::GetEcuMessage(messages, ecu, n, message); ++n) {
      if (message.GetDataByteCount() > 3) carried += message.GetDataByteCount() - 3;
    }
    const std::vector<YString> items = ObdiiMode09Reader::CutItems(messages, ecu, itemLength, text);
    FUZZ_CHECK(items.size() * itemLength <= carried);
    for (const YString& item : items) {
      FUZZ_CHECK(uint32_t(item.Length()) <= (text ? itemLength : 2 * itemLength));
    }
    // The VIN item keeps every byte after the NUL padding, each printable
    // byte as itself and the others as four characters; only a VIN passes.
    const std::vector<uint8_t> bytes = ObdiiMode09Reader::GetItemBytes(messages, ecu);
    FUZZ_CHECK(bytes.size() == carried);
    const YString vin = ObdiiEcuInfo::FormatVinItem(bytes);
    FUZZ_CHECK(uint32_t(vin.Length()) <= 4 * carried);
    for (int32_t i = 0; i < vin.Length(); ++i) FUZZ_CHECK(vin.c_str()[i] >= 32 && vin.c_str()[i] <= 126);
    if (ObdiiEcuInfo::IsValidVin(vin.c_str())) FUZZ_CHECK(vin.Length() == 17);
  }
  return 0;
}
