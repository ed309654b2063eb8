/*
 * Sends bytes with their own times at the line's pace, and lets Poll start a repeated frame for
 * each period that has come due.
 */
#include "simulator/auxinputs/SimAuxModule.h"

void SimAuxModule::Transmit(const std::vector<uint8_t>& bytes, int64_t atMs) {
  // Ten bits a byte: start, eight data bits, stop.
  for (size_t i = 0; i < bytes.size(); ++i) Send({bytes[i]}, atMs + int64_t(i * 10000 / baudRate_));
}

void SimAuxModule::Repeat(const std::vector<uint8_t>& frame, int64_t firstMs, int64_t periodMs) {
  frame_ = frame;
  nextMs_ = firstMs;
  periodMs_ = periodMs > 0 ? periodMs : 1;
}

void SimAuxModule::Poll(int64_t nowMs) {
  // A late poll catches up at the scheduled times, not at nowMs; the period of at least 1 ms lets
  // the loop end.
  while (!frame_.empty() && nextMs_ <= nowMs) {
    Transmit(frame_, nextMs_);
    nextMs_ += periodMs_;
    ++repeats_;
  }
}
