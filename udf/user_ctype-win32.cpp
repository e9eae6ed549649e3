/*
** UserCtype on Windows: the codecvt and ctype facets of a std::locale made
** from the empty name (the classic locale when it cannot be made).
*/
#include "user_ctype.h"

#include <cstring>
#include <cwchar>
#include <locale>
#include <stdexcept>

namespace {

using WideCodecvt = std::codecvt<wchar_t, char, std::mbstate_t>;

// Gives the locale the empty name selects, or the classic locale when std::locale("") throws
// because the environment names one that cannot be made.
std::locale user_default_locale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error &) {
    return std::locale::classic();
  }
}

}  // namespace

struct UserCtype::Locale {
  std::locale loc;
};

UserCtype::UserCtype() : locale_(new Locale{user_default_locale()}) {}

UserCtype::~UserCtype() = default;

bool UserCtype::upper_wide(const char *text, wchar_t *buffer, std::size_t limit) const {
  const WideCodecvt &codecvt = std::use_facet<WideCodecvt>(locale_->loc);
  std::mbstate_t state{};
  const char *from_end = text + std::strlen(text);
  const char *from_next = text;
  wchar_t *to_end = buffer + limit;
  wchar_t *to_next = buffer;
  const auto result =
      codecvt.in(state, text, from_end, from_next, buffer, to_end, to_next);
  // A text counts as whole only when every byte was consumed and the shift state is back at its
  // start, so a trailing incomplete character fails.
  const bool whole =
      (result == WideCodecvt::ok || result == WideCodecvt::noconv) &&
      from_next == from_end && std::mbsinit(&state) != 0;
  // partial with output full means exactly limit characters were converted; partial with room left
  // means an incomplete final character.
  const bool buffer_full = result == WideCodecvt::partial && to_next == to_end;
  if (!whole && !buffer_full) return false;
  // Only [buffer, to_next) is upper-cased, so the zero after a short text stays.
  std::use_facet<std::ctype<wchar_t>>(locale_->loc).toupper(buffer, to_next);
  return true;
}
