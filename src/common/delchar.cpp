/*
 * Reads at most the last three bytes of the file, works out from them how many bytes to keep, and
 * cuts the file in place once if that differs from its size.
 */
#include "common/delchar.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/paths.h"

namespace vemo::common {

namespace fs = std::filesystem;

void delchar(std::string_view name, runtime::messages& msg) {
  fs::path host = base::to_host(name);
  auto found = base::find_file(host.has_parent_path() ? host.parent_path() : fs::path("."),
                               host.filename().string());
  if (!found || !fs::is_regular_file(*found)) {
    msg.notice("File " + std::string(name) + " does not exist !");
    return;
  }
  uintmax_t size = fs::file_size(*found);
  uintmax_t keep = size;
  char tail[3] = {0, 0, 0};
  {
    // The inner block closes the stream before the file is resized below.
    std::ifstream in(*found, std::ios::binary);
    uintmax_t n = size < 3 ? size : 3;
    in.seekg(static_cast<std::streamoff>(size - n));
    // With 2 bytes, n is 2 and they land in tail[1] and tail[2].
    in.read(tail + (3 - n), static_cast<std::streamsize>(n));
    if (!in)
      throw fs::filesystem_error("cannot read", *found, std::make_error_code(std::errc::io_error));
  }
  // tail holds the last three bytes, right-aligned; absent ones are 0.
  int end = 3;
  // For a 10-byte file ending in CR LF 1A, keep goes to 9 here and to 7 below.
  if (keep > 0 && tail[end - 1] == '\x1a') {
    --keep;
    --end;
  }
  if (keep >= 2 && tail[end - 1] == '\n' && tail[end - 2] == '\r') keep -= 2;
  if (keep != size) fs::resize_file(*found, keep);
}

}  // namespace vemo::common
