/*
 * Works out the dyno tab's figures and turns the stream of PID values into a recorded pull or a
 * final-drive ratio. StartPull or StartFinalDrive sets the state that OnPidValue acts on; the
 * Outcome it returns tells the caller what has happened, while the state itself changes only
 * through the two Start methods and Stop. The checks return the first refusal they meet, and
 * DynoRefusalMessage supplies its text. DynoMassField keeps the typed mass beside its converted
 * text, so unit switches work from the original figure.
 */
#include "ui/performance/DynoRules.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ui/performance/DynoPull.h"

namespace {

// 1 / 25.4.
constexpr double kMmToInches = 0.03937007874015748;

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

bool IsId(const PidValue& value, const char* id) { return strcasecmp(value.uniqueId.c_str(), id) == 0; }

// Keeps the last two values: a full pair moves its second into first place.
void Push(ObdPidValueArray& pair, const PidValue& value) {
  if (pair.GetCount() < 2) {
    pair.Add(value);
    return;
  }
  // The older value must be overwritten first; the other order would leave the new value in both
  // places.
  pair.GetAt(0) = pair.GetAt(1);
  pair.GetAt(1) = value;
}

}  // namespace

double DynoFieldNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

double DynoTireDiameter(double widthMm, double ratioPercent, double rimInches) {
  // For 225 mm, 45 % and 17 in: 45 * 0.01 * 225 * 2 = 202.5 mm, or 7.972 in, plus 17 gives 24.972.
  return ratioPercent * 0.01 * widthMm * 2 * kMmToInches + rimInches;
}

std::string FormatDynoTireDiameter(double diameter) { return Format("%.3f", diameter); }

std::string FormatDynoWhole(double value) { return Format("%.0f", value); }

const char* DynoRefusalMessage(DynoRefusal refusal) {
  switch (refusal) {
    case DynoRefusal::None: return "";
    case DynoRefusal::TireSpecs: return "You must fill in the tire specs!";
    case DynoRefusal::FinalDriveRatio: return "You must fill in the final drive ratio!";
    case DynoRefusal::VehicleMass: return "You must fill in the vehicle mass (weight)!";
    case DynoRefusal::NotConnected: return "You must be connected to the vehicle to do this!";
    case DynoRefusal::LoggingActive: return "You must stop all data logging before doing this!";
    case DynoRefusal::NoVehicleSpeed:
      return "The vehicle speed parameter is not supported!\nPlease validate the parameters.";
    case DynoRefusal::NoEngineSpeed:
      return "The engine RPM parameter is not supported!\nPlease validate the parameters.";
  }
  return "";
}

DynoRefusal CheckDynoFigures(const DynoCheckInputs& in) {
  // Written as !(x > 0) so that NaN, which strtod can return for the text "nan", is refused too; x
  // <= 0 would let it through.
  if (!(in.tireDiameter > 0)) return DynoRefusal::TireSpecs;
  if (!(in.finalDriveRatio > 0)) return DynoRefusal::FinalDriveRatio;
  if (!(in.vehicleMassPounds > 0)) return DynoRefusal::VehicleMass;
  return DynoRefusal::None;
}

DynoRefusal CheckBeginDynoPull(const DynoCheckInputs& in) {
  const DynoRefusal figures = CheckDynoFigures(in);
  if (figures != DynoRefusal::None) return figures;
  if (!in.connected) return DynoRefusal::NotConnected;
  if (in.loggingActive) return DynoRefusal::LoggingActive;
  if (!in.hasVehicleSpeed) return DynoRefusal::NoVehicleSpeed;
  return DynoRefusal::None;
}

DynoRefusal CheckFinalDriveCalculation(const DynoCheckInputs& in) {
  // The final drive ratio and the mass are not asked for: the ratio is the result here, and the
  // mass plays no part in it.
  if (!(in.tireDiameter > 0)) return DynoRefusal::TireSpecs;
  if (!in.connected) return DynoRefusal::NotConnected;
  if (in.loggingActive) return DynoRefusal::LoggingActive;
  if (!in.hasVehicleSpeed) return DynoRefusal::NoVehicleSpeed;
  if (!in.hasEngineSpeed) return DynoRefusal::NoEngineSpeed;
  return DynoRefusal::None;
}

const char* DynoEmptyPullMessage(size_t sampleCount) {
  // OnPidValue drops zero speeds, so a car that stands still leaves no samples at all.
  if (sampleCount == 0)
    return "No dyno pull was recorded: the vehicle did not move.\n"
           "Begin the pull with the vehicle stopped, then accelerate as fast as possible.";
  return "No dyno pull was recorded: the vehicle speed did not rise, so the pull ended at once.\n"
         "Stop the vehicle before you begin a pull, then accelerate as fast as possible.";
}

