/*
** Number formatting.
**
**   format_float(value, decimals)  value in fixed-point notation
**   format_float_c(number_text, decimals)  the number read from the text,
**       in fixed-point notation
**   format_float_locale_utf8(number_text, decimals)  as format_float_c,
**       but written with the decimal separator and digit grouping of the
**       user's default locale (the locale named ""), in UTF-8
**   format_float_locale(number_text, decimals)  the same, its separators
**       in the locale's own encoding (on Windows its ANSI code page), for
**       declarations without a character set
**   format_degree(code)  "1", "2", "3" or "4" for the codes 1 to 4, the
**       empty text for every other code
**
** (The SQL forms of format_float take a second argument that is never
** read.)
**
** Fixed-point text: an optional "-" (also for a negative value that rounds
** to zero), at least one integer digit and, when decimals > 0, the decimal
** separator and exactly that many digits, rounded to nearest.  Decimals 0
** gives no separator; a negative decimals value gives six decimals.
** format_float and format_float_c write "." and no grouping whatever the
** process locale.
**
** The texts are those of a string stream with the named locale, fixed
** notation and the decimals as precision, written by number_text.h and
** read by leading_number.h.
**
** A number text is read like a stream extraction in the "C" locale: leading
** white space is skipped, the longest prefix that forms a number is taken
** ("." is the decimal point, a comma ends the number) and the rest ignored;
** a text that does not begin with a number reads as 0, a number beyond
** the range of a double as the largest double of its sign.
**
** format_float_locale(_utf8) takes the decimal separator, group separator
** and grouping from the numeric category of the user's default locale as
** the environment names it at each call (read_user_numeric() of
** platform.h); the separators are written whole, all the
** bytes of a multibyte separator (fr_FR.UTF-8 groups with U+202F, in
** UTF-8 the bytes E2 80 AF; ru_RU.ISO-8859-5 and a Russian Windows with
** the no-break space, the byte A0 in the locale's encoding and C2 A0 in
** UTF-8).  When that locale cannot be created, or its separators have no
** UTF-8 form, it writes in the classic locale.  A failed allocation is
** thrown.
*/
#include "function_cores.h"

#include "number_text.h"
#include "localized_number.h"
#include "leading_number.h"
#include "platform.h"

#include <string>

namespace tessarin {

std::string format_float(double value, short decimals) {
  std::string text;
  append_fixed(text, value, decimals);
  return text;
}

std::string format_float_c(const char *number, short decimals) {
  return format_float(read_leading_number(number), decimals);
}

namespace {

std::string in_user_numeric(const char *number, short decimals, TextEncoding encoding) {
  std::string text = format_float_c(number, decimals);
  NumericConventions conventions;
  if (!read_user_numeric(&conventions, encoding)) return text;
  return localize_fixed(text, conventions);
}

}  // namespace

std::string format_float_locale_utf8(const char *number, short decimals) {
  return in_user_numeric(number, decimals, TextEncoding::utf8);
}

std::string format_float_locale(const char *number, short decimals) {
  return in_user_numeric(number, decimals, TextEncoding::user_locale);
}

std::string format_degree(short code) {
  if (code >= 1 && code <= 4) return std::string(1, static_cast<char>('0' + code));
  return std::string();
}

}  // namespace tessarin
