/*
 * Heads the chain of readers: the version 4 layout is tried first, and older data pass down to
 * versions 3, 2 and finally XML.
 */
#include "engine/logfile/LogFileV4.h"

uint32_t LogFileV4::Read(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) {
  bool older = false;
  const uint32_t result = ReadBinary(stream, password, progress, user, kLogLayoutV4, older);
  return older ? LogFileV3::Read(stream, password, progress, user) : result;
}

uint32_t LogFileV4::Write(YStream* stream, const char* password, LogFileProgressCallback progress, void* user) {
  return WriteBinary(stream, password, progress, user, kLogLayoutV4);
}
