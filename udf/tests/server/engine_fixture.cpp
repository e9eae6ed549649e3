/*
 * Runs one embedded Firebird engine per test process and lets tests query it. SetUpTestSuite
 * builds it once: a scratch folder with a private root configuration, both modules installed
 * there, a NONE database, and both declaration scripts run against it. Every query goes through
 * run_query, which prepares, describes, binds, executes and fetches in a transaction of its own,
 * turns each column into a SqlValue, and reports failure as text rather than throwing. The Engine
 * singleton is the shared state: a non-empty setup_error refuses every later query, whether setup
 * failed or EngineShutdown has already dropped the database at process end.
 */
#include "engine_fixture.h"

#include <ibase.h>

#include "engine_log.h"
#include "isc_status.h"
#include "private_root.h"
#include "test_support.h"

#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace tessarin_test {
namespace {

// Dialect 3, used alike for creating databases, running scripts and every prepare, describe,
// execute and fetch.
const unsigned short kDialect = 3;

// Paths fixed by the build (see tests/CMakeLists.txt); the environment
// variables TESSARIN_TEST_LIBRARY_DIR, TESSARIN_TEST_UDR_LIBRARY_DIR and
// TESSARIN_TEST_SQL_DIR (the folder of both scripts) put installed files
// in place of the build's; TESSARIN_TEST_INSTALLED_CONFIGURATION (any
// text) keeps the firebird.conf of the engine's own folder, as installed.
std::string setting(const char *variable, const std::string &built) {
  // An empty variable counts as unset, so the built path is kept.
  const char *value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? std::string(value) : built;
}
std::string script_path(const char *built) {
  // Only the built script's file name is kept and joined to the override folder, so both scripts
  // must sit in that one folder.
  const char *dir = std::getenv("TESSARIN_TEST_SQL_DIR");
  if (dir == nullptr || *dir == '\0') return built;
  return (fs::path(dir) / fs::path(built).filename()).string();
}

// These paths are computed during static initialization, so the environment variables are read
// once before main; setting them later has no effect.
const char *const kEngineDir = TESSARIN_FIREBIRD_ENGINE_DIR;
const fs::path kLibraryFile =
    fs::path(setting("TESSARIN_TEST_LIBRARY_DIR", TESSARIN_LIBRARY_DIR)) /
    TESSARIN_LIBRARY_FILE_NAME;
const std::string kScriptPath = script_path(TESSARIN_SQL_SCRIPT);
const fs::path kUdrLibraryFile =
    fs::path(setting("TESSARIN_TEST_UDR_LIBRARY_DIR", TESSARIN_UDR_LIBRARY_DIR)) /
    TESSARIN_UDR_LIBRARY_FILE_NAME;
const std::string kUdrScriptPath = script_path(TESSARIN_UDR_SQL_SCRIPT);

// State of the process's single engine: db stays zero until create_database succeeds, and a
// non-empty setup_error makes every query fail with that text.
struct Engine {
  std::unique_ptr<ScratchFolder> scratch_folder;
  fs::path scratch;
  fs::path database;
  isc_db_handle db = 0;
  std::string setup_error;
};

// A function-local static, built on first use, shared by the fixture, the free run_query and
// EngineShutdown.
Engine &engine() {
  static Engine e;
  return e;
}

bool failed(const ISC_STATUS *status) { return isc_failed(status); }

std::string status_text(const ISC_STATUS *status) {
  return isc_status_text(status, "\n");
}

std::string classic_text(double value) {
  // The classic locale keeps "." as the decimal separator whatever LC_ALL a test sets, and 17
  // significant digits let a double round-trip, e.g. 0.1 is written 0.10000000000000001.
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(17);
  out << value;
  return out.str();
}

std::string read_file(const fs::path &path) {
  // Read in binary mode so the script's line endings reach the splitter unchanged.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Splits a script into statements at ";" outside quotes and comments;
// comments are dropped.
std::vector<std::string> split_statements(const std::string &script) {
  std::vector<std::string> statements;
  std::string current;
  std::size_t i = 0;
  // Drops whitespace-only pieces, so ";;" or a trailing ";" yields no empty statement.
  auto flush = [&] {
    const auto first = current.find_first_not_of(" \t\r\n");
    if (first != std::string::npos) {
      const auto last = current.find_last_not_of(" \t\r\n");
      statements.push_back(current.substr(first, last - first + 1));
    }
    current.clear();
  };
  while (i < script.size()) {
    const char c = script[i];
    if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
      const auto end = script.find('\n', i);
      // Stops at the newline itself, which the next pass appends as an ordinary character.
      i = end == std::string::npos ? script.size() : end;
      current += ' ';
    } else if (c == '/' && i + 1 < script.size() && script[i + 1] == '*') {
      const auto end = script.find("*/", i + 2);
      i = end == std::string::npos ? script.size() : end + 2;
      current += ' ';
    } else if (c == '\'' || c == '"') {
      // A quote with no closing partner takes the rest of the script. A doubled quote in SQL
      // ('it''s') works because the first quote closes and the second opens a new run, and both
      // are appended.
      auto end = script.find(c, i + 1);
      if (end == std::string::npos) end = script.size() - 1;
      current.append(script, i, end - i + 1);
      i = end + 1;
    } else if (c == ';') {
      flush();
      ++i;
    } else {
      current += c;
      ++i;
    }
  }
  flush();
  return statements;
}

// Database parameter buffer: a version byte, then tag, one length byte and value for each item, so
// a text value must be shorter than 256 bytes.
class Dpb {
 public:
  Dpb() { bytes_.push_back(isc_dpb_version1); }
  void text(char tag, const std::string &value) {
    bytes_.push_back(tag);
    bytes_.push_back(static_cast<char>(value.size()));
    bytes_.append(value);
  }
  void number(char tag, unsigned char value) {
    bytes_.push_back(tag);
    bytes_.push_back(1);
    bytes_.push_back(static_cast<char>(value));
  }
  const char *data() const { return bytes_.data(); }
  short size() const { return static_cast<short>(bytes_.size()); }

