/*
** The Tessarin functions themselves, apart from how a server calls them.
**
** Both modules are built on these: the legacy external-function module
** (legacy_entry_points.cpp: pointer arguments, results from ib_util_malloc)
** and the UDR module (udr_routines.cpp: messages with null flags).  Each
** function's exact contract is the comment block that opens its unit,
** named beside its declaration.
**
** The functions take plain values, never a SQL NULL (each interface
** answers NULL itself), keep no state between calls and change no
** process-wide setting.  A text is a zero-terminated const char * where
** the function reads it up to its first zero byte, a const std::string &
** where every byte counts, zero bytes included; a text result is the
** exact bytes, and a std::optional text without a value answers SQL NULL
** (the angle, coordinate and canting texts of a number that has none).  A failure that has no answer of its own (memory
** exhausted) is thrown as an exception, never caught here; each interface
** turns it into its failure answer (the table "NULL and failure" in
** docs/tessarin-functions.md).  Nothing here needs the server or its libraries.
*/
#ifndef TESSARIN_FUNCTION_CORES_H
#define TESSARIN_FUNCTION_CORES_H

#include <ctime>
#include <optional>
#include <string>

namespace tessarin {

/* The module that calls a function whose answer names it (the option
   names_module of udf/function_table.txt): its entry point or routine
   passes its own. */
enum class Module { legacy, udr };

/* tessarin_version.cpp */
std::string tessarin_version(Module module);

/* percentages.cpp */
double percent_change(double a, double b);
double percent_difference(double a, double b);

/* number_format.cpp */
std::string format_float(double value, short decimals);
std::string format_float_c(const char *number, short decimals);
std::string format_float_locale_utf8(const char *number, short decimals);
std::string format_float_locale(const char *number, short decimals);
std::string format_degree(short code);

/* angles.cpp */
std::optional<std::string> format_angle(double radians);
std::optional<std::string> format_latitude(double radians);
std::optional<std::string> format_longitude(double radians);

/* iso_6709.cpp */
std::optional<std::string> format_latitude_iso_6709(double radians);
std::optional<std::string> format_longitude_iso_6709(double radians);

/* canting.cpp */
std::optional<std::string> format_canting(double ratio);
double parse_canting(const char *canting);

/* format_time.cpp: moment is the calendar time of a timestamp, decoded by
   the interface (firebird/calendar_time.h); the zone's name in UTF-8, and
   in the user locale's encoding. */
std::string format_time_utf8(const std::tm &moment, const char *format);
std::string format_time(const std::tm &moment, const char *format);

/* regex_substring.cpp: bytes, and the same over UTF-8 characters */
std::string regex_substring(const std::string &subject, const std::string &pattern,
                            const std::string &fallback);
std::string regex_substring_utf8(const std::string &subject, const std::string &pattern,
                                 const std::string &fallback);

/* strings_are_equal.cpp: texts in UTF-8 where both are valid UTF-8, else
   in the user locale's encoding; and in that encoding only */
bool strings_are_equal(const std::string &first_text, const std::string &second_text);
bool strings_are_equal_in_locale_encoding(const std::string &first_text,
                                          const std::string &second_text);

/* file_validate.cpp */
bool file_validate(const std::string &path);

}  // namespace tessarin

#endif
