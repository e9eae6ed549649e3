/*
** strftime_in_c_locale() (platform.h) on Windows: c_locale_strftime()
** (c_locale_strftime.h) writes every conversion, since the C runtime of
** the system (msvcrt.dll) has no strftime_l, knows none of the conversions
** that C99 added, and writes names in the process-wide locale.  The zone
** is the local time zone: %z its offset from UTC, standard or daylight
** time by the record's daylight-saving flag (GetTimeZoneInformation); %Z
** its name, in UTF-8 that zone's standard or daylight name (in UTF-16 from
** GetTimeZoneInformation), in the ANSI code page as the runtime's
** strftime() writes it.
*/
#include "platform.h"

#include "c_locale_strftime.h"
#include "utf16-win32.h"

#include <windows.h>

#include <cwchar>
#include <string>

namespace tessarin {

namespace {

long local_minutes_east(const std::tm &t) {
  TIME_ZONE_INFORMATION zone;
  long bias = 0;  // minutes west of UTC
  if (GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID)
    bias = zone.Bias + (t.tm_isdst > 0 ? zone.DaylightBias : zone.StandardBias);
  return -bias;
}

void append_local_zone_name(std::string &out, const std::tm &t) {
  char text[256];
  const std::size_t n = std::strftime(text, sizeof text, "%Z", &t);
  out.append(text, n);
}

void append_local_zone_name_utf8(std::string &out, const std::tm &t) {
  TIME_ZONE_INFORMATION zone;
  if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return;
  const wchar_t *name = t.tm_isdst > 0 ? zone.DaylightName : zone.StandardName;
  out += utf16_to_utf8(name, wcsnlen(name, sizeof zone.StandardName / sizeof(wchar_t)));
}

const RecordZone kLocalZone = {local_minutes_east, append_local_zone_name};
const RecordZone kLocalZoneUtf8 = {local_minutes_east, append_local_zone_name_utf8};

}  // namespace

std::size_t strftime_in_c_locale(char *buffer, std::size_t size, const char *format,
                                 const std::tm &record, TextEncoding encoding) {
  return c_locale_strftime(buffer, size, format, record,
                           encoding == TextEncoding::utf8 ? kLocalZoneUtf8 : kLocalZone);
}

}  // namespace tessarin
