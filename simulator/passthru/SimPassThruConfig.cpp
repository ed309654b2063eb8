/*
 * Turns a configuration text into settings, and the settings into the vehicle to simulate.
 * SimPassThruParseConfig cuts the text at separators and hands each item to ParseItem, which finds
 * the key in kKeys and calls its parser with the value. The parsers write into a local
 * configuration that is copied out after the last item has passed, so a text with a bad item
 * leaves the caller's settings as they were. SimPassThruVehicleConfig is a separate, later step on
 * finished settings.
 */
#include "simulator/passthru/SimPassThruConfig.h"

#include <algorithm>
#include <cctype>

// The header's extern declaration gives this constant external linkage; without that include it
// would be local to this file.
const char kSimPassThruConfigVariable[] = "VEXDRAL_SIM_CONFIG";

namespace {

const size_t kMaxVin = 17;
const int kMaxDelayMs = 10000;

struct BusName {
  const char* name;
  SimPassThruBus bus;
};
const BusName kBusNames[] = {{"can11", SimPassThruBus::Can11Bit},
                             {"can29", SimPassThruBus::Can29Bit},
                             {"j1850vpw", SimPassThruBus::J1850Vpw},
                             {"iso9141", SimPassThruBus::Iso9141}};

struct DriveName {
  const char* name;
  SimDrive drive;
};
const DriveName kDriveNames[] = {
    {"cycle", SimDrive::Cycle}, {"dyno", SimDrive::Dyno}, {"dragrun", SimDrive::DragRun}};

const uint32_t kMaxScriptSeconds = 3600;
const size_t kMaxPath = 4096;

// The cast matters, as isspace is undefined for a negative char. There is no quoting, so a start
// file path with a space in it is cut there.
bool IsSeparator(char c) { return c == ';' || c == ',' || std::isspace(static_cast<unsigned char>(c)); }

bool ParseBus(const std::string& value, SimPassThruConfig& out) {
  for (const BusName& b : kBusNames) {
    if (value == b.name) {
      out.bus = b.bus;
      return true;
    }
  }
  return false;
}

bool ParseDelay(const std::string& value, SimPassThruConfig& out) {
  // Five digits hold the largest delay, 10000, and keep the sum within int; 99999 gets as far as
  // the range check and fails there.
  if (value.empty() || value.size() > 5) return false;
  int ms = 0;
  for (char c : value) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    ms = ms * 10 + (c - '0');
  }
  if (ms > kMaxDelayMs) return false;
  out.responseDelayMs = ms;
  return true;
}

// Quotes are let through so that a test can hand the program a VIN that a
// statement built as text would break on.
bool IsVinCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || c == '"'; }

bool ParseVin(const std::string& value, SimPassThruConfig& out) {
  if (value.empty() || value.size() > kMaxVin) return false;
  for (char c : value) {
    if (!IsVinCharacter(c)) return false;
  }
  out.vin = value;
  return true;
}

bool ParseSilent(const std::string& value, SimPassThruConfig& out) {
  if (value == "1" || value == "true") {
    out.silent = true;
  } else if (value == "0" || value == "false") {
    out.silent = false;
  } else {
    return false;
  }
  return true;
}

// Up to `most` readings separated by ':', each a 32-bit number.
bool ParseReadings(const std::string& value, size_t most, std::vector<uint32_t>& out) {
  std::vector<uint32_t> readings;
  size_t at = 0;
  for (;;) {
    // After the last ':' find gives npos, which min turns into the end of the text. "70:85" yields
    // 70, then 85 with end at 5, the size, and the loop stops.
    const size_t end = std::min(value.find(':', at), value.size());
    const std::string number = value.substr(at, end - at);
    // The empty test refuses "", "70::85" and "70:". Ten digits are enough for UINT32_MAX and
    // cannot overflow the 64-bit sum, so the range check sees the true value.
    if (number.empty() || number.size() > 10 || readings.size() == most) return false;
    uint64_t reading = 0;
    for (char c : number) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      reading = reading * 10 + uint64_t(c - '0');
    }
    if (reading > UINT32_MAX) return false;
    readings.push_back(static_cast<uint32_t>(reading));
    if (end == value.size()) break;
    at = end + 1;
  }
  // Reached with at least one reading, which the callers that look at element 0 rely on.
  out = readings;
  return true;
}

bool ParseKiltrax(const std::string& value, SimPassThruConfig& out) { return ParseReadings(value, 6, out.kiltrax); }

bool ParseUlvoz(const std::string& value, SimPassThruConfig& out) { return ParseReadings(value, 4, out.ulvoz); }

bool ParseTires(const std::string& value, SimPassThruConfig& out) {
  std::vector<uint32_t> psi;
  // ParseReadings sets just an upper limit, so the count is compared too: "35:35:33:33" has four
  // readings for five tyres and is refused.
  if (!ParseReadings(value, out.tires.size(), psi) || psi.size() != out.tires.size()) return false;
  if (std::any_of(psi.begin(), psi.end(), [](uint32_t p) { return p > 255; })) return false;
  std::copy(psi.begin(), psi.end(), out.tires.begin());
  return true;
}

