#pragma once
// A scratch folder per test, the error reports the database made, and raw
// access to a database file with the same key, for building fixtures and
// looking behind the class.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "sql/SqlDatabase.h"
#include "tarnvik/TarnvikDatabase.h"
#include "tarnvik/TarnvikSchema.h"

class TarnvikFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vexdral-tarnvik-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    Reports().clear();
    TarnvikSetErrorCallback([](const char* message) { Reports().push_back(message); });
  }
  void TearDown() override {
    TarnvikSetErrorCallback(nullptr);
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  static std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
  }

  std::string Path(const std::string& name = "vehicles.vdb") const { return dir_ + "/" + name; }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

  // The file opened directly through the SQL wrapper with the database's key.
  static void OpenRaw(SqlDatabase& db, const std::string& path, const char* phrase = kTarnvikDefaultPassPhrase) {
    db.Open(path.c_str(), 6, SqlDatabase::ENCRYPTION_AUTO, phrase);
  }

  // A file as a program of `revision` leaves it, with one vehicle (key 0).
  static void CreateAtRevision(const std::string& path, uint32_t revision) {
    SqlDatabase db;
    OpenRaw(db, path);
    TarnvikCreateSchema(db, revision);
    db.ExecuteUpdate(
        "INSERT INTO VEHICLE_LIST (VEHICLE_KEY, YEAR, MAKE) VALUES (0, '1999', 'Old');"
        "UPDATE _FLEET_MASTER_LIST_ SET NEXT_VEHICLE_KEY = 1;");
  }

  // Column 0 of the first row as text ("" without a row).
  static std::string Scalar(SqlDatabase& db, const std::string& sql) {
    SqlResultSet rows = db.ExecuteQuery(sql.c_str());
    return rows.IsEof() ? "" : rows.GetAsString(0).c_str();
  }
  static std::string ScalarOf(const std::string& path, const std::string& sql) {
    SqlDatabase db;
    OpenRaw(db, path);
    return Scalar(db, sql);
  }

  std::string dir_;
};
