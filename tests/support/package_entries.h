#pragma once
// Every entry of a workbook package by name, as its bytes (libzip), for tests
// that hold the entries a fill leaves alone to the template's.
#include <zip.h>

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace vemo::testing {

inline std::map<std::string, std::string> package_entries(const std::string& file) {
  std::map<std::string, std::string> out;
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
  if (!z) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
    std::string bytes(static_cast<size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    out[st.name] = std::move(bytes);
  }
  zip_discard(z);
  return out;
}

// The entries of `out` other than `written` (and the workbook entry, set to
// recalculate) are those of `tpl`, byte for byte, and none is added or lost.
inline void expect_untouched(const std::string& tpl, const std::string& out,
                             std::set<std::string> written) {
  written.insert("xl/workbook.xml");
  const auto a = package_entries(tpl), b = package_entries(out);
  ASSERT_FALSE(a.empty());
  std::set<std::string> na, nb;
  for (auto& [n, _] : a) na.insert(n);
  for (auto& [n, _] : b) nb.insert(n);
  EXPECT_EQ(na, nb);
  for (auto& [n, bytes] : a)
    if (!written.count(n) && b.count(n)) {
      EXPECT_TRUE(b.at(n) == bytes) << n;
    }
}

}  // namespace vemo::testing
