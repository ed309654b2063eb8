/*
 * Reads and writes with the version 3 layout. Data that ReadBinary reports as older fall through
 * to LogFileV2, which starts again on the rewound stream.
 */
#include "engine/logfile/LogFileV3.h"

uint32_t LogFileV3::Read(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) {
  bool older = false;
  const uint32_t result = ReadBinary(stream, password, progress, user, kLogLayoutV3, older);
  return older ? LogFileV2::Read(stream, password, progress, user) : result;
}

uint32_t LogFileV3::Write(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) {
  return WriteBinary(stream, password, progress, user, kLogLayoutV3);
}
