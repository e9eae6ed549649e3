// The real Firebird server under load: a private server (PrivateServer)
// with the shipped declarations of both modules (the UDR functions under
// the names udr_*), four client connections over TCP running mixed
// queries of all eighteen names of each for a bounded time (NULL arguments,
// huge decimals, pathological regular expressions, long subjects, a FIFO
// for file_validate).  Every answer is checked against the same call made
// directly in this process (same locale environment) or against its
// documented server error.  Afterwards the server process must be the one
// that was started, and its log must show no abnormal termination.  A UDR
// twin expects the legacy answer, except where the UDR interface answers
// otherwise: NULL for a NULL argument, the engine's floating-point errors
// for a non-finite number, TRUE or FALSE from file_validate.
//
// TESSARIN_SERVER_LOAD_SECONDS sets the time under load (default 40).
#include "private_server.h"
#include "private_root.h"
#include "tessarin.h"

#include <gtest/gtest.h>

#include <ibase.h>

#include "isc_status.h"
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// A query's answer: "NULL", "error: <server message>", a text as "text:...",
// or a number as "num:<%.17g>".
using Answer = std::string;

Answer text_answer(char *result) {
  if (result == nullptr) return "NULL";
  std::string text(result);
  std::free(result);
  return "text:" + text;
}

Answer number_answer(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "num:%.17g", value);
  return buffer;
}

bool failed(const ISC_STATUS *status) { return isc_failed(status); }

std::string status_text(const ISC_STATUS *status) {
  return isc_status_text(status, " / ");
}

// One client attachment running single-value SELECTs.
class Client {
 public:
  Client(const std::string &url, const std::string &password) {
    std::string dpb(1, static_cast<char>(isc_dpb_version1));
    auto add = [&dpb](char tag, const std::string &value) {
      dpb += tag;
      dpb += static_cast<char>(value.size());
      dpb += value;
    };
    add(isc_dpb_user_name, "SYSDBA");
    add(isc_dpb_password, password);
    add(isc_dpb_lc_ctype, "NONE");
    ISC_STATUS_ARRAY status;
    isc_attach_database(status, 0, url.c_str(), &db_, static_cast<short>(dpb.size()),
                        dpb.data());
    if (failed(status)) throw std::runtime_error("attach: " + status_text(status));
    isc_start_transaction(status, &tr_, 1, &db_, 0, nullptr);
    if (failed(status)) throw std::runtime_error("transaction: " + status_text(status));
  }
  ~Client() {
    ISC_STATUS_ARRAY status;
    if (tr_ != 0) isc_commit_transaction(status, &tr_);
    if (db_ != 0) isc_detach_database(status, &db_);
  }

  Answer query(const std::string &sql) {
    ISC_STATUS_ARRAY status;
    isc_stmt_handle stmt = 0;
    isc_dsql_allocate_statement(status, &db_, &stmt);
    if (failed(status)) return "error: " + status_text(status);
    std::unique_ptr<XSQLDA, void (*)(void *)> out(
        static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1))), std::free);
    out->version = SQLDA_VERSION1;
    out->sqln = 1;
    Answer answer;
    isc_dsql_prepare(status, &tr_, &stmt, 0, sql.c_str(), 3, out.get());
    if (failed(status)) {
      answer = "error: " + status_text(status);
    } else {
      XSQLVAR &var = out->sqlvar[0];
      std::vector<char> data(static_cast<std::size_t>(var.sqllen) + 2);
      short indicator = 0;
      var.sqldata = data.data();
      var.sqlind = &indicator;
      isc_dsql_execute(status, &tr_, &stmt, 1, nullptr);
      if (!failed(status)) {
        const ISC_STATUS fetched = isc_dsql_fetch(status, &stmt, 1, out.get());
        if (fetched == 0) answer = convert(var, indicator);
      }
      if (failed(status)) answer = "error: " + status_text(status);
    }
    isc_dsql_free_statement(status, &stmt, DSQL_drop);
    return answer;
  }

 private:
  static Answer convert(const XSQLVAR &var, short indicator) {
    if ((var.sqltype & 1) && indicator < 0) return "NULL";
    switch (var.sqltype & ~1) {
      case SQL_VARYING: {
        short length;
        std::memcpy(&length, var.sqldata, sizeof length);
        return "text:" + std::string(var.sqldata + 2, static_cast<std::size_t>(length));
      }
      case SQL_TEXT: {
        std::string text(var.sqldata, static_cast<std::size_t>(var.sqllen));
        return "text:" + text.substr(0, text.find_last_not_of(' ') + 1);
      }
      case SQL_DOUBLE: {
        double value;
        std::memcpy(&value, var.sqldata, sizeof value);
        return number_answer(value);
      }
      case SQL_BOOLEAN:
        return *var.sqldata ? "bool:TRUE" : "bool:FALSE";
      case SQL_LONG: {
        ISC_LONG value;
        std::memcpy(&value, var.sqldata, sizeof value);
        return number_answer(value);
      }
      default:
        return "unexpected SQL type " + std::to_string(var.sqltype);
    }
  }

  isc_db_handle db_ = 0;
  isc_tr_handle tr_ = 0;
};

