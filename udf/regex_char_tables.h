/*
** Character tables for PCRE2 that follow the process's global locale.
**
** make_regex_char_tables() returns PCRE2 character tables built from the
** character classification of the LC_CTYPE part of the global C++ locale
** (std::locale()) at the moment of the call, or a null pointer when that is
** the classic "C"/"POSIX" locale, when it has no usable name, or when the
** tables cannot be built; a null pointer means PCRE2's built-in tables.
** The tables are built on the calling thread alone: the process-wide locale
** is read, never changed.  release_regex_char_tables() frees a table from
** make_regex_char_tables() and accepts a null pointer.
*/
#ifndef TESSARIN_REGEX_CHAR_TABLES_H
#define TESSARIN_REGEX_CHAR_TABLES_H

#include <cstdint>
#include <string>

const uint8_t *make_regex_char_tables();
void release_regex_char_tables(const uint8_t *tables);

/* The LC_CTYPE locale name within a C++ locale name, or "" if it has none;
   shared by the platform variants. */
std::string ctype_name_of_locale_name(const std::string &locale_name);

#endif
