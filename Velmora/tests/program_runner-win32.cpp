// Running a built program from tests on Windows; contract in
// program_runner.h.
#include "program_runner.h"

#include <windows.h>

#include "scratch_folder.h"
#include "test_support.h"

namespace {

std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], size);
  return wide;
}

std::wstring WindowsPath(const std::string& path) {
  std::wstring wide = WideFromUtf8(path);
  for (wchar_t& c : wide)
    if (c == L'/') c = L'\\';
  return wide;
}

// The command line the program's startup code splits back into
// `program` and `arguments`: each in quotes, backslashes before a closing
// quote doubled, or the quote would count as part of the argument.
std::wstring CommandLine(const std::wstring& program, const std::vector<std::string>& arguments) {
  std::wstring command = L"\"" + program + L"\"";
  for (const std::string& argument : arguments) {
    std::wstring quoted = WideFromUtf8(argument);
    std::size_t trailing = 0;
    while (trailing < quoted.size() && quoted[quoted.size() - 1 - trailing] == L'\\') ++trailing;
    quoted.append(trailing, L'\\');
    command += L" \"" + quoted + L"\"";
  }
  return command;
}

// A file the child inherits as a standard handle.
HANDLE InheritableFile(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{};
  inherit.nLength = sizeof inherit;
  inherit.bInheritHandle = TRUE;
  return CreateFileW(WindowsPath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts the program with its standard output and error in the files
// named (NUL for none); the process handle, or null.
HANDLE Start(const ProgramRun& run, const std::string& outputPath, const std::string& errorPath,
             DWORD* startError) {
  const std::wstring program = WindowsPath(run.program);
  std::wstring command = CommandLine(program, run.arguments);
  const HANDLE input = InheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
  const HANDLE output = InheritableFile(outputPath, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE error = InheritableFile(errorPath, GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  PROCESS_INFORMATION process{};
  const std::wstring folder = WindowsPath(run.workFolder);
  const bool started =
      input != INVALID_HANDLE_VALUE && output != INVALID_HANDLE_VALUE &&
      error != INVALID_HANDLE_VALUE &&
      CreateProcessW(program.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                     folder.c_str(), &startup, &process);
  *startError = GetLastError();
  for (HANDLE handle : {input, output, error})
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  if (!started) return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

// The exit code KillProgram gives the process it terminates; Velmora
// itself exits with 0 or 2.
const UINT kKilledExitCode = 0xDEAD;

}  // namespace

StartedProgram StartProgram(const ProgramRun& run) {
  DWORD startError = 0;
  return Start(run, "NUL", "NUL", &startError);
}

bool KillProgram(StartedProgram program) {
  const HANDLE process = static_cast<HANDLE>(program);
  // Fails when the process has already ended by itself.
  TerminateProcess(process, kKilledExitCode);
  WaitForSingleObject(process, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return code == kKilledExitCode;
}

ProgramOutcome RunProgram(const ProgramRun& run) {
  ProgramOutcome outcome;
  // The captured output lies apart from the work folder, which the tests
  // inspect.
  const ScratchFolder captured("velmora-output");
  const std::string outputPath = captured / "stdout.txt", errorPath = captured / "stderr.txt";
  DWORD startError = 0;
  const HANDLE process = Start(run, outputPath, errorPath, &startError);
  if (process == nullptr) {
    outcome.failure = "cannot start " + run.program + ": error " + std::to_string(startError);
    return outcome;
  }
  if (WaitForSingleObject(process, 120000) == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    outcome.exited = true;
    outcome.exitCode = static_cast<int>(code);
  } else {
    TerminateProcess(process, 1);
    WaitForSingleObject(process, INFINITE);
    outcome.failure = run.program + " did not end within two minutes";
  }
  CloseHandle(process);
  outcome.standardOutput = ReadFile(outputPath);
  outcome.standardError = ReadFile(errorPath);
  return outcome;
}
