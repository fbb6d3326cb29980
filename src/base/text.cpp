#include "base/text.h"

namespace vemo::base {
namespace {

std::string_view rtrim_view(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return s.substr(0, e);
}

std::string_view ltrim_view(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return s.substr(b);
}

int bytes_compare(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

std::string rtrim(std::string_view s) { return std::string(rtrim_view(s)); }
std::string trim(std::string_view s) { return rtrim(s); }
std::string ltrim(std::string_view s) { return std::string(ltrim_view(s)); }
std::string alltrim(std::string_view s) { return std::string(ltrim_view(rtrim_view(s))); }

std::string padr(std::string_view s, int width, char fill) {
  if (width <= 0) return {};
  auto w = static_cast<size_t>(width);
  if (s.size() >= w) return std::string(s.substr(0, w));
  return std::string(s) + std::string(w - s.size(), fill);
}

std::string padl(std::string_view s, int width, char fill) {
  if (width <= 0) return {};
  auto w = static_cast<size_t>(width);
  if (s.size() >= w) return std::string(s.substr(0, w));
  return std::string(w - s.size(), fill) + std::string(s);
}

std::string upper(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

bool equal(std::string_view left, std::string_view right, bool exact) { return compare(left, right, exact) == 0; }

int compare(std::string_view left, std::string_view right, bool exact) {
  if (!exact) {
    if (left.size() >= right.size()) left = left.substr(0, right.size());
    return bytes_compare(left, right);
  }
  size_t n = left.size() > right.size() ? left.size() : right.size();
  for (size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(i < left.size() ? left[i] : ' ');
    auto y = static_cast<unsigned char>(i < right.size() ? right[i] : ' ');
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace vemo::base
