// Velmora's entry point: hands the wide-character command line to the run.
#include "program/run.h"

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  return RunVelmora(std::vector<std::wstring>(argv, argv + argc));
}
#else
#include "platform/platform.h"

int main(int argc, char** argv) { return RunVelmora(WideArguments(argc, argv)); }
#endif
