/*
** The sample arguments of every entry point of the legacy module, the one
** place a test that calls every entry point takes them from:
**
**   EntrySamples<&entry>::of(files)   the entry point's samples, each a
**       tuple of argument values in declaration order: a number as it is
**       (double, short, ISC_LONG, ISC_TIMESTAMP), a text as const char *,
**       a NULL argument as nullptr.
**   call_sample<entry>(sample)        the entry point called on one sample,
**       with a pointer to each value (nullptr for a NULL argument).
**   visit_every_sample(files, each)    each(name, kind, call) for every
**       sample of every entry point of visit_entry_points()
**       (tessarin_entry_points.h).
**
** There is no general EntrySamples: an entry point of the table without
** its specialisation here does not compile in a test that visits every
** entry point, so a new function is in them all or the build fails.  The
** samples are chosen so that each call reaches the library's allocations
** (long texts, many decimals) and its cases (NaN, infinities, refused
** formats and patterns, unequal texts, a file that opens and one that
** does not).  An alias's samples are its function's.
*/
#ifndef TESSARIN_TESTS_ENTRY_SAMPLES_H
#define TESSARIN_TESTS_ENTRY_SAMPLES_H

#include "tessarin.h"

#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tessarin_test {

/* The files the samples of file_validate name; the samples point into it,
   so it outlives them. */
struct SampleFiles {
  std::string readable;  // a file that opens
  std::string absent;    // a name of no file
};

template <auto entry>
struct EntrySamples;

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

const double kRadians[] = {-0.7853981633974483, 1.5707963267948966, 0.0, -1e-300,
                           1.7976931348623157e308};
const short kDecimals[] = {0, 2, 7, -1};
const char *const kNumberTexts[] = {"1234567.891", "-0.0005", "1e400", "12,5", "abc"};
const ISC_TIMESTAMP kMoment{58849, 450000000};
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

using Ratio = std::tuple<double>;
inline std::vector<Ratio> radians() {
  std::vector<Ratio> all;
  for (double r : kRadians) all.emplace_back(r);
  return all;
}

using Pair = std::tuple<double, double>;
inline std::vector<Pair> percentages() {
  std::vector<Pair> all = {{8, 9}};
  for (double r : kRadians) all.emplace_back(r, 3.5);
  return all;
}

using NumberText = std::tuple<const char *, short>;
inline std::vector<NumberText> number_texts() {
  std::vector<NumberText> all = {{long_number().c_str(), 3}};
  for (const char *text : kNumberTexts)
    for (short d : kDecimals) all.emplace_back(text, d);
  return all;
}

using Moment = std::tuple<ISC_TIMESTAMP, const char *>;
inline std::vector<Moment> moments() {
  return {{kMoment, "%A %d %B %Y %H:%M:%S %c"}, {kMoment, "%Y %q"},
          {kMoment, "%Y-%m-%d %H:%M:%S"},       {kMoment, "%A %B %c %p"},
          {kMoment, "%q"},                      {kMoment, "%%"}};
}

using Search = std::tuple<const char *, const char *, const char *>;
inline std::vector<Search> searches() {
  return {{long_subject().c_str(), "[0-9]+", "none"},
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

}  // namespace samples

template <>
struct EntrySamples<&::percent_change> {
  static std::vector<samples::Pair> of(const SampleFiles &) { return samples::percentages(); }
};
template <>
struct EntrySamples<&::percent_difference> : EntrySamples<&::percent_change> {};
template <>
struct EntrySamples<&::percent_ratio> : EntrySamples<&::percent_difference> {};

template <>
struct EntrySamples<&::format_float> {
  // The unused INTEGER as NULL: it is never read.
  static std::vector<std::tuple<double, std::nullptr_t, short>> of(const SampleFiles &) {
    std::vector<std::tuple<double, std::nullptr_t, short>> all = {
        {1.7976931348623157e308, nullptr, 300}};
    for (double r : samples::kRadians)
      for (short d : samples::kDecimals) all.emplace_back(r, nullptr, d);
    return all;
  }
};

template <>
struct EntrySamples<&::format_float_c> {
  static std::vector<samples::NumberText> of(const SampleFiles &) {
    return samples::number_texts();
  }
};
template <>
struct EntrySamples<&::format_float_locale_utf8> : EntrySamples<&::format_float_c> {};
template <>
struct EntrySamples<&::format_float_locale> : EntrySamples<&::format_float_c> {};

template <>
struct EntrySamples<&::format_degree> {
  static std::vector<std::tuple<short>> of(const SampleFiles &) {
    std::vector<std::tuple<short>> all;
    for (short code = 0; code <= 5; ++code) all.emplace_back(code);
    return all;
  }
};

template <>
struct EntrySamples<&::format_angle> {
  static std::vector<samples::Ratio> of(const SampleFiles &) { return samples::radians(); }
};
template <>
struct EntrySamples<&::format_latitude> : EntrySamples<&::format_angle> {};
template <>
struct EntrySamples<&::format_longitude> : EntrySamples<&::format_angle> {};
template <>
struct EntrySamples<&::format_latitude_iso_6709> : EntrySamples<&::format_angle> {};
template <>
struct EntrySamples<&::format_longitude_iso_6709> : EntrySamples<&::format_angle> {};

template <>
struct EntrySamples<&::format_canting> {
  static std::vector<samples::Ratio> of(const SampleFiles &) {
    std::vector<samples::Ratio> all = samples::radians();
    all.emplace_back(0.025);
    return all;
  }
};

template <>
struct EntrySamples<&::parse_canting> {
  static std::vector<std::tuple<const char *>> of(const SampleFiles &) {
    return {{samples::padded_canting().c_str()}, {"1/40"}, {"-1/500"}, {"3"}, {""},
            {" 2.5 / 0"}};
  }
};

template <>
struct EntrySamples<&::format_time_utf8> {
  static std::vector<samples::Moment> of(const SampleFiles &) { return samples::moments(); }
};
template <>
struct EntrySamples<&::format_time> : EntrySamples<&::format_time_utf8> {};

template <>
struct EntrySamples<&::regex_substring_utf8> {
  static std::vector<samples::Search> of(const SampleFiles &) { return samples::searches(); }
};
template <>
struct EntrySamples<&::regex_substring> : EntrySamples<&::regex_substring_utf8> {};

template <>
struct EntrySamples<&::strings_are_equal> {
  static std::vector<std::tuple<const char *, const char *>> of(const SampleFiles &) {
    return {{"Stra\xc3\x9f" "e \xc3\xa4", "STRA\xc3\x9f" "E \xc3\x84"},
            {"abc", "abd"},
            {"\xff", "\xff"},
            {"", ""}};
  }
};

template <>
struct EntrySamples<&::file_validate> {
  static std::vector<std::tuple<const char *>> of(const SampleFiles &files) {
    return {{files.readable.c_str()}, {files.absent.c_str()}};
  }
};

}  // namespace tessarin_test

#endif
