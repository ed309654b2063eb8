#pragma once
// The diagnostic reads' bounds on the simulated vehicle: its ECUs answer
// after kEcuDelayMs, and the requests and answers take the bus's own time
// besides (K-line: their bytes at 10.4 kbit/s, the minimum gap P4 between
// a request's bytes and P3 before each request).
#include <cstdint>
#include <string>

#include "app/worker/internal/Obd2ThreadState.h"
#include "engine/ObdiiInterface.h"

namespace bench_reads {

const int kEcuDelayMs = 12;

enum Bus { kCan11 = 0, kIso9141 = 1 };
const char* const kBusNames[] = {"can11", "iso9141"};

// The requests a read sent and the answer messages it received, with their
// bytes (header and data).
struct Traffic {
  uint64_t requests = 0;
  uint64_t answers = 0;
  uint64_t requestBytes = 0;
  uint64_t answerBytes = 0;
  Traffic operator-(const Traffic& before) const {
    return {requests - before.requests, answers - before.answers, requestBytes - before.requestBytes,
            answerBytes - before.answerBytes};
  }
};

// The open connection's traffic so far; read while the worker waits for a
// command.
inline Traffic LinkTraffic() {
  const ObdiiInterface* link = Engine().GetContext().GetObdiiLink();
  if (!link) return {};
  return {link->GetSentMessageCount(), link->GetReceivedMessageCount(), link->GetSentByteCount(),
          link->GetReceivedByteCount()};
}

// CAN at 500 kbit/s: about 0.25 ms a frame, a request's or an answer's. The
// K-line at 10.4 kbit/s (ten bits a byte) by ISO 9141-2: P3 min (55 ms)
// before a request, whose bytes and checksum go P4 min (5 ms) apart; an
// answer's bytes and checksum follow one another.
const double kCanFrameMs = 0.25;
const double kKLineByteMs = 10.0 / 10.4;
const double kP3Ms = 55.0;
const double kP4Ms = 5.0;

// What the traffic takes on bus at the least.
inline double ReadBoundMs(Bus bus, const Traffic& t) {
  const double ecus = static_cast<double>(t.requests) * kEcuDelayMs;
  if (bus == kCan11) return ecus + static_cast<double>(t.requests + t.answers) * kCanFrameMs;
  const double requestBytes = static_cast<double>(t.requestBytes + t.requests);  // with their checksums
  const double answerBytes = static_cast<double>(t.answerBytes + t.answers);
  return ecus + static_cast<double>(t.requests) * kP3Ms + requestBytes * kKLineByteMs +
         static_cast<double>(t.requestBytes) * kP4Ms + answerBytes * kKLineByteMs;
}

// The simulated vehicle's settings for a connection on bus.
inline std::string VehicleConfig(Bus bus) {
  return std::string("bus=") + kBusNames[bus] + "; delay=" + std::to_string(kEcuDelayMs);
}

}  // namespace bench_reads
