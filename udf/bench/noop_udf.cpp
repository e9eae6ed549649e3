/*
** TessarinBenchNoop: external functions that do nothing, one noop_ENTRY
** per entry point of core/function_table.h with the entry point's
** argument and result types, for the SQL benchmark only
** (scripts/bench-sql.sh declares them in its scratch database; nothing
** installs them and no shipped script declares them).  Each reads nothing
** and returns the cheapest valid result of its kind: a one-byte text (only
** the zero byte) from ib_util_malloc, so that the server frees it as
** FREE_IT, 0 or 0.0.  An alias row is a second name of its entry's twin.
*/
#include "tessarin.h"

#include <ib_util.h>

#define NOOP_EXPORT __attribute__((visibility("default")))

namespace {

char *empty_text() {
  char *text = static_cast<char *>(ib_util_malloc(1));
  if (text != nullptr) text[0] = '\0';
  return text;
}

}  // namespace

#define NOOP_ANSWER_DOUBLE 0.0
#define NOOP_ANSWER_TEXT(charset, length) empty_text()
#define NOOP_ANSWER_TEXT_OR_ERROR(charset, length) empty_text()
#define NOOP_ANSWER_DIGIT(charset, length) empty_text()
#define NOOP_ANSWER_INTEGER_TRUTH 0
#define NOOP_ANSWER_BOOLEAN_TRUTH 0

extern "C" {

#define TESSARIN_FUNCTION_1(sql_name, entry, result, n1, t1)            \
  NOOP_EXPORT TESSARIN_RETURN_##result noop_##entry(TESSARIN_PARAM_##t1) { \
    return NOOP_ANSWER_##result;                                        \
  }
#define TESSARIN_FUNCTION_2(sql_name, entry, result, n1, t1, n2, t2)    \
  NOOP_EXPORT TESSARIN_RETURN_##result noop_##entry(TESSARIN_PARAM_##t1, \
                                                    TESSARIN_PARAM_##t2) { \
    return NOOP_ANSWER_##result;                                        \
  }
#define TESSARIN_FUNCTION_3(sql_name, entry, result, n1, t1, n2, t2, n3, t3) \
  NOOP_EXPORT TESSARIN_RETURN_##result noop_##entry(TESSARIN_PARAM_##t1,     \
                                                    TESSARIN_PARAM_##t2,     \
                                                    TESSARIN_PARAM_##t3) {   \
    return NOOP_ANSWER_##result;                                             \
  }
#define TESSARIN_ALIAS(sql_name, entry) \
  NOOP_EXPORT decltype(noop_##entry) noop_##sql_name __attribute__((alias("noop_" #entry)));
/* The UDR routines with legacy answers have no entry point. */
#define TESSARIN_AS_LEGACY_1(sql_name, routine, entry, result, n1, t1)
#define TESSARIN_AS_LEGACY_2(sql_name, routine, entry, result, n1, t1, n2, t2)
#define TESSARIN_AS_LEGACY_3(sql_name, routine, entry, result, n1, t1, n2, t2, n3, t3)
#include "../core/function_table.h"

}  // extern "C"
