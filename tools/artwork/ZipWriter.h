#pragma once
// Writes a ZIP archive of stored (uncompressed) entries: PNG data gains
// nothing from deflating. Times are fixed, so the same inputs give the same
// archive bytes.
#include <cstdint>
#include <string>
#include <vector>

class ZipWriter {
 public:
  void Add(const std::string& name, const std::string& data);
  // The whole archive: local entries, central directory, end record.
  std::string Finish() const;

 private:
  struct Entry {
    std::string name;
    uint32_t crc;
    uint32_t size;
    uint32_t offset;
  };
  std::vector<Entry> entries_;
  std::string body_;
};

uint32_t Crc32(const std::string& data);
