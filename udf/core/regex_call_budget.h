/*
** The whole-call budget of one regex_substring call: what each item of the
** pattern costs where the engine steps through it, and a backstop of the
** calling thread's CPU time.
**
** The pattern is compiled with an automatic callout before every item;
** spend_call_budget() is the callout function, RegexCallBudget its data.
** Each callout costs kItemCost units, plus byte_cost units per subject
** byte the item compares or passes over where that is not constant (2 in
** UTF mode, where the engine decodes every character it compares, else 1):
**   - a back-reference: the length of the capture it compares (the longest
**     set capture where the reference is relative or its name not unique);
**   - a single-character item with a counted repeat (a{4000}, \X{n,m}):
**     its minimum count, which it checks before it can fail;
**   - a lookbehind: the longest lookbehind of the pattern (or the bytes
**     before the position, when fewer), which it steps back over;
**   - any item: the bytes the match moved forward since the previous
**     callout beyond what the previous item was already charged for (a
**     repeat's scan, \X over a long grapheme cluster, a recursion).
** When an item costs more than is left, or when the thread has spent more
** than kCpuSecondsLimit of CPU time on the call (read every
** kCalloutsPerClockRead callouts, from the first such read on), the
** callout answers PCRE2_ERROR_MATCHLIMIT and the search ends with the
** engine's "match limit exceeded".  Callouts change neither the compiled
** pattern's optimisations nor the engine's per-position counts, so a call
** that stays within the budget answers as it would without it.
*/
#ifndef TESSARIN_REGEX_CALL_BUDGET_H
#define TESSARIN_REGEX_CALL_BUDGET_H

#ifndef PCRE2_CODE_UNIT_WIDTH
#define PCRE2_CODE_UNIT_WIDTH 8
#endif
#include <pcre2.h>

#include <cstdint>
#include <string>

namespace tessarin {

struct RegexCallBudget {
  static const uint64_t kItemCost = 16;
  static const uint64_t kUnits = 60000000 * kItemCost;
  static constexpr double kCpuSecondsLimit = 5.0;
  static const uint32_t kCalloutsPerClockRead = 4096;

  RegexCallBudget(const std::string &pattern_text, const pcre2_code *compiled, bool utf)
      : pattern(pattern_text), code(compiled), byte_cost(utf ? 2 : 1) {}

  const std::string &pattern;
  const pcre2_code *code;
  const uint64_t byte_cost;
  uint64_t units_left = kUnits;
  PCRE2_SIZE paid_up_to = 0;  // the subject offset the last item paid for
  uint32_t callouts_until_clock = kCalloutsPerClockRead;
  double cpu_start = -1;      // the first clock read, once made
};

int spend_call_budget(pcre2_callout_block *block, void *budget);

}  // namespace tessarin

#endif
