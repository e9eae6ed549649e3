/*
** The entry points of the legacy external-function module: one per row of
** core/function_table.h, each handing its arguments to the core function
** of the same name (core/function_cores.h), with the C types of tessarin.h.
**
** A null argument pointer is SQL NULL, answered by the result type: a text
** with a null result (SQL NULL); a DOUBLE PRECISION with NaN, which the
** server refuses with an error instead of returning a made-up number; a
** truth value, whose INTEGER BY VALUE result cannot carry NULL, with 0.
** An UNUSED_INTEGER argument is never looked at.  A text result is a
** buffer from ib_util_malloc (result_buffer.h) that the server frees; a
** DIGIT result one of exactly two bytes.  An exhausted allocator or any
** exception gives the same answers as NULL (entry_guard.h), except for a
** TEXT_OR_ERROR result, which answers with the exception's message: no
** exception leaves an entry point.  An alias row is a second exported name
** of the same address: an alias of the symbol on ELF systems, a line of
** tessarin.def on Windows.
*/
#include "tessarin.h"

#include "entry_guard.h"
#include "function_cores.h"
#include "result_buffer.h"

#include <limits>

using tessarin::copy_to_result;
using tessarin::copy_to_two_byte_result;
using tessarin::guarded_number;
using tessarin::guarded_text;
using tessarin::guarded_text_or_message;
using tessarin::guarded_truth;

/*
** Per argument type: TESSARIN_IS_NULL_<type>(p) is "p == nullptr ||" (or
** nothing for an argument never read), TESSARIN_ARG_<type>(p) the value
** handed to the core, TESSARIN_NEXT_ARG_<type>(p) the same after a comma
** (nothing for an argument not handed on).
*/
#define TESSARIN_POINTER_IS_NULL(p) p == nullptr ||
#define TESSARIN_NEVER_NULL(p)
#define TESSARIN_VALUE(p) *p
#define TESSARIN_NEXT_VALUE(p) , *p
#define TESSARIN_POINTER(p) p
#define TESSARIN_NEXT_POINTER(p) , p
#define TESSARIN_NOT_HANDED_ON(p)

#define TESSARIN_IS_NULL_DOUBLE TESSARIN_POINTER_IS_NULL
#define TESSARIN_IS_NULL_SMALLINT TESSARIN_POINTER_IS_NULL
#define TESSARIN_IS_NULL_TIMESTAMP TESSARIN_POINTER_IS_NULL
#define TESSARIN_IS_NULL_UNUSED_INTEGER TESSARIN_NEVER_NULL
#define TESSARIN_IS_NULL_TEXT(charset, length) TESSARIN_POINTER_IS_NULL
#define TESSARIN_IS_NULL_BYTES(charset, length) TESSARIN_POINTER_IS_NULL
#define TESSARIN_ARG_DOUBLE TESSARIN_VALUE
#define TESSARIN_ARG_SMALLINT TESSARIN_VALUE
#define TESSARIN_ARG_TIMESTAMP TESSARIN_VALUE
#define TESSARIN_ARG_TEXT(charset, length) TESSARIN_POINTER
#define TESSARIN_ARG_BYTES(charset, length) TESSARIN_POINTER
#define TESSARIN_NEXT_ARG_DOUBLE TESSARIN_NEXT_VALUE
#define TESSARIN_NEXT_ARG_SMALLINT TESSARIN_NEXT_VALUE
#define TESSARIN_NEXT_ARG_TIMESTAMP TESSARIN_NEXT_VALUE
#define TESSARIN_NEXT_ARG_UNUSED_INTEGER TESSARIN_NOT_HANDED_ON
#define TESSARIN_NEXT_ARG_TEXT(charset, length) TESSARIN_NEXT_POINTER
#define TESSARIN_NEXT_ARG_BYTES(charset, length) TESSARIN_NEXT_POINTER

