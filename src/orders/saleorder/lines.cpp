/*
 * Fills and prices the current line of `tmpbill` from an item, a sale type and the line terms, and
 * adds up the lines. The steps that take an item or leave a cell change the line's inputs first
 * and then run calc_line, which works only from what the row holds by then. They share one mark,
 * `tmpicode`: rate_left sets it, and take_item and disc_left look at it before they replace a
 * rate. Callers must put the cursor on the line, and for take_item `items` on the item,
 * beforehand.
 */
#include "orders/saleorder/lines.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/sales/line_entry.h"
#include "ledger/rows.h"

namespace vemo::orders::saleorder {

using table::area;
using table::value;

namespace {

// A missing column or a value that is not text reads as blank, so callers need no test of their
// own; `num` does the same with 0.
std::string txt(const area& a, std::string_view col) {
  if (a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}
decimal num(const area& a, std::string_view col) {
  if (a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::number ? v.number() : decimal();
}
void put(area& a, const char* col, const value& v) {
  if (a.column(col) >= 0) a.replace(col, v);
}
// x × rate / 100 to `dec` decimals.
decimal pct(const decimal& x, const decimal& rate, int dec = 2) {
  // For example, 12.5 % of 99.99 is 12.49875, which gives 12.50.
  return base::round((x * rate).div(100, 12), dec);
}

const base::date surcharge_from(2011, 4, 20);

}  // namespace

sale_type sale_type_here(const area& inv) {
  sale_type t;
  // Off any row the defaults are returned. The flags below are true only for a capital "Y".
  if (inv.eof() || inv.bof()) return t;
  t.found = true;
  t.code = txt(inv, "sl_code");
  t.name = txt(inv, "sl_name");
  t.tax_rt = num(inv, "tax_rt");
  t.sur_per = num(inv, "sur_per");
  t.incl = txt(inv, "incl_tax") == "Y";
  t.pack_list = txt(inv, "pack_list") == "Y";
  t.pack_tax = txt(inv, "pack_tax") == "Y";
  t.round_tax = txt(inv, "round_tax") == "Y";
  t.pck_prn = txt(inv, "pck_prn");
  t.post_prn = txt(inv, "post_prn");
  t.foc_prn = txt(inv, "foc_prn");
  t.sl_form = txt(inv, "sl_form");
  t.ex_rt = num(inv, "ex_rt");
  t.cs_rt = num(inv, "cs_rt");
  t.sh_rt = num(inv, "sh_rt");
  t.tcs_per = num(inv, "tcs_per");
  return t;
}

sale_type find_sale_type(area& inv, std::string_view code) {
  const std::string c = base::alltrim(code);
  // A blank code skips the search, otherwise it would match a row whose sl_code is blank.
  if (!c.empty())
    for (uint32_t r = 1, n = inv.reccount(); r <= n; ++r) {
      inv.go(r);
      if (!inv.deleted() && txt(inv, "sl_code") == c) return sale_type_here(inv);
    }
  // Stepping on from the last row leaves the table past its end, which callers can test as "no
  // type".
  inv.go_bottom();
  if (!inv.eof()) inv.skip();
  return {};
}

std::string rate_text(const sale_type& t) {
  // 12.5 with surcharge 10 gives "12.50+10.00"; 4 without surcharge gives " 4.00", the blank
  // keeping the width.
  std::string s = base::padl(base::round(t.tax_rt, 2).str(2), 5);
  if (!t.sur_per.is_zero()) {
    s.push_back('+');
    s.append(base::padl(base::round(t.sur_per, 2).str(2), 5));
  }
  return s;
}

std::optional<uint32_t> find_item(area& items, std::string_view typed) {
  if (auto r = gst::find_item(items, typed)) return r;
  const std::string t = base::alltrim(typed);
  // Text longer than 4 cannot be a short code right-aligned in 4, and without the tag there is
  // nothing to seek in.
  if (t.empty() || t.size() > 4 || !items.find_order("item_short")) return std::nullopt;
  const std::string tag = items.current_order() ? items.current_order()->name() : std::string();
  const uint32_t at = items.eof() ? 0 : items.recno();
  items.set_order("item_short");
  const int w = items.layout().width("item_short");
  // "12" is sought as two blanks and "12", then filled with blanks to the column's width so that a
  // longer code with the same beginning does not match.
  const bool hit = items.seek(value(base::padr(base::padl(t, 4), w))) && !items.eof();
  const uint32_t r = hit ? items.recno() : 0;
  items.set_order(tag);
  if (hit) {
    items.go(r);
    return r;
  }
  if (at) items.go(at);
  return std::nullopt;
}

std::string unit_of(std::string_view typed) {
  static const std::pair<const char*, const char*> units[] = {
      {"P", "PCS"},  {"K", "KGS"}, {"M", "MTR"},  {"F", "FT."},  {"L", "LTR."},
      {"D", "DOZ."}, {"S", "SET"}, {"Q", "SqFt"}, {"T", "TONS"}, {"B", "BAG"}};
  const std::string t = base::alltrim(typed);
  // The whole text must be the one letter, in either case: "k" gives "KGS", while "kg" stays "kg".
  for (const auto& [k, u] : units)
    if (base::upper(t) == k) return u;
  return t;
}

bool priced(const area& tmp) {
  const std::string code = txt(tmp, "id_icode");
  // The blank test matters: on a new line both columns are blank and would otherwise count as
  // equal.
  return !code.empty() && txt(tmp, "tmpicode") == code;
}

std::optional<decimal> list_rate(const area& items, int list, const decimal& disc) {
  static const char* const cols[] = {"item_rate", "item_rate2", "item_rate3", "item_rate4"};
  if (list < 1 || list > 4) return std::nullopt;
  const decimal lr = num(items, cols[list - 1]);
  // The discount is rounded, then taken off: 250.00 less 10 % is 225.00.
  return lr - pct(lr, disc);
}

void cost_per_kg(area& tmp, const line_terms& t) {
  const decimal wgt = num(tmp, "id_wgt");
  if (!t.yul || wgt.is_zero()) return;
  const decimal rate = num(tmp, "id_rate");
  // With list_disc 0, rate 80, discount 10 and weight 400, the net is 72 and the cost 72 × 1000 /
  // 400 = 180.00.
  const decimal net = t.list_disc.is_zero() ? rate - pct(rate, num(tmp, "id_disc")) : rate;
  put(tmp, "id_costkg", value(base::round((net * 1000).div(wgt, 12), 2)));
}

void calc_line(area& tmp, const line_terms& t) {
  cost_per_kg(tmp, t);
  const decimal qty = num(tmp, "id_qty"), rate = num(tmp, "id_rate");
  // With list 0 the typed rate is gross, so the discount comes off here, rounded per unit: 3 at
  // 99.99 less 12.5 % is 3 × 87.49 = 262.47. With lists 1 to 4, list_rate has already taken it
  // off, and a second deduction would be wrong.
  const decimal amt =
      base::round(t.list == 0 ? qty * (rate - pct(rate, num(tmp, "id_disc"))) : qty * rate, 2);
  put(tmp, "id_amt", value(amt));
  decimal taxamt;
  if (!t.incl) {
    const decimal rt = num(tmp, "id_tax");
    const decimal tax = pct(amt, rt);
    // A blank order date does not count as early, so the surcharge then applies.
    const bool no_schg = t.mul_tax && !t.day.empty() && t.day < surcharge_from && rt <= decimal(4);
    // The surcharge is a percentage of the tax, not of the amount: 1000.00 at 12.5 % is 125.00,
    // and 10 % of that adds 12.50, giving 137.50.
    taxamt = tax + (no_schg ? decimal() : pct(tax, num(tmp, "id_schgper")));
  }
  put(tmp, "id_taxamt", value(taxamt));
}

void take_item(area& tmp, const area& items, const sale_type& type, const line_terms& t) {
  const std::string name = txt(items, "item_desc");
  put(tmp, "id_icode", value(txt(items, "item_code")));
  put(tmp, "id_unit", value(txt(items, "item_unit")));
  // Must come before id_iname is overwritten below. Entering the same item again keeps a detail
  // the user has edited.
  if (txt(tmp, "id_iname") != name)
    put(tmp, "id_idesc", value(txt(items, "item_size1") + txt(items, "item_size")));
  put(tmp, "id_iname", value(name));
  decimal rt = t.mul_tax ? num(items, "item_tax") : type.tax_rt;
  // A type rate of 12.5 wins over an item rate of 5; a type rate of 0 leaves the 5 under mul_tax,
  // and 0 without it.
  if (!type.tax_rt.is_zero()) rt = type.tax_rt;
  put(tmp, "id_tax", value(rt));
  put(tmp, "id_schgper", value(type.sur_per));
  // Comes before the list rate, which is reduced by this discount.
  if (num(tmp, "id_disc").is_zero() && !t.list_disc.is_zero())
    put(tmp, "id_disc", value(t.list_disc));
  // id_icode is already the new item's, so a rate typed for another item no longer protects the
  // line. With list 0, list_rate gives nothing and the old rate stays.
  if (!priced(tmp)) {
    if (t.yul) put(tmp, "id_wgt", value(num(items, "item_wgt")));
    if (auto r = list_rate(items, t.list, num(tmp, "id_disc"))) put(tmp, "id_rate", value(*r));
  }
  calc_line(tmp, t);
}

void disc_left(area& tmp, area& items, const line_terms& t) {
  if (t.list == 0) return;
  // `items` may stand on another line's item, so it is moved to this one's before its lists are
  // read.
  if (!priced(tmp) && find_item(items, txt(tmp, "id_icode")))
    if (auto r = list_rate(items, t.list, num(tmp, "id_disc"))) put(tmp, "id_rate", value(*r));
  calc_line(tmp, t);
}

void rate_left(area& tmp, const line_terms& t) {
  put(tmp, "tmpicode", value(txt(tmp, "id_icode")));
  calc_line(tmp, t);
}

area& create_lastrate(table::session& s) {
  return s.create_cursor(
      "lastrate",
      data::layout({{"date", 'D'}, {"desc", 'C', 15}, {"qty", 'N', 12, 2}, {"rate", 'N', 12, 2}}));
}

int fill_last_rates(table::session& s, std::string_view pcode, std::string_view icode) {
  area& lr = s.find("lastrate") ? s.select("lastrate") : create_lastrate(s);
  // Emptied before the tests below, so that an early return shows no rows of an earlier item.
  lr.zap();
  area* bd = data::open_if_exists(s, "billdata");
  if (!bd || base::alltrim(icode).empty()) return 0;
  // Party "12" and item "0007" make the key "12", two blanks, "0007".
  const std::string key = base::padr(base::alltrim(pcode), 4) + base::padr(base::alltrim(icode), 4);
  std::vector<std::tuple<long, base::date, std::string, decimal, decimal>> found;
  for (uint32_t r : ledger::rows_with_prefix(*bd, "idccic", key)) {
    bd->go(r);
    const long n = static_cast<long>(bd->number("id_num").to_ll());
    found.emplace_back(n, bd->get("id_date").day(),
                       txt(*bd, "id_vr") + "-" + base::padl(std::to_string(n), 5),
                       num(*bd, "id_qty"), num(*bd, "id_rate"));
  }
  // Stable, so lines of one bill keep the order in which the tag gave them.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return std::get<0>(a) > std::get<0>(b); });
  for (const auto& [n, d, desc, q, r] : found)
    lr.append({{"date", value(d)}, {"desc", value(desc)}, {"qty", value(q)}, {"rate", value(r)}});
  lr.go_top();
  return static_cast<int>(found.size());
}

totals totals_of(area& tmp) {
  totals s;
  // 0 stands for a cursor past its end, which is where the loop leaves it anyway.
  const uint32_t here = tmp.eof() ? 0 : tmp.recno();
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) {
    s.qty += num(tmp, "id_qty");
    s.amt += num(tmp, "id_amt");
    s.tax += num(tmp, "id_taxamt");
  }
  if (here) tmp.go(here);
  return s;
}

}  // namespace vemo::orders::saleorder
