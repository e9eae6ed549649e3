// velmora_bench_hostile_generate FOLDER BYTES: writes, for every shape of
// hostile_shapes.h of about BYTES bytes, an installation folder
// FOLDER/<shape>/ holding the pair as template/<shape>.xml and
// _OLD_template_OLD_/<shape>.xml, and lists the shapes on standard output,
// one line each: the name and the size of the larger document in bytes.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hostile_shapes.h"
#include "template_pairs.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmora_bench_hostile_generate FOLDER BYTES\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::size_t bytes = std::strtoul(argv[2], nullptr, 10);
  mkdir(folder.c_str(), 0755);
  for (const ShapePair& shape : HostileShapes(bytes)) {
    const std::string installation = folder + "/" + shape.name;
    mkdir(installation.c_str(), 0755);
    mkdir((installation + "/template").c_str(), 0755);
    mkdir((installation + "/_OLD_template_OLD_").c_str(), 0755);
    if (!WriteBytes(installation + "/template/" + shape.name + ".xml", shape.newDocument) ||
        !WriteBytes(installation + "/_OLD_template_OLD_/" + shape.name + ".xml", shape.oldDocument)) {
      std::fprintf(stderr, "cannot write %s\n", installation.c_str());
      return 1;
    }
    std::printf("%s %zu\n", shape.name.c_str(),
                std::max(shape.newDocument.size(), shape.oldDocument.size()));
  }
  return 0;
}
