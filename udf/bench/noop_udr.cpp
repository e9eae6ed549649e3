/*
** TessarinBenchNoopUdr: UDR routines that do nothing, one per signature of
** the routines of TessarinUdr (udf/udr/udr_numbers.cpp, udr_text.cpp), for
** the SQL benchmark only: scripts/bench-sql.sh declares them in its scratch
** database; nothing installs them and no shipped script declares them.
**
** Each routine has the same input and output messages as the routines it
** stands for, so the engine converts the same arguments and results, reads
** no argument and sets the cheapest valid result of its kind, never NULL:
** an empty text (length 0), 0, 0.0 or FALSE -- the equivalent of the legacy
** do-nothing functions of noop_udf.cpp (an empty text, 0).
**
**   noop_double_dd     (DOUBLE, DOUBLE) -> DOUBLE        percent_*
**   noop_text_d_i_s    (DOUBLE, INTEGER, SMALLINT)
**                          -> VARCHAR(1024)              format_float
**   noop_text_cs_s     (VARCHAR(255), SMALLINT)
**                          -> VARCHAR(1024)              format_float_c, _locale
**   noop_text_s        (SMALLINT) -> VARCHAR(4)          format_degree
**   noop_text_d        (DOUBLE) -> VARCHAR(32)           format_angle, _latitude,
**                                                        _longitude, _canting
**   noop_text_d_320    (DOUBLE) -> VARCHAR(320)          format_*_iso_6709
**   noop_double_cs     (VARCHAR(255)) -> DOUBLE          parse_canting
**   noop_text_ts_cs    (TIMESTAMP, VARCHAR(255))
**                          -> VARCHAR(4096)              format_time
**   noop_text_cs_cs_cs (VARCHAR(8191), VARCHAR(1024), VARCHAR(1024))
**                          -> VARCHAR(8191)              regex_substring
**   noop_int_cs_cs     (VARCHAR(4096), VARCHAR(4096))
**                          -> INTEGER                    strings_are_equal
**   noop_bool_cs       (VARCHAR(4096)) -> BOOLEAN        file_validate
** Every text field is in the character set NONE, as in TessarinUdr, and as
** long: 4 bytes a character for the texts tessarin_udr.sql declares UTF8
** (all the arguments, the results of format_time and regex_substring);
** the lengths above count characters.  The library
** exports only firebird_udr_plugin (noop_udr.map).
*/
#include "udr_engine.h"

#define NOOP_TEXT(length) FB_INTL_VARCHAR(length, 0)
/* The field of an n-character UTF8 text, as TessarinUdr has it. */
#define NOOP_UTF8_TEXT(characters) NOOP_TEXT(4 * (characters))

/* A routine of the messages IN and OUT that sets OUT's one field, result,
   to the value SET (a statement on out->result). */
#define NOOP_ROUTINE(name, in_fields, out_field, set)   \
  FB_UDR_BEGIN_FUNCTION(name)                           \
    FB_UDR_MESSAGE(InMessage, in_fields);               \
    FB_UDR_MESSAGE(OutMessage, (out_field, result));    \
    FB_UDR_EXECUTE_FUNCTION {                           \
      (void)status;                                     \
      (void)context;                                    \
      (void)in;                                         \
      set;                                              \
      out->resultNull = FB_FALSE;                       \
    }                                                   \
  FB_UDR_END_FUNCTION

NOOP_ROUTINE(noop_double_dd, (FB_DOUBLE, a)(FB_DOUBLE, b), FB_DOUBLE,
             out->result = 0.0)
NOOP_ROUTINE(noop_text_d_i_s,
             (FB_DOUBLE, value)(FB_INTEGER, unused)(FB_SMALLINT, decimals),
             NOOP_TEXT(1024), out->result.length = 0)
NOOP_ROUTINE(noop_text_cs_s, (NOOP_UTF8_TEXT(255), number)(FB_SMALLINT, decimals),
             NOOP_TEXT(1024), out->result.length = 0)
NOOP_ROUTINE(noop_text_s, (FB_SMALLINT, code), NOOP_TEXT(4),
             out->result.length = 0)
NOOP_ROUTINE(noop_text_d, (FB_DOUBLE, value), NOOP_TEXT(32),
             out->result.length = 0)
NOOP_ROUTINE(noop_text_d_320, (FB_DOUBLE, value), NOOP_TEXT(320),
             out->result.length = 0)
NOOP_ROUTINE(noop_double_cs, (NOOP_UTF8_TEXT(255), text), FB_DOUBLE,
             out->result = 0.0)
NOOP_ROUTINE(noop_text_ts_cs, (FB_TIMESTAMP, moment)(NOOP_UTF8_TEXT(255), format),
             NOOP_UTF8_TEXT(4096), out->result.length = 0)
NOOP_ROUTINE(noop_text_cs_cs_cs,
             (NOOP_UTF8_TEXT(8191), subject)(NOOP_UTF8_TEXT(1024), pattern)
             (NOOP_UTF8_TEXT(1024), fallback),
             NOOP_UTF8_TEXT(8191), out->result.length = 0)
NOOP_ROUTINE(noop_int_cs_cs, (NOOP_UTF8_TEXT(4096), first)(NOOP_UTF8_TEXT(4096), second),
             FB_INTEGER, out->result = 0)
NOOP_ROUTINE(noop_bool_cs, (NOOP_UTF8_TEXT(4096), path), FB_BOOLEAN,
             out->result = FB_FALSE)

FB_UDR_IMPLEMENT_ENTRY_POINT
