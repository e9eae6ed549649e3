/*
** localize_fixed(): contract in localized_number.h.
*/
#include "localized_number.h"

#include <climits>
#include <cstddef>
#include <vector>

namespace tessarin {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/* Sizes of the groups of n integer digits, the leftmost (possibly short
   or whole) group first. */
std::vector<std::size_t> group_sizes(std::size_t n, const std::string &grouping) {
  std::vector<std::size_t> from_right;
  std::size_t index = 0;
  std::size_t left = n;
  for (;;) {
    if (grouping[index] == CHAR_MAX) break;
    const signed char size = static_cast<signed char>(grouping[index]);
    if (size <= 0) break;
    const std::size_t width = static_cast<std::size_t>(size);
    if (left <= width) break;
    from_right.push_back(width);
    left -= width;
    if (index + 1 < grouping.size()) ++index;
  }
  std::vector<std::size_t> sizes(1, left);
  sizes.insert(sizes.end(), from_right.rbegin(), from_right.rend());
  return sizes;
}

}  // namespace

std::string localize_fixed(const std::string &plain,
                           const NumericConventions &conventions) {
  const std::size_t sign = (!plain.empty() && plain[0] == '-') ? 1 : 0;
  const bool number = plain.size() > sign && is_digit(plain[sign]);
  if (!number) return plain;
  std::size_t point = plain.find('.');
  if (point == std::string::npos) point = plain.size();

  std::string out(plain, 0, sign);
  out.reserve(plain.size() + plain.size() / 2 * conventions.thousands_sep.size() +
              conventions.decimal_point.size());
  if (conventions.thousands_sep.empty() || conventions.grouping.empty()) {
    out.append(plain, sign, point - sign);
  } else {
    std::size_t at = sign;
    bool first = true;
    for (const std::size_t size : group_sizes(point - sign, conventions.grouping)) {
      if (!first) out += conventions.thousands_sep;
      out.append(plain, at, size);
      at += size;
      first = false;
    }
  }
  if (point < plain.size()) {
    out += conventions.decimal_point;
    out.append(plain, point + 1, std::string::npos);
  }
  return out;
}

}  // namespace tessarin
