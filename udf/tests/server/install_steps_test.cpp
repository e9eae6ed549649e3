// The steps of docs/tessarin-install.md after the installation, against a
// real server of its own (PrivateServer: private root, loopback port, a
// SYSDBA password made for the run, the server's locale de_DE.UTF-8) with
// isql-fb as the client over TCP: the user and password from ISC_USER and
// ISC_PASSWORD, read from a password file of Debian's form as that file's
// step 3 reads it, a database created in character set UTF8 through the
// server, the shipped declaration script run against it, and the text
// functions called by UTF8 and WIN1252 clients, for the UDR module and the
// legacy module; the legacy database is then declared again
// (tessarin_redeclare_legacy.sql) and moved to the UDR module
// (tessarin_migrate_to_udr.sql), answering the same, and its declarations
// are dropped (tessarin_uninstall.sql).  After each script the install
// check, tessarin_version(), names the project's version and the module
// the declarations call.  Two more tests: a role over TCP,
// and what the server does when a module file goes.
//
// The modules and scripts are the build's, or those named by
// TESSARIN_TEST_LIBRARY_DIR, TESSARIN_TEST_UDR_LIBRARY_DIR and
// TESSARIN_TEST_SQL_DIR (an unpacked package).
#include "private_server.h"
#include "run_command.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string setting(const char *variable, const std::string &built) {
  const char *value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? std::string(value) : built;
}

std::string script(const std::string &built) {
  const char *dir = std::getenv("TESSARIN_TEST_SQL_DIR");
  if (dir == nullptr || *dir == '\0') return built;
  return (fs::path(dir) / fs::path(built).filename()).string();
}

