/*
** run_command() on POSIX systems: the input is written to a file in a
** scratch folder of its own (none for no input: /dev/null) and given to
** the command by redirection, its output read through popen().
*/
#include "run_command.h"

#include "test_support.h"

#include <cstdio>
#include <fstream>
#include <memory>

CommandRun run_command(const std::string &command, const std::string &input) {
  std::unique_ptr<ScratchFolder> scratch;
  std::string input_file = "/dev/null";
  if (!input.empty()) {
    scratch = std::make_unique<ScratchFolder>();
    input_file = scratch->path() + "/input";
    std::ofstream(input_file, std::ios::binary) << input;
  }
  CommandRun run;
  FILE *pipe = popen(("(" + command + ") < '" + input_file + "' 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  run.status = pclose(pipe);
  return run;
}
