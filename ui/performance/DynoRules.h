#pragma once
// The dyno tab's rules apart from its window: the tire and final-drive
// arithmetic, the checks before a pull or a final-drive calculation, the
// vehicle mass across unit switches, and the measuring state that the PID
// values advance. No wxWidgets here.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/events/RecordArrays.h"

// A field's text read as strtod reads it: the leading number, 0 for none.
double DynoFieldNumber(const std::string& text);
// Two sidewalls (ratio percent of the width in mm, converted to inches)
// plus the rim diameter in inches.
double DynoTireDiameter(double widthMm, double ratioPercent, double rimInches);
// "%.3f".
std::string FormatDynoTireDiameter(double diameter);
// "%.0f", as the weight field shows a converted mass.
std::string FormatDynoWhole(double value);

constexpr double kPoundsPerKilogram = 2.20462262;
constexpr double kKilogramsPerPound = 0.45359237;

// Why a dyno operation does not start; the message of each is in
// DynoRefusalMessage.
enum class DynoRefusal {
  None,
  TireSpecs,
  FinalDriveRatio,
  VehicleMass,
  NotConnected,
  LoggingActive,
  NoVehicleSpeed,
  NoEngineSpeed,
};
// The untranslated message (a wx-translatable literal), empty for None.
const char* DynoRefusalMessage(DynoRefusal refusal);

struct DynoCheckInputs {
  double tireDiameter = 0;
  double finalDriveRatio = 0;
  double vehicleMassPounds = 0;
  bool connected = false;
  bool loggingActive = false;
  bool hasVehicleSpeed = false;  // "SAE.VSS" has PID information
  bool hasEngineSpeed = false;   // "SAE.RPM" has PID information
};
// The figures a computation needs: tire diameter, ratio and mass, each
// above 0 (a negative or non-numeric figure is refused like a missing one).
DynoRefusal CheckDynoFigures(const DynoCheckInputs& in);
// Figures, then connected, not logging, vehicle speed supported.
DynoRefusal CheckBeginDynoPull(const DynoCheckInputs& in);
// Tire diameter, connected, not logging, vehicle and engine speed supported.
DynoRefusal CheckFinalDriveCalculation(const DynoCheckInputs& in);

// Why a finished pull of sampleCount speed samples has no points to show
// (an untranslated, wx-translatable message): the vehicle did not move, or
// its speed never rose (the pull began while the car slowed down, so it
// ended at once).
const char* DynoEmptyPullMessage(size_t sampleCount);

// The ratio that a steady cruise shows: both road-speed readings equal (and
// at least 15 mph), both engine-speed readings within 5 % of their mean.
// False when the readings do not qualify.
bool FinalDriveRatioFromCruise(const PidValue& speed1, const PidValue& speed2, double rpm1, double rpm2,
                               double tireDiameter, double& ratio);

// The weight field across unit switches. The mass is converted from what
// the user last typed, so switching back and forth returns the typed text
// instead of drifting by rounding (3301 lb stays 3301).
class DynoMassField {
 public:
  // The field's text changed by the user (or by loading a file) in that unit.
  void SetTyped(const std::string& text, bool metric);
  // The field's new text when switching from the current text in one unit
  // to the other.
  std::string Switch(const std::string& fieldText, bool toMetric);
  // The mass in pounds for the field's text: the typed pounds while the
  // field still shows their conversion, else the field's number (kg
  // converted and rounded to whole pounds).
  double Pounds(const std::string& fieldText, bool metric) const;

 private:
  std::string m_typed{"0"};
  bool m_typedMetric = false;
  std::string m_written;  // the last converted text written into the field
};

// The measuring state of the tab: idle, a pull recording vehicle speed, or a
// final-drive calculation watching engine and road speed.
class DynoMeasurement {
 public:
  enum class State { Idle = 0, Pull = 1, FinalDrive = 2 };
  enum class Outcome {
    Ignored,     // not for this state, or not logged for the dyno
    Recorded,    // kept; nothing else to do
    PullOver,    // the speed fell more than 5 mph below the highest
    RatioReady,  // the cruise qualifies: ratio() is new
  };

  State GetState() const { return m_state; }
  void StartPull();
  void StartFinalDrive(double tireDiameter);
  void Stop() { m_state = State::Idle; }
  // A PID value of the worker while its logging mode is loggingMode (the
  // dyno's is 4).
  Outcome OnPidValue(const PidValue& value, uint32_t loggingMode);

  const ObdPidValueArray& GetSamples() const { return m_samples; }
  void SetSamples(const ObdPidValueArray& samples) { m_samples = samples; }
  double GetRatio() const { return m_ratio; }

 private:
  Outcome OnFinalDriveValue(const PidValue& value);

  State m_state = State::Idle;
  ObdPidValueArray m_samples;
  PidValue m_best;
  ObdPidValueArray m_rpmPair;
  ObdPidValueArray m_speedPair;
  double m_tireDiameter = 0;
  double m_ratio = 0;
};

// The logging mode of a dyno pull.
constexpr uint32_t kDynoLoggingMode = 4;