 private:
  std::string bytes_;
};

void make_scratch_root(Engine &e) {
  e.scratch_folder = std::make_unique<ScratchFolder>();
  e.scratch = e.scratch_folder->path();

  // The engine of the loaded client library, with both modules installed
  // in the root as a site installs them.
  const FirebirdEngine engine = loaded_engine(kEngineDir);
  const fs::path root = e.scratch / "root";
  const std::string providers = "Providers = " + engine.provider + "\n";
  const char *installed = std::getenv("TESSARIN_TEST_INSTALLED_CONFIGURATION");
  // The engine folder's own configuration is kept only when the variable is set and the engine is
  // a kit; otherwise the private configuration restricts UDF loading to the root's UDF folder
  // (relative for a kit, absolute otherwise).
  if (installed != nullptr && *installed != '\0' && engine.is_kit) {
    // The engine's folder is a server installed by hand: its own
    // firebird.conf decides what the legacy module may load; only the
    // embedded provider is added, as the process has no server to talk to.
    make_private_root(e.scratch, engine,
                      read_file(engine.dir / "firebird.conf") +
                          "\n# Added for the embedded test engine.\n" + providers);
  } else {
    make_private_root(e.scratch, engine,
                      "# Private configuration of the test engine.\n" + providers +
                          "UdfAccess = Restrict " +
                          (engine.is_kit ? std::string("UDF") : (root / "UDF").string()) +
                          "\n");
  }
  // The legacy module goes into root/UDF, the UDR module into root/plugins/udr.
  install_module(kLibraryFile, root / "UDF");
  install_module(kUdrLibraryFile, root / "plugins" / "udr");
}

// Creates the database at `path` with the default character set
// `db_charset` (create) or attaches to it, with the connection character
// set `lc_ctype`, as `user` (the embedded engine takes the name as it is)
// in `role` (none when empty).
isc_db_handle open_database(const std::string &path, const std::string &db_charset,
                            const std::string &lc_ctype, bool create,
                            const std::string &user = "SYSDBA", const std::string &role = "") {
  Dpb dpb;
  dpb.text(isc_dpb_user_name, user);
  if (!role.empty()) dpb.text(isc_dpb_sql_role_name, role);
  dpb.text(isc_dpb_lc_ctype, lc_ctype);
  // The default character set, dialect and forced writes (switched off here) apply only when
  // creating; an attach ignores db_charset, which Connection passes empty.
  if (create) {
    dpb.text(isc_dpb_set_db_charset, db_charset);
    dpb.number(isc_dpb_sql_dialect, kDialect);
    dpb.number(isc_dpb_force_write, 0);
  }
  ISC_STATUS_ARRAY status;
  isc_db_handle db = 0;
  if (create)
    isc_create_database(status, 0, path.c_str(), &db, dpb.size(), dpb.data(), 0);
  else
    isc_attach_database(status, 0, path.c_str(), &db, dpb.size(), dpb.data());
  // Failure throws with the status text; the caller's catch records it as the setup error or
  // passes it on.
  if (failed(status))
    throw std::runtime_error("cannot open " + path + ": " + status_text(status));
  return db;
}

void create_database(Engine &e) {
  e.database = e.scratch / "tessarin-test.fdb";
  // The main database is created as NONE, connected as NONE.
  e.db = open_database(e.database.string(), "NONE", "NONE", true);
}

// Runs every statement of the script at `path`, each in a transaction of
// its own, with every function declared as `prefix` + name (private_root.h).
void run_script(isc_db_handle &db, const std::string &path, const std::string &prefix) {
  // Each statement is committed on its own, so a failing one rolls back only itself; statements
  // before it stay committed, and the thrown message names the failing statement.
  for (const std::string &statement :
       split_statements(with_prefixed_functions(read_file(path), prefix))) {
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = 0;
    isc_start_transaction(status, &tr, 1, &db, 0, nullptr);
    if (failed(status)) throw std::runtime_error(status_text(status));
    isc_dsql_execute_immediate(status, &db, &tr, 0, statement.c_str(), kDialect,
                               nullptr);
    if (failed(status)) {
      const std::string message = status_text(status);
      ISC_STATUS_ARRAY ignored;
      isc_rollback_transaction(ignored, &tr);
      throw std::runtime_error(path + ": " + message +
                               "\nin statement:\n" + statement);
    }
    isc_commit_transaction(status, &tr);
    if (failed(status)) throw std::runtime_error(status_text(status));
  }
}

// An XSQLDA with room for n variables, freed on scope exit.
struct Sqlda {
  explicit Sqlda(short n) { resize(n); }
  void resize(short n) {
    // A new zeroed block of XSQLDA_LENGTH(n) bytes replaces the old one, so after a resize the
    // statement must be described again, as run_query does.
    storage.reset(static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n))));
    if (!storage) throw std::bad_alloc();
    storage->version = SQLDA_VERSION1;
    storage->sqln = n;
  }
  XSQLDA *get() const { return storage.get(); }
  struct Free {
    void operator()(XSQLDA *p) const { std::free(p); }
  };
  std::unique_ptr<XSQLDA, Free> storage;
};

