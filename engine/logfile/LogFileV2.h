#pragma once
// LogFileV2: binary log files of major version 2, and the one binary reader
// and writer that versions 3 and 4 reuse with their own layouts. Data
// without a binary header go to the XML reader.
#include <vector>

#include "engine/logfile/LogBinaryTransfer.h"
#include "engine/logfile/LogFileBinary.h"
#include "engine/logfile/LogFileXml.h"

class LogFileV2 : public LogFileXml {
 public:
  LogFileV2() = default;
  ~LogFileV2() override = default;

  uint32_t Read(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) override;
  uint32_t Write(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) override;

 protected:
  // Reads the layout's version. `older` is set, with the source rewound,
  // when the data have no binary header or an older major version that the
  // caller's base class reads.
  uint32_t ReadBinary(YStream* stream, const char* password, LogFileProgressCallback progress, void* user,
                      const LogBinaryLayout& layout, bool& older);
  uint32_t WriteBinary(YStream* stream, const char* password, LogFileProgressCallback progress, void* user,
                       const LogBinaryLayout& layout);

 private:
  uint32_t ReadContent(const char* password, LogFileProgressCallback progress, void* user,
                       const LogBinaryLayout& layout);
  uint32_t ReadFrames(LogFileProgressCallback progress, void* user, const LogBinaryLayout& layout);
  uint32_t ReadValue(const LogBinaryLayout& layout, PidValue& value);
  uint32_t ReadExtraInfo();
  uint32_t WriteContent(const char* password, LogFileProgressCallback progress, void* user,
                        const LogBinaryLayout& layout);
  // Completes the PID descriptions with every unique id the frames hold, so
  // that each value has an index to be written under.
  uint32_t DescribeEveryPid();
  uint32_t WriteFrame(const LogFrame& frame, const LogBinaryLayout& layout);
  // The value is the frame's n-th.
  uint32_t WriteValue(uint32_t n, const PidValue& value, const LogBinaryLayout& layout);
  // The PID index of the frame's n-th value, -1 when the list lacks its id.
  int32_t IndexOfValue(uint32_t n, const YString& uniqueId);
  uint32_t WriteExtraInfo();
  // The numbers or the texts of a value, after its head.
  uint32_t ReadValueData(PidValue& value);
  uint32_t WriteValueData(const PidValue& value);

  LogBinaryTransfer transfer_;
  // Writing: the PID index last found for each value position. A recording's
  // frames keep their ids in the same order, so comparing the id there
  // nearly always spares the lookup.
  std::vector<int32_t> indexAt_;
};
