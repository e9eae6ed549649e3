// Who may call the functions: the shipped scripts grant nothing to PUBLIC,
// so a user who is neither the database's owner nor SYSDBA is refused
// every function until it is granted EXECUTE, to the user or to a role
// the user attaches in (docs/tessarin-install.md); a role granted as the
// user's default (Firebird 4 and later) applies without being named, and
// Firebird 3 refuses that grant.
#include "engine_fixture.h"

#include <string>
#include <vector>

namespace tessarin_test {
namespace {

// Helpers that evaluate one expression as a single-row select on rdb$database over a given
// connection, so each check can be made as a chosen user or role.
class ExecuteGrantsTest : public EngineTest {
 protected:
  // The error text of a one-row query, or "" with the answer in *value.
  static std::string Call(Connection &connection, const std::string &expression,
                          std::string *value) {
    std::string error;
    // The value is written only when there is no error and exactly one row of one column came
    // back; otherwise *value keeps what the caller put in it.
    const std::vector<SqlRow> rows =
        connection.Rows("select " + expression + " from rdb$database", &error);
    if (error.empty() && rows.size() == 1 && rows[0].size() == 1) *value = rows[0][0].bytes;
    return error;
  }

  // Passes only when the engine's message names the function in upper case: "udr_format_canting"
  // is looked for as "UDR_FORMAT_CANTING"; when the call succeeds instead, the failure shows the
  // value it gave.
  static void ExpectRefused(Connection &connection, const std::string &function,
                            const std::string &arguments, const std::string &as) {
    std::string value;
    const std::string error = Call(connection, function + arguments, &value);
    std::string upper = function;
    // Only ASCII a to z are raised, which covers the function names used here.
    for (char &c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    EXPECT_NE(std::string::npos,
              error.find("no permission for EXECUTE access to FUNCTION " + upper))
        << as << ": " << function << arguments << " gave " << (error.empty() ? value : error);
  }

  static void ExpectAnswer(Connection &connection, const std::string &expression,
                           const std::string &expected, const std::string &as) {
    std::string value;
    EXPECT_EQ("", Call(connection, expression, &value)) << as << ": " << expression;
    EXPECT_EQ(expected, value) << as << ": " << expression;
  }

  // For grants and other statements that return no rows; any error text fails the check with the
  // statement shown.
  static void Run(Connection &connection, const std::string &statement) {
    std::string error;
    connection.Rows(statement, &error);
    ASSERT_EQ("", error) << statement;
  }
};

TEST_F(ExecuteGrantsTest, TheScriptsGrantNothingToPublic) {
  // More than 30 user functions (system flag 0 or NULL) must be declared, so an empty database
  // cannot pass the check below with no rows.
  EXPECT_LT(30.0, Value("select count(*) from rdb$functions"
                        " where coalesce(rdb$system_flag, 0) = 0").number);
  // The join keeps only privileges whose object name is a declared function; each PUBLIC row is
  // its own failure.
  const std::vector<SqlRow> granted =
      Rows("select p.rdb$relation_name, p.rdb$privilege from rdb$user_privileges p"
           " join rdb$functions f on f.rdb$function_name = p.rdb$relation_name"
           " where p.rdb$user = 'PUBLIC'");
  for (const SqlRow &row : granted)
    ADD_FAILURE() << "PUBLIC holds " << row[1].bytes << " on " << row[0].bytes;
}

TEST_F(ExecuteGrantsTest, EachFunctionNeedsItsGrantToTheUserOrARole) {
  const std::string path = CreateDeclaredDatabase("grants", "UTF8");
  const std::string file_checks[] = {"file_validate", "udr_file_validate"};
  {
    // Before any grant, both modules' functions are refused to APP_USER.
    Connection app(path, "UTF8", "APP_USER");
    for (const char *function : {"format_canting", "udr_format_canting"})
      ExpectRefused(app, function, "(0.025)", "APP_USER, no grant");
    for (const std::string &function : file_checks)
      ExpectRefused(app, function, "('x')", "APP_USER, no grant");
  }
  {
    Connection owner(path, "UTF8");
    Run(owner, "grant execute on function format_canting to user app_user");
    Run(owner, "grant execute on function udr_format_canting to user app_user");
    Run(owner, "create role file_checker");
    for (const std::string &function : file_checks)
      Run(owner, "grant execute on function " + function + " to role file_checker");
    // The file checks reach APP_USER only through the role FILE_CHECKER.
    Run(owner, "grant file_checker to user app_user");
  }
  {
    // A new attachment after the owner's grants, naming no role.
    Connection app(path, "UTF8", "APP_USER");
    ExpectAnswer(app, "format_canting(0.025)", "1/40", "APP_USER, granted");
    ExpectAnswer(app, "udr_format_canting(0.025)", "1/40", "APP_USER, granted");
    // Granted to the role only: refused outside it.
    for (const std::string &function : file_checks)
      ExpectRefused(app, function, "('x')", "APP_USER without the role");
    ExpectRefused(app, "format_angle", "(1)", "APP_USER, never granted");
  }
  {
    // The fourth argument names the role, so its grants apply; for a missing file the legacy
    // function answers 0 and its UDR twin FALSE.
    Connection checker(path, "UTF8", "APP_USER", "FILE_CHECKER");
    ExpectAnswer(checker, "file_validate('no such file')", "0", "APP_USER in FILE_CHECKER");
    ExpectAnswer(checker, "udr_file_validate('no such file')", "FALSE", "APP_USER in FILE_CHECKER");
  }
}

TEST_F(ExecuteGrantsTest, ADefaultRoleAppliesWithoutBeingNamedFromFirebird4On) {
  const std::string path = CreateDeclaredDatabase("default_role", "UTF8");
  const std::string version =
      Value("select rdb$get_context('SYSTEM', 'ENGINE_VERSION') from rdb$database").bytes;
  // Starts-with test: a version text beginning "3." marks Firebird 3.
  const bool firebird3 = version.rfind("3.", 0) == 0;
  {
    Connection owner(path, "UTF8");
    Run(owner, "create role reporting");
    Run(owner, "grant execute on function format_canting to role reporting");
    Run(owner, "grant execute on function udr_format_canting to role reporting");
    std::string error;
    // Not asserted here, because on Firebird 3 this statement is expected to fail as a parse
    // error.
    owner.Rows("grant default reporting to user app_user", &error);
    if (firebird3) {
      EXPECT_NE(std::string::npos, error.find("Token unknown")) << version << ": " << error;
      // A plain grant instead, so the calls below show that on Firebird 3 a role the connection
      // does not name gives nothing.
      Run(owner, "grant reporting to user app_user");
    } else {
      ASSERT_EQ("", error) << version;
    }
  }
  // Connects without naming any role.
  Connection app(path, "UTF8", "APP_USER");
  for (const char *function : {"format_canting", "udr_format_canting"}) {
    if (firebird3)
      ExpectRefused(app, function, "(0.025)", "APP_USER, role not named (Firebird 3)");
    else
      ExpectAnswer(app, std::string(function) + "(0.025)", "1/40", "APP_USER, default role");
  }
}

}  // namespace
}  // namespace tessarin_test
