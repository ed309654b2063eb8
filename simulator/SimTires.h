#pragma once
// The tyre pressure monitoring data of the simulated vehicle: the pressure
// (psi) and the fixed sensor transmitter id of the four road wheels and the
// spare, answered by the engine ECU as manufacturer service $22 data
// identifiers ($2A01-$2A05 pressures, $2A11-$2A15 ids; left front, right
// front, left rear, right rear, spare).
#include <array>
#include <cstdint>

#include "simulator/SimEcuProfile.h"

// Left front, right front, left rear, right rear, spare.
using SimTirePressures = std::array<uint8_t, 5>;

inline constexpr SimTirePressures kSimDefaultTirePressures = {35, 35, 33, 33, 60};

// The transmitter id of tyre i in the order above.
uint32_t SimTireTransmitterId(size_t tire);

// Replaces the profile's tyre answers by those of the pressures.
void SimSetTirePressures(SimEcuProfile& profile, const SimTirePressures& psi);
