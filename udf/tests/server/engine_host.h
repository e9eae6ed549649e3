/*
** What a test process that embeds a Firebird engine needs from its system:
**
**   loaded_client_library()  the path of the Firebird client library that
**       this process has loaded (the file the loader took for
**       libfbclient.so.2 or fbclient.dll), or the empty path when it
**       cannot be told.
**   prepare_lock_folder(folder)  readies the process for an engine whose
**       shared-memory files lie in folder.  Nothing to do on POSIX systems.
**       On Windows the process first waits for its turn to run an engine
**       and keeps it until it ends: the engine names the kernel objects of
**       its shared memory after its lock files alone, not their folder
**       (fb_user_mapping, fb12_trace, fb13_trace, ...), so two processes
**       with engines and different lock folders at once would open each
**       other's regions, which the engine refuses ("Wrong file for memory
**       mapping ... already mapped <the other folder>").  The turn is a
**       named mutex of the system (of the Wine session under Wine), so it
**       holds whoever starts the other process.  Under Wine, which names a
**       mapped file by its NT path ("\??\Z:\...") where Windows gives the
**       device path, the engine's check that a shared-memory region maps
**       the file it opened would fail for every second attachment; so the
**       folder's drive is then defined as that NT name, through which the
**       engine's device lookup turns the NT path back into the drive path
**       (Wine keeps the definition until its server ends; a later process
**       finds it in place).  Throws std::runtime_error when the turn does
**       not come within 10 minutes or the drive cannot be defined.
*/
#ifndef TESSARIN_TESTS_ENGINE_HOST_H
#define TESSARIN_TESTS_ENGINE_HOST_H

#include <filesystem>

namespace tessarin_test {

std::filesystem::path loaded_client_library();

void prepare_lock_folder(const std::filesystem::path &folder);

}  // namespace tessarin_test

#endif
