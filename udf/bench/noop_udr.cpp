/*
** TessarinBenchNoopUdr: UDR routines that do nothing, one noop_ROUTINE per
** routine of core/function_table.h with the routine's input and output
** messages (udr/udr_fields.h), for the SQL benchmark only:
** scripts/bench-sql.sh declares them in its scratch database; nothing
** installs them and no shipped script declares them.
**
** The engine thus converts the same arguments and results as for the real
** routine; each reads no argument and sets the cheapest valid result of
** its kind, never NULL: an empty text (length 0), 0, 0.0 or FALSE -- the
** equivalent of the legacy do-nothing functions of noop_udf.cpp.  Beside
** them noop_engine_layout, below, for the forms of a call.  The library
** exports only firebird_udr_plugin (noop_udr.map).
*/
#include "udr_fields.h"

#include <cstring>

#define NOOP_SET_DOUBLE(out) out->result = 0.0
#define NOOP_SET_TEXT(charset, length) NOOP_SET_EMPTY_TEXT
#define NOOP_SET_TEXT_OR_ERROR(charset, length) NOOP_SET_EMPTY_TEXT
#define NOOP_SET_DIGIT(charset, length) NOOP_SET_EMPTY_TEXT
#define NOOP_SET_EMPTY_TEXT(out) out->result.length = 0
#define NOOP_SET_INTEGER_TRUTH(out) out->result = 0
#define NOOP_SET_BOOLEAN_TRUTH(out) out->result = FB_FALSE


/* The body of a do-nothing routine: reads nothing, sets the result. */
#define NOOP_BODY(set_result)   \
  FB_UDR_EXECUTE_FUNCTION {     \
    (void)status;               \
    (void)context;              \
    (void)in;                   \
    set_result(out);            \
    out->resultNull = FB_FALSE; \
  }

#define TESSARIN_FUNCTION_1(sql_name, entry, result_type, n1, t1)                \
  FB_UDR_BEGIN_FUNCTION(noop_##entry)                                            \
    FB_UDR_MESSAGE(InMessage, (TESSARIN_FIELD_##t1, n1));                        \
    FB_UDR_MESSAGE(OutMessage, (TESSARIN_RESULT_FIELD_##result_type, result));   \
    NOOP_BODY(NOOP_SET_##result_type)                                            \
  FB_UDR_END_FUNCTION
#define TESSARIN_FUNCTION_2(sql_name, entry, result_type, n1, t1, n2, t2)        \
  FB_UDR_BEGIN_FUNCTION(noop_##entry)                                            \
    FB_UDR_MESSAGE(InMessage, (TESSARIN_FIELD_##t1, n1)(TESSARIN_FIELD_##t2, n2)); \
    FB_UDR_MESSAGE(OutMessage, (TESSARIN_RESULT_FIELD_##result_type, result));   \
    NOOP_BODY(NOOP_SET_##result_type)                                            \
  FB_UDR_END_FUNCTION
#define TESSARIN_FUNCTION_3(sql_name, entry, result_type, n1, t1, n2, t2, n3, t3) \
  FB_UDR_BEGIN_FUNCTION(noop_##entry)                                            \
    FB_UDR_MESSAGE(InMessage, (TESSARIN_FIELD_##t1, n1)(TESSARIN_FIELD_##t2, n2)  \
                              (TESSARIN_FIELD_##t3, n3));                        \
    FB_UDR_MESSAGE(OutMessage, (TESSARIN_RESULT_FIELD_##result_type, result));   \
    NOOP_BODY(NOOP_SET_##result_type)                                            \
  FB_UDR_END_FUNCTION
#define TESSARIN_ALIAS(sql_name, entry)
/* The UDR routines with legacy answers have no do-nothing twin: the benchmark declares tessarin_udr.sql's routines. */
#define TESSARIN_AS_LEGACY_1(sql_name, routine, entry, result, n1, t1)
#define TESSARIN_AS_LEGACY_2(sql_name, routine, entry, result, n1, t1, n2, t2)
#define TESSARIN_AS_LEGACY_3(sql_name, routine, entry, result, n1, t1, n2, t2, n3, t3)
#include "../core/function_table.h"

/*
** noop_engine_layout: a do-nothing routine with no message of its own,
** so that the engine hands it the arguments in the layout of the
** declaration itself, converting nothing.  Declarable with any arguments
** and any one result; it reads no argument and sets the result's bytes to
** zero, not NULL: an empty text, 0, 0.0 or FALSE
** (scripts/bench-udr-call-forms.sh).
*/
FB_UDR_BEGIN_FUNCTION(noop_engine_layout)
  unsigned result_offset = 0;
  unsigned result_null_offset = 0;
  unsigned result_length = 0;

  FB_UDR_CONSTRUCTOR {
    ::Firebird::IMessageMetadata *result = metadata->getOutputMetadata(status);
    result_offset = result->getOffset(status, 0);
    result_null_offset = result->getNullOffset(status, 0);
    result_length = result->getLength(status, 0);
    result->release();
  }

  FB_UDR_EXECUTE_FUNCTION {
    (void)status;
    (void)context;
    (void)in;
    std::memset(out + result_offset, 0, result_length);
    const ISC_SHORT not_null = FB_FALSE;
    std::memcpy(out + result_null_offset, &not_null, sizeof not_null);
  }
FB_UDR_END_FUNCTION

FB_UDR_IMPLEMENT_ENTRY_POINT
