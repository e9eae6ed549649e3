/*
** How a routine of an as_legacy row of the table (udf/function_table.txt)
** answers: as the legacy entry point of its function does, so that a
** database moved from the legacy module gets the answers its views,
** procedures, triggers, computed columns, constraints and indexes were
** made with.  One answer type per result type of the table:
**
**   LegacyDouble  DOUBLE PRECISION: the server's errors for a non-finite
**       legacy result, "Invalid floating point value returned by UDF
**       NAME" (NaN, which the legacy entry point answers a NULL argument
**       with) and "Floating point overflow in result from UDF NAME" (an
**       infinity), after "expression evaluation not supported", SQLSTATE
**       39000, as the server gives them.
**   LegacyTruth   INTEGER 1 or 0.
**   LegacyInteger INTEGER, a number.
**   LegacyText<length>  a VARCHAR result of `length` characters (NULL for
**       a std::optional text without a value).
** Their answers to a NULL argument are those of the table "NULL and
** failure" in docs/tessarin-functions.md.
**
** Each has null_answer(status, metadata, field, field_null), the answer to
** a NULL argument, and set(status, metadata, field, field_null, value),
** the answer to the core's value.  NAME is the function's name in the
** database (metadata->getName), so an alias names itself.
** LegacyAnswerOf<kind, length, Field> is the answer type of a result
** field of a row of that kind.
*/
#ifndef TESSARIN_UDR_LEGACY_ANSWERS_H
#define TESSARIN_UDR_LEGACY_ANSWERS_H

#include "answer_kind.h"
#include "udr_support.h"

#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

namespace tessarin_udr {

using tessarin_firebird::AnswerKind;

[[noreturn]] inline void raise_legacy_double_error(
    Status *status, ::Firebird::IRoutineMetadata *metadata, ISC_STATUS error) {
  const char *name = metadata->getName(status);
  const ISC_STATUS vector[] = {isc_arg_gds, isc_expression_eval_err,
                               isc_arg_gds, error,
                               isc_arg_string, reinterpret_cast<ISC_STATUS>(name),
                               isc_arg_end};
  raise(status, vector);
}

struct LegacyDouble {
  static void null_answer(Status *status, ::Firebird::IRoutineMetadata *metadata,
                          double &, ISC_SHORT &) {
    raise_legacy_double_error(status, metadata, isc_udf_fp_nan);
  }
  static void set(Status *status, ::Firebird::IRoutineMetadata *metadata,
                  double &field, ISC_SHORT &field_null, double x) {
    if (std::isinf(x)) raise_legacy_double_error(status, metadata, isc_udf_fp_overflow);
    if (std::isnan(x)) raise_legacy_double_error(status, metadata, isc_udf_fp_nan);
    field = x;
    field_null = FB_FALSE;
  }
};

/* An INTEGER number. */
struct LegacyInteger {
  static void null_answer(Status *, ::Firebird::IRoutineMetadata *, ISC_LONG &field,
                          ISC_SHORT &field_null) {
    field = 0;
    field_null = FB_FALSE;
  }
  static void set(Status *, ::Firebird::IRoutineMetadata *, ISC_LONG &field,
                  ISC_SHORT &field_null, int x) {
    field = x;
    field_null = FB_FALSE;
  }
};

/* A truth value as the INTEGER 1 or 0. */
struct LegacyTruth : LegacyInteger {
  static void set(Status *status, ::Firebird::IRoutineMetadata *metadata, ISC_LONG &field,
                  ISC_SHORT &field_null, bool truth) {
    LegacyInteger::set(status, metadata, field, field_null, truth ? 1 : 0);
  }
};

template <unsigned Length>
struct LegacyText {
  template <class Field>
  static void null_answer(Status *, ::Firebird::IRoutineMetadata *, Field &,
                          ISC_SHORT &field_null) {
    field_null = FB_TRUE;
  }
  template <class Field>
  static void set(Status *status, ::Firebird::IRoutineMetadata *, Field &field,
                  ISC_SHORT &field_null, const std::string &text) {
    set_text<Length>(status, field, field_null, text);
  }
  template <class Field>
  static void set(Status *status, ::Firebird::IRoutineMetadata *metadata, Field &field,
                  ISC_SHORT &field_null, const std::optional<std::string> &text) {
    if (text) set(status, metadata, field, field_null, *text);
  }
};

template <AnswerKind kind, unsigned Length, class Field>
using LegacyAnswerOf = std::conditional_t<
    kind == AnswerKind::truth, LegacyTruth,
    std::conditional_t<kind == AnswerKind::number,
                       std::conditional_t<std::is_same_v<Field, double>, LegacyDouble,
                                          LegacyInteger>,
                       LegacyText<Length>>>;

}  // namespace tessarin_udr

#endif
