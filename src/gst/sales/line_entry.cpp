/*
 * Turns what is typed into a sale line into field values, and judges its quantities, units and
 * stock. A typed code is first resolved to a row of the item table; `fill_line` then works on the
 * rows where the line and item tables stand and writes rates, price, discounts and texts into the
 * line. `line_env` carries the settings for this, and `quantity_rules` works cell by cell on the
 * line as stored. Table positions are shared state: lookups holding an `order_kept` put back the
 * order they change, while `position_for_pick` leaves its own in force.
 */
#include "gst/sales/line_entry.h"

#include <algorithm>
#include <map>

#include "base/text.h"
#include "data/open.h"
#include "data/units.h"
#include "ledger/rows.h"
#include "masters/item.h"
#include "table/store.h"

namespace vemo::gst {

using base::decimal;
using table::area;
using table::value;

namespace {

// A missing column or a value of another type reads as empty, so a switch the row does not have
// counts as off.
std::string text_of(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it != r.end() && it->second.type() == value::kind::text ? base::alltrim(it->second.text())
                                                                 : std::string();
}
decimal number_of(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it != r.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                   : decimal();
}

// Checks for the column first, because the trade-specific columns need not exist in every table; a
// missing one reads as empty, and as 0 in `num`.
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

// Collects a line's new values; text is cut to its field, numbers take its decimals.
struct line_changes {
  area& lines;
  table::changes out;
  // A column the line table lacks is skipped silently, so `fill_line` can name the fields of each
  // trade without testing for them. Nothing reaches the table until the caller passes `out` to
  // `replace`.
  void set(const char* col, const std::string& t) {
    const int i = lines.column(col);
    if (i < 0) return;
    const auto& f = lines.layout()[static_cast<size_t>(i)];
    out.push_back({col, value(t.substr(0, static_cast<size_t>(f.len)))});
  }
  void set(const char* col, const decimal& d) {
    const int i = lines.column(col);
    if (i < 0) return;
    out.push_back({col, value(base::round(d, lines.layout()[static_cast<size_t>(i)].dec))});
  }
};

// Restores an area's order (and row) when it goes out of scope.
struct order_kept {
  area& a;
  std::string tag;
  // 0 stands for end of file. The destructor sets only the order, so a function that must return
  // to the old row goes to `at` itself.
  uint32_t at;
  explicit order_kept(area& x)
      : a(x),
        tag(x.current_order() ? x.current_order()->name() : std::string()),
        at(x.eof() ? 0 : x.recno()) {}
  ~order_kept() { a.set_order(tag); }
};

// Gives false when the table has no such tag. The new order stays in force whether or not the key
// is found, which is why callers in this file hold an `order_kept` around it.
bool seek_on(area& a, const char* tag, const std::string& key, bool near = false) {
  if (!a.find_order(tag)) return false;
  a.set_order(tag);
  return a.seek(value(key), near) && !a.eof();
}

}  // namespace

// `st` is the sale type's row and `ps` the printset row. Only settings are filled in here; the
// kind, date, party, rate list and the `adding`, `proforma` and `org_stk` flags keep their
// defaults until the caller sets them.
line_env line_env::of(const table::row& st, const table::row& ps) {
  line_env e;
  e.sc = text_of(st, "SC");
  e.igst_yn = text_of(st, "IGST_YN");
  // A sale type with its own sale account also brings its own GST rates, which `fill_line` prefers
  // to the item's in most scopes.
  e.own_account = !text_of(st, "SALE_AC").empty();
  e.g_sgst = number_of(st, "G_SGST");
  e.g_cgst = number_of(st, "G_CGST");
  e.g_igst = number_of(st, "G_IGST");
  e.g_agst = number_of(st, "G_AGST");
  auto on = [&ps](const char* c) { return text_of(ps, c) == "Y"; };
  e.quela = on("QUELA");
  e.plywood = on("PLYWOOD");
  e.kostel = on("KOSTEL");
  e.bags = on("BAGS");
  e.col_pack = on("COL_PACK");
  e.pesticide = on("PESTICIDE");
  // The reverse of the other switches: only "N" forbids negative stock, so a blank or missing
  // setting allows it.
  e.stk_neg = text_of(ps, "STK_NEG") != "N";
  e.ondtstk = on("ONDTSTK");
  e.dup_item = on("DUP_ITEM");
  e.multibar = on("MULTIBAR");
  e.miskor = on("MISKOR");
  e.dollar = number_of(ps, "DOLLAR");
  e.euro = number_of(ps, "EURO");
  e.pound = number_of(ps, "POUND");
  return e;
}

// Tries the short name first and the code second, so a short name "12" wins over item code "0012".
// Text longer than four characters can match only a short name. On success the item table stays on
// the row found; on failure it goes back to where it stood, unless that was end of file.
std::optional<uint32_t> find_item(area& items, std::string_view typed) {
  const std::string t = base::alltrim(typed);
  if (t.empty()) return std::nullopt;
  order_kept keep(items);
  const int w = items.layout().width("item_short");
  if (w > 0 && static_cast<int>(t.size()) <= w && seek_on(items, "item_short", base::padr(t, w)) &&
      txt(items, "item_short") == t)
    return items.recno();
  if (t.size() <= 4 && seek_on(items, "item_code", base::padl(t, 4, '0'))) return items.recno();
  if (keep.at) items.go(keep.at);
  return std::nullopt;
}

// Leaves the item table in description order for the pick list. A near seek without an exact match
// still keeps the row it stopped on; only empty text or running past the last row goes to the top.
void position_for_pick(area& items, std::string_view typed) {
  const std::string t = base::alltrim(typed);
  if (items.find_order("item_desc")) items.set_order("item_desc");
  if (t.empty() || !items.seek(value(t), true) || items.eof()) {
    if (t.empty() || items.eof()) items.go_top();
  }
}

// The comparison is exact as to case: "ZZZZ" is a shortcut, "zzzz" is not.
bool code_shortcut(std::string_view typed) {
  const std::string t = base::alltrim(typed);
  return t == "+" || t == "++" || t == "*" || t == "ZZZZ" || t == "/";
}

// Writes to the item table itself. `fill_line` needs it done first, since a size of "0" would
// count as present there and keep `item_size1` from being used.
void clear_zero_sizes(area& items) {
  for (const char* col : {"item_size1", "item_size"})
    if (items.column(col) >= 0 && txt(items, col) == "0") items.replace(col, value(""));
}

// `by` is the code the item's own terms are filed under, which is the agent's in the kostel trade;
// the group discount is looked up under `pcode` in either case. A term that is zero or not found
// stays unset, so the caller keeps its own value.
party_terms party_item_terms(table::session& s, const area& items, std::string_view by,
                             std::string_view pcode) {
  party_terms t;
  area* pt = s.find("pt_it_rt");
  if (!pt) return t;
  order_kept keep(*pt);
  const std::string code = txt(items, "item_code"), party = base::alltrim(pcode);
  // Stays true until the item's own row gives a discount. A row with only a rate therefore still
  // lets the group discount in.
  bool group = true;
  if (seek_on(*pt, "ptcdit", base::padr(base::alltrim(by), 4) + base::padr(code, 4))) {
    auto nonzero = [&](const char* col) -> std::optional<decimal> {
      const decimal v = num(*pt, col);
      return v.is_zero() ? std::nullopt : std::optional<decimal>(v);
    };
    t.rate = nonzero("it_rate");
    t.discrs = nonzero("it_discrs");
    t.disc = nonzero("it_disc");
    group = !t.disc;
  }
  const std::string grp = txt(items, "item_grpcd");
  if (group && pt->column("it_grpcd") >= 0 && seek_on(*pt, "ptcode", base::padr(party, 4))) {
    // The first of the party's rows for the item's group decides, even when its discount is zero;
    // later rows for that group are not read.
    for (; !pt->eof() && txt(*pt, "code") == party; pt->skip())
      if (txt(*pt, "it_grpcd") == grp) {
        if (!num(*pt, "it_gpdisc").is_zero()) t.disc = num(*pt, "it_gpdisc");
        break;
      }
  }
  return t;
}

// Both tables must stand on their rows: `lines` on the line being edited, `items` on the item
// picked. Returns the stock caption, or empty text when the bill does not keep stock.
std::string fill_line(table::session& s, area& lines, area& items, const line_env& e) {
  clear_zero_sizes(items);

  line_changes c{lines, {}};
  const std::string code = txt(items, "item_code");
  // `tmpicode` holds the item the line had before. Picking the same item again leaves price,
  // discounts and sizes alone, but still refreshes name, HSN and GST rates.
  const bool new_item = code != txt(lines, "tmpicode");
  // Code, name (with the short name in the quela trade) and HSN, on every pick.
  c.set("id_icode", code);
  c.set("id_iname", e.quela ? txt(items, "item_short") + "  " + txt(items, "item_desc")
                            : txt(items, "item_desc"));
  c.set("id_hsn", txt(items, "hsn"));
  // Another item than the line held: quantity back to 0, the item's MRP.
  if (new_item && !e.proforma) c.set("id_qty", decimal());
  if (new_item || e.proforma) c.set("id_mrp", num(items, "item_mrp"));
  // The pesticide trade: a new item's product details go into the line.
  if (new_item && e.pesticide && !e.proforma)
    for (const auto& [line_col, item_col] : {std::pair{"id_crop", "item_crop"},
                                             {"id_dise", "item_dise"},
                                             {"id_impby", "item_impby"},
                                             {"id_mktby", "item_mktby"}})
      if (items.column(item_col) >= 0) c.set(line_col, txt(items, item_col));
  // GST rates: the item's set for the bill date, or the sale type's own rates when it
  // has its own sale account; split by the sale type's scope (none on a bill of
  // supply, or abroad without IGST).
  const masters::gst_rates r = masters::item_gst_rates(items, e.dt);
  masters::gst_rates g{};
  const bool out = e.sc == "O";
  const masters::gst_rates own{e.g_sgst, e.g_cgst, e.g_igst, e.g_agst};
  // The order of the cases matters. With item rates of 9, 9 and 18, scope "S" gives 9 + 9 and no
  // IGST, and the last case gives IGST 18 alone. A bill of supply with scope "O" passes the first
  // test and is settled by `igst_yn`: "N" means no tax, and "E" takes the item's rate even when
  // the sale type has its own account.
  if (e.kind == "B" && !out) {
    // bill of supply: no tax
  } else if (e.sc == "S") {
    g = e.own_account ? masters::gst_rates{own.sgst, own.cgst, {}, own.cess}
                      : masters::gst_rates{r.sgst, r.cgst, {}, r.cess};
  } else if (out && e.igst_yn == "N") {
    // out of India without IGST: no tax
  } else if (e.own_account && !(out && e.igst_yn == "E")) {
    g = {{}, {}, own.igst, own.cess};
  } else {
    g = {{}, {}, r.igst, r.cess};
  }
  // All four rates are written even when zero, so that none is left over from an earlier item or
  // sale type.
  c.set("id_sgstrt", g.sgst);
  c.set("id_cgstrt", g.cgst);
  c.set("id_igstrt", g.igst);
  c.set("id_agstrt", g.cess);

  // The line's present values are the starting point: when neither the list nor the party has a
  // rate for a new item, the old rate remains.
  decimal rate = num(lines, "id_rate");
  decimal disc = num(lines, "id_disc");
  if (new_item) {
    // Sizes, packing, weight, unit and the foreign-currency rate of the item.
    if (e.plywood) {
      // An empty measure is not copied, so the line keeps the one it has.
      if (!txt(items, "item_mm1").empty()) c.set("id_inch1", txt(items, "item_mm1"));
      if (!txt(items, "item_mm2").empty()) c.set("id_inch2", txt(items, "item_mm2"));
    }
    const std::string size = txt(items, "item_size");
    c.set("id_idesc", size.empty() ? txt(items, "item_size1") : size);
    c.set("id_pack", num(items, "item_pack"));
    c.set("id_wgt", num(items, "item_wgt"));
    c.set("id_unit", txt(items, "item_unit"));
    if (!e.proforma) {
      const decimal fcur = num(items, "item_fcur");
      const std::string ftype = txt(items, "item_ftype");
      c.set("id_fcur", fcur);
      c.set("id_ftype", ftype);
      // Without a foreign price the exchange rate is left as it is; with one, a currency letter
      // other than D, E or P sets it to 0.
      if (!fcur.is_zero())
        c.set("id_frs", ftype == "D"   ? e.dollar
                        : ftype == "E" ? e.euro
                        : ftype == "P" ? e.pound
                                       : decimal());
    }
    // Trade and cash discount rates; the item's discount unless a list discount applies.
    if (!e.proforma) {
      c.set("id_tdrt", num(items, "item_td"));
      c.set("id_cdrt", num(items, "item_cd"));
    } else if (e.miskor) {
      c.set("id_tdrt", num(items, "item_td"));
    }
    const decimal idisc = num(items, "item_disc");
    // On a proforma a line that already has a quantity keeps its discount, unless the party's
    // terms below replace it.
    if (e.lstdisc.is_zero() && !idisc.is_zero() && txt(items, "item_disyn") != "N" &&
        (!e.proforma || num(lines, "id_qty").is_zero()))
      disc = idisc;
    // The rate of the bill's rate list, less the list discount when there is one.
    static const std::map<int, std::pair<const char*, int>> lists = {
        {0, {"item_mrp", 3}},   {1, {"item_rate", 3}},  {2, {"item_rate2", 3}},
        {3, {"item_rate3", 3}}, {4, {"item_rate5", 2}}, {5, {"item_rate4", 3}}};
    // Lists 4 and 5 are crossed: 4 reads `item_rate5` and 5 reads `item_rate4`. The number beside
    // the column is the decimals of the discount amount, not of the price: on list 1, 99.99 less
    // 7.5 % is 99.99 - 7.499 = 92.491, while a proforma takes off 7.50 and gets 92.49. A list
    // number outside the table, or a zero price, leaves `rate` unchanged.
    if (auto it = lists.find(e.lst); it != lists.end()) {
      const decimal lr = num(items, it->second.first);
      if (!lr.is_zero())
        rate = e.lstdisc.is_zero() ? lr
                                   : lr - base::round(lr * e.lstdisc.div(decimal(100), 18),
                                                      e.proforma ? 2 : it->second.second);
    }
    // The party's own rate and discount for the item, else its discount on the item's group.
    const party_terms t = party_item_terms(s, items, e.kostel ? e.agcode : e.pcode, e.pcode);
    // Applied last so that the party's terms win over the list rate and the item's discount. The
    // party's rate is taken as it stands, without the list discount.
    if (t.rate) rate = *t.rate;
    if (t.disc) disc = *t.disc;
    c.set("id_rate", rate);
    c.set("id_disc", disc);
    // `col + 3` skips the "id_" prefix, so `id_crop` is filled from `item_crop`.
    if (e.pesticide && !e.proforma)
      for (const char* col : {"id_crop", "id_dise", "id_impby", "id_mktby"})
        c.set(col, txt(items, std::string("item_") + (col + 3)));
  }
  // Bags of a packing give the quantity.
  if (e.bags && e.col_pack) {
    // For a new item the packing comes from the item, because the line still holds the old one
    // until `c` is written. 12 bags of 25 give a quantity of 300.
    const decimal b = num(lines, "id_bags");
    const decimal p = new_item ? num(items, "item_pack") : num(lines, "id_pack");
    if (!b.is_zero() && !p.is_zero()) c.set("id_qty", b * p);
  }
  // Everything is written in one call at the end, since the steps above still read the line's
  // earlier code, rate, discount and packing.
  lines.replace(c.out);
  // The caption with the item's closing stock.
  if (!e.org_stk) return {};
  return "NET STOCK: " + txt(items, "item_desc") + "   " +
         base::padl(base::round(num(items, "item_cls"), 3).str(3), 10);
}

namespace {
const std::map<std::string, std::string, std::less<>>& unit_shorts() {
  static const std::map<std::string, std::string, std::less<>> shorts = {
      {"P", "PCS"},  {"PC", "PCS"}, {"K", "KGS"},  {"KG", "KGS"},  {"F", "FT."}, {"L", "LTR"},
      {"LT", "LTR"}, {"D", "DOZ"},  {"DZ", "DOZ"}, {"DZ.", "DOZ"}, {"S", "SET"}, {"T", "TONS"},
      {"B", "BAG"},  {"BG", "BAG"}, {"C", "CASE"}, {"CS", "BOX"}};
  return shorts;
}
}  // namespace

// The abbreviations are matched in capitals only; other text comes back trimmed but otherwise
// unchanged, so "KG" gives "KGS" and "kg" stays "kg".
std::string unit_of(std::string_view typed) {
  const std::string t = base::alltrim(typed);
  auto it = unit_shorts().find(t);
  return it == unit_shorts().end() ? t : it->second;
}

// Kept apart from `unit_of` because the same letter can give another text: "B" is "BAGS" here and
// "BAG" there, "L" is "LTR." here and "LTR" there.
std::string pro_unit_of(std::string_view typed) {
  static const std::map<std::string, std::string, std::less<>> letters = {
      {"P", "PCS"}, {"K", "KGS"},  {"M", "MTR"},  {"F", "FT."},  {"L", "LTR."}, {"D", "DOZ."},
      {"S", "SET"}, {"Q", "SqFt"}, {"T", "TONS"}, {"B", "BAGS"}, {"C", "CASE"}};
  const std::string t = base::alltrim(typed);
  auto it = letters.find(t);
  return it == letters.end() ? t : it->second;
}

bool unit_known(std::string_view unit) {
  const std::string u = base::alltrim(unit);
  if (u.empty()) return false;
  // "BAGS" is accepted by name because `unit_shorts` has only "BAG". The last test accepts
  // whatever `unit_of` can expand an abbreviation to.
  if (u == "BAGS" || data::find_unit(u)) return true;
  return std::ranges::any_of(unit_shorts(), [&u](const auto& s) { return s.second == u; });
}

// Case is ignored and the capital letter returned; empty text, like anything else but B and W,
// gives no value.
std::optional<std::string> rate_basis(std::string_view typed) {
  const std::string t = base::upper(base::alltrim(typed));
  if (t == "B" || t == "W") return t;
  return std::nullopt;
}

// Takes `pf` per cent off the MRP and then the GST contained in the rest: 118 less 10 % is 106.20,
// and at 18 % GST the rate is 106.20 × 100 / 118 = 90.00. A zero MRP or a zero `pf` gives no rate
// at all.
std::optional<decimal> rate_from_mrp(const decimal& mrp, const decimal& pf, const decimal& gst) {
  if (pf.is_zero() || mrp.is_zero()) return std::nullopt;
  const decimal net = mrp - base::round(mrp * pf.div(decimal(100), 18), 2);
  return base::round((net * decimal(100)).div(decimal(100) + gst, 18), 2);
}

// Selling exactly the stock is allowed: with 10 in stock, 10 passes and 10.5 is refused. Bills
// being modified are not checked.
bool stock_refused(const line_env& e, const decimal& qty, const decimal& stock) {
  return e.adding && e.org_stk && !e.stk_neg && !qty.is_zero() && qty > stock;
}

std::vector<rate_choice> rate_choices(const area& items) {
  std::vector<rate_choice> out;
  const std::pair<const char*, const char*> rows[] = {
      {"Rate-1-----", "item_rate"},  {"Rate-2-----", "item_rate2"}, {"Rate-3-----", "item_rate3"},
      {"Rate-4-----", "item_rate5"}, {"M.R.P.-----", "item_mrp"},   {"Purc.Rate--", "item_rate4"}};
  // "Rate-4" reads `item_rate5` and the purchase rate `item_rate4`, matching lists 4 and 5 in
  // `fill_line`; change both together. Prices of zero are offered too.
  for (const auto& [caption, col] : rows) {
    const decimal v = base::round(num(items, col), 3);
    out.push_back({caption + v.str(3), v});
  }
  // Carries no value, so the caller can tell it from a price of 0.
  out.push_back({" NONE", std::nullopt});
  return out;
}

// --- the Code cell's trade switches

std::vector<uint32_t> same_bar_code(area& items, std::string_view typed) {
  // Unlike `find_item`, this gathers every item with the same short name. They lie next to each
  // other in `item_short` order, so the walk ends at the first different one. The row and order
  // are put back afterwards.
  std::vector<uint32_t> out;
  const std::string t = base::alltrim(typed);
  const int w = items.layout().width("item_short");
  if (t.empty() || w <= 0 || static_cast<int>(t.size()) > w) return out;
  order_kept keep(items);
  if (seek_on(items, "item_short", base::padr(t, w)))
    for (; !items.eof() && txt(items, "item_short") == t; items.skip())
      out.push_back(items.recno());
  if (keep.at) items.go(keep.at);
  return out;
}

std::string bar_code_row(const area& items) {
  // Fixed widths keep the columns aligned from one row of the list to the next.
  auto fixed = [](const decimal& d, int width, int dec) {
    return base::padl(base::round(d, dec).str(dec), static_cast<size_t>(width));
  };
  return base::padr(txt(items, "item_desc"), 60) + "| " + fixed(num(items, "item_mrp"), 10, 2) +
         "| " + fixed(num(items, "item_rate"), 10, 3) + "| " + fixed(num(items, "item_cls"), 11, 3);
}

// Starts from the opening quantity and counts movements up to and including `dt`: opening 100, 40
// in and 25 out give 115. Without a `mr_trn` table the opening quantity is the answer.
decimal stock_on_date(table::session& s, const area& items, const base::date& dt) {
  decimal stock = num(items, "item_oqty");
  area* mr = data::open_if_exists(s, "mr_trn");
  if (!mr) return stock;
  const std::string code = base::padr(txt(items, "item_code"), 4);
  const table::structure& l = mr->layout();
  const table::field& qty = l[static_cast<size_t>(mr->column("mrt_qty"))];
  const table::field& io = l[static_cast<size_t>(mr->column("mrt_io"))];
  const table::field& on = l[static_cast<size_t>(mr->column("mrt_date"))];
  ledger::for_each_with_prefix(*mr, "mrticdt", code, [&](uint32_t, const std::string& rec) {
    const base::date when = table::column_value(on, rec, l).day();
    // Undated movements are left out along with later ones.
    if (when.empty() || when > dt) return;
    const decimal q = table::column_value(qty, rec, l).number();
    if (table::column_value(io, rec, l).text() == "I")
      stock += q;
    else if (table::column_value(io, rec, l).text() == "O")
      stock -= q;
  });
  return stock;
}

std::string on_date_stock(table::session& s, area& lines, const area& items, const line_env& e) {
  if (!e.ondtstk || !e.org_stk) return {};
  const decimal stock = stock_on_date(s, items, e.dt);
  // The line keeps the figure, rounded to the field's decimals, where the line table has the
  // column; the caption is returned either way.
  if (lines.column("ondstk") >= 0) {
    line_changes c{lines, {}};
    c.set("ondstk", stock);
    lines.replace(c.out);
  }
  return "ON DATE STOCK :" + txt(items, "item_desc") + "   " +
         base::padl(base::round(stock, 3).str(3), 10);
}

// The rule of `stock_refused` measured against the stock on the bill's date, and in force only
// with the `ondtstk` switch.
bool on_date_refused(const line_env& e, const decimal& qty, const decimal& ondstk) {
  return e.adding && e.org_stk && !e.stk_neg && e.ondtstk && !qty.is_zero() && qty > ondstk;
}

// Compares the code with the other lines by record number, whatever order is set. The current line
// is skipped so that it does not match itself, and the table returns to it at the end.
bool duplicate_item(area& lines, std::string_view code) {
  const std::string c = base::alltrim(code);
  if (c.empty() || lines.eof()) return false;
  const uint32_t here = lines.recno();
  bool found = false;
  for (uint32_t r = 1; r <= lines.reccount() && !found; ++r) {
    if (r == here) continue;
    lines.go(r);
    found = !lines.deleted() && txt(lines, "id_icode") == c;
  }
  lines.go(here);
  return found;
}

// --- quantity rules

trade_modes trade_modes::of(const table::row& ps) {
  auto on = [&](const char* col) { return text_of(ps, col) == "Y"; };
  trade_modes m;
  m.bags = on("BAGS");
  m.col_pack = on("COL_PACK");
  m.paint = on("PAINT");
  m.footwear = on("FOOTWEAR");
  m.miskor = on("MISKOR");
  m.gluto = on("GLUTO");
  m.item_disc = on("ITEM_DISC");
  m.dorv = on("DORV");
  return m;
}

// Reads the stored line, so the cell's new value must be written before the call. The quantity is
// settled first, because the trade and cash discounts are worked out from it.
void quantity_rules(area& lines, const trade_modes& m, rule_cell cell) {
  if (lines.eof()) return;
  const decimal bags = num(lines, "id_bags"), pack = num(lines, "id_pack");
  table::changes c;
  decimal qty = num(lines, "id_qty");
  // The MRP, quantity and rate cells; the Code cell's bags rule is the line fill's.
  const bool after_code =
      cell == rule_cell::mrp || cell == rule_cell::quantity || cell == rule_cell::rate;
  if (m.bags && m.col_pack && after_code && !bags.is_zero() && !pack.is_zero()) qty = bags * pack;
  if (m.paint && cell == rule_cell::detail && !bags.is_zero() && !pack.is_zero()) qty = pack * bags;
  // Unlike the two rules above, this one has no test for zero: empty bags or packing make the
  // quantity 0.
  if (m.footwear && after_code) qty = bags * pack;
  if (qty != num(lines, "id_qty")) c.push_back({"id_qty", value(qty)});
  const bool td_cd = m.miskor || m.gluto || (cell == rule_cell::quantity && m.item_disc);
  if (td_cd && lines.column("id_td") >= 0 && lines.column("id_cd") >= 0) {
    const decimal rate = num(lines, "id_rate");
    const decimal a = qty * rate;
    // Serves only as a gate: when it is zero the stored discounts stay as they are. The amounts
    // below are worked out from `a`.
    const decimal worked =
        cell == rule_cell::detail
            ? (m.paint && !bags.is_zero() ? bags * rate : a)
            : a - num(lines, "id_td") - num(lines, "id_cd") - qty * num(lines, "id_discrs");
    if (!worked.is_zero()) {
      const decimal td_rt = num(lines, "id_tdrt"), hundred(100);
      // With `dorv` the trade discount is treated as contained in the amount: for 1000 at 5 % it
      // is 1000 - 100000 / 105 = 47.62, otherwise 50.00. The cash discount is then taken on what
      // remains, so 2 % of 950 is 19.00.
      const decimal td = m.dorv ? a - base::round((a * hundred).div(hundred + td_rt, 18), 2)
                                : base::round((a * td_rt).div(hundred, 6), 2);
      const decimal cd = base::round(((a - td) * num(lines, "id_cdrt")).div(hundred, 6), 2);
      c.push_back({"id_td", value(td)});
      c.push_back({"id_cd", value(cd)});
    }
  }
  if (!c.empty()) lines.replace(c);
}

// `items` must stand on the line's item. 4 bags of 50 and 10 loose make 210, which is short only
// when the closing stock is below 210.
bool pelrome_short(const area& lines, const area& items) {
  if (lines.eof() || items.eof()) return false;
  const decimal kg = num(lines, "id_bags") * num(lines, "id_wgt") + num(lines, "id_kg");
  return kg > num(items, "item_cls");
}

// Gives each different description once, in the order the index first meets it. For one party the
// key is party then item, four characters each; for any party it is the item alone.
std::vector<std::string> earlier_descriptions(table::session& s, std::string_view item,
                                              std::string_view party, bool stock_kept,
                                              bool any_party) {
  std::vector<std::string> out;
  area* a = data::open_if_exists(s, stock_kept ? "mr_trn" : "billdata");
  const char* tag =
      any_party ? (stock_kept ? "mrticdt" : "idicdt") : (stock_kept ? "mrtacic" : "idccic");
  const char* col = stock_kept ? "mrt_idesc" : "id_idesc";
  if (!a || a->column(col) < 0 || !a->find_order(tag)) return out;
  const int width = std::max(4, a->layout().width(stock_kept ? "mrt_icode" : "id_icode"));
  const std::string key =
      any_party ? base::padr(base::alltrim(item), static_cast<size_t>(width))
                : base::padr(base::alltrim(party), 4) + base::padr(base::alltrim(item), 4);
  // Row numbers are gathered first, so the index walk is over before `go` starts moving the table.
  std::vector<uint32_t> rows;
  ledger::for_each_with_prefix(*a, tag, key,
                               [&](uint32_t r, const std::string&) { rows.push_back(r); });
  const uint32_t at = a->eof() ? 0 : a->recno();
  for (uint32_t r : rows) {
    a->go(r);
    const std::string d = base::alltrim(a->get(col).text());
    if (!d.empty() && std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
  }
  if (at) a->go(at);
  return out;
}

}  // namespace vemo::gst
