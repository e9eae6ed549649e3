/*
** The routines of the UDR module (TessarinUdr), one per row of
** core/function_table.h, declared by tessarin_udr.sql (engine UDR): each
** routine reads the fields of udr_fields.h and hands them to the core
** function of its name (core/function_cores.h), so that it gives the same
** value as the legacy entry point of that name, with these differences,
** all of them answers the legacy interface cannot give:
**   - a NULL argument gives NULL, for the truth values too (an
**     UNUSED_INTEGER argument is never looked at, NULL or not);
**   - a non-finite DOUBLE PRECISION result (percent_change(0, 5),
**     parse_canting('1e300/1e-300') or parse_canting('nan/1')) raises the
**     engine's "Floating-point overflow" (infinite) or "Floating-point
**     invalid operand" (NaN) error;
**   - a text may hold zero bytes, which a legacy CSTRING argument cannot:
**     a TEXT argument ends at its first zero byte (a number text, a time
**     format: the reading stops at any character that cannot continue
**     anyway), a BYTES argument reaches the core whole (regex_substring
**     searches, matches and returns every byte; strings_are_equal and
**     file_validate answer such texts by their contracts);
**   - a BOOLEAN_TRUTH result is a BOOLEAN (file_validate), an
**     INTEGER_TRUTH result an INTEGER 1 or 0 (strings_are_equal);
**   - memory exhausted raises the server's out-of-memory error instead of
**     giving NULL or 0 (regex_substring answers it with the text
**     "std::bad_alloc" when it happens during the search, as the legacy
**     entry point does).
** A result longer than its declared length (format_float of 1e308 with 800
** decimals) raises the string-truncation error, as the legacy declarations
** do.  An alias row has no routine of its own: the script declares it on
** the routine it names.
**
** A TESSARIN_AS_LEGACY row is a routine of its own name that calls the
** core of its entry and answers as the legacy entry point does
** (legacy_answers.h: the server's legacy errors for a DOUBLE PRECISION
** result, INTEGER truth values and 0 for NULL); its BYTES arguments end at
** their first zero byte, as a legacy CSTRING argument does.  The migration
** script declares the functions of those rows on these routines.
*/
#include "legacy_answers.h"
#include "udr_fields.h"
#include "udr_support.h"

#include "function_cores.h"

using namespace tessarin_udr;

/*
** Per argument type: TESSARIN_IS_NULL_<type>(flag) is "flag ||" (nothing
** for an argument never read), TESSARIN_ARG_<type>(field) the value handed
** to the core, TESSARIN_NEXT_ARG_<type>(field) the same after a comma
** (nothing for an argument not handed on).
*/
#define TESSARIN_FLAG_IS_SET(flag) flag ||
#define TESSARIN_NEVER_NULL(flag)
#define TESSARIN_FIELD_VALUE(field) field
#define TESSARIN_NEXT_FIELD_VALUE(field) , field
#define TESSARIN_NEXT_TERMINATED_TEXT(field) , TerminatedText(field)
#define TESSARIN_NEXT_TEXT_OF(field) , text_of(field)
#define TESSARIN_NEXT_TIMESTAMP_OF(field) , timestamp_of(field)
#define TESSARIN_NOT_HANDED_ON(field)

#define TESSARIN_IS_NULL_DOUBLE TESSARIN_FLAG_IS_SET
#define TESSARIN_IS_NULL_SMALLINT TESSARIN_FLAG_IS_SET
#define TESSARIN_IS_NULL_TIMESTAMP TESSARIN_FLAG_IS_SET
#define TESSARIN_IS_NULL_UNUSED_INTEGER TESSARIN_NEVER_NULL
#define TESSARIN_IS_NULL_TEXT(charset, length) TESSARIN_FLAG_IS_SET
#define TESSARIN_IS_NULL_BYTES(charset, length) TESSARIN_FLAG_IS_SET
#define TESSARIN_ARG_DOUBLE TESSARIN_FIELD_VALUE
#define TESSARIN_ARG_SMALLINT TESSARIN_FIELD_VALUE
#define TESSARIN_ARG_TIMESTAMP timestamp_of
#define TESSARIN_ARG_TEXT(charset, length) TerminatedText
#define TESSARIN_ARG_BYTES(charset, length) text_of
#define TESSARIN_NEXT_ARG_DOUBLE TESSARIN_NEXT_FIELD_VALUE
#define TESSARIN_NEXT_ARG_SMALLINT TESSARIN_NEXT_FIELD_VALUE
#define TESSARIN_NEXT_ARG_TIMESTAMP TESSARIN_NEXT_TIMESTAMP_OF
#define TESSARIN_NEXT_ARG_UNUSED_INTEGER TESSARIN_NOT_HANDED_ON
#define TESSARIN_NEXT_ARG_TEXT(charset, length) TESSARIN_NEXT_TERMINATED_TEXT
#define TESSARIN_NEXT_ARG_BYTES(charset, length) TESSARIN_NEXT_TEXT_OF

