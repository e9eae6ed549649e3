/*
** Reading a Firebird ISC status vector in the tests.
**
** isc_failed(status): whether the call that filled status failed.
** isc_status_text(status, separator): the server's messages for it, joined
** by separator.
*/
#ifndef TESSARIN_TESTS_ISC_STATUS_H
#define TESSARIN_TESTS_ISC_STATUS_H

#include <ibase.h>

#include <string>

inline bool isc_failed(const ISC_STATUS *status) {
  return status[0] == 1 && status[1] > 0;
}

inline std::string isc_status_text(const ISC_STATUS *status,
                                   const char *separator) {
  const ISC_STATUS *cursor = status;
  char buffer[1024];
  std::string text;
  while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
    if (!text.empty()) text += separator;
    text += buffer;
  }
  return text;
}

#endif
