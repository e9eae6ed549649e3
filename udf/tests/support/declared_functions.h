/*
** The SQL names of the declared functions (functions and aliases), read
** from the build's declared_functions.txt ("<SQL name> function|alias" a
** line, then " names_module" where the answer names the module; written
** from udf/function_table.txt): what a test that calls every
** declared function holds its own calls to, so that a new function left
** out of them fails it.
*/
#ifndef TESSARIN_TESTS_DECLARED_FUNCTIONS_H
#define TESSARIN_TESTS_DECLARED_FUNCTIONS_H

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tessarin_test {

// The names (each line's first word) in the file's order; empty when the
// file cannot be read.
inline std::vector<std::string> declared_function_names(const std::string &path) {
  std::vector<std::string> names;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    std::string name;
    if (words >> name) names.push_back(name);
  }
  return names;
}

// The names of which no SQL text calls name(...), given each call's text
// from the function's name on.
template <class Texts, class TextOf>
std::vector<std::string> names_not_called(const std::vector<std::string> &names,
                                          const Texts &texts, TextOf text_of) {
  std::vector<std::string> missing;
  for (const std::string &name : names) {
    bool called = false;
    for (const auto &text : texts) called = called || text_of(text).rfind(name + "(", 0) == 0;
    if (!called) missing.push_back(name);
  }
  return missing;
}

}  // namespace tessarin_test

#endif
