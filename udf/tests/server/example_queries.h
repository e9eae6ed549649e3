/*
** The example of every declared function (function_examples.h, from
** udf/function_examples.txt) as queries of the load tests, in both
** modules: each answers 1 where the call gives the example's answer.  A
** new function's example is in the load by itself.
*/
#ifndef TESSARIN_TESTS_EXAMPLE_QUERIES_H
#define TESSARIN_TESTS_EXAMPLE_QUERIES_H

#include "function_examples.h"
#include "load_queries.h"

#include <vector>

namespace tessarin_test {

inline std::vector<Query> example_queries() {
  std::vector<Query> queries;
  for (const FunctionExample &example : kFunctionExamples) {
    queries.push_back({"select " + legacy_check(example) + " from rdb$database", "num:1"});
    queries.push_back({"select " + udr_check(example) + " from rdb$database", "num:1"});
  }
  return queries;
}

}  // namespace tessarin_test

#endif
