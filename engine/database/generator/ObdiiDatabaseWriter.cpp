/*
 * Turns a list of CSV files into one encrypted database. All sources are read and parsed into
 * memory first, so a bad one is reported before any file is written. The tables then go into a
 * part file within one transaction, and only the closed, complete file is renamed to the output
 * name.
 */
#include "engine/database/generator/ObdiiDatabaseWriter.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/database/generator/ObdiiCsvTable.h"
#include "sql/SqlDatabase.h"
#include "sql/YSqlException.h"

namespace {

// Encloses a name in double quotes and doubles those inside, so that file and column names with
// spaces or SQL keywords work as identifiers.
std::string Quote(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// "data/codes.csv" gives "codes". Without a slash, npos + 1 wraps to 0 and the whole path is
// taken; a file named just ".csv" keeps its name.
std::string TableName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  const std::string suffix = ".csv";
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    name.resize(name.size() - suffix.size());
  }
  return name;
}

// Columns a and b give ("a", "b") and VALUES (?, ?). Parse has made each row as long as the
// header, so every execution binds all parameters anew.
void WriteTable(SqlDatabase& db, const std::string& name, const ObdiiCsvTable& table) {
  std::string create = "CREATE TABLE " + Quote(name) + " (";
  std::string insert = "INSERT INTO " + Quote(name) + " VALUES (";
  for (size_t i = 0; i < table.GetColumns().size(); ++i) {
    create += (i ? ", " : "") + Quote(table.GetColumns()[i]);
    insert += i ? ", ?" : "?";
  }
  db.ExecuteUpdate((create + ")").c_str());
  SqlStatement statement = db.PrepareStatement((insert + ")").c_str());
  for (const std::vector<std::string>& row : table.GetRows()) {
    for (size_t i = 0; i < row.size(); ++i) statement.BindText(static_cast<int>(i + 1), row[i].c_str());
    statement.ExecuteUpdate();
  }
}

}  // namespace

bool ObdiiWriteDatabase(const std::string& outputFile, const std::string& passPhrase,
                        const std::vector<std::string>& csvFiles, std::string& error) {
  std::vector<std::pair<std::string, ObdiiCsvTable>> tables;
  std::set<std::string> names;
  for (const std::string& path : csvFiles) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = path + ": cannot be read";
      return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ObdiiCsvTable table;
    std::string parseError;
    if (!table.Parse(text, parseError)) {
      error = path + ": " + parseError;
      return false;
    }
    const std::string name = TableName(path);
    if (!names.insert(name).second) {
      error = path + ": table " + name + " is given twice";
      return false;
    }
    tables.emplace_back(name, std::move(table));
  }

  const std::string partFile = outputFile + ".part";
  // A part file left by an interrupted run would be opened with its old tables, and CREATE TABLE
  // would then fail.
  std::remove(partFile.c_str());
  try {
    SqlDatabase db;
    db.Open(partFile.c_str(), SqlDatabase::OPEN_READWRITE | SqlDatabase::OPEN_CREATE, SqlDatabase::ENCRYPTION_AUTO,
            passPhrase.c_str());
    db.Begin(1);
    for (const auto& [name, table] : tables) WriteTable(db, name, table);
    db.Commit();
    db.Close();
  } catch (const YSqlException& e) {
    error = outputFile + ": " + e.message.c_str();
    std::remove(partFile.c_str());
    return false;
  }
  if (std::rename(partFile.c_str(), outputFile.c_str()) != 0) {
    error = outputFile + ": cannot replace the file";
    std::remove(partFile.c_str());
    return false;
  }
  return true;
}
