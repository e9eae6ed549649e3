/*
** How an entry point of the legacy module calls its core function
** (core/function_cores.h) and answers:
**
**   answer<entry, core>(argument pointers in the core's order)
**
** answers as the kind of answer of the entry point's row
** (EntryRow<entry>::kind, tessarin_entry_points.h; firebird/answer_kind.h):
**   number           DOUBLE PRECISION or INTEGER BY VALUE: the core's value.
**   truth            INTEGER BY VALUE: 1 or 0 as a whole int (on x86-64 a
**                    one-byte return leaves the upper bits of the result
**                    register undefined).
**   text             CSTRING FREE_IT: the core's text in a buffer from
**                    ib_util_malloc that the server frees (result_buffer.h).
**   two_byte_text    the same in a buffer of exactly two bytes, for a text
**                    of at most one character.
**   text_or_message  text; a failure of the core answers its message.
**   text_or_null     text, or a null result pointer (SQL NULL) where the
**                    core's std::optional has no value.
** A core whose type does not fit the kind does not compile.  The answers
** to a NULL argument and to a failure are those of the table "NULL and
** failure" in docs/tessarin-functions.md; this file is where the legacy
** module makes them: a null argument pointer is SQL NULL, and no exception
** leaves an entry point.
**
** Every other argument reaches the core as value_of() gives it: the number
** a numeric pointer points at, a text as its zero-terminated bytes (copied
** into a std::string where the core takes one), a timestamp as its
** calendar time (firebird/calendar_time.h).  No entry point writes through
** an argument pointer.
*/
#ifndef TESSARIN_ENTRY_CALL_H
#define TESSARIN_ENTRY_CALL_H

#include "answer_kind.h"
#include "calendar_time.h"
#include "result_buffer.h"
#include "tessarin_entry_points.h"

#include <ibase.h>

#include <cstring>
#include <ctime>
#include <exception>
#include <limits>
#include <type_traits>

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
Result guarded_answer(bool any_argument_null, Result failure, Body &&body) noexcept {
  if (any_argument_null) return failure;
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

/* The failure answer of an entry point returning Result (number: NaN for a
   DOUBLE result, 0 for an INTEGER one; truth: 0; text: SQL NULL). */
template <class Result>
Result failure_answer() {
  if constexpr (std::is_same_v<Result, double>)
    return std::numeric_limits<double>::quiet_NaN();
  else if constexpr (std::is_pointer_v<Result>)
    return nullptr;
  else
    return 0;
}

/* The core's value as the result of an entry point of this kind. */
template <AnswerKind kind, class Result, class Value>
Result result_of(Value &&value) {
  if constexpr (kind == AnswerKind::truth)
    return value ? 1 : 0;
  else if constexpr (kind == AnswerKind::two_byte_text)
    return tessarin::copy_to_two_byte_result(value);
  else if constexpr (kind == AnswerKind::text || kind == AnswerKind::text_or_message)
    return tessarin::copy_to_result(value);
  else if constexpr (kind == AnswerKind::text_or_null)
    return value ? tessarin::copy_to_result(*value) : nullptr;
  else
    return value;
}

/* The result type of an entry point. */
template <class Entry>
struct EntryResult;
template <class Result, class... Parameters>
struct EntryResult<Result (*)(Parameters...)> {
  using type = Result;
};

/* The entry point `entry` answering through core with its row's kind of
   answer (EntryRow, tessarin_entry_points.h). */
template <auto entry, auto core, class... Arguments>
auto answer(const Arguments *...arguments) noexcept {
  constexpr AnswerKind kind = EntryRow<entry>::kind;
  using Result = typename EntryResult<decltype(entry)>::type;
  using Value = decltype(core(value_of(arguments)...));
  static_assert(tessarin_firebird::core_fits_kind<kind, Value, Result>(),
                "the core's type does not fit the kind of answer of its row");
  return guarded_answer(any_null(arguments...), failure_answer<Result>(), [&]() -> Result {
    if constexpr (kind == AnswerKind::text_or_message) {
      try {
        return result_of<kind, Result>(core(value_of(arguments)...));
      } catch (const std::exception &e) {
        return tessarin::copy_to_result(e.what(), std::strlen(e.what()));
      }
    } else {
      return result_of<kind, Result>(core(value_of(arguments)...));
    }
  });
}

}  // namespace tessarin_legacy

#endif
