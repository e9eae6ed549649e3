/*
** localize_fixed(): contract in localized_number.h.
*/
#include "localized_number.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

namespace tessarin {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/* The width of the group of integer digits at index from the right (0
   the rightmost), 0 when the grouping ends before it: the grouping's
   sizes in turn, its last one repeating, a size <= 0 or CHAR_MAX ending
   it. */
std::size_t group_width(const std::string &grouping, std::size_t index) {
  const char size = grouping[std::min(index, grouping.size() - 1)];
  if (size == CHAR_MAX) return 0;
  const signed char width = static_cast<signed char>(size);
  return width <= 0 ? 0 : static_cast<std::size_t>(width);
}

/* How many groups of the grouping's widths stand right of the leftmost
   group (possibly short, or all of them) of n integer digits. */
std::size_t groups_right_of_first(std::size_t n, const std::string &grouping) {
  std::size_t groups = 0;
  for (std::size_t left = n;; ++groups) {
    const std::size_t width = group_width(grouping, groups);
    if (width == 0 || left <= width) return groups;
    left -= width;
  }
}

char *put(char *to, const char *from, std::size_t n) {
  std::memcpy(to, from, n);
  return to + n;
}

/* The n integer digits at digits into to, with groups groups right of the
   first, each after the separator; the end of what was written. */
char *put_grouped(char *to, const char *digits, std::size_t n, std::size_t groups,
                  const NumericConventions &conventions) {
  std::size_t first = n;
  for (std::size_t i = 0; i < groups; ++i) first -= group_width(conventions.grouping, i);
  to = put(to, digits, first);
  digits += first;
  while (groups-- > 0) {
    const std::size_t width = group_width(conventions.grouping, groups);
    to = put(to, conventions.thousands_sep.data(), conventions.thousands_sep.size());
    to = put(to, digits, width);
    digits += width;
  }
  return to;
}

}  // namespace

/* Written into a text of its final size at once. */
std::string localize_fixed(const std::string &plain,
                           const NumericConventions &conventions) {
  const std::size_t sign = (!plain.empty() && plain[0] == '-') ? 1 : 0;
  const bool number = plain.size() > sign && is_digit(plain[sign]);
  if (!number) return plain;
  std::size_t point = plain.find('.');
  if (point == std::string::npos) point = plain.size();
  const std::size_t digits = point - sign;
  const bool grouped = !conventions.thousands_sep.empty() && !conventions.grouping.empty();
  const std::size_t groups = grouped ? groups_right_of_first(digits, conventions.grouping) : 0;
  const std::size_t decimals = point < plain.size() ? plain.size() - point - 1 : 0;

  std::string out(sign + digits + groups * conventions.thousands_sep.size() +
                      (point < plain.size() ? conventions.decimal_point.size() + decimals : 0),
                  '\0');
  char *to = put(&out[0], plain.data(), sign);
  to = put_grouped(to, plain.data() + sign, digits, groups, conventions);
  if (point < plain.size()) {
    to = put(to, conventions.decimal_point.data(), conventions.decimal_point.size());
    put(to, plain.data() + point + 1, decimals);
  }
  return out;
}

}  // namespace tessarin
