#include "edocs/einvoice/json_text.h"

#include <cstdio>

namespace vemo::edocs {

std::string json_quote(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string json_number(const base::decimal& x, int scale) {
  std::string s = base::round(x, scale).str(scale);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

void json_text::member(std::string_view key) {
  if (!first_) out_ += ',';
  first_ = false;
  if (!key.empty()) out_ += json_quote(key) + ":";
}

json_text& json_text::open_object(std::string_view key) {
  member(key);
  out_ += '{';
  first_ = true;
  return *this;
}
json_text& json_text::close_object() {
  out_ += '}';
  first_ = false;
  return *this;
}
json_text& json_text::open_array(std::string_view key) {
  member(key);
  out_ += '[';
  first_ = true;
  return *this;
}
json_text& json_text::close_array() {
  out_ += ']';
  first_ = false;
  return *this;
}
json_text& json_text::str(std::string_view key, std::string_view utf8) {
  member(key);
  out_ += json_quote(utf8);
  return *this;
}
json_text& json_text::num(std::string_view key, const base::decimal& x, int scale) {
  member(key);
  out_ += json_number(x, scale);
  return *this;
}
json_text& json_text::raw(std::string_view key, std::string_view token) {
  member(key);
  out_ += token;
  return *this;
}
json_text& json_text::spaced(std::string_view key, std::string_view token) {
  member(key);
  out_ += ' ';
  out_ += token;
  return *this;
}
json_text& json_text::text(std::string_view verbatim) {
  out_ += verbatim;
  return *this;
}

}  // namespace vemo::edocs
