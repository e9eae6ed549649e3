// The mixed queries of the load tests, their attachments and the load run
// (load_queries.h).
#include "load_queries.h"

#include "declared_functions.h"
#include "isc_status.h"
#include "regex_worst_cases.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

namespace tessarin_test {

namespace {

// Writes the number with %.17g, enough digits to keep every double distinct, so a direct call's
// result and the engine's answer compare as equal strings; 0.5 gives "num:0.5".
Answer number_answer(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "num:%.17g", value);
  return buffer;
}

std::string status_text(const ISC_STATUS *status) { return isc_status_text(status, " / "); }

// Quotes a text as an SQL literal, doubling each single quote: it's becomes 'it''s'.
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
  // Checked first: any expression containing NULL expects NULL from the twin, so
  // "percent_difference(NULL, 5)" expects "error:UDF" from the legacy call but NULL from
  // udr_percent_difference.
  if (expression.find("NULL") != std::string::npos) return "NULL";
  // A legacy "error:UDF" becomes a floating-point error for the twin, as for percent_change(0, 5).
  if (legacy == "error:UDF") return "error:Floating-point";
  // The twin of file_validate answers a BOOLEAN: legacy "num:1" maps to TRUE and anything else to
  // FALSE.
  if (expression.rfind("file_validate", 0) == 0)
    return legacy == "num:1" ? "bool:TRUE" : "bool:FALSE";
  return legacy;
}

// Adds a legacy call and its UDR twin.
class QueryList {
 public:
  explicit QueryList(const EntryPoints &entries) : entries_(entries) {}

  // Each call adds two queries in this order: the legacy call, then its udr_ twin with the answer
  // udr_answer derives.
  void add(const std::string &expression, const Answer &expected) {
    queries_.push_back({select_of(expression), expected});
    queries_.push_back({select_of("udr_" + expression), udr_answer(expression, expected)});
  }

  // Turns a direct call's C string into an answer: null gives "NULL"; otherwise the text is
  // copied, prefixed with "text:", and the buffer handed to the entry points' release.
  Answer text(char *result) const {
    if (result == nullptr) return "NULL";
    std::string text(result);
    entries_.release(result);
    return "text:" + text;
  }

  void regex(const std::string &subject, const std::string &pattern,
             const std::string &fallback, const Answer &expected) {
    add("regex_substring(" + sql_text(subject) + ", " + sql_text(pattern) + ", " +
            sql_text(fallback) + ")",
        expected);
  }

  // The expected answer is what a direct call of regex_substring_utf8 gives for the same three
  // texts.
  void regex(const std::string &subject, const std::string &pattern, const std::string &fallback) {
    regex(subject, pattern, fallback,
          text(entries_.regex_substring_utf8(subject.c_str(), pattern.c_str(), fallback.c_str())));
  }

  std::vector<Query> queries_;

 private:
  const EntryPoints &entries_;
};

void add_numbers(const EntryPoints &e, QueryList &q) {
  const double a = 8, b = 9, zero = 0, five = 5;
  q.add("percent_change(8, 9)", number_answer(e.percent_change(&a, &b)));
  q.add("percent_difference(8, 9)", number_answer(e.percent_difference(&a, &b)));
  q.add("percent_ratio(9, 8)", number_answer(e.percent_ratio(&b, &a)));
  // When the direct call gives infinity, the engine is expected to raise the UDF error; any other
  // direct result expects "unexpected", which no engine answer equals.
  q.add("percent_change(0, 5)",
        number_answer(e.percent_change(&zero, &five)) == "num:inf" ? "error:UDF" : "unexpected");
  q.add("percent_difference(NULL, 5)", "error:UDF");

  // Four values times four decimal counts give sixteen format_float queries, each expected to
  // answer what the direct call with a null second argument answers.
  const double values[] = {1234.5678, -0.0004, -1.7976931348623157e308, 2.5e-300};
  const short decimals[] = {0, 2, 300, -1};
  for (double v : values) {
    for (short d : decimals) {
      char expression[128];
      std::snprintf(expression, sizeof expression, "format_float(%.17g, 7, %d)", v, d);
      // The answer carries the five bytes of "text:", which the length check below subtracts
      // before comparing with 1024.
      const Answer expected = q.text(e.format_float(&v, nullptr, &d));
      // The declared result is 1024 bytes: longer texts are the server's
      // string truncation error.
      q.add(expression, expected.size() - 5 > 1024 ? "error:truncation" : expected);
    }
  }
  q.add("format_float(NULL, 1, 2)", "NULL");
  for (const char *text : {"1e400", "-1234567.891", "  12,5", "abc"}) {
    for (short d : {short(0), short(3), short(300)}) {
      q.add("format_float_c(" + sql_text(text) + ", " + std::to_string(d) + ")",
            q.text(e.format_float_c(text, &d)));
      q.add("format_float_locale(" + sql_text(text) + ", " + std::to_string(d) + ")",
            q.text(e.format_float_locale(text, &d)));
    }
  }
  q.add("format_float_c(NULL, 2)", "NULL");
}

