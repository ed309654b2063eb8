#pragma once
// LogFileV3: binary log files of major version 3; older data go to
// LogFileV2.
#include "engine/logfile/LogFileV2.h"

class LogFileV3 : public LogFileV2 {
 public:
  LogFileV3() = default;
  ~LogFileV3() override = default;

  uint32_t Read(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) override;
  uint32_t Write(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) override;
};
