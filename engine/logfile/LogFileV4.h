#pragma once
// LogFileV4: binary log files of major version 4, the form every log is
// saved in; older data go to LogFileV3.
#include "engine/logfile/LogFileV3.h"

class LogFileV4 : public LogFileV3 {
 public:
  LogFileV4() = default;
  ~LogFileV4() override = default;

  uint32_t Read(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) override;
  uint32_t Write(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) override;
};
