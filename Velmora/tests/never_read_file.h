// A file that a run of the program must never read, for the tests of
// templates whose external entities name it.
//
// MakeNeverReadFile(path, marker) makes it at `path`. On POSIX systems it
// is a FIFO: opening it for reading blocks until a writer comes, so a run
// that follows an entity there hangs until its watchdog ends it. Windows
// has no such file: there it holds `marker`, which then shows in a
// template that took the entity in. Fails the current test when it cannot
// be made.
#ifndef VELMORA_TESTS_NEVER_READ_FILE_H
#define VELMORA_TESTS_NEVER_READ_FILE_H

#include <string>

void MakeNeverReadFile(const std::string& path, const std::string& marker);

#endif  // VELMORA_TESTS_NEVER_READ_FILE_H
