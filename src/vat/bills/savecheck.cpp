/*
 * Decides whether a sale bill may be saved and tells the user why when it may not. `save_check`
 * tests the header first and then the lines, stopping at the first failure, and shows nothing
 * itself. `save_checks` runs it, shows the refusal and turns a Yes to the cash question into a
 * pass. Because the header comes first, a bill refused there leaves the line table untouched.
 */
#include "vat/bills/savecheck.h"

#include "base/decimal.h"
#include "base/text.h"
#include "ledger/locks.h"

namespace vemo::vat {

using base::decimal;
using style = save_refusal::style;

namespace {

// Cash sales above this amount are asked about from this date.
const base::date cash_rule_from(2017, 4, 1);
// The limit itself passes: a total of 10000.00 is not asked about, 10000.01 is.
const decimal cash_limit = decimal::val("10000.00");

// A column the table lacks counts as zero, so a table without `id_free` never meets the free-goods
// refusal.
decimal number_in(const table::area& a, const char* col) {
  return a.column(col) < 0 ? decimal() : a.get(col).number();
}

}  // namespace

std::optional<save_refusal> save_check(table::session& s, const runtime::context& ctx,
                                       const save_fields& f, table::area& tmp) {
  const std::string sltype = base::alltrim(f.sltype), pcode = base::alltrim(f.pcode),
                    bc = base::upper(base::alltrim(f.bc));
  if (f.dt.empty()) return save_refusal{1, "Enter Invoice Date", style::box, save_focus::date};
  if (f.num == 0) return save_refusal{2, "Enter Invoice Number", style::box, save_focus::number};
  if (sltype.empty())
    return save_refusal{3, "Enter Sale Type", style::box, save_focus::sale_type};
  if (pcode.empty()) return save_refusal{4, "Enter Party Code", style::box, save_focus::party};
  // Both ends of the year are inclusive; `org_tdt` closes it only when `org_end` is empty.
  const base::date end = ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
  if (f.dt < ctx.year.org_fdt || f.dt > end)
    return save_refusal{5, "Date is Out of Financial Year", style::alert, save_focus::date};
  if (ledger::period_locked(s, "SV", f.dt))
    return save_refusal{6, "Data Lock for This Period", style::alert, save_focus::date};
  if (bc == "B" && pcode == "0001")
    return save_refusal{7, "With Credit Bill 0001 Party Code Not Accepted", style::alert};
  tmp.set_order("");
  decimal total;
  std::optional<save_refusal> code_missing;
  // The scan runs on after a failure, so this flag keeps later lines from being blanked or
  // replacing the first refusal.
  tmp.scan([&](table::area& l) {
    if (code_missing) return;
    // Only a line with a quantity needs a four-character code: quantity 5 with code "012" is
    // refused, quantity 0 with no code passes.
    if (!number_in(l, "id_qty").is_zero() && base::alltrim(l.get("id_icode").text()).size() != 4) {
      code_missing = save_refusal{8,
                                  "Item Code Missing for Item Name " +
                                      base::alltrim(l.get("id_iname").text()),
                                  style::alert, save_focus::line_code, l.recno()};
      l.replace("id_icode", table::value(std::string()));
      return;
    }
    // Tax counts towards the cash limit: 9600.00 plus 480.00 tax gives 10080.00, which is asked
    // about.
    total += number_in(l, "id_amt") + number_in(l, "id_taxamt");
  });
  if (code_missing) return code_missing;
  // The multi-tax calculation counts a line's amount by its quantity's rate: a
  // line of free goods only would leave its amount out of the voucher.
  if (f.multi_tax) {
    std::optional<save_refusal> free_amount;
    tmp.scan([&](table::area& l) {
      if (free_amount || !number_in(l, "id_qty").is_zero() || number_in(l, "id_free").is_zero() ||
          number_in(l, "id_amt").is_zero())
        return;
      free_amount = save_refusal{10,
                                 "Item " + base::alltrim(l.get("id_iname").text()) +
                                     " Has Only Free Quantity but an Amount of " +
                                     number_in(l, "id_amt").str(2) +
                                     ": Enter Its Quantity or Clear the Amount",
                                 style::alert, save_focus::line_code, l.recno()};
    });
    if (free_amount) return free_amount;
  }
  // This stays last because a Yes lets the save go on, and a check placed after it would then be
  // skipped.
  if (f.dt >= cash_rule_from && bc == "C" && pcode != "0001" && total > cash_limit)
    return save_refusal{9,
                        "AS PER INCOME RULE FROM 01/04/2017 BILL AMOUNT IN CASH MORE THEN 10000 "
                        "NOT ALLOWED WANT TO PROCEED",
                        style::question};
  return std::nullopt;
}

std::optional<save_refusal> save_checks(table::session& s, const runtime::context& ctx,
                                        runtime::messages& msg, const save_fields& f,
                                        table::area& tmp) {
  auto r = save_check(s, ctx, f, tmp);
  if (!r) return r;
  switch (r->shown) {
    case style::alert:
      msg.alert(r->message);
      return r;
    case style::box:
      msg.box(r->message, "", runtime::buttons::ok);
      return r;
    case style::question:
      if (msg.ask(r->message)) return std::nullopt;
      return r;
  }
  return r;
}

}  // namespace vemo::vat
