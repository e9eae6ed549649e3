// Direct calls of file_validate against real files in a scratch folder.
#include "tessarin.h"

#include <gtest/gtest.h>

#include "test_support.h"

#ifdef _WIN32
#include <windows.h>

#include "local_file_path-win32.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Names beyond ASCII, as UTF-8 (what every declaration with a character
// set hands over).
TEST_F(FileValidate, NamesBeyondAsciiAreFound) {
  for (const char *name : {"Gr\xC3\xB6\xC3\x9F" "e.txt", "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB.txt",
                           "\xE2\x82\xAC \xF0\x9F\x98\x80.txt"}) {
    const fs::path file = dir_ / fs::u8path(name);
    std::ofstream(file) << "x";
    ASSERT_TRUE(fs::exists(file)) << name;
    EXPECT_EQ(1, file_validate(file.u8string().c_str())) << name;
    EXPECT_EQ(0, file_validate((file.u8string() + "x").c_str())) << name;
  }
}

#ifdef _WIN32
// A name that is not UTF-8 (the database's own bytes, handed over by an
// old declaration without a character set) is read in the ANSI code page,
// as the narrow file functions read it.
TEST_F(FileValidate, NamesInTheAnsiCodePageAreFound) {
  const char *utf8 = nullptr;
  const char *ansi = nullptr;
  if (GetACP() == 1252) {
    utf8 = "Gr\xC3\xB6\xC3\x9F" "e.txt";
    ansi = "Gr\xF6\xDF" "e.txt";
  } else if (GetACP() == 1251) {
    utf8 = "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB.txt";
    ansi = "\xD4\xE0\xE9\xEB.txt";
  } else {
    GTEST_SKIP() << "ANSI code page " << GetACP();
  }
  std::ofstream(dir_ / fs::u8path(utf8)) << "x";
  EXPECT_EQ(1, file_validate((dir_.string() + "\\" + ansi).c_str()));
}
#endif

// Names that make the machine connect to another one (UNC, WebDAV), open
// a pipe or a device (the \\?\ and \\.\ namespaces, reserved device names
// in any folder): each answers 0.  Several name what the system would open
// (NUL, CON, an existing file through \\?\ or \\.\, a pipe the test
// serves); on Windows local_file_path() shows that none is opened.
std::vector<std::string> names_that_leave_the_machine_or_open_a_device(const std::string &present,
                                                                    const std::string &folder) {
  return {"\\\\host\\share\\x", "//host/share/x", "\\/host/share/x", "/\\host\\share\\x",
          "\\\\?\\UNC\\host\\share\\x", "\\\\host@80\\x", "\\\\host@SSL@443\\DavWWWRoot\\x",
          "\\\\127.0.0.1\\c$\\x", "\\\\.\\pipe\\tessarin-file-validate", "\\\\?\\pipe\\x",
          "\\\\.\\COM1", "\\\\.\\Tape0", "\\\\.\\PhysicalDrive0", "\\\\.\\C:",
          "\\\\?\\GLOBALROOT\\Device\\Null", "\\\\?\\" + present, "\\\\.\\" + present,
          "\\??\\" + present, "NUL", "nul.txt", "CON", "Con.log", "PRN", "AUX", "COM1", "com9.txt",
          "LPT1", "lpt3 .log", "CONIN$", "conout$.txt", "NUL.", "aux...", "prn  ", "nul:",
          "COM\xC2\xB9", folder + "/NUL", folder + "/nul.txt", folder + "\\con .txt",
          folder + "/aux/x.txt", folder + "/LPT9.tar.gz"};
}

TEST_F(FileValidate, NamesThatLeaveTheMachineOrOpenADeviceGiveZero) {
  const std::string present = write_file("present.txt", "x");
  ASSERT_EQ(1, file_validate(present.c_str()));
  for (const std::string &name : names_that_leave_the_machine_or_open_a_device(present, dir_.string())) {
    EXPECT_EQ(0, file_validate(name.c_str())) << name;
#ifdef _WIN32
    std::wstring wide;
    ASSERT_TRUE(tessarin::wide_file_name(name.c_str(), &wide)) << name;
    EXPECT_EQ(L"", tessarin::local_file_path(wide)) << name;
#endif
  }
}

// Names that only look like device names are ordinary files.
TEST_F(FileValidate, NamesNearTheDeviceNamesAreFiles) {
  for (const char *name : {"COM10.txt", "com0.txt", "LPT", "CONSOLE.txt", "nul-file", "auxiliary.log",
                           "x.con", "prn_", "my nul.txt"}) {
    EXPECT_EQ(1, file_validate(write_file(name, "x").c_str())) << name;
  }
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

// Under Wine the Unix root is drive Z:, and its device nodes are names on
// a local drive: none is a file on a disk (GetFileType), so none is opened
// for reading.  The same test on Windows itself has no such names and skips.
TEST_F(FileValidate, UnixDeviceNodesUnderWineGiveZero) {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr)
    GTEST_SKIP() << "not under Wine";
  if (GetFileAttributesA("Z:\\dev") == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no Z:\\dev";
  // The nodes exist: the probe that file_validate makes opens each.
  for (const char *name : {"Z:\\dev\\zero", "Z:\\dev\\null", "Z:\\dev\\ptmx", "Z:\\dev\\urandom"}) {
    HANDLE probe = CreateFileA(name, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, probe) << name;
    EXPECT_NE(static_cast<DWORD>(FILE_TYPE_DISK), GetFileType(probe)) << name;
    CloseHandle(probe);
    EXPECT_EQ(0, file_validate(name)) << name;
  }
  // A regular file through the same drive is a file on a disk.
  if (GetFileAttributesA("Z:\\etc\\hostname") != INVALID_FILE_ATTRIBUTES) {
    EXPECT_EQ(1, file_validate("Z:\\etc\\hostname"));
  }
}

// A pipe that this process serves: file_validate neither connects to it
// (its owner could act as the caller's account) nor waits for it.
TEST_F(FileValidate, NamedPipesAreNeverConnected) {
  const wchar_t *pipe_name = L"\\\\.\\pipe\\tessarin-file-validate";
  HANDLE pipe = CreateNamedPipeW(pipe_name, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                 PIPE_TYPE_BYTE | PIPE_WAIT, 1, 512, 512, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  OVERLAPPED connected = {};
  connected.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_FALSE(ConnectNamedPipe(pipe, &connected));
  ASSERT_EQ(static_cast<DWORD>(ERROR_IO_PENDING), GetLastError());
  for (const char *name : {"\\\\.\\pipe\\tessarin-file-validate", "//./pipe/tessarin-file-validate",
                           "\\\\?\\pipe\\tessarin-file-validate",
                           "\\\\127.0.0.1\\pipe\\tessarin-file-validate"}) {
    EXPECT_EQ(0, file_validate(name)) << name;
  }
  EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(connected.hEvent, 0));
  // The pipe does take a reader: the refusal above was the name's.
  HANDLE reader = CreateFileW(pipe_name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(connected.hEvent, 5000));
  if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
  CancelIo(pipe);
  CloseHandle(connected.hEvent);
  CloseHandle(pipe);
}
#endif

TEST_F(FileValidate, NullArgumentGivesZero) {
  EXPECT_EQ(0, file_validate(nullptr));
}

}  // namespace
