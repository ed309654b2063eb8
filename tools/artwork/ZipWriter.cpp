/*
 * Builds the archive in memory. Add appends a local header, the name and the data to the body and
 * remembers the checksum, size and offset; Finish copies the body and appends a central directory
 * made from those remembered values, then the end record.
 */
#include "tools/artwork/ZipWriter.h"

namespace {

// ZIP fields are little-endian, so the low byte goes first. Bits above the low 16 are dropped.
void Put16(std::string& out, uint32_t v) {
  out += char(v & 0xff);
  out += char((v >> 8) & 0xff);
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

// Version 2.0 is enough for stored entries; 0x21 is the DOS date 1980-01-01.
constexpr uint32_t kVersion = 20, kDosDate = 0x21;

}  // namespace

uint32_t Crc32(const std::string& data) {
  uint32_t crc = 0xffffffffu;
  for (unsigned char byte : data) {
    crc ^= byte;
    // The subtraction makes a mask of all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void ZipWriter::Add(const std::string& name, const std::string& data) {
  // The offset has to be taken before the header is appended, since the directory points at the
  // header's first byte.
  const Entry entry{name, Crc32(data), uint32_t(data.size()), uint32_t(body_.size())};
  Put32(body_, 0x04034b50);
  Put16(body_, kVersion);
  Put16(body_, 0);  // flags
  Put16(body_, 0);  // stored
  Put16(body_, 0);  // time
  Put16(body_, kDosDate);
  Put32(body_, entry.crc);
  Put32(body_, entry.size);
  Put32(body_, entry.size);
  Put16(body_, uint32_t(name.size()));
  Put16(body_, 0);  // extra field
  body_ += name;
  body_ += data;
  entries_.push_back(entry);
}

// Works on a copy of the body, so entries can still be added afterwards and the archive finished
// again.
std::string ZipWriter::Finish() const {
  std::string out = body_;
  const uint32_t directoryStart = uint32_t(out.size());
  for (const Entry& e : entries_) {
    Put32(out, 0x02014b50);
    Put16(out, kVersion);
    Put16(out, kVersion);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, kDosDate);
    Put32(out, e.crc);
    Put32(out, e.size);
    Put32(out, e.size);
    Put16(out, uint32_t(e.name.size()));
    Put16(out, 0);  // extra field
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, e.offset);
    out += e.name;
  }
  // Measured before the end record is appended, so it covers the directory headers alone.
  const uint32_t directorySize = uint32_t(out.size()) - directoryStart;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, uint32_t(entries_.size()));
  Put16(out, uint32_t(entries_.size()));
  Put32(out, directorySize);
  Put32(out, directoryStart);
  Put16(out, 0);
  return out;
}
