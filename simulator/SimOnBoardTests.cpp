#include "simulator/SimOnBoardTests.h"

namespace {

// Mode $05 oxygen-sensor tests: value, minimum and maximum bytes.
struct Mode05Test {
  uint8_t tid, value, min, max;
};
const Mode05Test kMode05[] = {
    {0x01, 0x5A, 0x00, 0x00}, {0x02, 0x5A, 0x00, 0x00}, {0x03, 0x3C, 0x00, 0x00},
    {0x04, 0x78, 0x00, 0x00}, {0x05, 0x19, 0x00, 0x4B}, {0x06, 0x1E, 0x00, 0x4B},
    {0x07, 0x14, 0x00, 0x28}, {0x08, 0xB4, 0x96, 0xFF}, {0x09, 0x1A, 0x05, 0x64},
    {0x0A, 0x32, 0x0A, 0x7D},
};

// Mode $06 on CAN: monitor id, test id, unit and scaling id, value, limits.
struct Mode06Record {
  uint8_t mid, tid, unit;
  uint16_t value, min, max;
};
const Mode06Record kMode06Can[] = {
    {0x01, 0x01, 0x0A, 0x0E68, 0x0000, 0xFFFF},  // rich to lean threshold, 0.45 V
    {0x01, 0x02, 0x0A, 0x0E68, 0x0000, 0xFFFF},  // lean to rich threshold
    {0x01, 0x05, 0x10, 0x0064, 0x0000, 0x012C},  // rich to lean switch time, 0.1 s
    {0x01, 0x06, 0x10, 0x0078, 0x0000, 0x012C},  // lean to rich switch time
    {0x01, 0x07, 0x0A, 0x0333, 0x0000, 0x0666},  // minimum sensor voltage
    {0x01, 0x08, 0x0A, 0x1CCD, 0x1800, 0xFFFF},  // maximum sensor voltage
    {0x02, 0x07, 0x0A, 0x0400, 0x0000, 0x0666},
    {0x02, 0x08, 0x0A, 0x1A00, 0x1800, 0xFFFF},
    {0x21, 0x80, 0x01, 0x0045, 0x0000, 0x0064},  // catalyst bank 1
};

// Mode $06 elsewhere: test id, component id (bit 7: minimum limit), value, limit.
struct Mode06Legacy {
  uint8_t tid, cid;
  uint16_t value, limit;
};
const Mode06Legacy kMode06Legacy[] = {
    {0x01, 0x01, 0x0045, 0x0064},  // catalyst
    {0x02, 0x11, 0x0064, 0x012C},  // O2 sensor response time
};

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

bool IsSingleSensor(uint8_t sensors, uint8_t sensor) {
  return sensor != 0 && (sensor & (sensor - 1)) == 0 && (sensors & sensor) != 0;
}

}  // namespace

SimOnBoardTests::SimOnBoardTests(uint8_t o2SensorsPresent, bool can) : o2SensorsPresent_(o2SensorsPresent), can_(can) {
  if (o2SensorsPresent == 0) return;
  std::vector<uint8_t> ids;
  if (!can) {
    for (const Mode05Test& t : kMode05) ids.push_back(t.tid);
    mode05Tests_ = SimPidSet(ids);
    ids.clear();
    for (const Mode06Legacy& t : kMode06Legacy) ids.push_back(t.tid);
  } else {
    for (const Mode06Record& r : kMode06Can) ids.push_back(r.mid);
  }
  mode06Ids_ = SimPidSet(ids);
  mode08Tests_ = SimPidSet({0x01});  // evaporative system leak test
}

bool SimOnBoardTests::Mode05(const std::vector<uint8_t>& request, std::vector<uint8_t>& out) const {
  if (request.size() < 3 || !mode05Tests_.Answers(request[1]) || !IsSingleSensor(o2SensorsPresent_, request[2])) {
    return false;
  }
  out = {0x45, request[1], request[2]};
  if (SimPidSet::IsBitmapId(request[1])) {
    mode05Tests_.AppendBitmap(request[1], out);
    return true;
  }
  for (const Mode05Test& t : kMode05) {
    if (t.tid != request[1]) continue;
    // Sensors behind the catalyst (not sensor 1 of a bank) switch more slowly.
    uint8_t shift = (request[2] & 0x11) != 0 ? 0 : 4;
    out.insert(out.end(), {uint8_t(t.value + shift), t.min, t.max});
  }
  return true;
}

bool SimOnBoardTests::Mode06(const std::vector<uint8_t>& request, std::vector<uint8_t>& out) const {
  if (request.size() < 2 || !mode06Ids_.Answers(request[1])) return false;
  const uint8_t id = request[1];
  out = {0x46, id};
  if (SimPidSet::IsBitmapId(id)) {
    mode06Ids_.AppendBitmap(id, out);
    return true;
  }
  if (can_) {
    for (const Mode06Record& r : kMode06Can) {
      if (r.mid != id) continue;
      if (out.size() > 2) out.push_back(id);  // every record repeats the monitor id
      out.insert(out.end(), {r.tid, r.unit});
      Put16(out, r.value);
      Put16(out, r.min);
      Put16(out, r.max);
    }
    return true;
  }
  for (const Mode06Legacy& t : kMode06Legacy) {
    if (t.tid != id) continue;
    out.push_back(t.cid);
    Put16(out, t.value);
    Put16(out, t.limit);
  }
  return true;
}

bool SimOnBoardTests::Mode08(const std::vector<uint8_t>& request, std::vector<uint8_t>& out) const {
  if (request.size() < 2 || !mode08Tests_.Answers(request[1])) return false;
  out = {0x48, request[1]};
  if (SimPidSet::IsBitmapId(request[1])) {
    mode08Tests_.AppendBitmap(request[1], out);
  } else {
    out.insert(out.end(), request.begin() + 2, request.end());  // the control echoes its data
  }
  return true;
}
