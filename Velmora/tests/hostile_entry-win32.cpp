// Hostile entries on Windows; contract in hostile_entry.h. Regular files,
// folders and files just over the bound only: the other kinds are left out
// here, kHuge too, since a file grown to 64 GiB on NTFS is not sparse.
#include "hostile_entry.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/folder.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const std::uintmax_t kOverBoundSize = kMaxTemplateBytes + 1;

}  // namespace

bool MakeEntry(EntryKind kind, const std::string& path, const std::string& bytes,
               const EntryPlaces&) {
  std::error_code error;
  switch (kind) {
    case EntryKind::kFile: WriteFile(path, bytes); return true;
    case EntryKind::kFolder: return fs::create_directory(path, error);
    case EntryKind::kOverBound:
      WriteFile(path, bytes);
      fs::resize_file(path, kOverBoundSize, error);
      return !error;
    default: return false;
  }
}

bool IsMadeKind(EntryKind kind, const std::string& path) {
  std::error_code error;
  switch (kind) {
    case EntryKind::kFolder: return fs::is_directory(path, error);
    case EntryKind::kOverBound: return fs::file_size(path, error) == kOverBoundSize;
    default: return fs::is_regular_file(path, error);
  }
}
