#pragma once
// The frames of a TechEdge wideband controller: type 1.5 (12 bytes) and
// type 2.0 (28 bytes), both starting 0x5A 0xA5, all bytes summing to 0xFF
// (modulo 256), words big-endian. A frame object keeps the last valid frame
// of the received bursts and turns it into the controller's values.
#include <cstdint>
#include <vector>

enum : uint32_t {
  OBDII_TECHEDGE_FRAME_NONE = 0,
  OBDII_TECHEDGE_FRAME_1_5 = 1,
  OBDII_TECHEDGE_FRAME_2_0 = 2,
};

class ObdiiTechEdgeFrame {
 public:
  static const uint32_t kLength1_5 = 12;
  static const uint32_t kLength2_0 = 28;

  // Whether a frame of the type starts at bytes[0]; each step is traced.
  static bool IsValidFrameType1_5(const uint8_t* bytes, uint32_t count);
  static bool IsValidFrameType2_0(const uint8_t* bytes, uint32_t count);

  // Scans a burst for frames and keeps the last valid one; a burst without
  // one keeps the frame held. True when a frame was taken from the burst.
  bool Decode(const uint8_t* bytes, uint32_t count);

  uint32_t GetFrameType() const { return type_; }
  const std::vector<uint8_t>& GetBytes() const { return bytes_; }

  // The values of the frame held; 0 without one.
  double GetSensorValue() const;
  double GetLambda() const;
  double GetAfr() const;
  double GetUser1Voltage() const;
  double GetUser2Voltage() const;
  double GetUser3Voltage() const;

 private:
  // The word whose high byte is at `offset`; 0 past the frame's end.
  uint32_t Word(uint32_t offset) const;
  // User input 0, 1 or 2 as volts: its word's top 13 bits over 5 V; 0 for
  // an input the frame type lacks.
  double UserVoltage(uint32_t input) const;

  std::vector<uint8_t> bytes_;
  uint32_t type_ = OBDII_TECHEDGE_FRAME_NONE;
};

// The value of the last row of an ascending threshold table whose threshold
// is not above the voltage; 0 below the first threshold. Tables of frame
// type 1.5's sensor voltage.
double ObdiiTechEdgeLookupAfr(double volts);
double ObdiiTechEdgeLookupLambda(double volts);
