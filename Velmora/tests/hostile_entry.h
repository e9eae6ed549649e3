// The kinds of entry that a less-trusted account can put into a template
// folder, made for the hostile-file tests.
//
// MakeEntry(kind, path, bytes, places) makes an entry of `kind` at `path`
// and answers true, or answers false when this system (or this test's
// rights) cannot make one, in which case the test leaves the case out:
//   kFile          a regular file holding `bytes`;
//   kFolder        a folder;
//   kFifo          a FIFO, which a run that opened it for reading would
//                  wait on for ever;
//   kSocket        a listening-less Unix socket;
//   kDevice        a character device (the null device; root only);
//   kHuge          a sparse file of 64 GiB starting with `bytes`;
//   kOverBound     a sparse file of kMaxTemplateBytes + 1 bytes starting
//                  with `bytes`;
//   kForeignLinkOutside  a symbolic link owned by the user "nobody" to a
//                  new file of nobody's holding `bytes` in places.outside;
//   kForeignLinkInside   the same to a new file of nobody's in
//                  places.inside, a folder inside the installation;
//   kForeignDanglingLink a link owned by "nobody" to a missing file in
//                  places.outside;
//   kOwnLinkOutside a link owned by the user running the test to a new
//                  file holding `bytes` in places.outside.
// Reading `path` through the link (ReadFile()) reads the file it leads to.
//
// IsMadeKind(kind, path): whether the entry at `path` is still of `kind`
// (not replaced by another kind of entry); for kHuge and kOverBound also of
// the same size.
//
// hostile_entry-posix.cpp and hostile_entry-win32.cpp implement them.
#ifndef VELMORA_TESTS_HOSTILE_ENTRY_H
#define VELMORA_TESTS_HOSTILE_ENTRY_H

#include <string>

enum class EntryKind {
  kFile,
  kFolder,
  kFifo,
  kSocket,
  kDevice,
  kHuge,
  kOverBound,
  kForeignLinkOutside,
  kForeignLinkInside,
  kForeignDanglingLink,
  kOwnLinkOutside,
};

struct EntryPlaces {
  std::string outside;
  std::string inside;
};

bool MakeEntry(EntryKind kind, const std::string& path, const std::string& bytes,
               const EntryPlaces& places);

bool IsMadeKind(EntryKind kind, const std::string& path);

#endif  // VELMORA_TESTS_HOSTILE_ENTRY_H
