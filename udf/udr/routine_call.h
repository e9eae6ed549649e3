/*
** How a routine of the UDR module calls its core function
** (core/function_cores.h) and answers, for a routine described in
** udr_routine_table.h (Description: its messages, its name, the declared
** length of a text result):
**
**   answer<Description, core>(status, out, argument(field, null)...)
**       The core's value becomes the result field (udr_support.h) as the
**       row's kind of answer (Description::kind, firebird/answer_kind.h)
**       gives it: a number as a DOUBLE PRECISION (an infinity or NaN
**       raises the engine's floating-point errors) or an INTEGER, a truth
**       value as an INTEGER 1 or 0 or a BOOLEAN, a text as a VARCHAR of
**       the declared length (a longer text raises the string-truncation
**       error), a text_or_null row's std::optional without a value as
**       NULL (the null flag stays set).  A core whose type does not fit the kind does not compile.
**   answer_as_legacy<Description, core>(status, metadata, out,
**                                       argument(field, null)...)
**       The answers of the legacy entry point (legacy_answers.h) for a
**       database moved from the legacy module.
**   answer_in_declared_encoding<Description, utf8_core, locale_core>(
**       status, metadata, out, argument(field, null)...)
**       answer() through utf8_core where the routine's declaration gives
**       its result in UTF-8 (character set UTF8 or UNICODE_FSS), through
**       locale_core (the user locale's encoding) otherwise: a routine kept
**       for existing declarations answers in the encoding they declare.
**   texts_declared_in_another_charset(status, metadata)
**       Whether a text argument is declared in a character set that is
**       neither UTF-8 (nor its subset ASCII) nor unknown bytes (NONE,
**       OCTETS): a WIN1252 text, say, is read in the user locale's
**       encoding, as the declarations of earlier versions had it.
**
** The arguments are handed to the core in its order, each as the core's
** parameter takes it: a number as it is, a text as a zero-terminated
** const char * (ending at its first zero byte) or as a std::string of
** every byte (answer) or of the bytes before its first zero byte, as a
** legacy CSTRING ends there (answer_as_legacy), a TIMESTAMP as its
** calendar time.
**
** The answers to a NULL argument and to a failure are those of the table
** "NULL and failure" in docs/tessarin-functions.md; this file is where the
** UDR module makes them (answer, answer_as_legacy, value_of_core; an
** exception becomes a server error through guarded, udr_support.h).
*/
#ifndef TESSARIN_UDR_ROUTINE_CALL_H
#define TESSARIN_UDR_ROUTINE_CALL_H

#include "legacy_answers.h"
#include "udr_support.h"

#include "answer_kind.h"
#include "calendar_time.h"

#include <ctime>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

