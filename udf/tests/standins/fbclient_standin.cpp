/*
** Test stand-in for the client library fbclient.dll on Windows, where the
** tests run without a Firebird installation: the two timestamp functions
** the module and its tests call.  The conversion is that of
** timestamp_calendar.h, which a Linux test holds to the real client
** library over the whole timestamp range.
*/
#include <ibase.h>

#include "timestamp_calendar.h"

extern "C" {

__declspec(dllexport) void ISC_EXPORT isc_decode_timestamp(const ISC_TIMESTAMP *moment, void *record) {
  timestamp_calendar::decode_timestamp(moment->timestamp_date, moment->timestamp_time,
                                       static_cast<std::tm *>(record));
}

__declspec(dllexport) void ISC_EXPORT isc_encode_timestamp(const void *record, ISC_TIMESTAMP *moment) {
  int date = 0;
  unsigned int time = 0;
  timestamp_calendar::encode_timestamp(*static_cast<const std::tm *>(record), &date, &time);
  moment->timestamp_date = date;
  moment->timestamp_time = time;
}

}  // extern "C"
