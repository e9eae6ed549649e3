// Running a built program from tests on POSIX systems; contract in
// program_runner.h.
#include "program_runner.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scratch_folder.h"
#include "test_support.h"

extern char** environ;

namespace {

const uid_t kNobody = 65534;

// The build folder may lie below folders that only root can enter (a clone
// under a private temporary folder, say): a run as nobody executes a copy
// of the program in its own work folder instead.
std::string BinaryFor(const ProgramRun& run) {
  if (!run.asNobody) return run.program;
  const std::string copy = run.workFolder + "/Velmora";
  std::ifstream in(run.program, std::ios::binary);
  std::ofstream out(copy, std::ios::binary | std::ios::trunc);
  out << in.rdbuf();
  out.close();
  if (!in || !out || chmod(copy.c_str(), 0755) != 0) return run.program;
  return copy;
}

// The test's environment, with the run's locale in place of its own.
std::vector<std::string> EnvironmentFor(const ProgramRun& run) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!run.locale.empty() && (text.rfind("LANG=", 0) == 0 ||
                                text.rfind("LANGUAGE=", 0) == 0 || text.rfind("LC_", 0) == 0))
      continue;
    environment.push_back(text);
  }
  if (!run.locale.empty()) {
    environment.push_back("LANG=" + run.locale);
    environment.push_back("LC_ALL=" + run.locale);
  }
  return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(&text[0]);
  pointers.push_back(nullptr);
  return pointers;
}

// Starts the program with standard output and error into the files
// `outputPath` and `errorPath` (/dev/null when empty).
pid_t Start(const ProgramRun& run, const std::string& outputPath, const std::string& errorPath) {
  const std::string binary = BinaryFor(run);
  std::vector<std::string> argv = {binary};
  argv.insert(argv.end(), run.arguments.begin(), run.arguments.end());
  std::vector<std::string> environment = EnvironmentFor(run);
  // Everything the child needs is made before fork: between fork and exec
  // it only calls what is safe there.
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> environmentPointers = Pointers(environment);
  const char* output = outputPath.empty() ? "/dev/null" : outputPath.c_str();
  const char* error = errorPath.empty() ? "/dev/null" : errorPath.c_str();
  // Relative to the work folder, the copy is found even when nobody may
  // not pass through the folders above it.
  const std::string executable = binary == run.workFolder + "/Velmora" ? "./Velmora" : binary;

  const pid_t child = fork();
  if (child != 0) return child;
  const int outputFile = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int errorFile = open(error, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int nothing = open("/dev/null", O_RDONLY);
  if (outputFile < 0 || errorFile < 0 || nothing < 0 || chdir(run.workFolder.c_str()) != 0)
    _exit(126);
  dup2(nothing, 0);
  dup2(outputFile, 1);
  dup2(errorFile, 2);
  if (run.fileSizeLimit != RLIM_INFINITY) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{run.fileSizeLimit, run.fileSizeLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
  }
  if (run.memoryLimit != RLIM_INFINITY) {
    const rlimit limit{run.memoryLimit, run.memoryLimit};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
  }
  if (run.asNobody && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(124);
  execve(executable.c_str(), argvPointers.data(), environmentPointers.data());
  _exit(127);
}

}  // namespace

pid_t StartProgram(const ProgramRun& run) { return Start(run, "", ""); }

bool KillProgram(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool WaitWithin(pid_t pid, int seconds, int* status) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    const pid_t done = waitpid(pid, status, WNOHANG);
    if (done == pid) return true;
    if (done < 0) return false;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

ProgramOutcome RunProgram(const ProgramRun& run) {
  ProgramOutcome outcome;
  // The captured output lies apart from the work folder, which the tests
  // inspect.
  const ScratchFolder captured("velmora-output");
  const std::string outputPath = captured / "stdout.txt", errorPath = captured / "stderr.txt";
  const pid_t child = Start(run, outputPath, errorPath);
  if (child < 0) {
    outcome.failure = "cannot start " + run.program;
    return outcome;
  }
  int status = 0;
  if (!WaitWithin(child, 120, &status)) {
    outcome.failure = run.program + " did not end within two minutes";
  } else if (WIFSIGNALED(status)) {
    outcome.failure = run.program + " ended by signal " + std::to_string(WTERMSIG(status));
  } else if (WIFEXITED(status)) {
    outcome.exited = true;
    outcome.exitCode = WEXITSTATUS(status);
  } else {
    outcome.failure = run.program + " ended with status " + std::to_string(status);
  }
  outcome.standardOutput = ReadFile(outputPath);
  outcome.standardError = ReadFile(errorPath);
  return outcome;
}
