/*
** The number, angle, coordinate and canting routines of the UDR module, as
** declared by tessarin_udr.sql (module TessarinUdr, engine UDR):
**
**   percent_change(a DOUBLE PRECISION, b DOUBLE PRECISION)
**       RETURNS DOUBLE PRECISION                    routine percent_change
**   percent_difference(a DOUBLE PRECISION, b DOUBLE PRECISION)
**       RETURNS DOUBLE PRECISION                    routine percent_difference
**   percent_ratio: declared on the routine percent_difference
**   format_float(value DOUBLE PRECISION, unused INTEGER, decimals SMALLINT)
**       RETURNS VARCHAR(1024) CHARACTER SET ASCII
**   format_float_c(number VARCHAR(255) CHARACTER SET UTF8, decimals SMALLINT)
**       RETURNS VARCHAR(1024) CHARACTER SET ASCII
**   format_float_locale(number VARCHAR(255) CHARACTER SET UTF8,
**       decimals SMALLINT) RETURNS VARCHAR(1024) CHARACTER SET UTF8
**   format_degree(code SMALLINT) RETURNS VARCHAR(4) CHARACTER SET ASCII
**   format_angle, format_latitude, format_longitude(radians DOUBLE PRECISION)
**       RETURNS VARCHAR(32) CHARACTER SET WIN1252
**   format_latitude_iso_6709, format_longitude_iso_6709
**       (radians DOUBLE PRECISION) RETURNS VARCHAR(320) CHARACTER SET ASCII
**   format_canting(ratio DOUBLE PRECISION) RETURNS VARCHAR(32) CHARACTER SET ASCII
**   parse_canting(text VARCHAR(255) CHARACTER SET UTF8)
**       RETURNS DOUBLE PRECISION
**
** Each routine gives the same value as the legacy entry point of the same
** name (function_cores.h), with these differences, all of them answers the
** legacy interface cannot give:
**   - a NULL argument gives NULL (the unused argument of format_float is
**     never looked at, NULL or not);
**   - a non-finite DOUBLE PRECISION result (percent_change(0, 5),
**     parse_canting('1e300/1e-300') or parse_canting('nan/1')) raises the
**     engine's "Floating-point overflow" (infinite) or "Floating-point
**     invalid operand" (NaN) error;
**   - a number text is read up to its first zero byte (the reading stops
**     at any character that cannot continue a number anyway);
**   - memory exhausted raises the server's out-of-memory error instead of
**     giving NULL.
** Results longer than the declared length (format_float of 1e308 with 800
** decimals) raise the string-truncation error, as the legacy declarations
** do.
*/
#include "udr_support.h"

#include "function_cores.h"

using namespace tessarin_udr;

FB_UDR_BEGIN_FUNCTION(percent_change)
  FB_UDR_MESSAGE(InMessage, (FB_DOUBLE, a)(FB_DOUBLE, b));
  FB_UDR_MESSAGE(OutMessage, (FB_DOUBLE, result));
  FB_UDR_EXECUTE_FUNCTION {
    out->resultNull = FB_TRUE;
    if (in->aNull || in->bNull) return;
    guarded(status, "percent_change failed", [&] {
      set_double(status, out->result, out->resultNull,
                 tessarin::percent_change(in->a, in->b));
    });
  }
FB_UDR_END_FUNCTION

FB_UDR_BEGIN_FUNCTION(percent_difference)
  FB_UDR_MESSAGE(InMessage, (FB_DOUBLE, a)(FB_DOUBLE, b));
  FB_UDR_MESSAGE(OutMessage, (FB_DOUBLE, result));
  FB_UDR_EXECUTE_FUNCTION {
    out->resultNull = FB_TRUE;
    if (in->aNull || in->bNull) return;
    guarded(status, "percent_difference failed", [&] {
      set_double(status, out->result, out->resultNull,
                 tessarin::percent_difference(in->a, in->b));
    });
  }
FB_UDR_END_FUNCTION

FB_UDR_BEGIN_FUNCTION(format_float)
  FB_UDR_MESSAGE(InMessage,
                 (FB_DOUBLE, value)(FB_INTEGER, unused)(FB_SMALLINT, decimals));
  FB_UDR_MESSAGE(OutMessage, (TESSARIN_TEXT(1024), result));
  FB_UDR_EXECUTE_FUNCTION {
    out->resultNull = FB_TRUE;
    if (in->valueNull || in->decimalsNull) return;
    guarded(status, "format_float failed", [&] {
      set_text(status, out->result, out->resultNull,
               tessarin::format_float(in->value, in->decimals));
    });
  }
