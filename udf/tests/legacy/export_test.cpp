// The built libraries' dynamic symbol tables hold exactly their entry
// points: in the legacy module those the build declares from the table of
// the functions (visit_entry_points, tessarin_entry_points.h) and lists in
// exported_names.txt, in the UDR module its one entry point.
#include "run_command.h"
#include "tessarin.h"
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

// The names of the entry points the build declared.
struct DeclaredNames {
  std::set<std::string> names;
  template <auto entry>
  void visit(const char *name) {
    names.insert(name);
  }
};

std::set<std::string> declared_entry_points() {
  DeclaredNames declared;
  tessarin_legacy::visit_entry_points(declared);
  return declared.names;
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
  EXPECT_EQ(expected, declared_entry_points());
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
