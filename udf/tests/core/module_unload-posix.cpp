// A stuck file_validate outlives its module: the module, loaded with
// dlopen() as the server loads it (this program does not link it), leaves a
// worker stuck on a hung mount (hung_mount.h) and is closed; when the mount
// goes, the worker returns into the module's code, which must still be
// mapped, and the module's functions still answer.
#include "hung_mount.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

using FileValidate = int (*)(const char *);

TEST_F(HungMount, AStuckOpenOutlivesTheClosedModule) {
  void *module = dlopen(TESSARIN_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(nullptr, module) << dlerror();
  const auto file_validate = reinterpret_cast<FileValidate>(dlsym(module, "file_validate"));
  ASSERT_NE(nullptr, file_validate);
  EXPECT_EQ(0, file_validate((mountpoint_ + "/file.txt").c_str()));
  EXPECT_EQ(0, dlclose(module));

  // The worker's open fails now, and the worker goes on in the module.
  kill_server();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Dl_info info{};
  EXPECT_NE(0, dladdr(reinterpret_cast<void *>(file_validate), &info))
      << "the module was unmapped";
  const std::string plain = scratch_.path() + "/plain.txt";
  std::ofstream(plain) << "x";
  EXPECT_EQ(1, file_validate(plain.c_str()));
}

}  // namespace
