// The timestamp conversion of the Windows test stand-in for the client
// library agrees with the real client library on every day of the
// server's timestamp range (1 January 1 to 31 December 9999) and with
// times of day across the whole day.
#include "timestamp_calendar.h"

#include <gtest/gtest.h>
#include <ibase.h>

#include <cstring>

namespace {

// These are the day numbers of the first and last day counted from day 0, 17 November 1858.
// kTicksPerDay is 86400 seconds in ten-thousandths.
const int kFirstDay = -678575;  // 1 January 1
const int kLastDay = 2973483;   // 31 December 9999
const unsigned int kTicksPerDay = 864000000;

TEST(TimestampCalendar, DecodesEveryDayAsTheClientLibraryDoes) {
  int differences = 0;
  for (int day = kFirstDay; day <= kLastDay; ++day) {
    // The time varies with the day through a multiplier taken modulo a day's ticks, so the one
    // loop also covers the whole day. Unsigned arithmetic wraps for negative days, which is well
    // defined.
    const unsigned int time = static_cast<unsigned int>(day * 7919u) % kTicksPerDay;
    const ISC_TIMESTAMP moment{day, time};
    std::tm real, standin;
    std::memset(&real, 0x5A, sizeof real);
    isc_decode_timestamp(&moment, &real);
    timestamp_calendar::decode_timestamp(day, time, &standin);
    // Every difference is counted, but only the first five are reported.
    if (std::memcmp(&real, &standin, sizeof real) != 0 && ++differences <= 5)
      ADD_FAILURE() << "day " << day << ": " << real.tm_year + 1900 << "-" << real.tm_mon + 1
                    << "-" << real.tm_mday << " against " << standin.tm_year + 1900 << "-"
                    << standin.tm_mon + 1 << "-" << standin.tm_mday;
  }
  EXPECT_EQ(differences, 0);
}

TEST(TimestampCalendar, EncodesEveryDayAsTheClientLibraryDoes) {
  int differences = 0;
  for (int day = kFirstDay; day <= kLastDay; ++day) {
    std::tm record;
    timestamp_calendar::decode_timestamp(day, (static_cast<unsigned int>(day) * 104729u) % kTicksPerDay,
                                         &record);
    ISC_TIMESTAMP real;
    isc_encode_timestamp(&record, &real);
    int date = 0;
    unsigned int time = 0;
    timestamp_calendar::encode_timestamp(record, &date, &time);
    if ((real.timestamp_date != date || real.timestamp_time != time) && ++differences <= 5)
      ADD_FAILURE() << "day " << day << ": " << real.timestamp_date << "/" << real.timestamp_time
                    << " against " << date << "/" << time;
  }
  EXPECT_EQ(differences, 0);
}

// Day 0 is the epoch, a Wednesday and day of the year 320 counted from 0. Day 60369 is a leap day
// whose 5000 extra ticks, half a second, are dropped. The last case uses the day's last tick.
TEST(TimestampCalendar, KnownMoments) {
  const struct {
    int date;
    unsigned int time;
    int year, month, day, hour, minute, second, weekday, day_of_year;
  } cases[] = {
      {0, 0, 1858, 11, 17, 0, 0, 0, 3, 320},
      {60369, (13 * 3600 + 5 * 60 + 9) * 10000 + 5000, 2024, 2, 29, 13, 5, 9, 4, 59},
      {kFirstDay, 0, 1, 1, 1, 0, 0, 0, 1, 0},
      {kLastDay, kTicksPerDay - 1, 9999, 12, 31, 23, 59, 59, 5, 364},
  };
  for (const auto &c : cases) {
    std::tm record;
    timestamp_calendar::decode_timestamp(c.date, c.time, &record);
    EXPECT_EQ(record.tm_year + 1900, c.year) << c.date;
    EXPECT_EQ(record.tm_mon + 1, c.month) << c.date;
    EXPECT_EQ(record.tm_mday, c.day) << c.date;
    EXPECT_EQ(record.tm_hour, c.hour) << c.date;
    EXPECT_EQ(record.tm_min, c.minute) << c.date;
    EXPECT_EQ(record.tm_sec, c.second) << c.date;
    EXPECT_EQ(record.tm_wday, c.weekday) << c.date;
    EXPECT_EQ(record.tm_yday, c.day_of_year) << c.date;
  }
}

}  // namespace
