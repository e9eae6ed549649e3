/*
** The entry points of the legacy external-function module: each hands its
** arguments to its core function (core/function_cores.h) through the
** answer of its kind (entry_call.h).  Their declarations come from the
** table of the functions (tessarin_entry_points.h), so that a definition
** of other types than the table's does not compile.
*/
#include "tessarin.h"

#include "entry_call.h"
#include "function_cores.h"

using namespace tessarin_legacy;

extern "C" {

double percent_change(const double *a, const double *b) {
  return answer<percent_change, tessarin::percent_change>(a, b);
}

double percent_difference(const double *a, const double *b) {
  return answer<percent_difference, tessarin::percent_difference>(a, b);
}

/* unused: an INTEGER that existing declarations pass; never read, so that
   neither its value nor its being NULL changes the answer. */
char *format_float(const double *val, const ISC_LONG *unused, const short *decimals) {
  (void)unused;
  return answer<format_float, tessarin::format_float>(val, decimals);
}

char *format_float_c(const char *number, const short *decimals) {
  return answer<format_float_c, tessarin::format_float_c>(number, decimals);
}

/* The separators in UTF-8, which format_float_locale is declared on. */
char *format_float_locale_utf8(const char *number, const short *decimals) {
  return answer<format_float_locale_utf8, tessarin::format_float_locale_utf8>(number, decimals);
}

/* The separators in the user locale's encoding, kept for existing
   declarations without a character set. */
char *format_float_locale(const char *number, const short *decimals) {
  return answer<format_float_locale, tessarin::format_float_locale>(number, decimals);
}

char *format_degree(const short *code) {
  return answer<format_degree, tessarin::format_degree>(code);
}

char *format_angle(const double *radians) {
  return answer<format_angle, tessarin::format_angle>(radians);
}

char *format_latitude(const double *radians) {
  return answer<format_latitude, tessarin::format_latitude>(radians);
}

char *format_longitude(const double *radians) {
  return answer<format_longitude, tessarin::format_longitude>(radians);
}

char *format_latitude_iso_6709(const double *radians) {
  return answer<format_latitude_iso_6709, tessarin::format_latitude_iso_6709>(radians);
}

char *format_longitude_iso_6709(const double *radians) {
  return answer<format_longitude_iso_6709, tessarin::format_longitude_iso_6709>(radians);
}

char *format_canting(const double *ratio) {
  return answer<format_canting, tessarin::format_canting>(ratio);
}

double parse_canting(const char *canting) {
  return answer<parse_canting, tessarin::parse_canting>(canting);
}

/* The zone's name in UTF-8, which format_time is declared on. */
char *format_time_utf8(const ISC_TIMESTAMP *moment, const char *time_format) {
  return answer<format_time_utf8, tessarin::format_time_utf8>(moment, time_format);
}

/* The zone's name in the user locale's encoding, kept for existing
   declarations without a character set. */
char *format_time(const ISC_TIMESTAMP *moment, const char *time_format) {
  return answer<format_time, tessarin::format_time>(moment, time_format);
}

/* The search over UTF-8 characters that regex_substring is declared on. */
char *regex_substring_utf8(const char *subject, const char *pattern, const char *fallback) {
  return answer<regex_substring_utf8, tessarin::regex_substring_utf8>(subject, pattern, fallback);
}

/* The search over bytes, kept for existing declarations. */
char *regex_substring(const char *subject, const char *pattern, const char *fallback) {
  return answer<regex_substring, tessarin::regex_substring>(subject, pattern, fallback);
}

int strings_are_equal(const char *first_text, const char *second_text) {
  return answer<strings_are_equal, tessarin::strings_are_equal>(first_text, second_text);
}

int file_validate(const char *path) {
  return answer<file_validate, tessarin::file_validate>(path);
}

/* percent_ratio: a second name of percent_difference, one address.  On
   Windows the export list (tessarin.def) names it. */
#if !defined(_WIN32)
decltype(percent_difference) percent_ratio __attribute__((alias("percent_difference")));
#endif

}  // extern "C"
