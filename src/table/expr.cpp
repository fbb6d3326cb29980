/*
 * Evaluates a compiled expression by walking a tree of nodes and turns failures inside it into
 * table_error messages that quote the expression. Compiling parses the text against an environment
 * and stores the root with its type; eval and test then pass an environment down the tree, where
 * column nodes fetch values by handle. Text results are built by appending to a caller's string,
 * often a pooled buffer that is reused between evaluations.
 */
#include "table/expr.h"

#include <stdexcept>

#include "base/text.h"
#include "table/format/expr_node.h"

namespace vemo::table {

using detail::fault;
using detail::kind;

bool expr_env::append_text(int handle, std::string& out) const {
  value v = get(handle);
  if (v.is_null()) return false;
  out += v.text();
  return true;
}

int text_compare(std::string_view a, std::string_view b, bool exact) {
  return base::compare(a, b, exact);
}

bool text_equal(std::string_view a, std::string_view b, bool exact) {
  return base::equal(a, b, exact);
}

// ---- nodes

namespace {
[[noreturn]] void wrong_kind(const expr::node& n) { fault("Data type mismatch", n.pos); }
}  // namespace

// Defaults for the typed readers: a node overrides those it can answer, and asking for another
// kind ends in a mismatch error at the node's position.
void expr::node::text(const expr_env&, std::string&) const { wrong_kind(*this); }
decimal expr::node::num(const expr_env&) const { wrong_kind(*this); }
date expr::node::day(const expr_env&) const { wrong_kind(*this); }
bool expr::node::logic(const expr_env&) const { wrong_kind(*this); }
datetime expr::node::stamp(const expr_env&) const { wrong_kind(*this); }

// Picks the typed reader from the node's own kind, so the kind set at construction or parsing must
// match a reader the node overrides.
value expr::node::get(const expr_env& env) const {
  switch (t.kind) {
    case kind::text: {
      detail::scratch s;
      text(env, s.s);
      // Copies the text, because the buffer goes back to the pool when s leaves scope and the next
      // user clears it.
      return value(std::string(s.s));
    }
    case kind::number:
      return num(env);
    case kind::date:
      return day(env);
    case kind::logical:
      return logic(env);
    case kind::datetime:
      return stamp(env);
    case kind::null:
      break;
  }
  return value();
}

namespace detail {

void fault(std::string message, int pos) { throw expr_fault{std::move(message), pos}; }

literal_node::literal_node(value val, int at) : v(std::move(val)) {
  pos = at;
  t.kind = v.type();
  // The text 'ABC' gets length 3; the number 1.25, with scale 2, gets length 8 and dec 2.
  switch (t.kind) {
    case kind::text:
      t.len = static_cast<int>(v.text().size());
      break;
    case kind::number:
      t.len = 8;
      t.dec = v.number().scale();
      break;
    case kind::logical:
      t.len = 1;
      break;
    default:
      t.len = 8;
  }
}

// Null reads as the blank value of the column's type.
void column_node::text(const expr_env& env, std::string& out) const {
  // Padding to the full column width keeps what follows at its place: in a concatenation, a null
  // 5-wide column still adds five characters.
  if (!env.append_text(handle, out)) out.append(static_cast<size_t>(t.len), ' ');
}
decimal column_node::num(const expr_env& env) const {
  value v = env.get(handle);
  return v.is_null() ? decimal() : v.number();
}
date column_node::day(const expr_env& env) const {
  value v = env.get(handle);
  return v.is_null() ? date() : v.day();
}
bool column_node::logic(const expr_env& env) const {
  value v = env.get(handle);
  return v.is_null() ? false : v.logical();
}
datetime column_node::stamp(const expr_env& env) const {
  value v = env.get(handle);
  return v.is_null() ? datetime() : v.stamp();
}

value call_node::get(const expr_env& env) const {
  // A function with its own fget returns a whole value, which may be null; the others go through
  // the typed reader for their kind.
  if (fget) return fget(*this, env);
  return node::get(env);
}

namespace {
// Buffers are held by pointer so that growing the vector during a nested evaluation leaves the
// strings already handed out where they are. The first `used` entries are taken, the rest are
// free.
struct pool {
  std::vector<std::unique_ptr<std::string>> bufs;
  size_t used = 0;
};
// One pool per thread, so evaluations on different threads need no lock.
thread_local pool scratch_pool;

std::string& acquire() {
  pool& p = scratch_pool;
  if (p.used == p.bufs.size()) p.bufs.push_back(std::make_unique<std::string>());
  std::string& s = *p.bufs[p.used++];
  s.clear();
  return s;
}
}  // namespace

scratch::scratch() : s(acquire()) {}
// Giving back only lowers the count, so scratch objects must end in the reverse order of their
// creation, as locals do. Releasing an earlier one first would hand out a buffer still in use.
scratch::~scratch() {
  if (s.capacity() > (1u << 20)) std::string().swap(s);  // keep no huge buffer around
  --scratch_pool.used;
}

}  // namespace detail

// ---- expr

namespace {
std::string where(const std::string& text, int pos) {
  std::string m = " in expression \"" + text + "\"";
  // Position 0 stands for unknown and is left out of the message.
  if (pos > 0) m += " at position " + std::to_string(pos);
  return m;
}

// Runs f and rewords what it throws. Only expr_fault carries a position; the standard exceptions
// are told apart by type alone, so a domain_error from anywhere below reads as a division by zero.
template <class F>
auto guarded(const std::string& text, F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const detail::expr_fault& x) {
    throw table_error(x.message + where(text, x.pos));
  } catch (const base::decimal_overflow&) {
    throw table_error("Numeric overflow" + where(text, 0));
  } catch (const std::domain_error&) {
    throw table_error("Division by zero" + where(text, 0));
  } catch (const std::out_of_range&) {
    throw table_error("Date out of range" + where(text, 0));
  } catch (const std::invalid_argument& x) {
    throw table_error(std::string(x.what()) + where(text, 0));
  }
}
}  // namespace

expr::expr() = default;
expr::~expr() = default;
expr::expr(expr&&) noexcept = default;
expr& expr::operator=(expr&&) noexcept = default;
expr::expr(const expr&) = default;
expr& expr::operator=(const expr&) = default;

expr expr::compile(std::string_view text, const expr_env& env) {
  expr e;
  e.text_ = std::string(text);
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
    throw table_error("Empty expression");
  std::shared_ptr<const node> root = guarded(e.text_, [&] { return detail::parse(text, env); });
  // The type must be read before root is moved from on the next line. Copies of an expr share this
  // constant tree.
  e.type_ = root->t;
  e.root_ = std::move(root);
  return e;
}

value expr::eval(const expr_env& env) const {
  if (!root_) throw table_error("Empty expression");
  return guarded(text_, [&] { return root_->get(env); });
}

bool expr::test(const expr_env& env) const {
  if (!root_) throw table_error("Empty expression");
  // Checked before evaluation, so the caller gets a message naming the whole expression instead of
  // a mismatch at one node.
  if (type_.kind != kind::logical) throw table_error("Expression \"" + text_ + "\" is not logical");
  return guarded(text_, [&] { return root_->logic(env); });
}

const expr_type& expr::type() const { return type_; }
const std::string& expr::text() const { return text_; }

}  // namespace vemo::table
