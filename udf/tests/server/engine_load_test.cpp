// The embedded engine under load, on every engine kit: four attachments,
// each on a thread of its own in this one process (the engine runs them in
// parallel, as a server runs its attachments), run the mixed queries of
// load_queries.h through both modules for a bounded time: NULL arguments,
// huge decimals, the pathological regular expressions, long subjects and
// file_validate.  Every answer must be the one the same function gives
// called directly in this process, and the engine must still answer
// afterwards, and the engine's log must hold no complaint
// (engine_log.h).
//
// TESSARIN_ENGINE_LOAD_SECONDS sets the time under load (default 15); the
// first pass over every query may take longer.
#include "declared_functions.h"
#include "engine_fixture.h"
#include "engine_log.h"
#include "example_queries.h"
#include "load_queries.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using tessarin_test::Client;

int load_seconds() {
  const char *text = std::getenv("TESSARIN_ENGINE_LOAD_SECONDS");
  const int seconds = text != nullptr ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 15;
}

class EngineLoad : public tessarin_test::EngineTest {};

TEST_F(EngineLoad, AttachmentsOnThreadsOfTheirOwnGetTheDirectCallsAnswers) {
  const std::string database = CreateDeclaredDatabase("load", "NONE");
  const fs::path folder = fs::path(database).parent_path();
  const std::string present = (folder / "present.txt").string();
  std::ofstream(present) << "x";
  std::string fifo;
#ifndef _WIN32
  fifo = (folder / "fifo").string();
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
#endif
  std::vector<tessarin_test::Query> queries =
      tessarin_test::make_queries(tessarin_test::direct_entry_points(), present, fifo);
  for (tessarin_test::Query &query : tessarin_test::example_queries())
    queries.push_back(std::move(query));
  const std::vector<std::string> declared =
      tessarin_test::declared_function_names(TESSARIN_DECLARED_FUNCTIONS);
  ASSERT_FALSE(declared.empty()) << TESSARIN_DECLARED_FUNCTIONS;
  EXPECT_EQ(std::vector<std::string>(), tessarin_test::functions_not_called(queries, declared));

  const int kAttachments = 4;
  const tessarin_test::LoadFigures figures = tessarin_test::run_mixed_load(
      queries, [&] { return std::make_unique<Client>(database, ""); }, kAttachments,
      load_seconds());
  std::printf("[ figures ] %d attachments, %.1f s under load, %ld queries of %zu kinds "
              "(%ld NULL answers, %ld engine errors, all as expected unless listed)\n",
              kAttachments, figures.seconds, figures.run, queries.size(), figures.nulls,
              figures.errors);
  for (const std::string &report : figures.reports) ADD_FAILURE() << report;
  EXPECT_EQ(0, figures.wrong);
  EXPECT_GE(figures.run, static_cast<long>(queries.size()));
  EXPECT_EQ("2", Value("SELECT 1 + 1 FROM RDB$DATABASE").bytes);

  const fs::path root = folder / "root";
  ASSERT_TRUE(fs::is_regular_file(root / "firebird.conf")) << root.string() << " is no engine root";
  EXPECT_EQ(std::vector<std::string>(), tessarin_test::engine_log_complaints(root / "firebird.log"));
}

}  // namespace
