#pragma once
// Private to the expression engine: the typed evaluation tree.
//
// Every node is typed when it is built. A node answers the accessor of its own
// kind: text nodes append to an output buffer, the others return their value, so
// evaluation allocates nothing once the scratch buffers have grown.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/expr.h"

namespace vemo::table::detail {

// A failure while compiling or evaluating, at a 1-based position of the text;
// expr turns it into a table_error naming the expression.
struct expr_fault {
  std::string message;
  int pos = 0;
};
[[noreturn]] void fault(std::string message, int pos);

// The widest text an expression may build.
constexpr long max_text = 16777184;
// A width computed from others, held within max_text.
inline int capped(long long width) {
  return static_cast<int>(width < 0 ? 0 : width > max_text ? max_text : width);
}

using kind = value::kind;

}  // namespace vemo::table::detail

namespace vemo::table {

struct expr::node {
  expr_type t;
  int pos = 0;  // 1-based position of the node's token in the text

  virtual ~node() = default;
  // Appends the text value (text nodes).
  virtual void text(const expr_env& env, std::string& out) const;
  virtual decimal num(const expr_env& env) const;
  virtual date day(const expr_env& env) const;
  virtual bool logic(const expr_env& env) const;
  virtual datetime stamp(const expr_env& env) const;
  // The value of any kind; column nodes keep null.
  virtual value get(const expr_env& env) const;
  // The value of a literal, nullptr for everything else.
  virtual const value* constant() const { return nullptr; }
};

}  // namespace vemo::table

namespace vemo::table::detail {

using node = expr::node;
using node_ptr = std::unique_ptr<node>;

struct literal_node final : node {
  value v;
  explicit literal_node(value val, int at);
  void text(const expr_env&, std::string& out) const override { out += v.text(); }
  decimal num(const expr_env&) const override { return v.number(); }
  date day(const expr_env&) const override { return v.day(); }
  bool logic(const expr_env&) const override { return v.logical(); }
  value get(const expr_env&) const override { return v; }
  const value* constant() const override { return &v; }
};

struct column_node final : node {
  int handle = -1;
  void text(const expr_env& env, std::string& out) const override;
  decimal num(const expr_env& env) const override;
  date day(const expr_env& env) const override;
  bool logic(const expr_env& env) const override;
  datetime stamp(const expr_env& env) const override;
  value get(const expr_env& env) const override { return env.get(handle); }
};

// A function or operator: its arguments and the implementation chosen for their types.
struct call_node final : node {
  std::string name;  // upper case, for messages
  std::vector<node_ptr> args;
  void (*ftext)(const call_node&, const expr_env&, std::string&) = nullptr;
  decimal (*fnum)(const call_node&, const expr_env&) = nullptr;
  date (*fday)(const call_node&, const expr_env&) = nullptr;
  bool (*flogic)(const call_node&, const expr_env&) = nullptr;
  value (*fget)(const call_node&, const expr_env&) = nullptr;  // kinds without an accessor above

  void text(const expr_env& env, std::string& out) const override { ftext(*this, env, out); }
  decimal num(const expr_env& env) const override { return fnum(*this, env); }
  date day(const expr_env& env) const override { return fday(*this, env); }
  bool logic(const expr_env& env) const override { return flogic(*this, env); }
  datetime stamp(const expr_env& env) const override { return get(env).stamp(); }
  value get(const expr_env& env) const override;

  const node& arg(size_t i) const { return *args[i]; }
  kind arg_kind(size_t i) const { return args[i]->t.kind; }
};

// A text buffer borrowed from a per-thread pool for the life of the object, so
// nested evaluation reuses grown buffers instead of allocating.
class scratch {
 public:
  scratch();
  ~scratch();
  scratch(const scratch&) = delete;
  scratch& operator=(const scratch&) = delete;
  std::string& s;
};

// Parses and binds the whole text.
node_ptr parse(std::string_view text, const expr_env& env);
// Builds a function call node (upper-case name, possibly abbreviated to 4 letters)
// over typed arguments; throws expr_fault for an unknown name or wrong arguments.
node_ptr make_function(std::string_view name, int pos, std::vector<node_ptr> args);
// Builds an operator node: op is one of + - * / % ** = == != < > <= >= $ .AND. .OR.
// .NOT. and "neg" / "pos" for the unary signs; b is null for unary operators.
node_ptr make_operator(std::string_view op, int pos, node_ptr a, node_ptr b);

// Shared evaluation helpers.
int compare_values(const node& a, const node& b, const expr_env& env, bool exact);
bool equal_values(const node& a, const node& b, const expr_env& env, bool exact_text);
void append_str(const decimal& n, long width, long dec, std::string& out);
// a % b and MOD(a, b): exact, with the sign of b.
decimal remainder(const decimal& a, const decimal& b, int pos);
void append_number(const decimal& n, std::string& out);
// A date or datetime argument's calendar day.
date day_of(const node& n, const expr_env& env);

}  // namespace vemo::table::detail
