/*
 * Decides whether an entered sale bill may be saved, and tells the user why not. The line sums are
 * taken first and handed in, then the header record, the sale type's current row and the lines are
 * tested in a fixed order, and the first failure ends the run. The decision is kept apart from the
 * message: one function returns the refusal as data, the other shows it and lets the user override
 * the one that is a question. A refusal over an item code also changes the line it concerns.
 */
#include "gst/sales/savecheck.h"

#include "ledger/locks.h"

#include <utility>

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"

namespace vemo::gst {

namespace {

using base::decimal;
using style = save_refusal::style;

// A null value counts as an absent column, so the readers below return blank or zero for both. The
// name is matched as given, which is why callers pass it in upper case.
const table::value* member(const table::row& r, const char* name) {
  auto it = r.find(name);
  return it == r.end() || it->second.is_null() ? nullptr : &it->second;
}
std::string text_of(const table::row& r, const char* name) {
  const table::value* v = member(r, name);
  return v && v->type() == table::value::kind::text ? base::alltrim(v->text()) : std::string();
}
base::date date_of(const table::row& r, const char* name) {
  const table::value* v = member(r, name);
  return v && v->type() == table::value::kind::date ? v->day() : base::date();
}
decimal number_of(const table::row& r, const char* name) {
  const table::value* v = member(r, name);
  return v && v->type() == table::value::kind::number ? v->number() : decimal();
}

// STR(x, 10, 2): asterisks when it does not fit.
std::string str10(const decimal& x) {
  try {
    return base::to_field(x, 10, 2);
  } catch (const base::decimal_overflow&) {
    return std::string(10, '*');
  }
}

// Reads whichever `invsetup` row is current, so the bill's sale type must be selected beforehand.
// With no such table, row or column the scope is blank and neither tax-scope check applies.
std::string scope_of_sale_type(table::session& s) {
  table::area* inv = s.find("invsetup");
  if (!inv || inv->eof() || inv->column("sc") < 0) return {};
  return base::alltrim(inv->get("sc").text());
}

bool period_locked(table::session& s, const base::date& d) {
  return ledger::period_locked(s, "SV", d);
}

save_refusal refusal(int check, std::string text, style how, save_focus focus) {
  save_refusal r;
  r.check = check;
  r.message = std::move(text);
  r.shown = how;
  r.focus = focus;
  return r;
}

}  // namespace

// Adds up the tax amounts already stored in the lines without recomputing them, so each line must
// be calculated before this runs.
entry_totals totals_of(table::area& tmpbill) {
  entry_totals t;
  tmpbill.scan([&](table::area& l) {
    t.taxable += l.number("id_taxable");
    t.tsgst += l.number("id_sgstamt");
    t.tcgst += l.number("id_cgstamt");
    t.tigst += l.number("id_igstamt");
    // Cess and extra cess share one total: 12 and 3 on a line add 15.
    t.taddl += l.number("id_agstamt") + l.number("id_extcess");
  });
  return t;
}

// The check number identifies a refusal and is not its place in the order: 13 runs between 5 and
// 6. Without `bill_checks`, checks 1, 13, 7, 8 and 12 are passed over. Check 13 refuses only a
// blank text in IM_POS; a record lacking that column goes on.
std::optional<save_refusal> save_check(table::session& s, const runtime::context& ctx,
                                       const table::row& entered, table::area& tmpbill,
                                       const entry_totals& totals, const canteen_limit& member,
                                       bool bill_checks) {
  if (bill_checks && data::setting(s, "printset", "qmc") == "Y") {
    decimal billed = totals.taxable + totals.tsgst + totals.tcgst + totals.taddl;
    // With a limit of 5000 and `lmt` at 4500, 500 is left; billing 600 is refused and the message
    // shows -100.00, while exactly 500 passes.
    if (billed > member.qmc_limit - member.lmt)
      return refusal(
          1, "Over Billing Then Balance Limit " + str10(member.qmc_limit - (member.lmt + billed)),
          style::box, save_focus::unchanged);
  }
  base::date day = date_of(entered, "IM_DATE");
  if (day.empty()) return refusal(2, "Enter Invoice Date", style::box, save_focus::date);
  if (number_of(entered, "IM_NUM").is_zero())
    return refusal(3, "Enter Invoice Number", style::box, save_focus::number);
  if (text_of(entered, "IM_SLTYPE").empty())
    return refusal(4, "Enter Sale Type", style::box, save_focus::sale_type);
  std::string party = text_of(entered, "IM_CCODE");
  if (party.empty()) return refusal(5, "Enter Party Code", style::box, save_focus::party);
  // The place of supply decides the tax: a bill never leaves without one.
  if (auto pos = entered.find("IM_POS"); bill_checks && pos != entered.end() &&
                                         pos->second.type() == table::value::kind::text &&
                                         base::alltrim(pos->second.text()).empty())
    return refusal(13, "Enter Place of Supply", style::box, save_focus::place_of_supply);
  // Both ends of the year are allowed. The empty date was refused above, so this compares a real
  // one.
  if (day < ctx.year.org_fdt || day > ctx.year.org_end)
    return refusal(6, "Date is Out of Financial Year", style::alert, save_focus::date);
  std::string sc = bill_checks ? scope_of_sale_type(s) : std::string();
  if (sc == "S" && !totals.tigst.is_zero())
    return refusal(7, "Wrong Tax for local sale type Please Modify Every Line", style::box,
                   save_focus::place_of_supply);
  if (sc == "C" && !totals.tsgst.is_zero())
    return refusal(8, "Wrong Tax for Inter-State sale type Please Modify Every Line", style::box,
                   save_focus::place_of_supply);
  if (period_locked(s, day))
    return refusal(9, "Data Lock for This Period", style::alert, save_focus::date);
  std::string bc = text_of(entered, "IM_BC");
  if (bc == "B" && party == "0001")
    return refusal(10, "With Credit Bill 0001 Party Code Not Accepted", style::alert,
                   save_focus::unchanged);

  // One scan both finds the first bad line and sums the amounts for the cash check, so it runs on
  // after a miss.
  std::optional<save_refusal> missing;
  decimal lines;
  bool taxamt = tmpbill.column("id_taxamt") >= 0;
  tmpbill.scan([&](table::area& l) {
    lines += l.get("id_amt").number();
    if (taxamt) lines += l.get("id_taxamt").number();
    if (missing || l.get("id_qty").number().is_zero()) return;
    // A code must be exactly four characters once trimmed, so "12" is refused just like a blank;
    // lines of zero quantity were let through before this.
    if (base::alltrim(l.get("id_icode").text()).size() == 4) return;
    missing =
        refusal(11, "Item Code Missing for Item Name " + base::alltrim(l.get("id_iname").text()),
                style::alert, save_focus::line_code);
    missing->line = l.recno();
  });
  if (missing) {
    // Leaves the cursor on the offending line with its code blanked, ready for re-entry. It waits
    // until the scan is over because the scan itself moves through the rows.
    tmpbill.go(missing->line);
    tmpbill.replace("id_icode", table::value(std::string()));
    return missing;
  }
  // The sum is line amounts plus `id_taxamt` where that column exists: 9800 and 294 give 10094 and
  // raise the question, while exactly 10000 does not.
  if (bill_checks && day >= base::date(2017, 4, 1) && bc == "C" && party != "0001" &&
      lines > decimal(10000))
    return refusal(12,
                   "AS PER INCOME RULE FROM 01/04/2017 BILL AMOUNT IN CASH MORE THEN 10000 NOT "
                   "ALLOWED WANT TO PROCEED",
                   style::question, save_focus::unchanged);
  return std::nullopt;
}

std::optional<save_refusal> save_checks(table::session& s, const runtime::context& ctx,
                                        runtime::messages& msg, const table::row& entered,
                                        table::area& tmpbill, const entry_totals& totals,
                                        const canteen_limit& member, bool bill_checks) {
  std::optional<save_refusal> r = save_check(s, ctx, entered, tmpbill, totals, member, bill_checks);
  if (!r) return r;
  switch (r->shown) {
    case style::box:
      msg.box(r->message, "", runtime::buttons::ok);
      break;
    case style::alert:
      msg.alert(r->message, "");
      break;
    case style::question:
      // A yes drops the refusal and nothing is checked again, so the question has to remain the
      // last check; one placed after it would be skipped.
      if (msg.ask(r->message)) return std::nullopt;
      break;
  }
  return r;
}

}  // namespace vemo::gst
