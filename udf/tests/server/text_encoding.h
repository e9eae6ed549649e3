/*
** convert_text(from, to, text, out): text converted between the encodings
** "UTF-8" and "WINDOWS-1252" by the system's own converter (iconv on POSIX
** systems, the code-page functions on Windows); false when a character has
** no form in the target or the input is not valid in the source.
**
** user_locale_encoding_is_utf8(): whether the user's default locale of
** this process (the one the modules' locale-bound functions follow) writes
** its texts in UTF-8: its codeset on POSIX systems, its ANSI code page on
** Windows.
*/
#ifndef TESSARIN_TESTS_TEXT_ENCODING_H
#define TESSARIN_TESTS_TEXT_ENCODING_H

#include <string>

namespace tessarin_test {

bool convert_text(const char *from, const char *to, const std::string &text,
                  std::string *out);

bool user_locale_encoding_is_utf8();

}  // namespace tessarin_test

#endif