struct Query {
  std::string sql;     // a single-value expression, selected FROM RDB$DATABASE
  Answer expected;     // "error:<part of the message>" for a refused result
};

std::string sql_text(const std::string &text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

std::string select_of(const std::string &expression) {
  return "SELECT " + expression + " FROM RDB$DATABASE";
}

// What the UDR twin of a legacy call answers, given the legacy answer.
Answer udr_answer(const std::string &expression, const Answer &legacy) {
  if (expression.find("NULL") != std::string::npos) return "NULL";
  if (legacy == "error:UDF") return "error:Floating-point";
  if (expression.rfind("file_validate", 0) == 0)
    return legacy == "num:1" ? "bool:TRUE" : "bool:FALSE";
  return legacy;
}

std::vector<Query> make_queries(const std::string &present, const std::string &fifo) {
  std::vector<Query> q;
  auto add = [&q](const std::string &expression, const Answer &expected) {
    q.push_back({select_of(expression), expected});
    q.push_back({select_of("udr_" + expression), udr_answer(expression, expected)});
  };
  const double a = 8, b = 9, zero = 0, five = 5;
  add("percent_change(8, 9)", number_answer(percent_change(&a, &b)));
  add("percent_difference(8, 9)", number_answer(percent_difference(&a, &b)));
  add("percent_ratio(9, 8)", number_answer(percent_ratio(&b, &a)));
  add("percent_change(0, 5)", number_answer(percent_change(&zero, &five)) == "num:inf"
                                  ? "error:UDF" : "unexpected");
  add("percent_difference(NULL, 5)", "error:UDF");

  const double values[] = {1234.5678, -0.0004, -1.7976931348623157e308, 2.5e-300};
  const short decimals[] = {0, 2, 300, -1};
  for (double v : values) {
    for (short d : decimals) {
      char expression[128];
      std::snprintf(expression, sizeof expression, "format_float(%.17g, 7, %d)", v, d);
      const Answer expected = text_answer(format_float(&v, nullptr, &d));
      // The declared result is 1024 bytes: longer texts are the server's
      // string truncation error.
      add(expression, expected.size() - 5 > 1024 ? "error:truncation" : expected);
    }
  }
  add("format_float(NULL, 1, 2)", "NULL");
  for (const char *text : {"1e400", "-1234567.891", "  12,5", "abc"}) {
    for (short d : {short(0), short(3), short(300)}) {
      add("format_float_c(" + sql_text(text) + ", " + std::to_string(d) + ")",
          text_answer(format_float_c(text, &d)));
      add("format_float_locale(" + sql_text(text) + ", " + std::to_string(d) + ")",
          text_answer(format_float_locale(text, &d)));
    }
  }
  add("format_float_c(NULL, 2)", "NULL");
  for (short code : {short(-32768), short(0), short(1), short(4), short(32767)})
    add("format_degree(" + std::to_string(code) + ")", text_answer(format_degree(&code)));

  // The server reads a decimal literal its own way, not always to the
  // nearest double: the huge angle is a power of two that it computes
  // exactly.
  const struct {
    const char *sql;
    double value;
  } radians[] = {{"-0.7853981633974483", -0.7853981633974483},
                 {"1.5707963267948966", 1.5707963267948966},
                 {"0", 0},
                 {"POWER(2e0, 996)", std::ldexp(1.0, 996)}};
  for (const auto &angle : radians) {
    const double r = angle.value;
    const std::string a_text = angle.sql;
    const bool small = std::fabs(r) < 1e10;
    if (small) {
      add("format_angle(" + a_text + ")", text_answer(format_angle(&r)));
      add("format_latitude(" + a_text + ")", text_answer(format_latitude(&r)));
      add("format_longitude(" + a_text + ")", text_answer(format_longitude(&r)));
      add("format_canting(" + a_text + ")", text_answer(format_canting(&r)));
    }
    add("format_latitude_iso_6709(" + a_text + ")", text_answer(format_latitude_iso_6709(&r)));
    add("format_longitude_iso_6709(" + a_text + ")", text_answer(format_longitude_iso_6709(&r)));
  }
  add("format_angle(NULL)", "NULL");
  add("format_latitude_iso_6709(NULL)", "NULL");
  for (const char *text : {"1/40", "-1/500", " 2.5 / 0", "3"})
    add("parse_canting(" + sql_text(text) + ")", number_answer(parse_canting(text)));
  add("parse_canting(NULL)", "error:UDF");

  add("format_time(TIMESTAMP '2020-01-01 12:30:45', '%Y-%m-%d %H:%M:%S %A %B %p')",
      "text:2020-01-01 12:30:45 Wednesday January PM");
  add("format_time(TIMESTAMP '2020-01-01 12:30:45', '%q')",
      "text:incorrect time format string");
  add("format_time(NULL, '%Y')", "NULL");

  auto regex = [&](const std::string &subject, const std::string &pattern,
                   const std::string &fallback) {
    add("regex_substring(" + sql_text(subject) + ", " + sql_text(pattern) + ", " +
            sql_text(fallback) + ")",
        text_answer(regex_substring(subject.c_str(), pattern.c_str(), fallback.c_str())));
  };
  regex("order 12345 shipped", "[0-9]+", "none");
  regex("ab", "a|ab", "none");
  regex("abc", "(", "fallback");
  regex(std::string(8000, 'a') + "b", "a*b", "none");
  std::string ab;
  while (ab.size() < 8000) ab += "ab";
  regex(ab, "(a|b)*c", "x");
  regex(std::string(20, 'x'), "(x+x+)+y", "no");
  regex(std::string(7000, ' ') + "tail", "[a-z]+$", "none");
  add("regex_substring(NULL, 'a', 'b')", "NULL");

  add("strings_are_equal('Gr\xc3\xbc\xc3\x9f" "e \xc3\xa4', 'GR\xc3\x9c\xc3\x9f" "E \xc3\x84')",
      number_answer(strings_are_equal("Gr\xc3\xbc\xc3\x9f" "e \xc3\xa4", "GR\xc3\x9c\xc3\x9f" "E \xc3\x84")));
  add("strings_are_equal('abc', 'abd')", "num:0");
  add("strings_are_equal(NULL, 'x')", "num:0");
  add("file_validate(" + sql_text(present) + ")", "num:1");
  add("file_validate(" + sql_text(fifo) + ")", "num:1");
  add("file_validate(" + sql_text(present + ".missing") + ")", "num:0");
  add("file_validate(NULL)", "num:0");
  return q;
}

bool answer_is_right(const Query &query, const Answer &answer) {
  if (query.expected.rfind("error:", 0) == 0)
    return answer.rfind("error: ", 0) == 0 &&
           answer.find(query.expected.substr(6)) != std::string::npos;
  return answer == query.expected;
}

// The shipped UDR script with every function declared as udr_<name>, in a
// temporary file removed at the end.
struct UdrScriptCopy {
  UdrScriptCopy() {
    char pattern[] = "/tmp/tessarin-udr-XXXXXX.sql";
    const int fd = mkstemps(pattern, 4);
    if (fd < 0) throw std::runtime_error("mkstemps failed");
    close(fd);
    path = pattern;
    std::ifstream in(TESSARIN_UDR_SQL_SCRIPT, std::ios::binary);
    std::ostringstream script;
    script << in.rdbuf();
    if (!in) throw std::runtime_error("cannot read the UDR script");
    tessarin_test::write_text_file(
        path, tessarin_test::with_prefixed_functions(script.str(), "udr_"));
  }
  ~UdrScriptCopy() { std::remove(path.c_str()); }
  std::string path;
};

int load_seconds() {
  const char *text = std::getenv("TESSARIN_SERVER_LOAD_SECONDS");
  const int seconds = text != nullptr ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 40;
}

TEST(ServerLoad, FourConnectionsGetRightAnswersAndTheServerStaysUp) {
  PrivateServer server(TESSARIN_FIREBIRD_SERVER, TESSARIN_ISQL, TESSARIN_FIREBIRD_ENGINE_DIR,
                       TESSARIN_LIBRARY_DIR, TESSARIN_UDR_LIBRARY_DIR);
  const UdrScriptCopy udr_script;
  server.start({TESSARIN_SQL_SCRIPT, udr_script.path});

  const std::string present = server.scratch() + "/present.txt";
  std::ofstream(present) << "x";
  const std::string fifo = server.scratch() + "/fifo";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  const std::vector<Query> queries = make_queries(present, fifo);
  for (const Query &query : queries)
    ASSERT_NE(std::string::npos, query.expected.find_first_not_of("unexpected"))
        << query.sql;

  const int kConnections = 4;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(load_seconds());
  const auto started = std::chrono::steady_clock::now();
  std::atomic<long> run{0}, wrong{0}, nulls{0}, errors{0};
  std::mutex report_mutex;
  std::vector<std::string> reports;
  std::vector<std::thread> threads;
  for (int c = 0; c < kConnections; ++c) {
    threads.emplace_back([&, c] {
      try {
        Client client(server.database_url(), server.password());
        std::vector<std::size_t> order(queries.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::mt19937 shuffle(static_cast<unsigned>(c) + 101u);
        while (std::chrono::steady_clock::now() < deadline) {
          std::shuffle(order.begin(), order.end(), shuffle);
          for (std::size_t i : order) {
            const Answer answer = client.query(queries[i].sql);
            ++run;
            if (answer == "NULL") ++nulls;
            if (answer.rfind("error: ", 0) == 0) ++errors;
            if (!answer_is_right(queries[i], answer)) {
              if (wrong++ < 10) {
                std::lock_guard<std::mutex> lock(report_mutex);
                reports.push_back(queries[i].sql.substr(0, 160) + "\n  gave " +
                                  answer.substr(0, 300) + "\n  expected " +
                                  queries[i].expected.substr(0, 300));
              }
            }
            if (std::chrono::steady_clock::now() >= deadline) break;
          }
        }
      } catch (const std::exception &e) {
        std::lock_guard<std::mutex> lock(report_mutex);
        reports.push_back(std::string("connection failed: ") + e.what());
        ++wrong;
      }
    });
  }
  for (std::thread &t : threads) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::printf("[ figures ] %d connections, %.1f s under load, %ld queries of %zu kinds "
              "(%ld NULL answers, %ld server errors, all as expected unless listed)\n",
              kConnections, seconds, run.load(), queries.size(), nulls.load(),
              errors.load());
  for (const std::string &report : reports) ADD_FAILURE() << report;
  EXPECT_EQ(0, wrong.load());
  EXPECT_GT(run.load(), static_cast<long>(queries.size()));

  EXPECT_TRUE(server.running_as_started()) << "the server process was not the one started";
  const std::string ending = server.stop();
  std::printf("[ figures ] server stopped: %s\n", ending.c_str());
  EXPECT_EQ(std::string::npos, ending.find("crashed")) << ending;
  const std::string log = server.new_log_text();
  for (const char *sign : {"terminated abnormally", "Fatal", "fatal", "SIGSEGV",
                           "Segmentation", "bugcheck", "Abort"}) {
    EXPECT_EQ(std::string::npos, log.find(sign)) << "server log:\n" << log;
  }
}

}  // namespace
