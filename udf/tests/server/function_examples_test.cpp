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
  // The call's value as the engine writes it, and whether it is the answer
  // (NULL included).
  void ExpectAnswer(const std::string &call, const std::string &answer) {
    SqlRow row = Row("select " + call + ", iif((" + call + ") is not distinct from (" + answer +
                     "), 1, 0) from rdb$database");
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[1].bytes, "1") << call << " answers "
                                 << (row[0].is_null ? std::string("NULL") : row[0].bytes)
                                 << ", not " << answer;
  }
};

TEST_F(FunctionExamplesTest, EveryExampleAnswersItsAnswerInBothModules) {
  for (const FunctionExample &example : kFunctionExamples) {
    ExpectAnswer(example.call, example.answer);
    std::string answer = example.answer;
    if (example.udr_boolean) answer = "(" + answer + ") <> 0";
    ExpectAnswer(std::string("udr_") + example.call, answer);
  }
}

}  // namespace
}  // namespace tessarin_test
