// POSIX implementation of platform.h. Wide texts map to the system's bytes
// through the user's default locale, escaped bytes restored as they were.
#include "platform/platform.h"

#include <cerrno>
#include <ctime>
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

std::FILE* OpenSharedForWriting(const std::wstring& path) {
  // Opened without truncation, so that nothing is emptied before it is
  // known to be a regular file of one name; a FIFO fails or opens at once.
  const int fd = open(NativePath(path).c_str(),
                      O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat info;
  std::FILE* file = nullptr;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
      ftruncate(fd, 0) == 0)
    file = fdopen(fd, "wb");
  if (file == nullptr) close(fd);
  return file;
}

std::string LogBytes(const std::wstring& text) {
  return EncodeLocaleText(text, UserDefaultLocale(), EscapedBytes::kReplace);
}

std::wstring GroupedNumber(long long number) {
  std::wostringstream formatted;
  formatted.imbue(UserDefaultLocale());
  formatted << number;
  return formatted.str();
}
