/*
** read_leading_number(text) reads one floating-point number from the
** start of a zero-terminated text exactly as a formatted extraction
** (operator>> into a double) from a string stream in the classic "C"
** locale reads it:
**
**   - leading white space (" \t\n\v\f\r") is skipped; a text of only
**     white space reads as 0;
**   - the characters taken are, in this order: an optional "+" or "-",
**     digits with at most one ".", and after at least one digit an
**     optional "e" or "E" with an optional "+" or "-" and digits; the
**     first character that does not fit ends the number;
**   - when the characters taken do not form a whole number ("", "-",
**     ".", "1e", "1e+") the value is 0; a number beyond the range of a
**     double reads as the largest double of its sign; otherwise it is
**     the nearest double, as strtod() rounds.
**
** The process-wide locale is neither read nor changed.  Throws
** std::bad_alloc when memory is exhausted.
*/
#ifndef TESSARIN_LEADING_NUMBER_H
#define TESSARIN_LEADING_NUMBER_H

namespace tessarin {

double read_leading_number(const char *text);

}  // namespace tessarin

#endif