void add_angles(const EntryPoints &e, QueryList &q) {
  for (short code : {short(-32768), short(0), short(1), short(4), short(32767)})
    q.add("format_degree(" + std::to_string(code) + ")", q.text(e.format_degree(&code)));

  // The server reads a decimal literal its own way, not always to the
  // nearest double: the huge angle is a power of two that it computes
  // exactly.
  const struct {
    const char *sql;
    double value;
  } radians[] = {{"-0.7853981633974483", -0.7853981633974483},
                 {"1.5707963267948966", 1.5707963267948966},
                 {"0", 0},
                 {"POWER(2e0, 996)", std::ldexp(1.0, 996)},
                 {"POWER(2e0, 1020)", std::ldexp(1.0, 1020)}};
  for (const auto &angle : radians) {
    const double r = angle.value;
    const std::string a_text = angle.sql;
    // The four degree formatters take only the angles under 1e10; the two ISO 6709 ones take all
    // five, the powers of two included.
    if (std::fabs(r) < 1e10) {
      q.add("format_angle(" + a_text + ")", q.text(e.format_angle(&r)));
      q.add("format_latitude(" + a_text + ")", q.text(e.format_latitude(&r)));
      q.add("format_longitude(" + a_text + ")", q.text(e.format_longitude(&r)));
      q.add("format_canting(" + a_text + ")", q.text(e.format_canting(&r)));
    }
    q.add("format_latitude_iso_6709(" + a_text + ")", q.text(e.format_latitude_iso_6709(&r)));
    q.add("format_longitude_iso_6709(" + a_text + ")", q.text(e.format_longitude_iso_6709(&r)));
  }
  // Degrees beyond the largest double: written whole.
  const double huge = std::ldexp(1.0, 1020), negative_huge = -huge;
  q.add("format_angle(-POWER(2e0, 1020))", q.text(e.format_angle(&negative_huge)));
  q.add("format_latitude(POWER(2e0, 1020))", q.text(e.format_latitude(&huge)));
  q.add("format_angle(NULL)", "NULL");
  q.add("format_latitude_iso_6709(NULL)", "NULL");
  for (const char *text : {"1/40", "-1/500", " 2.5 / 0", "3"})
    q.add("parse_canting(" + sql_text(text) + ")", number_answer(e.parse_canting(text)));
  // The legacy call errors on NULL, while udr_answer expects NULL from the twin.
  q.add("parse_canting(NULL)", "error:UDF");
}

// The pathological calls answer as the regex tests assert for a direct
// call (making each of them here again would take seconds).
void add_texts(const EntryPoints &e, QueryList &q) {
  q.add("format_time(TIMESTAMP '2020-01-01 12:30:45', '%Y-%m-%d %H:%M:%S %A %B %p')",
        "text:2020-01-01 12:30:45 Wednesday January PM");
  q.add("format_time(TIMESTAMP '2020-01-01 12:30:45', '%q')", "text:incorrect time format string");
  q.add("format_time(NULL, '%Y')", "NULL");

  q.regex("order 12345 shipped", "[0-9]+", "none");
  q.regex("ab", "a|ab", "none");
  q.regex("abc", "(", "fallback");
  q.regex(std::string(8000, 'a') + "b", "a*b", "none");
  std::string ab;
  while (ab.size() < 8000) ab += "ab";
  q.regex(ab, "(a|b)*c", "x");
  q.regex(std::string(20, 'x'), "(x+x+)+y", "no");
  q.regex(std::string(7000, ' ') + "tail", "[a-z]+$", "none");
  // Only worst cases with a non-empty expected UTF-8 answer are added; their expected texts come
  // with the cases, not from a direct call.
  for (const RegexWorstCase &c : regex_worst_cases())
    if (!c.expected_utf8.empty()) q.regex(c.subject, c.pattern, "x", "text:" + c.expected_utf8);
  q.add("regex_substring(NULL, 'a', 'b')", "NULL");
  q.add("regex_substring('a', NULL, 'b')", "NULL");

  const char *upper = "GR\xc3\x9c\xc3\x9f" "E \xc3\x84";
  const char *lower = "Gr\xc3\xbc\xc3\x9f" "e \xc3\xa4";
  q.add(std::string("strings_are_equal('") + lower + "', '" + upper + "')",
        number_answer(e.strings_are_equal(lower, upper)));
  q.add("strings_are_equal('abc', 'abd')", "num:0");
  q.add("strings_are_equal(NULL, 'x')", "num:0");
}

