#pragma once
// The 22 account natures in the order of the chooser: bar (`am_sbar`), code
// (`am_type`), name (`am_natu`) and access letter (0: none).
#include <array>
#include <string_view>

namespace vemo::masters {

struct nature {
  int bar;
  std::string_view code;
  std::string_view name;
  char key;
};

const std::array<nature, 22>& natures();
// The nature of a code (exact, blanks trimmed); nullptr for "NONE", 1201, 1202,
// blank and anything else.
const nature* find_nature(std::string_view code);
// The bar the chooser opens on: that of the code, else 1.
int preselected_bar(std::string_view code);

}  // namespace vemo::masters
