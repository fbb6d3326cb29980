#include "output/package.h"

#include <sodium.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "base/failure.h"

namespace vemo::output {

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path& p, bool& ok) {
  std::ifstream in(p, std::ios::binary);
  ok = static_cast<bool>(in);
  return ok ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

}  // namespace

bool verify_package(const fs::path& package, const fs::path& signature,
                    const std::string& public_key_hex) {
  if (sodium_init() < 0) return false;
  unsigned char key[crypto_sign_PUBLICKEYBYTES];
  size_t key_len = 0;
  if (public_key_hex.size() != 2 * crypto_sign_PUBLICKEYBYTES ||
      sodium_hex2bin(key, sizeof key, public_key_hex.data(), public_key_hex.size(), nullptr,
                     &key_len, nullptr) != 0 ||
      key_len != sizeof key)
    return false;
  bool ok_sig = false, ok_pkg = false;
  std::string sig = read_all(signature, ok_sig);
  std::string data = read_all(package, ok_pkg);
  if (!ok_sig || !ok_pkg || sig.size() != crypto_sign_BYTES) return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig.data()),
                                     reinterpret_cast<const unsigned char*>(data.data()),
                                     data.size(), key) == 0;
}

std::vector<fs::path> unpack(const fs::path& zip_path, const fs::path& folder) {
  int err = 0;
  const std::u8string utf8 = zip_path.u8string();  // libzip takes UTF-8 names everywhere
  std::unique_ptr<zip_t, void (*)(zip_t*)> z(
      zip_open(reinterpret_cast<const char*>(utf8.c_str()), ZIP_RDONLY, &err), &zip_discard);
  if (!z) throw base::failure("The update file is damaged: " + zip_path.filename().string());
  zip_int64_t n = zip_get_num_entries(z.get(), 0);
  // Every entry's place is checked before anything is written.
  std::vector<std::pair<zip_uint64_t, fs::path>> plan;
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), 0);
    if (!name) throw base::failure("The update file is damaged: " + zip_path.filename().string());
    fs::path rel = fs::path(name).lexically_normal();
    if (rel.empty() || rel.is_absolute() || rel.has_root_name() || *rel.begin() == ".." ||
        std::string(name).find('\\') != std::string::npos)
      throw base::failure(std::string("The update file holds a file outside its folder: ") + name);
    plan.emplace_back(static_cast<zip_uint64_t>(i), rel);
  }
  // What this run made, removed again when an entry cannot be read or written.
  std::vector<fs::path> made;
  auto make_dirs = [&made](const fs::path& d) {
    std::vector<fs::path> fresh;
    for (fs::path p = d; !p.empty() && !fs::exists(p); p = p.parent_path()) {
      fresh.push_back(p);
      if (p == p.parent_path()) break;
    }
    fs::create_directories(d);
    made.insert(made.end(), fresh.begin(), fresh.end());  // deepest first
  };
  std::vector<fs::path> written;
  try {
    make_dirs(folder);
    for (const auto& [i, rel] : plan) {
      fs::path to = folder / rel;
      if (std::string(zip_get_name(z.get(), i, 0)).ends_with('/')) {
        make_dirs(to);
        continue;
      }
      make_dirs(to.parent_path());
      std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(z.get(), i, 0),
                                                          &zip_fclose);
      if (!f) throw base::failure("The update file is damaged: " + rel.generic_string());
      written.push_back(to);
      std::ofstream out(to, std::ios::binary | std::ios::trunc);
      char buf[65536];
      zip_int64_t got = 0;
      while ((got = zip_fread(f.get(), buf, sizeof buf)) > 0) out.write(buf, got);
      // A read error covers damaged compressed data and a wrong checksum.
      if (got < 0 || zip_fclose(f.release()) != 0)
        throw base::failure("The update file is damaged: " + rel.generic_string() +
                            " cannot be read; nothing of the update was kept");
      out.close();
      if (!out) throw base::failure("Cannot write " + to.string());
    }
  } catch (...) {
    std::error_code ec;
    for (auto it = written.rbegin(); it != written.rend(); ++it) fs::remove(*it, ec);
    std::sort(made.begin(), made.end(), [](const fs::path& a, const fs::path& b) {
      return a.native().size() > b.native().size();
    });
    for (const auto& d : made) fs::remove(d, ec);  // only when left empty
    throw;
  }
  return written;
}

}  // namespace vemo::output
