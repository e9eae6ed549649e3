/*
** Number formatting.
**
**   format_float(value, unused, decimals)  value in fixed-point notation
**       SQL: DOUBLE PRECISION NULL, INTEGER NULL, SMALLINT NULL
**            RETURNS CSTRING(1024) FREE_IT
**   format_float_c(number_text, decimals)  the number read from the text,
**       in fixed-point notation
**       SQL: CSTRING(255) NULL, SMALLINT NULL RETURNS CSTRING(1024) FREE_IT
**   format_float_locale(number_text, decimals)  as format_float_c, but
**       written with the decimal separator and digit grouping of the user's
**       default locale (the locale named "")
**       SQL: CSTRING(255) NULL, SMALLINT NULL RETURNS CSTRING(1024) FREE_IT
**   format_degree(code)  "1", "2", "3" or "4" for the codes 1 to 4, the
**       empty text for every other code, always in a two-byte buffer
**       SQL: SMALLINT NULL RETURNS CSTRING(4) FREE_IT
**
** Fixed-point text: an optional "-" (also for a negative value that rounds
** to zero), at least one integer digit and, when decimals > 0, the decimal
** separator and exactly that many digits, rounded to nearest.  Decimals 0
** gives no separator; a negative decimals value gives six decimals.  The
** second argument of format_float is never read.  format_float and
** format_float_c write "." and no grouping whatever the process locale.
**
** The texts are those of a string stream with the named locale, fixed
** notation and the decimals as precision; they are built here with
** std::to_chars and no stream (fixed_text.h, stream_number.h).
**
** A number text is read like a stream extraction in the "C" locale: leading
** white space is skipped, the longest prefix that forms a number is taken
** ("." is the decimal point, a comma ends the number) and the rest ignored;
** a text that does not begin with a number reads as 0, a number beyond
** the range of a double as the largest double of its sign.
**
** format_float_locale takes the decimal separator, group separator and
** grouping from the numeric category of the user's default locale, made
** afresh for each call; the separators are written whole, all the bytes
** of a multibyte separator (fr_FR.UTF-8 groups with U+202F).  When that
** locale cannot be created it writes in the classic locale.  A null
** argument pointer (SQL NULL), a failed allocation or any other failure
** gives a null result (SQL NULL).
*/
#include "tessarin.h"

#include "entry_guard.h"
#include "fixed_text.h"
#include "localized_number.h"
#include "result_buffer.h"
#include "stream_number.h"
#include "user_numeric.h"

#include <ib_util.h>

#include <cstring>
#include <string>

namespace {

char *fixed_result(double value, short decimals) {
  std::string text;
  append_fixed(text, value, decimals);
  return copy_to_result(text);
}

char *user_fixed_result(double value, short decimals) {
  std::string text;
  append_fixed(text, value, decimals);
  NumericConventions conventions;
  if (!read_user_numeric(&conventions)) return copy_to_result(text);
  return copy_to_result(localize_fixed(text, conventions));
}

}  // namespace

extern "C" {

char *format_float(const double *value, const void *, const short *decimals) {
  if (value == nullptr || decimals == nullptr) return nullptr;
  return guarded_text([&] { return fixed_result(*value, *decimals); });
}

char *format_float_c(const char *number, const short *decimals) {
  if (number == nullptr || decimals == nullptr) return nullptr;
  return guarded_text(
      [&] { return fixed_result(read_leading_number(number), *decimals); });
}

char *format_float_locale(const char *number, const short *decimals) {
  if (number == nullptr || decimals == nullptr) return nullptr;
  return guarded_text(
      [&] { return user_fixed_result(read_leading_number(number), *decimals); });
}

char *format_degree(const short *code) {
  if (code == nullptr) return nullptr;
  char *buffer = static_cast<char *>(ib_util_malloc(2));
  if (buffer == nullptr) return nullptr;
  std::memset(buffer, 0, 2);
  if (*code >= 1 && *code <= 4) buffer[0] = static_cast<char>('0' + *code);
  return buffer;
}

}  // extern "C"
