/*
** Numbers written the way the C library's printf() writes them in the
** classic "C" locale, without touching any locale.
**
**   append_fixed(out, value, decimals)    appends printf("%.*f") of value:
**       an optional "-" (also for a negative value that rounds to zero,
**       and for -0.0), the integer digits, and when decimals > 0 a "." and
**       exactly that many digits, rounded to nearest as printf rounds.
**       A negative decimals value means six decimals.
**   append_general(out, value, precision) appends printf("%.*g") of value
**       (precision 0 counts as 1, a negative one as 6).
**
**   append_integer(out, value)            appends printf("%lld") of value.
**
**   append_fixed_scaled(out, whole, binary_exponent)
**   append_general_scaled(out, whole, binary_exponent, precision)
**       append printf("%.0f") and printf("%.*g") of the exact number
**       |whole| * 2^binary_exponent, for a finite whole number `whole` and
**       0 <= binary_exponent <= 64: a number that may lie beyond the
**       largest double (the whole degrees of the largest angles), written
**       digit for digit as a double of unbounded range would be.
**
** The first two write "inf", "-inf", "nan" and "-nan" for the values that are not
** finite, like printf.  All throw std::bad_alloc when out cannot grow.
*/
#ifndef TESSARIN_NUMBER_TEXT_H
#define TESSARIN_NUMBER_TEXT_H

#include <string>

namespace tessarin {

void append_fixed(std::string &out, double value, int decimals);
void append_general(std::string &out, double value, int precision);
void append_integer(std::string &out, long long value);
void append_fixed_scaled(std::string &out, double whole, int binary_exponent);
void append_general_scaled(std::string &out, double whole, int binary_exponent,
                           int precision);

}  // namespace tessarin

#endif
