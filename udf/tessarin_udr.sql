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
** finite number fits.  Texts are in the character set NONE both ways:
** argument bytes arrive as the client sent them, and result bytes leave
** unchanged, such as the 0xB0 degree sign of the angle texts.  A client
** that wants the degree sign converted to its own character set casts the
** result, for example
**     CAST(format_angle(x) AS VARCHAR(32) CHARACTER SET WIN1252)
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
  RETURNS VARCHAR(1024) CHARACTER SET NONE
  EXTERNAL NAME 'TessarinUdr!format_float' ENGINE UDR;

CREATE OR ALTER FUNCTION format_float_c (number VARCHAR(255) CHARACTER SET NONE,
    decimals SMALLINT)
  RETURNS VARCHAR(1024) CHARACTER SET NONE
  EXTERNAL NAME 'TessarinUdr!format_float_c' ENGINE UDR;

CREATE OR ALTER FUNCTION format_float_locale (number VARCHAR(255) CHARACTER SET NONE,
    decimals SMALLINT)
  RETURNS VARCHAR(1024) CHARACTER SET NONE
  EXTERNAL NAME 'TessarinUdr!format_float_locale' ENGINE UDR;

CREATE OR ALTER FUNCTION format_degree (code SMALLINT)
  RETURNS VARCHAR(4) CHARACTER SET NONE
  EXTERNAL NAME 'TessarinUdr!format_degree' ENGINE UDR;

-- angles and coordinates (radians in, text out)
CREATE OR ALTER FUNCTION format_angle (radians DOUBLE PRECISION)
  RETURNS VARCHAR(32) CHARACTER SET NONE
  EXTERNAL NAME 'TessarinUdr!format_angle' ENGINE UDR;

CREATE OR ALTER FUNCTION format_latitude (radians DOUBLE PRECISION)
  RETURNS VARCHAR(32) CHARACTER SET NONE
  EXTERNAL NAME 'TessarinUdr!format_latitude' ENGINE UDR;

CREATE OR ALTER FUNCTION format_longitude (radians DOUBLE PRECISION)
  RETURNS VARCHAR(32) CHARACTER SET NONE
  EXTERNAL NAME 'TessarinUdr!format_longitude' ENGINE UDR;

CREATE OR ALTER FUNCTION format_latitude_iso_6709 (radians DOUBLE PRECISION)
  RETURNS VARCHAR(320) CHARACTER SET NONE
  EXTERNAL NAME 'TessarinUdr!format_latitude_iso_6709' ENGINE UDR;

CREATE OR ALTER FUNCTION format_longitude_iso_6709 (radians DOUBLE PRECISION)
  RETURNS VARCHAR(320) CHARACTER SET NONE
  EXTERNAL NAME 'TessarinUdr!format_longitude_iso_6709' ENGINE UDR;

-- canting
CREATE OR ALTER FUNCTION format_canting (ratio DOUBLE PRECISION)
  RETURNS VARCHAR(32) CHARACTER SET NONE
  EXTERNAL NAME 'TessarinUdr!format_canting' ENGINE UDR;

CREATE OR ALTER FUNCTION parse_canting (canting VARCHAR(255) CHARACTER SET NONE)
  RETURNS DOUBLE PRECISION
  EXTERNAL NAME 'TessarinUdr!parse_canting' ENGINE UDR;

-- text functions: time, regex, comparison, file check
--   format_time: format 255 bytes; result 4096 bytes, enough for every
--     accepted format of that length.  A refused format gives the text
--     'incorrect time format string'.
--   regex_substring: subject 8191 bytes, pattern and fallback 1024 bytes
--     each; result 8191 bytes (a match, the fallback or an error message).
--   strings_are_equal: 4096 bytes each (only the first 255 characters take
--     part).
--   file_validate: path 4096 bytes.
CREATE OR ALTER FUNCTION format_time (moment TIMESTAMP,
    time_format VARCHAR(255) CHARACTER SET NONE)
  RETURNS VARCHAR(4096) CHARACTER SET NONE
  EXTERNAL NAME 'TessarinUdr!format_time' ENGINE UDR;

CREATE OR ALTER FUNCTION regex_substring (subject VARCHAR(8191) CHARACTER SET NONE,
    pattern VARCHAR(1024) CHARACTER SET NONE,
    fallback VARCHAR(1024) CHARACTER SET NONE)
  RETURNS VARCHAR(8191) CHARACTER SET NONE
  EXTERNAL NAME 'TessarinUdr!regex_substring' ENGINE UDR;

CREATE OR ALTER FUNCTION strings_are_equal (first_text VARCHAR(4096) CHARACTER SET NONE,
    second_text VARCHAR(4096) CHARACTER SET NONE)
  RETURNS INTEGER
  EXTERNAL NAME 'TessarinUdr!strings_are_equal' ENGINE UDR;

CREATE OR ALTER FUNCTION file_validate (path VARCHAR(4096) CHARACTER SET NONE)
  RETURNS BOOLEAN
  EXTERNAL NAME 'TessarinUdr!file_validate' ENGINE UDR;
