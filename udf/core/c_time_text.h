/*
** append_c_time(out, format, record, encoding) appends to out the text
** that the C library's strftime() writes for the format and the
** calendar-time record in the classic "C" locale (English names, AM/PM),
** whatever the process-wide locale: strftime_in_c_locale() of platform.h,
** into room that grows until the text fits, with the zone's name (%Z) in
** the encoding asked for.  The format is a zero-terminated text without a
** lone "%" at its end.  Any length of output is written whole; throws
** std::bad_alloc when memory runs out.
*/
#ifndef TESSARIN_C_TIME_TEXT_H
#define TESSARIN_C_TIME_TEXT_H

#include "platform.h"

#include <ctime>
#include <string>

namespace tessarin {

void append_c_time(std::string &out, const char *format, const std::tm &record,
                   TextEncoding encoding);

}  // namespace tessarin

#endif
