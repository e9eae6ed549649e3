// Locale-driven conversion between wide text and bytes; contract in
// locale_text-posix.h.
#include "platform/locale_text-posix.h"

#include <cwchar>
#include <stdexcept>

namespace {

using Codecvt = std::codecvt<wchar_t, char, std::mbstate_t>;

// The empty name takes the locale from LC_ALL, LC_* and LANG; std::locale throws runtime_error
// when they name no installed locale, and the classic "C" locale is used then.
std::locale MakeUserDefaultLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

// Covers exactly the 256 code units that DecodeLocaleBytes produces for undecodable bytes, 0xDC00
// to 0xDCFF.
bool IsEscapedByte(wchar_t unit) {
  return unit >= kEscapedByteBase && unit <= kEscapedByteBase + 0xFF;
}

}  // namespace

const std::locale& UserDefaultLocale() {
  // A function-local static: built on the first call only, even when threads reach it at once.
  static const std::locale locale = MakeUserDefaultLocale();
  return locale;
}

std::wstring DecodeLocaleBytes(const std::string& bytes, const std::locale& locale) {
  const Codecvt& codecvt = std::use_facet<Codecvt>(locale);
  std::wstring text;
  std::mbstate_t state{};
  const char* from = bytes.data();
  const char* const end = bytes.data() + bytes.size();
  // One character at a time, so that a byte that starts no character (or
  // only a sequence cut short by the end) is found exactly.
  while (from < end) {
    wchar_t unit = 0;
    const char* fromNext = from;
    wchar_t* toNext = &unit;
    // Room for exactly one wchar_t, so in() converts at most one character per step.
    const Codecvt::result result =
        codecvt.in(state, from, end, fromNext, &unit, &unit + 1, toNext);
    // Requiring fromNext > from means every pass consumes a byte, so the loop always ends.
    if ((result == Codecvt::ok || result == Codecvt::partial) && toNext == &unit + 1 &&
        fromNext > from) {
      text += unit;
      from = fromNext;
    } else {
      // For example, byte 0xFF, invalid in UTF-8, becomes 0xDC00 + 0xFF = 0xDCFF; the state is
      // reset so a broken sequence cannot affect the next byte.
      text += static_cast<wchar_t>(kEscapedByteBase + static_cast<unsigned char>(*from));
      ++from;
      state = std::mbstate_t{};
    }
  }
  return text;
}

std::string EncodeLocaleText(const std::wstring& text, const std::locale& locale,
                             EscapedBytes mode) {
  const Codecvt& codecvt = std::use_facet<Codecvt>(locale);
  // A max_length() of zero or less falls back to 16 bytes, and the buffer adds 8 more of room.
  const int maxLength = codecvt.max_length() > 0 ? codecvt.max_length() : 16;
  std::string bytes;
  std::string buffer(static_cast<std::size_t>(maxLength) + 8, '\0');
  std::mbstate_t state{};
  for (const wchar_t unit : text) {
    if (IsEscapedByte(unit)) {
      bytes += mode == EscapedBytes::kRestore
                   ? static_cast<char>(static_cast<unsigned char>(unit - kEscapedByteBase))
                   : '?';
      continue;
    }
    const wchar_t* fromNext = &unit;
    char* toNext = &buffer[0];
    // Kept so that a unit that fails to convert leaves no shift state behind.
    std::mbstate_t saved = state;
    const Codecvt::result result = codecvt.out(state, &unit, &unit + 1, fromNext, &buffer[0],
                                               &buffer[0] + buffer.size(), toNext);
    if (result == Codecvt::ok && fromNext == &unit + 1) {
      bytes.append(buffer.data(), static_cast<std::size_t>(toNext - buffer.data()));
    } else if (result == Codecvt::noconv) {
      // noconv means the facet converts nothing, so the unit is narrowed to one byte.
      bytes += static_cast<char>(unit);
    } else {
      state = saved;
      bytes += '?';
    }
  }
  return bytes;
}
