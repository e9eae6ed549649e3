/*
** Declarations of the Tessarin external functions.
**
** Run once against a database, for example
**     isql-fb -user SYSDBA -i tessarin.sql /path/to/database.fdb
** The server must find the library (libTessarin.so, Tessarin.dll) in a
** folder that its UdfAccess setting allows.
**
** Every argument is passed by reference; the NULL keyword after an argument
** makes the server pass a null pointer for a SQL NULL.  A text function
** answers a NULL argument with NULL; a number function answers it with a
** server error ("Invalid floating point value returned by UDF"), as it
** does when its result is not finite, such as percent_change(0, 5).
**
** Character sets.  Every text carries one, so that the server converts
** between it and the character sets of the database and the client:
**   number texts given to format_float_c, format_float_locale and
**   parse_canting, the format of format_time, the texts of
**   regex_substring, strings_are_equal and file_validate: UTF8 (any
**   client's text is converted to UTF-8 before the call; a client
**   connected with character set NONE must send UTF-8);
**   results of format_float, format_float_c, format_degree, the ISO 6709
**   functions and format_canting: ASCII;
**   results of format_float_locale, format_time and regex_substring: UTF8
**   (format_float_locale and strings_are_equal use the server's locale,
**   which must then be a UTF-8 one, such as de_DE.UTF-8);
**   results of format_angle, format_latitude, format_longitude: WIN1252
**   (the degree sign is the byte 0xB0; a UTF-8 client gets it as U+00B0).
** regex_substring is declared on the entry point regex_substring_utf8,
** which matches characters (code points), never parts of one; the entry
** point regex_substring matches bytes.
**
** Declared lengths (a longer argument or result raises the server's
** "string truncation" error); those of UTF8 texts count characters, the
** others bytes:
**   number texts given to format_float_c, format_float_locale and
**   parse_canting: 255 characters;
**   results of format_float, format_float_c, format_float_locale: 1024,
**   enough for every finite number with up to 300 decimals;
**   results of format_angle, format_latitude, format_longitude: 32 bytes
**   (every finite input);
**   results of the ISO 6709 functions: 320 bytes (every finite input);
**   results of format_canting: 32 bytes; of format_degree: 4 bytes.
*/

-- percentages
DECLARE EXTERNAL FUNCTION percent_change
  DOUBLE PRECISION NULL, DOUBLE PRECISION NULL
  RETURNS DOUBLE PRECISION BY VALUE
  ENTRY_POINT 'percent_change' MODULE_NAME 'Tessarin';

DECLARE EXTERNAL FUNCTION percent_difference
  DOUBLE PRECISION NULL, DOUBLE PRECISION NULL
  RETURNS DOUBLE PRECISION BY VALUE
  ENTRY_POINT 'percent_difference' MODULE_NAME 'Tessarin';

DECLARE EXTERNAL FUNCTION percent_ratio
  DOUBLE PRECISION NULL, DOUBLE PRECISION NULL
  RETURNS DOUBLE PRECISION BY VALUE
  ENTRY_POINT 'percent_ratio' MODULE_NAME 'Tessarin';

-- number formatting (the second argument of format_float is never read)
DECLARE EXTERNAL FUNCTION format_float
  DOUBLE PRECISION NULL, INTEGER NULL, SMALLINT NULL
  RETURNS CSTRING(1024) CHARACTER SET ASCII FREE_IT
  ENTRY_POINT 'format_float' MODULE_NAME 'Tessarin';

DECLARE EXTERNAL FUNCTION format_float_c
  CSTRING(255) CHARACTER SET UTF8 NULL, SMALLINT NULL
  RETURNS CSTRING(1024) CHARACTER SET ASCII FREE_IT
  ENTRY_POINT 'format_float_c' MODULE_NAME 'Tessarin';

DECLARE EXTERNAL FUNCTION format_float_locale
  CSTRING(255) CHARACTER SET UTF8 NULL, SMALLINT NULL
  RETURNS CSTRING(1024) CHARACTER SET UTF8 FREE_IT
  ENTRY_POINT 'format_float_locale' MODULE_NAME 'Tessarin';

