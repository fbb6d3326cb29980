/*
 * Moves values between the lines of a voucher, the working cursors of its dialogs and the rows to
 * be stored, doing the arithmetic on the way. A line holds its main figures as members and the
 * other dialog columns in the map `more`; load_columns and keep_columns convert between that form
 * and the columns of vou_trn. Stock rows, inclusive bills and commodity splits each have a
 * temporary cursor, which is summed and at the end turned into rows for a permanent table. The
 * functions on a cursor share its current record, so whether a call moves it matters to the
 * caller.
 */
#include "entry/linedlg.h"

#include <algorithm>
#include <cctype>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"

namespace vemo::entry {
namespace {

using base::alltrim;
using base::rtrim;
using table::value;

const decimal hundred = decimal::parse("100");

// A column that is missing, or holds something other than a number, reads as 0, so a line no
// dialog has filled gives an empty box instead of an error.
decimal num(const line& l, const char* col) {
  auto it = l.more.find(col);
  return it != l.more.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                        : decimal();
}
// The same rule for text. Trailing blanks go, so a padded column still compares equal to a plain
// "Y".
std::string txt(const line& l, const char* col) {
  auto it = l.more.find(col);
  return it != l.more.end() && it->second.type() == value::kind::text ? rtrim(it->second.text())
                                                                      : std::string();
}

// Sets a leg's columns on a line of the voucher on `acode`, appended when none has it.
void leg_on(state& st, const lookups& lk, const std::string& acode, const decimal& amt, bool debit,
            const std::string& desc) {
  // Codes are compared without trailing blanks, as one side may be padded to its field width. The
  // amount of the line found is set, not added to, so making the same leg twice does not double
  // it.
  auto it = std::find_if(st.lines.begin(), st.lines.end(),
                         [&](const line& l) { return rtrim(l.acode) == rtrim(acode); });
  if (it == st.lines.end()) {
    line n;
    n.acode = acode;
    st.lines.push_back(std::move(n));
    // The append may have moved the elements, so the iterator is taken again from the new end.
    it = st.lines.end() - 1;
  }
  // Without a leg_name callback, or when it finds nothing, the line keeps the name it had.
  it->aname = lk.leg_name ? lk.leg_name(acode).value_or(it->aname) : it->aname;
  it->desc = desc;
  (debit ? it->dr : it->cr) = amt;
  (debit ? it->cr : it->dr) = decimal();
}

}  // namespace

// A new dialog column must be listed here, or load_columns will not bring it back from a saved
// leg.
const std::vector<const char*> dialog_columns = {
    "vou_vat36",  "sale_form",  "vou_tpt",    "vou_grno",  "vou_desgd",  "vou_qty",
    "vou_frtamt", "vou_sertax", "vou_tdson",  "vou_tdsrt", "vou_tdsamt", "vou_serrt",
    "vou_seramt", "vou_edurt",  "vou_eduamt", "vou_tdsbk", "vou_tdsbkc", "vou_tdschl",
    "vou_tdsdt",  "vou_icode",  "vou_inclex", "tdsdedpty", "vou_excise", "vou_edu",
    "vou_shcess", "vou_addl",   "vou_bdt",    "vou_itcdt", "vou_itcyn"};

void keep_columns(state& st, const table::area& vou_trn) {
  for (line& l : st.lines) {
    l.more["vou_excise"] = l.excise;
    l.more["vou_edu"] = l.edu;
    l.more["vou_shcess"] = l.shcess;
    l.more["vou_addl"] = l.addl;
    l.more["vou_bdt"] = st.voubdt;
    l.more["vou_itcdt"] = st.itcdt;
    l.more["vou_itcyn"] = st.itcyn;
    // Comes after the assignments, which add their columns without asking whether vou_trn has
    // them.
    std::erase_if(l.more, [&](const auto& kv) { return vou_trn.column(kv.first) < 0; });
  }
}

void load_columns(line& l, const table::area& t) {
  for (const char* c : dialog_columns)
    if (t.column(c) >= 0) l.more[c] = t.get(c);
  // These amounts live in the line's members, so their copies in the map are erased below;
  // otherwise one column could have two differing values. The bill reference goes too, because the
  // state holds it once for the whole voucher. keep_columns puts them all back.
  l.excise = t.number("vou_excise");
  l.edu = t.number("vou_edu");
  l.shcess = t.number("vou_shcess");
  l.addl = t.number("vou_addl");
  for (const char* c :
       {"vou_excise", "vou_edu", "vou_shcess", "vou_addl", "vou_bdt", "vou_itcdt", "vou_itcyn"})
    l.more.erase(c);
}

std::map<std::string, table::value> stored_columns(const table::area& t) {
  std::map<std::string, table::value> out;
  for (const auto& f : t.layout().fields()) {
    const std::string name = base::lower(f.name);
    // The new legs show who changed the voucher and when; the links an entry line
    // does not hold (series, reference, entry and purchase numbers) are left empty.
    if (name == "vou_fdt" || name == "vou_user" || name == "vou_sr" || name == "vou_ref" ||
        name == "vou_rno" || name == "vou_pno")
      continue;
    // The keys are lower case like the literal names num and txt look up, while the read uses the
    // field's own spelling.
    out[name] = t.get(f.name);
  }
  return out;
}

// --- TDS ---------------------------------------------------------------------

void tds_left(tds_box& b, tds_field f) {
  // With 10000 in `on`, a rate of 10 and an empty amount, leaving the rate gives 1000. Changing
  // the rate to 5 afterwards keeps the 1000 until the amount is set back to 0.
  switch (f) {
    case tds_field::rate:
      return b.rate_left();
    case tds_field::sur_rate:
      return b.sur_rate_left();
    case tds_field::cess_rate:
      return b.cess_rate_left();
    default:
      return b.amount_left();
  }
}

tds_box tds_of(const line& l) {
  // Filled by position, so the order must follow the members of tds. The total is not read from a
  // column but made again below.
  tds_box b{num(l, "vou_tdson"),  num(l, "vou_tdsrt"), num(l, "vou_tdsamt"), num(l, "vou_serrt"),
            num(l, "vou_seramt"), num(l, "vou_edurt"), num(l, "vou_eduamt"), {}};
  b.total = b.amount + b.sur_amount + b.cess_amount;
  return b;
}

void write_tds(line& l, const tds_box& b) {
  l.more["vou_tdson"] = b.on;
  l.more["vou_tdsrt"] = b.rate;
  l.more["vou_tdsamt"] = b.amount;
  l.more["vou_serrt"] = b.sur_rate;
  l.more["vou_seramt"] = b.sur_amount;
  l.more["vou_edurt"] = b.cess_rate;
  l.more["vou_eduamt"] = b.cess_amount;
  if (rtrim(l.desc).empty()) l.desc = "TDS DED.";
  // The total is taken as it stands, so tds_of or tds_left must have brought it up to date after
  // the last change of an amount.
  l.dr = b.total;
  // A zero total leaves the credit alone, so saving an empty box on a credit line does not wipe
  // its amount.
  if (!b.total.is_zero()) l.cr = decimal();
}

// --- Transporters --------------------------------------------------------------

transporter transporter_rule(table::session& s, std::string_view typed) {
  const std::string t = alltrim(typed);
  if (t == "+") return transporter::list;
  if (t.empty()) return transporter::nothing;
  table::area* m = data::open_if_exists(s, "tpt_mast");
  // Without the table no name can be looked up, so the typed one leads to the question.
  if (!m) return transporter::ask;
  // Blanks around the names are ignored but case is not: "abc" is asked about even when "ABC" is
  // present.
  for (m->go_top(); !m->eof(); m->skip())
    if (alltrim(m->get("tpt_name").text()) == t) return transporter::nothing;
  return transporter::ask;
}

// Does not look for an equal name first; that check is transporter_rule answering `ask`.
void add_transporter(table::session& s, std::string_view name) {
  table::area& m = data::open(s, "tpt_mast");
  m.append({{"tpt_name", value(rtrim(name))}});
}

std::vector<std::string> transporters(table::session& s) {
  std::vector<std::string> out;
  table::area* m = data::open_if_exists(s, "tpt_mast");
  if (!m) return out;
  for (m->go_top(); !m->eof(); m->skip())
    if (!m->deleted()) out.push_back(rtrim(m->get("tpt_name").text()));
  // Plain character order, in which capitals come before small letters.
  std::sort(out.begin(), out.end());
  return out;
}

// --- Stock rows --------------------------------------------------------------

table::area& create_itmtmp(table::session& s) {
  // Values pass to and from stored movements by column name, so a column renamed here would be
  // left out of the copy without any error. The quantity has two columns, issued and received,
  // where a movement has one quantity and a direction.
  return s.create_cursor("itmtmp", data::layout({{"mrt_icode", 'C', 4},
                                                 {"mrt_iname", 'C', 40},
                                                 {"mrt_unit", 'C', 4},
                                                 {"mrt_sale", 'N', 12, 3},
                                                 {"mrt_pur", 'N', 12, 3},
                                                 {"mrt_rate", 'N', 10, 2},
                                                 {"mrt_disc", 'N', 5, 2},
                                                 {"mrt_amt", 'N', 12, 2},
                                                 {"mrt_bags", 'N', 5},
                                                 {"mrt_pack", 'N', 12, 2}}));
}

void load_itmtmp(table::area& it, const std::vector<table::changes>& stock) {
  for (const table::changes& row : stock) {
    table::changes out;
    decimal qty;
    bool received = false;
    for (const auto& [col, v] : row) {
      const std::string c = base::upper(col);
      if (c == "MRT_QTY") qty = v.number();
      if (c == "MRT_IO") received = rtrim(v.text()) == "I";
      if (it.column(col) >= 0) out.push_back({col, v});
    }
    // Added after the loop because the quantity and its direction may come in either order. A
    // quantity of 5 with "I" becomes mrt_pur 5; any other direction, or none, makes it a sale.
    out.push_back({received ? "mrt_pur" : "mrt_sale", value(qty)});
    it.append(out);
  }
}

std::vector<table::changes> movements(table::area& it, const table::area& mr,
                                      const std::string& narration, const std::string& party) {
  std::vector<table::changes> out;
  for (it.go_top(); !it.eof(); it.skip()) {
    const decimal sale = it.get("mrt_sale").number(), pur = it.get("mrt_pur").number();
    if (sale.is_zero() && pur.is_zero()) continue;
    table::changes row;
    for (const char* c :
         {"mrt_icode", "mrt_unit", "mrt_rate", "mrt_disc", "mrt_amt", "mrt_bags", "mrt_pack"})
      if (mr.column(c) >= 0) row.push_back({c, it.get(c)});
    // stock_left empties the opposite side when a quantity is entered, so the sum below is that
    // one quantity: sale 0 and purchase 5 give "I" and 5.
    if (mr.column("mrt_io") >= 0) row.push_back({"mrt_io", value(pur.is_zero() ? "O" : "I")});
    if (mr.column("mrt_qty") >= 0) row.push_back({"mrt_qty", value(sale + pur)});
    if (mr.column("mrt_nart") >= 0) row.push_back({"mrt_nart", value(narration)});
    if (mr.column("mrt_acode") >= 0) row.push_back({"mrt_acode", value(party)});
    out.push_back(std::move(row));
  }
  return out;
}

void stock_left(table::area& it, stock_cell c, const item_rates& item) {
  decimal sale = it.get("mrt_sale").number(), pur = it.get("mrt_pur").number();
  decimal rate = it.get("mrt_rate").number(), amt = it.get("mrt_amt").number();
  const decimal disc = it.get("mrt_disc").number();
  switch (c) {
    case stock_cell::sale_qty:
    case stock_cell::pur_qty: {
      const bool s = c == stock_cell::sale_qty;
      // An empty quantity changes nothing, so passing through the blank sale cell of a purchase
      // row does not clear the purchase.
      if ((s ? sale : pur).is_zero()) return;
      (s ? pur : sale) = decimal();
      // The item's rate is a default for an empty one. Sale 3 with no rate, an item rate of 20 and
      // 10% discount gives rate 20 and amount 54.00.
      if (rate.is_zero()) rate = s ? item.sale : item.purchase;
      amt = stock_amount(sale + pur, rate, disc);
      break;
    }
    case stock_cell::rate:
      amt = rate.is_zero() ? decimal() : stock_amount(sale + pur, rate, disc);
      break;
    case stock_cell::disc:
      // With no quantity on either side the row counts as a sale here.
      if (rate.is_zero()) rate = pur.is_zero() ? item.sale : item.purchase;
      amt = stock_amount(sale + pur, rate, disc);
      break;
    case stock_cell::amount:
      // The typed amount stands and the rate follows from it: 10.00 for 3 units gives 3.33, and
      // the amount is not turned into 9.99. A rate already present is kept.
      if (rate.is_zero() && !amt.is_zero()) rate = rate_from_amount(amt, sale + pur);
      break;
  }
  it.replace({{"mrt_sale", value(sale)},
              {"mrt_pur", value(pur)},
              {"mrt_rate", value(rate)},
              {"mrt_amt", value(amt)}});
}

stock_totals stock_sums(table::area& it) {
  stock_totals t;
  // Remembers the row so that summing does not move the user off it; 0 means there was no current
  // row, as record numbers start at 1.
  const uint32_t at = it.eof() ? 0 : it.recno();
  for (it.go_top(); !it.eof(); it.skip()) {
    t.sale += it.get("mrt_sale").number();
    t.pur += it.get("mrt_pur").number();
    t.amount += it.get("mrt_amt").number();
  }
  if (at) it.go(at);
  return t;
}

std::optional<stock_value> stock_value_of(const state& st, const lookups& lk) {
  std::optional<stock_value> v;
  for (const line& l : st.lines) {
    if (!l.has_amount() || !lk.tax) continue;
    const std::optional<tax_row> r = lk.tax(l.acode);
    if (!r) continue;
    // There is no break, so a later line replaces an earlier one. Adding both sides gives the
    // amount wherever it stands: a credit of 500 gives 500 and 'S', a debit of 500 gives 500 and
    // 'P'.
    v = stock_value{l.dr + l.cr, l.cr.is_zero() ? 'P' : 'S'};
  }
  return v;
}

std::string stock_question(const decimal& ttamt, const stock_value& v) {
  // A stock total of 0 asks nothing, so a voucher without stock rows is not questioned.
  if (ttamt.is_zero() || ttamt == v.prslamt) return {};
  return std::string("Voucher ") + (v.frzcol == 'S' ? "Sale Amount" : "Purchase Amount") +
         " Not Equal with Enter Stock Value Are You Sure to Save";
}

void bag_weight(table::area& it, char sp, const decimal& bags, const decimal& weight, bool pelrome,
                const decimal& item_weight) {
  const char* col = sp == 'S' ? "mrt_sale" : "mrt_pur";
  // The present quantity is read before the replace, so without pelrome zero bags leave it as it
  // was. 10 bags of weight 50 give 500; with pelrome, an item weight of 50 and weight 5, they give
  // 505. The amount is not recomputed here; stock_left does that.
  it.replace(
      {{"mrt_bags", value(bags)},
       {"mrt_pack", value(weight)},
       {col, value(bag_quantity(bags, weight, pelrome, item_weight, it.get(col).number()))}});
}

// --- Inclusive bills ------------------------------------------------------------

table::area& create_incl(table::session& s) {
  return s.create_cursor(
      "incl",
      data::layout({{"vou_bn", 'C', 10}, {"vou_rate", 'N', 5, 2}, {"vou_iamt", 'N', 12, 2}}));
}

decimal incl_total(table::area& incl) {
  decimal t;
  const uint32_t at = incl.eof() ? 0 : incl.recno();
  for (incl.go_top(); !incl.eof(); incl.skip()) t += incl.get("vou_iamt").number();
  if (at) incl.go(at);
  return t;
}

void prune_incl(table::area& incl) {
  for (incl.go_top(); !incl.eof(); incl.skip())
    if (incl.get("vou_iamt").number().is_zero()) incl.delete_row();
  // delete_row marks the rows and pack removes them. Later records are renumbered, so a record
  // number taken before this call no longer holds.
  incl.pack();
  incl.go_top();
}

// Rows without an amount are returned too, and the cursor is left at its end.
std::vector<bill> bills_of(table::area& incl) {
  std::vector<bill> out;
  for (incl.go_top(); !incl.eof(); incl.skip())
    out.push_back({rtrim(incl.get("vou_bn").text()), incl.get("vou_rate").number(),
                   incl.get("vou_iamt").number()});
  return out;
}

// Drops empty amounts itself, so it does not depend on prune_incl having run. The bill number,
// text in the cursor, goes out as a number.
std::vector<table::changes> inclusive_rows(table::area& incl) {
  std::vector<table::changes> out;
  for (const bill& b : bills_of(incl))
    if (!b.iamt.is_zero())
      out.push_back({{"vou_bn", value(decimal::val(b.bn))},
                     {"vou_iamt", value(b.iamt)},
                     {"vou_rate", value(b.rate)}});
  return out;
}

// --- Excise --------------------------------------------------------------------

excise_box excise_of(const line& l) {
  excise_box b;
  // Takes whichever side holds the amount; apply_excise later picks the side from the tax row, not
  // from here.
  b.amount = l.dr + l.cr;
  b.excise = l.excise;
  b.edu = l.edu;
  b.shcess = l.shcess;
  b.addl = l.addl;
  b.qty = num(l, "vou_qty");
  b.icode = txt(l, "vou_icode");
  b.included = txt(l, "vou_inclex");
  return b;
}

void apply_excise(state& st, const lookups& lk, const excise_box& b, const excise_row& r) {
  // An index, not a reference, because leg_on may append to the lines and move them. The blocks
  // below end their references before it is called for the same reason.
  const std::size_t at = st.cur;
  {
    line& l = st.current();
    l.excise = b.excise;
    l.edu = b.edu;
    l.shcess = b.shcess;
    l.addl = b.addl;
    l.more["vou_icode"] = b.icode;
    l.more["vou_qty"] = b.qty;
    l.more["vou_inclex"] = b.included;
  }
  // Without an amount the particulars are still kept, but no leg is made and the totals are not
  // summed again.
  if (b.amount.is_zero()) return;
  const bool debit = r.purchase;
  const decimal duties = b.excise + b.edu + b.shcess + b.addl;
  std::string last_desc;
  {
    line& l = st.current();
    // For an amount of 1000 with excise 80, edu 2 and shcess 1, "Y" puts 1083 on this line and
    // makes no duty legs. Otherwise the line stays at 1000 and the duties get legs of their own.
    const decimal amt = b.included == "Y" ? b.amount + duties : b.amount;
    (debit ? l.dr : l.cr) = amt;
    (debit ? l.cr : l.dr) = decimal();
    last_desc = l.desc;
  }
  if (b.included != "Y") {
    // The additional duty shares the excise account. A duty without an account or an amount makes
    // no leg.
    for (auto [acode, amt] : {std::pair{r.ex_ac, b.excise + b.addl}, std::pair{r.edu_ac, b.edu},
                              std::pair{r.sh_ac, b.shcess}}) {
      if (rtrim(acode).empty() || amt.is_zero()) continue;
      leg_on(st, lk, acode, amt, debit, st.oldnar);
      last_desc = st.oldnar;
    }
  }
  if (!r.tax.vat_rate.is_zero()) {
    // The duties are part of the base whether or not they were included: 1083 in the example
    // above.
    const decimal gross = b.amount + duties;
    const decimal vat = vat_on(gross, r.tax);
    const decimal sur = r.tax.sur_per.is_zero() ? decimal() : surcharge_on(vat, r.tax);
    // The tax legs take the narration of the last duty leg, or that of the current line when there
    // was none.
    leg_on(st, lk, r.tax.vat_code, vat, debit, last_desc);
    if (!sur.is_zero()) leg_on(st, lk, r.tax.sur_ac, sur, debit, last_desc);
  }
  st.cur = at;
  st.sum();
}

// --- Bill reference -------------------------------------------------------------

std::vector<uint32_t> same_bill_legs(table::area& t, bool sale, const std::string& acode,
                                     const std::string& abc, const std::string& bno,
                                     base::date bdt) {
  std::vector<uint32_t> out;
  const std::string b = alltrim(bno);
  // An empty number would be found in every narration and list the whole table.
  if (b.empty()) return out;
  for (t.go_top(); !t.eof(); t.skip()) {
    // The number is looked for anywhere in the narration, so "45" also lists a leg whose text
    // holds "1456".
    if (t.get("vou_desc").text().find(b) == std::string::npos) continue;
    if (rtrim(t.get("vou_abc").text()) != rtrim(abc)) continue;
    // A sale is matched on the account and ignores the date; a purchase is matched on the date and
    // ignores the account.
    if (sale) {
      if (rtrim(t.get("vou_dc").text()) != "C" || rtrim(t.get("vou_acode").text()) != rtrim(acode))
        continue;
    } else if (rtrim(t.get("vou_dc").text()) != "D" || t.get("vou_date").day() != bdt) {
      continue;
    }
    out.push_back(t.recno());
  }
  return out;
}

// --- Builder TDS ----------------------------------------------------------------

std::string date_text(base::date d) { return d.empty() ? std::string() : d.dmy(); }

// The reverse of date_text: blank or unreadable text gives the empty date, which date_text turns
// back into an empty string.
base::date text_date(std::string_view t) {
  const auto d = base::date::parse_typed(alltrim(t));
  return d ? *d : base::date();
}

// --- Commodity split ------------------------------------------------------------

table::area& create_tmpcomm1(table::session& s) {
  // commodity_rows copies these columns into com_trn by name, so a renamed one would drop out of
  // the stored row.
  return s.create_cursor("tmpcomm1", data::layout({{"com_slcd", 'C', 4},
                                                   {"com_slname", 'C', 35},
                                                   {"com_cmcd", 'C', 6},
                                                   {"com_cmnm", 'C', 50},
                                                   {"td_cd", 'C', 6},
                                                   {"td_name", 'C', 50},
                                                   {"sale_amt", 'N', 12, 2},
                                                   {"tax_rt", 'N', 5, 2},
                                                   {"vat_amt", 'N', 12, 2},
                                                   {"schgamt", 'N', 12, 2}}));
}

comm_tax comm_tax_of(const decimal& amount, const decimal& rate, const tax_row& r,
                     const decimal& typed_vat, const decimal& typed_sur) {
  // Starts from the typed values because split_vat replaces them only when they are too far off:
  // with 125.40 computed, a typed 126 stays and 127 becomes 125.40. A difference of exactly 1
  // stays.
  comm_tax t{typed_vat, typed_sur};
  split_vat(amount, rate, {r.sur_per, r.ro_vat, r.ro_sur}, t.vat, t.surcharge);
  return t;
}

comm_totals comm_sums(table::area& c) {
  comm_totals t;
  const uint32_t at = c.eof() ? 0 : c.recno();
  for (c.go_top(); !c.eof(); c.skip()) {
    t.amount += c.get("sale_amt").number();
    t.vat += c.get("vat_amt").number();
    t.surcharge += c.get("schgamt").number();
  }
  if (at) c.go(at);
  return t;
}

// Unlike comm_sums, this leaves the cursor at its end, so a caller that needs its row must go back
// to it.
comm_totals comm_of(table::area& c, const std::string& acode) {
  comm_totals t;
  for (c.go_top(); !c.eof(); c.skip()) {
    if (rtrim(c.get("com_slcd").text()) != rtrim(acode)) continue;
    t.amount += c.get("sale_amt").number();
    t.vat += c.get("vat_amt").number();
    t.surcharge += c.get("schgamt").number();
  }
  return t;
}

std::vector<table::changes> commodity_rows(table::area& c, const table::area& com_trn,
                                           const std::string& narration) {
  std::vector<table::changes> out;
  for (c.go_top(); !c.eof(); c.skip()) {
    // Both are required: a row with a commodity but no sale amount is left out, even if it holds a
    // VAT amount.
    if (c.get("sale_amt").number().is_zero() || rtrim(c.get("com_cmcd").text()).empty()) continue;
    table::changes row;
    for (const auto& f : c.layout().fields())
      if (com_trn.column(f.name) >= 0) row.push_back({f.name, c.get(f.name)});
    if (com_trn.column("com_desc") >= 0) row.push_back({"com_desc", value(narration)});
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace vemo::entry
