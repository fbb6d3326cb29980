/*
 * Holds the rules of an expense bill kept in memory as a row of upper-case column names. Small
 * readers turn missing or wrongly typed columns into blank, 0 or an empty date, and the other
 * functions build on them. The checks return a message, with an empty string meaning accepted, and
 * some fill in bill columns on the way. Tables are read here, not written, but lookups move their
 * current row, so callers of entered_before must restore it themselves.
 */
#include "gst/expenses/expense.h"

#include <algorithm>

#include "base/text.h"
#include "data/schema/catalogue.h"
#include "data/states.h"
#include "data/units.h"
#include "ledger/rows.h"

namespace vemo::gst::expenses {

namespace {

using base::alltrim;
using table::value;

std::string two(std::string_view s) {
  return std::string(s.substr(0, std::min<size_t>(2, s.size())));
}

}  // namespace

std::string line_col(std::string_view base, int k) {
  std::string c = base::upper(base);
  if (k > 1) c += std::to_string(k);
  return c;
}

std::string text_of(const table::row& bill, std::string_view col) {
  auto it = bill.find(base::upper(col));
  if (it == bill.end() || it->second.type() != value::kind::text) return "";
  return base::rtrim(it->second.text());
}
decimal number_of(const table::row& bill, std::string_view col) {
  auto it = bill.find(base::upper(col));
  if (it == bill.end() || it->second.type() != value::kind::number) return 0;
  return it->second.number();
}
date date_of(const table::row& bill, std::string_view col) {
  auto it = bill.find(base::upper(col));
  if (it == bill.end() || it->second.type() != value::kind::date) return {};
  return it->second.day();
}

expense_line line_of(const table::row& bill, int k) {
  expense_line l;
  l.expac = alltrim(text_of(bill, line_col("gx_expac", k)));
  l.expnm = text_of(bill, line_col("gx_expnm", k));
  l.hsn = alltrim(text_of(bill, line_col("gx_hsn", k)));
  l.unit = alltrim(text_of(bill, line_col("gx_unit", k)));
  l.qty = number_of(bill, line_col("gx_qty", k));
  l.rate = number_of(bill, line_col("gx_gstrt", k));
  l.taxable = number_of(bill, line_col("gx_txbamt", k));
  l.gst = number_of(bill, line_col("gst_amt", k));
  return l;
}

// In an empty table go_bottom already ends at end of file, and a further skip is avoided.
void past_end(table::area& a) {
  a.go_bottom();
  if (!a.eof()) a.skip(1);
}

table::structure gstexp_layout() { return data::find_table("gstexp")->layout; }

const std::vector<std::string>& pos_rows() {
  // The states of the note list (its spelling of Telangana) without the countries
  // abroad, each under the code its GSTINs begin with (25 for Daman & Diu).
  static const std::vector<std::string> rows = [] {
    std::vector<std::string> out;
    for (const data::state& st : data::states()) {
      if (!(st.in & data::note_list) || st.code == "99") continue;
      const std::string row = data::state_row(st, data::note_list);
      // The first two characters of the row are replaced by the state's number when it has one.
      // pos_row_of compares exactly these two characters with a GSTIN.
      out.push_back(st.number.empty() ? row : std::string(st.number) + row.substr(2));
    }
    return out;
  }();
  return rows;
}

const std::vector<std::string>& unit_rows() {
  static const std::vector<std::string> rows = [] {
    // The blank first row lets the unit stay unset.
    std::vector<std::string> out{""};
    for (const data::unit& u : data::units())
      if (u.code != "LTR") out.push_back(std::string(u.code) + "-" + std::string(u.name));
    out.emplace_back("NA");
    return out;
  }();
  return rows;
}

// Accepts a GSTIN as well as a full list row, as only the first two characters count; the result
// is an index into pos_rows().
std::optional<size_t> pos_row_of(std::string_view text) {
  const std::string code = two(text);
  if (code.size() < 2) return std::nullopt;
  const auto& rows = pos_rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (two(rows[i]) == code) return i;
  return std::nullopt;
}

// Undoes the "code-name" form of unit_rows() by keeping three characters; the shorter "NA" and the
// blank row come back whole.
std::string unit_of_row(std::string_view row) {
  return base::rtrim(std::string(row.substr(0, std::min<size_t>(3, row.size()))));
}

bool rate_allowed(const decimal& rate) {
  for (const char* r : {"0", "5", "12", "18", "28", "0.25", "3"})
    if (rate == decimal::parse(r)) return true;
  return false;
}

// Compares whatever the first two characters are: one blank side means outside the state, two
// blank sides count as equal.
bool within_state(std::string_view org_gstin, std::string_view pos) {
  return two(alltrim(org_gstin)) == two(alltrim(pos));
}

decimal line_gst(const decimal& taxable, const decimal& rate, bool within) {
  // One half is rounded and then doubled, so SGST and CGST are equal to the paisa. A taxable
  // 333.33 at 5 percent gives 8.33 twice, 16.66, while outside the state it gives 16.67.
  if (within) return base::round((taxable * rate).div(200, 10), 2) * 2;
  return base::round((taxable * rate).div(100, 10), 2);
}

decimal sgst_of(const decimal& gst) { return base::round(gst.div(2, 3), 2); }

totals totals_of(const table::row& bill) {
  totals t;
  for (int k = 1; k <= line_count; ++k) {
    const expense_line l = line_of(bill, k);
    t.taxable += l.taxable;
    t.gst += l.gst;
  }
  // The additional cess belongs to the whole bill, so it is added once, after the lines.
  t.gst += number_of(bill, "addl_cess");
  return t;
}

date proposed_date(const runtime::context& ctx, date today) {
  const auto& y = ctx.year;
  // Any day outside the year, before or after it, proposes the year's last day.
  return today >= y.org_fdt && today <= y.org_end ? today : y.org_end;
}

std::string date_refusal(const runtime::context& ctx, date d) {
  const auto& y = ctx.year;
  return d.empty() || d < y.org_fdt || d > y.org_end ? date_out : "";
}

std::string invoice_left(table::row& bill) {
  if (alltrim(text_of(bill, "gx_inv")).empty()) return no_invoice;
  // An invoice date already entered is kept; only an empty one takes the bill's date.
  if (date_of(bill, "gx_invdt").empty()) bill["GX_INVDT"] = value(date_of(bill, "gx_date"));
  return {};
}

std::string invoice_date_left(const table::row& bill) {
  const date inv = date_of(bill, "gx_invdt");
  if (inv.empty()) return no_invoice_date;
  if (inv > date_of(bill, "gx_date")) return invoice_after;
  return {};
}

std::string bc_refusal(std::string_view bc) { return bc == "B" || bc == "C" ? "" : bad_bc; }

std::string itc_date_refusal(const table::row& bill) {
  const date itc = date_of(bill, "gx_itcdt");
  // An empty ITC date passes, and so does one equal to the invoice date.
  return !itc.empty() && itc < date_of(bill, "gx_invdt") ? itc_before : "";
}

std::string ineligible_refusal(std::string_view flag) {
  const std::string f = alltrim(flag);
  return f.empty() || f == "Y" || f == "N" ? "" : bad_ineligible;
}

account current_account(const table::area& a) {
  return {a.text("am_code"), a.text("am_name", table::trimmed::right),
          a.column("am_gstin") >= 0 ? a.text("am_gstin") : std::string(), a.text("am_type")};
}

std::optional<account> account_of(table::area& actmst, std::string_view code) {
  const std::string c = alltrim(code);
  if (c.empty()) return std::nullopt;
  const uint32_t r = ledger::row_of_code(actmst, "act_code", c);
  if (!r) return std::nullopt;
  // The account is copied while `actmst` stands on its row; then the earlier row is made current
  // again.
  const uint32_t at = actmst.eof() ? 0 : actmst.recno();
  actmst.go(r);
  account a = current_account(actmst);
  if (at) actmst.go(at);
  return a;
}

bool entered_before(table::area& gstexp, std::string_view inv, std::string_view party,
                    uint32_t except) {
  const std::string i = alltrim(inv), p = alltrim(party);
  const uint32_t n = gstexp.reccount();
  for (uint32_t r = 1; r <= n; ++r) {
    // Row numbers start at 1, so an `except` of 0 leaves no row out; a bill being edited passes
    // its own row so as not to match itself.
    if (r == except) continue;
    gstexp.go(r);
    if (gstexp.deleted()) continue;
    if (gstexp.text("gx_inv") == i && gstexp.text("gx_pcode") == p) return true;
  }
  return false;
}

std::string party_taken(table::row& bill, const account& a, table::area* gstexp, bool adding) {
  // This refusal comes before any write. The bill_entered message below comes after the party has
  // been put in the bill, so the caller must not take every message as "nothing changed".
  if (alltrim(a.gstin).empty()) return no_gstin;
  bill["GX_PCODE"] = value(a.code);
  bill["GX_PNAME"] = value(a.name);
  bill["GX_GSTIN"] = value(a.gstin);
  if (auto row = pos_row_of(a.gstin)) bill["GX_POS"] = value(pos_rows()[*row]);
  if (adding && gstexp) {
    // At end of file there is no row number to return to, so 0 marks that case and past_end
    // restores it.
    const uint32_t at = gstexp->eof() ? 0 : gstexp->recno();
    const bool twice = entered_before(*gstexp, text_of(bill, "gx_inv"), a.code);
    if (at)
      gstexp->go(at);
    else
      past_end(*gstexp);
    if (twice) return bill_entered;
  }
  return {};
}

std::string expense_taken(table::row& bill, int k, const account& a, table::area* vatsetup) {
  const std::string type = alltrim(a.type), code = alltrim(a.code);
  // These types are refused with the bill untouched. The two later messages are returned with the
  // account already written, and skip the default quantity and unit.
  if (type == "1002" || type == "1004" || type == "0602") return party_account;
  bill[line_col("gx_expac", k)] = value(a.code);
  bill[line_col("gx_expnm", k)] = value(a.name);
  if (vatsetup) {
    bool listed = false;
    vatsetup->scan([&](table::area& v) { listed = listed || v.text("ac_code") == code; });
    if (listed) return setup_account;
  }
  if (type == "1600" || type == "1500") return trade_account;
  if (k > 1 && number_of(bill, line_col("gx_qty", k)).is_zero()) {
    bill[line_col("gx_qty", k)] = value(decimal(1));
    bill[line_col("gx_unit", k)] = value("UNT");
  }
  return {};
}

// Returns the first failure, so the order of the tests decides which message is seen.
// `gst_missing` is no refusal: it is reported beside the result for the caller to act on.
std::string save_refusal(const runtime::context& ctx, const table::row& bill, bool& gst_missing) {
  gst_missing = false;
  const date day = date_of(bill, "gx_date");
  if (day.empty()) return "Enter Vouher Date ";
  if (!date_refusal(ctx, day).empty()) return date_out;
  if (alltrim(text_of(bill, "gx_inv")).empty()) return "Enter invoice No ";
  if (date_of(bill, "gx_invdt").empty()) return "Enter invoie date ";
  const expense_line first = line_of(bill, 1);
  if (first.expac.empty()) return "Enter Expenses Account ";
  if (alltrim(text_of(bill, "gx_pcode")).empty()) return "Enter Party Account ";
  if (first.hsn.empty()) return "Enter HSN CODE ";
  if (first.qty.is_zero()) return "Enter Quantity ";
  if (number_of(bill, "gx_netamt").is_zero()) return "Enter Net Amount";
  if (first.taxable.is_zero()) return "Enter Taxable Amount";
  for (int k = 2; k <= line_count; ++k) {
    const expense_line l = line_of(bill, k);
    // Lines after the first are optional; a taxable value is what makes their account required.
    if (!l.taxable.is_zero() && l.expac.empty()) return "Enter Expenses Account";
  }
  // A GST without a taxable value would enter the total without a leg.
  for (int k = 2; k <= line_count; ++k) {
    const expense_line l = line_of(bill, k);
    if (l.taxable.is_zero() && !l.gst.is_zero()) return "Enter Taxable Amount";
  }
  gst_missing = !first.rate.is_zero() && first.gst.is_zero();
  // Allows for rounding of the net: a difference of exactly 1.00 passes, 1.01 does not.
  if (base::abs(number_of(bill, "gx_netamt") - totals_of(bill).net()) > decimal(1)) return no_match;
  return {};
}

std::string narration(const table::row& bill) {
  const std::string inv = alltrim(text_of(bill, "gx_inv"));
  std::string n = (text_of(bill, "gx_bc") == "C" ? "CM NO. " : "BILL NO. ") + inv;
  const date invdt = date_of(bill, "gx_invdt");
  // The invoice date is added only when it differs from the bill's: invoice 57 of the same day
  // reads "BILL NO. 57", or "CM NO. 57" when `gx_bc` is C.
  if (invdt != date_of(bill, "gx_date")) n += " DT. " + invdt.dmy();
  return n;
}

// Only the starting values are set; columns not listed read as blank, 0 or an empty date through
// the readers above.
table::row new_bill(long sno, date day) {
  table::row b;
  b["GX_SNO"] = value(static_cast<long long>(sno));
  b["GX_DATE"] = value(day);
  b["GX_BC"] = value("B");
  b["GX_QTY"] = value(decimal(1));
  b["GX_UNIT"] = value("UNT");
  b["GX_INELI"] = value("N");
  return b;
}

}  // namespace vemo::gst::expenses
