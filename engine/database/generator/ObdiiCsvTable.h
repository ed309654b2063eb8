#pragma once
// One table of the OBD-II database sources: a CSV text whose first line
// names the columns. Fields are separated by commas; a field in double
// quotes may hold commas, line breaks and doubled quotes.
#include <string>
#include <vector>

class ObdiiCsvTable {
 public:
  // False with a message for an unterminated quote, an empty header or a
  // row whose field count differs from the header's.
  bool Parse(const std::string& text, std::string& error);

  const std::vector<std::string>& GetColumns() const { return columns_; }
  const std::vector<std::vector<std::string>>& GetRows() const { return rows_; }

 private:
  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> rows_;
};
