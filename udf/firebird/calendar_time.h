/*
** calendar_time_of(moment) is the calendar time of a server timestamp, as
** the client library's decoder gives it: a record cleared first (so that
** tm_gmtoff and tm_zone, where the C library has them, are zero: the
** decoder does not touch them, and %z and %Z read them), then decoded by
** isc_decode_timestamp().  Both modules hand it to the cores, which take
** calendar time and know nothing of the server.
*/
#ifndef TESSARIN_FIREBIRD_CALENDAR_TIME_H
#define TESSARIN_FIREBIRD_CALENDAR_TIME_H

#include <ibase.h>

#include <ctime>

namespace tessarin_firebird {

inline std::tm calendar_time_of(const ISC_TIMESTAMP &moment) {
  std::tm record{};
  isc_decode_timestamp(&moment, &record);
  return record;
}

}  // namespace tessarin_firebird

#endif
