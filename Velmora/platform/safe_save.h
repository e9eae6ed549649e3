// Replacing a file's content without ever leaving it half written.
//
// SaveFileSafely(path, bytes) writes `bytes` to a new temporary file in the
// folder of `path`, flushes it to the disk, gives it the permission bits of
// the file at `path` (when one exists) and then puts it in the place of
// `path` in one rename. It returns true when `path` now holds `bytes`.
// On any failure it returns false, the file at `path` is exactly as it was
// before the call, and the temporary file is removed. The temporary file's
// name never ends in ".xml", so a directory search for templates never
// yields it.
//
// safe_save-posix.cpp and safe_save-win32.cpp implement it.
#ifndef VELMORA_PLATFORM_SAFE_SAVE_H
#define VELMORA_PLATFORM_SAFE_SAVE_H

#include <string>

bool SaveFileSafely(const std::wstring& path, const std::string& bytes);

#endif  // VELMORA_PLATFORM_SAFE_SAVE_H
