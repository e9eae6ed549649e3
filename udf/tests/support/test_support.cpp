/*
** The direct-call tests' system helpers: contract in test_support.h.
*/
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

// LeakSanitizer, in the sanitizer builds: the C library's newlocale()
// builds its search path from LOCPATH (argz_add_sep) and never frees it,
// and the tests that follow LOCPATH call it through the functions under
// test and directly.  That memory is the C library's, not the module's.
extern "C" const char *__lsan_default_suppressions();
extern "C" const char *__lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

void set_environment(const char *name, const char *value) {
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

void unset_environment(const char *name) {
#ifdef _WIN32
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

std::size_t function_table_rows(const std::string &path) {
  std::ifstream table(path);
  std::size_t rows = 0;
  for (std::string line; std::getline(table, line);)
    if (line.rfind("function ", 0) == 0 || line.rfind("undeclared ", 0) == 0 ||
        line.rfind("alias ", 0) == 0)
      ++rows;
  return rows;
}

ScratchFolder::ScratchFolder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / ("tessarin-test-" + std::to_string(random()));
    std::error_code error;
    if (fs::create_directory(candidate, error)) {
      path_ = candidate.string();
      return;
    }
  }
  ADD_FAILURE() << "no scratch folder under " << base.string();
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, ignored);
  fs::remove_all(path_, ignored);
}

namespace {

std::optional<std::string> environment(const char *name) {
  const char *value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

#ifdef _WIN32
/* LC_ALL as the program was started, before any test changed it. */
const std::optional<std::string> kStartedWithLocale = environment("LC_ALL");

/* The locales that a test registration starts the Windows test programs
   with (TESSARIN_WINDOWS_TEST_LOCALES, from the build), and "C", which
   the engine tests start with unless they name others first. */
bool has_registration(const std::string &name) {
  if (name == "C") return true;
  const std::string list = "," TESSARIN_WINDOWS_TEST_LOCALES ",";
  return list.find("," + name + ",") != std::string::npos;
}
#endif

}  // namespace

void with_environment(const std::vector<EnvironmentVariable> &variables,
                      const std::function<void()> &body) {
  std::vector<std::optional<std::string>> saved;
  for (const EnvironmentVariable &variable : variables) {
    saved.push_back(environment(variable.name));
    if (variable.value != nullptr) set_environment(variable.name, variable.value);
    else unset_environment(variable.name);
  }
  body();
  for (std::size_t i = variables.size(); i-- > 0;) {
    if (saved[i]) set_environment(variables[i].name, saved[i]->c_str());
    else unset_environment(variables[i].name);
  }
}

void in_user_locale(const char *name, const std::function<void()> &body) {
#ifdef _WIN32
  if (kStartedWithLocale && *kStartedWithLocale == name) {
    body();
  } else if (!has_registration(name)) {
    ADD_FAILURE() << "no test registration starts the program with LC_ALL=" << name;
  } else {
    GTEST_SKIP() << "runs where the program starts with LC_ALL=" << name;
  }
#else
  const auto saved = environment("LC_ALL");
  set_environment("LC_ALL", name);
  body();
  if (saved) set_environment("LC_ALL", saved->c_str());
  else unset_environment("LC_ALL");
#endif
}