std::string scaled_integer(ISC_INT64 value, short scale) {
  // The magnitude is taken as unsigned via -(value+1)+1 so the most negative 64-bit value does not
  // overflow on negation.
  std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL
                                                : static_cast<unsigned long long>(value));
  if (scale < 0) {
    const std::size_t places = static_cast<std::size_t>(-scale);
    // Pads with zeros so a digit stays before the point: value -5, scale -2 gives "5", then "005",
    // then "0.05", and finally "-0.05".
    if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
    digits.insert(digits.size() - places, ".");
  }
  return (value < 0 ? "-" : "") + digits;
}

SqlValue convert(const XSQLVAR &var) {
  SqlValue v;
  const int type = var.sqltype & ~1;
  // The low bit of sqltype marks a nullable column; a negative indicator means NULL, and is_text
  // still records whether the column was textual.
  if ((var.sqltype & 1) && *var.sqlind < 0) {
    v.is_text = type == SQL_TEXT || type == SQL_VARYING;
    return v;
  }
  v.is_null = false;
  const char *data = var.sqldata;
  auto integer = [&](ISC_INT64 value) {
    v.bytes = scaled_integer(value, var.sqlscale);
    double number = static_cast<double>(value);
    for (short s = var.sqlscale; s < 0; ++s) number /= 10.0;
    v.number = number;
  };
  switch (type) {
    case SQL_TEXT:
      v.is_text = true;
      // The low byte of sqlsubtype is the character set id; the high byte is the collation.
      v.charset = var.sqlsubtype & 0xFF;
      // A fixed-length text takes all sqllen bytes, trailing padding included.
      v.bytes.assign(data, static_cast<std::size_t>(var.sqllen));
      break;
    case SQL_VARYING: {
      v.is_text = true;
      v.charset = var.sqlsubtype & 0xFF;
      short length;
      // A varying text starts with its byte length as a short.
      std::memcpy(&length, data, sizeof length);
      v.bytes.assign(data + sizeof length, static_cast<std::size_t>(length));
      break;
    }
    case SQL_SHORT: {
      short value;
      std::memcpy(&value, data, sizeof value);
      integer(value);
      break;
    }
    case SQL_LONG: {
      ISC_LONG value;
      std::memcpy(&value, data, sizeof value);
      integer(value);
      break;
    }
    case SQL_INT64: {
      ISC_INT64 value;
      std::memcpy(&value, data, sizeof value);
      integer(value);
      break;
    }
    case SQL_FLOAT: {
      float value;
      std::memcpy(&value, data, sizeof value);
      v.number = value;
      v.bytes = classic_text(v.number);
      break;
    }
    case SQL_DOUBLE: {
      double value;
      std::memcpy(&value, data, sizeof value);
      v.number = value;
      v.bytes = classic_text(v.number);
      break;
    }
    case SQL_BOOLEAN:
      // Booleans read back as the words TRUE and FALSE, with number 1 or 0.
      v.number = *data ? 1.0 : 0.0;
      v.bytes = *data ? "TRUE" : "FALSE";
      break;
    case SQL_TIMESTAMP: {
      ISC_TIMESTAMP value;
      std::memcpy(&value, data, sizeof value);
      struct tm t{};
      isc_decode_timestamp(&value, &t);
      char text[64];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%04u",
                    t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                    t.tm_min, t.tm_sec, static_cast<unsigned>(value.timestamp_time % 10000));
      v.bytes = text;
      break;
    }
    default:
      // Any other type counts as a test failure and is returned as NULL.
      ADD_FAILURE() << "column " << var.sqlname << ": SQL type " << type
                    << " is not read by the engine fixture";
      v.is_null = true;
  }
  return v;
}

