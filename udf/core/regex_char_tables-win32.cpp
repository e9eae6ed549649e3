/*
** make_regex_char_tables() (platform.h) on Windows: the calling thread
** switches to its own locale (_configthreadlocale), takes the LC_CTYPE
** locale of the global C++ locale while pcre2_maketables() reads the
** character classification, and restores both its locale and its
** per-thread setting before returning.  Where the C runtime has no
** per-thread locale (_configthreadlocale fails, as in msvcrt.dll), the
** built-in tables are used: the process-wide locale is never changed.
*/
#define PCRE2_CODE_UNIT_WIDTH 8

#include "platform.h"

#include "regex_char_tables.h"

#include <clocale>
#include <locale.h>
#include <locale>
#include <pcre2.h>
#include <string>

namespace tessarin {

const uint8_t *make_regex_char_tables() {
  const std::string name = ctype_name_of_locale_name(std::locale().name());
  if (name.empty()) return nullptr;

  const int previous_mode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
  if (previous_mode == -1) return nullptr;
  const char *current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  const uint8_t *tables = nullptr;
  if (std::setlocale(LC_CTYPE, name.c_str()) != nullptr) {
    tables = pcre2_maketables(nullptr);
    std::setlocale(LC_CTYPE, previous.c_str());
  }
  _configthreadlocale(previous_mode);
  return tables;
}

}  // namespace tessarin
