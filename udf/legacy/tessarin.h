/*
** The exported entry points of the Tessarin external-function module, one
** per row of core/function_table.h.
**
** The database server calls each of them with one pointer per declared SQL
** argument, in declaration order, and never with anything else:
**   DOUBLE -> const double *, SMALLINT -> const short *,
**   TIMESTAMP -> const ISC_TIMESTAMP *, UNUSED_INTEGER -> const void *
**   (never read), TEXT and BYTES -> const char * (zero-terminated).
** A text result is a zero-terminated byte string in a buffer from
** ib_util_malloc() that the server frees (declared FREE_IT); a null result
** pointer is SQL NULL.  Numbers are returned by value, truth values as a
** whole int 1 or 0 (on x86-64 a one-byte return leaves the upper bits of
** the result register undefined).  No entry point writes through an
** argument pointer, keeps state between calls, or changes a process-wide
** setting.  The declarations the build makes from the table are in
** tessarin.sql.
*/
#ifndef TESSARIN_H
#define TESSARIN_H

#include "udf_export.h"

#include <ibase.h>

/* The C type of each argument and result type of the table. */
#define TESSARIN_PARAM_DOUBLE const double *
#define TESSARIN_PARAM_SMALLINT const short *
#define TESSARIN_PARAM_TIMESTAMP const ISC_TIMESTAMP *
#define TESSARIN_PARAM_UNUSED_INTEGER const void *
#define TESSARIN_PARAM_TEXT(charset, length) const char *
#define TESSARIN_PARAM_BYTES(charset, length) const char *
#define TESSARIN_RETURN_DOUBLE double
#define TESSARIN_RETURN_TEXT(charset, length) char *
#define TESSARIN_RETURN_TEXT_OR_ERROR(charset, length) char *
#define TESSARIN_RETURN_DIGIT(charset, length) char *
#define TESSARIN_RETURN_INTEGER_TRUTH int
#define TESSARIN_RETURN_BOOLEAN_TRUTH int

extern "C" {

#define TESSARIN_FUNCTION_1(sql_name, entry, result, n1, t1) \
  TESSARIN_EXPORT TESSARIN_RETURN_##result entry(TESSARIN_PARAM_##t1 n1);
#define TESSARIN_FUNCTION_2(sql_name, entry, result, n1, t1, n2, t2) \
  TESSARIN_EXPORT TESSARIN_RETURN_##result entry(TESSARIN_PARAM_##t1 n1, \
                                                 TESSARIN_PARAM_##t2 n2);
#define TESSARIN_FUNCTION_3(sql_name, entry, result, n1, t1, n2, t2, n3, t3) \
  TESSARIN_EXPORT TESSARIN_RETURN_##result entry(TESSARIN_PARAM_##t1 n1, \
                                                 TESSARIN_PARAM_##t2 n2, \
                                                 TESSARIN_PARAM_##t3 n3);
#define TESSARIN_ALIAS(sql_name, entry) \
  TESSARIN_EXPORT decltype(entry) sql_name;
/* The UDR routines with legacy answers have no entry point. */
#define TESSARIN_AS_LEGACY_1(sql_name, routine, entry, result, n1, t1)
#define TESSARIN_AS_LEGACY_2(sql_name, routine, entry, result, n1, t1, n2, t2)
#define TESSARIN_AS_LEGACY_3(sql_name, routine, entry, result, n1, t1, n2, t2, n3, t3)
#include "../core/function_table.h"
#undef TESSARIN_FUNCTION_1
#undef TESSARIN_FUNCTION_2
#undef TESSARIN_FUNCTION_3
#undef TESSARIN_ALIAS
#undef TESSARIN_AS_LEGACY_1
#undef TESSARIN_AS_LEGACY_2
#undef TESSARIN_AS_LEGACY_3

}  // extern "C"

#endif
