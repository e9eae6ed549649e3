/*
** The Tessarin functions themselves, apart from how a server calls them.
**
** Both modules are built on these: the legacy external-function module
** (legacy/entry_points.cpp: pointer arguments, results from ib_util_malloc)
** and the UDR module (udr/: messages with null flags).  Each family's exact
** contract is the comment block that opens its source file, named below.
**
** The functions take plain values, never a SQL NULL (each interface answers
** NULL itself), keep no state between calls and change no process-wide
** setting.  A text is returned as the exact bytes of the result.  A failure
** that has no answer of its own (memory exhausted) is thrown as an
** exception; each interface turns it into its failure answer.
*/
#ifndef TESSARIN_FUNCTION_CORES_H
#define TESSARIN_FUNCTION_CORES_H

#include <ibase.h>

#include <string>

namespace tessarin {

/* percentages.cpp; never throw */
double percent_change(double a, double b);
double percent_difference(double a, double b);

/* number_format.cpp */
std::string format_float(double value, short decimals);
std::string format_float_c(const char *number, short decimals);
std::string format_float_locale(const char *number, short decimals);
/* "1" to "4" for the codes 1 to 4, else the empty text */
std::string format_degree(short code);

/* angles.cpp */
std::string format_angle(double radians);
std::string format_latitude(double radians);
std::string format_longitude(double radians);

/* iso_6709.cpp */
std::string format_latitude_iso_6709(double radians);
std::string format_longitude_iso_6709(double radians);

/* canting.cpp */
std::string format_canting(double ratio);
double parse_canting(const char *text);

/* format_time.cpp; the format ends at its first zero byte */
std::string format_time(const ISC_TIMESTAMP &moment, const char *format);

/* regex_substring.cpp; every byte of the three texts counts, zero bytes
   included */
std::string regex_substring(const std::string &subject,
                            const std::string &pattern,
                            const std::string &fallback);
/* the same on UTF-8 text: a character is a code point */
std::string regex_substring_utf8(const std::string &subject,
                                 const std::string &pattern,
                                 const std::string &fallback);

/* strings_are_equal.cpp */
bool strings_are_equal(const char *first, const char *second);

/* platform-posix.cpp, platform-win32.cpp: contract in platform.h */
bool file_validate(const char *path);

}  // namespace tessarin

#endif
