// Velmora's entry point on Windows: the wide command line (wmain, linked
// with -municode) handed to the run as it is.
#include "program/run.h"

int wmain(int argc, wchar_t** argv) {
  return RunVelmora(std::vector<std::wstring>(argv, argv + argc));
}
