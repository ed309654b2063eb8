#pragma once
// The export's CSV read back as RFC 4180 asks, with no leniency, by the
// tests and the round-trip fuzz target.
#include <string>
#include <vector>

// A strict RFC 4180 reader: every field quoted, quotes doubled inside, a
// comma after each field, CR LF after each line. False on anything else.
inline bool ReadStrictCsv(const std::string& bytes, std::vector<std::vector<std::string>>& rows) {
  rows.clear();
  size_t i = 0;
  std::vector<std::string> row;
  while (i < bytes.size()) {
    if (bytes.compare(i, 2, "\r\n") == 0) {
      rows.push_back(row);
      row.clear();
      i += 2;
      continue;
    }
    if (bytes[i] != '"') return false;
    std::string field;
    for (++i;; ++i) {
      if (i >= bytes.size()) return false;
      if (bytes[i] != '"') {
        field += bytes[i];
        continue;
      }
      if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
        field += '"';
        ++i;
        continue;
      }
      break;
    }
    ++i;
    if (i >= bytes.size() || bytes[i] != ',') return false;
    ++i;
    row.push_back(field);
  }
  return row.empty();
}

// What a reader gets back for a cell: its text, after the apostrophe the
// writer puts before a text cell a spreadsheet would run as a formula.
inline std::string ExpectedReadBack(const std::string& text, bool textCell) {
  const bool guarded = textCell && !text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos;
  return guarded ? "'" + text : text;
}
