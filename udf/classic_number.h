/*
** classic_atof(text) reads a number from the start of a zero-terminated
** text the way the C library's atof() does in the classic "C" locale:
** leading white space is skipped, the longest leading run that forms a
** number is read ("." as the decimal point) and the rest is ignored; a
** text that holds no number reads as 0.  It never consults or changes the
** process-wide locale.  One implementation per platform:
** classic_number-posix.cpp and classic_number-win32.cpp.
*/
#ifndef TESSARIN_CLASSIC_NUMBER_H
#define TESSARIN_CLASSIC_NUMBER_H

double classic_atof(const char *text);

#endif