// The present file's answer comes from a direct call; a missing file, a NULL name and the fifo,
// when one is given, all expect 0.
void add_files(const EntryPoints &e, QueryList &q, const std::string &present,
               const std::string &fifo) {
  q.add("file_validate(" + sql_text(present) + ")", number_answer(e.file_validate(present.c_str())));
  if (!fifo.empty()) q.add("file_validate(" + sql_text(fifo) + ")", "num:0");
  q.add("file_validate(" + sql_text(present + ".missing") + ")", "num:0");
  q.add("file_validate(NULL)", "num:0");
}

Answer convert(const XSQLVAR &var, short indicator) {
  // Bit 0 of sqltype marks a nullable column; only then does a negative indicator mean NULL.
  if ((var.sqltype & 1) && indicator < 0) return "NULL";
  switch (var.sqltype & ~1) {
    case SQL_VARYING: {
      short length;
      // A VARYING value starts with a two-byte length, followed by the bytes.
      std::memcpy(&length, var.sqldata, sizeof length);
      return "text:" + std::string(var.sqldata + 2, static_cast<std::size_t>(length));
    }
    case SQL_TEXT: {
      std::string text(var.sqldata, static_cast<std::size_t>(var.sqllen));
      // CHAR values are padded with spaces; for an all-space value find_last_not_of gives npos,
      // npos + 1 wraps to 0, and the text becomes empty.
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
      // An INTEGER goes through number_answer as a double, so file_validate's 1 reads "num:1",
      // like the direct result.
      return number_answer(value);
    }
    default:
      return "unexpected SQL type " + std::to_string(var.sqltype);
  }
}

// An expected "error:X" matches any answer that begins "error: " and contains X; for
// "error:truncation", any message mentioning truncation passes. Other expectations must match
// exactly.
bool answer_is_right(const Query &query, const Answer &answer) {
  if (query.expected.rfind("error:", 0) == 0)
    return answer.rfind("error: ", 0) == 0 &&
           answer.find(query.expected.substr(6)) != std::string::npos;
  return answer == query.expected;
}

}  // namespace

// Queries come in the order numbers, angles, texts, files, each as a legacy and UDR pair; the fifo
// query is left out when fifo is empty.
std::vector<Query> make_queries(const EntryPoints &entries, const std::string &present,
                                const std::string &fifo) {
  QueryList list(entries);
  add_numbers(entries, list);
  add_angles(entries, list);
  add_texts(entries, list);
  add_files(entries, list, present, fifo);
  return list.queries_;
}

std::vector<std::string> functions_not_called(const std::vector<Query> &queries,
                                              const std::vector<std::string> &declared) {
  std::vector<std::string> both = declared;
  for (const std::string &name : declared) both.push_back("udr_" + name);
  // Where the expression of select_of() begins.
  const std::size_t expression = select_of("").find(" FROM");
  return names_not_called(both, queries, [expression](const Query &query) {
    return query.sql.substr(std::min(query.sql.size(), expression));
  });
}

Client::Client(const std::string &url, const std::string &password) {
  // The parameter block is a version byte followed, for each entry, by its tag, a one-byte length
  // and the value.
  std::string dpb(1, static_cast<char>(isc_dpb_version1));
  auto add = [&dpb](char tag, const std::string &value) {
    dpb += tag;
    dpb += static_cast<char>(value.size());
    dpb += value;
  };
  add(isc_dpb_user_name, "SYSDBA");
  if (!password.empty()) add(isc_dpb_password, password);
  // Character set NONE, so the server hands text over without transliteration.
  add(isc_dpb_lc_ctype, "NONE");
  ISC_STATUS_ARRAY status;
  isc_attach_database(status, 0, url.c_str(), &db_, static_cast<short>(dpb.size()), dpb.data());
  if (isc_failed(status)) throw std::runtime_error("attach: " + status_text(status));
  // One transaction serves every query of this client until the destructor commits it; on failure
  // the attachment is released here, since no destructor runs for a constructor that throws.
  isc_start_transaction(status, &tr_, 1, &db_, 0, nullptr);
  if (isc_failed(status)) {
    isc_detach_database(status, &db_);
    throw std::runtime_error("transaction: " + status_text(status));
  }
}

Client::~Client() {
  ISC_STATUS_ARRAY status;
  if (tr_ != 0) isc_commit_transaction(status, &tr_);
  if (db_ != 0) isc_detach_database(status, &db_);
}

