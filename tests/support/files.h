#pragma once
// Whole files as bytes, for tests that write inputs and compare what was written.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace vemo::testing {

// The bytes of the file at `p`; empty when it cannot be read.
inline std::string file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The bytes of tests/fixtures/<name>.
inline std::string fixture_bytes(const std::string& name) {
  return file_bytes(std::filesystem::path(VEMO_FIXTURES) / name);
}

// Every file below `folder` (recursively) by its path relative to `folder`, with its bytes.
inline std::map<std::string, std::string> files_below(const std::filesystem::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      out[std::filesystem::relative(e.path(), folder).string()] = file_bytes(e.path());
  return out;
}

// Writes `bytes` as the whole file at `p`, replacing what was there.
inline void write_file(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace vemo::testing
