/*
 * Fills the work tables `lastrate` and `lastpur` with an item's earlier sales to a party and its
 * earlier purchases. Rows are found by index-key prefix, checked again, sorted newest or highest
 * first, fitted to the panel's columns and appended. When the current year gives fewer than two
 * rows, last year's table goes through the same helper. The helpers move the record pointers of
 * tables that may be in use elsewhere, so they note the position first and go back to it.
 */
#include "vat/bills/rate_panels.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "gst/dialogs/earlier_rates.h"
#include "ledger/rows.h"

namespace vemo::vat {

using table::area;
using table::value;

namespace {

// Index keys join fixed-width fields, so a code must fill its column before another follows: with
// a width of 6, "A12" becomes "A12" and three blanks. A missing column gives width 0.
std::string padded(const area& a, std::string_view col, std::string_view code) {
  const int i = a.column(col);
  return base::padr(base::alltrim(code), i >= 0 ? int(a.layout()[size_t(i)].len) : 0);
}

std::string txt(const area& a, std::string_view col) {
  return a.column(col) < 0 ? std::string() : a.text(col);
}

// `c` without the columns `out` lacks, text cut to its field.
table::changes fitted(const area& out, table::changes c) {
  // Lets the callers below build one full set of values whatever columns the panel's table has.
  table::changes kept;
  for (auto& [col, v] : c) {
    const int i = out.column(col);
    if (i < 0) continue;
    if (v.type() == value::kind::text)
      v = value(v.text().substr(0, static_cast<size_t>(out.layout()[size_t(i)].len)));
    kept.emplace_back(col, std::move(v));
  }
  return kept;
}

// Right-aligned without decimals: 42 becomes three blanks and "42".
std::string number5(const area& a) { return base::padl(a.number("id_num").str(0), 5); }

// The supplier's name by its code (tag act_code of actmst), 25 characters.
std::string supplier(table::session& s, const std::string& code) {
  area* acts = data::open_if_exists(s, "actmst");
  if (!acts || !acts->find_order("act_code")) return {};
  // Order and position are noted before set_order and put back after the seek, in that order. A
  // missing table or tag gives an empty name.
  const std::string tag = acts->current_order() ? acts->current_order()->name() : std::string();
  const uint32_t at = acts->eof() ? 0 : acts->recno();
  acts->set_order("act_code");
  std::string name;
  if (acts->seek(value(padded(*acts, "am_code", code))) && !acts->eof())
    name = acts->text("am_name").substr(0, 25);
  acts->set_order(tag);
  if (at) acts->go(at);
  return name;
}

// Sale lines of the item to the party, highest bill number first.
void sales_of(area& bills, area& out, const std::string& item, const std::string& party) {
  const uint32_t keep = bills.eof() ? 0 : bills.recno();
  std::vector<std::pair<long long, table::changes>> found;
  for (uint32_t r : ledger::rows_with_prefix(
           bills, "idccic", padded(bills, "id_ccode", party) + padded(bills, "id_icode", item))) {
    bills.go(r);
    // The key prefix only narrows the search; both codes are compared again on the record itself.
    if (bills.eof() || bills.text("id_icode") != item || bills.text("id_ccode") != party) continue;
    found.emplace_back(bills.number("id_num").to_ll(),
                       table::changes{{"date", value(bills.day("id_date"))},
                                      {"desc", value(bills.text("id_vr") + "-" + number5(bills))},
                                      {"qty", value(bills.number("id_qty"))},
                                      {"rate", value(bills.number("id_rate"))},
                                      {"detail", value(bills.text("id_idesc"))},
                                      {"odisc", value(bills.number("id_disc"))}});
  }
  // Sorts by bill number, not by date: 101, 105, 105 becomes 105, 105, 101. The stable sort leaves
  // lines of equal number in index order.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& x, const auto& y) { return y.first < x.first; });
  for (auto& [n, c] : found) out.append(fitted(out, std::move(c)));
  // Zero means the table stood at its end, and then the position is not put back.
  if (keep) bills.go(keep);
}

// Purchase lines of the item, newest first; `desc` makes the description.
template <class Desc>
void purchases_of(area& pur, area& out, const std::string& item, Desc desc) {
  const uint32_t keep = pur.eof() ? 0 : pur.recno();
  std::vector<uint32_t> rows =
      ledger::rows_with_prefix(pur, "idicdt", padded(pur, "id_icode", item));
  std::vector<std::pair<base::date, table::changes>> found;
  for (uint32_t r : rows) {
    pur.go(r);
    if (pur.eof() || pur.text("id_icode") != item) continue;
    // desc runs while `pur` stands on the row, and the columns after it are read from the same
    // row, so desc must not move `pur`.
    found.emplace_back(pur.day("id_date"), table::changes{{"date", value(pur.day("id_date"))},
                                                          {"desc", value(desc(pur))},
                                                          {"qty", value(pur.number("id_qty"))},
                                                          {"rate", value(pur.number("id_rate"))},
                                                          {"mrp", value(pur.number("id_mrp"))},
                                                          {"tdrt", value(pur.number("id_tdrt"))},
                                                          {"cdrt", value(pur.number("id_cdrt"))}});
  }
  // Newest date first; purchases of the same day keep their index order.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& x, const auto& y) { return y.first < x.first; });
  for (auto& [d, c] : found) out.append(fitted(out, std::move(c)));
  if (keep) pur.go(keep);
}

}  // namespace

size_t fill_sale_panel(table::session& s, std::string_view icode, std::string_view pcode,
                       const std::string& last_year, const std::string& lines) {
  const std::string item = base::alltrim(icode), party = base::alltrim(pcode);
  area& out = s.select("lastrate");
  // Empties the panel first, so rows of the previous item do not remain, even when no table is
  // found.
  out.zap();
  if (area* bills = data::open_if_exists(s, lines)) sales_of(*bills, out, item, party);
  // Last year's rows are appended below this year's and sorted among themselves: one row now and
  // three from last year give four, this year's on top.
  if (out.reccount() < 2)
    gst::dialogs::with_last_year(s, last_year, lines.c_str(), ("ly" + lines).c_str(),
                                 [&](area& a) { sales_of(a, out, item, party); });
  // Appending leaves the table on its last row; the panel starts at the first.
  out.go_top();
  return out.reccount();
}

size_t fill_purchase_panel(table::session& s, std::string_view icode,
                           const std::string& last_year) {
  const std::string item = base::alltrim(icode);
  area& out = s.select("lastpur");
  out.zap();
  if (area* pur = data::open_if_exists(s, "purdata"))
    purchases_of(*pur, out, item, [&](const area& a) {
      // supplier moves only `actmst`, so the purchase row stays in place.
      return a.number("id_num").str(0) + " " + supplier(s, a.text("id_ccode")) + " ( " +
             txt(a, "id_sche") + " )";
    });
  if (out.reccount() < 2)
    gst::dialogs::with_last_year(s, last_year, "purdata", "lypurdata", [&](area& a) {
      // Last year's table may lack the bill-number column; the description then uses the voucher
      // kind and the padded number. Tested once, as it holds for the whole table.
      const bool bno = a.column("id_bno") >= 0;
      purchases_of(a, out, item, [&](const area& p) {
        const std::string head = bno ? txt(p, "id_bno") : p.text("id_vr") + "-" + number5(p);
        return head + " " + supplier(s, p.text("id_ccode")) + "(" + txt(p, "id_sche") + ")";
      });
    });
  out.go_top();
  return out.reccount();
}

}  // namespace vemo::vat
