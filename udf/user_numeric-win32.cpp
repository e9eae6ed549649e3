/*
** read_user_numeric() on Windows: the numpunct facet of a std::locale
** made for the call from the empty name.
*/
#include "user_numeric.h"

#include <locale>
#include <stdexcept>

bool read_user_numeric(NumericConventions *conventions) {
  try {
    const std::locale user("");
    const std::numpunct<char> &punct = std::use_facet<std::numpunct<char>>(user);
    conventions->decimal_point = std::string(1, punct.decimal_point());
    conventions->thousands_sep = std::string(1, punct.thousands_sep());
    conventions->grouping = punct.grouping();
  } catch (const std::runtime_error &) {
    return false;
  }
  return true;
}
