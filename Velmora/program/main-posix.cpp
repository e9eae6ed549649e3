// Velmora's entry point on POSIX: the command line, in the locale's bytes,
// converted to wide text for the run.
#include "platform/platform.h"
#include "program/run.h"

int main(int argc, char** argv) { return RunVelmora(WideArguments(argc, argv)); }
