/*
** The entry points of the legacy external-function module (eighteen
** names and regex_substring_utf8), as declared by tessarin.sql with the
** character sets listed there:
**
**   percent_change, percent_difference, percent_ratio
**       DOUBLE PRECISION NULL, DOUBLE PRECISION NULL
**       RETURNS DOUBLE PRECISION BY VALUE
**       (percent_ratio is a second name of percent_difference: one address)
**   format_float      DOUBLE PRECISION NULL, INTEGER NULL, SMALLINT NULL
**                     RETURNS CSTRING(1024) FREE_IT
**   format_float_c, format_float_locale
**                     CSTRING(255) NULL, SMALLINT NULL
**                     RETURNS CSTRING(1024) FREE_IT
**   format_degree     SMALLINT NULL RETURNS CSTRING(4) FREE_IT
**                     (always a two-byte buffer)
**   format_angle, format_latitude, format_longitude
**                     DOUBLE PRECISION NULL
**                     RETURNS CSTRING(32) CHARACTER SET WIN1252 FREE_IT
**   format_latitude_iso_6709, format_longitude_iso_6709
**                     DOUBLE PRECISION NULL RETURNS CSTRING(320) FREE_IT
**   format_canting    DOUBLE PRECISION NULL RETURNS CSTRING(32) FREE_IT
**   parse_canting     CSTRING(255) NULL RETURNS DOUBLE PRECISION BY VALUE
**   format_time       TIMESTAMP NULL, CSTRING(255) NULL
**                     RETURNS CSTRING(4096) FREE_IT
**   regex_substring   CSTRING(8191) NULL, CSTRING(1024) NULL,
**                     CSTRING(1024) NULL RETURNS CSTRING(8191) FREE_IT
**   regex_substring_utf8  the same, on UTF-8 texts (CHARACTER SET UTF8)
**   strings_are_equal CSTRING(4096) NULL, CSTRING(4096) NULL
**                     RETURNS INTEGER BY VALUE
**   file_validate     CSTRING(4096) NULL RETURNS INTEGER BY VALUE
**
** Each entry point hands its values to the function of the same name in
** function_cores.h.  A null argument pointer is SQL NULL: a text function
** answers it with a null result (SQL NULL); a DOUBLE PRECISION function
** with NaN, which the server refuses with an error instead of returning a
** made-up number; strings_are_equal and file_validate, whose INTEGER BY
** VALUE result cannot carry NULL, with 0.  (The second argument of
** format_float is never read.)  A text result is a buffer from
** ib_util_malloc (result_buffer.h) that the server frees; an exhausted
** allocator or any exception gives a null result, NaN or 0 in the same
** way: no exception leaves an entry point.  The truth values are returned
** as whole ints: on x86-64 a one-byte return leaves the upper bits of the
** result register undefined.
*/
#include "tessarin.h"

#include "entry_guard.h"
#include "function_cores.h"
#include "result_buffer.h"

#include <ib_util.h>

#include <cstring>
#include <exception>
#include <limits>

using tessarin::copy_to_result;
using tessarin::guarded_number;
using tessarin::guarded_text;
using tessarin::guarded_truth;

