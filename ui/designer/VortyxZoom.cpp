#include "ui/designer/VortyxZoom.h"

#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace {

const char* const kEntries[kVortyxZoomEntryCount] = {"Auto", "50%",  "60%",  "70%",  "80%",  "90%",
                                                     "100%", "110%", "120%", "130%", "140%", "150%",
                                                     "160%", "170%", "180%", "190%", "200%"};

// Tens of percent of the first and last numbered entries.
constexpr int kLowestTens = 5;
constexpr int kHighestTens = 20;

}  // namespace

const char* VortyxZoomEntry(size_t index) { return index < kVortyxZoomEntryCount ? kEntries[index] : ""; }

double VortyxZoomFactorOfEntry(size_t index) {
  return index < kVortyxZoomEntryCount ? VortyxZoomFactorOfText(kEntries[index]) : 0.0;
}

double VortyxZoomFactorOfText(const std::string& text) {
  if (strcasecmp(text.c_str(), "Auto") == 0) return 0.0;
  std::string number;
  for (char c : text)
    if (c != '%') number += c;
  return std::strtod(number.c_str(), nullptr) * 0.01;
}

size_t VortyxZoomEntryForFactor(double factor) {
  // A stored factor may be anything: it is clamped as a double before it
  // becomes an integer, and what is no number fits the content.
  if (!std::isfinite(factor)) return 0;
  const double tens = std::trunc(factor * 10.0);
  if (tens == 0.0) return 0;
  const int clamped = tens < kLowestTens ? kLowestTens : tens > kHighestTens ? kHighestTens : int(tens);
  return size_t(clamped - kLowestTens + 1);
}