// Buffers for one XSQLDA's variables.
struct Buffers {
  std::vector<std::vector<char>> data;
  std::vector<short> indicators;
};

void bind_output(XSQLDA *out, Buffers &buffers) {
  buffers.data.assign(static_cast<std::size_t>(out->sqld), {});
  buffers.indicators.assign(static_cast<std::size_t>(out->sqld), 0);
  for (short i = 0; i < out->sqld; ++i) {
    XSQLVAR &var = out->sqlvar[i];
    // Each block holds sqllen bytes plus the length prefix of a varying text, with eight bytes
    // more to spare.
    std::size_t size = static_cast<std::size_t>(var.sqllen) + sizeof(short) + 8;
    auto &block = buffers.data[static_cast<std::size_t>(i)];
    block.assign(size, 0);
    var.sqldata = block.data();
    var.sqlind = &buffers.indicators[static_cast<std::size_t>(i)];
    // An untyped NULL column is made nullable so the engine has an indicator to set.
    if ((var.sqltype & ~1) == SQL_NULL) var.sqltype = SQL_NULL + 1;
  }
}

// Expects in to have at least params.size() variables, which run_query checks first. Each
// parameter is sent as a nullable double or as nullable text; one with neither value gets
// indicator -1 and an empty text.
void bind_input(XSQLDA *in, const SqlParams &params, Buffers &buffers) {
  buffers.data.assign(params.size(), {});
  buffers.indicators.assign(params.size(), 0);
  for (std::size_t i = 0; i < params.size(); ++i) {
    XSQLVAR &var = in->sqlvar[i];
    auto &block = buffers.data[i];
    const SqlParam &param = params[i];
    var.sqlsubtype = 0;
    var.sqlscale = 0;
    if (param.number) {
      block.resize(sizeof(double));
      std::memcpy(block.data(), &*param.number, sizeof(double));
      var.sqltype = SQL_DOUBLE + 1;
      var.sqllen = sizeof(double);
    } else {
      if (param.text) block.assign(param.text->begin(), param.text->end());
      // The terminating zero is stored but not counted in sqllen.
      block.push_back('\0');
      var.sqltype = SQL_TEXT + 1;
      var.sqllen = static_cast<ISC_SHORT>(param.text ? param.text->size() : 0);
    }
    var.sqldata = block.data();
    buffers.indicators[i] = param.text || param.number ? 0 : -1;
    var.sqlind = &buffers.indicators[i];
  }
}

struct QueryResult {
  std::vector<SqlRow> rows;
  std::string error;
};

