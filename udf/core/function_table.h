/*
** The table of the Tessarin functions: the one place that names them.
**
** Everything else that lists the functions is made from this table: the
** entry points of the legacy module and their declarations (legacy/), the
** routines of the UDR module with their message fields (udr/), the two
** declaration scripts and the migration script, the export lists of both
** systems (.map, .def) and the do-nothing twins of the SQL benchmark
** (bench/).  C++ reads it by defining the row macros and including this
** file; the build reads the same rows (cmake/function_table.cmake), so a
** row keeps to one form: the macro name, "(", the fields separated by
** commas, ")", with no comment inside a row.
**
**   TESSARIN_FUNCTION_<n>(sql_name, entry, result, name_1, type_1, ...,
**                         name_n, type_n)
**       A function of n arguments.  entry is the legacy module's entry
**       point, the UDR module's routine and the core function
**       tessarin::entry (core/function_cores.h), which each interface calls
**       with the arguments in order (an UNUSED_INTEGER argument is not
**       passed on).  sql_name is the name the scripts declare it under, or
**       "-" for an entry point that no script declares (kept for existing
**       declarations).  name_i is the argument's name in the UDR script
**       and its message field.
**   TESSARIN_ALIAS(sql_name, entry)
**       A second exported name of the legacy entry point `entry` (one
**       address), declared as sql_name; in the UDR script sql_name is
**       declared on the routine `entry`.
**   TESSARIN_AS_LEGACY_<n>(sql_name, routine, entry, result, name_1,
**                          type_1, ..., name_n, type_n)
**       A UDR routine of n arguments (no legacy entry point, no exported
**       name) that answers as the legacy entry point `entry` does, for
**       databases moved from the legacy module: the migration script
**       declares sql_name on it (and an alias of `entry` with it), where
**       tessarin_udr.sql declares the routine `entry`.  It calls the core
**       tessarin::entry; its types are those of the row of `entry`, read
**       the legacy way: a DOUBLE result raises the server's errors for
**       legacy results ("Invalid floating point value returned by UDF
**       NAME" for a NULL argument and NaN, "Floating point overflow in
**       result from UDF NAME" for an infinity), a truth value is an
**       INTEGER 1 or 0 (BOOLEAN_TRUTH too) and 0 for a NULL argument, and
**       a BYTES argument ends at its first zero byte, as a CSTRING does.
**       Only a function whose UDR answers differ from its legacy ones has
**       such a row.
**
** Argument types:
**   DOUBLE          DOUBLE PRECISION; the core takes a double
**   SMALLINT        SMALLINT; a short
**   TIMESTAMP       TIMESTAMP; an ISC_TIMESTAMP
**   UNUSED_INTEGER  INTEGER that is never read (neither NULL nor value)
**   TEXT(cs, n)     a text of n characters in character set cs (legacy
**                   CSTRING(n), UDR VARCHAR(n)); the core takes a
**                   zero-terminated text, which for a UDR text with a zero
**                   byte ends at that byte
**   BYTES(cs, n)    the same text given to the core as a std::string of
**                   every byte, zero bytes included
** Result types, with what each interface answers when an argument is NULL
** (the UDR module always answers NULL) or the core throws:
**   DOUBLE               legacy DOUBLE PRECISION BY VALUE: NaN, which the
**                        server refuses with an error
**   TEXT(cs, n)          legacy CSTRING(n) FREE_IT, UDR VARCHAR(n): a null
**                        result (SQL NULL)
**   TEXT_OR_ERROR(cs, n) the same, but an exception (memory exhausted
**                        while the arguments are copied) answers with its
**                        message as the text
**   DIGIT(cs, n)         a text of at most one character, which the legacy
**                        module gives in a buffer of exactly two bytes
**   INTEGER_TRUTH        a truth value as INTEGER 1 or 0 in both modules;
**                        legacy: 0 for NULL and on failure
**   BOOLEAN_TRUTH        legacy INTEGER 1 or 0 as above, UDR BOOLEAN
** Character sets: ASCII, UTF8, WIN1252, NONE.  UTF8 lengths count
** characters (the UDR fields hold 4 bytes a character), the others bytes.
*/

