#pragma once
// The restricted evaluator of prefix formulas (`predet` of a sale type, `in_prefix`
// of printset): the table engine's expression language cut down to text literals,
// numbers, + and the comparisons, the functions IIF, ALLTRIM, TRIM, LTRIM, STR,
// CTOD and DTOC, the columns of the document header (bare or by the header's
// alias, also "alias->name") and `org_fy` (bare or as m.org_fy). Any other
// function or name, a macro (&), another operator or a date or logical literal is
// refused when the formula is compiled, so nothing else is ever run.
//
//   auto f = prefix_formula::compile(predet, billmst, ctx.year.org_fy, "GTX");
//   std::string printed = f.eval(billmst);   // over the header's current row
//
// Both compile and eval throw prefix_error, whose message names the owner (the
// sale type, or printset) and the reason.
#include <string>
#include <string_view>

#include "base/failure.h"
#include "table/area.h"
#include "table/expr.h"

namespace vemo::setup {

struct prefix_error : base::failure {
  using base::failure::failure;
};

class prefix_formula {
 public:
  // `text` is trimmed; `owner` names what holds it in messages ("Sale Type GTX").
  static prefix_formula compile(std::string_view text, const table::area& header,
                                std::string org_fy, std::string owner);
  // The formula's text result over the header's current row (a number is given
  // as STR() would, a date as DTOC()); empty for an empty formula.
  std::string eval(const table::area& header) const;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::string owner_;
  std::string org_fy_;
  std::string alias_;
  table::expr expr_;
  bool empty_ = true;
};

// The owner text of a sale type in messages: "Sale Type " and its trimmed code.
std::string sale_type_owner(std::string_view sl_code);

// The printed number of a document, as the sale posting takes it: a type with
// `pre_fix` "Y" and a non-empty `predet` evaluates it over the header; otherwise
// empty. The result is cut to 60 characters (`im_prefix`).
std::string printed_number(const table::area& sale_type, const table::area& header,
                           const std::string& org_fy);

}  // namespace vemo::setup