QueryResult run_query(isc_db_handle &db, const std::string &sql,
                      const SqlParams &params) {
  QueryResult result;
  ISC_STATUS_ARRAY status;
  isc_tr_handle tr = 0;
  isc_stmt_handle stmt = 0;
  // An empty message takes the engine's status text; the statement is dropped and the transaction
  // rolled back, and any rows already fetched are cleared.
  auto fail = [&](const std::string &what) {
    result.error = what.empty() ? status_text(status) : what;
    ISC_STATUS_ARRAY ignored;
    if (stmt) isc_dsql_free_statement(ignored, &stmt, DSQL_drop);
    if (tr) isc_rollback_transaction(ignored, &tr);
    result.rows.clear();
    return result;
  };
  isc_start_transaction(status, &tr, 1, &db, 0, nullptr);
  if (failed(status)) return fail("");
  isc_dsql_allocate_statement(status, &db, &stmt);
  if (failed(status)) return fail("");

  Sqlda out(8);
  isc_dsql_prepare(status, &tr, &stmt, 0, sql.c_str(), kDialect, out.get());
  if (failed(status)) return fail("");
  // Room for eight columns first; a wider result is described again into a larger area.
  if (out.get()->sqld > out.get()->sqln) {
    out.resize(out.get()->sqld);
    isc_dsql_describe(status, &stmt, kDialect, out.get());
    if (failed(status)) return fail("");
  }
  Sqlda in(8);
  isc_dsql_describe_bind(status, &stmt, kDialect, in.get());
  if (failed(status)) return fail("");
  if (in.get()->sqld > in.get()->sqln) {
    in.resize(in.get()->sqld);
    isc_dsql_describe_bind(status, &stmt, kDialect, in.get());
    if (failed(status)) return fail("");
  }
  // A mismatch is refused before binding, so bind_input never indexes past the described
  // variables.
  if (static_cast<std::size_t>(in.get()->sqld) != params.size())
    return fail("the statement has " + std::to_string(in.get()->sqld) +
                " parameter markers but " + std::to_string(params.size()) +
                " parameters were given");

  Buffers input, output;
  bind_input(in.get(), params, input);
  bind_output(out.get(), output);

  isc_dsql_execute(status, &tr, &stmt, kDialect, params.empty() ? nullptr : in.get());
  if (failed(status)) return fail("");
  if (out.get()->sqld > 0) {
    ISC_STATUS fetch;
    // Fetch returns 0 for each row and 100 at the end of the cursor; anything else is an error.
    while ((fetch = isc_dsql_fetch(status, &stmt, kDialect, out.get())) == 0) {
      SqlRow row;
      for (short i = 0; i < out.get()->sqld; ++i) row.push_back(convert(out.get()->sqlvar[i]));
      result.rows.push_back(std::move(row));
    }
    if (fetch != 100) return fail("");
  }
  isc_dsql_free_statement(status, &stmt, DSQL_drop);
  // Zeroed so fail does not free the statement a second time.
  stmt = 0;
  if (failed(status)) return fail("");
  isc_commit_transaction(status, &tr);
  if (failed(status)) return fail("");
  return result;
}

QueryResult run_query(const std::string &sql, const SqlParams &params) {
  Engine &e = engine();
  // Refused without touching the engine when setup failed or the engine was already shut down.
  if (!e.setup_error.empty()) {
    QueryResult result;
    result.error = "engine not set up: " + e.setup_error;
    return result;
  }
  return run_query(e.db, sql, params);
}

// The engine lives until the process's last test is done: then the
// database is dropped, the engine shut down and the scratch folder removed.
class EngineShutdown : public ::testing::Environment {
 public:
  // Runs once after the last test of the process: the database is dropped and the engine shut down
  // before the scratch folder is removed.
  void TearDown() override {
    Engine &e = engine();
    ISC_STATUS_ARRAY status;
    if (e.db != 0) isc_drop_database(status, &e.db);
    e.db = 0;
    if (!e.scratch.empty()) {
      fb_shutdown(0, fb_shutrsn_app_stopped);
      e.scratch_folder.reset();
      e.scratch.clear();
    }
    // Any query after this returns this text as its error.
    e.setup_error = "the engine was shut down";
  }
};

::testing::Environment *const engine_shutdown =
    ::testing::AddGlobalTestEnvironment(new EngineShutdown);

}  // namespace

