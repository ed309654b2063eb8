#pragma once
// What a TechEdge wideband controller sends: frames of type 1.5 (12 bytes)
// and 2.0 (28 bytes), starting 0x5A 0xA5, their bytes summing to 0xFF.
#include <cstdint>

#include "simulator/auxinputs/SimAuxFrames.h"

// A type 1.5 frame with the sensor and user words.
SimBytes SimTechEdgeFrame1_5(uint16_t sensorWord, uint16_t user1Word, uint16_t user2Word);
// A type 2.0 frame with the lambda and user words.
SimBytes SimTechEdgeFrame2_0(uint16_t lambdaWord, uint16_t user1Word, uint16_t user2Word, uint16_t user3Word);
