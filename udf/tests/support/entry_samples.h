/*
** The sample arguments of every entry point of the legacy module, the one
** table that the tests calling every entry point (fault injection,
** concurrency), the fuzzer of the numbers and the benchmark take them from:
**
**   TypeSamples<P>::of(files)   the samples of an argument of the C type P
**       (const double *, const short *, const ISC_LONG *,
**       const ISC_TIMESTAMP *, const char *), as values: a number as it is,
**       a text as const char *.
**   EntrySamples<&entry>::of(files)   the entry point's samples, each a
**       tuple of argument values in declaration order: every combination
**       of its arguments' TypeSamples (at most kMostSamples of them, spread
**       evenly; one without arguments has the one empty sample), unless an override below gives samples of its own where
**       the arguments' samples mean nothing together (a subject and its
**       pattern, two texts equal but for case, a path).
**   call_sample<entry>(sample)        the entry point called on one sample,
**       with a pointer to each value (nullptr for a NULL argument).
**   visit_every_sample(files, each)    each(name, kind, call) for every
**       sample of every entry point of visit_entry_points()
**       (tessarin_entry_points.h).
**
** A new function of the table is sampled by the types of its arguments
** with nothing written here; a new argument type without its TypeSamples
** does not compile.  The samples are chosen so that each call reaches the
** library's allocations (long texts, many decimals) and its cases (NaN,
** infinities, refused formats and patterns, unequal texts, a file that
** opens and one that does not): every text argument meets number texts,
** canting texts and time formats alike.
*/
#ifndef TESSARIN_TESTS_ENTRY_SAMPLES_H
#define TESSARIN_TESTS_ENTRY_SAMPLES_H

