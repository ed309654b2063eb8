/*
 * Answers the engine's value callbacks from a map of PIDs held in one object. The constructor
 * fills the map and registers three static functions; they get no object pointer, so they reach
 * the map through g_installed, which is set before the slots are filled and cleared after they are
 * emptied. Text replies are built in the one member reply_, so a returned pointer holds good only
 * until the next text or pass-through call.
 */
#include "vector-dashboard/generator/DashboardStubValues.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "vector-dashboard/KelvoHostCallbacks.h"

namespace {

DashboardStubValues* g_installed = nullptr;

}  // namespace

DashboardStubValues::DashboardStubValues()
    : pids_{{"SAE.RPM", {3000, "Engine RPM", "rpm"}},
            {"SAE.VSS", {100, "Vehicle Speed", "km/h"}},
            {"SAE.ECT", {90, "Engine Coolant Temperature", "\xC2\xB0" "C"}},
            {"SAE.MAP", {35, "Intake Manifold Pressure", "kPa"}},
            {"SAE.IAT", {25, "Intake Air Temperature", "\xC2\xB0" "C"}}} {
  g_installed = this;
  Kelvo_SetHostCallback(kKelvoSlotTextPassThrough, PassThrough);
  Kelvo_SetHostCallback(kKelvoSlotTextValue, Text);
  Kelvo_SetHostCallback(kKelvoSlotNumericValue, Number);
}

DashboardStubValues::~DashboardStubValues() {
  for (uint32_t slot : {kKelvoSlotTextPassThrough, kKelvoSlotTextValue, kKelvoSlotNumericValue}) {
    Kelvo_SetHostCallback(slot, nullptr);
  }
  g_installed = nullptr;
}

// An unknown PID is added with an empty name and unit, so it then reads as a number but its units
// text stays empty.
void DashboardStubValues::Set(const std::string& pid, double value) { pids_[pid].value = value; }

bool DashboardStubValues::SetFromText(const std::string& item) {
  const size_t eq = item.find('=');
  // An empty number has to be caught here: strtod would stop at once on the terminator and pass
  // the check below as 0.
  if (eq == std::string::npos || eq == 0 || eq + 1 == item.size()) return false;
  const std::string number = item.substr(eq + 1);
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // Refuses trailing text such as "90C", and also "nan", "inf" and numbers too large for a double,
  // which strtod turns into infinity.
  if (*end != '\0' || !std::isfinite(value)) return false;
  Set(item.substr(0, eq), value);
  return true;
}

double DashboardStubValues::Get(const std::string& pid) const {
  const auto found = pids_.find(pid);
  return found == pids_.end() ? 0.0 : found->second.value;
}

const char* DashboardStubValues::PassThrough(const char* text) {
  g_installed->reply_ = text ? text : "";
  return g_installed->reply_.c_str();
}

const char* DashboardStubValues::Text(const char* pid, int32_t valueType, int32_t) {
  DashboardStubValues& self = *g_installed;
  self.reply_.clear();
  const auto found = self.pids_.find(pid ? pid : "");
  if (found != self.pids_.end()) {
    if (valueType == kKelvoValueName) self.reply_ = found->second.name;
    if (valueType == kKelvoValueUnits) self.reply_ = found->second.unit;
    if (valueType == kKelvoValueText) {
      char text[64];
      // A huge value such as 1e300 is cut to 63 characters rather than overrunning the buffer.
      std::snprintf(text, sizeof text, "%.0f", found->second.value);
      self.reply_ = text;
    }
  }
  return self.reply_.c_str();
}

double DashboardStubValues::Number(const char* pid, int32_t valueType, int32_t) {
  // Relies on the numeric value types being consecutive, from current to average; each of them
  // gives the same fixed number.
  if (valueType < kKelvoValueCurrent || valueType > kKelvoValueAverage) return 0.0;
  return g_installed->Get(pid ? pid : "");
}
