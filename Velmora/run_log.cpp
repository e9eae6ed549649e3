// RunLog: contract in run_log.h.
#include "run_log.h"

#include <sstream>

#include "locale_text.h"
#include "platform.h"

// The locale is taken once and used by every Write. When the file cannot be opened, `file` is null
// and all output is dropped.
RunLog::RunLog(const std::wstring& path)
    : file(OpenSharedForWriting(path)), locale(UserDefaultLocale()) {}

RunLog::~RunLog() {
  if (file != nullptr) std::fclose(file);
}

void RunLog::Write(const std::wstring& text) {
  WriteBytes(EncodeLocaleText(text, locale, EscapedBytes::kReplace));
}

// The number goes through the same encoding and replacement path as text.
void RunLog::Write(long long number) {
  std::wostringstream formatted;
  formatted.imbue(locale);
  formatted << number;
  Write(formatted.str());
}

void RunLog::EndLine() {
  // Flushing after each line pushes finished lines to the file at once.
  WriteBytes("\r\n");
  if (file != nullptr) std::fflush(file);
}

void RunLog::WriteBytes(const std::string& bytes) {
  if (file != nullptr && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
}
