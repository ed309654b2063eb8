#pragma once
// One request or response: the vehicle protocol's header bytes, up to 256
// data bytes, the protocols it may be sent on and the one it travelled on.
// A fixed-size record, because the scan modes copy one for every request.
#include <cstdint>

#include "engine/ObdiiProtocol.h"
#include "engine/ObdiiRawValue.h"
#include "foundation/YArrayNumeric.h"

// Message types.
enum : uint32_t {
  OBDII_MESSAGE_NONE = 0,
  OBDII_MESSAGE_FUNCTIONAL = 1,  // broadcast request
  OBDII_MESSAGE_PHYSICAL = 2,    // request to one ECU
};

class ObdiiMessage {
 public:
  static constexpr uint32_t kMaxHeaderBytes = 4;
  static constexpr uint32_t kMaxDataBytes = 256;

  ObdiiMessage();
  virtual ~ObdiiMessage();

  void Clear();

  uint32_t GetMessageType() const { return messageType_; }
  void SetMessageType(uint32_t type) { messageType_ = type; }
  uint32_t GetEcuAddress() const { return ecuAddress_; }
  void SetEcuAddress(uint32_t address) { ecuAddress_ = address; }
  int64_t GetTimeStamp() const { return timeStamp_; }
  void SetTimeStamp(int64_t timeStamp) { timeStamp_ = timeStamp; }
  bool IsMixedMode() const { return mixedMode_ != 0; }
  void SetMixedMode(bool mixedMode) { mixedMode_ = mixedMode ? 1 : 0; }

  // Alerts when the list is empty: someone forgot to set it.
  const YArrayUint32& GetValidProtocols() const;
  void GetValidProtocols(YArrayUint32& protocols) const;
  // The list becomes exactly the id, or the members of a set.
  void SetValidProtocols(ObdiiProtocol id);
  void AddValidProtocol(ObdiiProtocol id);
  // The active protocol; alerts when it is 0.
  ObdiiProtocol GetProtocol() const;
  void SetProtocol(ObdiiProtocol id) { activeProtocol_ = id; }

  uint32_t GetHeaderByteCount() const { return headerByteCount_; }
  // 0 when i is not below the count.
  uint8_t GetHeaderByte(uint32_t i) const {
    return i < headerByteCount_ && i < kMaxHeaderBytes ? header_[i] : 0;
  }
  const uint8_t* GetHeaderBytes() const { return header_; }
  // Refuses (false, nothing changed) more than 4 bytes.
  bool SetHeaderBytes(uint32_t count, const uint8_t* bytes);
  void ClearHeaderBytes() { headerByteCount_ = 0; }
  // Ignored when 4 are present.
  void AddHeaderByte(uint8_t value);
  // Positions 0 to 3; the count grows to cover the position.
  void SetHeaderByte(uint32_t position, uint8_t value);

  uint32_t GetDataByteCount() const { return dataByteCount_; }
  // 0 when i is not below the count.
  uint8_t GetDataByte(uint32_t i) const {
    return i < dataByteCount_ && i < kMaxDataBytes ? data_[i] : 0;
  }
  const uint8_t* GetDataBytes() const { return data_; }
  // Refuses (false, nothing changed) more than 256 bytes.
  bool SetDataBytes(uint32_t count, const uint8_t* bytes);
  void ClearDataBytes() { dataByteCount_ = 0; }
  // Ignored when 256 are present.
  void AddDataByte(uint8_t value);
  // Positions 0 to 255; the count grows to cover the position.
  void SetDataByte(uint32_t position, uint8_t value);

  // A first data byte $7F.
  bool IsNegativeResponse() const;
  // Whether this message answers the request: same protocol type, the mode
  // byte plus $40, and the bytes that the request's mode identifies.
  bool IsResponseToRequest(const ObdiiMessage& request) const;
  void SetMessageTypeFromHeaderBytes(ObdiiProtocol protocol);
  void SetEcuAddressFromHeaderBytes(ObdiiProtocol protocol);
  // Builds the request header for the protocol; false when the protocol or
  // the message type has no header form.
  bool GenerateRequestMessageHeaderBytes(ObdiiProtocol protocol);
  // The bitLength bits that start at bit startBit (7 = most significant) of
  // data byte startByte, right-aligned; its time is the message's time less
  // timeBase. Empty when the field does not lie within the data.
  ObdiiRawValue GetRawValue(uint32_t startByte, uint32_t startBit, uint32_t bitLength,
                            int64_t timeBase) const;

 private:
  uint32_t messageType_;
  uint32_t ecuAddress_;
  int64_t timeStamp_;
  YArrayUint32 validProtocols_;
  ObdiiProtocol activeProtocol_;
  uint8_t mixedMode_;
  uint8_t headerByteCount_;
  uint8_t header_[kMaxHeaderBytes];
  uint16_t dataByteCount_;
  uint8_t data_[kMaxDataBytes];
};

class ObdiiFunctionalMessage : public ObdiiMessage {
 public:
  ObdiiFunctionalMessage();
};

class ObdiiPhysicalMessage : public ObdiiMessage {
 public:
  explicit ObdiiPhysicalMessage(uint32_t ecuAddress = 0);
};

// An SAE J1979 request: mode and PID are its first two data bytes.
class ObdiiJ1979Message : public ObdiiFunctionalMessage {
 public:
  ObdiiJ1979Message();
  ObdiiJ1979Message(uint8_t mode, uint8_t pid);
};
