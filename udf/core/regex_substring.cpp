/*
** regex_substring(subject, pattern, fallback) -> text
**
** Searches the pattern in the subject and returns:
**   - the whole of the first match (group 0, never a capture group alone),
**     possibly empty; start positions are tried from the first byte to the
**     end of the subject, the end included, and at the first position that
**     matches the match is the one the back-tracking rules reach first
**     (alternatives in written order, greedy or lazy as written), not the
**     longest one;
**   - the fallback text unchanged when nothing matches;
**   - PCRE2's own error message when the pattern is refused or a match
**     attempt reaches an engine limit;
**   - the message of a standard exception raised on the way, such as
**     "std::bad_alloc" when memory is exhausted (the function throws it;
**     its kind of answer, text_or_message, answers it in both modules).
**
** The engine is PCRE2 on 8-bit code units without UTF mode: one byte is one
** character.  The pattern is compiled on every call with options that give
** ECMAScript behaviour: case-sensitive, \u and \x in their ECMAScript forms,
** an unset back-reference matches the empty text, "[]" matches nothing and
** "[^]" any byte, "$" matches only at the very end, and "." matches neither
** \n nor \r.  Character classes decide bytes of 128 and above by the
** character classification of the process's global locale at the call
** (PCRE2's built-in tables when that is the classic locale).
**
** Engine bounds, counted afresh at every start position: 10,000,000 match
** steps, a back-tracking depth of 1,000, a 16 MiB heap for back-tracking
** frames, and at most 100 nested parentheses at compile time.  Beside them
** every call runs under the whole-call budget, whose rule (what each item
** costs, the bound on the thread's CPU time) is regex_call_budget.h's: a
** call that spends it answers PCRE2's match-limit error, the same text as
** the per-position step bound gives ("match limit exceeded"), and a
** pattern too large to compile with the budget's callouts is refused with
** PCRE2's message for it ("regular expression is too large").  The match
** keeps its back-tracking on the heap; the compile recurses on the machine
** stack once per nesting level (some 600 bytes each), so the nesting limit
** keeps it within about 64 KiB and the call is safe on a server thread's
** small stack.
**
** Every byte of the three texts counts, zero bytes included.  Memory
** exhausted leaves the function as std::bad_alloc; only a failure to build
** the answer of its message (memory exhausted once more) leaves the call
** as the interface's failure.
**
** regex_substring_utf8 is the same search on UTF-8 text (PCRE2's UTF
** mode): one character is one code point, so "." and a match never split a
** multibyte character, \C (one byte) is refused with PCRE2's message, and
** \uhhhh and \xhh name code points.  Character
** classes, \w, \d, \s and case-blind matching of letters outside ASCII are
** PCRE2's built-in ones, whatever the process's locale.  A byte sequence
** that is not valid UTF-8 in the subject never matches anything (so a
** match never contains one); a pattern that is not valid UTF-8 gives
** PCRE2's message.
*/
#define PCRE2_CODE_UNIT_WIDTH 8

#include "function_cores.h"

#include "platform.h"
#include "regex_call_budget.h"
#include "regex_char_tables.h"

#include <pcre2.h>

#include <cstdint>
#include <string>

namespace tessarin {

namespace {

const uint32_t kMatchLimit = 10000000;
const uint32_t kDepthLimit = 1000;
const uint32_t kHeapLimitKiB = 16 * 1024;
const uint32_t kParensNestLimit = 100;

const uint32_t kCompileOptions = PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF |
                                 PCRE2_ALLOW_EMPTY_CLASS |
                                 PCRE2_DOLLAR_ENDONLY;
const uint32_t kExtraCompileOptions = PCRE2_EXTRA_ALT_BSUX;
// \C (one code unit) is refused in UTF mode: a match never holds part of
// a character.
const uint32_t kUtf8CompileOptions = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C;

std::string error_text(int code) {
  PCRE2_UCHAR message[256];
  const int n = pcre2_get_error_message(code, message, sizeof message);
  if (n < 0) return "regular expression error " + std::to_string(code);
  return std::string(reinterpret_cast<const char *>(message),
                     static_cast<std::size_t>(n));
}

/* Owns the PCRE2 objects of one call and releases them in reverse order. */
struct Search {
  pcre2_compile_context *compile_context = nullptr;
  pcre2_match_context *match_context = nullptr;
  const uint8_t *tables = nullptr;
  pcre2_code *code = nullptr;
  pcre2_match_data *match_data = nullptr;

  ~Search() {
    pcre2_match_data_free(match_data);
    pcre2_code_free(code);
    release_regex_char_tables(tables);
    pcre2_match_context_free(match_context);
    pcre2_compile_context_free(compile_context);
  }
};

std::string search(const std::string &subject, const std::string &pattern,
                   const std::string &fallback, bool utf8) {
  const RegexCallBudget::Start call_start = RegexCallBudget::now();
  Search s;
  s.compile_context = pcre2_compile_context_create(nullptr);
  s.match_context = pcre2_match_context_create(nullptr);
  if (s.compile_context == nullptr || s.match_context == nullptr)
    return error_text(PCRE2_ERROR_NOMEMORY);

  if (!utf8) s.tables = make_regex_char_tables();
  if (s.tables != nullptr) pcre2_set_character_tables(s.compile_context, s.tables);
  pcre2_set_newline(s.compile_context, PCRE2_NEWLINE_ANYCRLF);
  pcre2_set_parens_nest_limit(s.compile_context, kParensNestLimit);
  pcre2_set_compile_extra_options(s.compile_context, kExtraCompileOptions);

  // Every match carries the callouts: a pattern too large to compile with
  // them is refused with PCRE2's message for a pattern too large.
  int error_code = 0;
  PCRE2_SIZE error_offset = 0;
  const uint32_t options = utf8 ? kCompileOptions | kUtf8CompileOptions : kCompileOptions;
  s.code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()),
                         pattern.size(), options | PCRE2_AUTO_CALLOUT,
                         &error_code, &error_offset, s.compile_context);
  if (s.code == nullptr) return error_text(error_code);
  RegexCallBudget budget(pattern, s.code, subject.size(), call_start);
  pcre2_set_callout(s.match_context, spend_call_budget, &budget);

  pcre2_set_match_limit(s.match_context, kMatchLimit);
  pcre2_set_depth_limit(s.match_context, kDepthLimit);
  pcre2_set_heap_limit(s.match_context, kHeapLimitKiB);

  s.match_data = pcre2_match_data_create_from_pattern(s.code, nullptr);
  if (s.match_data == nullptr) return error_text(PCRE2_ERROR_NOMEMORY);

  const int rc = pcre2_match(s.code,
                             reinterpret_cast<PCRE2_SPTR>(subject.data()),
                             subject.size(), 0, 0, s.match_data,
                             s.match_context);
  if (rc == PCRE2_ERROR_NOMATCH) return fallback;
  if (rc < 0) return error_text(rc);

  const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(s.match_data);
  const PCRE2_SIZE start = ovector[0];
  const PCRE2_SIZE end = ovector[1];
  if (end <= start) return std::string();
  return subject.substr(start, end - start);
}

}  // namespace

std::string regex_substring(const std::string &subject,
                            const std::string &pattern,
                            const std::string &fallback) {
  return search(subject, pattern, fallback, false);
}

std::string regex_substring_utf8(const std::string &subject,
                                 const std::string &pattern,
                                 const std::string &fallback) {
  return search(subject, pattern, fallback, true);
}

}  // namespace tessarin
