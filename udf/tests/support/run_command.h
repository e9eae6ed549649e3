/*
** The one way the tests of Tessarin run another program and collect what
** it says (POSIX systems; run_command-posix.cpp).
**
** run_command(command, input) runs command through /bin/sh with input as
** its standard input and returns, once it has ended, its wait status
** (status: 0 for a program that exited with 0) and everything it wrote to
** its standard output and standard error, in order (output).  A command
** that cannot be started gives status -1.
*/
#ifndef TESSARIN_TESTS_RUN_COMMAND_H
#define TESSARIN_TESTS_RUN_COMMAND_H

#include <string>

struct CommandRun {
  int status = -1;
  std::string output;
};

CommandRun run_command(const std::string &command, const std::string &input = "");

#endif
