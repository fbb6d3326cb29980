/*
 * Gathers the earlier sale and purchase lines of one item into two cursors, and works out an
 * average purchase rate. Both fillers take the same path: empty the cursor, find this year's rows
 * through an index tag, filter, convert and sort them in newest_first, append them, and turn to
 * last year's tables when fewer than two rows came out. The cursors must have been created on the
 * session before a filler runs, because it selects them by name. Tables of this year get their
 * record position back after the reading, unless they stood at end of file.
 */
#include "gst/dialogs/earlier_rates.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/dialogs/line_rows.h"
#include "ledger/rows.h"

namespace vemo::gst::dialogs {

using base::decimal;
using table::area;
using table::value;

namespace {

// Pads a code to its column's width so that the parts of a compound index key line up: in a column
// of 6 characters "A1" becomes "A1" and four fillers, and so does not match "A10". A column the
// table lacks passes width 0.
std::string padded(const area& a, std::string_view col, std::string_view code) {
  const int i = a.column(col);
  return base::padr(base::alltrim(code), i >= 0 ? int(a.layout()[size_t(i)].len) : 0);
}

// Width 0 leaves the digits as they are; width 5 pads 42 on the left to five characters.
std::string number_text(const area& a, std::string_view col, int width) {
  const std::string n = a.number(col).str(0);
  return width ? base::padl(n, width) : n;
}

// The rows of `a` that `want` takes, read through `rows` (record numbers), newest first.
template <class Row>
std::vector<Row> newest_first(area& a, const std::vector<uint32_t>& rows,
                              const std::function<bool(const area&)>& want,
                              const std::function<Row(const area&)>& make) {
  std::vector<std::pair<base::date, Row>> out;
  for (uint32_t r : rows) {
    a.go(r);
    // The key search just narrows the candidates; want() decides on the row itself.
    if (a.eof() || !want(a)) continue;
    out.emplace_back(a.day("id_date"), make(a));
  }
  // Stable, so lines of one date stay in the order they were read: dates 3, 5, 5 come out as 5, 5,
  // 3 with the two 5s unswapped.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& x, const auto& y) { return y.first < x.first; });
  std::vector<Row> rows_out;
  for (auto& [d, r] : out) rows_out.push_back(std::move(r));
  return rows_out;
}

// Reads the whole table without a tag and leaves it at end of file. The numbers are collected
// first, so that newest_first can move the record pointer freely.
std::vector<uint32_t> all_rows(area& a) {
  std::vector<uint32_t> out;
  for (a.go_top(); !a.eof(); a.skip()) out.push_back(a.recno());
  return out;
}

}  // namespace

// The table is open just while fn runs, so fn must copy what it needs later. A blank folder or a
// missing table returns false before the session is touched.
bool with_last_year(table::session& s, const std::string& folder, const char* name,
                    const char* alias, const std::function<void(area&)>& fn) {
  if (folder.empty()) return false;
  const std::string path = folder + name;
  if (!s.exists(path)) return false;
  table::area* before = s.current_or_none();
  // The alias is kept instead of the pointer, so the area can be looked up again after the close
  // and is selected only if still in use.
  const std::string keep = before ? before->alias() : std::string();
  area& a = s.use(path, alias);
  try {
    fn(a);
  } catch (...) {
    // An exception from fn must not leave the table open under its alias, so the same clean-up
    // runs before it is passed on.
    s.close(alias);
    if (!keep.empty() && s.used(keep)) s.select(keep);
    throw;
  }
  s.close(alias);
  if (!keep.empty() && s.used(keep)) s.select(keep);
  return true;
}

void create_earlier_cursors(table::session& s) {
  s.create_cursor("lastrate", data::layout({{"date", 'D'},
                                            {"desc", 'C', 100},
                                            {"qty", 'N', 12, 2},
                                            {"rate", 'N', 10, 3},
                                            {"detail", 'C', 40},
                                            {"mrp", 'N', 10, 2},
                                            {"tdrt", 'N', 5, 2},
                                            {"cdrt", 'N', 5, 2},
                                            {"odisc", 'N', 5, 2},
                                            {"spl", 'N', 5, 2},
                                            {"discrs", 'N', 7, 2}}));
  s.create_cursor("lastpur", data::layout({{"date", 'D'},
                                           {"desc", 'C', 50},
                                           {"qty", 'N', 12, 2},
                                           {"rate", 'N', 10, 3},
                                           {"mrp", 'N', 10, 2},
                                           {"tdrt", 'N', 5, 2},
                                           {"cdrt", 'N', 5, 2}}));
}

std::string last_year_folder(const runtime::context& ctx) {
  const std::string fy = base::alltrim(ctx.year.org_fy);
  // The length is tested first so that begin() + 4 stays inside the string, and the digit test
  // keeps stoi from throwing. Year "2023-24" with code "ABC" gives "ABC\2022\".
  if (fy.size() < 4 ||
      !std::all_of(fy.begin(), fy.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
    return {};
  return base::alltrim(ctx.company.org_code) + "\\" +
         std::to_string(std::stoi(fy.substr(0, 4)) - 1) + "\\";
}

size_t fill_lastrate(table::session& s, std::string_view icode, std::string_view pcode,
                     const std::string& last_year) {
  const std::string item = base::alltrim(icode), party = base::alltrim(pcode);
  area& out = s.select("lastrate");
  out.zap();
  // For last year's table, which is read row by row, this is the whole selection.
  auto want = [&](const area& a) {
    return a.text("id_icode") == item && a.text("id_ccode") == party;
  };
  // Builds the converter for one year. Number 42 is headed "BN 42" this year; last year it follows
  // id_vr and a dash, padded to five characters.
  auto make = [](bool this_year) {
    return [this_year](const area& a) {
      const std::string detail = a.text("id_idesc");
      const std::string head = this_year ? "BN " + number_text(a, "id_num", 0)
                                         : a.text("id_vr") + "-" + number_text(a, "id_num", 5);
      // id_disc counts twice on purpose of display: 5 in id_tdrt and 2 in id_disc show as 7 in
      // tdrt and 2 in odisc. The texts are cut to the cursor's widths of 100 and 40.
      return table::changes{{"date", value(a.day("id_date"))},
                            {"desc", value((head + " " + detail).substr(0, 100))},
                            {"qty", value(a.number("id_qty"))},
                            {"rate", value(a.number("id_rate"))},
                            {"detail", value(detail.substr(0, 40))},
                            {"mrp", value(a.number("id_mrp"))},
                            {"tdrt", value(a.number("id_tdrt") + a.number("id_disc"))},
                            {"cdrt", value(a.number("id_cdrt"))},
                            {"odisc", value(a.number("id_disc"))},
                            {"spl", value(a.number("id_spltdrt") + a.number("id_sp1per"))},
                            {"discrs", value(a.number("id_discrs"))}};
    };
  };
  if (area* bills = data::open_if_exists(s, "billdata")) {
    const uint32_t keep = bills->eof() ? 0 : bills->recno();
    // The key parts must follow the tag's order, party before item.
    const auto rows = ledger::rows_with_prefix(
        *bills, "idccic", padded(*bills, "id_ccode", party) + padded(*bills, "id_icode", item));
    for (const auto& c : newest_first<table::changes>(*bills, rows, want, make(true)))
      out.append(c);
    if (keep) bills->go(keep);
  }
  if (out.reccount() < 2)
    with_last_year(s, last_year, "billdata", "lybilldata", [&](area& a) {
      for (const auto& c : newest_first<table::changes>(a, all_rows(a), want, make(false)))
        out.append(c);
    });
  // The readings above can change the selected area. The top row is the newest line, which the
  // rate pick of the sale grid relies on.
  s.select("lastrate").go_top();
  return out.reccount();
}

size_t fill_lastpur(table::session& s, std::string_view icode, const std::string& last_year) {
  const std::string item = base::alltrim(icode);
  area& out = s.select("lastpur");
  out.zap();
  auto want = [&](const area& a) { return a.text("id_icode") == item; };
  // Supplier names by code, read once per filling.
  auto names_of = [](area& acts, bool natures) {
    std::vector<std::pair<std::string, std::string>> names;
    for (acts.go_top(); !acts.eof(); acts.skip()) {
      const std::string type = acts.text("am_type");
      // With natures set, accounts of other types than these two are left out; this year's call
      // takes every account.
      if (natures && type != "0602" && type != "1004") continue;
      names.emplace_back(acts.text("am_code"), acts.text("am_name"));
    }
    return names;
  };
  // The first entry wins when a code occurs twice; an unknown code gives a blank name.
  auto name_in = [](const std::vector<std::pair<std::string, std::string>>& names,
                    const std::string& code) {
    for (const auto& [c, n] : names)
      if (c == code) return n;
    return std::string();
  };
  auto make = [&](bool this_year, const std::vector<std::pair<std::string, std::string>>& names) {
    // The converter outlives this call, so the flag is copied. The names stay a reference to the
    // caller's list, which must live until the rows are made.
    return [&, this_year](const area& a) {
      std::string bno = a.text("id_bno");
      // Last year's table may lack id_bno; the line's number then stands in for it.
      if (!this_year && a.column("id_bno") < 0) bno = number_text(a, "id_num", 0);
      const std::string sup = name_in(names, a.text("id_ccode")).substr(0, 25);
      const std::string sche = a.text("id_sche");
      const std::string desc =
          this_year ? bno + " " + sup + " ( " + sche + " )" : bno + " " + sup + "(" + sche + ")";
      return table::changes{
          {"date", value(a.day("id_date"))},   {"desc", value(desc.substr(0, 50))},
          {"qty", value(a.number("id_qty"))},  {"rate", value(a.number("id_rate"))},
          {"mrp", value(a.number("id_mrp"))},  {"tdrt", value(a.number("id_tdrt"))},
          {"cdrt", value(a.number("id_cdrt"))}};
    };
  };
  if (area* pur = data::open_if_exists(s, "purdata")) {
    std::vector<std::pair<std::string, std::string>> names;
    if (area* acts = data::open_if_exists(s, "actmst")) {
      const uint32_t keep = acts->eof() ? 0 : acts->recno();
      names = names_of(*acts, false);
      if (keep) acts->go(keep);
    }
    const uint32_t keep = pur->eof() ? 0 : pur->recno();
    const auto rows = ledger::rows_with_prefix(*pur, "idicdt", padded(*pur, "id_icode", item));
    for (const auto& c : newest_first<table::changes>(*pur, rows, want, make(true, names)))
      out.append(c);
    if (keep) pur->go(keep);
  }
  if (out.reccount() < 2) {
    // The names are copied out before purdata is opened, since the accounts table is closed again
    // by then. Without that table the lines appear with a blank supplier.
    std::vector<std::pair<std::string, std::string>> names;
    with_last_year(s, last_year, "actmst", "lyactmst", [&](area& a) { names = names_of(a, true); });
    with_last_year(s, last_year, "purdata", "lypurdata", [&](area& a) {
      for (const auto& c : newest_first<table::changes>(a, all_rows(a), want, make(false, names)))
        out.append(c);
    });
  }
  s.select("lastpur").go_top();
  return out.reccount();
}

std::string average_purchase(table::session& s, std::string_view icode) {
  const std::string item = base::alltrim(icode);
  decimal amt, qty;
  if (area* pur = data::open_if_exists(s, "purdata")) {
    const uint32_t keep = pur->eof() ? 0 : pur->recno();
    for (uint32_t r : ledger::rows_with_prefix(*pur, "idicdt", padded(*pur, "id_icode", item))) {
      pur->go(r);
      if (pur->text("id_icode") != item) continue;
      amt += pur->number("id_amt");
      qty += pur->number("id_qty");
    }
    if (keep) pur->go(keep);
  }
  // Covers a missing table and no matching lines as well as quantities that cancel out, and keeps
  // the division below from a zero divisor.
  if (qty.is_zero()) return "Avt.Pur ";
  // Weighted by quantity: amounts 1000 and 530 over quantities 10 and 5 give 1530 / 15 = 102.00,
  // not the 103 that averaging the rates 100 and 106 would give.
  return "Avt.Pur " + base::round(amt.div(qty, 6), 2).str(2);
}

}  // namespace vemo::gst::dialogs
