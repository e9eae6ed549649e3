// What the engines differ in, through both modules, on each engine the
// build registers (udf/cmake/test_engines.cmake):
//   - the engine that answers is that of the registration: the release of
//     the kit whose client library the process loaded (a folder named
//     SYSTEM-VERSION), or Debian's 3.0 for Debian's client library;
//   - CURRENT_TIMESTAMP, a TIMESTAMP WITH TIME ZONE from Firebird 4 on,
//     is taken by format_time's TIMESTAMP argument as the local time the
//     engine's own cast to TIMESTAMP gives.
#include "engine_fixture.h"
#include "engine_host.h"

#include <regex>
#include <string>

namespace tessarin_test {
namespace {

class EngineVersionsTest : public EngineTest {};

// The release named by the kit folder around the client library, or
// Debian's "3.0." where the library is not in a kit.
std::string expected_release() {
  const std::string client = loaded_client_library().generic_string();
  std::smatch match;
  static const std::regex kKit("-([0-9]+\\.[0-9]+\\.[0-9]+)/");
  if (std::regex_search(client, match, kKit)) return match[1].str();
  return "3.0.";
}

TEST_F(EngineVersionsTest, TheEngineIsTheOneOfTheLoadedClientLibrary) {
  const SqlValue version =
      Value("select rdb$get_context('SYSTEM', 'ENGINE_VERSION') from rdb$database");
  ASSERT_FALSE(version.is_null);
  EXPECT_EQ(version.bytes.rfind(expected_release(), 0), 0u)
      << "engine " << version.bytes << ", client library "
      << loaded_client_library().string();
}

TEST_F(EngineVersionsTest, FormatTimeTakesCurrentTimestampAsTheLocalTime) {
  const SqlRow row = Row(
      "select format_time(current_timestamp, '%Y-%m-%d %H:%M:%S'),"
      " udr_format_time(current_timestamp, '%Y-%m-%d %H:%M:%S'),"
      " cast(cast(current_timestamp as timestamp) as varchar(30)),"
      " format_time(localtimestamp, '%Y-%m-%d %H:%M:%S')"
      " from rdb$database");
  ASSERT_EQ(row.size(), 4u);
  const std::string engine_text = row[2].bytes.substr(0, 19);
  EXPECT_EQ(row[0].bytes, engine_text);
  EXPECT_EQ(row[1].bytes, engine_text);
  EXPECT_EQ(row[3].bytes, engine_text);
}

}  // namespace
}  // namespace tessarin_test
