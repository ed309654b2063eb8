#pragma once
// Type K thermocouple voltage to temperature, with the NIST ITS-90 inverse
// polynomials (reference junction at 0 degrees C).

// The temperature answered for a voltage outside the polynomials' range.
inline constexpr double OBDII_THERMOCOUPLE_OUT_OF_RANGE = -9999.9;

// Degrees Celsius of a type K voltage in millivolts; -9999.9 below
// -5.891 mV and from 54.886 mV up.
double ThermocoupleTypeKMillivoltsToCelsius(double millivolts);
