/*
 * Works out the rates, amounts and tax of note lines, and moves them between `purtmp` rows and
 * plain line values. Rates come first, the calculation takes rate, amount and tax from them, and
 * the line is then stored whole; taking an item runs all three in that order. The calculation and
 * the typed amount share one tax split, chosen by the group of the purchase type. Rules on line
 * values touch no table, while those that walk a table put its row back through a guard.
 */
#include "gst/notes/debit_lines.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "ledger/rows.h"

namespace vemo::gst::notes {

namespace {

using base::decimal;
using base::round;
using purchase::line;
using table::area;
using table::changes;
using table::value;

const decimal hundred = 100;
// The last day of the previous rates of an item.
const base::date cut_over{2025, 9, 21};

// A column the table lacks reads as empty text here and as zero in the number reader below, so no
// caller has to check the structure first.
std::string text_of(const area& a, std::string_view col) {
  return a.column(col) < 0 ? std::string() : base::alltrim(a.text(col));
}
decimal number_of(const area& a, std::string_view col) {
  return a.column(col) < 0 ? decimal() : a.number(col);
}
bool one_of(std::string_view s, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), s) != set.end();
}
// The quotient carries twelve decimals and is rounded at the end: 100.10 at 5 gives 5.005, so
// 5.01.
decimal percent(const decimal& x, const decimal& y) { return round((x * y).div(hundred, 12), 2); }

// The tax amounts of a line from its tax T (half: the half rate's tax for the
// registered types within the state); false when the group carries no tax.
bool put_tax(line& l, const debit_terms& t, const decimal& tax, const decimal& half, bool typed) {
  // A false result leaves the line untouched, and the callers then add no adjustment. Within the
  // state the tax is two equal halves, not `tax`: 100.10 at 5% gives 2.50 + 2.50 = 5.00, where one
  // rounding would give 5.01. `typed` also clears the amounts of the opposite side.
  switch (group_of(t.sltype)) {
    case debit_group::local:
      l.psgamt = l.pcgamt = half;
      l.ptaxamt = half + half;
      if (typed) l.pigamt = 0;
      return true;
    case debit_group::central:
      l.pigamt = l.ptaxamt = tax;
      if (typed) l.psgamt = l.pcgamt = 0;
      return true;
    case debit_group::local_unregd:
      if (!t.reverse) return false;
      l.ptaxamt = tax;
      // One half is rounded and the other takes the rest, so both add up to the tax: 5.01 splits
      // into 2.51 and 2.50.
      l.psgamt = round(tax.div(2, 12), 2);
      l.pcgamt = tax - l.psgamt;
      l.pigamt = 0;
      return true;
    case debit_group::central_unregd:
      if (!t.reverse) return false;
      l.ptaxamt = l.pigamt = tax;
      l.psgamt = l.pcgamt = 0;
      return true;
    case debit_group::none:
      break;
  }
  return false;
}

// Remembers the row and returns to it when the scope ends, on an early return too. At end of file
// it keeps 0 and then leaves the pointer wherever the work ended.
struct keep_row {
  area& a;
  uint32_t at;
  explicit keep_row(area& x) : a(x), at(x.eof() ? 0 : x.recno()) {}
  ~keep_row() {
    if (at) a.go(at);
  }
};

}  // namespace

// A type in none of the lists falls to `none`, for which the tax split changes nothing.
debit_group group_of(std::string_view s) {
  if (one_of(s, {"PSR", "SSR", "PCS"})) return debit_group::local;
  if (one_of(s, {"PCR", "SCR", "PIM", "PCC"})) return debit_group::central;
  if (one_of(s, {"PSU", "SSU"})) return debit_group::local_unregd;
  if (one_of(s, {"PCU", "SCU"})) return debit_group::central_unregd;
  return debit_group::none;
}