/* percentages */
TESSARIN_FUNCTION_2(percent_change, percent_change, DOUBLE, a, DOUBLE, b, DOUBLE)
TESSARIN_FUNCTION_2(percent_difference, percent_difference, DOUBLE, a, DOUBLE, b, DOUBLE)
TESSARIN_ALIAS(percent_ratio, percent_difference)

/* number formatting */
TESSARIN_FUNCTION_3(format_float, format_float, TEXT(ASCII, 1024), val, DOUBLE, unused, UNUSED_INTEGER, decimals, SMALLINT)
TESSARIN_FUNCTION_2(format_float_c, format_float_c, TEXT(ASCII, 1024), number, TEXT(UTF8, 255), decimals, SMALLINT)
TESSARIN_FUNCTION_2(format_float_locale, format_float_locale, TEXT(UTF8, 1024), number, TEXT(UTF8, 255), decimals, SMALLINT)
TESSARIN_FUNCTION_1(format_degree, format_degree, DIGIT(ASCII, 4), code, SMALLINT)

/* angles and coordinates (radians in, text out) */
TESSARIN_FUNCTION_1(format_angle, format_angle, TEXT(WIN1252, 32), radians, DOUBLE)
TESSARIN_FUNCTION_1(format_latitude, format_latitude, TEXT(WIN1252, 32), radians, DOUBLE)
TESSARIN_FUNCTION_1(format_longitude, format_longitude, TEXT(WIN1252, 32), radians, DOUBLE)
TESSARIN_FUNCTION_1(format_latitude_iso_6709, format_latitude_iso_6709, TEXT(ASCII, 320), radians, DOUBLE)
TESSARIN_FUNCTION_1(format_longitude_iso_6709, format_longitude_iso_6709, TEXT(ASCII, 320), radians, DOUBLE)

/* canting */
TESSARIN_FUNCTION_1(format_canting, format_canting, TEXT(ASCII, 32), ratio, DOUBLE)
TESSARIN_FUNCTION_1(parse_canting, parse_canting, DOUBLE, canting, TEXT(UTF8, 255))

/* time, regular expressions, comparison, file check */
TESSARIN_FUNCTION_2(format_time, format_time, TEXT(UTF8, 4096), moment, TIMESTAMP, time_format, TEXT(UTF8, 255))
TESSARIN_FUNCTION_3(regex_substring, regex_substring_utf8, TEXT_OR_ERROR(UTF8, 8191), subject, BYTES(UTF8, 8191), pattern, BYTES(UTF8, 1024), fallback, BYTES(UTF8, 1024))
TESSARIN_FUNCTION_3(-, regex_substring, TEXT_OR_ERROR(NONE, 8191), subject, BYTES(NONE, 8191), pattern, BYTES(NONE, 1024), fallback, BYTES(NONE, 1024))
TESSARIN_FUNCTION_2(strings_are_equal, strings_are_equal, INTEGER_TRUTH, first_text, BYTES(UTF8, 4096), second_text, BYTES(UTF8, 4096))
TESSARIN_FUNCTION_1(file_validate, file_validate, BOOLEAN_TRUTH, path, BYTES(UTF8, 4096))

/* the legacy answers, for databases moved from the legacy module */
TESSARIN_AS_LEGACY_2(percent_change, percent_change_as_legacy, percent_change, DOUBLE, a, DOUBLE, b, DOUBLE)
TESSARIN_AS_LEGACY_2(percent_difference, percent_difference_as_legacy, percent_difference, DOUBLE, a, DOUBLE, b, DOUBLE)
TESSARIN_AS_LEGACY_1(parse_canting, parse_canting_as_legacy, parse_canting, DOUBLE, canting, TEXT(UTF8, 255))
TESSARIN_AS_LEGACY_3(regex_substring, regex_substring_utf8_as_legacy, regex_substring_utf8, TEXT_OR_ERROR(UTF8, 8191), subject, BYTES(UTF8, 8191), pattern, BYTES(UTF8, 1024), fallback, BYTES(UTF8, 1024))
TESSARIN_AS_LEGACY_2(strings_are_equal, strings_are_equal_as_legacy, strings_are_equal, INTEGER_TRUTH, first_text, BYTES(UTF8, 4096), second_text, BYTES(UTF8, 4096))
TESSARIN_AS_LEGACY_1(file_validate, file_validate_as_legacy, file_validate, BOOLEAN_TRUTH, path, BYTES(UTF8, 4096))
