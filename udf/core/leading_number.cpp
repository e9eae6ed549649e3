/*
** read_leading_number(): contract in leading_number.h.  The characters
** that the extraction would take are gathered first (leading zeros are
** kept to one), then converted whole by classic_strtod().
*/
#include "leading_number.h"

#include "platform.h"

#include <cstddef>
#include <limits>
#include <string>

namespace tessarin {

namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_sign(char c) { return c == '+' || c == '-'; }

/* The characters an extraction takes, kept on the stack while they are
   few (the usual case) and in a string beyond that. */
class Taken {
 public:
  void push(char c) {
    if (size_ + 1 < sizeof small_) {
      small_[size_] = c;
    } else {
      if (large_.empty()) large_.assign(small_, size_);
      large_ += c;
    }
    ++size_;
  }
  std::size_t size() const { return size_; }
  const char *c_str() {
    if (!large_.empty()) return large_.c_str();
    small_[size_] = '\0';
    return small_;
  }

 private:
  char small_[128];
  std::size_t size_ = 0;
  std::string large_;
};

/* The characters an extraction in the "C" locale takes from p. */
void gather(const char *p, Taken &taken) {
  if (is_sign(*p)) taken.push(*p++);
  bool mantissa = false;
  while (*p == '0') {
    if (!mantissa) taken.push('0');
    mantissa = true;
    ++p;
  }
  bool point = false;
  bool exponent = false;
  for (;;) {
    const char c = *p;
    if (is_digit(c)) {
      taken.push(c);
      mantissa = true;
    } else if (c == '.' && !point && !exponent) {
      taken.push('.');
      point = true;
    } else if ((c == 'e' || c == 'E') && !exponent && mantissa) {
      taken.push('e');
      exponent = true;
      if (is_sign(p[1])) {
        taken.push(p[1]);
        ++p;
      }
    } else {
      break;
    }
    ++p;
  }
}

}  // namespace

double read_leading_number(const char *text) {
  while (is_space(*text)) ++text;
  if (*text == '\0') return 0.0;
  Taken taken;
  gather(text, taken);
  std::size_t used = 0;
  const double value = classic_strtod(taken.c_str(), &used);
  if (used == 0 || used != taken.size()) return 0.0;
  const double largest = std::numeric_limits<double>::max();
  if (value > largest) return largest;
  if (value < -largest) return -largest;
  return value;
}

}  // namespace tessarin
