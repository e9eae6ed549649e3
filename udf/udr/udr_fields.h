/*
** The message field of each argument and result type of
** core/function_table.h, for the UDR module and the benchmark's do-nothing
** UDR module, which must read the same messages.
**
** TESSARIN_FIELD_<type> is an argument's field, TESSARIN_RESULT_FIELD_<type>
** a result's, TESSARIN_LEGACY_RESULT_FIELD_<type> the result's of a routine
** that answers the legacy way (a truth value is an INTEGER there).  Text fields are in the character set NONE (id 0): the
** routine takes and gives bytes, and the character set the script
** declares is where the engine converts from or to.  A UTF8 text of n
** characters arrives as its UTF-8 bytes, up to 4 a character.
**
** A type token of the table is only ever pasted (TESSARIN_FIELD_##type),
** never handed to another macro on its own: it would be expanded there,
** and windows.h defines TEXT.
*/
#ifndef TESSARIN_UDR_FIELDS_H
#define TESSARIN_UDR_FIELDS_H

#include "udr_engine.h"

#define TESSARIN_BYTES_FIELD(bytes) FB_INTL_VARCHAR(bytes, 0)
#define TESSARIN_TEXT_FIELD_ASCII(length) TESSARIN_BYTES_FIELD(length)
#define TESSARIN_TEXT_FIELD_WIN1252(length) TESSARIN_BYTES_FIELD(length)
#define TESSARIN_TEXT_FIELD_NONE(length) TESSARIN_BYTES_FIELD(length)
#define TESSARIN_TEXT_FIELD_UTF8(length) TESSARIN_BYTES_FIELD(4 * (length))

#define TESSARIN_FIELD_DOUBLE FB_DOUBLE
#define TESSARIN_FIELD_SMALLINT FB_SMALLINT
#define TESSARIN_FIELD_TIMESTAMP FB_TIMESTAMP
#define TESSARIN_FIELD_UNUSED_INTEGER FB_INTEGER
#define TESSARIN_FIELD_TEXT(charset, length) TESSARIN_TEXT_FIELD_##charset(length)
#define TESSARIN_FIELD_BYTES(charset, length) TESSARIN_TEXT_FIELD_##charset(length)

#define TESSARIN_RESULT_FIELD_DOUBLE FB_DOUBLE
#define TESSARIN_RESULT_FIELD_TEXT(charset, length) TESSARIN_TEXT_FIELD_##charset(length)
#define TESSARIN_RESULT_FIELD_TEXT_OR_ERROR(charset, length) \
  TESSARIN_TEXT_FIELD_##charset(length)
#define TESSARIN_RESULT_FIELD_DIGIT(charset, length) TESSARIN_TEXT_FIELD_##charset(length)
#define TESSARIN_RESULT_FIELD_INTEGER_TRUTH FB_INTEGER
#define TESSARIN_RESULT_FIELD_BOOLEAN_TRUTH FB_BOOLEAN

#define TESSARIN_LEGACY_RESULT_FIELD_DOUBLE FB_DOUBLE
#define TESSARIN_LEGACY_RESULT_FIELD_TEXT(charset, length) TESSARIN_TEXT_FIELD_##charset(length)
#define TESSARIN_LEGACY_RESULT_FIELD_TEXT_OR_ERROR(charset, length) \
  TESSARIN_TEXT_FIELD_##charset(length)
#define TESSARIN_LEGACY_RESULT_FIELD_DIGIT(charset, length) TESSARIN_TEXT_FIELD_##charset(length)
#define TESSARIN_LEGACY_RESULT_FIELD_INTEGER_TRUTH FB_INTEGER
#define TESSARIN_LEGACY_RESULT_FIELD_BOOLEAN_TRUTH FB_INTEGER

#endif