bool FinalDriveRatioFromCruise(const PidValue& speed1, const PidValue& speed2, double rpm1, double rpm2,
                               double tireDiameter, double& ratio) {
  if (speed1.metricValue != speed2.metricValue || !(speed1.englishValue >= 15)) return false;
  const double mean = (rpm1 + rpm2) / 2;
  // With 2000 and 2080 rpm the mean is 2040 and the limit 102, so a difference of 80 passes; 2000
  // and 2120 differ by 120 against 103 and fail. A mean of 0 fails as well, because the comparison
  // is strict.
  if (!(std::fabs(rpm1 - rpm2) < 0.05 * mean)) return false;
  const double value = tireDiameter * mean / (speed1.englishValue * kRpmFromRoadSpeed);
  if (!std::isfinite(value)) return false;
  ratio = value;
  return true;
}

void DynoMassField::SetTyped(const std::string& text, bool metric) {
  m_typed = text;
  m_typedMetric = metric;
  // With no written text to match, the next Switch takes the field's text as typed.
  m_written.clear();
}

std::string DynoMassField::Switch(const std::string& fieldText, bool toMetric) {
  // A field the user has edited since the last switch is the new typed mass.
  if (m_written.empty() || fieldText != m_written) SetTyped(fieldText, !toMetric);
  // Returning to the typed unit gives back the text itself. 3301 lb becomes "1497" kg; converting
  // that back would give 3300, but the stored "3301" is returned.
  if (m_typedMetric == toMetric) {
    m_written = m_typed;
  } else {
    const double typed = DynoFieldNumber(m_typed);
    m_written = FormatDynoWhole(toMetric ? typed * kKilogramsPerPound : typed * kPoundsPerKilogram);
  }
  return m_written;
}

double DynoMassField::Pounds(const std::string& fieldText, bool metric) const {
  // While the field shows "1497" converted from a typed 3301 lb, the answer is 3301. A mass typed
  // in kilograms takes the path below, which rounds as Switch does, so 1500 kg counts as 3307 lb
  // in either unit.
  if (!m_written.empty() && fieldText == m_written && !m_typedMetric) return DynoFieldNumber(m_typed);
  const double number = DynoFieldNumber(fieldText);
  if (!metric) return number;
  return DynoFieldNumber(FormatDynoWhole(number * kPoundsPerKilogram));
}

void DynoMeasurement::StartPull() {
  m_state = State::Pull;
  m_samples.Clear();
  // Otherwise the top speed of an earlier pull could end the new one at its first sample.
  m_best = PidValue();
}

void DynoMeasurement::StartFinalDrive(double tireDiameter) {
  m_state = State::FinalDrive;
  // The diameter is fixed for the whole calculation; a later edit of the field has no effect until
  // the next start.
  m_tireDiameter = tireDiameter;
  m_rpmPair.Clear();
  m_speedPair.Clear();
}

DynoMeasurement::Outcome DynoMeasurement::OnPidValue(const PidValue& value, uint32_t loggingMode) {
  if (loggingMode != kDynoLoggingMode || value.timeStamp == 0) return Outcome::Ignored;
  if (m_state == State::FinalDrive) return OnFinalDriveValue(value);
  if (m_state != State::Pull || !IsId(value, "SAE.VSS") || value.metricValue == 0) return Outcome::Ignored;
  // A sample no later than the last one adds nothing to the pull; keeping
  // such repeats would let a fast ECU fill memory.
  const uint32_t count = m_samples.GetCount();
  if (count > 0 && value.timeStamp <= m_samples.GetAt(count - 1).timeStamp) return Outcome::Ignored;
  m_samples.Add(value);
  // The highest speed is updated before the comparison, so a new maximum cannot end the pull. With
  // a best of 62 mph, 57 is still recorded and 56 ends it; that last sample stays in the array.
  if (value.metricValue > m_best.metricValue) m_best = value;
  return m_best.englishValue - 5 > value.englishValue ? Outcome::PullOver : Outcome::Recorded;
}

DynoMeasurement::Outcome DynoMeasurement::OnFinalDriveValue(const PidValue& value) {
  if (IsId(value, "SAE.RPM")) {
    Push(m_rpmPair, value);
  } else if (IsId(value, "SAE.VSS")) {
    Push(m_speedPair, value);
  } else {
    return Outcome::Ignored;
  }
  // Engine and road speed arrive as separate values, so each pair fills on its own. Once both are
  // full, every new value of either kind tries the calculation again with the latest two of each.
  if (m_rpmPair.GetCount() < 2 || m_speedPair.GetCount() < 2) return Outcome::Recorded;
  double ratio = 0;
  if (!FinalDriveRatioFromCruise(m_speedPair.GetAt(0), m_speedPair.GetAt(1), m_rpmPair.GetAt(0).englishValue,
                                 m_rpmPair.GetAt(1).englishValue, m_tireDiameter, ratio))
    return Outcome::Recorded;
  m_ratio = ratio;
  return Outcome::RatioReady;
}
