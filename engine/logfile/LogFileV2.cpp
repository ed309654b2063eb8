/*
 * Binds the shared binary reader and writer to the version 2 layout and defines the layouts for
 * versions 2, 3 and 4. When ReadBinary reports older data, its result is dropped and the rewound
 * stream goes to the XML reader.
 */
#include "engine/logfile/LogFileV2.h"

#include "foundation/YStream.h"

const LogBinaryLayout kLogLayoutV2 = {2, 0, false, false, 1, LOG_VALUE_LEGACY};
const LogBinaryLayout kLogLayoutV3 = {3, 1, false, true, 1, LOG_VALUE_TAGGED};
const LogBinaryLayout kLogLayoutV4 = {4, 0, true, true, 10, LOG_VALUE_INDEXED};

uint32_t LogFileV2::Read(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) {
  bool older = false;
  const uint32_t result = ReadBinary(stream, password, progress, user, kLogLayoutV2, older);
  return older ? LogFileXml::Read(stream, password, progress, user) : result;
}

uint32_t LogFileV2::Write(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) {
  return WriteBinary(stream, password, progress, user, kLogLayoutV2);
}
