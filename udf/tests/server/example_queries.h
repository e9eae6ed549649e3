/*
** The example of every declared function (function_examples.h, from
** udf/function_examples.txt) as queries of the load tests, in both
** modules: each answers TRUE where the call gives the example's answer.
** A new function's example is in the load by itself.
*/
#ifndef TESSARIN_TESTS_EXAMPLE_QUERIES_H
#define TESSARIN_TESTS_EXAMPLE_QUERIES_H

#include "function_examples.h"
#include "load_queries.h"

#include <string>
#include <vector>

namespace tessarin_test {

// SELECT CALL IS NOT DISTINCT FROM (ANSWER) FROM RDB$DATABASE: the call
// first, where functions_not_called() looks for it.
inline Query example_query(const std::string &call, const std::string &answer) {
  return {"SELECT " + call + " IS NOT DISTINCT FROM (" + answer + ") FROM RDB$DATABASE",
          "bool:TRUE"};
}

inline std::vector<Query> example_queries() {
  std::vector<Query> queries;
  for (const FunctionExample &example : kFunctionExamples) {
    queries.push_back(example_query(example.call, example.answer));
    queries.push_back(example_query(std::string("udr_") + example.call, udr_answer(example)));
  }
  return queries;
}

}  // namespace tessarin_test

#endif
