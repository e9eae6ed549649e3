/*
** How an entry point of the legacy module calls its core function
** (core/function_cores.h) and answers.  One template per kind of answer,
** each called as kind<core>(argument pointers in the core's order):
**
**   number      DOUBLE PRECISION BY VALUE: the core's value.  A NULL
**               argument or a failure gives NaN, which the server refuses
**               with an error instead of returning a made-up number.
**   truth       INTEGER BY VALUE: 1 or 0 as a whole int (on x86-64 a
**               one-byte return leaves the upper bits of the result
**               register undefined); 0 for a NULL argument and on failure,
**               since such a result cannot carry NULL.
**   text        CSTRING FREE_IT: the core's text in a buffer from
**               ib_util_malloc that the server frees (result_buffer.h); a
**               null pointer, SQL NULL, for a NULL argument and on failure.
**   two_byte_text  the same in a buffer of exactly two bytes, for a text of
**               at most one character.
**   text_or_message  text, but a failure of the core (memory exhausted
**               while it works) is answered with the exception's message as
**               the text.
**
** A null argument pointer is SQL NULL.  Every other argument reaches the
** core as value_of() gives it: the number a numeric pointer points at, a
** text as its zero-terminated bytes (copied into a std::string where the
** core takes one), a timestamp as its calendar time
** (firebird/calendar_time.h).  Any exception, an exhausted allocator
** included, gives the failure answer: no exception leaves an entry point.
** No entry point writes through an argument pointer.
*/
#ifndef TESSARIN_ENTRY_CALL_H
#define TESSARIN_ENTRY_CALL_H

#include "calendar_time.h"
#include "result_buffer.h"

#include <ibase.h>

#include <cstring>
#include <ctime>
#include <exception>
#include <limits>

namespace tessarin_legacy {

inline double value_of(const double *p) { return *p; }
inline short value_of(const short *p) { return *p; }
inline ISC_LONG value_of(const ISC_LONG *p) { return *p; }
inline const char *value_of(const char *p) { return p; }
inline std::tm value_of(const ISC_TIMESTAMP *p) {
  return tessarin_firebird::calendar_time_of(*p);
}

template <class... Arguments>
bool any_null(const Arguments *...arguments) {
  return ((arguments == nullptr) || ...);
}

/* failure for a NULL argument or an exception, else what body() gives. */
template <class Result, class Body>
Result answer(bool any_argument_null, Result failure, Body &&body) noexcept {
  if (any_argument_null) return failure;
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

template <auto core, class... Arguments>
double number(const Arguments *...arguments) noexcept {
  return answer(any_null(arguments...), std::numeric_limits<double>::quiet_NaN(),
                [&] { return core(value_of(arguments)...); });
}

template <auto core, class... Arguments>
int truth(const Arguments *...arguments) noexcept {
  return answer(any_null(arguments...), 0,
                [&] { return core(value_of(arguments)...) ? 1 : 0; });
}

template <auto core, class... Arguments>
char *text(const Arguments *...arguments) noexcept {
  return answer(any_null(arguments...), static_cast<char *>(nullptr), [&] {
    return tessarin::copy_to_result(core(value_of(arguments)...));
  });
}

template <auto core, class... Arguments>
char *two_byte_text(const Arguments *...arguments) noexcept {
  return answer(any_null(arguments...), static_cast<char *>(nullptr), [&] {
    return tessarin::copy_to_two_byte_result(core(value_of(arguments)...));
  });
}

template <auto core, class... Arguments>
char *text_or_message(const Arguments *...arguments) noexcept {
  return answer(any_null(arguments...), static_cast<char *>(nullptr), [&] {
    try {
      return tessarin::copy_to_result(core(value_of(arguments)...));
    } catch (const std::exception &e) {
      return tessarin::copy_to_result(e.what(), std::strlen(e.what()));
    }
  });
}

}  // namespace tessarin_legacy

#endif
