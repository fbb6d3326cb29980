// Writes seed inputs for fuzz_expr into the folder given, one expression a file.
#include <cstdio>
#include <fstream>
#include <string>

#include "expr_input.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  const auto& seeds = vemo::fuzz::seed_expressions();
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(std::string(argv[1]) + "/expr_" + std::to_string(i), std::ios::binary);
    out << seeds[i];
    if (!out) {
      std::fprintf(stderr, "cannot write into %s\n", argv[1]);
      return 1;
    }
  }
  return 0;
}
