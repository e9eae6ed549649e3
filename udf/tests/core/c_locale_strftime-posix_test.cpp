// The "C" locale time writer of the Windows build (c_locale_strftime.h),
// held to the C library's own strftime_l() in a "C" locale object: every
// conversion the writer handles, on every day of a whole 400-year cycle of
// the calendar, every day of years far before and after it, every second
// of a day, and a fixed zone handed in for %z and %Z.  The one conversion
// whose text the C standard leaves to the C library, %c, is held to the
// form the writer gives it: the C library's "%x %X".
#include "c_locale_strftime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <locale.h>
#include <string>
#include <time.h>
#include <vector>

namespace {

const char kConversions[] = "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";

// The zone of a test record is the one its own fields name, as the C
// library's strftime() reads them.
long record_minutes_east(const std::tm &record) {
  return static_cast<long>(record.tm_gmtoff / 60);
}
void append_record_zone_name(std::string &out, const std::tm &record) {
  out += record.tm_zone;
}
const tessarin::RecordZone kRecordZone = {record_minutes_east, append_record_zone_name};

class CLocaleStrftime : public ::testing::Test {
 protected:
  void SetUp() override {
    c_locale_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    ASSERT_NE(static_cast<locale_t>(0), c_locale_);
  }
  void TearDown() override {
    if (c_locale_ != static_cast<locale_t>(0)) freelocale(c_locale_);
  }

  std::string library_text(const std::string &format, const std::tm &record) const {
    std::vector<char> buffer(64 * format.size() + 64);
    const std::size_t n = strftime_l(buffer.data(), buffer.size(), format.c_str(), &record, c_locale_);
    return std::string(buffer.data(), n);
  }

  static std::string writer_text(const std::string &format, const std::tm &record) {
    std::vector<char> buffer(64 * format.size() + 64);
    const std::size_t n =
        tessarin::c_locale_strftime(buffer.data(), buffer.size(), format.c_str(), record, kRecordZone);
    return std::string(buffer.data(), n);
  }

  // Each conversion of `conversions` on the record, the writer against the
  // C library; a difference is reported with the conversion and the date,
  // the first few of them in full.
  void expect_same_texts(const std::tm &record, const char *conversions = kConversions) {
    std::string writer_format, library_format;
    for (const char *c = conversions; *c != '\0'; ++c) {
      writer_format += std::string("%") + *c + '\x1f';
      library_format += (*c == 'c' ? std::string("%x %X") : std::string("%") + *c) + '\x1f';
    }
    const std::string written = writer_text(writer_format, record);
    const std::string expected = library_text(library_format, record);
    if (written == expected) return;
    std::size_t w = 0, e = 0;
    for (const char *c = conversions; *c != '\0'; ++c) {
      const std::size_t w_end = written.find('\x1f', w), e_end = expected.find('\x1f', e);
      const std::string mine = written.substr(w, w_end - w), theirs = expected.substr(e, e_end - e);
      if (mine != theirs && ++differences_ <= 10)
        ADD_FAILURE() << "%" << *c << " of " << record.tm_year + 1900LL << "-" << record.tm_mon + 1
                      << "-" << record.tm_mday << " " << record.tm_hour << ":" << record.tm_min
                      << ":" << record.tm_sec << " (weekday " << record.tm_wday << ", day "
                      << record.tm_yday << "): \"" << mine << "\", the C library \"" << theirs
                      << "\"";
      w = w_end + 1;
      e = e_end + 1;
    }
  }