namespace tessarin_udr {

using tessarin_firebird::AnswerKind;

/* An argument field with its null flag. */
template <class Field>
struct Argument {
  const Field &value;
  ISC_SHORT null;
};

template <class Field>
Argument<Field> argument(const Field &value, ISC_SHORT null) {
  return {value, null};
}

/* How a field reaches a core parameter of type Parameter (As<Parameter>):
   a number as it is, a text as a zero-terminated const char * or as the
   std::string of its bytes (those before its first zero byte where
   bytes_before_zero), a timestamp as its calendar time. */
template <class Parameter>
struct As {};

template <bool bytes_before_zero, class Parameter, class Field>
const Field &read(As<Parameter>, const Field &field) {
  return field;
}
template <bool bytes_before_zero, unsigned N>
TerminatedText<N> read(As<const char *>, const ::Firebird::FbVarChar<N> &field) {
  return TerminatedText<N>(field);
}
template <bool bytes_before_zero, unsigned N>
std::string read(As<const std::string &>, const ::Firebird::FbVarChar<N> &field) {
  return bytes_before_zero ? text_before_zero(field) : text_of(field);
}
template <bool bytes_before_zero>
std::tm read(As<const std::tm &>, const ::Firebird::FbTimestamp &field) {
  return tessarin_firebird::calendar_time_of(timestamp_of(field));
}

/* core(fields...) with each field read for its parameter (the core's
   pointer type gives the parameters). */
template <auto core, bool bytes_before_zero, class Result, class... Parameters,
          class... Fields>
Result call_with_parameters(Result (*)(Parameters...), const Fields &...fields) {
  return core(read<bytes_before_zero>(As<Parameters>{}, fields)...);
}

template <auto core, bool bytes_before_zero, class... Fields>
auto call_core(const Fields &...fields) {
  return call_with_parameters<core, bytes_before_zero>(core, fields...);
}

/* The core's value; for a text_or_message row a failure of the core (a
   standard exception) gives its message as the value instead. */
template <class Description, auto core, bool bytes_before_zero, class... Fields>
auto value_of_core(const Fields &...fields) {
  if constexpr (Description::kind == AnswerKind::text_or_message) {
    try {
      return call_core<core, bytes_before_zero>(fields...);
    } catch (const std::exception &e) {
      return std::string(e.what());
    }
  } else {
    return call_core<core, bytes_before_zero>(fields...);
  }
}

template <class Description, auto core, class Field, class... Fields>
constexpr void check_core_fits_row() {
  using Value = decltype(call_core<core, false>(std::declval<const Fields &>()...));
  static_assert(tessarin_firebird::core_fits_kind<Description::kind, Value, Field>(),
                "the core's type does not fit the kind of answer of its row");
}

/* The result field's answer to the core's value, by the row's kind. */
template <AnswerKind kind, unsigned Length, class Field, class Value>
void set_result(Status *status, Field &field, ISC_SHORT &null, const Value &value) {
  if constexpr (kind == AnswerKind::truth && std::is_same_v<Field, FB_BOOLEAN>)
    set_boolean_truth(status, field, null, value);
  else if constexpr (kind == AnswerKind::truth)
    set_integer_truth(status, field, null, value);
  else if constexpr (kind == AnswerKind::number && std::is_same_v<Field, double>)
    set_double(status, field, null, value);
  else if constexpr (kind == AnswerKind::number)
    set_integer(status, field, null, value);
  else if constexpr (kind == AnswerKind::text_or_null) {
    if (value) set_text<Length>(status, field, null, *value);
  } else
    set_text<Length>(status, field, null, value);
}

template <class Description, auto core, class... Fields>
void answer(Status *status, typename Description::Out::Type &out,
            const Argument<Fields> &...arguments) {
  check_core_fits_row<Description, core, decltype(out.result), Fields...>();
  out.resultNull = FB_TRUE;
  if ((arguments.null || ...)) return;
  guarded(status, Description::failure, [&] {
    set_result<Description::kind, Description::result_length>(
        status, out.result, out.resultNull,
        value_of_core<Description, core, false>(arguments.value...));
  });
}

template <class Description, auto core, class... Fields>
void answer_as_legacy(Status *status, ::Firebird::IRoutineMetadata *metadata,
                      typename Description::Out::Type &out,
                      const Argument<Fields> &...arguments) {
  check_core_fits_row<Description, core, decltype(out.result), Fields...>();
  using Answer = LegacyAnswerOf<Description::kind, Description::result_length,
                                decltype(out.result)>;
  out.resultNull = FB_TRUE;
  if ((arguments.null || ...)) {
    Answer::null_answer(status, metadata, out.result, out.resultNull);
    return;
  }
  guarded(status, Description::failure, [&] {
    Answer::set(status, metadata, out.result, out.resultNull,
                value_of_core<Description, core, true>(arguments.value...));
  });
}

/* Whether a message field of this type is a text. */
inline bool is_text_type(unsigned type) {
  return type == SQL_TEXT || type == SQL_VARYING;
}

inline bool result_is_declared_utf8(Status *status, ::Firebird::IRoutineMetadata *metadata) {
  const unsigned kUnicodeFss = 3, kUtf8 = 4;
  ::Firebird::IMessageMetadata *out = metadata->getOutputMetadata(status);
  unsigned charset = 0;
  try {
    charset = out->getCharSet(status, 0);
  } catch (...) {
    out->release();
    throw;
  }
  out->release();
  return charset == kUtf8 || charset == kUnicodeFss;
}

template <class Description, auto utf8_core, auto locale_core, class... Fields>
void answer_in_declared_encoding(Status *status, ::Firebird::IRoutineMetadata *metadata,
                                 typename Description::Out::Type &out,
                                 const Argument<Fields> &...arguments) {
  if (result_is_declared_utf8(status, metadata))
    answer<Description, utf8_core>(status, out, arguments...);
  else
    answer<Description, locale_core>(status, out, arguments...);
}

inline bool texts_declared_in_another_charset(Status *status,
                                              ::Firebird::IRoutineMetadata *metadata) {
  const unsigned kLastUnicodeOrBytes = 4;  // NONE 0, OCTETS 1, ASCII 2, UNICODE_FSS 3, UTF8 4
  ::Firebird::IMessageMetadata *in = metadata->getInputMetadata(status);
  bool other = false;
  try {
    const unsigned count = in->getCount(status);
    for (unsigned i = 0; i < count && !other; ++i)
      other = is_text_type(in->getType(status, i)) && in->getCharSet(status, i) > kLastUnicodeOrBytes;
  } catch (...) {
    in->release();
    throw;
  }
  in->release();
  return other;
}

}  // namespace tessarin_udr

#endif
