/*
 * Sums purchase lines by HSN and tax rates, builds sticker rows and compares the account heads on
 * purchase lines with the rates in `vatsetup`. For the HSN summary, stored_lines collects record
 * numbers, purchase_billsum makes the empty cursor and add_hsn_lines groups the records into it.
 * purchase_stickers reads `purtmp` instead, so that cursor must be filled beforehand.
 * check_posting_heads returns plain texts, which alert_list can turn into a cursor. The functions
 * share the session's areas and move their record positions as they read, so a caller cannot count
 * on `items` or `actmst` staying where they were.
 */
#include "gst/purchase/entry_tools.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/rows.h"
#include "table/codec.h"

namespace vemo::gst::purchase {

using base::decimal;
using table::area;
using table::value;

namespace {

// This reader and the two after it give a blank, zero or empty date past the last row, for a
// column the table lacks and for a value of another type. Callers can therefore add or compare the
// result without testing first.
std::string text_at(const area& a, const char* c) {
  if (a.eof() || a.column(c) < 0) return {};
  const value v = a.get(c);
  return v.type() == value::kind::text ? v.text() : std::string();
}
decimal number_at(const area& a, const char* c) {
  if (a.eof() || a.column(c) < 0) return {};
  const value v = a.get(c);
  return v.type() == value::kind::number ? v.number() : decimal();
}
base::date day_at(const area& a, const char* c) {
  if (a.eof() || a.column(c) < 0) return {};
  const value v = a.get(c);
  return v.type() == value::kind::date ? v.day() : base::date();
}

// Columns of record bytes, blank for a column the table lacks.
struct bytes_of {
  // Both members are references, so an instance must not outlive the layout or the record bytes.
  // The scans below build one per record inside the callback.
  const table::structure& l;
  const std::string& rec;
  value get(const char* c) const {
    const int i = l.find(c);
    return i < 0 ? value() : table::column_value(l[size_t(i)], rec, l);
  }
  std::string text(const char* c) const {
    const value v = get(c);
    return v.type() == value::kind::text ? v.text() : std::string();
  }
  decimal number(const char* c) const {
    const value v = get(c);
    return v.type() == value::kind::number ? v.number() : decimal();
  }
};

}  // namespace

// The search key is the party code padded to four characters, then the date, because the tag is
// laid out that way: code "A12" is sought as "A12 " plus the date. A missing `purdata`, or `pm`
// past its last row, gives an empty list.
std::vector<uint32_t> stored_lines(table::session& s, area& pm) {
  std::vector<uint32_t> out;
  area* pd = data::open_if_exists(s, "purdata");
  if (!pd || pm.eof()) return out;
  const long long pno = number_at(pm, "im_pno").to_ll();
  const std::string vr = base::padr(text_at(pm, "im_vr"), 1);
  const std::string head = base::padr(text_at(pm, "im_ccode"), 4) + day_at(pm, "im_date").ymd();
  const table::structure& l = pd->layout();
  // One party can have several documents on the same day, so the key alone is not enough; kind and
  // serial pick out the lines of this one.
  ledger::for_each_with_prefix(*pd, "idccdt", head, [&](uint32_t at, const std::string& rec) {
    const bytes_of b{l, rec};
    if (b.text("id_vr") == vr && b.number("id_pno").to_ll() == pno) out.push_back(at);
  });
  // The scan delivers records in key order. Sorting by record number restores stored order, which
  // also decides the order of the groups in add_hsn_lines.
  std::sort(out.begin(), out.end());
  return out;
}

// The column names here are the ones add_hsn_lines appends by, so the two must change together.
table::area& purchase_billsum(table::session& s) {
  return s.create_cursor("billsum", data::layout({{"it_hsn", 'C', 15},
                                                  {"qty", 'N', 12, 3},
                                                  {"amt", 'N', 12, 2},
                                                  {"sgrt", 'N', 5, 2},
                                                  {"sgamt", 'N', 12, 2},
                                                  {"cgrt", 'N', 5, 2},
                                                  {"cgamt", 'N', 12, 2},
                                                  {"igrt", 'N', 5, 2},
                                                  {"igamt", 'N', 10, 2},
                                                  {"agrt", 'N', 5, 2},
                                                  {"agamt", 'N', 12, 2}}));
}

// Collects the groups in memory first and appends them at the end. Two lines of HSN 7318 at 9, 9
// and 0 with amounts 100 and 50 give one row of 150; a third line at 6, 6 and 0 starts a second
// row.
void add_hsn_lines(area& sum, area& pd, const std::vector<uint32_t>& rows, area* items) {
  // The cess rate is no part of the key, so lines that differ only in it fall into the same group.
  struct key {
    std::string hsn;
    decimal sg, cg, ig;
    bool operator==(const key&) const = default;
  };
  struct sums {
    decimal agrt, qty, amt, sgamt, cgamt, igamt, agamt;
  };
  std::vector<std::pair<key, sums>> rows_out;
  for (uint32_t at : rows) {
    pd.go(at);
    std::string hsn = base::alltrim(text_at(pd, "id_hsn"));
    // The item's HSN is filled in before the key is built, so such a line joins the group of lines
    // that carry the same HSN themselves.
    if (hsn.empty() && items)
      if (const uint32_t it = ledger::row_of_code(*items, "item_code", text_at(pd, "id_icode"))) {
        items->go(it);
        hsn = base::alltrim(text_at(*items, "hsn"));
      }
    const key k{hsn, number_at(pd, "id_psgrt"), number_at(pd, "id_pcgrt"),
                number_at(pd, "id_pigrt")};
    auto it =
        std::find_if(rows_out.begin(), rows_out.end(), [&](const auto& r) { return r.first == k; });
    if (it == rows_out.end()) {
      // Growing the vector invalidates older iterators, so the one returned by insert is used from
      // here on.
      it = rows_out.insert(rows_out.end(), {k, sums{}});
      it->second.agrt = number_at(pd, "id_pagrt");
    }
    sums& t = it->second;
    t.qty = t.qty + number_at(pd, "id_qty");
    t.amt = t.amt + number_at(pd, "id_amt");
    t.sgamt = t.sgamt + number_at(pd, "id_psgamt");
    t.cgamt = t.cgamt + number_at(pd, "id_pcgamt");
    t.igamt = t.igamt + number_at(pd, "id_pigamt");
    t.agamt = t.agamt + number_at(pd, "id_pagamt");
  }
  for (const auto& [k, t] : rows_out)
    sum.append({{"it_hsn", value(k.hsn)},
                {"qty", value(t.qty)},
                {"amt", value(t.amt)},
                {"sgrt", value(k.sg)},
                {"sgamt", value(t.sgamt)},
                {"cgrt", value(k.cg)},
                {"cgamt", value(t.cgamt)},
                {"igrt", value(k.ig)},
                {"igamt", value(t.igamt)},
                {"agrt", value(t.agrt)},
                {"agamt", value(t.agamt)}});
}

table::area& purchase_hsn_summary(table::session& s) {
  area& sum = purchase_billsum(s);
  area& pm = data::open(s, "purmst");
  const std::vector<uint32_t> rows = stored_lines(s, pm);
  if (rows.empty()) return sum;
  // A non-empty list means stored_lines has already opened `purdata` in this session, which is why
  // the result of find is used directly.
  add_hsn_lines(sum, *s.find("purdata"), rows, data::open_if_exists(s, "items"));
  sum.go_top();
  return sum;
}

// An empty bill date adds nothing between the fixed parts, so bill 45 without a date gives "Dated"
// followed by two spaces.
std::string hsn_summary_subject(const area& pm) {
  const base::date d = day_at(pm, "im_pbdt");
  return "Invoice " + base::alltrim(text_at(pm, "im_bno")) + " Dated " +
         (d.empty() ? "" : d.dmy()) + " HSN SUMMARY";
}

// Rounds to the nearest whole first and adds one only if that fell below the quantity: 2.3 gives
// 2, then 3; 2.7 gives 3 at once; 2 stays 2.
decimal sticker_count(const decimal& qty) {
  decimal whole = base::round(qty, 0);
  if (whole < qty) whole = whole + decimal(1);
  return whole;
}

table::area& sticker_cursors(table::session& s) {
  area& bar = s.create_cursor("barstk", data::layout({{"icode", 'C', 4},
                                                      {"hsn", 'C', 12},
                                                      {"iname", 'C', 70},
                                                      {"isize", 'C', 50},
                                                      {"iqty", 'C', 15},
                                                      {"irow", 'N', 4},
                                                      {"imrp", 'N', 10, 2},
                                                      {"mrp2", 'N', 10, 2},
                                                      {"wgt", 'N', 8, 3},
                                                      {"wgt2", 'N', 8, 2},
                                                      {"oldcode", 'C', 4},
                                                      {"model", 'C', 20}}));
  // The layout's single column carries no data; what counts is that the cursor has exactly one
  // row.
  s.create_cursor("tmpbar", data::layout({{"abc", 'C', 1}})).append_blank();
  return bar;
}

// Each row carries the bill number and the supplier's `am_bank` text in `isize`: bill 45 with
// "XYZ" gives "BN-45 XYZ". The number of stickers goes into `irow`; rows are not repeated.
table::area& purchase_stickers(table::session& s) {
  area& bar = sticker_cursors(s);
  area& pm = data::open(s, "purmst");
  std::string supplier;
  if (area* act = data::open_if_exists(s, "actmst"))
    if (const uint32_t at = ledger::row_of_code(*act, "act_code", text_at(pm, "im_ccode"))) {
      act->go(at);
      supplier = base::alltrim(text_at(*act, "am_bank"));
    }
  const std::string size = "BN-" + base::alltrim(text_at(pm, "im_bno")) + " " + supplier;
  area* items = data::open_if_exists(s, "items");
  // find does not open anything: without a `purtmp` in the session the result is an empty
  // `barstk`.
  area* lines = s.find("purtmp");
  if (lines) {
    for (lines->go_top(); !lines->eof(); lines->skip()) {
      const area& l = *lines;
      const std::string icode = base::alltrim(text_at(l, "id_icode"));
      // A non-zero `id_discrs` takes the place of the line's MRP: 80 against an MRP of 100 puts 80
      // into `imrp`. The item's own `item_mrp` goes to `mrp2` either way.
      const decimal disc = number_at(l, "id_discrs");
      // Declared inside the loop, so a line whose item is not found gets zeros and not the values
      // of the line before.
      decimal wgt, mrp2;
      if (items && !icode.empty())
        if (const uint32_t at = ledger::row_of_code(*items, "item_code", icode)) {
          items->go(at);
          wgt = number_at(*items, "item_wgt");
          mrp2 = number_at(*items, "item_mrp");
        }
      bar.append({{"hsn", value(text_at(l, "id_hsn"))},
                  {"icode", value(icode)},
                  {"iname", value(base::alltrim(text_at(l, "id_iname")) + " " +
                                  base::alltrim(text_at(l, "id_idesc")))},
                  {"imrp", value(disc.is_zero() ? number_at(l, "id_mrp") : disc)},
                  {"isize", value(size)},
                  {"irow", value(sticker_count(number_at(l, "id_qty")))},
                  {"wgt", value(wgt)},
                  {"mrp2", value(mrp2)}});
    }
    lines->go_top();
  }
  bar.go_top();
  return bar;
}

// Builds a map from account to its allowed rate sums, then walks the purchase lines and looks up
// each line's head in it. An account may have several rows in `vatsetup`, and matching one of them
// is enough.
std::vector<std::string> check_posting_heads(table::session& s) {
  std::vector<std::string> notes;
  area* pd = data::open_if_exists(s, "purdata");
  if (!pd) return notes;
  // The rate sums of each account of vatsetup, whatever the row's type and regime.
  std::unordered_map<std::string, std::vector<decimal>> heads;
  if (area* vs = data::open_if_exists(s, "vatsetup")) {
    // Filter and order are removed so that the scan reaches every row; they are not put back
    // afterwards.
    vs->clear_filter();
    vs->set_order("");
    vs->scan([&](area& a) {
      heads[base::alltrim(text_at(a, "ac_code"))].push_back(
          number_at(a, "v_sgstrt") + number_at(a, "v_cgstrt") + number_at(a, "v_igstrt"));
    });
  }
  area* act = data::open_if_exists(s, "actmst");
  std::unordered_map<std::string, std::string> names;
  // Looks up each account once and keeps its name for further notes. An account that is not found
  // is kept with an empty name, so it is not searched for again.
  auto name_of = [&](const std::string& code) -> const std::string& {
    auto it = names.find(code);
    if (it != names.end()) return it->second;
    std::string n;
    if (act)
      if (const uint32_t at = ledger::row_of_code(*act, "act_code", code)) {
        act->go(at);
        n = base::alltrim(text_at(*act, "am_name"));
      }
    return names[code] = n;
  };
  const table::structure& l = pd->layout();
  if (l.find("id_pcolcd") < 0) return notes;
  // STR pads the number to a fixed width, so numbers sort by value within a kind. The order
  // current before is noted and set again after the new one is added.
  if (!pd->find_order("idvrnum")) {
    table::order* keep = pd->current_order();
    const std::string before = keep ? keep->name() : std::string();
    pd->add_order({"idvrnum", "id_vr+STR(id_num,12)"});
    pd->set_order(before);
  }
  ledger::for_each_with_prefix(*pd, "idvrnum", "", [&](uint32_t, const std::string& rec) {
    const bytes_of b{l, rec};
    if (b.text("id_vr") == "O") return;
    const std::string head = base::alltrim(b.text("id_pcolcd"));
    if (head.empty()) return;
    const value dv = b.get("id_date");
    const std::string where =
        "[Bill No." + base::alltrim(b.text("id_bno")) + " Date " +
        (dv.type() == value::kind::date && !dv.day().empty() ? dv.day().dmy() : std::string()) +
        "]";
    auto it = heads.find(head);
    // Returning here keeps it to one note per line, as there is no rate to compare with.
    if (it == heads.end()) {
      notes.push_back("A/c " + name_of(head) + " Not found in GSTSETUP in Master MENU " + where);
      return;
    }
    // Only the total is compared, and exactly: a line at 9, 9 and 0 and a line at 0, 0 and 18 both
    // match an account set up for 18.
    const decimal rate = b.number("id_psgrt") + b.number("id_pcgrt") + b.number("id_pigrt");
    if (std::find(it->second.begin(), it->second.end(), rate) == it->second.end())
      notes.push_back("A/c " + name_of(head) + " Wrong Tax Rate in GSTSETUP " + where);
  });
  return notes;
}

// An empty list gives a cursor without rows; the `all_ok` text is not put in here.
table::area& alert_list(table::session& s, const std::vector<std::string>& notes) {
  area& a = s.create_cursor("alert", data::layout({{"note", 'C', 150}}));
  for (const std::string& n : notes) a.append({{"note", value(n)}});
  a.go_top();
  return a;
}

}  // namespace vemo::gst::purchase
