/*
** The platform-independent half of regex_char_tables.h: picking the LC_CTYPE
** name out of a C++ locale name and freeing the tables.
**
** A C++ locale name is either one name for all categories ("de_DE.UTF-8"),
** or, when the categories differ, a list "LC_CTYPE=de_DE.UTF-8;LC_NUMERIC=C;
** ...", or "*" for a locale without a name.  The classic locale's names "C"
** and "POSIX" give "" so that PCRE2 keeps its built-in tables.
*/
#define PCRE2_CODE_UNIT_WIDTH 8

#include "regex_char_tables.h"

#include <pcre2.h>

namespace tessarin {

namespace {

bool is_classic_name(const std::string &name) {
  return name.empty() || name == "C" || name == "POSIX" || name == "*";
}

}  // namespace

std::string ctype_name_of_locale_name(const std::string &locale_name) {
  std::string name = locale_name;
  if (locale_name.find('=') != std::string::npos) {
    static const char kKey[] = "LC_CTYPE=";
    const std::size_t at = locale_name.find(kKey);
    if (at != 0 && (at == std::string::npos || locale_name[at - 1] != ';'))
      return std::string();
    const std::size_t begin = at + sizeof kKey - 1;
    const std::size_t end = locale_name.find(';', begin);
    name = locale_name.substr(
        begin, end == std::string::npos ? std::string::npos : end - begin);
  }
  return is_classic_name(name) ? std::string() : name;
}

void release_regex_char_tables(const uint8_t *tables) {
  if (tables != nullptr) pcre2_maketables_free(nullptr, tables);
}

}  // namespace tessarin
