/*
** Fuzz harness: strings_are_equal with two arbitrary byte texts (separated
** by a zero byte in the input).
**
** Checked for every input: the answer is 1 or 0, swapping the texts never
** changes it, a text always equals itself, and byte-identical texts are
** always equal.
*/
#include "tessarin.h"

#include "fuzz_bytes.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool ok, const char *what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  FuzzBytes in(data, size);
  const std::string first = in.take_text();
  const std::string second = in.rest();
  const int forward = strings_are_equal(first.c_str(), second.c_str());
  check(forward == 0 || forward == 1, "the answer is 1 or 0");
  check(strings_are_equal(second.c_str(), first.c_str()) == forward,
        "the answer does not depend on the order");
  check(strings_are_equal(first.c_str(), first.c_str()) == 1,
        "a text equals itself");
  if (first == second) check(forward == 1, "identical texts are equal");
  return 0;
}