void debit_rates(line& l, const purchase::item_rates& it, const debit_terms& t) {
  l.ptax = l.pagrt = 0;
  // The against-bill date wins over the note date: a note of 5 October 2025 against a bill of 21
  // September takes the previous rates, against a bill of 22 September the current ones.
  const base::date d = t.refdt.empty() ? t.dt : t.refdt;
  const bool current = d > cut_over;
  const decimal sg = current ? it.sgst : it.osgst, cg = current ? it.cgst : it.ocgst;
  const decimal ig = current ? it.igst : it.oigst, ad = current ? it.adl_tax : it.oadl_tax;
  const std::string& s = t.sltype;
  if (one_of(s, {"PSR", "SSR", "PCS", "SSU"})) {
    l.ptax = sg + cg;
    l.psgrt = sg;
    l.pcgrt = cg;
    l.pigrt = 0;
    l.pagrt = ad;
  } else if (one_of(s, {"PCR", "SCR", "PIM", "PCC", "SCU"})) {
    l.ptax = l.pigrt = ig;
    l.psgrt = l.pcgrt = 0;
    l.pagrt = ad;
  } else if (s == "PSU") {
    // `ptax` is still 0 from the top, so a PSU line carries no rate unless the reverse charge
    // below sets one.
    l.psgrt = l.pcgrt = l.pigrt = 0;
  }
  // Has to come after the choice by date, because it overwrites what that gave SSU: under reverse
  // charge the current rates hold whatever the date.
  if (t.reverse && one_of(s, {"PSU", "SSU"})) {
    l.ptax = it.sgst + it.cgst;
    l.psgrt = it.sgst;
    l.pcgrt = it.cgst;
    l.pigrt = 0;
    l.pagrt = it.adl_tax;
  }
  // Replaces the dated rates of SCU as well. PCU gets its rates only here, with or without reverse
  // charge, but the tax split gives either type an amount only under reverse charge.
  if (one_of(s, {"SCU", "PCU"})) {
    l.ptax = l.pigrt = it.igst;
    l.psgrt = l.pcgrt = 0;
    l.pagrt = it.adl_tax;
  }
}

void debit_calc(line& l, const debit_terms& t) {
  // Stands before the test of the basic rate, so a line without a basic rate still loses its tax
  // once its tax rate is 0.
  if (l.ptax.is_zero()) l.ptaxamt = l.psgamt = l.pcgamt = l.pigamt = l.pagamt = 0;
  if (l.basic.is_zero()) return;
  // The second discount is taken on what the first leaves: 100 less 10% and 5% is 100 - 10 - 4.50
  // = 85.50.
  const decimal td = (l.basic * l.tdrt).div(hundred, 12);
  const decimal cd = ((l.basic - td) * l.cdrt).div(hundred, 12);
  l.td = round(td, 2);
  l.cd = round(cd, 2);
  // Uses the unrounded discounts, not the stored ones: 9.99 less 2.5% is 9.74025, kept as 9.7403,
  // while `td` shows 0.25.
  l.rate = round(l.basic - (td + cd), 4);
  l.amt = round(l.qty * l.rate - l.discrs, 2);
  const decimal half = round((l.amt * l.ptax).div(200, 12), 2);
  // The adjustment enters a tax that is worked, once; an untaxed line keeps its tax.
  if (put_tax(l, t, half + half, half, false)) l.ptaxamt += l.gst_ro;
  l.pagamt = percent(l.amt, l.pagrt);
}

void debit_amount(line& l, const debit_terms& t) {
  // A typed amount below -1 means tax included: -118 with 9 + 9 becomes 118 * 100 / 118 = 100.
  // From -1 upwards the amount stays as typed. This runs first, so that the basic rate and the tax
  // below come from the net amount.
  if (l.amt < decimal(-1)) {
    const decimal rates = hundred + l.psgrt + l.pcgrt + l.pigrt + l.pagrt;
    const decimal net = round((base::abs(l.amt) * hundred).div(rates, 12), 2);
    if (!net.is_zero()) l.amt = net;
  }
  // Fills only a missing basic rate, and the quantity test keeps the division from zero: 500 for 3
  // gives 166.6667.
  if (!l.amt.is_zero() && !l.qty.is_zero() && l.basic.is_zero()) {
    l.basic = round(l.amt.div(l.qty, 12), 4);
    l.rate = l.basic;
  }
  const decimal tax = percent(l.amt, l.ptax);
  const decimal half = round((l.amt * l.ptax).div(200, 12), 2);
  if (put_tax(l, t, tax, half, true)) l.ptaxamt += l.gst_ro;
  l.pagamt = percent(l.amt, l.pagrt);
}

