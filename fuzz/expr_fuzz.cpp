// Compiles and evaluates expression text from the fuzz input (see expr_input.h).
#include <cstddef>
#include <cstdint>

#include "expr_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vemo::fuzz::run_expr(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
