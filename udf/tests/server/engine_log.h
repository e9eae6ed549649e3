/*
** The engine's own log (firebird.log in its root) as a test reads it.
**
**   engine_log_complaints(log)
**       every entry of the log file (a line naming the host and time, then
**       its indented lines) other than the one notice the Windows test
**       copy of a Firebird 5 kit gives under Wine: that it could not make
**       its private namespace because CreateBoundaryDescriptor failed
**       (udf/cmake/wine_test_kits.cmake), followed by the system's text
**       for the error alone.  Each entry as the file holds
**       it, its lines joined by "\n"; none when the file does not exist.
*/
#ifndef TESSARIN_TESTS_ENGINE_LOG_H
#define TESSARIN_TESTS_ENGINE_LOG_H

#include <filesystem>
#include <string>
#include <vector>

namespace tessarin_test {

std::vector<std::string> engine_log_complaints(const std::filesystem::path &log);

}  // namespace tessarin_test

#endif
