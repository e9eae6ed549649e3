/*
** The whole-call budget of a regular-expression search (regex_call_budget.h):
** the cost of the item each automatic callout stands before, read from the
** item's text in the pattern, and the bound on the call's CPU time.
*/
#include "regex_call_budget.h"

#include "platform.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace tessarin {

namespace {

/* What an item's text says about its cost: a back-reference to a group
   (by number, by name, or to the longest capture when neither is known),
   and the minimum count of a counted repeat. */
struct ItemShape {
  bool back_reference = false;
  bool any_group = false;  // relative or not unique: the longest capture
  uint32_t group = 0;
  std::string_view name;
  uint32_t min_count = 0;
  bool lookbehind = false;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

uint32_t read_number(std::string_view text, std::size_t *at) {
  uint64_t value = 0;
  while (*at < text.size() && is_digit(text[*at])) {
    value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(text[*at] - '0'), 1u << 20);
    ++*at;
  }
  return static_cast<uint32_t>(value);
}

/* The text between an opening delimiter at `at` and its closing one. */
std::string_view delimited(std::string_view item, std::size_t at, char close) {
  const std::size_t end = item.find(close, at + 1);
  if (end == std::string_view::npos) return std::string_view();
  return item.substr(at + 1, end - at - 1);
}

/* A group named or numbered by a reference's text: digits are a number, a
   sign a relative number, anything else a name. */
void refer_to(std::string_view target, ItemShape *shape) {
  shape->back_reference = true;
  if (target.empty() || target[0] == '-' || target[0] == '+') {
    shape->any_group = true;
  } else if (is_digit(target[0])) {
    std::size_t at = 0;
    shape->group = read_number(target, &at);
  } else {
    shape->name = target;
  }
}

/* \N, \gN, \g{N}, \g{-N}, \g{name}, \k<name>, \k'name', \k{name} and
   (?P=name); \g<...> and \g'...' are subroutine calls, not references. */
void read_back_reference(std::string_view item, uint32_t capture_count,
                         ItemShape *shape) {
  if (item.compare(0, 4, "(?P=") == 0) {
    refer_to(delimited(item, 3, ')'), shape);
    return;
  }
  if (item.size() < 2 || item[0] != '\\') return;
  const char kind = item[1];
  if (kind >= '1' && kind <= '9') {
    std::size_t at = 1;
    const uint32_t number = read_number(item, &at);
    if (number < 10 || number <= capture_count) refer_to(item.substr(1, at - 1), shape);
  } else if (kind == 'g' && item.size() > 2) {
    if (item[2] == '{') refer_to(delimited(item, 2, '}'), shape);
    else if (is_digit(item[2]) || item[2] == '-' || item[2] == '+') refer_to(item.substr(2), shape);
  } else if (kind == 'k' && item.size() > 2) {
    const char open = item[2];
    const char close = open == '<' ? '>' : open == '{' ? '}' : open;
    if (open == '<' || open == '{' || open == '\'') refer_to(delimited(item, 2, close), shape);
  }
}

/* The minimum of a counted repeat that ends the item: {m}, {m,} or {m,n},
   lazy or possessive, not the braces of an escape such as \x{41}. */
uint32_t counted_repeat_minimum(std::string_view item) {
  std::size_t end = item.size();
  if (end > 0 && (item[end - 1] == '?' || item[end - 1] == '+')) --end;
  if (end < 3 || item[end - 1] != '}' || item[0] == '(') return 0;
  const std::size_t open = item.rfind('{', end - 1);
  if (open == std::string_view::npos || open == 0) return 0;
  if (open >= 2 && item[open - 2] == '\\' && std::strchr("xopPgkNu", item[open - 1]) != nullptr)
    return 0;
  std::size_t at = open + 1;
  if (at >= end || !is_digit(item[at])) return 0;
  const uint32_t minimum = read_number(item, &at);
  if (at < end && item[at] == ',') {
    ++at;
    read_number(item, &at);
  }
  return at + 1 == end ? minimum : 0;
}

/* (?<=, (?<! and their long names: the engine steps back over the
   longest lookbehind before it compares. */
bool is_lookbehind(std::string_view item) {
  for (const char *opening : {"(?<=", "(?<!", "(*plb:", "(*nlb:", "(*positive_lookbehind:",
                              "(*negative_lookbehind:"})
    if (item.compare(0, std::strlen(opening), opening) == 0) return true;
  return false;
}

/* The text of the item a callout stands before, or "" at the end. */
std::string_view item_text(const RegexCallBudget &budget, const pcre2_callout_block &block) {
  const std::size_t start = block.pattern_position;
  if (start >= budget.pattern.size() || block.next_item_length == 0) return std::string_view();
  return std::string_view(budget.pattern).substr(start, block.next_item_length);
}

ItemShape item_shape(const RegexCallBudget &budget, const pcre2_callout_block &block) {
  ItemShape shape;
  const std::string_view item = item_text(budget, block);
  if (item.empty()) return shape;
  const bool counted = item.back() == '}' ||
                       (item.size() > 1 && item[item.size() - 2] == '}');
  const bool may_refer = item.size() > 1 && (item[0] == '\\' || item[0] == '(') &&
                         std::strchr("123456789gk?*", item[1]) != nullptr;
  if (!counted && !may_refer) return shape;
  uint32_t capture_count = 0;
  pcre2_pattern_info(budget.code, PCRE2_INFO_CAPTURECOUNT, &capture_count);
  shape.lookbehind = is_lookbehind(item);
  read_back_reference(item, capture_count, &shape);
  if (!shape.back_reference) shape.min_count = counted_repeat_minimum(item);
  return shape;
}

PCRE2_SIZE capture_length(const pcre2_callout_block &block, uint32_t group) {
  if (group == 0 || group >= block.capture_top) return 0;
  const PCRE2_SIZE start = block.offset_vector[2 * group];
  const PCRE2_SIZE end = block.offset_vector[2 * group + 1];
  if (start == PCRE2_UNSET || end == PCRE2_UNSET || end < start) return 0;
  return end - start;
}

PCRE2_SIZE longest_capture(const pcre2_callout_block &block) {
  PCRE2_SIZE longest = 0;
  for (uint32_t group = 1; group < block.capture_top; ++group)
    longest = std::max(longest, capture_length(block, group));
  return longest;
}

/* The length of the capture a back-reference compares. */
PCRE2_SIZE referenced_length(const RegexCallBudget &budget, const pcre2_callout_block &block,
                             const ItemShape &shape) {
  if (shape.any_group) return longest_capture(block);
  uint32_t group = shape.group;
  if (!shape.name.empty()) {
    // No allocation here: the callout runs inside PCRE2, which an
    // exception must not cross.  PCRE2's names are at most 32 units long.
    char name[64];
    if (shape.name.size() >= sizeof name) return longest_capture(block);
    shape.name.copy(name, shape.name.size());
    name[shape.name.size()] = '\0';
    const int number =
        pcre2_substring_number_from_name(budget.code, reinterpret_cast<PCRE2_SPTR>(name));
    if (number <= 0) return longest_capture(block);  // not unique, or unknown
    group = static_cast<uint32_t>(number);
  }
  return capture_length(block, group);
}

/* The bytes the item compares before it can fail: never more than the
   subject has left (a back-reference longer than that fails at once, or
   at the subject's end). */
PCRE2_SIZE bytes_compared(const RegexCallBudget &budget, const pcre2_callout_block &block) {
  const ItemShape shape = item_shape(budget, block);
  const PCRE2_SIZE left = block.subject_length - block.current_position;
  if (shape.back_reference) return std::min(left, referenced_length(budget, block, shape));
  if (shape.lookbehind) {
    uint32_t longest = 0;
    pcre2_pattern_info(budget.code, PCRE2_INFO_MAXLOOKBEHIND, &longest);
    return std::min<PCRE2_SIZE>(longest, block.current_position);
  }
  return std::min<PCRE2_SIZE>(shape.min_count, left);
}

/* In UTF mode a class with characters beyond one byte is searched entry by
   entry for each such subject character: its weight is the bytes of its
   text that are not ASCII or are escapes.  Elsewhere a class is a table. */
uint64_t item_weight(const RegexCallBudget &budget, std::string_view item) {
  if (!budget.utf || item.empty() || item[0] != '[') return 1;
  uint64_t weight = 1;
  for (const char c : item)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\\') ++weight;
  return weight;
}

/* The most work the item may do before the next callout, per subject
   byte: a class compares each character with each of its entries (at most
   four per byte of its text, with the other cases), \X counts back over
   the regional indicators before each character, anything else passes
   over a character at a constant cost. */
uint64_t most_work_per_byte(const RegexCallBudget &budget, std::string_view item) {
  if (!budget.utf || item.empty()) return 1;
  if (item[0] == '[') return 4 * static_cast<uint64_t>(item.size());
  if (item.size() >= 2 && item[0] == '\\' && item[1] == 'X') return budget.subject_length + 1;
  return 1;
}

/* The CPU clock is read once the work the callouts since the last reading
   may have done reaches kWorkPerClockRead, and only after kCpuSecondsLimit
   of wall time: the thread cannot have used more CPU time before. */
bool over_cpu_limit(RegexCallBudget *budget, std::string_view item) {
  const uint64_t most = RegexCallBudget::kItemCost +
                        most_work_per_byte(*budget, item) * (budget->subject_length + 1);
  budget->work_since_clock += most;
  if (budget->work_since_clock < RegexCallBudget::kWorkPerClockRead) return false;
  budget->work_since_clock = 0;
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - budget->start.wall;
  if (wall.count() <= RegexCallBudget::kCpuSecondsLimit) return false;
  return thread_cpu_seconds() - budget->start.cpu_seconds > RegexCallBudget::kCpuSecondsLimit;
}

bool compiled_in_utf_mode(const pcre2_code *code) {
  uint32_t options = 0;
  if (code != nullptr) pcre2_pattern_info(code, PCRE2_INFO_ALLOPTIONS, &options);
  return (options & PCRE2_UTF) != 0;
}

}  // namespace

