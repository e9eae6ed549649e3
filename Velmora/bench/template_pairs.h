// Template documents and folders for benchmarks.
//
// TemplateDocument(parameters, old) is one document of such a pair (the
// old or the new one), as described below.
//
// WriteBytes(path, bytes) creates or replaces the file; false when it
// cannot be written completely.
//
// WriteTemplatePairs(folder, files, parameters) creates under `folder` the
// layout a run of Velmora expects: `_OLD_template_OLD_/` and `template/`,
// each with `files` documents named bench_NNNNN.xml. Every document holds
// `parameters` parameters under <settings><doc>, named p0, p1, ... in the
// same order in both folders. In the new template every parameter has a
// value different from the old one, and every fourth carries an avail_list
// that allows the old value, so every pair has values to carry (and every
// parameter is checked against its list where it has one). Returns false
// when a file cannot be written.
#ifndef VELMORA_BENCH_TEMPLATE_PAIRS_H
#define VELMORA_BENCH_TEMPLATE_PAIRS_H

#include <cstddef>
#include <string>

std::string TemplateDocument(std::size_t parameters, bool old);

bool WriteBytes(const std::string& path, const std::string& bytes);

bool WriteTemplatePairs(const std::string& folder, std::size_t files, std::size_t parameters);

#endif  // VELMORA_BENCH_TEMPLATE_PAIRS_H
