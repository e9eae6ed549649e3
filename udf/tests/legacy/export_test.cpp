// The built libraries' dynamic symbol tables hold exactly their entry
// points: one per row of the table of the functions in the legacy module,
// the one of the UDR module.
#include "run_command.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// Every name the library exports, and nothing else: the names of
// exported_names.txt, which the build makes from the table and the Windows
// export check reads too.
std::set<std::string> exported_names() {
  std::ifstream list(TESSARIN_EXPORTED_NAMES);
  std::set<std::string> names;
  std::string name;
  while (list >> name) names.insert(name);
  return names;
}

// The defined dynamic symbols of a library, name -> address, as nm lists
// them.
std::map<std::string, std::string> defined_dynamic_symbols(
    const std::string &library = TESSARIN_LIBRARY_FILE) {
  const std::string command =
      "nm -D --defined-only --format=posix '" + library + "' 2>/dev/null";
  const CommandRun run = run_command(command);
  EXPECT_EQ(run.status, 0) << command;
  std::map<std::string, std::string> symbols;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string name, type, address;
    if (fields >> name >> type >> address) symbols[name] = address;
  }
  return symbols;
}

TEST(Exports, ExactlyTheEntryPoints) {
  const std::map<std::string, std::string> symbols = defined_dynamic_symbols();
  std::set<std::string> found;
  for (const auto &symbol : symbols) found.insert(symbol.first);
  const std::set<std::string> expected = exported_names();
  EXPECT_EQ(expected.size(), function_table_rows(TESSARIN_FUNCTION_TABLE));
  EXPECT_EQ(found, expected);
}

TEST(Exports, PercentRatioIsPercentDifferenceUnderASecondName) {
  const std::map<std::string, std::string> symbols = defined_dynamic_symbols();
  ASSERT_EQ(symbols.count("percent_ratio"), 1u);
  ASSERT_EQ(symbols.count("percent_difference"), 1u);
  EXPECT_EQ(symbols.at("percent_ratio"), symbols.at("percent_difference"));
}

TEST(Exports, TheUdrModuleExportsOnlyItsEntryPoint) {
  const std::map<std::string, std::string> symbols =
      defined_dynamic_symbols(TESSARIN_UDR_LIBRARY_FILE);
  std::set<std::string> found;
  for (const auto &symbol : symbols) found.insert(symbol.first);
  EXPECT_EQ(found, std::set<std::string>{"firebird_udr_plugin"});
}

}  // namespace