void EngineTest::SetUpTestSuite() {
  Engine &e = engine();
  // Called for every suite, but builds the engine only once: it returns when a database is already
  // open or setup already failed.
  if (e.db != 0 || !e.setup_error.empty()) return;
  try {
    make_scratch_root(e);
    create_database(e);
    run_script(e.db, kScriptPath, "");
    run_script(e.db, kUdrScriptPath, "udr_");
  } catch (const std::exception &ex) {
    // The engine's status points to its log for the details, and the log
    // goes with the scratch folder: the failure carries them.
    e.setup_error = ex.what();
    // Complaints from the root's firebird.log are copied in because the log is deleted with the
    // scratch folder.
    if (!e.scratch.empty())
      for (const std::string &entry : engine_log_complaints(e.scratch / "root" / "firebird.log"))
        e.setup_error += "\nfirebird.log: " + entry;
  }
}

// Deliberately empty: the engine outlives each suite and is torn down by EngineShutdown.
void EngineTest::TearDownTestSuite() {}

void EngineTest::SetUp() {
  // Each test stops at once when setup failed, with the recorded cause in the message.
  ASSERT_EQ(engine().setup_error, "") << "the embedded engine is not ready";
}

// A failure is recorded against the test and yields no rows; Connection::Rows reports its errors
// to the caller instead.
std::vector<SqlRow> EngineTest::Rows(const std::string &sql, const SqlParams &params) {
  QueryResult result = run_query(sql, params);
  if (!result.error.empty()) ADD_FAILURE() << sql << "\nfailed: " << result.error;
  return std::move(result.rows);
}

SqlRow EngineTest::Row(const std::string &sql, const SqlParams &params) {
  std::vector<SqlRow> rows = Rows(sql, params);
  // No row is a failure and yields an empty row.
  if (rows.empty()) {
    ADD_FAILURE() << sql << "\ngave no row";
    return {};
  }
  return std::move(rows.front());
}

SqlValue EngineTest::Value(const std::string &sql, const SqlParams &params) {
  SqlRow row = Row(sql, params);
  // An empty row yields a default SqlValue.
  if (row.empty()) return {};
  return std::move(row.front());
}

std::string EngineTest::Error(const std::string &sql, const SqlParams &params) {
  QueryResult result = run_query(sql, params);
  // The inverse of Rows: success is the failure, and the engine's message is returned for the test
  // to check.
  if (result.error.empty()) ADD_FAILURE() << sql << "\nsucceeded but should fail";
  return result.error;
}

void EngineTest::Execute(const std::string &sql) {
  QueryResult result = run_query(sql, {});
  if (!result.error.empty()) ADD_FAILURE() << sql << "\nfailed: " << result.error;
}

std::string EngineTest::CreateDeclaredDatabase(const std::string &name,
                                               const std::string &charset) {
  Engine &e = engine();
  // Unlike the query helpers this throws, since no database path can be returned.
  if (!e.setup_error.empty()) throw std::runtime_error("engine not set up: " + e.setup_error);
  const std::string path = (e.scratch / (name + ".fdb")).string();
  // The new database gets the given default character set and both declaration scripts.
  isc_db_handle db = open_database(path, charset, "NONE", true);
  try {
    run_script(db, kScriptPath, "");
    run_script(db, kUdrScriptPath, "udr_");
  } catch (...) {
    ISC_STATUS_ARRAY ignored;
    isc_detach_database(ignored, &db);
    throw;
  }
  ISC_STATUS_ARRAY status;
  isc_detach_database(status, &db);
  return path;
}

EngineTest::Connection::Connection(const std::string &path, const std::string &lc_ctype,
                                   const std::string &user, const std::string &role)
    : db_(open_database(path, "", lc_ctype, false, user, role)) {}

EngineTest::Connection::~Connection() {
  ISC_STATUS_ARRAY status;
  if (db_ != 0) isc_detach_database(status, &db_);
}

// Records no test failure: the error text, empty on success, goes to *error when a pointer is
// given.
std::vector<SqlRow> EngineTest::Connection::Rows(const std::string &sql,
                                                 std::string *error) {
  QueryResult result = run_query(db_, sql, {});
  if (error != nullptr) *error = result.error;
  return std::move(result.rows);
}

std::string EngineTest::Quote(const std::string &text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    // Each single quote is doubled and every other byte passes unchanged: O'Hara becomes
    // 'O''Hara'.
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

}  // namespace tessarin_test
