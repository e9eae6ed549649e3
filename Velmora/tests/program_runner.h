// Starting the built Velmora program from a test, as a user would run it,
// and reading what it reported.
//
// StartProgram(run) forks and executes the program with run.directory as
// its argument, in run.workFolder (where its log lands), stdin and stdout
// on /dev/null, stderr into run.workFolder + "/stderr.txt", the locale
// C.UTF-8, and optionally a file size limit (SIGXFSZ ignored, so a write
// past it fails instead of killing the program) or the identity of the
// user "nobody" (so that permission bits bind even when the tests run as
// root; nobody then runs a copy of the program placed in run.workFolder,
// since the build folder may lie where only root can enter). Returns the
// child's pid, or -1 when fork failed.
//
// WaitWithin(pid, seconds, status) waits for the child; if it has not
// ended after `seconds` it is killed and false is returned.
//
// RunProgram(run) starts the program and waits up to two minutes; true
// when it exited normally with code 0.
//
// LoggedResults(logPath) maps each file line of a run log ("  name  :
// result") to its result text ("1", "-1", "SAVE FAILED", ...). Lines of
// the header, the rule and "DONE" are not in the map.
#ifndef VELMORA_TESTS_PROGRAM_RUNNER_H
#define VELMORA_TESTS_PROGRAM_RUNNER_H

#include <map>
#include <string>

#include <sys/resource.h>
#include <sys/types.h>

struct ProgramRun {
  std::string directory;
  std::string workFolder;
  rlim_t fileSizeLimit = RLIM_INFINITY;
  bool asNobody = false;
};

pid_t StartProgram(const ProgramRun& run);

bool WaitWithin(pid_t pid, int seconds, int* status);

bool RunProgram(const ProgramRun& run);

std::map<std::string, std::string> LoggedResults(const std::string& logPath);

#endif  // VELMORA_TESTS_PROGRAM_RUNNER_H
