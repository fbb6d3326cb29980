#include "edocs/einvoice/reply.h"

#include <algorithm>
#include <cctype>

#include "base/text.h"

namespace vemo::edocs::reply {

namespace {

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The member `name` of an object, its name matched ignoring case.
const json* member(const json* j, std::string_view name) {
  if (!j || !j->is_object()) return nullptr;
  for (auto it = j->begin(); it != j->end(); ++it)
    if (same_name(it.key(), name)) return &it.value();
  return nullptr;
}

std::optional<json> parse(const std::string& text) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// A member that may hold JSON text of its own ("Data" as a string).
std::optional<json> nested(const json* j) {
  if (!j) return std::nullopt;
  if (j->is_string()) return parse(j->get<std::string>());
  return *j;
}

std::string text_of(const json* j) {
  if (!j) return {};
  if (j->is_string()) return base::alltrim(j->get<std::string>());
  if (j->is_number_integer() || j->is_number_unsigned()) return j->dump();
  return {};
}

std::string digits_of(const json* j) {
  std::string t = text_of(j);
  if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {};
  return t;
}

}  // namespace vemo::edocs::reply
