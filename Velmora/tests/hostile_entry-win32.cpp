// Hostile entries on Windows; contract in hostile_entry.h. Regular files,
// folders and sparse files past the bound only: Windows has no FIFOs,
// sockets or devices in a folder, and Wine makes no links. A name that
// holds a control character cannot be made on Windows either.
#include "hostile_entry.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/folder.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const std::uintmax_t kOverBoundSize = kMaxTemplateBytes + 1;
const std::uintmax_t kHugeSize = std::uintmax_t{64} << 30;

bool NameCanBeMade(const std::string& path) {
  const std::string::size_type slash = path.find_last_of("/\\");
  for (std::size_t i = slash == std::string::npos ? 0 : slash + 1; i < path.size(); ++i)
    if (static_cast<unsigned char>(path[i]) < 0x20) return false;
  return true;
}

// A sparse file of `size` bytes starting with `bytes`; false where the file
// system makes no sparse files (a file of that size would take the disk).
bool MakeSparse(const std::string& path, const std::string& bytes, std::uintmax_t size) {
  WriteFile(path, bytes);
  HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD ignored = 0;
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  const bool made = DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr) &&
                    SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  return made;
}

}  // namespace

bool MakeEntry(EntryKind kind, const std::string& path, const std::string& bytes,
               const EntryPlaces&) {
  std::error_code error;
  switch (kind) {
    case EntryKind::kFile:
      if (!NameCanBeMade(path)) return false;
      WriteFile(path, bytes);
      return true;
    case EntryKind::kFolder: return fs::create_directory(path, error);
    case EntryKind::kOverBound:
      WriteFile(path, bytes);
      fs::resize_file(path, kOverBoundSize, error);
      return !error;
    case EntryKind::kHuge: return MakeSparse(path, bytes, kHugeSize);
    default: return false;
  }
}

bool IsMadeKind(EntryKind kind, const std::string& path) {
  std::error_code error;
  switch (kind) {
    case EntryKind::kFolder: return fs::is_directory(path, error);
    case EntryKind::kOverBound: return fs::file_size(path, error) == kOverBoundSize;
    case EntryKind::kHuge: return fs::file_size(path, error) == kHugeSize;
    default: return fs::is_regular_file(path, error);
  }
}
