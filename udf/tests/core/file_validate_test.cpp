// Direct calls of file_validate against real files in a scratch folder.
#include "tessarin.h"

#include <gtest/gtest.h>

#include "test_support.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class FileValidate : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }
  std::string write_file(const std::string &name, const std::string &text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  ScratchFolder scratch_;
  fs::path dir_ = scratch_.path();
};

TEST_F(FileValidate, ExistingFileGivesOne) {
  const std::string path = write_file("present.txt", "content\n");
  EXPECT_EQ(1, file_validate(path.c_str()));
  EXPECT_EQ(1, file_validate(write_file("empty.txt", "").c_str()));
}

TEST_F(FileValidate, OpeningChangesNothing) {
  const std::string path = write_file("kept.txt", "kept\n");
  const auto before = fs::last_write_time(path);
  EXPECT_EQ(1, file_validate(path.c_str()));
  EXPECT_EQ(before, fs::last_write_time(path));
  EXPECT_EQ(5u, fs::file_size(path));
}

TEST_F(FileValidate, MissingOrRefusedNamesGiveZeroAndCreateNothing) {
  const std::string missing = (dir_ / "missing.txt").string();
  const std::string names[] = {missing, "", (dir_ / "no-dir" / "x.txt").string(),
                               write_file("plain", "x") + "/below-a-file",
                               std::string(5000, 'n')};
  for (const std::string &name : names) {
    EXPECT_EQ(0, file_validate(name.c_str())) << name.substr(0, 80);
  }
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(FileValidate, RelativePathCountsFromTheCurrentDirectory) {
  write_file("relative.txt", "x");
  const fs::path saved = fs::current_path();
  fs::current_path(dir_);
  const int here = file_validate("relative.txt");
  const int elsewhere = file_validate("no-such-relative.txt");
  fs::current_path(saved);
  EXPECT_EQ(1, here);
  EXPECT_EQ(0, elsewhere);
}

#ifndef _WIN32
TEST_F(FileValidate, UnreadableFileGivesZero) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read every file";
  const std::string path = write_file("secret.txt", "x");
  ASSERT_EQ(0, chmod(path.c_str(), 0));
  EXPECT_EQ(0, file_validate(path.c_str()));
}
#else
// A file that another process holds open without sharing cannot be opened;
// one held open with full sharing can, and file_validate's own open never
// keeps a writer out.
TEST_F(FileValidate, FilesHeldOpenByOthers) {
  const std::string locked = write_file("locked.txt", "x");
  const std::string shared = write_file("shared.txt", "x");
  HANDLE exclusive = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  HANDLE sharing = CreateFileA(shared.c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(sharing, INVALID_HANDLE_VALUE);
  EXPECT_EQ(0, file_validate(locked.c_str()));
  EXPECT_EQ(1, file_validate(shared.c_str()));
  CloseHandle(exclusive);
  CloseHandle(sharing);
  EXPECT_EQ(1, file_validate(locked.c_str()));
}

TEST_F(FileValidate, FolderGivesZero) {
  EXPECT_EQ(0, file_validate(dir_.string().c_str()));
}
#endif

TEST_F(FileValidate, NullArgumentGivesZero) {
  EXPECT_EQ(0, file_validate(nullptr));
}

}  // namespace
