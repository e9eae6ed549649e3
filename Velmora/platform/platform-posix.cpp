// POSIX implementation of platform.h. Wide texts map to the system's bytes
// through the user's default locale, escaped bytes restored as they were.
#include "platform/platform.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sstream>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/locale_text.h"

namespace {

bool EndsInXmlIgnoringAsciiCase(const std::string& name) {
  static const char kSuffix[] = ".xml";
  if (name.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    char c = name[name.size() - 4 + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kSuffix[i]) return false;
  }
  return true;
}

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

std::vector<std::wstring> ListXmlEntries(const std::wstring& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(NativePath(folder).c_str());
  if (dir == nullptr) return {};
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (EndsInXmlIgnoringAsciiCase(name)) names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  std::vector<std::wstring> wide;
  for (const std::string& name : names) wide.push_back(Decode(name));
  return wide;
}

bool EntryExists(const std::wstring& path) {
  struct stat info;
  return lstat(NativePath(path).c_str(), &info) == 0;
}

bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
  const int fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return false;
  }
  bytes->clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return false;
    }
    if (got == 0) break;
    bytes->append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return true;
}

std::FILE* OpenSharedForWriting(const std::wstring& path) {
  return std::fopen(NativePath(path).c_str(), "wb");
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
