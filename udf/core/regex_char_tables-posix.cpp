/*
** make_regex_char_tables() (platform.h) on POSIX systems: the LC_CTYPE
** locale of the global C++ locale is opened with newlocale() and made
** current on the calling thread alone (uselocale()) while
** pcre2_maketables() reads the character classification; the thread's
** previous locale is restored before returning.
*/
#define PCRE2_CODE_UNIT_WIDTH 8

#include "platform.h"

#include "regex_char_tables.h"

#include <locale.h>
#include <locale>
#include <pcre2.h>
#include <string>

namespace tessarin {

const uint8_t *make_regex_char_tables() {
  const std::string name = ctype_name_of_locale_name(std::locale().name());
  if (name.empty()) return nullptr;

  locale_t ctype = newlocale(LC_CTYPE_MASK, name.c_str(), locale_t(0));
  if (ctype == locale_t(0)) return nullptr;
  const locale_t previous = uselocale(ctype);
  const uint8_t *tables = pcre2_maketables(nullptr);
  uselocale(previous);
  freelocale(ctype);
  return tables;
}

}  // namespace tessarin
