/*
 * Works the figures of note lines and fills lines from stored documents. The rules read the
 * current row of the line cursor and write their result back to it, so they pass values on through
 * that row and their order matters: quantity, amount, negative rate, then tax. take_item fills the
 * row from the item master, and the functions run on leaving a cell repeat the part of that chain
 * the cell affects. The imports find their source rows by tag prefix and add one line for each row
 * they accept. Columns the line cursor lacks are dropped on writing.
 */
#include "gst/notes/lines.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/text.h"
#include "data/open.h"
#include "gst/lines.h"
#include "ledger/rows.h"

namespace vemo::gst::notes {

namespace {

using base::decimal;
using base::round;
using table::area;
using table::changes;
using table::value;

std::string text_of(const area& a, std::string_view col) {
  return a.column(col) < 0 ? std::string() : base::alltrim(a.text(col));
}
decimal number_of(const area& a, std::string_view col) {
  return a.column(col) < 0 ? decimal() : a.number(col);
}
std::string row_text(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != value::kind::text ? std::string()
                                                                 : base::alltrim(it->second.text());
}
decimal row_number(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != value::kind::number ? decimal()
                                                                   : it->second.number();
}
// The columns of `c` the line cursor has, in one write.
void set(area& a, const changes& c) { a.replace(ledger::known(a, c)); }
// x * y / z, to `d` decimals.
decimal percent(const decimal& x, const decimal& y, int d) {
  // `y` is a percentage and only the last step rounds to `d`: 250 at 18 gives 45.
  return round((x * y).div(decimal(100), 12), d);
}

// Puts a cursor back on its record when the scope ends, early returns included. Make it before the
// first move. A cursor at end of file is recorded as 0 and is not moved back. It holds only a
// reference, so the area must outlive it.
struct keep_row {
  area& a;
  uint32_t at;
  explicit keep_row(area& x) : a(x), at(x.eof() ? 0 : x.recno()) {}
  ~keep_row() {
    if (at) a.go(at);
  }
};

// Quantity = packages x quantity per package (`footwear`).
void footwear_quantity(area& lines) {
  set(lines, {{"id_qty", value(number_of(lines, "id_bags") * number_of(lines, "id_pack"))}});
}
// After the discounts of the quantity and rate cells: the quantity again, and the
// amount quantity x rate in place of the discounted one.
void footwear_amount(area& lines, const line_env& e) {
  if (!e.trade.footwear) return;
  // 3 packages of 12 give 36, and at rate 50 the amount is 1800.00, whatever discount line_amount
  // had taken off.
  footwear_quantity(lines);
  set(lines,
      {{"id_amt", value(round(number_of(lines, "id_qty") * number_of(lines, "id_rate"), 2))}});
}

}  // namespace

// A switch is on only for a trimmed capital "Y"; blank, other text or a value that is not text
// leaves it off.
trade_switches trade_switches::of(const table::row& ps) {
  auto on = [&](const char* c) { return row_text(ps, c) == "Y"; };
  trade_switches t;
  t.bags = on("BAGS");
  t.paint = on("PAINT");
  t.brisken = on("BRISKEN");
  t.footwear = on("FOOTWEAR");
  t.fabric = on("FABRIC");
  t.zvo = on("ZVO");
  t.salvond = on("SALVOND");
  t.tobrane = on("TOBRANE");
  return t;
}

std::vector<note_column> note_grid(const trade_switches& t, bool entry, bool hsnlock, bool mul_tax,
                                   bool list_disc) {
  // The entries must stay in number order without gaps, because `col` below finds column n at
  // index n - 1.
  std::vector<note_column> g = {{1, "", "SR.", false, 3},
                                {2, "id_icode", "CODE", entry, 8},
                                {3, "id_iname", "ITEM DESCRIPTION", false, 28},
                                {4, "id_idesc", "SIZE / DETAIL", entry, 14},
                                {5, "id_hsn", "HSN", entry && !hsnlock, 9},
                                {6, "id_tax", "GST%", entry && mul_tax, 6},
                                {7, "id_disc", "DISC%", entry && !list_disc, 6},
                                {8, "id_disc2", "Disc2%", entry, 6},
                                {9, "id_qty", "QUANTITY", entry, 10},
                                {10, "id_unit", "UNIT", entry, 5},
                                {11, "id_rate", "RATE", entry, 10},
                                {12, "id_amt", "AMOUNT", false, 12},
                                {13, "id_taxamt", "GST Amt.", false, 10}};
  auto col = [&](int n) -> note_column& { return g[size_t(n - 1)]; };
  // Swaps only the field and the header; number, width and the editable flag stay, so a switch
  // that needs another flag sets it itself.
  auto show = [&](int n, const char* field, const char* header) {
    col(n).field = field;
    col(n).header = header;
  };
  if (t.bags) show(7, "id_bags", "BAGS");
  if (t.paint) {
    show(7, "id_bags", "BAGS");
    show(4, "id_pack", "Packing");
    col(4).editable = false;
    col(9).header = "Weight";
    col(6).editable = false;
  }
  if (t.brisken) show(7, "id_idesc2", "ARTICLE");
  // Columns 6 and 7 now hold package counts, so they open in entry mode whatever `mul_tax` or
  // `list_disc` say. With `paint` also on, this undoes its lock on column 6 and its BAGS in column
  // 7, while column 4 stays "Packing".
  if (t.footwear) {
    show(6, "id_bags", "Pkgs.");
    show(7, "id_pack", "Qty.");
    col(6).editable = col(7).editable = entry;
    col(9).header = "Total Qty.";
  }
  // Applied last, so it wins columns 6, 7 and 9 over `footwear`. The quantity moves to column 7,
  // and column 9 shows id_wgt, which line_amount works out and which is therefore not typed.
  if (t.fabric) {
    show(6, "id_pack", "MTR");
    show(7, "id_qty", "QTY");
    col(6).editable = col(7).editable = entry;
    show(9, "id_wgt", "Total MTR.");
    col(9).editable = false;
  }
  return g;
}

// Fills only what the sale type decides. Dates, party, rate list, list discount, `incl`, `adding`
// and the trade switches keep their defaults until the caller sets them.
line_env line_env::of(const table::row& st) {
  line_env e;
  e.sc = row_text(st, "SC");
  e.round_tax = row_text(st, "ROUND_TAX") == "Y";
  e.own_account = !row_text(st, "SALE_AC").empty();
  e.g_sgst = row_number(st, "G_SGST");
  e.g_cgst = row_number(st, "G_CGST");
  e.g_agst = row_number(st, "G_AGST");
  return e;
}

line_rates rates_for(const area& items, const line_env& e) {
  // Fixed rates of the type end the matter before any date or item is looked at: 9 + 9 gives a GST
  // rate of 18.
  if (e.own_account) return {e.g_sgst + e.g_cgst, e.g_agst};
  const base::date d = e.refdt.empty() ? e.dt : e.refdt;
  // The comparison is strict, so 21/09/2025 itself still takes the previous rates. A note of
  // 25/09/2025 against a bill of 10/09/2025 also takes them, since the bill's date decides.
  if (d > gst_cut_over)
    return {number_of(items, "sgst") + number_of(items, "cgst"), number_of(items, "adl_tax")};
  return {number_of(items, "osgst") + number_of(items, "ocgst"), number_of(items, "oadl_tax")};
}

// `items` must already stand on the wanted item, and `lines` on the row to fill. The rate is
// settled in steps, each able to replace the one before: the line's own, the rate list when that
// is 0, then the party's rate.
void take_item(table::session& s, area& lines, area& items, const line_env& e) {
  // A size of just "0" is blanked in the item master.
  changes blanked;
  // Done before the size is read below, so a "0" in item_size lets item_size1 take its place.
  for (const char* c : {"item_size", "item_size1"})
    if (items.column(c) >= 0 && text_of(items, c) == "0") blanked.emplace_back(c, value(""));
  if (!blanked.empty()) items.replace(blanked);

  const std::string code = text_of(items, "item_code");
  const line_rates r = rates_for(items, e);
  changes c = {{"id_icode", value(code)},
               {"id_iname", value(text_of(items, "item_desc"))},
               {"id_hsn", value(text_of(items, "hsn"))},
               {"id_tax", value(r.tax)},
               {"id_schgper", value(r.cess)}};
  decimal disc = number_of(lines, "id_disc");
  if (disc.is_zero() && !e.lstdisc.is_zero()) disc = e.lstdisc;
  decimal qty = number_of(lines, "id_qty"), rate = number_of(lines, "id_rate");
  // tmpicode holds the item for which the rate cell was last left. Another item takes its own
  // size, packing, MRP and unit and clears quantity and rate; the same item taken again keeps what
  // was typed.
  if (code != text_of(lines, "tmpicode")) {
    std::string size = text_of(items, "item_size");
    if (size.empty()) size = text_of(items, "item_size1");
    c.insert(c.end(), {{"id_idesc", value(size)},
                       {"id_pack", value(number_of(items, "item_pack"))},
                       {"id_mrp", value(number_of(items, "item_mrp"))},
                       {"id_unit", value(text_of(items, "item_unit"))}});
    qty = decimal();
    rate = decimal();
  }
  // A rate-list discount replaces the one typed in the line, also when the item has not changed.
  if (!e.lstdisc.is_zero()) disc = e.lstdisc;
  // Only an empty rate is filled from a list, so a typed one survives; the bounds keep `lst - 1`
  // inside the array.
  if (rate.is_zero() && e.lst >= 1 && e.lst <= 5) {
    static const char* const lists[] = {"item_rate", "item_rate2", "item_rate3", "item_rate4",
                                        "item_rate5"};
    const decimal list_rate = number_of(items, lists[e.lst - 1]);
    // List rate 200 with a list discount of 10 gives 200 - 20 = 180.00. line_amount takes no
    // discount while lstdisc is set, so this one is not taken twice.
    rate = round(list_rate - percent(list_rate, disc, 18), 2);
  }
  if (area* pt = s.find("pt_it_rt")) {
    // Party and item are each padded to 4 characters to match the tag's key. The first row found
    // gives the rate, even over a typed one.
    const std::string key = base::padr(e.pcode, 4) + base::padr(code, 4);
    const std::vector<uint32_t> rows = ledger::rows_with_prefix(*pt, "ptcdit", key);
    if (!rows.empty()) {
      keep_row k(*pt);
      pt->go(rows.front());
      rate = number_of(*pt, "it_rate");
    }
  }
  c.insert(c.end(), {{"id_disc", value(disc)}, {"id_qty", value(qty)}, {"id_rate", value(rate)}});
  set(lines, c);
  // Runs after the row is written, because it reads rate, quantity and discount back from it;
  // line_tax in turn needs the id_amt it leaves.
  line_amount(lines, e);
  line_tax(lines, e);
}

void line_amount(area& lines, const line_env& e) {
  const decimal rate = number_of(lines, "id_rate"), bags = number_of(lines, "id_bags");
  const decimal qty = number_of(lines, "id_qty");
  // With `paint` the rate is per bag: 5 bags at 100 give 500.00 whatever the weight in id_qty.
  // Without bags the quantity counts.
  decimal amt = round((e.trade.paint && !bags.is_zero() ? bags : qty) * rate, 2);
  if (e.lstdisc.is_zero()) {
    // The second discount works on what the first left: 1000 less 10% is 900, less 5% is 855, not
    // 850.
    amt -= percent(amt, number_of(lines, "id_disc"), 2);
    amt -= percent(amt, number_of(lines, "id_disc2"), 2);
  }
  // Starts afresh from the rate, so the discounts above have no effect: 4 pieces of 2.5 metres are
  // 10 metres, at 20 giving 200.00; with no metres the 4 pieces give 80.00.
  if (e.trade.fabric) {
    const decimal metres = round(qty * number_of(lines, "id_pack"), 3);
    amt = round(rate * (metres.is_zero() ? qty : metres), 2);
    set(lines, {{"id_wgt", value(metres)}});
  }
  set(lines, {{"id_amt", value(amt)}});
}

void line_tax(area& lines, const line_env& e) {
  // The tax is already inside the amount, so id_taxamt is left as it stands.
  if (e.incl) return;
  const int d = e.round_tax ? 0 : 2;
  const decimal amt = number_of(lines, "id_amt"), rate = number_of(lines, "id_tax");
  decimal tax;
  // The full rate is rounded once for "C" and "O"; otherwise half of it is rounded and doubled. In
  // whole rupees 105 at 5% gives 5 the first way, but 2.625, 3, then 6 the second.
  if (e.sc == "C" || e.sc == "O")
    tax = percent(amt, rate, d);
  else
    tax = round((amt * rate).div(decimal(200), 12), d) * decimal(2);
  set(lines, {{"id_taxamt", value(tax)}});
}

// Turns a rate typed with tax, marked by its minus sign, into the rate before tax. The result is
// positive, so running this again changes nothing.
void negative_rate(area& lines, const line_env& e) {
  if (e.incl) return;
  const decimal rate = number_of(lines, "id_rate");
  const decimal gst = number_of(lines, "id_tax") + number_of(lines, "id_schgper");
  // Rates from -1 upwards pass unchanged, and so does a negative rate on a line without GST and
  // cess.
  if (rate >= decimal(-1) || gst.is_zero()) return;
  // -118 with 18% GST and cess together becomes 100.00, and a quantity of 2 then gives the amount
  // 200.00.
  const decimal net = round((base::abs(rate) * decimal(100)).div(decimal(100) + gst, 12), 2);
  set(lines,
      {{"id_rate", value(net)}, {"id_amt", value(round(number_of(lines, "id_qty") * net, 2))}});
}

void detail_left(area& lines, const line_env& e) {
  line_amount(lines, e);
  // Must stand between the other two: it overwrites the amount line_amount made from the negative
  // rate, and the tax has to be worked on the new one.
  negative_rate(lines, e);
  line_tax(lines, e);
}

void amount_left(area& lines, const line_env& e) {
  line_amount(lines, e);
  line_tax(lines, e);
}

void discount_left(area& lines, const line_env& e) {
  // The quantity is set first because line_amount reads id_qty; here, unlike in quantity_left, the
  // discounts stay in the amount.
  if (e.trade.footwear) footwear_quantity(lines);
  if (e.trade.paint && !number_of(lines, "id_bags").is_zero() &&
      !number_of(lines, "id_pack").is_zero())
    set(lines, {{"id_qty", value(number_of(lines, "id_pack") * number_of(lines, "id_bags"))}});
  amount_left(lines, e);
}

void quantity_left(area& lines, const line_env& e) {
  line_amount(lines, e);
  // Replaces the amount just worked, so under `footwear` the tax below is on quantity x rate
  // without discount.
  footwear_amount(lines, e);
  line_tax(lines, e);
}

// Writes the cell alone; amount and tax follow when one of the cell rules next runs. The switches
// are tested separately, so with `zvo` and `salvond` both on the result goes to rate and quantity
// alike.
void calculator_result(area& lines, const line_env& e, const decimal& result) {
  if (result.is_zero()) return;
  if (e.trade.zvo) set(lines, {{"id_rate", value(result)}});
  if (e.trade.salvond || e.trade.tobrane) set(lines, {{"id_qty", value(result)}});
}

void rate_left(area& lines, const line_env& e) {
  line_amount(lines, e);
  footwear_amount(lines, e);
  set(lines, {{"tmpicode", value(text_of(lines, "id_icode"))}});
  // Comes after footwear_amount, which would otherwise overwrite the amount with one from the rate
  // still negative.
  negative_rate(lines, e);
  line_tax(lines, e);
}

void next_line(area& lines) {
  const uint32_t at = lines.recno();
  lines.skip();
  if (lines.eof()) {
    lines.append_blank();
    return;
  }
  // An unchanged record number means the skip did not move, which counts as standing on the last
  // line.
  if (lines.recno() == at) lines.append_blank();
}

// Only a single capital letter is translated: "K" gives "KGS", while "k" and "KG" come back as
// typed.
std::string note_unit(std::string_view typed) {
  static const std::map<std::string, std::string, std::less<>> letters = {
      {"P", "PCS"}, {"K", "KGS"}, {"M", "MTR"},  {"F", "FT."},  {"L", "LTR"},
      {"D", "DOZ"}, {"S", "SET"}, {"Q", "SqFt"}, {"T", "TONS"}, {"B", "BAGS"}};
  const std::string t = base::alltrim(typed);
  auto it = letters.find(t);
  return it == letters.end() ? t : it->second;
}

line_totals totals_of(area& lines) {
  // The scan moves the cursor, so the caller's row is held here and restored on return.
  keep_row k(lines);
  line_totals t;
  lines.scan([&](area& a) {
    t.qty += number_of(a, "id_qty");
    t.amt += number_of(a, "id_amt");
    t.tax += number_of(a, "id_taxamt");
  });
  return t;
}

int earlier_rates(table::session& s, std::string_view item, std::string_view party) {
  table::structure l;
  l.add("date", 'D', 8);
  l.add("desc", 'C', 15);
  l.add("qty", 'N', 12, 2);
  l.add("rate", 'N', 12, 2);
  area& last = s.create_cursor("lastrate", l);
  // Leaves only after `lastrate` has been created, so the panel finds an empty cursor rather than
  // rows of the item shown before.
  if (base::alltrim(item).empty()) return 0;
  area& sd = data::open(s, "srdata");
  keep_row k(sd);
  struct earlier {
    std::string kind;
    long long num;
    uint32_t row;
    base::date date;
    decimal qty, rate;
  };
  std::vector<earlier> found;
  // The item part is not padded, so the prefix for "12" also finds "123"; the exact comparison in
  // the loop drops such rows.
  const std::string key = base::padr(party, 4) + std::string(base::alltrim(item));
  for (uint32_t r : ledger::rows_with_prefix(sd, "idccic", key)) {
    sd.go(r);
    if (text_of(sd, "id_icode") != base::alltrim(item)) continue;
    found.push_back({text_of(sd, "id_vr"), number_of(sd, "id_num").to_ll(), r,
                     sd.get("id_date").day(), number_of(sd, "id_qty"), number_of(sd, "id_rate")});
  }
  // Stable, so rows with the same document number keep the order in which the tag gave them.
  std::stable_sort(found.begin(), found.end(),
                   [](const earlier& a, const earlier& b) { return a.num > b.num; });
  for (const earlier& x : found)
    last.append({{"date", value(x.date)},
                 {"desc", value(x.kind + "-" + base::padl(std::to_string(x.num), 5))},
                 {"qty", value(round(x.qty, 2))},
                 {"rate", value(round(x.rate, 2))}});
  last.go_top();
  return static_cast<int>(found.size());
}

std::vector<std::string> descriptions(table::session& s, std::string_view item, bool stock_kept) {
  const std::string code(base::alltrim(item));
  area& a = data::open(s, stock_kept ? "mr_trn" : "billdata");
  keep_row k(a);
  const char* col = stock_kept ? "mrt_idesc" : "id_idesc";
  const char* icol = stock_kept ? "mrt_icode" : "id_icode";
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (uint32_t r :
       ledger::rows_with_prefix(a, stock_kept ? "mrticdt" : "idicdt", base::padr(code, 4))) {
    a.go(r);
    if (text_of(a, icol) != code) continue;
    const std::string d = text_of(a, col);
    // The set only tells whether a text has been seen; `out` keeps the tag's order, each
    // description at its first appearance.
    if (!d.empty() && seen.insert(d).second) out.push_back(base::padr(d, 35));
  }
  return out;
}

int import_bill(table::session& s, area& lines, std::string_view kind, std::string_view series,
                long num, bool incl) {
  area& bd = data::open(s, "billdata");
  area* items = s.find("items");
  keep_row k(bd);
  std::vector<uint32_t> rows = ledger::rows_with_prefix(
      bd, "idvrnum",
      ledger::key_prefix(bd, "idvrnum",
                         {{"id_vr", value(std::string(kind))},
                          {"id_sr", value(base::padr(series, 1))},
                          {"id_num", value(static_cast<long long>(num))}}));
  // Record order replaces the tag's order, so the lines come in as they were stored in the bill.
  std::sort(rows.begin(), rows.end());  // stored order
  // Happens before the rows are checked: a bill that is not found leaves `lines` empty and the
  // result 0.
  lines.zap();
  const std::string sr = base::alltrim(series);
  int n = 0;
  for (uint32_t r : rows) {
    bd.go(r);
    if (bd.column("id_sr") >= 0 && text_of(bd, "id_sr") != sr) continue;
    gst::append_row(bd, lines);
    const std::string code = text_of(bd, "id_icode");
    // Joins the bill's split rates into the one rate a note line carries: 9 + 9 + 0 gives 18. With
    // tmpicode set to the same code, taking the item again keeps the imported quantity and rate.
    changes c = {{"id_tax", value(number_of(bd, "id_sgstrt") + number_of(bd, "id_cgstrt") +
                                  number_of(bd, "id_igstrt"))},
                 {"tmpicode", value(code)}};
    if (!incl) {
      c.emplace_back("id_taxamt", value(number_of(bd, "id_sgstamt") + number_of(bd, "id_cgstamt") +
                                        number_of(bd, "id_igstamt")));
      c.emplace_back("id_schgper", value(number_of(bd, "id_agstrt")));
    }
    if (items) {
      const uint32_t ir = ledger::row_of_code(*items, "item_code", code);
      if (ir) {
        // Limited to this block, so `items` is back on its own record before the next line is
        // read.
        keep_row ki(*items);
        items->go(ir);
        c.emplace_back("id_iname", value(text_of(*items, "item_desc")));
      }
    }
    set(lines, c);
    ++n;
  }
  lines.go_top();
  return n;
}

int pending_challans(table::session& s, std::string_view party) {
  table::structure l;
  l.add("bno", 'N', 5);
  l.add("bdt", 'D', 8);
  l.add("bamt", 'N', 12, 2);
  l.add("ok", 'C', 1);
  area& tmp = s.create_cursor("tmpchl", l);
  area& ch = data::open(s, "chlmst");
  keep_row k(ch);
  std::vector<uint32_t> rows = ledger::rows_with_prefix(ch, "imccode", base::padr(party, 4));
  std::sort(rows.begin(), rows.end());
  int n = 0;
  for (uint32_t r : rows) {
    ch.go(r);
    // Rows passed over here are not counted, so the result equals the number of rows in `tmpchl`.
    // Each row starts with "N" in `ok`; import_challans takes those changed to "Y".
    if (text_of(ch, "inv_ok") == "Y") continue;
    ++n;
    tmp.append({{"bno", value(number_of(ch, "im_num"))},
                {"bdt", value(ch.get("im_date").day())},
                {"bamt", value(number_of(ch, "im_net_amt"))},
                {"ok", value("N")}});
  }
  tmp.go_top();
  return n;
}

int import_challans(table::session& s, area& lines, const line_env& e, const challan_rates& cr) {
  // Needs the cursor pending_challans makes, so that must have run before.
  area& tmp = s.select("tmpchl");
  area& cd = data::open(s, "chldata");
  area* items = s.find("items");
  keep_row kt(tmp), kc(cd);
  // The marked numbers are gathered first, so the scan of `tmpchl` is finished before any line is
  // read or written.
  std::vector<decimal> marked;
  tmp.scan([&](area& a) {
    if (text_of(a, "ok") == "Y") marked.push_back(number_of(a, "bno"));
  });
  int n = 0;
  for (const decimal& no : marked) {
    const std::string key =
        ledger::key_prefix(cd, "idvrnum", {{"id_vr", value("C")}, {"id_num", value(no)}});
    for (uint32_t r : ledger::rows_with_prefix(cd, "idvrnum", key)) {
      cd.go(r);
      const std::string code = text_of(cd, "id_icode");
      changes c = {{"id_icode", value(code)},
                   {"id_idesc", value(text_of(cd, "id_idesc"))},
                   {"id_qty", value(number_of(cd, "id_qty"))},
                   {"id_unit", value(text_of(cd, "id_unit"))},
                   {"id_rate", value(number_of(cd, "id_rate"))},
                   {"id_amt", value(number_of(cd, "id_amt"))},
                   {"id_chlno", value(no)}};
      decimal tax, sur;
      if (items)
        if (const uint32_t ir = ledger::row_of_code(*items, "item_code", code)) {
          keep_row ki(*items);
          items->go(ir);
          c.emplace_back("id_iname", value(text_of(*items, "item_desc")));
          // The sale type's tax rate goes before the item's own item_tax. When the item is not
          // found neither rate is written, and the appended blank row keeps its own.
          tax = cr.tax_rt.is_zero() ? number_of(*items, "item_tax") : cr.tax_rt;
          sur = cr.sur_per;
          c.emplace_back("id_tax", value(tax));
          c.emplace_back("id_schgper", value(sur));
        }
      lines.append_blank();
      set(lines, c);
      if (!e.incl) {
        // Read back from the row, so the tax is worked on the amount as the column stores it.
        const decimal amt = number_of(lines, "id_amt");
        const decimal t1 = percent(amt, number_of(lines, "id_tax"), 2);
        // The surcharge is a percentage of the tax, not of the amount: 1000 at 12.5% gives 125.00,
        // and 5% of that is 6.25, together 131.25.
        decimal t2 = percent(t1, number_of(lines, "id_schgper"), 2);
        // With `mul_tax`, a note dated before 20/04/2011 carries no surcharge on rates up to and
        // including 4%.
        if (cr.mul_tax && e.dt < base::date(2011, 4, 20) && !(number_of(lines, "id_tax") > 4))
          t2 = decimal();
        set(lines, {{"id_taxamt", value(t1 + t2)}});
      }
      ++n;
    }
  }
  return n;
}

}  // namespace vemo::gst::notes
