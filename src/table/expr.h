#pragma once
// The xBase expression language: parsed and bound once, evaluated per row.
//
//   auto e = expr::compile("DTOS(VOU_DATE)+VOU_TYPE+STR(VOU_NO,6)", env);
//   value k = e.eval(env);
//
// Names are bound at compile time through expr_env (a work area, a session, a
// report's variable scope), so evaluation does no name lookups.
// Errors throw table_error whose message names the expression and the position.
// A null column reads as the blank value of its type, except in NVL() and ISNULL().
#include <memory>
#include <string>
#include <string_view>

#include "base/codepage.h"
#include "table/value.h"

namespace vemo::table {

// The type and width an expression yields, as FoxPro sizes index keys.
struct expr_type {
  value::kind kind = value::kind::null;
  int len = 0;  // width of text results (the widest value); 8 for numbers and dates
  int dec = 0;
};

// What an expression can refer to. A handle returned at compile time is
// passed back at evaluation time.
class expr_env {
 public:
  virtual ~expr_env() = default;
  // Resolves `name` or `alias.name` (alias empty when not given; "alias->name" too;
  // "m.name" arrives as alias "M"). Both arrive upper case. Returns a handle >= 0 and
  // fills the column's type (kind and, for text, the width), or -1 when unknown.
  virtual int bind(std::string_view alias, std::string_view name, expr_type* type) const = 0;
  // Current value of a bound handle.
  virtual value get(int handle) const = 0;
  // RECNO() and DELETED() of the current row of `alias` (empty = the env's own area).
  virtual long recno(std::string_view alias) const = 0;
  virtual bool deleted(std::string_view alias) const = 0;
  // The exact setting for = and the relational operators on text (== is always exact).
  virtual bool exact() const { return false; }
  // The code page of the text, for UPPER() and LOWER().
  virtual base::codepage codepage() const { return base::codepage::cp1252; }
  // Appends the text of a bound text column to `out`; false (nothing appended) when it
  // is null. Key building calls this per row; override it to avoid copying a value.
  virtual bool append_text(int handle, std::string& out) const;
};

class expr {
 public:
  expr();
  ~expr();
  expr(expr&&) noexcept;
  expr& operator=(expr&&) noexcept;
  expr(const expr&);
  expr& operator=(const expr&);

  static expr compile(std::string_view text, const expr_env& env);
  value eval(const expr_env& env) const;
  // Logical result; throws when the expression is not logical.
  bool test(const expr_env& env) const;
  const expr_type& type() const;
  const std::string& text() const;

  struct node;

 private:
  std::shared_ptr<const node> root_;
  std::string text_;
  expr_type type_;
};

// `a = b` and the ordering of text under the exact setting: base::equal and
// base::compare, the one rule of the whole program.
bool text_equal(std::string_view a, std::string_view b, bool exact);
int text_compare(std::string_view a, std::string_view b, bool exact);

}  // namespace vemo::table