#include "tessarin.h"

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace tessarin_test {

/* The files the samples of file_validate name; the samples point into it,
   so it outlives them. */
struct SampleFiles {
  std::string readable;  // a file that opens
  std::string absent;    // a name of no file
};

template <class Value>
const Value *pointer_to(const Value &value) {
  return &value;
}
inline const char *pointer_to(const char *const &text) { return text; }
inline std::nullptr_t pointer_to(const std::nullptr_t &) { return nullptr; }

template <auto entry, class Sample>
auto call_sample(const Sample &sample) {
  return std::apply([](const auto &...values) { return entry(pointer_to(values)...); },
                    sample);
}

template <auto entry>
struct EntrySamples;

template <class Each>
struct EverySample {
  const SampleFiles &files;
  Each &each;
  template <auto entry>
  void visit(const char *name) {
    int n = 0;
    for (const auto &sample : EntrySamples<entry>::of(files))
      each(std::string(name) + " #" + std::to_string(n++), tessarin_legacy::EntryRow<entry>::kind,
           [sample] { return call_sample<entry>(sample); });
  }
};

/* each(name, kind, call) for every sample of every entry point of the
   table (visit_entry_points): name is the entry point's and the sample's
   number, kind the row's kind of answer, call() the entry point called on
   the sample. */
template <class Each>
void visit_every_sample(const SampleFiles &files, Each &&each) {
  EverySample<Each> every{files, each};
  tessarin_legacy::visit_entry_points(every);
}

namespace samples {

// Long enough that the library's own strings leave their inline buffers.
inline const std::string &long_number() {
  static const std::string text = "  -" + std::string(200, '9') + ".5tail";
  return text;
}
inline const std::string &padded_canting() {
  static const std::string text = std::string(40, ' ') + "1/40" + std::string(40, ' ');
  return text;
}
inline const std::string &long_subject() {
  static const std::string text = std::string(100, 'x') + " order 12345 shipped";
  return text;
}

}  // namespace samples

template <class Pointer>
struct TypeSamples;

template <>
struct TypeSamples<const double *> {
  static std::vector<double> of(const SampleFiles &) {
    return {-0.7853981633974483, 1.5707963267948966, 0.0, -1e-300, 1.7976931348623157e308,
            8.0, 3.5, 0.025};
  }
};

template <>
struct TypeSamples<const short *> {
  static std::vector<short> of(const SampleFiles &) { return {0, 1, 2, 3, 4, 5, 7, -1, 300}; }
};

template <>
struct TypeSamples<const ISC_LONG *> {
  static std::vector<ISC_LONG> of(const SampleFiles &) { return {0, 1, -1, 2147483647}; }
};

template <>
struct TypeSamples<const ISC_TIMESTAMP *> {
  static std::vector<ISC_TIMESTAMP> of(const SampleFiles &) {
    return {{58849, 450000000}, {0, 0}};
  }
};

template <>
struct TypeSamples<const char *> {
  static std::vector<const char *> of(const SampleFiles &) {
    return {samples::long_number().c_str(),
            "1234567.891",
            "-0.0005",
            "1e400",
            "12,5",
            "abc",
            samples::padded_canting().c_str(),
            "1/40",
            "-1/500",
            " 2.5 / 0",
            "",
            "%A %d %B %Y %H:%M:%S %c",
            "%Y %q",
            "%Y-%m-%d %H:%M:%S",
            "%A %B %c %p",
            "%%",
            "Stra\xc3\x9f" "e \xc3\xa4",
            "Gr\xfc\xdf" "e"};
  }
};

/* The most samples of one entry point: every combination of its
   arguments' samples up to this many, else this many spread evenly over
   them. */
constexpr std::size_t kMostSamples = 400;

template <class Pointer>
using SampleValue = typename decltype(TypeSamples<Pointer>::of(std::declval<SampleFiles>()))::value_type;

/* An entry point without arguments has one sample: no argument. */
template <class... None>
std::enable_if_t<sizeof...(None) == 0, std::vector<std::tuple<>>> every_combination(
    const SampleFiles &) {
  return {std::tuple<>{}};
}

template <class Head, class... Tail>
std::vector<std::tuple<SampleValue<Head>, SampleValue<Tail>...>> every_combination(
    const SampleFiles &files) {
  std::vector<std::tuple<SampleValue<Head>, SampleValue<Tail>...>> all;
  for (const auto &value : TypeSamples<Head>::of(files)) {
    if constexpr (sizeof...(Tail) == 0) {
      all.emplace_back(value);
    } else {
      for (const auto &rest : every_combination<Tail...>(files))
        all.push_back(std::tuple_cat(std::make_tuple(value), rest));
    }
  }
  return all;
}

template <class Function>
struct SamplesByType;

template <class Result, class... Pointers>
struct SamplesByType<Result (*)(Pointers...)> {
  static auto of(const SampleFiles &files) {
    auto all = every_combination<Pointers...>(files);
    if (all.size() <= kMostSamples) return all;
    decltype(all) spread;
    for (std::size_t i = 0; i < kMostSamples; ++i)
      spread.push_back(all[i * all.size() / kMostSamples]);
    return spread;
  }
};

template <auto entry>
struct EntrySamples : SamplesByType<decltype(entry)> {};

/* The overrides: arguments whose samples only mean something together. */

// A subject with the pattern that searches it: matches, misses, refused
// patterns, characters beyond ASCII and back-tracking.
struct SearchSamples {
  static std::vector<std::tuple<const char *, const char *, const char *>> of(
      const SampleFiles &) {
    return {{samples::long_subject().c_str(), "[0-9]+", "none"},
            {"abc", "[0-9]+", "no digits here, a fallback text"},
            {"abc", "(", "fb"},
            {"Gr\xc3\xb6\xc3\x9f" "e 12345", "\\d+|.\\w", "none"},
            {"order 12345 shipped", "[0-9]+", "none"},
            {"Gr\xfc\xdf" "e aus K\xf6ln", "[[:alpha:]]+", "none"},
            {"tel 555-1234", "(\\d+)-(\\d+)", ""},
            {"abc", "(", "fallback"},
            {"ABC", "abc", "no match"},
            {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "(a|aa)*c", "x"}};
  }
};
template <>
struct EntrySamples<&::regex_substring_utf8> : SearchSamples {};
template <>
struct EntrySamples<&::regex_substring> : SearchSamples {};

// A file that opens and a name of no file: what a path names, not a text,
// decides the answer.
template <>
struct EntrySamples<&::file_validate> {
  static std::vector<std::tuple<const char *>> of(const SampleFiles &files) {
    return {{files.readable.c_str()}, {files.absent.c_str()}};
  }
};

// Texts equal but for case, unequal, invalid UTF-8 and empty.
template <>
struct EntrySamples<&::strings_are_equal> {
  static std::vector<std::tuple<const char *, const char *>> of(const SampleFiles &) {
    return {{"Stra\xc3\x9f" "e \xc3\xa4", "STRA\xc3\x9f" "E \xc3\x84"},
            {"abc", "abd"},
            {"\xff", "\xff"},
            {"", ""}};
  }
};

}  // namespace tessarin_test

#endif