void debit_rate_left(line& l, const debit_terms& t) {
  // This amount lasts only on a line without a basic rate, where the calculation returns early: 4
  // at 12.50 stays 50. With a basic rate, rate and amount are worked again from it.
  if (!l.rate.is_zero() && !l.qty.is_zero()) l.amt = round(l.qty * l.rate, 2);
  debit_calc(l, t);
}

debit_running debit_running_totals(const std::vector<line>& lines, bool reverse) {
  debit_running r;
  decimal tax, sg, ig;
  bool any_igst = false;
  for (const line& l : lines) {
    r.qty += l.qty;
    r.amt += l.amt;
    r.cess += l.pagamt;
    tax += l.ptaxamt;
    sg += l.psgamt + l.pcgamt;
    ig += l.pigamt;
    any_igst = any_igst || !l.pigamt.is_zero();
  }
  r.gst = tax + r.cess;
  // One line with IGST is enough to fill the IGST box and leave the other at zero. The cess is
  // added to whichever box is filled.
  if (any_igst)
    r.igst = ig + r.cess;
  else
    r.sgst_cgst = sg + r.cess;
  // Under reverse charge tax and cess stay out of the net: 1000 with tax 180 and cess 10 gives
  // 1000, otherwise 1190.
  r.net = reverse ? r.amt : r.amt + tax + r.cess;
  return r;
}

line line_of(const area& a) {
  line l;
  l.qty = number_of(a, "id_qty");
  l.basic = number_of(a, "id_basic");
  l.tdrt = number_of(a, "id_tdrt");
  l.cdrt = number_of(a, "id_cdrt");
  l.td = number_of(a, "id_td");
  l.cd = number_of(a, "id_cd");
  l.discrs = number_of(a, "id_discrs");
  l.rate = number_of(a, "id_rate");
  l.amt = number_of(a, "id_amt");
  l.ptax = number_of(a, "id_ptax");
  l.psgrt = number_of(a, "id_psgrt");
  l.pcgrt = number_of(a, "id_pcgrt");
  l.pigrt = number_of(a, "id_pigrt");
  l.pagrt = number_of(a, "id_pagrt");
  l.gst_ro = number_of(a, "gst_ro");
  l.psgamt = number_of(a, "id_psgamt");
  l.pcgamt = number_of(a, "id_pcgamt");
  l.pigamt = number_of(a, "id_pigamt");
  l.ptaxamt = number_of(a, "id_ptaxamt");
  l.pagamt = number_of(a, "id_pagamt");
  return l;
}

// Names the same columns as `line_of`; a value added to one must be added to the other, or it is
// lost between reading and storing.
void store_line(area& a, const line& l) {
  a.replace(ledger::known(a, {{"id_qty", value(l.qty)},         {"id_basic", value(l.basic)},
                              {"id_tdrt", value(l.tdrt)},       {"id_cdrt", value(l.cdrt)},
                              {"id_td", value(l.td)},           {"id_cd", value(l.cd)},
                              {"id_discrs", value(l.discrs)},   {"id_rate", value(l.rate)},
                              {"id_amt", value(l.amt)},         {"id_ptax", value(l.ptax)},
                              {"id_psgrt", value(l.psgrt)},     {"id_pcgrt", value(l.pcgrt)},
                              {"id_pigrt", value(l.pigrt)},     {"id_pagrt", value(l.pagrt)},
                              {"gst_ro", value(l.gst_ro)},      {"id_psgamt", value(l.psgamt)},
                              {"id_pcgamt", value(l.pcgamt)},   {"id_pigamt", value(l.pigamt)},
                              {"id_ptaxamt", value(l.ptaxamt)}, {"id_pagamt", value(l.pagamt)}}));
}

std::vector<line> lines_of(area& a) {
  keep_row k(a);
  std::vector<line> out;
  a.scan([&](area& r) { out.push_back(line_of(r)); });
  return out;
}

