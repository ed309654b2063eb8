#pragma once
// The targets that read database files write each input into a folder of
// their own: the database file, and the rollback journal beside it.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzCommon.h"

// The database file of the input being run.
inline std::string& FuzzDatabasePath() {
  static std::string path;
  return path;
}

// The database file and every file SQLite keeps beside it.
inline void FuzzRemoveDatabaseFiles() {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::unlink((FuzzDatabasePath() + suffix).c_str());
}

// Makes /tmp/vexdral-fuzz-<name>-<pid>, removed at exit, with the database
// file `file` in it.
inline void FuzzMakeDatabaseFolder(const std::string& name, const std::string& file) {
  static std::string folder;
  folder = "/tmp/vexdral-fuzz-" + name + "-" + std::to_string(::getpid());
  FUZZ_CHECK(::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST);
  FuzzDatabasePath() = folder + "/" + file;
  std::atexit([] {
    FuzzRemoveDatabaseFiles();
    ::rmdir(folder.c_str());
  });
}

inline void FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file);
  FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
  FUZZ_CHECK(std::fclose(file) == 0);
}

// Replaces the last input's files with this database and, when not empty,
// its journal.
inline void FuzzWriteDatabase(const uint8_t* data, size_t size, const std::vector<uint8_t>& journal = {}) {
  FuzzRemoveDatabaseFiles();
  FuzzWriteFile(FuzzDatabasePath(), data, size);
  if (!journal.empty()) FuzzWriteFile(FuzzDatabasePath() + "-journal", journal.data(), journal.size());
}
