/*
** loaded_client_library(): the path of the Firebird client library that
** this process has loaded (the file the loader took for libfbclient.so.2
** or fbclient.dll), or the empty path when it cannot be told.
*/
#ifndef TESSARIN_TESTS_LOADED_CLIENT_H
#define TESSARIN_TESTS_LOADED_CLIENT_H

#include <filesystem>

namespace tessarin_test {

std::filesystem::path loaded_client_library();

}  // namespace tessarin_test

#endif
