// RunVelmora: contract in run.h.
#include "program/run.h"

#include <cstdio>
#include <memory>
#include <new>

#include "platform/folder.h"
#include "platform/platform.h"
#include "program/run_log.h"
#include "sync/parameter_sync.h"

namespace {

const char kUsage[] = "usage: Velmora DIRECTORY";
// Names of this many characters or more are written in full, so their lines run wider than the
// others.
const std::wstring::size_type kNameColumns = 35;
const wchar_t kLinkRefused[] = L"LINK REFUSED";

void WriteTimeLine(RunLog& log) {
  const LocalTime now = CurrentLocalTime();
  log.Write(L"NOW (DD.MM.YY HH:MM:SS): ");
  log.Write(now.day);
  log.Write(L".");
  log.Write(now.month);
  log.Write(L".");
  // The year is written less 2000, so a year of 2000 + n appears as n.
  log.Write(now.year - 2000);
  log.Write(L" ");
  log.Write(now.hour);
  log.Write(L":");
  log.Write(now.minute);
  log.Write(L":");
  log.Write(now.second);
  log.EndLine();
}

void WriteLine(RunLog& log, const std::wstring& text) {
  log.Write(text);
  log.EndLine();
}

// A 30-character name gets 5 leading spaces. A 40-character name is returned unchanged.
std::wstring RightAligned(const std::wstring& name) {
  if (name.size() >= kNameColumns) return name;
  return std::wstring(kNameColumns - name.size(), L' ') + name;
}

// The two template folders, opened once as handles in the installation
// folder; every entry is opened relative to them.
struct TemplateFolders {
  Folder oldFolder;
  Folder newFolder;
  bool oldRefused = false;
};

// Only the new folder is opened for writing, because saves land only there. A refused old folder
// is remembered so that every pair reports LINK REFUSED. A refused new folder is only reported,
// and other statuses are not inspected. The caller's `directory` already ends in a separator, so
// appending "template" yields the folder's path.
TemplateFolders OpenTemplateFolders(const std::wstring& directory) {
  const Folder installation = OpenFolder(directory);
  TemplateFolders folders;
  EntryStatus oldStatus = EntryStatus::kOk, newStatus = EntryStatus::kOk;
  folders.oldFolder =
      OpenSubfolder(installation, L"_OLD_template_OLD_", &oldStatus, EntryUse::kRead);
  folders.newFolder =
      OpenSubfolder(installation, L"template", &newStatus, EntryUse::kReadAndWrite);
  folders.oldRefused = oldStatus == EntryStatus::kLinkRefused;
  if (newStatus == EntryStatus::kLinkRefused)
    std::fprintf(stderr, "Velmora: %s is a link that is not followed; no template is synced\n",
                 LogBytes(directory + L"template").c_str());
  return folders;
}

// What the line of one pair ends with: its count, or a text.
struct PairResult {
  // A non-null text wins over the count when the line is written.
  long long count = -1;
  const wchar_t* text = nullptr;
};

// The old-folder refusal and the old entry's existence are checked before a ParameterSync is
// built. A bad_alloc, from the allocation, the constructor or Sync(), becomes a bare -1. Other
// exceptions are not caught here.
PairResult SyncPair(const TemplateFolders& folders, const std::wstring& name) {
  if (folders.oldRefused) return {-1, kLinkRefused};
  if (!EntryExists(folders.oldFolder, name)) return {-1, L"OLD FILE DOESN`T EXIST"};
  // A pair too big for the memory left fails alone, as a new template that
  // cannot be read; nothing of it was saved.
  try {
    auto sync = std::make_unique<ParameterSync>(folders.oldFolder, folders.newFolder, name);
    if (sync->LinkRefused()) return {-1, kLinkRefused};
    const SyncResult result = sync->Sync();
    return {result.count, result.saveFailed ? L"SAVE FAILED" : nullptr};
  } catch (const std::bad_alloc&) {
    return {-1, nullptr};
  }
}

void WorkFile(RunLog& log, const TemplateFolders& folders, const std::wstring& name) {
  log.Write(RightAligned(name));
  log.Write(L"  :  ");
  const PairResult result = SyncPair(folders, name);
  if (result.text != nullptr)
    log.Write(result.text);
  else
    log.Write(result.count);
  log.EndLine();
}

}  // namespace

int RunVelmora(const std::vector<std::wstring>& arguments) {
  RunLog log(L"settings_sync.log");
  WriteTimeLine(log);
  WriteLine(log, L"Sync Version: 2.0");
  HideConsoleWindow();

  // The usage path returns before any folder is opened. Arguments after the second are ignored.
  if (arguments.size() < 2) {
    std::fprintf(stderr, "%s\n", kUsage);
    // Subtracting one drops the terminating nul. Each narrow character widens to one wide
    // character.
    WriteLine(log, std::wstring(kUsage, kUsage + sizeof kUsage - 1));
    WriteLine(log, L"DONE");
    return 2;
  }

  const std::wstring& argument = arguments[1];
  WriteLine(log, L"argv[0]: " + arguments[0]);
  WriteLine(log, L"argv[1]: " + argument);

  std::wstring directory = argument;
  // For example, "a/b" becomes "a/b/" and "a/b/" stays as it is. An empty argument becomes the
  // separator alone.
  if (directory.empty() || directory.back() != kPathSeparator) directory += kPathSeparator;
  // These paths are only logged. The folders themselves are opened as handles from `directory`.
  const std::wstring oldPath = directory + L"_OLD_template_OLD_" + kPathSeparator;
  const std::wstring newPath = directory + L"template" + kPathSeparator;
  WriteLine(log, L"oldPath: " + oldPath);
  WriteLine(log, L"newPath: " + newPath);

  const TemplateFolders folders = OpenTemplateFolders(directory);
  // Names come only from the new folder, so a template present only in the old folder is never
  // visited.
  const std::vector<std::wstring> names = ListXmlEntries(folders.newFolder);
  WriteLine(log, L"=====================================");
  for (const std::wstring& name : names) WorkFile(log, folders, name);

  WriteLine(log, L"DONE");
  // The result is 0 even when pairs failed. Their failures show only in the log.
  return 0;
}
