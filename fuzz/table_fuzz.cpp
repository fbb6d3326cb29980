// Reads a damaged table and memo file from the fuzz input (see table_input.h).
#include <cstddef>
#include <cstdint>

#include "table_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vemo::fuzz::run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