RegexCallBudget::Start RegexCallBudget::now() {
  return Start{thread_cpu_seconds(), std::chrono::steady_clock::now()};
}

RegexCallBudget::RegexCallBudget(const std::string &pattern_text, const pcre2_code *compiled,
                                 PCRE2_SIZE subject_bytes, const Start &call_start)
    : pattern(pattern_text),
      code(compiled),
      utf(compiled_in_utf_mode(compiled)),
      byte_cost(utf ? 2 : 1),
      subject_length(subject_bytes),
      start(call_start) {}

int spend_call_budget(pcre2_callout_block *block, void *data) {
  RegexCallBudget *budget = static_cast<RegexCallBudget *>(data);
  const std::string_view item = item_text(*budget, *block);
  const uint64_t weight = item_weight(*budget, item);
  const PCRE2_SIZE position = block->current_position;
  const PCRE2_SIZE moved = position > budget->paid_up_to ? position - budget->paid_up_to : 0;
  const PCRE2_SIZE compared = bytes_compared(*budget, *block);
  budget->paid_up_to = position + compared;
  const uint64_t cost = RegexCallBudget::kItemCost +
                        budget->byte_cost * (moved * budget->previous_weight + compared * weight);
  budget->previous_weight = weight;
  if (cost > budget->units_left || over_cpu_limit(budget, item)) return PCRE2_ERROR_MATCHLIMIT;
  budget->units_left -= cost;
  return 0;
}

}  // namespace tessarin
