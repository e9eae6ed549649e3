/*
** TessarinBenchNoop: external functions that do nothing, for the SQL
** benchmark only (scripts/bench-sql.sh declares a do-nothing twin of every
** declaration of tessarin.sql in its scratch database, with the same
** arguments and result; nothing installs them and no shipped script
** declares them).  One entry point per kind of result, the cheapest valid
** one:
**   noop_number  DOUBLE PRECISION BY VALUE: 0.0
**   noop_truth   INTEGER BY VALUE: 0
**   noop_text    CSTRING FREE_IT: a one-byte text (only the zero byte) from
**                ib_util_malloc, which the server frees
**   noop_marker  INTEGER BY VALUE: 0, called between the counted queries
**                of bench-sql.sh --instructions, where callgrind writes out
**                its counts
** Each reads none of its arguments, so one entry point serves every
** declaration of its result, whatever the arguments: the server passes one
** pointer per declared argument and the caller removes them.
*/
#include <ib_util.h>

#define NOOP_EXPORT __attribute__((visibility("default")))

extern "C" {

NOOP_EXPORT double noop_number() { return 0.0; }

NOOP_EXPORT int noop_truth() { return 0; }

NOOP_EXPORT int noop_marker() { return 0; }

NOOP_EXPORT char *noop_text() {
  char *text = static_cast<char *>(ib_util_malloc(1));
  if (text != nullptr) text[0] = '\0';
  return text;
}

}  // extern "C"
