/*
** take_result(result) takes over a text result of an entry point the way
** the server does: it copies the zero-terminated bytes into a string and
** frees the buffer (ib_util_malloc() blocks are malloc() blocks).  A null
** result (SQL NULL) gives std::nullopt.
*/
#ifndef TESSARIN_TESTS_OWNED_RESULT_H
#define TESSARIN_TESTS_OWNED_RESULT_H

#include <cstdlib>
#include <optional>
#include <string>

inline std::optional<std::string> take_result(char *result) {
  if (result == nullptr) return std::nullopt;
  std::string text(result);
  std::free(result);
  return text;
}

#endif
