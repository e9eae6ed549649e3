// The real Firebird server under load: a private server (PrivateServer)
// with the shipped declarations of both modules (the UDR functions under
// the names udr_*), four client connections over TCP running the mixed
// queries of load_queries.h for a bounded time (NULL arguments, huge
// decimals, the pathological regular expressions, long subjects, a FIFO
// for file_validate).  Every answer is checked against the same call made
// directly in this process (same locale environment) or against its
// documented server error.  Afterwards the server process must be the one
// that was started, and its log must show no abnormal termination.  A UDR
// twin expects the legacy answer, except where the UDR interface answers
// otherwise: NULL for a NULL argument, the engine's floating-point errors
// for a non-finite number, TRUE or FALSE from file_validate.
//
// TESSARIN_SERVER_LOAD_SECONDS sets the time under load (default 40).
#include "declared_functions.h"
#include "private_server.h"
#include "private_root.h"
#include "example_queries.h"
#include "load_queries.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using tessarin_test::Client;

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
  std::vector<tessarin_test::Query> queries =
      tessarin_test::make_queries(
          tessarin_test::linked_entry_points([](char *text) { std::free(text); }), present, fifo);
  for (tessarin_test::Query &query : tessarin_test::example_queries())
    queries.push_back(std::move(query));
  const std::vector<std::string> declared =
      tessarin_test::declared_function_names(TESSARIN_DECLARED_FUNCTIONS);
  ASSERT_FALSE(declared.empty()) << TESSARIN_DECLARED_FUNCTIONS;
  EXPECT_EQ(std::vector<std::string>(), tessarin_test::functions_not_called(queries, declared));
  for (const tessarin_test::Query &query : queries)
    ASSERT_NE(std::string::npos, query.expected.find_first_not_of("unexpected"))
        << query.sql;

  const int kConnections = 4;
  const tessarin_test::LoadFigures figures = tessarin_test::run_mixed_load(
      queries,
      [&] { return std::make_unique<Client>(server.database_url(), server.password()); },
      kConnections, load_seconds());
  std::printf("[ figures ] %d connections, %.1f s under load, %ld queries of %zu kinds "
              "(%ld NULL answers, %ld server errors, all as expected unless listed)\n",
              kConnections, figures.seconds, figures.run, queries.size(), figures.nulls,
              figures.errors);
  for (const std::string &report : figures.reports) ADD_FAILURE() << report;
  EXPECT_EQ(0, figures.wrong);
  EXPECT_GT(figures.run, static_cast<long>(queries.size()));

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
