/*
** The mixed queries of the load tests and the attachments that run them.
**
** EntryPoints (entry_point_set.h, written by the build from the table):
**     the legacy module's entry points the expected answers are made with,
**     and how a text result is released.
** make_queries(entries, present, fifo): single-value SELECTs of every
**     function of both modules (the UDR functions as udr_*), each with the
**     answer the same call made directly gives: NULL arguments, huge
**     decimals, long subjects, the pathological regular expressions of
**     regex_worst_cases.h, file_validate of the file present, of a missing
**     one and, unless fifo is empty, of a FIFO without a writer.
** functions_not_called(queries, declared): the names of declared (the
**     SQL names of declared_functions.h's declared_function_names) that
**     no query calls, and "udr_" before those that no query calls as
**     UDR functions: empty when the queries call every declared function
**     of both modules.
** Client(url, password): one attachment (user SYSDBA; no password for the
**     embedded engine) with one transaction; query() gives the answer as
**     "NULL", "text:...", "num:%.17g", "bool:TRUE"/"bool:FALSE" or
**     "error: <the engine's messages>".
** run_mixed_load(queries, connect, connections, seconds): connections
**     attachments, each on a thread of its own, first share out every query
**     once among them, then run the queries in shuffled orders until
**     seconds have passed since the start.  Every answer is compared with
**     the expected one; the figures count the queries run, the NULL
**     answers, the engine errors and the wrong answers, and keep the first
**     ten wrong ones (or an attachment that failed) as reports.
*/
#ifndef TESSARIN_TESTS_LOAD_QUERIES_H
#define TESSARIN_TESTS_LOAD_QUERIES_H

#include "entry_point_set.h"

#include <ibase.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessarin_test {

using Answer = std::string;

struct Query {
  std::string sql;   // a single-value SELECT
  Answer expected;   // "error:<part of the message>" for a refused result
};

std::vector<Query> make_queries(const EntryPoints &entries, const std::string &present,
                                const std::string &fifo);

std::vector<std::string> functions_not_called(const std::vector<Query> &queries,
                                              const std::vector<std::string> &declared);

class Client {
 public:
  Client(const std::string &url, const std::string &password);
  ~Client();
  Client(const Client &) = delete;
  Client &operator=(const Client &) = delete;
  Answer query(const std::string &sql);

 private:
  isc_db_handle db_ = 0;
  isc_tr_handle tr_ = 0;
};

struct LoadFigures {
  long run = 0, wrong = 0, nulls = 0, errors = 0;
  double seconds = 0;
  std::vector<std::string> reports;
};

LoadFigures run_mixed_load(const std::vector<Query> &queries,
                           const std::function<std::unique_ptr<Client>()> &connect,
                           int connections, int seconds);

}  // namespace tessarin_test

#endif
