#pragma once
// Private to the expression engine: the function table and helpers for building calls.
#include <optional>
#include <span>
#include <string_view>

#include "table/format/expr_node.h"

namespace vemo::table::detail {

// A function: its full name, argument counts, and the builder that checks the
// argument types and sets the result type and implementation of a call.
struct fn_def {
  std::string_view name;
  int min_args;
  int max_args;
  void (*setup)(call_node& c);
};

std::span<const fn_def> text_functions();
std::span<const fn_def> other_functions();

// Throws unless argument i is of kind k.
void need(const call_node& c, size_t i, kind k);
[[noreturn]] void bad_arg(const call_node& c, size_t i);
void set_type(call_node& c, kind k, int len, int dec = 0);
// The whole-number value of a literal argument.
std::optional<long long> literal_int(const node& n);
long long int_arg(const call_node& c, size_t i, const expr_env& e);
// Appends the text form of a value of any kind (numbers as written, dates dd/mm/yyyy).
void append_any(const node& n, const expr_env& e, std::string& out);
// Fails when a built text would exceed max_text.
void check_size(const call_node& c, long long size);

}  // namespace vemo::table::detail
