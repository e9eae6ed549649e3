/*
** TessarinBenchNoop: external functions that do nothing, one per signature
** of the Tessarin entry points, for the SQL benchmark only (never installed
** or declared by tessarin.sql).  Each reads nothing and returns the
** cheapest valid result of its kind: a one-byte text (only the zero byte)
** from ib_util_malloc, so that the server frees it as FREE_IT, or 0.
**
**   noop_text_d(double)                  format_angle ... format_canting
**   noop_text_d_i_s(double, int, short)  format_float
**   noop_text_cs_s(cstring, short)       format_float_c, format_float_locale
**   noop_text_s(short)                   format_degree
**   noop_text_ts_cs(timestamp, cstring)  format_time
**   noop_text_cs_cs_cs(3 cstrings)       regex_substring
**   noop_double_dd(double, double)       percent_*
**   noop_double_cs(cstring)              parse_canting
**   noop_int_cs_cs(cstring, cstring)     strings_are_equal
**   noop_int_cs(cstring)                 file_validate
*/
#include <ib_util.h>

#define NOOP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

char *empty_text() {
  char *text = static_cast<char *>(ib_util_malloc(1));
  if (text != nullptr) text[0] = '\0';
  return text;
}

}  // namespace

NOOP_EXPORT char *noop_text_d(const double *) { return empty_text(); }
NOOP_EXPORT char *noop_text_d_i_s(const double *, const void *, const short *) {
  return empty_text();
}
NOOP_EXPORT char *noop_text_cs_s(const char *, const short *) { return empty_text(); }
NOOP_EXPORT char *noop_text_s(const short *) { return empty_text(); }
NOOP_EXPORT char *noop_text_ts_cs(const void *, const char *) { return empty_text(); }
NOOP_EXPORT char *noop_text_cs_cs_cs(const char *, const char *, const char *) {
  return empty_text();
}
NOOP_EXPORT double noop_double_dd(const double *, const double *) { return 0.0; }
NOOP_EXPORT double noop_double_cs(const char *) { return 0.0; }
NOOP_EXPORT int noop_int_cs_cs(const char *, const char *) { return 0; }
NOOP_EXPORT int noop_int_cs(const char *) { return 0; }