/*
** Per result type: the answer to a NULL argument, the guard that turns an
** exception into the failure answer, and what makes the result of the
** core's value.
*/
#define TESSARIN_NULL_ANSWER_DOUBLE std::numeric_limits<double>::quiet_NaN()
#define TESSARIN_NULL_ANSWER_TEXT(charset, length) nullptr
#define TESSARIN_NULL_ANSWER_TEXT_OR_ERROR(charset, length) nullptr
#define TESSARIN_NULL_ANSWER_DIGIT(charset, length) nullptr
#define TESSARIN_NULL_ANSWER_INTEGER_TRUTH 0
#define TESSARIN_NULL_ANSWER_BOOLEAN_TRUTH 0
#define TESSARIN_GUARD_DOUBLE guarded_number
#define TESSARIN_GUARD_TEXT(charset, length) guarded_text
#define TESSARIN_GUARD_TEXT_OR_ERROR(charset, length) guarded_text_or_message
#define TESSARIN_GUARD_DIGIT(charset, length) guarded_text
#define TESSARIN_GUARD_INTEGER_TRUTH guarded_truth
#define TESSARIN_GUARD_BOOLEAN_TRUTH guarded_truth
#define TESSARIN_RESULT_DOUBLE
#define TESSARIN_RESULT_TEXT(charset, length) copy_to_result
#define TESSARIN_RESULT_TEXT_OR_ERROR(charset, length) copy_to_result
#define TESSARIN_RESULT_DIGIT(charset, length) copy_to_two_byte_result
#define TESSARIN_RESULT_INTEGER_TRUTH
#define TESSARIN_RESULT_BOOLEAN_TRUTH

/* The body of an entry point.  The result type's pieces are pasted by the
   row macros, so that no type token of the table is ever expanded on its
   own (windows.h defines TEXT). */
#define TESSARIN_ENTRY_BODY(entry, null_answer, guard, make_result, null_test, \
                            arguments)                                        \
  {                                                                           \
    if (null_test false) return null_answer;                                  \
    return guard([&] { return make_result(tessarin::entry arguments); });     \
  }
extern "C" {

#define TESSARIN_FUNCTION_1(sql_name, entry, result, n1, t1)                  \
  TESSARIN_RETURN_##result entry(TESSARIN_PARAM_##t1 n1)                      \
  TESSARIN_ENTRY_BODY(entry, TESSARIN_NULL_ANSWER_##result,                   \
                      TESSARIN_GUARD_##result, TESSARIN_RESULT_##result,      \
                      TESSARIN_IS_NULL_##t1(n1), (TESSARIN_ARG_##t1(n1)))
#define TESSARIN_FUNCTION_2(sql_name, entry, result, n1, t1, n2, t2)          \
  TESSARIN_RETURN_##result entry(TESSARIN_PARAM_##t1 n1,                      \
                                 TESSARIN_PARAM_##t2 n2) {                    \
    (void)n2;                                                                 \
    TESSARIN_ENTRY_BODY(entry, TESSARIN_NULL_ANSWER_##result,                 \
                        TESSARIN_GUARD_##result, TESSARIN_RESULT_##result,    \
                        TESSARIN_IS_NULL_##t1(n1) TESSARIN_IS_NULL_##t2(n2),  \
                        (TESSARIN_ARG_##t1(n1) TESSARIN_NEXT_ARG_##t2(n2)))   \
  }
#define TESSARIN_FUNCTION_3(sql_name, entry, result, n1, t1, n2, t2, n3, t3)  \
  TESSARIN_RETURN_##result entry(TESSARIN_PARAM_##t1 n1,                      \
                                 TESSARIN_PARAM_##t2 n2,                      \
                                 TESSARIN_PARAM_##t3 n3) {                    \
    (void)n2;                                                                 \
    TESSARIN_ENTRY_BODY(entry, TESSARIN_NULL_ANSWER_##result,                 \
                        TESSARIN_GUARD_##result, TESSARIN_RESULT_##result,    \
                        TESSARIN_IS_NULL_##t1(n1) TESSARIN_IS_NULL_##t2(n2)   \
                            TESSARIN_IS_NULL_##t3(n3),                        \
                        (TESSARIN_ARG_##t1(n1) TESSARIN_NEXT_ARG_##t2(n2)     \
                             TESSARIN_NEXT_ARG_##t3(n3)))                     \
  }
#if defined(_WIN32)
#define TESSARIN_ALIAS(sql_name, entry)
#else
#define TESSARIN_ALIAS(sql_name, entry) \
  decltype(entry) sql_name __attribute__((alias(#entry)));
#endif
/* The UDR routines with legacy answers have no entry point. */
#define TESSARIN_AS_LEGACY_1(sql_name, routine, entry, result, n1, t1)
#define TESSARIN_AS_LEGACY_2(sql_name, routine, entry, result, n1, t1, n2, t2)
#define TESSARIN_AS_LEGACY_3(sql_name, routine, entry, result, n1, t1, n2, t2, n3, t3)
#include "../core/function_table.h"

}  // extern "C"
