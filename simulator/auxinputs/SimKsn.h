#pragma once
// What the KSN sensor modules send: 6-bit encoded frames of sensor records,
// and the uVRT logger's fast download.
#include <cstdint>
#include <vector>

#include "simulator/auxinputs/SimAuxFrames.h"

struct SimKsnRecord {
  uint16_t address;  // 12 bits
  uint8_t instance;  // 6 bits
  uint16_t data;     // 12 bits
};

// A frame: start byte 0x80, five bytes per record, stop byte 0x40.
SimBytes SimKsnFrame(const std::vector<SimKsnRecord>& records);
// A fast download: header 0xAA 0x55 0xAA 0x55 0xFF, the sensor count, the
// frames, and the end mark 0xFF.
SimBytes SimKsnDownload(uint8_t sensorCount, const std::vector<std::vector<SimKsnRecord>>& frames);
// A logger's recording of frameCount frames, downloaded: a wide-band
// lambda module (address 0, 135 is stoichiometric) and an exhaust gas
// temperature module (address 1) whose readings move from frame to frame.
SimBytes SimKsnRecording(uint32_t frameCount);
