/*
** The exported entry points of the Tessarin external-function module.
**
** The database server calls each of them with one pointer per declared SQL
** argument, in declaration order, and never with anything else.  A text
** result is a zero-terminated byte string in a buffer from ib_util_malloc()
** that the server frees (declared FREE_IT); a null result pointer is SQL
** NULL.  Numbers are returned by value.  No entry point writes through an
** argument pointer, keeps state between calls, or changes a process-wide
** setting.  The shipped declarations are in tessarin.sql beside this file.
*/
#ifndef TESSARIN_H
#define TESSARIN_H

#include "udf_export.h"

#include <ibase.h>

extern "C" {

/* percentages */
TESSARIN_EXPORT double percent_change(const double *a, const double *b);
TESSARIN_EXPORT double percent_difference(const double *a, const double *b);
TESSARIN_EXPORT double percent_ratio(const double *a, const double *b);

/* number formatting */
TESSARIN_EXPORT char *format_float(const double *value, const void *unused,
                                   const short *decimals);
TESSARIN_EXPORT char *format_float_c(const char *number, const short *decimals);
TESSARIN_EXPORT char *format_float_locale(const char *number,
                                          const short *decimals);
TESSARIN_EXPORT char *format_degree(const short *code);

/* angles and coordinates */
TESSARIN_EXPORT char *format_angle(const double *radians);
TESSARIN_EXPORT char *format_latitude(const double *radians);
TESSARIN_EXPORT char *format_longitude(const double *radians);
TESSARIN_EXPORT char *format_latitude_iso_6709(const double *radians);
TESSARIN_EXPORT char *format_longitude_iso_6709(const double *radians);

/* canting */
TESSARIN_EXPORT char *format_canting(const double *ratio);
TESSARIN_EXPORT double parse_canting(const char *text);

/* time, regular expressions, comparison, file check */
TESSARIN_EXPORT char *format_time(const ISC_TIMESTAMP *moment,
                                  const char *format);
TESSARIN_EXPORT char *regex_substring(const char *subject, const char *pattern,
                                      const char *fallback);
TESSARIN_EXPORT char *regex_substring_utf8(const char *subject,
                                           const char *pattern,
                                           const char *fallback);
TESSARIN_EXPORT int strings_are_equal(const char *first, const char *second);
TESSARIN_EXPORT int file_validate(const char *path);

}  // extern "C"

#endif
