#pragma once
// Reader of an Innovate LM-1 wideband meter and LC-1 controller: big-endian
// 16-bit words in packets that begin with a header word, either the LM-1's
// own packet (serial protocol 1) or a daisy-chain packet (serial protocol 2)
// that can hold an LM-1 and an LC-1 sub-packet. 19200 baud 8N1.
#include <cstdint>
#include <vector>

#include "engine/ObdiiAuxInput.h"

class ObdiiAuxInputLM1 : public ObdiiAuxInput {
 public:
  ObdiiAuxInputLM1(ObdiiContext* context, ObdiiDataPort* port);

  ObdiiAuxInputType GetAuxInputType() const override { return OBDII_AUX_INPUT_LM1; }
  ObdiiStatus Worker() override;

  // The bytes of one burst: the last packet they begin replaces the stored
  // one, and the stored packet is parsed again.
  void Decode(const std::vector<uint8_t>& bytes);

  const std::vector<uint16_t>& GetPacket() const { return packet_; }
  bool IsProtocol2() const { return protocol2_; }
  uint16_t GetHeaderWord() const { return headerWord_; }
  bool IsRecordingToFlash() const { return recordingToFlash_; }

  double GetLM1Lambda() const;
  double GetLM1Afr() const;
  double GetBatteryVoltage() const;
  // Input 1 to 5.
  double GetAuxVoltage(uint32_t input) const;
  double GetLC1Lambda() const;
  double GetLC1Afr() const;

 private:
  void Assemble(const std::vector<uint8_t>& bytes);
  void ParseLastPacket();
  // Fields of the sub-packet of `length` words from `start`; words beyond
  // it or beyond the packet leave their fields as they were.
  void ParseLM1(size_t start, size_t length);
  void ParseLC1(size_t start, size_t length);
  bool HasWord(size_t start, size_t length, size_t word) const;

  std::vector<uint16_t> packet_;
  bool protocol2_ = false;
  uint16_t headerWord_ = 0;
  bool recordingToFlash_ = false;
  double lm1Status_ = 0;
  double lm1AfrMultiplier_ = 0;
  double lm1Lambda_ = 0;
  double batteryDivider_ = 0;
  double batteryVoltage_ = 0;
  double aux_[5] = {0, 0, 0, 0, 0};
  double lc1Status_ = 0;
  double lc1AfrMultiplier_ = 0;
  double lc1Lambda_ = 0;
};
