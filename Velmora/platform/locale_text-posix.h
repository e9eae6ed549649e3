// Conversion between wide text and the byte encoding of a locale, for the
// POSIX platform layer (Windows converts with its own wide calls).
//
// UserDefaultLocale() returns the locale that the empty locale name selects
// from the environment (LC_ALL, LC_*, LANG). When the environment names a
// locale that does not exist, it returns the classic "C" locale instead of
// failing. The result is computed once and then reused; it never changes the
// process-wide C locale.
//
// DecodeLocaleBytes(bytes, locale) turns bytes in the locale's encoding into
// wide text. A byte that does not start a valid character is kept as the
// single code unit kEscapedByteBase + byte (a lone low surrogate, which no
// valid decoding produces), so that every byte string survives the trip.
//
// EncodeLocaleText(text, locale, mode) turns wide text back into bytes in
// the locale's encoding. An escaped byte becomes its original byte again in
// EscapedBytes::kRestore mode and "?" in EscapedBytes::kReplace mode. Any
// other code unit that the encoding cannot represent becomes "?". Neither
// function ever fails or stops early.
#ifndef VELMORA_PLATFORM_LOCALE_TEXT_POSIX_H
#define VELMORA_PLATFORM_LOCALE_TEXT_POSIX_H

#include <locale>
#include <string>

constexpr wchar_t kEscapedByteBase = 0xDC00;

enum class EscapedBytes { kRestore, kReplace };

const std::locale& UserDefaultLocale();

std::wstring DecodeLocaleBytes(const std::string& bytes, const std::locale& locale);

std::string EncodeLocaleText(const std::wstring& text, const std::locale& locale,
                             EscapedBytes mode);

#endif  // VELMORA_PLATFORM_LOCALE_TEXT_POSIX_H
