#include "simulator/auxinputs/SimTechEdge.h"

namespace {

void PutWord(SimBytes& frame, size_t at, uint16_t word) {
  frame[at] = static_cast<uint8_t>(word >> 8);
  frame[at + 1] = static_cast<uint8_t>(word);
}

SimBytes EmptyFrame(size_t length) {
  SimBytes frame(length, 0);
  frame[0] = 0x5A;
  frame[1] = 0xA5;
  return frame;
}

// The last byte chosen so that all bytes sum to 0xFF.
SimBytes Sealed(SimBytes frame) {
  uint8_t sum = 0;
  for (size_t i = 0; i + 1 < frame.size(); ++i) sum = static_cast<uint8_t>(sum + frame[i]);
  frame.back() = static_cast<uint8_t>(0xFF - sum);
  return frame;
}

}  // namespace

SimBytes SimTechEdgeFrame1_5(uint16_t sensorWord, uint16_t user1Word, uint16_t user2Word) {
  SimBytes frame = EmptyFrame(12);
  PutWord(frame, 3, sensorWord);
  PutWord(frame, 5, user1Word);
  PutWord(frame, 7, user2Word);
  return Sealed(frame);
}

SimBytes SimTechEdgeFrame2_0(uint16_t lambdaWord, uint16_t user1Word, uint16_t user2Word, uint16_t user3Word) {
  SimBytes frame = EmptyFrame(28);
  // Byte 2 is not read; set, it keeps the first 12 bytes from passing as a
  // type 1.5 frame when every word is 0.
  frame[2] = 0x01;
  PutWord(frame, 5, lambdaWord);
  PutWord(frame, 9, user1Word);
  PutWord(frame, 11, user2Word);
  PutWord(frame, 13, user3Word);
  return Sealed(frame);
}
