/*
** classic_atof(text) reads a number from the start of a zero-terminated
** text the way the C library's atof() does in the classic "C" locale:
** leading white space is skipped, the longest leading run that forms a
** number is read ("." as the decimal point) and the rest is ignored; a
** text that holds no number reads as 0.  It never consults or changes the
** process-wide locale.
**
** classic_strtod(text, used) converts a number at the start of text like
** strtod() in the classic "C" locale, stores in *used how many characters
** it took (0 when no number begins the text) and returns its value; a
** number out of range gives an infinity or the underflowed value, as
** strtod() gives them.
**
** Neither function consults or changes the process-wide locale; each
** makes its "C" locale object for the call.  One implementation per
** platform: classic_number-posix.cpp and classic_number-win32.cpp.
*/
#ifndef TESSARIN_CLASSIC_NUMBER_H
#define TESSARIN_CLASSIC_NUMBER_H

#include <cstddef>

double classic_atof(const char *text);
double classic_strtod(const char *text, std::size_t *used);

#endif
