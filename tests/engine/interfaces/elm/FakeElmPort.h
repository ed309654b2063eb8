#pragma once
// A data port that plays a scripted chip: every text written is echoed and
// answered from the script, and the test can put any bytes on the line. It
// counts as a UDP port, so the driver reads echoes but sets no rates.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/ObdiiDataPort.h"
#include "foundation/YTime.h"

class FakeElmPort : public ObdiiDataPort {
 public:
  // The answer to a written text (its carriage return removed); the prompt
  // is added. Unscripted AT commands answer "OK", other texts nothing.
  std::function<std::string(const std::string&)> answer;
  bool echo = true;
  bool silent = false;  // neither echo nor answer
  // What the driver asked of the device: reads of its input, and purges.
  int deviceReads = 0;
  int purges = 0;

  ObdiiDataPortType GetPortType() const override { return OBDII_DATA_PORT_UDP; }
  YString GetPortName() const override { return "FAKE"; }
  YString GetPortIdentifier() const override { return "fake"; }

  // Waits a millisecond when nothing has come, as a real port's short wait
  // does, so that a virtual clock moves on.
  bool ReadByte(uint8_t& byte) override {
    if (input_.empty() || input_.front().atMs > YTimeGetMonotonicMs()) {
      YSleep(1);
      return false;
    }
    byte = uint8_t(input_.front().byte);
    input_.pop_front();
    return true;
  }
  bool WriteByte(uint8_t byte) override { return WriteBuffer(&byte, 1); }
  bool ReadBuffer(void* buffer, uint32_t size, uint32_t& count) override {
    ++deviceReads;
    for (count = 0; count < size && ReadByte(static_cast<uint8_t*>(buffer)[count]);) ++count;
    return true;
  }
  bool WriteBuffer(const void* buffer, uint32_t size) override {
    const std::string text(static_cast<const char*>(buffer), size);
    writes_.push_back(text);
    if (silent || text.empty() || text.back() != '\r') return true;
    const std::string command = text.substr(0, text.size() - 1);
    if (echo) Put(text);
    std::string reply = answer ? answer(command) : std::string();
    if (reply.empty() && command.compare(0, 2, "AT") == 0) reply = "OK\r";
    if (!reply.empty()) Put(reply + "\r>");
    return true;
  }
  bool Purge() override {
    ++purges;
    input_.clear();
    return true;
  }

  void Put(const std::string& bytes) { PutAt(0, bytes); }
  // Bytes that arrive at a time of the monotonic clock.
  void PutAt(int64_t atMs, const std::string& bytes) {
    for (char c : bytes) input_.push_back({atMs, c});
  }
  // The texts written, each as one write.
  const std::vector<std::string>& Writes() const { return writes_; }
  void ClearWrites() { writes_.clear(); }

 private:
  struct Arrival {
    int64_t atMs;
    char byte;
  };
  std::deque<Arrival> input_;
  std::vector<std::string> writes_;
};
