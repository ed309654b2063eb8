/*
 * Splits a CSV text into records in one pass over its characters, then takes the first record as
 * column names and the rest as rows. Both members are emptied at the start and filled only once
 * the text has been split, so a failed parse leaves an empty table.
 */
#include "engine/database/generator/ObdiiCsvTable.h"

bool ObdiiCsvTable::Parse(const std::string& text, std::string& error) {
  columns_.clear();
  rows_.clear();
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  bool fieldStarted = false;
  size_t line = 1;
  auto endRecord = [&]() {
    // A blank line gives no record, but "a," gives two fields, since the comma marks the empty
    // last one as started.
    if (fieldStarted || !record.empty()) {
      record.push_back(field);
      records.push_back(record);
    }
    record.clear();
    field.clear();
    fieldStarted = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one: "a""b" is read as a"b.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line;
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
      fieldStarted = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
      fieldStarted = true;
    } else if (c == '\n') {
      endRecord();
      ++line;
    } else if (c != '\r') {
      field += c;
      fieldStarted = true;
    }
  }
  if (quoted) {
    error = "unterminated quoted field at line " + std::to_string(line);
    return false;
  }
  endRecord();
  if (records.empty() || records.front().empty() || records.front().front().empty()) {
    error = "no column names in the first line";
    return false;
  }
  columns_ = records.front();
  for (size_t r = 1; r < records.size(); ++r) {
    if (records[r].size() != columns_.size()) {
      // The number counts records with the header as 1, not lines: blank lines are skipped and
      // quoted fields may span several.
      error = "record " + std::to_string(r + 1) + " has " + std::to_string(records[r].size()) + " fields, expected " +
              std::to_string(columns_.size());
      columns_.clear();
      rows_.clear();
      return false;
    }
    rows_.push_back(records[r]);
  }
  return true;
}
