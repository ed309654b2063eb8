/*
 * Turns the simulated state into the data bytes of Mode $01 and $02 PIDs. SimEncodePid looks up
 * the PID's row in a constant table, lets the row's function write into a scratch buffer and
 * appends the PID and the row's length in bytes. Physical values pass through Field, which rounds
 * and clamps them, so an extreme state saturates a field instead of wrapping round.
 */
#include "simulator/SimPidTable.h"

#include <algorithm>
#include <cmath>

namespace {

// Scales and clamps a physical value into an unsigned field.
uint32_t Field(double value, double scale, double offset, uint32_t max) {
  // Inverts the tester's formula value = raw * scale + offset. Coolant at 90 C with scale 1 and
  // offset -40 gives 130; 800 rpm with scale 0.25 gives 3200, sent as $0C $80.
  double raw = std::round((value - offset) / scale);
  // Written as a negated test so that NaN, which fails every ordered comparison, also ends up as
  // 0.
  if (!(raw > 0)) return 0;
  // The clamp has to precede the cast, because converting a double beyond the range of uint32_t is
  // undefined. A trim of +100 % would be raw 256 and is held at 255.
  return raw >= max ? max : uint32_t(raw);
}
void Put8(uint8_t* out, double v, double scale, double offset = 0) {
  out[0] = uint8_t(Field(v, scale, offset, 0xFF));
}
void Put16(uint8_t* out, double v, double scale, double offset = 0) {
  uint32_t raw = Field(v, scale, offset, 0xFFFF);
  out[0] = uint8_t(raw >> 8);
  out[1] = uint8_t(raw);
}
// Fuel trims: 128 is 0 %, one bit is 100/128 %.
void PutTrim(uint8_t* out, double percent) { Put8(out, percent, 100.0 / 128, -100); }

// In each row the length must equal the number of bytes the function writes, and must not exceed
// the 8-byte buffer in SimEncodePid. The lambdas capture nothing, which is what lets them convert
// to plain function pointers.
const SimPidEncoder kEncoders[] = {
    {0x01, 4, [](const SimPidInputs& in, uint8_t* o) { std::copy(in.monitorStatus, in.monitorStatus + 4, o); }},
    {0x02, 2, [](const SimPidInputs& in, uint8_t* o) { Put16(o, in.freezeFrameCode, 1); }},
    {0x03, 2, [](const SimPidInputs& in, uint8_t* o) { o[0] = in.state.fuelSystemStatus; o[1] = 0; }},
    {0x04, 1, [](const SimPidInputs& in, uint8_t* o) { Put8(o, in.state.loadPercent, 100.0 / 255); }},
    {0x05, 1, [](const SimPidInputs& in, uint8_t* o) { Put8(o, in.state.coolantC, 1, -40); }},
    {0x06, 1, [](const SimPidInputs& in, uint8_t* o) { PutTrim(o, in.state.shortTrimPercent); }},
    {0x07, 1, [](const SimPidInputs& in, uint8_t* o) { PutTrim(o, in.state.longTrimPercent); }},
    {0x0B, 1, [](const SimPidInputs& in, uint8_t* o) { Put8(o, in.state.mapKpa, 1); }},
    {0x0C, 2, [](const SimPidInputs& in, uint8_t* o) { Put16(o, in.state.rpm, 0.25); }},
    {0x0D, 1, [](const SimPidInputs& in, uint8_t* o) { Put8(o, in.state.speedKmh, 1); }},
    {0x0E, 1, [](const SimPidInputs& in, uint8_t* o) { Put8(o, in.state.timingAdvanceDeg, 0.5, -64); }},
    {0x0F, 1, [](const SimPidInputs& in, uint8_t* o) { Put8(o, in.state.intakeAirC, 1, -40); }},
    {0x10, 2, [](const SimPidInputs& in, uint8_t* o) { Put16(o, in.state.mafGramsPerSecond, 0.01); }},
    {0x11, 1, [](const SimPidInputs& in, uint8_t* o) { Put8(o, in.state.throttlePercent, 100.0 / 255); }},
    {0x13, 1, [](const SimPidInputs& in, uint8_t* o) { o[0] = in.o2SensorsPresent; }},
    {0x14, 2, [](const SimPidInputs& in, uint8_t* o) {
       // 0.45 V becomes 90 at 0.005 V per bit; the second byte carries the short-term trim, where
       // 0 % is 128.
       Put8(o, in.state.o2UpstreamVolts, 0.005);
       PutTrim(o + 1, in.state.shortTrimPercent);
     }},
    {0x15, 2, [](const SimPidInputs& in, uint8_t* o) {
       Put8(o, in.state.o2DownstreamVolts, 0.005);
       o[1] = 0xFF;  // not used for trim
     }},
    {0x1C, 1, [](const SimPidInputs& in, uint8_t* o) { o[0] = in.obdStandard; }},
    {0x1D, 1, [](const SimPidInputs& in, uint8_t* o) { o[0] = in.o2SensorsPresent; }},  // four-bank layout
    {0x1F, 2, [](const SimPidInputs& in, uint8_t* o) { Put16(o, in.state.runSeconds, 1); }},
    {0x21, 2, [](const SimPidInputs& in, uint8_t* o) { Put16(o, in.distanceWithMilKm, 1); }},
    {0x2F, 1, [](const SimPidInputs& in, uint8_t* o) { Put8(o, in.state.fuelLevelPercent, 100.0 / 255); }},
    {0x30, 1, [](const SimPidInputs& in, uint8_t* o) { Put8(o, in.warmUpsSinceClear, 1); }},
    {0x31, 2, [](const SimPidInputs& in, uint8_t* o) { Put16(o, in.distanceSinceClearKm, 1); }},
    {0x33, 1, [](const SimPidInputs& in, uint8_t* o) { Put8(o, in.state.baroKpa, 1); }},
    {0x42, 2, [](const SimPidInputs& in, uint8_t* o) { Put16(o, in.state.moduleVolts, 0.001); }},
    {0x46, 1, [](const SimPidInputs& in, uint8_t* o) { Put8(o, in.state.ambientC, 1, -40); }},
    {0x4D, 2, [](const SimPidInputs& in, uint8_t* o) { Put16(o, in.minutesWithMil, 1); }},
    {0x4E, 2, [](const SimPidInputs& in, uint8_t* o) { Put16(o, in.minutesSinceClear, 1); }},
    {0x51, 1, [](const SimPidInputs&, uint8_t* o) { o[0] = 0x01; }},  // gasoline
};

}  // namespace

// The pointer refers to the static table, so callers may keep it and must not free it.
const SimPidEncoder* SimFindPidEncoder(uint8_t pid) {
  for (const SimPidEncoder& e : kEncoders) {
    if (e.pid == pid) return &e;
  }
  return nullptr;
}

bool SimEncodePid(uint8_t pid, const SimPidInputs& in, std::vector<uint8_t>& out) {
  const SimPidEncoder* e = SimFindPidEncoder(pid);
  // An unknown PID leaves `out` untouched. A known one is appended, so answers for several PIDs
  // can be built up in one vector.
  if (!e) return false;
  uint8_t data[8] = {};
  e->encode(in, data);
  out.push_back(pid);
  out.insert(out.end(), data, data + e->length);
  return true;
}