void take_debit_item(area& purtmp, const area& items, const debit_terms& t) {
  const std::string code = text_of(items, "item_code");
  changes c = {{"id_icode", value(code)},
               {"id_iname", value(text_of(items, "item_desc"))},
               {"id_pack", value(number_of(items, "item_pack"))}};
  // `tmpicode` still holds the item taken before, so taking the same item again keeps the HSN,
  // unit, MRP, basic rate and size on the line.
  if (code != text_of(purtmp, "tmpicode"))
    c.insert(c.end(), {{"id_hsn", value(text_of(items, "hsn"))},
                       {"id_unit", value(text_of(items, "item_unit"))},
                       {"id_mrp", value(number_of(items, "item_mrp"))},
                       {"id_basic", value(number_of(items, "item_rate4"))},
                       {"id_idesc", value(text_of(items, "item_size"))}});
  purtmp.replace(ledger::known(purtmp, c));
  // Read only after the replace above, so the calculation sees the new basic rate along with the
  // quantity and discounts already on the row.
  line l = line_of(purtmp);
  // Filled by position: the order must match the members of `item_rates`, and a swap of two rates
  // would still compile.
  const purchase::item_rates r{number_of(items, "sgst"),  number_of(items, "cgst"),
                               number_of(items, "igst"),  number_of(items, "adl_tax"),
                               number_of(items, "osgst"), number_of(items, "ocgst"),
                               number_of(items, "oigst"), number_of(items, "oadl_tax")};
  debit_rates(l, r, t);
  debit_calc(l, t);
  store_line(purtmp, l);
  purtmp.replace(ledger::known(purtmp, {{"tmpicode", value(code)}}));
}

std::string stock_caption(const area& items) {
  return text_of(items, "item_desc") +
         " In Stock : " + base::round(number_of(items, "item_cls"), 2).str(2) + " Scheme " +
         text_of(items, "item_size1");
}

int earlier_debit_rates(table::session& s, std::string_view item, std::string_view party) {
  table::structure l;
  l.add("date", 'D', 8);
  l.add("desc", 'C', 15);
  l.add("qty", 'N', 12, 2);
  l.add("rate", 'N', 12, 2);
  area& last = s.create_cursor("lastrate", l);
  area& pd = data::open(s, "prdata");
  keep_row k(pd);
  struct earlier {
    long long num;
    base::date date;
    std::string desc;
    decimal qty, rate;
  };
  std::vector<earlier> found;
  const std::string code(base::alltrim(item));
  for (uint32_t r : ledger::rows_with_prefix(pd, "idccic", base::padr(party, 4) + code)) {
    pd.go(r);
    // The prefix also finds longer codes, such as AB12 when AB1 is asked for, so the code is
    // compared in full.
    if (text_of(pd, "id_icode") != code) continue;
    const long long num = number_of(pd, "id_num").to_ll();
    std::string desc = text_of(pd, "id_vr") + "-" + base::padl(std::to_string(num), 5) + " , " +
                       text_of(pd, "id_idesc");
    // Cut to the width of the `desc` column. Kind "D" and number 42 take ten characters with the
    // separators, which leaves five for the size.
    if (desc.size() > 15) desc.resize(15);
    found.push_back(
        {num, pd.get("id_date").day(), desc, number_of(pd, "id_qty"), number_of(pd, "id_rate")});
  }
  // A stable sort, so lines of the same note number stay in the order they were found.
  std::stable_sort(found.begin(), found.end(),
                   [](const earlier& a, const earlier& b) { return a.num > b.num; });
  for (const earlier& x : found)
    last.append({{"date", value(x.date)},
                 {"desc", value(x.desc)},
                 {"qty", value(round(x.qty, 2))},
                 {"rate", value(round(x.rate, 2))}});
  last.go_top();
  return static_cast<int>(found.size());
}

bool posting_head_nature(std::string_view am_type) {
  return one_of(base::alltrim(am_type), {"0800", "1500", "1600", "1301", "1302"});
}

}  // namespace vemo::gst::notes
