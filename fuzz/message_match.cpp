// Response matching of OBD-II messages: the input gives a request and a
// received message (protocol, header and data bytes) and the fields that a
// database row cuts out of a response. Matching, addressing and field
// extraction keep within the bytes the messages hold.
#include "FuzzCommon.h"
#include "engine/ObdiiMessage.h"
#include "engine/ObdiiProtocol.h"
#include "engine/ObdiiTrace.h"

namespace {

// A protocol of the table, or any id at all.
ObdiiProtocol TakeProtocol(FuzzReader& input) {
  size_t count = 0;
  const ObdiiProtocolEntry* table = ObdiiGetProtocolTable(&count);
  const uint8_t pick = input.Byte();
  return pick < count ? table[pick].id : input.Uint32();
}

ObdiiMessage TakeMessage(FuzzReader& input) {
  ObdiiMessage message;
  message.SetProtocol(TakeProtocol(input));
  const std::vector<uint8_t> header = input.Bytes(input.Byte() % 8);
  FUZZ_CHECK(message.SetHeaderBytes(uint32_t(header.size()), header.data()) == (header.size() <= 4));
  const std::vector<uint8_t> bytes = input.Bytes(input.Uint16() % 300);
  FUZZ_CHECK(message.SetDataBytes(uint32_t(bytes.size()), bytes.data()) == (bytes.size() <= 256));
  return message;
}

void DropDebugText(uint32_t, const char* text) { FUZZ_CHECK(text); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ObdiiSetDebugPrintCallback(DropDebugText);
  ObdiiSetDebugLevel(OBDII_DEBUG_PORT_BYTES);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader input(data, size);
  ObdiiMessage request = TakeMessage(input);
  ObdiiMessage response = TakeMessage(input);
  if (response.IsResponseToRequest(request)) {
    FUZZ_CHECK(ObdiiIsSameProtocolType(response.GetProtocol(), request.GetProtocol()));
    FUZZ_CHECK(response.GetDataByteCount() > 0 && request.GetDataByteCount() > 0);
    FUZZ_CHECK(response.GetDataByte(0) == uint8_t(request.GetDataByte(0) + 0x40));
  }
  request.IsResponseToRequest(response);
  FUZZ_CHECK(ObdiiGetProtocolName(response.GetProtocol()) != nullptr);

  while (input.Remaining() > 0) {
    const uint32_t startByte = input.Uint16();
    const uint32_t startBit = input.Byte();
    const uint32_t bitLength = input.Byte();
    const ObdiiRawValue value = response.GetRawValue(startByte, startBit, bitLength, int64_t(input.Uint32()));
    FUZZ_CHECK(value.GetByteCount() <= ObdiiRawValue::kMaxBytes);
    FUZZ_CHECK(value.GetBitLength() == 0 || value.GetBitLength() == int32_t(bitLength));
    if (value.GetBitLength() > 0) FUZZ_CHECK(startBit <= 7 && startByte < response.GetDataByteCount());
    value.GetBytesAsUint32();
    value.GetBytesAsFloat64();
    value.GetBytesAsFloat64Signed();
  }

  const ObdiiProtocol protocol = response.GetProtocol();
  response.SetMessageTypeFromHeaderBytes(protocol);
  response.SetEcuAddressFromHeaderBytes(protocol);
  request.SetMessageType(response.GetMessageType());
  request.GenerateRequestMessageHeaderBytes(protocol);
  FUZZ_CHECK(request.GetHeaderByteCount() <= ObdiiMessage::kMaxHeaderBytes);
  return 0;
}
