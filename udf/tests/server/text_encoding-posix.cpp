// Text conversion through iconv: contract in text_encoding.h.
#include "text_encoding.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace tessarin_test {

bool convert_text(const char *from, const char *to, const std::string &text,
                  std::string *out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // iconv advances the input pointer through a writable buffer, so it works on a copy. The result
  // buffer holds four bytes per input byte plus 16 and is never grown, so output that does not fit
  // makes iconv fail and the function return false.
  std::string in_copy = text;
  char *in = in_copy.data();
  std::size_t in_left = in_copy.size();
  std::string result(text.size() * 4 + 16, '\0');
  char *dst = result.data();
  std::size_t out_left = result.size();
  const std::size_t rc = iconv(cd, &in, &in_left, &dst, &out_left);
  iconv_close(cd);
  // A count above zero means some characters were converted irreversibly, which counts as failure;
  // on success the buffer is cut to the bytes written.
  if (rc == static_cast<std::size_t>(-1) || rc != 0) return false;
  result.resize(result.size() - out_left);
  *out = result;
  return true;
}

bool user_locale_encoding_is_utf8() {
  // The empty name asks for the character-type locale the environment selects, not the process's
  // current locale.
  locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return false;
  const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, user), "UTF-8") == 0;
  freelocale(user);
  return utf8;
}

}  // namespace tessarin_test
