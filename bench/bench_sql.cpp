// The cost of the page encryption: the same work on a plain database and on
// one keyed with AES-128. Argument 0 is plain, 1 is keyed.
//   Insert:     100,000 rows in one transaction, through one bound statement.
//   PointQuery: 100,000 look-ups by random key in a database of 100,000 rows
//               (about 14 MB, far beyond SQLite's 2 MB page cache, so most
//               look-ups read and decipher a page).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sql/SqlDatabase.h"

namespace {

constexpr int kRows = 100000;
const int kCreate = SqlDatabase::OPEN_READWRITE | SqlDatabase::OPEN_CREATE;

// A folder of its own, removed when the program ends.
struct Scratch {
  std::string path;
  Scratch() {
    char pattern[] = "/tmp/vexdral-bench-sql-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    path = pattern;
  }
  ~Scratch() { std::system(("rm -rf '" + path + "'").c_str()); }
};

std::string ScratchFolder() {
  static Scratch scratch;
  return scratch.path;
}

void OpenMode(SqlDatabase& db, const std::string& path, int64_t keyed) {
  db.Open(path.c_str(), kCreate, keyed ? SqlDatabase::ENCRYPTION_AES128 : SqlDatabase::ENCRYPTION_NONE, "dwimp");
}

void Fill(SqlDatabase& db) {
  db.ExecuteUpdate("CREATE TABLE pid_values(id INTEGER PRIMARY KEY, name TEXT, value REAL, raw BLOB)");
  db.Begin(0);
  SqlStatement insert = db.PrepareStatement("INSERT INTO pid_values VALUES(?1, ?2, ?3, ?4)");
  unsigned char raw[64];
  for (int i = 1; i <= kRows; ++i) {
    for (size_t k = 0; k < sizeof raw; ++k) raw[k] = static_cast<unsigned char>(i * 31 + k);
    char name[32];
    std::snprintf(name, sizeof name, "Engine RPM sample %d", i);
    insert.BindInt(1, i);
    insert.BindText(2, name);
    insert.BindDouble(3, i * 0.25);
    insert.BindBlob(4, raw, sizeof raw);
    insert.ExecuteUpdate();
  }
  db.Commit();
}

void Insert(benchmark::State& state) {
  std::string path = ScratchFolder() + "/insert.db";
  for (auto _ : state) {
    state.PauseTiming();
    std::remove(path.c_str());
    state.ResumeTiming();
    SqlDatabase db;
    OpenMode(db, path, state.range(0));
    Fill(db);
    db.Close();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetLabel(state.range(0) ? "aes128" : "plain");
}

void PointQuery(benchmark::State& state) {
  std::string path = ScratchFolder() + (state.range(0) ? "/query-aes.db" : "/query-plain.db");
  std::remove(path.c_str());
  {
    SqlDatabase db;
    OpenMode(db, path, state.range(0));
    Fill(db);
  }
  SqlDatabase db;
  OpenMode(db, path, state.range(0));
  SqlStatement select = db.PrepareStatement("SELECT value, raw FROM pid_values WHERE id = ?1");
  uint32_t seed = 12345;
  double sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) {
      seed = seed * 1664525u + 1013904223u;
      select.BindInt(1, static_cast<int32_t>(seed % kRows) + 1);
      SqlResultSet rows = select.ExecuteQuery();
      if (rows.NextRow()) sum += rows.GetInt64(0, 0);
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetLabel(state.range(0) ? "aes128" : "plain");
}

}  // namespace

BENCHMARK(Insert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PointQuery)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
