/*
** Declarations of the Tessarin functions as UDR routines (module
** TessarinUdr), for Firebird 3 and later: the only form Firebird 6 keeps.
**
** Run once against a database, for example
**     isql-fb -user SYSDBA -i tessarin_udr.sql /path/to/database.fdb
** The server's UDR engine must find the library (libTessarinUdr.so,
** TessarinUdr.dll) in a folder named by the path of the UDR_config section
** of its plugins.conf (by default the plugins/udr folder of the server).
**
** Every function answers a NULL argument with NULL.  A DOUBLE PRECISION
** result that is not finite (percent_change(0, 5)) raises the engine's
** "Floating-point overflow" or "Floating-point invalid operand" error.  A
** result longer than its declared length raises "string right
** truncation"; the lengths are those of the legacy declarations, so every
** finite number fits.  The character sets are those of tessarin.sql, so
** the server converts every text between them and the character sets of
** the database and the client: UTF8 for every text argument (a client
** connected with character set NONE must send UTF-8) and for the results
** of format_float_locale, format_time and regex_substring; ASCII for the
** other number texts; WIN1252 for the angle texts, whose degree sign a
** UTF-8 client gets as U+00B0 and a client with character set NONE as the
** byte 0xB0.  Lengths of UTF8 texts count characters, the others bytes.
** regex_substring is declared on the routine regex_substring_utf8, which
** matches characters (code points), never parts of one; the routine
** regex_substring matches bytes.
** percent_ratio is a second name of the routine percent_difference.
** file_validate answers a BOOLEAN; strings_are_equal an INTEGER, 1 or 0.
*/

-- percentages
CREATE OR ALTER FUNCTION percent_change (a DOUBLE PRECISION, b DOUBLE PRECISION)
  RETURNS DOUBLE PRECISION
  EXTERNAL NAME 'TessarinUdr!percent_change' ENGINE UDR;

CREATE OR ALTER FUNCTION percent_difference (a DOUBLE PRECISION, b DOUBLE PRECISION)
  RETURNS DOUBLE PRECISION
  EXTERNAL NAME 'TessarinUdr!percent_difference' ENGINE UDR;

CREATE OR ALTER FUNCTION percent_ratio (a DOUBLE PRECISION, b DOUBLE PRECISION)
  RETURNS DOUBLE PRECISION
  EXTERNAL NAME 'TessarinUdr!percent_difference' ENGINE UDR;

-- number formatting (the second argument of format_float is never read)
CREATE OR ALTER FUNCTION format_float (val DOUBLE PRECISION, unused INTEGER,
    decimals SMALLINT)
  RETURNS VARCHAR(1024) CHARACTER SET ASCII
  EXTERNAL NAME 'TessarinUdr!format_float' ENGINE UDR;

CREATE OR ALTER FUNCTION format_float_c (number VARCHAR(255) CHARACTER SET UTF8,
    decimals SMALLINT)
  RETURNS VARCHAR(1024) CHARACTER SET ASCII
  EXTERNAL NAME 'TessarinUdr!format_float_c' ENGINE UDR;

CREATE OR ALTER FUNCTION format_float_locale (number VARCHAR(255) CHARACTER SET UTF8,
    decimals SMALLINT)
  RETURNS VARCHAR(1024) CHARACTER SET UTF8
  EXTERNAL NAME 'TessarinUdr!format_float_locale' ENGINE UDR;

CREATE OR ALTER FUNCTION format_degree (code SMALLINT)
  RETURNS VARCHAR(4) CHARACTER SET ASCII
  EXTERNAL NAME 'TessarinUdr!format_degree' ENGINE UDR;

-- angles and coordinates (radians in, text out)
CREATE OR ALTER FUNCTION format_angle (radians DOUBLE PRECISION)
  RETURNS VARCHAR(32) CHARACTER SET WIN1252
  EXTERNAL NAME 'TessarinUdr!format_angle' ENGINE UDR;

CREATE OR ALTER FUNCTION format_latitude (radians DOUBLE PRECISION)
  RETURNS VARCHAR(32) CHARACTER SET WIN1252
  EXTERNAL NAME 'TessarinUdr!format_latitude' ENGINE UDR;

CREATE OR ALTER FUNCTION format_longitude (radians DOUBLE PRECISION)
  RETURNS VARCHAR(32) CHARACTER SET WIN1252
  EXTERNAL NAME 'TessarinUdr!format_longitude' ENGINE UDR;

CREATE OR ALTER FUNCTION format_latitude_iso_6709 (radians DOUBLE PRECISION)
  RETURNS VARCHAR(320) CHARACTER SET ASCII
  EXTERNAL NAME 'TessarinUdr!format_latitude_iso_6709' ENGINE UDR;

CREATE OR ALTER FUNCTION format_longitude_iso_6709 (radians DOUBLE PRECISION)
  RETURNS VARCHAR(320) CHARACTER SET ASCII
  EXTERNAL NAME 'TessarinUdr!format_longitude_iso_6709' ENGINE UDR;

-- canting
CREATE OR ALTER FUNCTION format_canting (ratio DOUBLE PRECISION)
  RETURNS VARCHAR(32) CHARACTER SET ASCII
  EXTERNAL NAME 'TessarinUdr!format_canting' ENGINE UDR;

CREATE OR ALTER FUNCTION parse_canting (canting VARCHAR(255) CHARACTER SET UTF8)
  RETURNS DOUBLE PRECISION
  EXTERNAL NAME 'TessarinUdr!parse_canting' ENGINE UDR;

-- text functions: time, regex, comparison, file check
--   format_time: format 255 characters; result 4096, enough for every
--     accepted format of that length.  A refused format gives the text
--     'incorrect time format string'.
--   regex_substring: subject 8191 characters, pattern and fallback 1024
--     each; result 8191 (a match, the fallback or an error message).
--   strings_are_equal: 4096 characters each (only the first 255 take
--     part).
--   file_validate: path 4096 characters.
CREATE OR ALTER FUNCTION format_time (moment TIMESTAMP,
    time_format VARCHAR(255) CHARACTER SET UTF8)
  RETURNS VARCHAR(4096) CHARACTER SET UTF8
  EXTERNAL NAME 'TessarinUdr!format_time' ENGINE UDR;

CREATE OR ALTER FUNCTION regex_substring (subject VARCHAR(8191) CHARACTER SET UTF8,
    pattern VARCHAR(1024) CHARACTER SET UTF8,
    fallback VARCHAR(1024) CHARACTER SET UTF8)
  RETURNS VARCHAR(8191) CHARACTER SET UTF8
  EXTERNAL NAME 'TessarinUdr!regex_substring_utf8' ENGINE UDR;

CREATE OR ALTER FUNCTION strings_are_equal (first_text VARCHAR(4096) CHARACTER SET UTF8,
    second_text VARCHAR(4096) CHARACTER SET UTF8)
  RETURNS INTEGER
  EXTERNAL NAME 'TessarinUdr!strings_are_equal' ENGINE UDR;

CREATE OR ALTER FUNCTION file_validate (path VARCHAR(4096) CHARACTER SET UTF8)
  RETURNS BOOLEAN
  EXTERNAL NAME 'TessarinUdr!file_validate' ENGINE UDR;
