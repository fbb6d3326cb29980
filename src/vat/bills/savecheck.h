#pragma once
// The checks of F3 Save on the VAT sale bill, in their order: the first that
// fails gives its message, how it is shown and where the focus goes, and the
// save ends with the entry as it was (the item-code check blanks the code it
// names). Qt-free: the form shows the refusal and moves the focus.
#include <cstdint>
#include <optional>
#include <string>

#include "base/date.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::vat {

// The header fields as F3 Save reads them.
struct save_fields {
  base::date dt;
  long num = 0;
  std::string sltype, pcode, bc;
  bool multi_tax = false;  // the bill is calculated per line rate
};

enum class save_focus { unchanged, date, number, sale_type, party, line_code };

struct save_refusal {
  enum class style { box, alert, question };
  int check = 0;  // 1 to 10, in the order they run (10, multi-tax only, before 9)
  std::string message;
  style shown = style::box;
  save_focus focus = save_focus::unchanged;
  uint32_t line = 0;  // line_code: the record of tmpbill whose code was blanked
};

// The first check that fails, or nullopt when all pass. The cash question
// (check 9) is returned as a refusal of style question.
std::optional<save_refusal> save_check(table::session& s, const runtime::context& ctx,
                                       const save_fields& f, table::area& tmpbill);

// Runs the checks and shows the refusal through `msg`; nullopt when the save goes
// on (every check passed, or Yes to the cash question), else the refusal whose
// focus the form applies.
std::optional<save_refusal> save_checks(table::session& s, const runtime::context& ctx,
                                        runtime::messages& msg, const save_fields& f,
                                        table::area& tmpbill);

}  // namespace vemo::vat
