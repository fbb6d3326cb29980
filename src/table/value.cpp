/*
 * Typed access to a value: an accessor returns what the variant holds when the kind matches and
 * otherwise throws, with no conversion between kinds, so a null value throws too.
 */
#include "table/value.h"

namespace vemo::table {

namespace {
// Marked noreturn so that the accessors may end on this call without returning a reference.
[[noreturn]] void wrong(const char* want) {
  throw table_error(std::string("Value is not ") + want);
}
}  // namespace

const std::string& value::text() const {
  if (auto p = std::get_if<std::string>(&v_)) return *p;
  wrong("text");
}
const decimal& value::number() const {
  if (auto p = std::get_if<decimal>(&v_)) return *p;
  wrong("a number");
}
const date& value::day() const {
  if (auto p = std::get_if<date>(&v_)) return *p;
  wrong("a date");
}
bool value::logical() const {
  if (auto p = std::get_if<bool>(&v_)) return *p;
  wrong("logical");
}
const datetime& value::stamp() const {
  if (auto p = std::get_if<datetime>(&v_)) return *p;
  wrong("a datetime");
}

}  // namespace vemo::table
