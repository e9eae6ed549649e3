/*
** Character tables for PCRE2 that follow the process's global locale: the
** platform-independent half of them (make_regex_char_tables() is in
** platform.h).
**
** release_regex_char_tables(tables) frees tables from
** make_regex_char_tables() and accepts a null pointer.
** ctype_name_of_locale_name(name) is the LC_CTYPE locale name within a C++
** locale name, or "" for the classic locale and for a name without one.
*/
#ifndef TESSARIN_REGEX_CHAR_TABLES_H
#define TESSARIN_REGEX_CHAR_TABLES_H

#include <cstdint>
#include <string>

namespace tessarin {

void release_regex_char_tables(const uint8_t *tables);
std::string ctype_name_of_locale_name(const std::string &locale_name);

}  // namespace tessarin

#endif
