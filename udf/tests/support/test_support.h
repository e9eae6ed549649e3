/*
** What the direct-call tests need from the system, on POSIX systems and on
** Windows alike (test_support.cpp):
**
** set_environment(name, value) / unset_environment(name) change a
**     variable of this process's environment.
** with_environment(variables, body): runs body with each named variable
**     set to its value (a null value: unset), every one of them restored
**     afterwards.
** ScratchFolder: a new empty folder under the system's temporary folder,
**     removed with everything in it on destruction; path() has no
**     trailing separator.
** function_table_rows(path): the rows of the table of the functions at
**     path that export a name of the legacy module (its lines that begin
**     with "function ", "undeclared " or "alias "; an as_legacy row is a
**     UDR routine only), counted in the file itself.
** in_user_locale(name, body): runs body with the user's default locale
**     named by the environment locale name `name` ("de_DE.UTF-8").  On
**     POSIX systems LC_ALL is set for the calls of body and restored
**     afterwards.  On Windows a process's default locale is fixed when it
**     starts (under Wine by LC_ALL then), so body runs only where the
**     program was started with LC_ALL=name: the build registers each
**     Windows test program that uses this once more per locale of
**     TESSARIN_WINDOWS_TEST_LOCALES (test names prefixed with the locale),
**     and elsewhere the test is skipped.  A name without such a
**     registration (other than "C", the engine tests' default) fails the
**     test.
*/
#ifndef TESSARIN_TESTS_TEST_SUPPORT_H
#define TESSARIN_TESTS_TEST_SUPPORT_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

void set_environment(const char *name, const char *value);
void unset_environment(const char *name);

struct EnvironmentVariable {
  const char *name;
  const char *value;  // nullptr: unset
};
void with_environment(const std::vector<EnvironmentVariable> &variables,
                      const std::function<void()> &body);

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder &) = delete;
  ScratchFolder &operator=(const ScratchFolder &) = delete;
  const std::string &path() const { return path_; }

 private:
  std::string path_;
};

std::size_t function_table_rows(const std::string &path);

void in_user_locale(const char *name, const std::function<void()> &body);

#endif
