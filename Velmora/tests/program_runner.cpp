// Running the built program from tests; see program_runner.h.
#include "program_runner.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const uid_t kNobody = 65534;

// The build folder may lie below folders that only root can enter (a clone
// under a private temporary folder, say): a run as nobody executes a copy
// of the program in its own work folder instead.
std::string BinaryFor(const ProgramRun& run) {
  // A run not as nobody executes the build's binary directly, and no copy is made.
  if (!run.asNobody) return VELMORA_BINARY;
  const std::string copy = run.workFolder + "/Velmora";
  std::ifstream in(VELMORA_BINARY, std::ios::binary);
  std::ofstream out(copy, std::ios::binary | std::ios::trunc);
  out << in.rdbuf();
  out.close();
  // If reading, writing or making the copy executable fails, the build's binary is used instead,
  // so the run still starts from the build folder.
  if (!in || !out || chmod(copy.c_str(), 0755) != 0) return VELMORA_BINARY;
  return copy;
}

}  // namespace

pid_t StartProgram(const ProgramRun& run) {
  const std::string binary = BinaryFor(run);
  const std::string errorPath = run.workFolder + "/stderr.txt";
  std::vector<std::string> argv = {binary, run.directory};
  // The child gets only these three variables; nothing of the test's own environment is passed on.
  std::vector<std::string> environment = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};
  std::vector<char*> argvPointers, environmentPointers;
  // The pointer arrays point into the strings of argv and environment, so both vectors must live
  // until execve. Each array ends with the null entry that execve needs.
  for (std::string& text : argv) argvPointers.push_back(&text[0]);
  argvPointers.push_back(nullptr);
  for (std::string& text : environment) environmentPointers.push_back(&text[0]);
  environmentPointers.push_back(nullptr);

  const pid_t child = fork();
  // The parent returns the child's pid, or -1 when fork failed; only the child goes on below.
  if (child != 0) return child;
  const int errorFile = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  const int nothing = open("/dev/null", O_RDWR);
  // Each step that can fail in the child exits with its own code (124 to 127), so a test can tell
  // which one failed.
  if (errorFile < 0 || nothing < 0 || chdir(run.workFolder.c_str()) != 0) _exit(126);
  // Standard input and output go to /dev/null, and standard error goes to stderr.txt in the work
  // folder.
  dup2(nothing, 0);
  dup2(nothing, 1);
  dup2(errorFile, 2);
  if (run.fileSizeLimit != RLIM_INFINITY) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // program.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{run.fileSizeLimit, run.fileSizeLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
  }
  // setgid comes first, because once setuid has dropped root the group can no longer be changed.
  if (run.asNobody && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(124);
  // Relative to the work folder, the copy is found even when nobody may
  // not pass through the folders above it.
  const std::string local = run.workFolder + "/Velmora";
  // The names match only when BinaryFor made the copy.
  const std::string executable = binary == local ? "./Velmora" : binary;
  execve(executable.c_str(), argvPointers.data(), environmentPointers.data());
  // Reached only when execve failed.
  _exit(127);
}

bool WaitWithin(pid_t pid, int seconds, int* status) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    // With WNOHANG, waitpid returns 0 while the child runs, its pid once it has ended, and a
    // negative value on error, such as a pid that is no child.
    const pid_t done = waitpid(pid, status, WNOHANG);
    if (done == pid) return true;
    if (done < 0) return false;
    if (std::chrono::steady_clock::now() > deadline) {
      // The killed child is reaped here, so no zombie stays behind; status then records death by
      // signal.
      kill(pid, SIGKILL);
      waitpid(pid, status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool RunProgram(const ProgramRun& run) {
  const pid_t child = StartProgram(run);
  if (child < 0) return false;
  int status = 0;
  // True only for a child that ended by itself within 120 seconds with code 0. A kill, a signal or
  // any other code gives false.
  return WaitWithin(child, 120, &status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::map<std::string, std::string> LoggedResults(const std::string& logPath) {
  std::ifstream in(logPath, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  const std::string log = content.str();
  const std::string rule = "=====================================\r\n";
  std::map<std::string, std::string> results;
  // Everything up to and including the first rule line is header. A log without a rule gives an
  // empty map.
  std::string::size_type at = log.find(rule);
  if (at == std::string::npos) return results;
  at += rule.size();
  for (;;) {
    const std::string::size_type end = log.find("\r\n", at);
    // A last line without CRLF is dropped.
    if (end == std::string::npos) break;
    const std::string line = log.substr(at, end - at);
    at = end + 2;
    const std::string::size_type colon = line.find("  :  ");
    // Lines without the "  :  " separator, such as DONE, are skipped.
    if (colon == std::string::npos) continue;
    const std::string::size_type first = line.find_first_not_of(' ');
    // The name runs from the first non-space character to the separator, and the result is
    // everything after its five characters. For example, "  a.xml  :  1" maps "a.xml" to "1". A
    // repeated name keeps its last result.
    results[line.substr(first, colon - first)] = line.substr(colon + 5);
  }
  return results;
}
