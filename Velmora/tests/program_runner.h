// Starting a built program from a test, as a user starts it, and
// collecting what it reported. The one way Velmora's tests start a
// program; program_runner-posix.cpp and program_runner-win32.cpp implement
// it.
//
// RunProgram(run) starts run.program with run.arguments after its name,
// in run.workFolder (where Velmora writes its log), with nothing on its
// standard input, and waits for it up to two minutes; a program still
// running then is killed. The outcome holds whether it exited by itself
// and with which code, what it wrote to standard output and standard
// error, and, when it did not exit, why.
//
// On POSIX systems a run may also set the locale (the child's LANG and
// LC_ALL, with every other LC_* and LANGUAGE of the test's environment left
// out), a file size limit (SIGXFSZ ignored, so that a write past it fails
// instead of killing the program), a limit of its address space (bytes)
// and the identity of the user "nobody"
// (so that permission bits bind even when the tests run as root; nobody
// then runs a copy of the program placed in the work folder, since the
// build folder may lie where only root can enter). On Windows the program
// inherits the test's environment, locale included.
//
// StartProgram(run) starts the program as RunProgram does, with its
// standard output and error discarded, and returns it as a StartedProgram
// (the child's pid on POSIX systems, -1 when it could not be started; its
// process handle on Windows, null when it could not be started).
// KillProgram(program) ends it at once (SIGKILL, TerminateProcess) unless
// it has ended by itself, waits for its end and answers whether the kill
// ended it. Tests that kill a run at a moment of their choosing use these.
// WaitWithin(pid, seconds, status) (POSIX) waits for a started program; if
// it has not ended after `seconds` it is killed and false is returned.
//
// LoggedResults(logPath) maps each file line of a run log ("  name  :
// result") to its result text ("1", "-1", "SAVE FAILED", ...). Lines of
// the header, the rule and "DONE" are not in the map.
#ifndef VELMORA_TESTS_PROGRAM_RUNNER_H
#define VELMORA_TESTS_PROGRAM_RUNNER_H

#include <map>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/types.h>
#endif

struct ProgramRun {
  // The program, with "/" separators; the built Velmora by default.
  std::string program = VELMORA_BINARY;
  // UTF-8 texts, after the program's name.
  std::vector<std::string> arguments;
  std::string workFolder;
#ifndef _WIN32
  std::string locale = "C.UTF-8";
  rlim_t fileSizeLimit = RLIM_INFINITY;
  rlim_t memoryLimit = RLIM_INFINITY;
  bool asNobody = false;
#endif
};

struct ProgramOutcome {
  bool exited = false;  // ended by itself, within the time allowed
  int exitCode = -1;    // when exited
  std::string standardOutput;
  std::string standardError;
  std::string failure;  // when not exited: what happened instead

  bool ExitedWithZero() const { return exited && exitCode == 0; }
};

ProgramOutcome RunProgram(const ProgramRun& run);

#ifdef _WIN32
using StartedProgram = void*;
inline bool IsStarted(StartedProgram program) { return program != nullptr; }
#else
using StartedProgram = pid_t;
inline bool IsStarted(StartedProgram program) { return program > 0; }
#endif
StartedProgram StartProgram(const ProgramRun& run);
bool KillProgram(StartedProgram program);

#ifndef _WIN32
bool WaitWithin(pid_t pid, int seconds, int* status);
#endif

std::map<std::string, std::string> LoggedResults(const std::string& logPath);

#endif  // VELMORA_TESTS_PROGRAM_RUNNER_H
