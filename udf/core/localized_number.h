/*
** localize_fixed(plain, conventions) rewrites a fixed-point text written
** in the "C" conventions (append_fixed() of number_text.h) under other
** numeric conventions, as a stream imbued with a locale of those
** conventions writes it:
**
**   - the "." becomes conventions.decimal_point;
**   - when both thousands_sep and grouping are non-empty and the text is
**     a number (not "inf", "nan" and their negative forms), the integer
**     digits are split into groups by the grouping, counted from the
**     right, with thousands_sep between them; a leading "-" stays first.
**
** Separators are written whole, whatever their length in bytes.  Throws
** std::bad_alloc when memory is exhausted.
*/
#ifndef TESSARIN_LOCALIZED_NUMBER_H
#define TESSARIN_LOCALIZED_NUMBER_H

#include "platform.h"

#include <string>

namespace tessarin {

std::string localize_fixed(const std::string &plain,
                           const NumericConventions &conventions);

}  // namespace tessarin

#endif
