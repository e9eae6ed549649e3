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
#include "function_cores.h"
#include "example_queries.h"
#include "load_queries.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using tessarin_test::Client;

char *owned(const std::string &text) {
  char *copy = static_cast<char *>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// A text the core has none for (SQL NULL) as the null result of an entry point.
char *owned(const std::optional<std::string> &text) {
  return text ? owned(*text) : nullptr;
}

// The functions called directly, through their cores (function_cores.h)
// with the entry points' signatures: in a process that embeds the engine
// the module's own entry points cannot be called outside the engine, since
// their results come from ib_util_malloc(), which the engine points at
// memory pools of its own.
tessarin_test::EntryPoints core_entry_points() {
  tessarin_test::EntryPoints e{};
  e.percent_change = [](const double *a, const double *b) { return tessarin::percent_change(*a, *b); };
  e.percent_difference = [](const double *a, const double *b) {
    return tessarin::percent_difference(*a, *b);
  };
  e.percent_ratio = e.percent_difference;
  e.format_float = [](const double *v, const ISC_LONG *, const short *d) {
    return owned(tessarin::format_float(*v, *d));
  };
  e.format_float_c = [](const char *n, const short *d) { return owned(tessarin::format_float_c(n, *d)); };
  e.format_float_locale = [](const char *n, const short *d) {
    return owned(tessarin::format_float_locale(n, *d));
  };
  e.format_degree = [](const short *c) { return owned(tessarin::format_degree(*c)); };
  e.format_angle = [](const double *r) { return owned(tessarin::format_angle(*r)); };
  e.format_latitude = [](const double *r) { return owned(tessarin::format_latitude(*r)); };
  e.format_longitude = [](const double *r) { return owned(tessarin::format_longitude(*r)); };
  e.format_latitude_iso_6709 = [](const double *r) { return owned(tessarin::format_latitude_iso_6709(*r)); };
  e.format_longitude_iso_6709 = [](const double *r) {
    return owned(tessarin::format_longitude_iso_6709(*r));
  };
  e.format_canting = [](const double *r) { return owned(tessarin::format_canting(*r)); };
  e.parse_canting = [](const char *t) { return tessarin::parse_canting(t); };
  e.regex_substring_utf8 = [](const char *s, const char *p, const char *f) {
    return owned(tessarin::regex_substring_utf8(s, p, f));
  };
  e.strings_are_equal = [](const char *a, const char *b) { return tessarin::strings_are_equal(a, b) ? 1 : 0; };
  e.file_validate = [](const char *p) { return tessarin::file_validate(p) ? 1 : 0; };
  e.release = [](char *text) { std::free(text); };
  return e;
}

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
      tessarin_test::make_queries(core_entry_points(), present, fifo);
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