FB_UDR_END_FUNCTION

/* The routines of a number text and a decimals count; the result field
   is an ASCII text (format_float_c) or a UTF-8 one (format_float_locale:
   the locale's separators). */
#define TESSARIN_NUMBER_TEXT_ROUTINE(name, result_field)                  \
  FB_UDR_BEGIN_FUNCTION(name)                                             \
    FB_UDR_MESSAGE(InMessage,                                             \
                   (TESSARIN_UTF8_TEXT(255), number)(FB_SMALLINT, decimals)); \
    FB_UDR_MESSAGE(OutMessage, (result_field, result));                   \
    FB_UDR_EXECUTE_FUNCTION {                                             \
      out->resultNull = FB_TRUE;                                          \
      if (in->numberNull || in->decimalsNull) return;                     \
      guarded(status, #name " failed", [&] {                              \
        set_text(status, out->result, out->resultNull,                    \
                 tessarin::name(TerminatedText(in->number).c_str(),       \
                                in->decimals));                           \
      });                                                                 \
    }                                                                     \
  FB_UDR_END_FUNCTION

TESSARIN_NUMBER_TEXT_ROUTINE(format_float_c, TESSARIN_TEXT(1024))
TESSARIN_NUMBER_TEXT_ROUTINE(format_float_locale, TESSARIN_UTF8_TEXT(1024))

FB_UDR_BEGIN_FUNCTION(format_degree)
  FB_UDR_MESSAGE(InMessage, (FB_SMALLINT, code));
  FB_UDR_MESSAGE(OutMessage, (TESSARIN_TEXT(4), result));
  FB_UDR_EXECUTE_FUNCTION {
    out->resultNull = FB_TRUE;
    if (in->codeNull) return;
    guarded(status, "format_degree failed", [&] {
      set_text(status, out->result, out->resultNull,
               tessarin::format_degree(in->code));
    });
  }
FB_UDR_END_FUNCTION

/* The routines of one DOUBLE PRECISION argument and a text result. */
#define TESSARIN_DOUBLE_TO_TEXT_ROUTINE(name, length)                   \
  FB_UDR_BEGIN_FUNCTION(name)                                           \
    FB_UDR_MESSAGE(InMessage, (FB_DOUBLE, value));                      \
    FB_UDR_MESSAGE(OutMessage, (TESSARIN_TEXT(length), result));        \
    FB_UDR_EXECUTE_FUNCTION {                                           \
      out->resultNull = FB_TRUE;                                        \
      if (in->valueNull) return;                                        \
      guarded(status, #name " failed", [&] {                            \
        set_text(status, out->result, out->resultNull,                  \
                 tessarin::name(in->value));                            \
      });                                                               \
    }                                                                   \
  FB_UDR_END_FUNCTION

TESSARIN_DOUBLE_TO_TEXT_ROUTINE(format_angle, 32)
TESSARIN_DOUBLE_TO_TEXT_ROUTINE(format_latitude, 32)
TESSARIN_DOUBLE_TO_TEXT_ROUTINE(format_longitude, 32)
TESSARIN_DOUBLE_TO_TEXT_ROUTINE(format_latitude_iso_6709, 320)
TESSARIN_DOUBLE_TO_TEXT_ROUTINE(format_longitude_iso_6709, 320)
TESSARIN_DOUBLE_TO_TEXT_ROUTINE(format_canting, 32)

FB_UDR_BEGIN_FUNCTION(parse_canting)
  FB_UDR_MESSAGE(InMessage, (TESSARIN_UTF8_TEXT(255), text));
  FB_UDR_MESSAGE(OutMessage, (FB_DOUBLE, result));
  FB_UDR_EXECUTE_FUNCTION {
    out->resultNull = FB_TRUE;
    if (in->textNull) return;
    guarded(status, "parse_canting failed", [&] {
      set_double(status, out->result, out->resultNull,
                 tessarin::parse_canting(TerminatedText(in->text).c_str()));
    });
  }
FB_UDR_END_FUNCTION