bool ParseKiltraxCount(const std::string& value, SimPassThruConfig& out) {
  std::vector<uint32_t> count;
  if (!ParseReadings(value, 1, count) || count[0] > 1000) return false;
  out.kiltraxCount = static_cast<long>(count[0]);
  return true;
}

bool ParseDrive(const std::string& value, SimPassThruConfig& out) {
  for (const DriveName& d : kDriveNames) {
    if (value == d.name) {
      out.drive.drive = d.drive;
      return true;
    }
  }
  return false;
}

// Takes whole seconds: "1.5" fails on the point, and "1:2" on the limit of one reading.
bool ParseSeconds(const std::string& value, double& out) {
  std::vector<uint32_t> seconds;
  if (!ParseReadings(value, 1, seconds) || seconds[0] > kMaxScriptSeconds) return false;
  out = seconds[0];
  return true;
}

bool ParseLaunch(const std::string& value, SimPassThruConfig& out) {
  return ParseSeconds(value, out.drive.launchSeconds);
}

bool ParseStart(const std::string& value, SimPassThruConfig& out) { return ParseSeconds(value, out.drive.startSeconds); }

bool ParseFrom(const std::string& value, SimPassThruConfig& out) { return ParseSeconds(value, out.drive.fromSeconds); }

bool ParseStartFile(const std::string& value, SimPassThruConfig& out) {
  // Checks the form alone, not whether the file exists; the device looks for it while it runs. A
  // bare "/" is too short.
  if (value.size() < 2 || value.size() > kMaxPath || value[0] != '/') return false;
  out.startFile = value;
  return true;
}

struct Key {
  const char* name;
  bool (*parse)(const std::string& value, SimPassThruConfig& out);
};
const Key kKeys[] = {{"bus", ParseBus},         {"delay", ParseDelay},
                     {"vin", ParseVin},         {"silent", ParseSilent},
                     {"kiltrax", ParseKiltrax}, {"kiltraxcount", ParseKiltraxCount},
                     {"ulvoz", ParseUlvoz},     {"drive", ParseDrive},
                     {"launch", ParseLaunch},   {"start", ParseStart},
                     {"from", ParseFrom},       {"tires", ParseTires},
                     {"startfile", ParseStartFile}};

bool ParseItem(const std::string& item, SimPassThruConfig& out) {
  // The first '=' splits the item, so a value may itself contain one.
  const size_t eq = item.find('=');
  if (eq == std::string::npos) return false;
  const std::string key = item.substr(0, eq);
  for (const Key& k : kKeys) {
    if (key == k.name) return k.parse(item.substr(eq + 1), out);
  }
  return false;
}

}  // namespace

std::vector<std::string> SimPassThruConfigKeys() {
  std::vector<std::string> keys;
  for (const Key& k : kKeys) keys.push_back(k.name);
  return keys;
}

// An empty text succeeds with the defaults. A repeated key keeps its last value: "delay=5 delay=0"
// gives 0.
bool SimPassThruParseConfig(const std::string& text, SimPassThruConfig& out, std::string& error) {
  SimPassThruConfig config;
  size_t i = 0;
  while (i < text.size()) {
    if (IsSeparator(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    const std::string item = text.substr(i, end - i);
    if (!ParseItem(item, config)) {
      error = "bad item \"" + item.substr(0, 40) + "\"";
      return false;
    }
    i = end;
  }
  out = config;
  return true;
}

SimVehicleConfig SimPassThruVehicleConfig(const SimPassThruConfig& config) {
  SimVehicleConfig vehicle;
  switch (config.bus) {
    case SimPassThruBus::Can11Bit:
    // Both CAN settings build the same 11-bit vehicle; the device translates the 29-bit
    // identifiers on the way in and out.
    case SimPassThruBus::Can29Bit:
      vehicle.bus = SimBus::Can11Bit500;
      break;
    case SimPassThruBus::J1850Vpw:
      vehicle.bus = SimBus::J1850Vpw;
      break;
    case SimPassThruBus::Iso9141:
      vehicle.bus = SimBus::Iso9141;
      break;
  }
  // Comes before the other ECU settings, which then find nothing to change; the empty() checks
  // below guard front() for this case.
  if (config.silent) vehicle.ecus.clear();
  for (SimEcuProfile& ecu : vehicle.ecus) {
    if (config.responseDelayMs >= 0) ecu.responseDelayMs = config.responseDelayMs;
  }
  if (!config.vin.empty() && !vehicle.ecus.empty()) vehicle.ecus.front().vin = config.vin;
  vehicle.drive = config.drive;
  if (!vehicle.ecus.empty()) SimSetTirePressures(vehicle.ecus.front(), config.tires);
  return vehicle;
}
