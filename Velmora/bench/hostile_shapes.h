// Template pairs of hostile and of merely unusual shapes, for the benchmark
// that times a run of Velmora on each (scripts/bench-velmora-hostile.sh).
//
// HostileShapes(bytes): every shape, each as a named pair of documents (the
// new template and the old one) of about `bytes` bytes in the larger of
// the two: one element of many attributes, one text node, an avail_list
// against an old value that matches it almost everywhere, many lines, many
// references, comments, CDATA sections, long lists, deep nesting (closed and
// unclosed), many
// parameters, attributes declared with defaults, UTF-16 text, text nodes
// of the largest size and number of lines that are loaded, and the old
// template in UTF-16 without byte-order mark, whose first character is a
// blank, declaring 60,000 chained entities (its size is its own).
#ifndef VELMORA_BENCH_HOSTILE_SHAPES_H
#define VELMORA_BENCH_HOSTILE_SHAPES_H

#include <cstddef>
#include <string>
#include <vector>

struct ShapePair {
  std::string name;
  std::string newDocument;
  std::string oldDocument;
};

std::vector<ShapePair> HostileShapes(std::size_t bytes);

#endif  // VELMORA_BENCH_HOSTILE_SHAPES_H
