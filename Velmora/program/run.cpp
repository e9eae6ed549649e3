// RunVelmora: contract in run.h.
#include "program/run.h"

#include <cstdio>
#include <memory>

#include "platform/platform.h"
#include "program/run_log.h"
#include "sync/parameter_sync.h"

namespace {

const char kUsage[] = "usage: Velmora DIRECTORY";
const std::wstring::size_type kNameColumns = 35;

void WriteTimeLine(RunLog& log) {
  const LocalTime now = CurrentLocalTime();
  log.Write(L"NOW (DD.MM.YY HH:MM:SS): ");
  log.Write(now.day);
  log.Write(L".");
  log.Write(now.month);
  log.Write(L".");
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

std::wstring RightAligned(const std::wstring& name) {
  if (name.size() >= kNameColumns) return name;
  return std::wstring(kNameColumns - name.size(), L' ') + name;
}

void WorkFile(RunLog& log, const std::wstring& oldPath, const std::wstring& newPath,
              const std::wstring& name) {
  log.Write(RightAligned(name));
  log.Write(L"  :  ");
  if (!EntryExists(oldPath + name)) {
    WriteLine(log, L"OLD FILE DOESN`T EXIST");
    return;
  }
  auto sync = std::make_unique<ParameterSync>(oldPath + name, newPath + name);
  const long long result = sync->Sync();
  if (sync->SaveFailed())
    log.Write(L"SAVE FAILED");
  else
    log.Write(result);
  log.EndLine();
}

}  // namespace

int RunVelmora(const std::vector<std::wstring>& arguments) {
  RunLog log(L"settings_sync.log");
  WriteTimeLine(log);
  WriteLine(log, L"Sync Version: 2.0");
  HideConsoleWindow();

  if (arguments.size() < 2) {
    std::fprintf(stderr, "%s\n", kUsage);
    WriteLine(log, std::wstring(kUsage, kUsage + sizeof kUsage - 1));
    WriteLine(log, L"DONE");
    return 2;
  }

  const std::wstring& argument = arguments[1];
  WriteLine(log, L"argv[0]: " + arguments[0]);
  WriteLine(log, L"argv[1]: " + argument);

  std::wstring directory = argument;
  if (directory.empty() || directory.back() != kPathSeparator) directory += kPathSeparator;
  const std::wstring oldPath = directory + L"_OLD_template_OLD_" + kPathSeparator;
  const std::wstring newPath = directory + L"template" + kPathSeparator;
  WriteLine(log, L"oldPath: " + oldPath);
  WriteLine(log, L"newPath: " + newPath);

  const std::vector<std::wstring> names = ListXmlEntries(newPath);
  WriteLine(log, L"=====================================");
  for (const std::wstring& name : names) WorkFile(log, oldPath, newPath, name);

  WriteLine(log, L"DONE");
  return 0;
}