/* Per result type: how the core's value becomes the result field. */
#define TESSARIN_SET_DOUBLE set_double
#define TESSARIN_SET_TEXT(charset, length) set_text<length>
#define TESSARIN_SET_TEXT_OR_ERROR(charset, length) set_text<length>
#define TESSARIN_SET_DIGIT(charset, length) set_text<length>
#define TESSARIN_SET_INTEGER_TRUTH set_integer_truth
#define TESSARIN_SET_BOOLEAN_TRUTH set_boolean_truth

/* The body of a routine, from the pieces the row macros paste. */
#define TESSARIN_ROUTINE_BODY(entry, null_test, set_result, arguments)       \
  FB_UDR_EXECUTE_FUNCTION {                                                \
    out->resultNull = FB_TRUE;                                             \
    if (null_test false) return;                                           \
    guarded(status, #entry " failed", [&] {                                \
      set_result(status, out->result, out->resultNull,                     \
                 tessarin::entry arguments);                               \
    });                                                                    \
  }

#define TESSARIN_FUNCTION_1(sql_name, entry, result_type, n1, t1)                 \
  FB_UDR_BEGIN_FUNCTION(entry)                                               \
    FB_UDR_MESSAGE(InMessage, (TESSARIN_FIELD_##t1, n1));                    \
    FB_UDR_MESSAGE(OutMessage, (TESSARIN_RESULT_FIELD_##result_type, result));    \
    TESSARIN_ROUTINE_BODY(entry, TESSARIN_IS_NULL_##t1(in->n1##Null),        \
                          TESSARIN_SET_##result_type, (TESSARIN_ARG_##t1(in->n1))) \
  FB_UDR_END_FUNCTION
#define TESSARIN_FUNCTION_2(sql_name, entry, result_type, n1, t1, n2, t2)         \
  FB_UDR_BEGIN_FUNCTION(entry)                                               \
    FB_UDR_MESSAGE(InMessage,                                                \
                   (TESSARIN_FIELD_##t1, n1)(TESSARIN_FIELD_##t2, n2));      \
    FB_UDR_MESSAGE(OutMessage, (TESSARIN_RESULT_FIELD_##result_type, result));    \
    TESSARIN_ROUTINE_BODY(entry,                                             \
                          TESSARIN_IS_NULL_##t1(in->n1##Null)                \
                              TESSARIN_IS_NULL_##t2(in->n2##Null),           \
                          TESSARIN_SET_##result_type,                             \
                          (TESSARIN_ARG_##t1(in->n1)                         \
                               TESSARIN_NEXT_ARG_##t2(in->n2)))              \
  FB_UDR_END_FUNCTION
#define TESSARIN_FUNCTION_3(sql_name, entry, result_type, n1, t1, n2, t2, n3, t3) \
  FB_UDR_BEGIN_FUNCTION(entry)                                               \
    FB_UDR_MESSAGE(InMessage, (TESSARIN_FIELD_##t1, n1)                      \
                              (TESSARIN_FIELD_##t2, n2)                      \
                              (TESSARIN_FIELD_##t3, n3));                    \
    FB_UDR_MESSAGE(OutMessage, (TESSARIN_RESULT_FIELD_##result_type, result));    \
    TESSARIN_ROUTINE_BODY(entry,                                             \
                          TESSARIN_IS_NULL_##t1(in->n1##Null)                \
                              TESSARIN_IS_NULL_##t2(in->n2##Null)            \
                                  TESSARIN_IS_NULL_##t3(in->n3##Null),       \
                          TESSARIN_SET_##result_type,                             \
                          (TESSARIN_ARG_##t1(in->n1)                         \
                               TESSARIN_NEXT_ARG_##t2(in->n2)                \
                                   TESSARIN_NEXT_ARG_##t3(in->n3)))          \
  FB_UDR_END_FUNCTION
#define TESSARIN_ALIAS(sql_name, entry)

/*
** The routines with the legacy answers: per argument type the value handed
** to the core as the legacy entry point gets it (TESSARIN_LEGACY_ARG_, and
** TESSARIN_LEGACY_NEXT_ARG_ after a comma), per result type its answer
** type (legacy_answers.h).
*/
#define TESSARIN_NEXT_TEXT_BEFORE_ZERO(field) , text_before_zero(field)
#define TESSARIN_LEGACY_ARG_DOUBLE TESSARIN_FIELD_VALUE
#define TESSARIN_LEGACY_ARG_SMALLINT TESSARIN_FIELD_VALUE
#define TESSARIN_LEGACY_ARG_TIMESTAMP timestamp_of
#define TESSARIN_LEGACY_ARG_TEXT(charset, length) TerminatedText
#define TESSARIN_LEGACY_ARG_BYTES(charset, length) text_before_zero
#define TESSARIN_LEGACY_NEXT_ARG_DOUBLE TESSARIN_NEXT_FIELD_VALUE
#define TESSARIN_LEGACY_NEXT_ARG_SMALLINT TESSARIN_NEXT_FIELD_VALUE
#define TESSARIN_LEGACY_NEXT_ARG_TIMESTAMP TESSARIN_NEXT_TIMESTAMP_OF
#define TESSARIN_LEGACY_NEXT_ARG_UNUSED_INTEGER TESSARIN_NOT_HANDED_ON
#define TESSARIN_LEGACY_NEXT_ARG_TEXT(charset, length) TESSARIN_NEXT_TERMINATED_TEXT
#define TESSARIN_LEGACY_NEXT_ARG_BYTES(charset, length) TESSARIN_NEXT_TEXT_BEFORE_ZERO
#define TESSARIN_LEGACY_ANSWER_DOUBLE LegacyDouble
#define TESSARIN_LEGACY_ANSWER_TEXT(charset, length) LegacyText<length>
#define TESSARIN_LEGACY_ANSWER_TEXT_OR_ERROR(charset, length) LegacyText<length>
#define TESSARIN_LEGACY_ANSWER_DIGIT(charset, length) LegacyText<length>
#define TESSARIN_LEGACY_ANSWER_INTEGER_TRUTH LegacyTruth
#define TESSARIN_LEGACY_ANSWER_BOOLEAN_TRUTH LegacyTruth

#define TESSARIN_AS_LEGACY_BODY(routine, entry, null_test, answer, arguments)  \
  FB_UDR_EXECUTE_FUNCTION {                                                \
    out->resultNull = FB_TRUE;                                             \
    if (null_test false) {                                                 \
      answer::null_answer(status, metadata, out->result, out->resultNull); \
      return;                                                              \
    }                                                                      \
    guarded(status, #routine " failed", [&] {                              \
      answer::set(status, metadata, out->result, out->resultNull,          \
                  tessarin::entry arguments);                              \
    });                                                                    \
  }

#define TESSARIN_AS_LEGACY_1(sql_name, routine, entry, result_type, n1, t1)       \
  FB_UDR_BEGIN_FUNCTION(routine)                                                \
    FB_UDR_MESSAGE(InMessage, (TESSARIN_FIELD_##t1, n1));                       \
    FB_UDR_MESSAGE(OutMessage,                                                  \
                   (TESSARIN_LEGACY_RESULT_FIELD_##result_type, result));       \
    TESSARIN_AS_LEGACY_BODY(routine, entry, TESSARIN_IS_NULL_##t1(in->n1##Null), \
                            TESSARIN_LEGACY_ANSWER_##result_type,               \
                            (TESSARIN_LEGACY_ARG_##t1(in->n1)))                 \
  FB_UDR_END_FUNCTION
#define TESSARIN_AS_LEGACY_2(sql_name, routine, entry, result_type, n1, t1, n2, t2) \
  FB_UDR_BEGIN_FUNCTION(routine)                                                \
    FB_UDR_MESSAGE(InMessage,                                                   \
                   (TESSARIN_FIELD_##t1, n1)(TESSARIN_FIELD_##t2, n2));         \
    FB_UDR_MESSAGE(OutMessage,                                                  \
                   (TESSARIN_LEGACY_RESULT_FIELD_##result_type, result));       \
    TESSARIN_AS_LEGACY_BODY(routine, entry,                                     \
                            TESSARIN_IS_NULL_##t1(in->n1##Null)                 \
                                TESSARIN_IS_NULL_##t2(in->n2##Null),            \
                            TESSARIN_LEGACY_ANSWER_##result_type,               \
                            (TESSARIN_LEGACY_ARG_##t1(in->n1)                   \
                                 TESSARIN_LEGACY_NEXT_ARG_##t2(in->n2)))        \
  FB_UDR_END_FUNCTION
#define TESSARIN_AS_LEGACY_3(sql_name, routine, entry, result_type, n1, t1, n2, t2, n3, t3) \
  FB_UDR_BEGIN_FUNCTION(routine)                                                \
    FB_UDR_MESSAGE(InMessage, (TESSARIN_FIELD_##t1, n1)                         \
                              (TESSARIN_FIELD_##t2, n2)                         \
                              (TESSARIN_FIELD_##t3, n3));                       \
    FB_UDR_MESSAGE(OutMessage,                                                  \
                   (TESSARIN_LEGACY_RESULT_FIELD_##result_type, result));       \
    TESSARIN_AS_LEGACY_BODY(routine, entry,                                     \
                            TESSARIN_IS_NULL_##t1(in->n1##Null)                 \
                                TESSARIN_IS_NULL_##t2(in->n2##Null)             \
                                    TESSARIN_IS_NULL_##t3(in->n3##Null),        \
                            TESSARIN_LEGACY_ANSWER_##result_type,               \
                            (TESSARIN_LEGACY_ARG_##t1(in->n1)                   \
                                 TESSARIN_LEGACY_NEXT_ARG_##t2(in->n2)          \
                                     TESSARIN_LEGACY_NEXT_ARG_##t3(in->n3)))    \
  FB_UDR_END_FUNCTION
#include "function_table.h"
