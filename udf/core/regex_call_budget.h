/*
** The whole-call budget of one regex_substring call: what each item of the
** pattern costs where the engine steps through it, and a bound on the
** calling thread's CPU time.
**
** kCpuSecondsLimit is the bound of a whole call: the one number that the
** documentation and the other comments refer to.  A server thread inside
** an external function cannot be cancelled, so this bound is what keeps a
** hostile pattern from holding a server thread.
**
** The pattern is compiled with an automatic callout before every item;
** spend_call_budget() is the callout function, RegexCallBudget its data.
** A pattern that cannot carry the callouts is refused (regex_substring.cpp):
** no match runs without them.
**
** Each callout costs kItemCost units, plus byte_cost units per subject
** byte the item compares or passes over where that is not constant (2 in
** UTF mode, where the engine decodes every character it compares, else 1),
** times the item's weight (1, or in UTF mode for a class that the engine
** searches entry by entry, the bytes of its text that are not ASCII or are
** escapes):
**   - a back-reference: the length of the capture it compares (the longest
**     set capture where the reference is relative or its name not unique);
**   - a single-character item with a counted repeat (a{4000}, \X{n,m}):
**     its minimum count, which it checks before it can fail;
**   - a lookbehind: the longest lookbehind of the pattern (or the bytes
**     before the position, when fewer), which it steps back over;
**   - any item: the bytes the match moved forward since the previous
**     callout beyond what the previous item was already charged for (a
**     repeat's scan, \X over a long grapheme cluster, a recursion), at the
**     previous item's weight.
**
** The clocks: both are read when the call starts (RegexCallBudget::now(),
** which the caller passes in), and checked again whenever the work the
** callouts since the last check may have done reaches kWorkPerClockRead.
** What one item may do before the next callout is bounded by the subject:
** scan all of it, comparing each character with every entry of the
** item's class (at most four entries per byte of the class's text, with
** the other cases), or for \X counting back over every regional indicator
** before it; each callout adds that bound, not the work the item happened
** to do, so however costly one step is, no more than some milliseconds of
** work pass between two checks.  A check reads the steady clock, and the
** thread's CPU clock (a system call; under Wine a request to its server)
** only once kCpuSecondsLimit of wall time has passed: a thread cannot use
** more CPU time than passes.
**
** When an item costs more units than are left, or the thread has spent
** more than kCpuSecondsLimit of CPU time since the call started, the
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

#include <chrono>
#include <cstdint>
#include <string>

namespace tessarin {

struct RegexCallBudget {
  static constexpr double kCpuSecondsLimit = 5.0;
  static const uint64_t kItemCost = 16;
  static const uint64_t kUnits = 60000000 * kItemCost;
  static const uint64_t kWorkPerClockRead = uint64_t(1) << 22;

  // The clocks when the call started: the thread's CPU time
  // (thread_cpu_seconds()) and the steady clock.
  struct Start {
    double cpu_seconds;
    std::chrono::steady_clock::time_point wall;
  };
  static Start now();

  RegexCallBudget(const std::string &pattern_text, const pcre2_code *compiled,
                  PCRE2_SIZE subject_bytes, const Start &call_start);

  const std::string &pattern;
  const pcre2_code *code;
  const bool utf;              // the compiled pattern's mode, (*UTF) included
  const uint64_t byte_cost;
  const uint64_t subject_length;
  const Start start;
  uint64_t units_left = kUnits;
  PCRE2_SIZE paid_up_to = 0;   // the subject offset the last item paid for
  uint64_t previous_weight = 1;
  uint64_t work_since_clock = 0;
};

int spend_call_budget(pcre2_callout_block *block, void *budget);

}  // namespace tessarin

#endif
