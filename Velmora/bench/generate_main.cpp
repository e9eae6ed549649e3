// velmora_bench_generate FOLDER FILES PARAMETERS: writes FILES template
// pairs of PARAMETERS parameters each under FOLDER (template_pairs.h).
#include <cstdio>
#include <cstdlib>

#include "template_pairs.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: velmora_bench_generate FOLDER FILES PARAMETERS\n");
    return 2;
  }
  const std::size_t files = std::strtoul(argv[2], nullptr, 10);
  const std::size_t parameters = std::strtoul(argv[3], nullptr, 10);
  if (!WriteTemplatePairs(argv[1], files, parameters)) {
    std::fprintf(stderr, "cannot write the templates under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
