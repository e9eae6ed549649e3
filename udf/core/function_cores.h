/*
** The Tessarin functions themselves, apart from how a server calls them:
** one declaration per row of function_table.h, in namespace tessarin.
**
** Both modules are built on these: the legacy external-function module
** (legacy/entry_points.cpp: pointer arguments, results from ib_util_malloc)
** and the UDR module (udr/routines.cpp: messages with null flags).  Each
** function's exact contract is the comment block that opens its unit:
**   percent_change, percent_difference                 percentages.cpp
**   format_float, format_float_c, format_float_locale,
**   format_degree                                      number_format.cpp
**   format_angle, format_latitude, format_longitude    angles.cpp
**   format_latitude_iso_6709, format_longitude_iso_6709  iso_6709.cpp
**   format_canting, parse_canting                      canting.cpp
**   format_time                                        format_time.cpp
**   regex_substring, regex_substring_utf8              regex_substring.cpp
**   strings_are_equal                                  strings_are_equal.cpp
**   file_validate                                      file_validate.cpp
**
** C++ types of the table's types: DOUBLE double, SMALLINT short,
** TIMESTAMP const ISC_TIMESTAMP &, TEXT a zero-terminated const char *,
** BYTES const std::string & (every byte, zero bytes included); a text
** result is a std::string of the exact bytes, a truth value a bool.  An
** UNUSED_INTEGER argument is not passed.
**
** The functions take plain values, never a SQL NULL (each interface answers
** NULL itself), keep no state between calls and change no process-wide
** setting.  A failure that has no answer of its own (memory exhausted) is
** thrown as an exception; each interface turns it into its failure answer.
*/
#ifndef TESSARIN_FUNCTION_CORES_H
#define TESSARIN_FUNCTION_CORES_H

#include <ibase.h>

#include <string>

#define TESSARIN_CORE_PARAM_DOUBLE double
#define TESSARIN_CORE_PARAM_SMALLINT short
#define TESSARIN_CORE_PARAM_TIMESTAMP const ISC_TIMESTAMP &
#define TESSARIN_CORE_PARAM_TEXT(charset, length) const char *
#define TESSARIN_CORE_PARAM_BYTES(charset, length) const std::string &
#define TESSARIN_CORE_NEXT_PARAM_DOUBLE , double
#define TESSARIN_CORE_NEXT_PARAM_SMALLINT , short
#define TESSARIN_CORE_NEXT_PARAM_TIMESTAMP , const ISC_TIMESTAMP &
#define TESSARIN_CORE_NEXT_PARAM_UNUSED_INTEGER
#define TESSARIN_CORE_NEXT_PARAM_TEXT(charset, length) , const char *
#define TESSARIN_CORE_NEXT_PARAM_BYTES(charset, length) , const std::string &
#define TESSARIN_CORE_RETURN_DOUBLE double
#define TESSARIN_CORE_RETURN_TEXT(charset, length) std::string
#define TESSARIN_CORE_RETURN_TEXT_OR_ERROR(charset, length) std::string
#define TESSARIN_CORE_RETURN_DIGIT(charset, length) std::string
#define TESSARIN_CORE_RETURN_INTEGER_TRUTH bool
#define TESSARIN_CORE_RETURN_BOOLEAN_TRUTH bool

namespace tessarin {

#define TESSARIN_FUNCTION_1(sql_name, entry, result, n1, t1) \
  TESSARIN_CORE_RETURN_##result entry(TESSARIN_CORE_PARAM_##t1);
#define TESSARIN_FUNCTION_2(sql_name, entry, result, n1, t1, n2, t2) \
  TESSARIN_CORE_RETURN_##result entry(TESSARIN_CORE_PARAM_##t1       \
                                      TESSARIN_CORE_NEXT_PARAM_##t2);
#define TESSARIN_FUNCTION_3(sql_name, entry, result, n1, t1, n2, t2, n3, t3) \
  TESSARIN_CORE_RETURN_##result entry(TESSARIN_CORE_PARAM_##t1               \
                                      TESSARIN_CORE_NEXT_PARAM_##t2          \
                                      TESSARIN_CORE_NEXT_PARAM_##t3);
#define TESSARIN_ALIAS(sql_name, entry)
/* The UDR routines with legacy answers have no core of their own: they call the core of their entry. */
#define TESSARIN_AS_LEGACY_1(sql_name, routine, entry, result, n1, t1)
#define TESSARIN_AS_LEGACY_2(sql_name, routine, entry, result, n1, t1, n2, t2)
#define TESSARIN_AS_LEGACY_3(sql_name, routine, entry, result, n1, t1, n2, t2, n3, t3)
#include "function_table.h"
#undef TESSARIN_FUNCTION_1
#undef TESSARIN_FUNCTION_2
#undef TESSARIN_FUNCTION_3
#undef TESSARIN_ALIAS
#undef TESSARIN_AS_LEGACY_1
#undef TESSARIN_AS_LEGACY_2
#undef TESSARIN_AS_LEGACY_3

}  // namespace tessarin

#endif