Answer Client::query(const std::string &sql) {
  ISC_STATUS_ARRAY status;
  isc_stmt_handle stmt = 0;
  isc_dsql_allocate_statement(status, &db_, &stmt);
  if (isc_failed(status)) return "error: " + status_text(status);
  // Room for one output column; calloc leaves the rest zeroed.
  std::unique_ptr<XSQLDA, void (*)(void *)> out(
      static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1))), std::free);
  out->version = SQLDA_VERSION1;
  out->sqln = 1;
  Answer answer;
  // Dialect 3; preparing fills in the description of the first column in out.
  isc_dsql_prepare(status, &tr_, &stmt, 0, sql.c_str(), 3, out.get());
  if (isc_failed(status)) {
    answer = "error: " + status_text(status);
  } else {
    XSQLVAR &var = out->sqlvar[0];
    // The two bytes beyond sqllen hold a VARYING value's length prefix.
    std::vector<char> data(static_cast<std::size_t>(var.sqllen) + 2);
    short indicator = 0;
    var.sqldata = data.data();
    var.sqlind = &indicator;
    isc_dsql_execute(status, &tr_, &stmt, 1, nullptr);
    if (!isc_failed(status)) {
      // A result of 0 means a row arrived; any other result with no error leaves the answer empty,
      // which no expectation equals.
      const ISC_STATUS fetched = isc_dsql_fetch(status, &stmt, 1, out.get());
      if (fetched == 0) answer = convert(var, indicator);
    }
    if (isc_failed(status)) answer = "error: " + status_text(status);
  }
  isc_dsql_free_statement(status, &stmt, DSQL_drop);
  return answer;
}

namespace {

// The state the attachments share: the next query of the first pass, the
// counts and the reports.
struct SharedLoad {
  std::atomic<std::size_t> next_first{0};
  std::atomic<long> run{0}, wrong{0}, nulls{0}, errors{0};
  std::mutex report_mutex;
  std::vector<std::string> reports;

  void report(const std::string &text) {
    std::lock_guard<std::mutex> lock(report_mutex);
    reports.push_back(text);
  }

  // Every answer counts toward run; wrong grows on every miss, but because the comparison reads it
  // before the increment, only the first ten misses are written to reports.
  void check(const Query &query, const Answer &answer) {
    ++run;
    if (answer == "NULL") ++nulls;
    if (answer.rfind("error: ", 0) == 0) ++errors;
    if (!answer_is_right(query, answer) && wrong++ < 10)
      report(query.sql.substr(0, 160) + "\n  gave " + answer.substr(0, 300) + "\n  expected " +
             query.expected.substr(0, 300));
  }
};

void run_attachment(const std::vector<Query> &queries, Client &client, SharedLoad &load,
                    unsigned seed, std::chrono::steady_clock::time_point deadline) {
  // Each index below the list's size is handed out once across all attachments, so the first pass
  // runs every query exactly once.
  for (std::size_t i; (i = load.next_first++) < queries.size();)
    load.check(queries[i], client.query(queries[i].sql));
  std::vector<std::size_t> order(queries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // After the first pass, each attachment repeats all queries in its own shuffled order until the
  // deadline, checking the deadline after every query.
  std::mt19937 shuffle(seed);
  while (std::chrono::steady_clock::now() < deadline) {
    std::shuffle(order.begin(), order.end(), shuffle);
    for (std::size_t i : order) {
      load.check(queries[i], client.query(queries[i].sql));
      if (std::chrono::steady_clock::now() >= deadline) break;
    }
  }
}

}  // namespace

LoadFigures run_mixed_load(const std::vector<Query> &queries,
                           const std::function<std::unique_ptr<Client>()> &connect,
                           int connections, int seconds) {
  const auto started = std::chrono::steady_clock::now();
  const auto deadline = started + std::chrono::seconds(seconds);
  SharedLoad load;
  std::vector<std::thread> threads;
  // One thread per connection; each connects inside its own thread, and a failed connect is
  // reported and counted as wrong.
  for (int c = 0; c < connections; ++c) {
    threads.emplace_back([&, c] {
      try {
        const std::unique_ptr<Client> client = connect();
        // Seeds 101, 102, and so on make each connection's order the same from run to run.
        run_attachment(queries, *client, load, static_cast<unsigned>(c) + 101u, deadline);
      } catch (const std::exception &e) {
        load.report(std::string("attachment failed: ") + e.what());
        ++load.wrong;
      }
    });
  }
  for (std::thread &t : threads) t.join();
  LoadFigures figures;
  // Elapsed time is measured after the joins, so it includes the time past the deadline that each
  // thread needs to finish its current query.
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  figures.run = load.run;
  figures.wrong = load.wrong;
  figures.nulls = load.nulls;
  figures.errors = load.errors;
  figures.reports = load.reports;
  return figures;
}

}  // namespace tessarin_test