  locale_t c_locale_ = static_cast<locale_t>(0);
  long differences_ = 0;
};

// Days from 1 January 1970 to the given date of the proleptic Gregorian
// calendar (H. Hinnant's days_from_civil).
long long days_from_civil(long long year, int month, int day) {
  year -= month <= 2;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long year_of_era = year - era * 400;
  const long long day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

// The C library's own record of a day and a second of it (UTC), its zone
// fields then set to the given offset and name.
std::tm record_at(long long day, long second_of_day, long gmtoff = 0, const char *zone = "UTC") {
  const time_t moment = static_cast<time_t>(day * 86400 + second_of_day);
  std::tm record;
  EXPECT_NE(nullptr, gmtime_r(&moment, &record)) << day;
  record.tm_gmtoff = gmtoff;
  record.tm_zone = zone;
  return record;
}

struct Zone {
  long gmtoff;
  const char *name;
};
const Zone kZones[] = {{0, "UTC"},         {3600, "CET"},        {7200, "CEST"},
                       {-18000, "EST"},    {-14400, "EDT"},      {19800, "IST"},
                       {20700, "+0545"},   {-9000, "NDT"},       {50400, "+14"},
                       {-43200, "-12"},    {34200, "ACST"},      {-3600, "-01"}};

TEST_F(CLocaleStrftime, EveryConversionOnEveryDayOfA400YearCycle) {
  // 2000 to 2399: every weekday of every day of the year, every length of
  // year and both ends of every ISO week-based year recur in this cycle.
  const long long first = days_from_civil(2000, 1, 1), last = days_from_civil(2399, 12, 31);
  for (long long day = first; day <= last && differences_ <= 10; ++day) {
    const Zone &zone = kZones[day % (sizeof kZones / sizeof kZones[0])];
    expect_same_texts(record_at(day, static_cast<long>(day * 7919 % 86400), zone.gmtoff, zone.name));
  }
  EXPECT_EQ(0, differences_);
}

TEST_F(CLocaleStrftime, EveryConversionOnEveryDayOfYearsFarFromNow) {
  // The first years of the calendar, the years before it (the year 0 is
  // 1 BC), centuries, the ends of the server's range (1 to 9999), years
  // of five and more digits, and the largest years whose ISO week-based
  // year the C library still writes exactly (in the year INT_MAX it
  // overflows at the last days of December, an int of its own).
  const long long years[] = {1,           2,        3,          4,          5,          99,
                             100,         101,      399,        400,        401,        999,
                             1000,        1582,     1600,       1700,       1800,       1858,
                             1899,        1900,     1969,       1970,       2100,       9998,
                             9999,        10000,    10001,      12345,      99999,      100000,
                             5881610,     INT_MAX - 1,
                             0,           -1,       -2,         -3,         -4,         -99,
                             -100,        -101,     -399,       -400,       -401,       -1000,
                             -9999,       -10000,   -5877641,   INT_MIN + 1900LL};
  for (long long year : years) {
    const long long first = days_from_civil(year, 1, 1), last = days_from_civil(year, 12, 31);
    for (long long day = first; day <= last && differences_ <= 10; ++day)
      expect_same_texts(record_at(day, static_cast<long>((day * 104729 % 86400 + 86400) % 86400)));
  }
  EXPECT_EQ(0, differences_);
}

TEST_F(CLocaleStrftime, TimeConversionsOnEverySecondOfADay) {
  const long long day = days_from_civil(2024, 2, 29);
  for (long second = 0; second < 86400 && differences_ <= 10; ++second)
    expect_same_texts(record_at(day, second), "HIMSprRTXcpn%");
  EXPECT_EQ(0, differences_);
}

TEST_F(CLocaleStrftime, ZoneConversionsForEveryQuarterHourOffset) {
  const long long day = days_from_civil(2024, 7, 1);
  for (long quarters = -14 * 4; quarters <= 14 * 4; ++quarters)
    expect_same_texts(record_at(day, 45296, quarters * 900, "ZONE"), "zZ");
  EXPECT_EQ(0, differences_);
}

TEST_F(CLocaleStrftime, TextAroundConversionsAndTheEndsOfTheFormat) {
  // Plain text, "%%" pairs, a lone "%" at the end and conversion letters
  // that neither knows (copied with their "%" by both).
  const std::tm record = record_at(days_from_civil(2024, 2, 29), 47109);
  for (const char *format :
       {"", "plain text", "%", "100%", "%%", "%%%", "a%%b%", "[%Y-%m-%d]%n%t(%a)",
        "%Q", "x%Jy%i", "\xc3\xa9 %B \xc3\xa9", "%H%M%S%%%p%"}) {
    EXPECT_EQ(library_text(format, record), writer_text(format, record)) << "\"" << format << "\"";
  }
}

TEST_F(CLocaleStrftime, TextThatDoesNotFitGivesZeroAsTheLibraryGives) {
  const std::tm record = record_at(days_from_civil(2024, 2, 29), 47109);
  const char format[] = "%A, %d %B %Y %T";
  const std::size_t length = library_text(format, record).size();
  ASSERT_GT(length, 10u);
  for (std::size_t size = 0; size <= length + 2; ++size) {
    std::vector<char> mine(size + 1, '#'), theirs(size + 1, '#');
    const std::size_t n = tessarin::c_locale_strftime(mine.data(), size, format, record, kRecordZone);
    EXPECT_EQ(strftime_l(theirs.data(), size, format, &record, c_locale_), n) << size;
    if (n > 0) {
      EXPECT_EQ(std::string(theirs.data(), n + 1), std::string(mine.data(), n + 1)) << size;
    }
    EXPECT_EQ('#', mine[size]) << "wrote past " << size << " bytes";
  }
}

}  // namespace
