/*
** What a test process that embeds a Firebird engine needs from its system:
**
**   loaded_client_library()  the path of the Firebird client library that
**       this process has loaded (the file the loader took for
**       libfbclient.so.2 or fbclient.dll), or the empty path when it
**       cannot be told.
**   prepare_lock_folder(folder)  readies the process for an engine whose
**       shared-memory files lie in folder.  Nothing to do on POSIX systems
**       and on Windows.  Under Wine, which names a mapped file by its NT
**       path ("\??\Z:\...") where Windows gives the device path, the
**       engine's check that a shared-memory region maps the file it opened
**       would fail for every second attachment; so for this process the
**       folder's drive is defined as that NT name, through which the
**       engine's device lookup turns the NT path back into the drive path.
**       Throws std::runtime_error when the drive cannot be defined.
*/
#ifndef TESSARIN_TESTS_ENGINE_HOST_H
#define TESSARIN_TESTS_ENGINE_HOST_H

#include <filesystem>

namespace tessarin_test {

std::filesystem::path loaded_client_library();

void prepare_lock_folder(const std::filesystem::path &folder);

}  // namespace tessarin_test

#endif
