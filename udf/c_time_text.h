/*
** append_c_time(out, format, record) appends to out the text that the C
** library's strftime() writes for the format and the calendar-time record
** in the classic "C" locale (English names, AM/PM), whatever the
** process-wide locale.  The format is a zero-terminated text without a
** lone "%" at its end.  Any length of output is written whole; throws
** std::bad_alloc when memory runs out.  (c_time_text.cpp)
**
** strftime_in_c_locale(buffer, size, format, record) is strftime() in a
** "C" locale object made for the call: the length written, or 0 when the
** text does not fit (or is empty).  One implementation per platform:
** c_time_text-posix.cpp (strftime_l) and c_time_text-win32.cpp
** (_strftime_l).
*/
#ifndef TESSARIN_C_TIME_TEXT_H
#define TESSARIN_C_TIME_TEXT_H

#include <cstddef>
#include <ctime>
#include <string>

void append_c_time(std::string &out, const char *format, const std::tm &record);

std::size_t strftime_in_c_locale(char *buffer, std::size_t size,
                                 const char *format, const std::tm &record);

#endif
