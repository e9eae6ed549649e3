// The example of every declared function (udf/function_examples.txt)
// through SQL, in both modules: the legacy function answers the example's
// answer, and so does its UDR twin (udr_NAME; a BOOLEAN there where the
// legacy answer is 1 or 0).
#include "engine_fixture.h"
#include "function_examples.h"

#include <string>

namespace tessarin_test {
namespace {

class FunctionExamplesTest : public EngineTest {
 protected:
  // The call's value as the engine writes it, and whether it is the answer.
  void ExpectAnswer(const std::string &call, const std::string &check, const char *answer) {
    SqlRow row = Row("select " + call + ", " + check + " from rdb$database");
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[1].bytes, "1") << call << " answers "
                                 << (row[0].is_null ? std::string("NULL") : row[0].bytes)
                                 << ", not " << answer;
  }
};

TEST_F(FunctionExamplesTest, EveryExampleAnswersItsAnswerInBothModules) {
  for (const FunctionExample &example : kFunctionExamples) {
    ExpectAnswer(example.call, legacy_check(example), example.answer);
    ExpectAnswer(std::string("udr_") + example.call, udr_check(example), example.answer);
  }
}

}  // namespace
}  // namespace tessarin_test
