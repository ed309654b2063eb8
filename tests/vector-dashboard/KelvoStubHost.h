#pragma once
// A stand-in for the program behind the engine's host callbacks: numbers and
// texts per PID name, and a record of what was asked. Installed for the
// lifetime of the object; the slots are emptied again afterwards.
#include <map>
#include <string>
#include <vector>

#include "vector-dashboard/KelvoHostCallbacks.h"

namespace kelvotest {

class StubHost {
 public:
  struct Call {
    std::string pid;
    int32_t valueType;
    int32_t unitSystem;
  };

  StubHost() {
    Instance() = this;
    Kelvo_SetHostCallback(kKelvoSlotTextPassThrough, PassThrough);
    Kelvo_SetHostCallback(kKelvoSlotTextValue, TextValue);
    Kelvo_SetHostCallback(kKelvoSlotNumericValue, NumericValue);
  }
  ~StubHost() {
    for (uint32_t slot = 0; slot < 3; ++slot) Kelvo_SetHostCallback(slot, nullptr);
    Instance() = nullptr;
  }
  StubHost(const StubHost&) = delete;
  StubHost& operator=(const StubHost&) = delete;

  // What the PID gives as a number and as a text; unknown PIDs give 0.0 and
  // the empty text, as the program's host does.
  std::map<std::string, double> numbers;
  std::map<std::string, std::string> texts;
  std::vector<Call> calls;

 private:
  static StubHost*& Instance() {
    static StubHost* instance = nullptr;
    return instance;
  }
  static const char* PassThrough(const char* text) {
    Instance()->reply_ = text;
    return Instance()->reply_.c_str();
  }
  static const char* TextValue(const char* pid, int32_t valueType, int32_t unitSystem) {
    StubHost& host = *Instance();
    host.calls.push_back({pid, valueType, unitSystem});
    const auto found = host.texts.find(pid);
    host.reply_ = found == host.texts.end() ? "" : found->second;
    return host.reply_.c_str();
  }
  static double NumericValue(const char* pid, int32_t valueType, int32_t unitSystem) {
    StubHost& host = *Instance();
    host.calls.push_back({pid, valueType, unitSystem});
    const auto found = host.numbers.find(pid);
    return found == host.numbers.end() ? 0.0 : found->second;
  }

  std::string reply_;
};

}  // namespace kelvotest