namespace {

double not_a_number() { return std::numeric_limits<double>::quiet_NaN(); }

// regex_substring and regex_substring_utf8: NULL for a NULL text.
template <class Search>
char *regex_result(const char *subject, const char *pattern,
                   const char *fallback, Search search) {
  if (subject == nullptr || pattern == nullptr || fallback == nullptr)
    return nullptr;
  try {
    return copy_to_result(search(subject, pattern, fallback));
  } catch (const std::exception &e) {
    // Memory ran out while the texts were being copied in: answered with
    // the exception's message, as the search itself does.
    return guarded_text(
        [&] { return copy_to_result(e.what(), std::strlen(e.what())); });
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

extern "C" {

/* percentages */

double percent_change(const double *a, const double *b) {
  if (a == nullptr || b == nullptr) return not_a_number();
  return tessarin::percent_change(*a, *b);
}

double percent_difference(const double *a, const double *b) {
  if (a == nullptr || b == nullptr) return not_a_number();
  return tessarin::percent_difference(*a, *b);
}

#if !defined(_WIN32)
/* A second exported name of percent_difference; tessarin.def does the same
   on Windows. */
double percent_ratio(const double *a, const double *b)
    __attribute__((alias("percent_difference")));
#endif

/* number formatting */

char *format_float(const double *value, const void *, const short *decimals) {
  if (value == nullptr || decimals == nullptr) return nullptr;
  return guarded_text(
      [&] { return copy_to_result(tessarin::format_float(*value, *decimals)); });
}

char *format_float_c(const char *number, const short *decimals) {
  if (number == nullptr || decimals == nullptr) return nullptr;
  return guarded_text([&] {
    return copy_to_result(tessarin::format_float_c(number, *decimals));
  });
}

char *format_float_locale(const char *number, const short *decimals) {
  if (number == nullptr || decimals == nullptr) return nullptr;
  return guarded_text([&] {
    return copy_to_result(tessarin::format_float_locale(number, *decimals));
  });
}

char *format_degree(const short *code) {
  if (code == nullptr) return nullptr;
  char *buffer = static_cast<char *>(ib_util_malloc(2));
  if (buffer == nullptr) return nullptr;
  std::memset(buffer, 0, 2);
  if (*code >= 1 && *code <= 4) buffer[0] = static_cast<char>('0' + *code);
  return buffer;
}

/* angles and coordinates */

char *format_angle(const double *radians) {
  if (radians == nullptr) return nullptr;
  return guarded_text(
      [&] { return copy_to_result(tessarin::format_angle(*radians)); });
}

char *format_latitude(const double *radians) {
  if (radians == nullptr) return nullptr;
  return guarded_text(
      [&] { return copy_to_result(tessarin::format_latitude(*radians)); });
}

char *format_longitude(const double *radians) {
  if (radians == nullptr) return nullptr;
  return guarded_text(
      [&] { return copy_to_result(tessarin::format_longitude(*radians)); });
}

char *format_latitude_iso_6709(const double *radians) {
  if (radians == nullptr) return nullptr;
  return guarded_text([&] {
    return copy_to_result(tessarin::format_latitude_iso_6709(*radians));
  });
}

char *format_longitude_iso_6709(const double *radians) {
  if (radians == nullptr) return nullptr;
  return guarded_text([&] {
    return copy_to_result(tessarin::format_longitude_iso_6709(*radians));
  });
}

/* canting */

char *format_canting(const double *ratio) {
  if (ratio == nullptr) return nullptr;
  return guarded_text(
      [&] { return copy_to_result(tessarin::format_canting(*ratio)); });
}

double parse_canting(const char *text) {
  if (text == nullptr) return not_a_number();
  return guarded_number([&] { return tessarin::parse_canting(text); });
}

/* time, regular expressions, comparison, file check */

char *format_time(const ISC_TIMESTAMP *moment, const char *format) {
  if (moment == nullptr || format == nullptr) return nullptr;
  return guarded_text(
      [&] { return copy_to_result(tessarin::format_time(*moment, format)); });
}

char *regex_substring(const char *subject, const char *pattern,
                      const char *fallback) {
  return regex_result(subject, pattern, fallback, tessarin::regex_substring);
}

char *regex_substring_utf8(const char *subject, const char *pattern,
                           const char *fallback) {
  return regex_result(subject, pattern, fallback,
                      tessarin::regex_substring_utf8);
}

int strings_are_equal(const char *first, const char *second) {
  if (first == nullptr || second == nullptr) return 0;
  return guarded_truth(
      [&] { return tessarin::strings_are_equal(first, second); });
}

int file_validate(const char *path) {
  if (path == nullptr) return 0;
  return guarded_truth([&] { return tessarin::file_validate(path); });
}

}  // extern "C"
