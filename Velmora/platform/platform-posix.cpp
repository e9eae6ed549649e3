// POSIX implementation of platform.h. Wide texts map to the system's bytes
// through the user's default locale, escaped bytes restored as they were.
#include "platform/platform.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <locale>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/locale_text-posix.h"

namespace {

std::wstring Decode(const std::string& bytes) {
  return DecodeLocaleBytes(bytes, UserDefaultLocale());
}

}  // namespace

std::string NativePath(const std::wstring& path) {
  return EncodeLocaleText(path, UserDefaultLocale(), EscapedBytes::kRestore);
}

std::vector<std::wstring> WideArguments(int argc, char** argv) {
  std::vector<std::wstring> arguments;
  for (int i = 0; i < argc && argv[i] != nullptr; ++i) arguments.push_back(Decode(argv[i]));
  return arguments;
}

LocalTime CurrentLocalTime() {
  tzset();
  const std::time_t now = std::time(nullptr);
  std::tm fields{};
  localtime_r(&now, &fields);
  return LocalTime{fields.tm_mday, fields.tm_mon + 1, fields.tm_year + 1900,
                   fields.tm_hour, fields.tm_min,     fields.tm_sec};
}

void HideConsoleWindow() {}

namespace {

const mode_t kLogMode = 0644;

// A fresh, empty log in the place of `native`: made exclusively beside it
// under a random name, given kLogMode whatever the umask, and renamed over
// the name. -1 when any of that fails (nothing is then left behind).
int FreshLog(const std::string& native) {
  const std::string::size_type slash = native.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? native : native.substr(slash + 1);
  std::string temp = folder + "." + base + "-XXXXXX";
  const int fd = mkostemp(&temp[0], O_CLOEXEC);
  if (fd < 0) return -1;
  if (fchmod(fd, kLogMode) == 0 && rename(temp.c_str(), native.c_str()) == 0) return fd;
  unlink(temp.c_str());
  close(fd);
  return -1;
}

// The existing log `native`, emptied, when it is a regular file of one
// name that is the running user's own and that no one else may write;
// a fresh log in its place when it is such a file of another account (or
// one others may write); -1 for anything else, which is left untouched.
int ExistingLog(const std::string& native) {
  // Opened without truncation, so that nothing is emptied before it is
  // known to be a regular file of one name; a FIFO fails or opens at once.
  const int fd = open(native.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
  if (regular && info.st_uid == geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
      ftruncate(fd, 0) == 0)
    return fd;
  close(fd);
  return regular ? FreshLog(native) : -1;
}

}  // namespace

std::FILE* OpenSharedForWriting(const std::wstring& path) {
  const std::string native = NativePath(path);
  int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                kLogMode);
  if (fd >= 0 && fchmod(fd, kLogMode) != 0) {
    close(fd);
    fd = -1;
  } else if (fd < 0 && errno == EEXIST) {
    fd = ExistingLog(native);
  }
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) close(fd);
  return file;
}

std::string LogBytes(const std::wstring& text) {
  std::string bytes = EncodeLocaleText(text, UserDefaultLocale(), EscapedBytes::kReplace);
  // In an encoding of one byte per character, DEL and the bytes 0x80 to
  // 0x9F are the C1 controls (ISO 8859) or could be read as them by a
  // terminal: never written as they are.
  if (std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(UserDefaultLocale())
          .max_length() == 1)
    for (char& byte : bytes) {
      const unsigned char value = static_cast<unsigned char>(byte);
      if (value >= 0x7F && value <= 0x9F) byte = '?';
    }
  return bytes;
}

std::wstring GroupedNumber(long long number) {
  std::wostringstream formatted;
  formatted.imbue(UserDefaultLocale());
  formatted << number;
  return formatted.str();
}
