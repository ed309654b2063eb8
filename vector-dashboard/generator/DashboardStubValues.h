#pragma once
// Fixed PID values behind the engine's host callbacks, for drawing a
// dashboard without a vehicle or a log: the render tool and the benchmarks.
// Each PID of a new configuration has a number, a name and a metric unit;
// a PID not listed reads as 0.0 and empty text, as in the program. The
// values are installed for the lifetime of the object, which is one at a
// time; the slots are emptied again afterwards.
#include <map>
#include <string>

class DashboardStubValues {
 public:
  // rpm 3,000, 100 km/h, coolant 90 °C, manifold 35 kPa, intake air 25 °C.
  DashboardStubValues();
  ~DashboardStubValues();
  DashboardStubValues(const DashboardStubValues&) = delete;
  DashboardStubValues& operator=(const DashboardStubValues&) = delete;

  void Set(const std::string& pid, double value);
  // "PID=number", e.g. "SAE.RPM=6000"; false (nothing changed) for any
  // other text.
  bool SetFromText(const std::string& item);
  double Get(const std::string& pid) const;

 private:
  struct Pid {
    double value = 0.0;
    std::string name;
    std::string unit;
  };
  static const char* Text(const char* pid, int32_t valueType, int32_t unitSystem);
  static double Number(const char* pid, int32_t valueType, int32_t unitSystem);
  static const char* PassThrough(const char* text);

  std::map<std::string, Pid> pids_;
  std::string reply_;
};
