/*
** The kinds of answer a function of the table gives (the KIND field of its
** row, udf/function_table.txt), shared by both modules, and the C++ type
** of core value each kind takes:
**
**   number           a number: a core returning double (a DOUBLE result)
**                    or int (an INTEGER result)
**   truth            a truth value: a core returning bool (an INTEGER or
**                    BOOLEAN result)
**   text             a text: a core returning std::string
**   two_byte_text    a text of at most one character, as text
**   text_or_message  a text, a failure of the core answered by its
**                    message in the legacy module
**   text_or_null     a text or SQL NULL: a core returning
**                    std::optional<std::string>, NULL where it has no value
**
** What each kind answers for a NULL argument and on a failure, in each
** module, is the table "NULL and failure" of docs/tessarin-functions.md.
** A row whose core does not return the type of its kind (an int core under
** a truth row, a bool core under a number row) does not compile.
*/
#ifndef TESSARIN_FIREBIRD_ANSWER_KIND_H
#define TESSARIN_FIREBIRD_ANSWER_KIND_H

#include <optional>
#include <string>
#include <type_traits>

namespace tessarin_firebird {

enum class AnswerKind { number, truth, text, two_byte_text, text_or_message, text_or_null };

/* Whether a core returning Value fits a result of this kind whose C++ type
   (the legacy entry point's result, the UDR message field) is Result. */
template <AnswerKind kind, class Value, class Result>
constexpr bool core_fits_kind() {
  if constexpr (kind == AnswerKind::number)
    return std::is_same_v<Value, double> ? std::is_same_v<Result, double>
                                         : std::is_same_v<Value, int> &&
                                               std::is_integral_v<Result> &&
                                               sizeof(Result) == sizeof(int);
  else if constexpr (kind == AnswerKind::truth)
    return std::is_same_v<Value, bool>;
  else if constexpr (kind == AnswerKind::text_or_null)
    return std::is_same_v<Value, std::optional<std::string>>;
  else
    return std::is_same_v<Value, std::string>;
}

}  // namespace tessarin_firebird

#endif