std::string write_file(const PrivateServer &server, const std::string &name,
                       const std::string &content) {
  const std::string path = server.scratch() + "/" + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// The server's SYSDBA password in a file of the form that Debian's
// firebird3.0-server writes to /etc/firebird/3.0/SYSDBA.password (its
// comment lines, ISC_USER=sysdba, the password in double quotes).
std::string password_file(const PrivateServer &server) {
  return write_file(server, "SYSDBA.password",
                    "# Password for firebird SYSDBA user\n"
                    "#\n"
                    "# You may want to use the following command for changing it:\n"
                    "#   dpkg-reconfigure firebird3.0\n"
                    "#\n"
                    "ISC_USER=sysdba\n"
                    "ISC_PASSWORD=\"" + server.password() + "\"\n");
}

// Runs isql-fb -q [-ch charset] -i input_file url after step 3 of
// docs/tessarin-install.md (the credentials from the password file into
// ISC_USER and ISC_PASSWORD, as written there but for sudo and the file's
// place); its output (both streams) and exit status.
CommandRun isql(const PrivateServer &server, const std::string &url,
                const std::string &input_file, const std::string &charset = "") {
  std::string command = "eval \"$(cat '" + password_file(server) +
                        "')\" && export ISC_USER ISC_PASSWORD && '" TESSARIN_ISQL "' -q";
  if (!charset.empty()) command += " -ch " + charset;
  command += " -i '" + input_file + "'";
  if (!url.empty()) command += " '" + url + "'";
  return run_command(command);
}

// A private server that loads the built modules, or those in the folders
// TESSARIN_TEST_LIBRARY_DIR and TESSARIN_TEST_UDR_LIBRARY_DIR name.
PrivateServer module_server() {
  return PrivateServer(TESSARIN_FIREBIRD_SERVER, TESSARIN_ISQL, TESSARIN_FIREBIRD_ENGINE_DIR,
                       setting("TESSARIN_TEST_LIBRARY_DIR", TESSARIN_LIBRARY_DIR),
                       setting("TESSARIN_TEST_UDR_LIBRARY_DIR", TESSARIN_UDR_LIBRARY_DIR));
}

// Creates the database `name` (character set UTF8) in the server's scratch
// folder through isql, over TCP; its URL goes to `url`.
CommandRun create_database(const PrivateServer &server, const std::string &name, std::string *url) {
  const std::string server_url = server.database_url();
  const std::string base = server_url.substr(0, server_url.find('/', std::string("inet://").size()));
  *url = base + "/" + server.scratch() + "/" + name + ".fdb";
  return isql(server, "",
              write_file(server, "create-" + name + ".sql",
                         "create database '" + *url + "' default character set utf8;\n"));
}

TEST(InstallSteps, DeclareAndCallThroughTheServerFromUtf8AndWin1252Clients) {
  setenv("LC_ALL", "de_DE.UTF-8", 1);  // the server's locale (step 5)
  PrivateServer server = module_server();
  ASSERT_NO_THROW(server.start({}));

  const std::string query_utf8 =
      "select format_angle(1), format_float_locale('1234567.891', 2),"
      " regex_substring('Gr\xC3\xB6\xC3\x9F" "e', 'Gr.', '-'),"
      " regex_substring('\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82', '.', 'x'),"
      " strings_are_equal('\xC3\x9C" "berpr\xC3\xBC" "fung', '\xC3\x9C" "BERPR\xC3\x9C" "FUNG')"
      " from rdb$database;\n";
  const std::string query_win1252 =
      "select format_angle(1), regex_substring('Gr\xF6\xDF" "e', 'Gr.', '-'),"
      " strings_are_equal('\xDC" "berpr\xFC" "fung', '\xDC" "BERPR\xDC" "FUNG')"
      " from rdb$database;\n";
  const std::string utf8_file = write_file(server, "query-utf8.sql", query_utf8);
  const std::string version_file = write_file(
      server, "query-version.sql", "select tessarin_version() from rdb$database;\n");
  const auto expect_version = [&](const std::string &url, const std::string &module,
                                  const std::string &after) {
    const CommandRun version = isql(server, url, version_file);
    EXPECT_EQ(0, version.status) << after << ": " << version.output;
    EXPECT_NE(std::string::npos,
              version.output.find(std::string(TESSARIN_PROJECT_VERSION " ") + module + " "))
        << "after " << after << ": no " << module << " in\n" << version.output;
  };
  const std::string win1252_file = write_file(server, "query-win1252.sql", query_win1252);

  struct Module {
    const char *name;
    std::string script;
  } modules[] = {{"udr", script(TESSARIN_UDR_SQL_SCRIPT)},
                 {"legacy", script(TESSARIN_SQL_SCRIPT)}};
  for (const Module &m : modules) {
    // Step 7: a database where the server can write, then the script.
    std::string url;
    const CommandRun created = create_database(server, std::string("my-") + m.name, &url);
    ASSERT_EQ(0, created.status) << m.name << ": " << created.output;
    const CommandRun declared = isql(server, url, m.script);
    ASSERT_EQ(0, declared.status) << m.name << ": " << declared.output;
    expect_version(url, m.name, m.script);

    const CommandRun utf8 = isql(server, url, utf8_file, "UTF8");
    EXPECT_EQ(0, utf8.status) << m.name << ": " << utf8.output;
    for (const char *expected :
         {"57\xC2\xB0" "17'44.8062\"", "1.234.567,89", "Gr\xC3\xB6 ", "\xD0\xBF ", " 1 \n"})
      EXPECT_NE(std::string::npos, utf8.output.find(expected))
          << m.name << ", UTF8 client: no " << expected << " in\n" << utf8.output;
    EXPECT_EQ(std::string::npos, utf8.output.find("\xEF\xBF\xBD")) << utf8.output;

    const CommandRun win1252 = isql(server, url, win1252_file, "WIN1252");
    EXPECT_EQ(0, win1252.status) << m.name << ": " << win1252.output;
    for (const char *expected : {"57\xB0" "17'44.8062\"", "Gr\xF6 ", " 1 \n"})
      EXPECT_NE(std::string::npos, win1252.output.find(expected))
          << m.name << ", WIN1252 client: no " << expected << " in\n" << win1252.output;

    // The two paths of docs/tessarin-install.md on from the legacy
    // declarations, through the server as written there: staying on the
    // legacy module (declared again) and then moving to the UDR module; the
    // answers stay the same.
    if (std::string(m.name) != "legacy") continue;
    const fs::path scripts = fs::path(TESSARIN_SQL_SCRIPT).parent_path();
    for (const char *next : {"tessarin_redeclare_legacy.sql", "tessarin_migrate_to_udr.sql"}) {
      const CommandRun ran = isql(server, url, script((scripts / next).string()));
      ASSERT_EQ(0, ran.status) << next << ": " << ran.output;
      const CommandRun again = isql(server, url, utf8_file, "UTF8");
      EXPECT_EQ(utf8.output, again.output) << "after " << next;
      expect_version(url, std::string(next) == "tessarin_migrate_to_udr.sql" ? "udr" : "legacy",
                     next);
    }
    // Uninstalling: the declarations dropped through the server, and a
    // second run with nothing to drop.
    const std::string uninstall = script((scripts / "tessarin_uninstall.sql").string());
    const CommandRun dropped = isql(server, url, uninstall);
    ASSERT_EQ(0, dropped.status) << dropped.output;
    EXPECT_NE(std::string::npos, dropped.output.find("FORMAT_ANGLE")) << dropped.output;
    const CommandRun gone = isql(server, url, utf8_file, "UTF8");
    EXPECT_NE(0, gone.status) << gone.output;
    EXPECT_NE(std::string::npos, gone.output.find("Function unknown")) << gone.output;
    const CommandRun nothing = isql(server, url, uninstall);
    EXPECT_EQ(0, nothing.status) << nothing.output;
    EXPECT_NE(std::string::npos, nothing.output.find("Nothing to drop")) << nothing.output;
  }
  EXPECT_TRUE(server.running_as_started());
  const std::string ending = server.stop();
  EXPECT_EQ(std::string::npos, ending.find("crashed")) << ending;
  const std::string log = server.new_log_text();
  for (const char *sign : {"terminated abnormally", "Fatal", "fatal", "bugcheck"})
    EXPECT_EQ(std::string::npos, log.find(sign)) << "server log:\n" << log;
  unsetenv("LC_ALL");
}

// Who may call the functions, over TCP as the document writes it: the
// grants to a user and to a role, an application user refused the role's
// function until its connection names the role (isql-fb -role), and
// Debian's Firebird 3 refusing "grant default".
TEST(InstallSteps, ARoleCountsOnlyWhenTheConnectionNamesItOnFirebird3) {
  PrivateServer server = module_server();
  ASSERT_NO_THROW(server.start({}));
  std::string url;
  const CommandRun created = create_database(server, "roles", &url);
  ASSERT_EQ(0, created.status) << created.output;
  ASSERT_EQ(0, isql(server, url, script(TESSARIN_UDR_SQL_SCRIPT)).status);
  const CommandRun granted = isql(
      server, url,
      write_file(server, "grants.sql",
                 "create user app_user password 'app-pass';\n"
                 "create role reporting;\n"
                 "grant execute on function format_canting to user app_user;\n"
                 "grant execute on function format_float_locale to role reporting;\n"
                 "grant reporting to user app_user;\n"
                 "commit;\n"));
  ASSERT_EQ(0, granted.status) << granted.output;
  const std::string query = write_file(
      server, "as-app-user.sql",
      "select format_canting(0.025) from rdb$database;\n"
      "select format_float_locale('1234567.891', 2) from rdb$database;\n");
  const auto as_app_user = [&](const std::string &role) {
    return run_command("'" TESSARIN_ISQL "' -q -user app_user -password app-pass" +
                       (role.empty() ? std::string() : " -role " + role) + " -i '" + query +
                       "' '" + url + "'");
  };
  const CommandRun without = as_app_user("");
  EXPECT_NE(std::string::npos, without.output.find("1/40")) << without.output;
  EXPECT_NE(std::string::npos,
            without.output.find("no permission for EXECUTE access to FUNCTION FORMAT_FLOAT_LOCALE"))
      << without.output;
  const CommandRun in_role = as_app_user("reporting");
  EXPECT_EQ(0, in_role.status) << in_role.output;
  EXPECT_EQ(std::string::npos, in_role.output.find("no permission")) << in_role.output;
  EXPECT_NE(std::string::npos, in_role.output.find("567")) << in_role.output;
  const CommandRun by_default = isql(
      server, url,
      write_file(server, "default-role.sql", "grant default reporting to user app_user;\n"));
  EXPECT_NE(0, by_default.status) << by_default.output;
  EXPECT_NE(std::string::npos, by_default.output.find("Token unknown")) << by_default.output;
}

// Upgrading and uninstalling: what a running server does when a module's
// file goes from its folder after a call (as removing the package does; an
// upgrade replaces the file the same way, a new file under the name).  The
// UDR module stays loaded in the server process: new connections still get
// its answers until a restart.  The legacy module is looked up by its file
// for every new statement: a new connection's call fails at once.
TEST(InstallSteps, ARunningServerKeepsTheUdrModuleNotTheLegacyOneWhenTheFileGoes) {
  PrivateServer server = module_server();
  ASSERT_NO_THROW(server.start({}));
  const std::string query = write_file(
      server, "query.sql", "select format_canting(0.025), format_angle(1) from rdb$database;\n");
  struct Module {
    const char *name, *script, *file;
  } modules[] = {{"udr", TESSARIN_UDR_SQL_SCRIPT, "plugins/udr/" TESSARIN_UDR_LIBRARY_FILE_NAME},
                 {"legacy", TESSARIN_SQL_SCRIPT, "UDF/" TESSARIN_LIBRARY_FILE_NAME}};
  // (the scripts as the package ships them when TESSARIN_TEST_SQL_DIR names it)
  for (const Module &m : modules) {
    std::string url;
    const CommandRun created = create_database(server, std::string("kept-") + m.name, &url);
    ASSERT_EQ(0, created.status) << m.name << ": " << created.output;
    const CommandRun declared = isql(server, url, script(m.script));
    ASSERT_EQ(0, declared.status) << m.name << ": " << declared.output;
    const CommandRun first = isql(server, url, query, "UTF8");
    ASSERT_EQ(0, first.status) << m.name << ": " << first.output;
    ASSERT_NE(std::string::npos, first.output.find("1/40")) << m.name << ": " << first.output;

    const fs::path module = fs::path(server.scratch()) / "root" / m.file;
    ASSERT_TRUE(fs::remove(module)) << module;
    const CommandRun after = isql(server, url, query, "UTF8");
    if (std::string(m.name) == "udr") {
      EXPECT_EQ(0, after.status) << m.name << ": " << after.output;
      EXPECT_EQ(first.output, after.output) << m.name << ": after its file was removed";
    } else {
      EXPECT_NE(0, after.status) << m.name << ": " << after.output;
      EXPECT_NE(std::string::npos, after.output.find("module name or entrypoint could not be found"))
          << m.name << ": after its file was removed: " << after.output;
    }
  }
  EXPECT_TRUE(server.running_as_started());
}

}  // namespace
