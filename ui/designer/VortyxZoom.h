#pragma once
// The zoom entries of the vector dashboard tab and the rules between an
// entry and the engine's zoom factor: "Auto" (0, fit the content) and 50 %
// to 200 % in steps of 10.
#include <cstddef>
#include <string>

constexpr size_t kVortyxZoomEntryCount = 17;
// The entry selected when a tab is created ("100%").
constexpr size_t kVortyxDefaultZoomEntry = 6;

// The entry's text at the index (English; "Auto" is translated where it is
// shown); empty past the last entry.
const char* VortyxZoomEntry(size_t index);
// The factor of the index's entry: its percentage / 100, 0 for "Auto" or
// past the last entry.
double VortyxZoomFactorOfEntry(size_t index);
// The factor an entry's text stands for: 0 for "Auto" (any case), else the
// number left once every "%" is removed, times 0.01; 0 when no number is
// there.
double VortyxZoomFactorOfText(const std::string& text);
// The entry a factor selects, rounded down to the entries' tens of percent:
// below 0.1 (and anything not a finite number) "Auto", from 0.1 up at least
// 50 % and at most 200 %.
size_t VortyxZoomEntryForFactor(double factor);