DECLARE EXTERNAL FUNCTION format_degree
  SMALLINT NULL
  RETURNS CSTRING(4) CHARACTER SET ASCII FREE_IT
  ENTRY_POINT 'format_degree' MODULE_NAME 'Tessarin';

-- angles and coordinates (radians in, text out)
DECLARE EXTERNAL FUNCTION format_angle
  DOUBLE PRECISION NULL
  RETURNS CSTRING(32) CHARACTER SET WIN1252 FREE_IT
  ENTRY_POINT 'format_angle' MODULE_NAME 'Tessarin';

DECLARE EXTERNAL FUNCTION format_latitude
  DOUBLE PRECISION NULL
  RETURNS CSTRING(32) CHARACTER SET WIN1252 FREE_IT
  ENTRY_POINT 'format_latitude' MODULE_NAME 'Tessarin';

DECLARE EXTERNAL FUNCTION format_longitude
  DOUBLE PRECISION NULL
  RETURNS CSTRING(32) CHARACTER SET WIN1252 FREE_IT
  ENTRY_POINT 'format_longitude' MODULE_NAME 'Tessarin';

DECLARE EXTERNAL FUNCTION format_latitude_iso_6709
  DOUBLE PRECISION NULL
  RETURNS CSTRING(320) CHARACTER SET ASCII FREE_IT
  ENTRY_POINT 'format_latitude_iso_6709' MODULE_NAME 'Tessarin';

DECLARE EXTERNAL FUNCTION format_longitude_iso_6709
  DOUBLE PRECISION NULL
  RETURNS CSTRING(320) CHARACTER SET ASCII FREE_IT
  ENTRY_POINT 'format_longitude_iso_6709' MODULE_NAME 'Tessarin';

-- canting
DECLARE EXTERNAL FUNCTION format_canting
  DOUBLE PRECISION NULL
  RETURNS CSTRING(32) CHARACTER SET ASCII FREE_IT
  ENTRY_POINT 'format_canting' MODULE_NAME 'Tessarin';

DECLARE EXTERNAL FUNCTION parse_canting
  CSTRING(255) CHARACTER SET UTF8 NULL
  RETURNS DOUBLE PRECISION BY VALUE
  ENTRY_POINT 'parse_canting' MODULE_NAME 'Tessarin';

-- text functions: time, regex, comparison, file check
--   format_time: format 255 characters; result 4096, enough for every
--     accepted format of that length (the longest conversion, %c, gives 24
--     characters for two).  A refused format gives the text
--     'incorrect time format string'.
--   regex_substring: subject 8191 characters, pattern and fallback 1024
--     each; result 8191 (a match, the fallback or an error message).
--   strings_are_equal: 4096 characters each (only the first 255 characters take
--     part); answers 1 or 0, and 0 for a NULL argument.
--   file_validate: path 4096 characters; answers 1 or 0, and 0 for a NULL
--     argument.  Its truth value is declared INTEGER: the entry point
--     returns a whole int, so the server reads exactly 1 or 0.
DECLARE EXTERNAL FUNCTION format_time
  TIMESTAMP NULL, CSTRING(255) CHARACTER SET UTF8 NULL
  RETURNS CSTRING(4096) CHARACTER SET UTF8 FREE_IT
  ENTRY_POINT 'format_time' MODULE_NAME 'Tessarin';

DECLARE EXTERNAL FUNCTION regex_substring
  CSTRING(8191) CHARACTER SET UTF8 NULL, CSTRING(1024) CHARACTER SET UTF8 NULL,
  CSTRING(1024) CHARACTER SET UTF8 NULL
  RETURNS CSTRING(8191) CHARACTER SET UTF8 FREE_IT
  ENTRY_POINT 'regex_substring_utf8' MODULE_NAME 'Tessarin';

DECLARE EXTERNAL FUNCTION strings_are_equal
  CSTRING(4096) CHARACTER SET UTF8 NULL, CSTRING(4096) CHARACTER SET UTF8 NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'strings_are_equal' MODULE_NAME 'Tessarin';

DECLARE EXTERNAL FUNCTION file_validate
  CSTRING(4096) CHARACTER SET UTF8 NULL
  RETURNS INTEGER BY VALUE
  ENTRY_POINT 'file_validate' MODULE_NAME 'Tessarin';
