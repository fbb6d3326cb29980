#pragma once
// Reading the provider's replies: JSON parsed without throwing, members found by
// name ignoring case, texts trimmed and numbers read as their digits.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vemo::edocs::reply {

using json = nlohmann::json;

std::optional<json> parse(const std::string& text);
// The member `name` of an object, matched ignoring case; nullptr when absent.
const json* member(const json* j, std::string_view name);
// A member that may hold JSON text of its own ("Data" as a string), parsed.
std::optional<json> nested(const json* j);
// A string member trimmed, or a whole number's digits; empty otherwise.
std::string text_of(const json* j);
// text_of() when it is all digits; empty otherwise.
std::string digits_of(const json* j);

}  // namespace vemo::edocs::reply
