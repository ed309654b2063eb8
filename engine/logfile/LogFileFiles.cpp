// LogFile's file operations: a load reads the file in place; a save writes
// a new file beside the target and renames it over the target only once
// every byte is on disk, so a failed save leaves the old file as it was.
#include <cstdio>
#include <string>

#include "engine/logfile/LogFile.h"
#include "foundation/YFileStream.h"
#include "foundation/YSaveTemporary.h"

uint32_t LogFile::LoadFromFile(const char* path, const char* password, LogFileProgressCallback progress,
                               void* user) {
  YFileStream file;
  if (!path || file.Open(path, YSTREAM_ACCESS_READ, YSTREAM_OPEN_EXISTING) != YSTATUS_SUCCESS) {
    return LOGFILE_ERROR_OPEN;
  }
  return Read(&file, password, progress, user);
}

uint32_t LogFile::SaveToFile(const char* path, const char* password, LogFileProgressCallback progress,
                             void* user) {
  if (!path || *path == 0) return LOGFILE_ERROR_OPEN;
  const std::string target = YResolveSaveTarget(path);
  YSaveTemporary temp(target, YSaveAccess::Shared);
  FILE* handle = temp.OpenStream("w+b");
  if (!handle) return LOGFILE_ERROR_OPEN;
  YFileStream file;
  file.Attach(handle);
  uint32_t result = Write(&file, password, progress, user);
  if (result == LOGFILE_SUCCESS && (file.Flush() != YSTATUS_SUCCESS || !temp.Sync())) result = LOGFILE_ERROR_WRITE;
  if (file.Close() != YSTATUS_SUCCESS && result == LOGFILE_SUCCESS) result = LOGFILE_ERROR_WRITE;
  if (result == LOGFILE_SUCCESS && !temp.ReplaceTarget()) result = LOGFILE_ERROR_WRITE;
  return result;
}
