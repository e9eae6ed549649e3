/*
** The server's timestamp form and the calendar, for the test stand-in of
** the client library (fbclient_standin.cpp) and for the test that holds
** that stand-in to the real client library.
**
** decode_timestamp(moment, record) fills the whole record from a
** timestamp: the date part counts days from 17 November 1858, the time
** part ten-thousandths of a second since midnight (dropped below the
** second).  Every field it does not set (daylight-saving flag, and where
** the C library has them the time-zone offset and name) is zero.
** encode_timestamp(record, moment) is the inverse for a record of a valid
** date and time of day; weekday and day of the year are not read.
**
** The date arithmetic is the Gregorian day-number conversion of
** Fliegel and Van Flandern over the proleptic calendar.
*/
#ifndef TESSARIN_TESTS_TIMESTAMP_CALENDAR_H
#define TESSARIN_TESTS_TIMESTAMP_CALENDAR_H

#include <cstring>
#include <ctime>

namespace timestamp_calendar {

/* Day number of 17 November 1858 counted from 1 March of the year 0. */
const long kEpochDays = 678881;

inline bool is_leap(long year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

inline void decode_timestamp(int date, unsigned int time, std::tm *record) {
  std::memset(record, 0, sizeof *record);
  long days = static_cast<long>(date) + kEpochDays;  // from 1 March of year 0
  const long era = days / 146097;
  long rest = days - era * 146097;  // day of the 400-year era
  const long year_of_era = (rest - rest / 1460 + rest / 36524 - rest / 146096) / 365;
  const long day_of_year = rest - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long month_from_march = (5 * day_of_year + 2) / 153;  // 0 = March
  const long day = day_of_year - (153 * month_from_march + 2) / 5 + 1;
  const long month = month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
  const long year = era * 400 + year_of_era + (month <= 2 ? 1 : 0);

  static const int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  record->tm_year = static_cast<int>(year - 1900);
  record->tm_mon = static_cast<int>(month - 1);
  record->tm_mday = static_cast<int>(day);
  record->tm_yday = kDaysBefore[month - 1] + static_cast<int>(day) - 1 +
                    (month > 2 && is_leap(year) ? 1 : 0);
  // 17 November 1858 was a Wednesday.
  record->tm_wday = static_cast<int>(((static_cast<long>(date) + 3) % 7 + 7) % 7);

  const unsigned int seconds = time / 10000;
  record->tm_hour = static_cast<int>(seconds / 3600);
  record->tm_min = static_cast<int>(seconds / 60 % 60);
  record->tm_sec = static_cast<int>(seconds % 60);
}

inline void encode_timestamp(const std::tm &record, int *date, unsigned int *time) {
  long year = record.tm_year + 1900L;
  const long month = record.tm_mon + 1L;
  if (month <= 2) --year;
  const long era = year / 400;
  const long year_of_era = year - era * 400;
  const long month_from_march = month > 2 ? month - 3 : month + 9;
  const long day_of_year = (153 * month_from_march + 2) / 5 + record.tm_mday - 1;
  const long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  *date = static_cast<int>(era * 146097 + day_of_era - kEpochDays);
  *time = static_cast<unsigned int>(((record.tm_hour * 60 + record.tm_min) * 60 + record.tm_sec) * 10000);
}

}  // namespace timestamp_calendar

#endif
