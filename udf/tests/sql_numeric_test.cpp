// The numeric families through SQL: the shipped declarations, run in the
// embedded engine, give the same results as the direct calls.
#include "engine_fixture.h"

#include <cmath>

namespace tessarin_test {
namespace {

class SqlNumericTest : public EngineTest {};

TEST_F(SqlNumericTest, PercentagesAnswerFromSql) {
  const SqlRow row = Row(
      "select percent_change(200, 150), percent_change(8, 9),"
      " percent_change(-8, -9), percent_difference(100, 50),"
      " percent_difference(-100, -50), percent_ratio(1, 3)"
      " from rdb$database");
  ASSERT_EQ(row.size(), 6u);
  // The expected values are whole numbers in column order, and each column must be non-NULL and
  // equal to its value exactly.
  const double expected[] = {25, 13, -12, 67, 67, 100};
  for (std::size_t i = 0; i < row.size(); ++i) {
    EXPECT_FALSE(row[i].is_null) << "column " << i;
    EXPECT_EQ(row[i].number, expected[i]) << "column " << i;
  }
}

TEST_F(SqlNumericTest, InfiniteResultIsAnErrorAndTheConnectionStaysUsable) {
  // The engine refuses each of these non-finite results with its own message. The last query
  // checks that the same connection still answers after both errors.
  EXPECT_NE(Error("select percent_change(0, 5) from rdb$database")
                .find("Floating point overflow in result from UDF"),
            std::string::npos);
  EXPECT_NE(Error("select percent_change(0, 0) from rdb$database")
                .find("Invalid floating point value returned by UDF"),
            std::string::npos);
  EXPECT_EQ(Value("select percent_change(200, 150) from rdb$database").number, 25);
}

TEST_F(SqlNumericTest, AngleTextsCarryTheDegreeByte) {
  const SqlRow row = Row(
      "select format_angle(-0.25), format_latitude(1.5), format_longitude(-0.25)"
      " from rdb$database");
  ASSERT_EQ(row.size(), 3u);
  // The degree sign is the single byte 0xB0, not its UTF-8 form. The literal is split after it
  // because a hex escape would otherwise take in the digits that follow, such as "19" or "56".
  EXPECT_EQ(row[0].bytes, "-14\xB0" "19'26.2016\"");
  EXPECT_EQ(row[1].bytes, "85\xB0" "56'37.209\"N");
  EXPECT_EQ(row[2].bytes, "14\xB0" "19'26.202\"W");
}

}  // namespace
}  // namespace tessarin_test
