/*
** EngineTest: a GoogleTest fixture that runs SQL through the real Firebird
** engine, embedded in the test process (no server process).
**
** Once per test process it builds a private Firebird root in a fresh
** scratch folder under the system's temporary folder: links to the
** installed engine's plugins and message file, a copy of its character-set
** module (intl/), its own plugins.conf and a firebird.conf that selects the
** embedded provider and allows external functions only from the folder of
** the built library (UdfAccess = Restrict <that folder>).  The FIREBIRD,
** FIREBIRD_LOCK and FIREBIRD_TMP environment variables of the process point
** into that folder, so the machine's own configuration and databases are
** never touched.  It then creates a scratch database (character set NONE),
** attaches to it with the connection character set NONE, so that texts
** travel as exact bytes, and runs the shipped declaration scripts against
** it: udf/tessarin.sql (the legacy functions, under their own names) and
** udf/tessarin_udr.sql (the UDR functions, each name prefixed with "udr_",
** since one database cannot hold two functions of one name).  The private
** plugins.conf points the UDR engine at the folder of the built UDR
** module.  The folder is removed when the process's tests are done.
**
** Each query runs in a transaction of its own, committed after the last
** row is fetched (rolled back when the statement fails); the connection
** stays open for the next query.
**
**   Rows(sql, params)   every row of a query.  A failing statement is a
**                       test failure and gives no rows.
**   Row(sql, params)    the first row; a failure when there is none.
**   Value(sql, params)  the first column of the first row.
**   Error(sql, params)  the engine's error text for a statement that must
**                       fail: the messages of its status vector joined by
**                       "\n"; the empty text (and a test failure) when the
**                       statement succeeds.
**   Execute(sql)        runs a statement without result rows (DDL, DML);
**                       a failure is a test failure.
**   Quote(text)         the text as a SQL string literal, quotes doubled.
**
** params bind the statement's "?" markers in order: a text, std::nullopt
** for SQL NULL, or a double, bound as a DOUBLE PRECISION of exactly its
** bits (NaN and the infinities too, which no SQL literal gives).  The
** engine converts a text to the type it expects there.
**
** SetUp() fails the test when the engine could not be set up, with the
** reason and the entries of the engine's firebird.log (engine_log.h; the
** log goes with the scratch folder); a fixture derived from this one that overrides SetUp() calls
** EngineTest::SetUp() first.
**
** A column value is SqlValue: is_null, and bytes, the exact bytes of a
** text column (CHAR with the engine's blank padding, VARCHAR and CSTRING
** results exactly as long as they are) or, for a number column, its
** decimal text in the classic locale (integers exactly, floating-point
** values with 17 significant digits); number is the value of a number
** column as a double; charset is a text column's character set id, which
** tells a client connected with character set NONE how to read the bytes.
*/
#ifndef TESSARIN_TESTS_ENGINE_FIXTURE_H
#define TESSARIN_TESTS_ENGINE_FIXTURE_H

#include <gtest/gtest.h>
#include <ibase.h>

#include <optional>
#include <string>
#include <vector>

namespace tessarin_test {

struct SqlValue {
  bool is_null = true;
  bool is_text = false;
  std::string bytes;
  double number = 0.0;
  int charset = 0;  // a text's character set id (0 NONE, 2 ASCII, 4 UTF8, 53 WIN1252)
};

using SqlRow = std::vector<SqlValue>;
struct SqlParam {
  std::optional<std::string> text;   // the text, or none
  std::optional<double> number;      // a DOUBLE PRECISION instead of a text
  SqlParam(std::nullopt_t) {}
  SqlParam(const char *t) : text(t) {}
  SqlParam(std::string t) : text(std::move(t)) {}
  SqlParam(double n) : number(n) {}
};
using SqlParams = std::vector<SqlParam>;

class EngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  std::vector<SqlRow> Rows(const std::string &sql,
                           const SqlParams &params = {});
  SqlRow Row(const std::string &sql, const SqlParams &params = {});
  SqlValue Value(const std::string &sql, const SqlParams &params = {});
  std::string Error(const std::string &sql, const SqlParams &params = {});
  void Execute(const std::string &sql);

  static std::string Quote(const std::string &text);

  // A further database in the scratch folder, name.fdb, with the default
  // character set `charset`, both scripts declared in it as in the
  // fixture's own (the UDR functions as udr_*), and detached again.
  // Returns its path; throws std::runtime_error on failure.
  static std::string CreateDeclaredDatabase(const std::string &name,
                                            const std::string &charset);

  // An attachment to a database with the connection character set
  // lc_ctype, as user (SYSDBA unless named; the embedded engine asks no
  // password) in role (none when empty); throws std::runtime_error when
  // it fails.  Rows runs one
  // statement in a transaction of its own and gives its rows; a failure
  // gives no rows and its error text in *error (the empty text on
  // success).
  class Connection {
   public:
    Connection(const std::string &path, const std::string &lc_ctype,
               const std::string &user = "SYSDBA", const std::string &role = "");
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    std::vector<SqlRow> Rows(const std::string &sql, std::string *error);

   private:
    isc_db_handle db_ = 0;
  };
};

}  // namespace tessarin_test

#endif
