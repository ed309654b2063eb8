/*
 * Runs an SQLite wrapper against a real database file and compares results, error texts and
 * locking with fixed expectations. The fixture opens the file and fills table t, and the
 * database-backed tests build on its two rows. Control passes from the database, which runs or
 * prepares SQL, through statements that take bound values, to result sets that step through rows
 * and read columns. Failures are compared by text or code through Thrown and ThrownCode, or by
 * exception type alone. Two tests open a second connection to the same file to make the locks of
 * the first one visible.
 */
#include "sql/SqlBuffer.h"
#include "sql/SqlDatabase.h"

#include "SqlTestFiles.h"

#include <cstring>
#include <string>

namespace {

const int kCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

// An open plain database with a table of typed values:
//   id | name   | i    | f    | b          | n
//   1  | 'one'  | 7    | 1.5  | x'00FF00'  | NULL
//   2  | 'two'  | NULL | NULL | NULL       | NULL
class SqlDatabaseTest : public SqlFileTest {
 protected:
  void SetUp() override {
    SqlFileTest::SetUp();
    db_.Open(Path("test.db").c_str(), kCreate, SqlDatabase::ENCRYPTION_NONE, "");
    // INTEGER PRIMARY KEY makes id the rowid, so inserting an existing id breaks a UNIQUE
    // constraint, which the error tests rely on. NAME is upper case here so that lookups by "name"
    // exercise case folding.
    db_.ExecuteUpdate("CREATE TABLE t(id INTEGER PRIMARY KEY, NAME TEXT, i INTEGER, f REAL, b BLOB, n)");
    db_.ExecuteUpdate("INSERT INTO t VALUES(1, 'one', 7, 1.5, x'00FF00', NULL), (2, 'two', NULL, NULL, NULL, NULL)");
  }
  // Runs in the reverse order of SetUp: the connection is closed before the base class does its
  // part.
  void TearDown() override {
    db_.Close();
    SqlFileTest::TearDown();
  }
  SqlDatabase db_;
};

TEST(YSqlExceptionText, CodeNamesAndMessages) {
  struct Case {
    int32_t code;
    const char* name;
  };
  // 27 and 99 lie directly beside the known codes 26 and 100, which pins the edges of the lookup.
  // 1000 is the wrapper's own code, outside SQLite's range of primary codes.
  const Case cases[] = {
      {0, "SQLITE_OK"},          {1, "SQLITE_ERROR"},      {5, "SQLITE_BUSY"},   {19, "SQLITE_CONSTRAINT"},
      {25, "SQLITE_RANGE"},      {26, "SQLITE_NOTADB"},    {100, "SQLITE_ROW"},  {101, "SQLITE_DONE"},
      {1000, "YSQL_ERROR"},      {27, "UNKNOWN_ERROR"},    {-1, "UNKNOWN_ERROR"}, {99, "UNKNOWN_ERROR"},
  };
  for (const Case& c : cases) EXPECT_STREQ(YSqlException::GetCodeName(c.code), c.name) << c.code;

  YSqlException e(1, "no such table: X");
  // The code's name, the number in brackets and the text make up the message; the expectations in
  // the later tests use this same form.
  EXPECT_STREQ(e.message.c_str(), "SQLITE_ERROR[1]: no such table: X");
  YSqlException copy(e);
  EXPECT_EQ(copy.code, 1);
  EXPECT_STREQ(copy.message.c_str(), e.message.c_str());
}

TEST_F(SqlDatabaseTest, QueryWalksRowsAndStopsAtTheEnd) {
  SqlResultSet rows = db_.ExecuteQuery("SELECT id FROM t ORDER BY id");
  // Whether a first row exists is known as soon as the query has run: IsEof is false here before
  // NextRow, and true at once for the empty result below.
  EXPECT_FALSE(rows.IsEof());
  EXPECT_EQ(rows.GetColumnCount(), 1);
  std::string seen;
  while (rows.NextRow()) seen += rows.GetAsString(0).c_str();
  EXPECT_EQ(seen, "12");
  EXPECT_TRUE(rows.IsEof());
  // Stepping an SQLite statement again after its end can restart it, so the result set has to
  // remember that it finished.
  EXPECT_FALSE(rows.NextRow());  // never starts the query over

  SqlResultSet none = db_.ExecuteQuery("SELECT id FROM t WHERE id > 5");
  EXPECT_TRUE(none.IsEof());
  EXPECT_FALSE(none.NextRow());
  EXPECT_FALSE(none.NextRow());
}

TEST_F(SqlDatabaseTest, ValuesTypesAndNullDefaults) {
  SqlResultSet rows = db_.ExecuteQuery("SELECT id, NAME, i, f, b, n FROM t ORDER BY id");
  ASSERT_TRUE(rows.NextRow());
  const int types[] = {SQLITE_INTEGER, SQLITE_TEXT, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_BLOB, SQLITE_NULL};
  for (int col = 0; col < 6; ++col) EXPECT_EQ(rows.GetColumnType(col), types[col]) << col;
  // The default 99 differs from the stored 7, so a wrongly returned default would show. Row 2
  // turns this round: i is NULL there, and the default comes back.
  EXPECT_EQ(rows.GetInt(2, 99), 7);
  EXPECT_EQ(rows.GetInt64("i", 99), 7);
  EXPECT_STREQ(rows.GetString(1, "x").c_str(), "one");
  EXPECT_STREQ(rows.GetAsString("f").c_str(), "1.5");
  int32_t length = -1;
  const void* blob = rows.GetBlob("b", length);
  ASSERT_EQ(length, 3);
  // The blob begins with a zero byte, so a string comparison would stop before looking at
  // anything.
  EXPECT_EQ(std::memcmp(blob, "\x00\xFF\x00", 3), 0);

  ASSERT_TRUE(rows.NextRow());
  EXPECT_EQ(rows.GetInt(2, 7), 7);
  EXPECT_EQ(rows.GetInt64(3, -5), -5);
  EXPECT_STREQ(rows.GetString(5, "default").c_str(), "default");
  // GetAsString takes no default and turns NULL into an empty string, while GetString above hands
  // back the caller's default.
  EXPECT_STREQ(rows.GetAsString(5).c_str(), "");
  EXPECT_EQ(rows.GetColumnType("N"), SQLITE_NULL);
}

TEST_F(SqlDatabaseTest, ColumnNamesMatchIgnoringCaseFirstMatchWins) {
  SqlResultSet rows = db_.ExecuteQuery("SELECT NAME, 1 AS dup, 2 AS DUP FROM t WHERE id = 1");
  EXPECT_EQ(rows.FindColumnIndex("name"), 0);
  EXPECT_EQ(rows.FindColumnIndex("NaMe"), 0);
  // dup and DUP are equal when case is ignored, so a lookup yields index 1, the first of them, and
  // the value 1 rather than 2.
  EXPECT_EQ(rows.FindColumnIndex("Dup"), 1);
  EXPECT_EQ(rows.GetInt("DUP", 0), 1);
  struct Case {
    const char* name;
    const char* message;
  };
  // A null name is reported like an empty one, and "nam" shows that a prefix of NAME does not
  // match.
  const Case cases[] = {
      {"nope", "YSQL_ERROR[1000]: Invalid field name (nope)"},
      {"", "YSQL_ERROR[1000]: Invalid field name ()"},
      {nullptr, "YSQL_ERROR[1000]: Invalid field name ()"},
      {"nam", "YSQL_ERROR[1000]: Invalid field name (nam)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Thrown([&] { rows.GetAsString(c.name); }), c.message);
}

TEST_F(SqlDatabaseTest, EveryColumnAccessChecksTheIndex) {
  SqlResultSet rows = db_.ExecuteQuery("SELECT id, NAME FROM t");
  int32_t length = 0;
  const std::function<void(int32_t)> accessors[] = {
      [&](int32_t c) { rows.GetAsString(c); },     [&](int32_t c) { rows.GetInt(c, 0); },
      [&](int32_t c) { rows.GetInt64(c, 0); },     [&](int32_t c) { rows.GetString(c, ""); },
      [&](int32_t c) { rows.GetBlob(c, length); }, [&](int32_t c) { rows.GetColumnType(c); },
  };
  for (const auto& access : accessors) {
    // The index is printed as an unsigned 32-bit number, so -1 appears as 2^32 - 1 = 4294967295.
    EXPECT_EQ(Thrown([&] { access(-1); }), "YSQL_ERROR[1000]: Invalid field index (4294967295)");
    EXPECT_EQ(Thrown([&] { access(2); }), "YSQL_ERROR[1000]: Invalid field index (2)");
    // With two columns, 1 is the last valid index. It is accepted although NextRow has not been
    // called.
    EXPECT_EQ(Thrown([&] { access(1); }), "(nothing thrown)");
  }
}

TEST_F(SqlDatabaseTest, ResultSetWithoutStatementRefusesEverything) {
  SqlResultSet empty;
  SqlResultSet taken = db_.ExecuteQuery("SELECT id FROM t");
  // The move hands the statement to taker. taken is then used on purpose: it must behave like the
  // default-constructed result set, while taker can still step.
  SqlResultSet taker = std::move(taken);
  int32_t length = 0;
  for (SqlResultSet* rows : {&empty, &taken}) {
    const std::function<void()> operations[] = {
        [&] { rows->GetColumnCount(); }, [&] { rows->IsEof(); },           [&] { rows->NextRow(); },
        [&] { rows->GetAsString(0); },   [&] { rows->GetBlob(0, length); }, [&] { rows->FindColumnIndex("id"); },
    };
    for (const auto& op : operations) EXPECT_EQ(Thrown(op), "YSQL_ERROR[1000]: Statement not accessible");
    EXPECT_NO_THROW(rows->Finalize());
  }
  EXPECT_TRUE(taker.NextRow());
}

// A result set holds its statement, and with it a read lock, until it ends:
// assigning another result set over it must end it.
TEST_F(SqlDatabaseTest, AssigningAResultSetEndsTheOldStatement) {
  SqlDatabase other;
  other.Open(Path("test.db").c_str(), kCreate, 0, "");
  // With no waiting time a lock conflict is reported at once. Waiting could not help, since the
  // lock is held by this same thread.
  other.SetBusyTimeout(0);

  SqlResultSet rows = db_.ExecuteQuery("SELECT id FROM t");
  EXPECT_EQ(ThrownCode([&] { other.ExecuteUpdate("INSERT INTO t(id) VALUES(10)"); }), SQLITE_BUSY);
  // This query matches no row and is therefore already at its end, so just the old statement could
  // still block the insert below.
  rows = db_.ExecuteQuery("SELECT id FROM t WHERE id > 100");
  EXPECT_EQ(other.ExecuteUpdate("INSERT INTO t(id) VALUES(10)"), 1);
}

TEST_F(SqlDatabaseTest, ErrorsCarrySqliteCodeAndText) {
  struct Case {
    std::function<void()> action;
    std::string message;
  };
  // SQL made up of a comment compiles to no statement, which gives the wrapper's error 1000
  // instead of an SQLite code. The abs call gets -2^63, and 2^63 does not fit a signed 64-bit
  // integer.
  const Case cases[] = {
      {[&] { db_.ExecuteQuery("SELECT * FROM X"); }, "SQLITE_ERROR[1]: no such table: X"},
      {[&] { db_.ExecuteUpdate("INSERT INTO t(id) VALUES(1)"); },
       "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.id"},
      {[&] { db_.PrepareStatement("SELEC 1"); }, "SQLITE_ERROR[1]: near \"SELEC\": syntax error"},
      // The first row fails while the query is run.
      {[&] { db_.ExecuteQuery("SELECT abs(-9223372036854775807 - 1)"); }, "SQLITE_ERROR[1]: integer overflow"},
      {[&] { db_.ExecuteQuery("  -- nothing\n"); }, "YSQL_ERROR[1000]: Statement not accessible"},
  };
  for (const Case& c : cases) EXPECT_EQ(Thrown(c.action), c.message);
}

TEST_F(SqlDatabaseTest, FailingRowEndsTheResultSet) {
  // The ordering puts id 1 first, which takes the ELSE branch and succeeds; id 2 then overflows in
  // abs on the second step.
  SqlResultSet rows =
      db_.ExecuteQuery("SELECT CASE WHEN id = 2 THEN abs(-9223372036854775807 - 1) ELSE id END FROM t ORDER BY id");
  ASSERT_TRUE(rows.NextRow());
  EXPECT_EQ(Thrown([&] { rows.NextRow(); }), "SQLITE_ERROR[1]: integer overflow");
  // The failed step has already given up the statement, so a further call reports that it is
  // missing instead of stepping again.
  EXPECT_EQ(Thrown([&] { rows.NextRow(); }), "YSQL_ERROR[1000]: Statement not accessible");
}

TEST_F(SqlDatabaseTest, ScalarQueries) {
  struct Case {
    const char* sql;
    int32_t value;
  };
  // The value is the first column of the first row: "SELECT -17, 5" gives -17, and the descending
  // query gives 2. Text converts by its leading digits, and NULL reads as 0.
  const Case cases[] = {
      {"SELECT count(*) FROM t", 2},
      {"SELECT '42abc'", 42},
      {"SELECT NULL", 0},
      {"SELECT -17, 5", -17},
      {"SELECT id FROM t ORDER BY id DESC", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(db_.ExecuteScalar(c.sql), c.value) << c.sql;
  // A query without rows is an error, unlike a row holding NULL, which counts as 0 above.
  EXPECT_EQ(Thrown([&] { db_.ExecuteScalar("SELECT id FROM t WHERE id > 5"); }),
            "YSQL_ERROR[1000]: Invalid scalar query");
  EXPECT_EQ(Thrown([&] { db_.ExecuteScalar(YString("CREATE TABLE u(a)")); }), "YSQL_ERROR[1000]: Invalid scalar query");
}

TEST_F(SqlDatabaseTest, UpdatesReportChangedRows) {
  EXPECT_EQ(db_.ExecuteUpdate("UPDATE t SET i = 1"), 2);
  EXPECT_EQ(db_.ExecuteUpdate(YString("DELETE FROM t WHERE id = 2")), 1);
  EXPECT_EQ(db_.ExecuteScalar("SELECT count(*) FROM t"), 1);
}

TEST_F(SqlDatabaseTest, StatementsBindRunAndRerun) {
  // The form the log store uses: a numbered parameter for the blob.
  db_.ExecuteUpdate("CREATE TABLE blobs(k INTEGER, data BLOB)");
  SqlStatement insert = db_.PrepareStatement("INSERT INTO blobs (k, data) VALUES (?1, ?123);");
  // With the terminating zero the array has 6 bytes: a, zero, b, quote, c, zero. The length check
  // below would fail if binding stopped at the first zero.
  const char bytes[] = "a\0b'c";
  // The statement is bound again without an explicit reset. SQLite refuses to bind while a
  // statement is mid-run, so ExecuteUpdate must leave it reset. The blob is addressed by its
  // number 123, not by its position.
  for (int k = 1; k <= 3; ++k) {
    insert.BindInt(1, k);
    insert.BindBlob(123, bytes, sizeof bytes);
    EXPECT_EQ(insert.ExecuteUpdate(), 1);
  }
  EXPECT_EQ(db_.ExecuteScalar("SELECT count(*) FROM blobs WHERE length(data) = 6"), 3);

  SqlStatement select = db_.PrepareStatement("SELECT ?1, ?2, ?3, ?4, ?5");
  select.BindText(1, "it's \"quoted\"");
  // 2^40 needs more than 32 bits, so narrowing on the way in or out would change it.
  select.BindInt64(2, int64_t(1) << 40);
  select.BindDouble(3, 2.25);
  select.BindNull(4);
  select.BindInt(5, -3);
  // The second run binds nothing and expects the same values, so bindings must survive a finished
  // query, and the end of rows must leave select usable.
  for (int run = 0; run < 2; ++run) {
    SqlResultSet rows = select.ExecuteQuery();
    ASSERT_TRUE(rows.NextRow());
    EXPECT_STREQ(rows.GetAsString(0).c_str(), "it's \"quoted\"");
    EXPECT_EQ(rows.GetInt64(1, 0), int64_t(1) << 40);
    EXPECT_STREQ(rows.GetAsString(2).c_str(), "2.25");
    EXPECT_EQ(rows.GetColumnType(3), SQLITE_NULL);
    EXPECT_EQ(rows.GetInt(4, 0), -3);
    EXPECT_FALSE(rows.NextRow());
  }
}

// A zero blob written afterwards a piece at a time holds exactly the bytes;
// a blob of another length, or a row that is not there, is refused.
TEST_F(SqlDatabaseTest, AZeroBlobIsWrittenInPieces) {
  db_.ExecuteUpdate("CREATE TABLE blobs(k INTEGER, data BLOB)");
  // The size is 3145735, an odd number, so a writer working in even-sized pieces ends with a
  // shorter one.
  std::string bytes(3 * (1 << 20) + 7, '\0');
  // i * 7 alone repeats every 256 bytes. Adding i / 4096 shifts the pattern between neighbouring
  // 4096-byte blocks: byte 0 is 0 and byte 4096 is 1.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 4096);
  SqlStatement insert = db_.PrepareStatement("INSERT INTO blobs (k, data) VALUES (?1, ?2);");
  insert.BindInt(1, 1);
  // The full length is reserved here because SQLite's incremental blob writing can overwrite bytes
  // but not resize the blob.
  insert.BindZeroBlob(2, int32_t(bytes.size()));
  EXPECT_EQ(insert.ExecuteUpdate(), 1);
  // k is not a primary key, so the row is addressed by its separate rowid, read before another
  // insert can change it.
  const int64_t row = db_.LastInsertRowId();
  db_.WriteBlob("blobs", "data", row, bytes.data(), int64_t(bytes.size()));
  SqlResultSet stored = db_.ExecuteQuery("SELECT data FROM blobs WHERE k = 1");
  int32_t length = 0;
  const void* data = stored.GetBlob(0, length);
  ASSERT_EQ(size_t(length), bytes.size());
  EXPECT_EQ(0, std::memcmp(data, bytes.data(), bytes.size()));

  EXPECT_THROW(db_.WriteBlob("blobs", "data", row, bytes.data(), int64_t(bytes.size()) - 1), YSqlException);
  EXPECT_THROW(db_.WriteBlob("blobs", "data", row + 1, bytes.data(), 1), YSqlException);
}

TEST_F(SqlDatabaseTest, StatementErrors) {
  SqlStatement select = db_.PrepareStatement("SELECT id FROM t");
  SqlStatement insert = db_.PrepareStatement("INSERT INTO t(id) VALUES(?)");
  SqlStatement none;
  SqlStatement finalized = db_.PrepareStatement("SELECT 1");
  finalized.Finalize();
  struct Case {
    std::function<void()> action;
    std::string message;
  };
  // The select produces a row where an update should simply finish; SQLite has recorded no error,
  // hence code 0. Parameters count from 1, so 0 is out of range, as is 2 for a single placeholder.
  // The duplicate is id 1 from the fixture. A default-constructed statement and a finalized one
  // give different messages.
  const Case cases[] = {
      {[&] { select.ExecuteUpdate(); }, "SQLITE_OK[0]: not an error"},
      {[&] { insert.BindBlob(2, "x", 1); }, "SQLITE_RANGE[25]: Error binding blob param"},
      {[&] { insert.BindBlob(1, "x", -1); }, "SQLITE_RANGE[25]: Error binding blob param"},
      {[&] { insert.BindText(0, "x"); }, "SQLITE_RANGE[25]: Error binding text param"},
      {[&] { insert.BindInt(1, 1), insert.ExecuteUpdate(), insert.ExecuteUpdate(); },
       "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.id"},
      {[&] { none.ExecuteUpdate(); }, "YSQL_ERROR[1000]: No Database opened"},
      {[&] { finalized.ExecuteUpdate(); }, "YSQL_ERROR[1000]: Statement not accessible"},
      {[&] { finalized.BindInt(1, 1); }, "YSQL_ERROR[1000]: Statement not accessible"},
  };
  for (const Case& c : cases) EXPECT_EQ(Thrown(c.action), c.message);
  // After an error the statement is ready for the next run.
  insert.BindInt(1, 3);
  EXPECT_EQ(insert.ExecuteUpdate(), 1);
}

TEST_F(SqlDatabaseTest, TableQuestions) {
  db_.ExecuteUpdate("CREATE TABLE \"a'b\"(x)");
  db_.ExecuteUpdate("CREATE VIEW v AS SELECT 1");
  struct Case {
    const char* name;
    bool exists;
  };
  // Names are compared exactly, so "T" is not found even though SQL would accept it for t. A view
  // does not count as a table.
  const Case cases[] = {
      {"t", true}, {"a'b", true}, {"v", false}, {"T", false}, {"missing", false},
      {"x' OR '1'='1", false},  // a value, never SQL
  };
  for (const Case& c : cases) EXPECT_EQ(db_.TableExists(c.name), c.exists) << c.name;

  YArrayString names = db_.GetTableNames();
  ASSERT_EQ(names.GetCount(), 2u);
  // The names come in sorted order, not in order of creation: t was created first.
  EXPECT_STREQ(names.GetAt(0).c_str(), "a'b");
  EXPECT_STREQ(names.GetAt(1).c_str(), "t");

  db_.Close();
  EXPECT_FALSE(db_.TableExists("t"));
  EXPECT_EQ(db_.GetTableNames().GetCount(), 0u);
  // A repeated Close must succeed, and TearDown closes db_ once more after this.
  EXPECT_EQ(db_.Close(), SQLITE_OK);
}

// Deferred transactions let another writer in; immediate ones do not.
TEST_F(SqlDatabaseTest, TransactionKinds) {
  SqlDatabase other;
  other.Open(Path("test.db").c_str(), kCreate, 0, "");
  other.SetBusyTimeout(0);
  struct Case {
    int type;
    bool locksOutWriters;
  };
  // Types 2 and 3 take the write lock at the start; the unlisted number 7 is expected to behave
  // like a deferred transaction.
  const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    db_.Begin(c.type);
    // BEGIN IMMEDIATE succeeds if the write lock is free, and the ROLLBACK returns it so that db_
    // can update next. ThrownCode gives -1 when nothing is thrown.
    EXPECT_EQ(ThrownCode([&] { other.ExecuteUpdate("BEGIN IMMEDIATE; ROLLBACK"); }),
              c.locksOutWriters ? SQLITE_BUSY : -1);
    db_.ExecuteUpdate("UPDATE t SET i = 100");
    db_.Rollback();
    EXPECT_EQ(db_.ExecuteScalar("SELECT i FROM t WHERE id = 1"), 7);
  }
  db_.Begin(1);
  db_.ExecuteUpdate("UPDATE t SET i = 100");
  db_.Commit();
  EXPECT_EQ(other.ExecuteScalar("SELECT i FROM t WHERE id = 1"), 100);
  // The transaction ended with the Commit above, and SQLite rejects a commit when none is open.
  EXPECT_EQ(ThrownCode([&] { db_.Commit(); }), SQLITE_ERROR);
}

TEST(SqlBufferText, FormatsWithQuoteDoubling) {
  SqlBuffer buffer;
  EXPECT_EQ(buffer.GetText(), nullptr);
  EXPECT_STREQ(buffer.Format("SELECT * FROM t WHERE name='%q' AND id=%d", "it's", 5),
               "SELECT * FROM t WHERE name='it''s' AND id=5");
  // %q doubles quotes and leaves the surrounding ones to the caller. %Q adds them itself and
  // writes a null pointer as bare NULL.
  EXPECT_STREQ(buffer.Format("%Q,%Q", "a'b", static_cast<const char*>(nullptr)), "'a''b',NULL");
  // The conversion yields the current text, which shows that the second Format replaced the first
  // one's output instead of appending.
  EXPECT_STREQ(static_cast<const char*>(buffer), "'a''b',NULL");
  buffer.Clear();
  EXPECT_EQ(buffer.GetText(), nullptr);
}

}  // namespace
