/*
** The guards of the legacy entry points: each runs body() and returns
** what it gives; any exception thrown by body() is caught here and turned
** into the entry point's failure answer, so that no exception ever leaves
** an entry point.
**
**   guarded_text(body)    body() returns a result pointer; failure: a null
**                         pointer, which the server reads as SQL NULL
**   guarded_number(body)  body() returns a double; failure: NaN, which the
**                         server refuses with an error
**   guarded_truth(body)   body() returns a bool; returns 1 or 0 as a whole
**                         int; failure: 0
**   guarded_text_or_message(body)
**                         like guarded_text, but a std::exception is
**                         answered with its message as the text (a null
**                         pointer when even that cannot be made)
*/
#ifndef TESSARIN_ENTRY_GUARD_H
#define TESSARIN_ENTRY_GUARD_H

#include <cstring>
#include <exception>
#include <limits>

#include "result_buffer.h"

namespace tessarin {

template <class Body>
char *guarded_text(Body &&body) noexcept {
  try {
    return body();
  } catch (...) {
    return nullptr;
  }
}

template <class Body>
double guarded_number(Body &&body) noexcept {
  try {
    return body();
  } catch (...) {
    return std::numeric_limits<double>::quiet_NaN();
  }
}

template <class Body>
int guarded_truth(Body &&body) noexcept {
  try {
    return body() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

template <class Body>
char *guarded_text_or_message(Body &&body) noexcept {
  try {
    return body();
  } catch (const std::exception &e) {
    return guarded_text(
        [&] { return copy_to_result(e.what(), std::strlen(e.what())); });
  } catch (...) {
    return nullptr;
  }
}

}  // namespace tessarin

#endif
