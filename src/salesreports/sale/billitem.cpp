/*
 * Turns the sale lines of a period into numbered rows of the cursor billitem, in one of two
 * layouts. billwise_report finds or creates the cursor, lets bill_lines walk billdata against
 * masters held in memory, and collects one bill_row per line taken, built by v8_row or, for
 * salewgt, in its own callback. write_bill_rows then sorts the collected rows and appends them, so
 * no row reaches the cursor before the walk has ended. The key built for a row and the tag
 * expression in create_billitem must describe the same order, or srn would not rise along the tag.
 */
#include "salesreports/sale/billitem.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"

namespace vemo::salesreports::sale {

using base::decimal;
using frame::column_number;
using frame::column_text;
using frame::sale_line;
using table::area;
using table::value;

namespace {

// Each master read once, by code.
template <class T, class Read>
std::unordered_map<std::string, T> by_code(table::session& s, const char* table,
                                           const char* code, Read&& read) {
  std::unordered_map<std::string, T> out;
  area* a = data::open_if_exists(s, table);
  // A table that cannot be opened gives an empty map, so each later lookup in it misses and the
  // lines count as having no item, party or group.
  if (!a) return out;
  table::place_kept kept(*a);
  a->clear_filter();
  // emplace leaves a code that is already present alone, so of duplicate codes the first row
  // scanned wins.
  a->scan([&](area& x) { out.emplace(column_text(x, code), read(x)); });
  return out;
}

std::string cut(const std::string& t, size_t width) { return t.substr(0, width); }

// The blank is added once out has text, even before an empty part: "A", "", "B" gives "A  B" with
// two blanks, while leading empty parts add nothing.
std::string joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
  return out;
}

}  // namespace

std::unordered_map<std::string, bill_item> read_items(table::session& s) {
  return by_code<bill_item>(s, "items", "item_code", [](area& x) {
    return bill_item{column_text(x, "item_desc"),  column_text(x, "item_short"),
                     column_text(x, "item_grpcd"), column_text(x, "it_sel"),
                     column_text(x, "item_rem"),   column_text(x, "item_unit"),
                     column_number(x, "item_mrp"), column_number(x, "item_wgt")};
  });
}

std::unordered_map<std::string, bill_party> read_parties(table::session& s) {
  return by_code<bill_party>(s, "actmst", "am_code", [](area& x) {
    return bill_party{column_text(x, "am_name"), column_text(x, "am_add1"),
                      column_text(x, "am_add2"), column_text(x, "am_town"),
                      column_text(x, "am_gstin"), column_text(x, "select")};
  });
}

std::unordered_map<std::string, std::string> read_group_marks(table::session& s) {
  return by_code<std::string>(s, "grp_mst", "group_code",
                              [](area& x) { return column_text(x, "grp_yn"); });
}

bill_row v8_row(const bill_line& b) {
  const sale_line& l = b.l;
  const bill_item* it = b.item;
  const frame::doc_header* h = b.header;
  bill_row w;
  w.bno = l.num;
  w.bdt = l.date;
  std::string iname = it ? it->name : std::string();
  // With name "Soap", short name "SP" and line text "Blue" the result is "Soap [ SP ]  Blue";
  // without a short name it is "Soap Blue".
  if (it && !it->short_name.empty()) iname += " [ " + it->short_name + " ] ";
  w.iname = iname + " " + l.idesc;
  // On account 0001 the buyer's text is taken from the bill header, since the account's own master
  // row is shared by its bills. Other accounts, and bills without a header, use the party master;
  // with neither, pty stays blank.
  if (h && h->ccode == "0001")
    w.pty = cut(joined({h->pty, h->ptyad1 + h->ptyad2, h->ptytown}), 120);
  else if (b.party)
    w.pty = cut(joined({b.party->name, b.party->add1, b.party->add2, b.party->town}), 120);
  const frame::bill_row_values v = frame::v8_values(l);
  // A zero rate marks the whole line as free goods. Quantity 10 with 2 free gives qty 0 and frqty
  // 12 at rate 0, but qty 10 and frqty 2 at any other rate.
  const bool free = l.rate.is_zero();
  // Padding first turns an empty kind or series into a blank, so bsr has two characters and the
  // series keeps its place in the key.
  w.bsr = base::padr(l.vr, 1).substr(0, 1) + base::padr(l.sr, 1).substr(0, 1);
  // Fixed widths let a plain text comparison sort by date, then bsr, then number: bill 42 is
  // padded to five places and so comes before bill 120.
  w.key = l.date.ymd() + w.bsr + base::padl(std::to_string(l.num), 5);
  w.gstin = b.party ? b.party->gstin : std::string();
  // The item's MRP stands in only when the line has none and the item was found; otherwise the
  // line's own value is kept, even 0.
  w.mrp = l.mrp.is_zero() && it ? it->mrp : l.mrp;
  w.rate = v.rate;
  w.qty = free ? decimal() : l.qty;
  w.frqty = (free ? l.qty : decimal()) + l.free;
  w.amt = v.amount;
  w.wtaxamt = v.with_tax;
  w.tdrt = v.td_percent;
  w.td = v.td_amount;
  w.cdrt = l.cdrt;
  w.cd = l.cd;
  w.discrs = l.discrs;
  // Only one row of a bill carries its net amount, so adding up the column counts each bill once.
  w.netamt = b.first && h ? h->net_amt : decimal();
  w.rem = it ? it->rem : std::string();
  return w;
}

void bill_lines(table::session& s, const billwise_request& r,
                const std::function<bool(const sale_line&)>& first,
                const std::function<void(const bill_line&)>& fn,
                const std::function<void(base::date)>& progress) {
  // The item and party pointers handed to fn point into these local maps, so a callback must copy
  // what it wants to keep after the walk.
  const auto wares = read_items(s);
  const auto parties = read_parties(s);
  const auto group_marks = read_group_marks(s);
  area& mst = data::open(s, "billmst");
  mst.clear_filter();
  const frame::headers bills(mst, true);
  const std::string grpcd = base::alltrim(r.grpcd);
  std::set<std::tuple<std::string, std::string, long>> bills_seen;
  frame::line_source lines(data::open(s, "billdata"), frame::line_order::by_document);
  lines.in_period(r.dt, r.dt1, [&](const sale_line& l) {
    if (first && !first(l)) return;
    if (progress) progress(l.date);
    const auto found_item = wares.find(l.icode);
    const bill_item* it = found_item == wares.end() ? nullptr : &found_item->second;
    // A line without an item, or whose group has no row in grp_mst, ends up at end() and is
    // dropped along with the groups not marked "Y".
    if (r.choice3 == 2) {
      const auto g = it ? group_marks.find(it->grpcd) : group_marks.end();
      if (g == group_marks.end() || g->second != "Y") return;
    }
    // The group code was trimmed above because the codes in the maps are trimmed too. Once a group
    // is asked for, a line without an item cannot match it.
    if (!grpcd.empty() && (!it || it->grpcd != grpcd)) return;
    const auto p = parties.find(l.ccode);
    const bill_party* pty = p == parties.end() ? nullptr : &p->second;
    if (r.choice2 == 2 && (!it || it->sel != "Y")) return;
    if (r.choice1 == 2 && (!pty || pty->select != "Y")) return;
    // This must stay below every test. A line dropped later would otherwise use up the bill's
    // first mark, and the net amount would show on no row.
    const bool first_of_bill = bills_seen.emplace(l.vr, l.sr, l.num).second;
    fn(bill_line{l, bills.of(l), it, pty, first_of_bill});
  });
}

void write_bill_rows(table::area& out, const std::vector<bill_row>& rows, const char* tag,
                     const std::function<void(const bill_row&, table::changes&)>& put) {
  out.clear_filter();
  out.zap();
  std::vector<uint32_t> order(rows.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  // Row numbers are sorted rather than the wide rows themselves. The stable sort keeps lines with
  // equal keys, such as those of one bill, in the order they were read.
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return rows[a].key < rows[b].key; });
  table::changes cols;
  long long srn = 0;
  for (uint32_t i : order) {
    const bill_row& w = rows[i];
    cols.clear();
    cols.push_back({"srn", value(decimal(++srn))});
    put(w, cols);
    out.append(cols);
  }
  // The order is chosen after the appends, and go_top comes last so that it lands on the first row
  // of that order.
  out.set_order(tag);
  out.go_top();
}

const char* billwise_name(billwise k) { return k == billwise::billitem ? "billitem" : "salewgt"; }

table::area& create_billitem(table::session& s, billwise k) {
  // The name is reused for both layouts, so a cursor of either one is closed before the new one is
  // made.
  if (s.find("billitem")) s.close("billitem");
  // The serial is wider than N(5): a year of more than 99,999 lines still numbers them.
  std::vector<data::column> cols;
  // Only this layout has netamt and only the other has netwgt; billwise_report tells an existing
  // cursor's layout by these two columns, so keep them distinct.
  if (k == billwise::billitem)
    cols = {{"srn", 'N', 7},        {"bno", 'N', 5},        {"bsr", 'C', 2},
            {"bdt", 'D'},           {"iname", 'C', 100},    {"pty", 'C', 120},
            {"gstin", 'C', 18},     {"mrp", 'N', 8, 2},     {"rate", 'N', 10, 2},
            {"qty", 'N', 12, 3},    {"frqty", 'N', 7, 2},   {"amt", 'N', 12, 2},
            {"wtaxamt", 'N', 12, 2}, {"tdrt", 'N', 5, 2},   {"td", 'N', 10, 2},
            {"cdrt", 'N', 5, 2},    {"cd", 'N', 10, 2},     {"discrs", 'N', 10, 2},
            {"netamt", 'N', 13, 2}, {"rem", 'C', 20}};
  else
    cols = {{"srn", 'N', 7},      {"bno", 'N', 5},       {"bsr", 'C', 2},
            {"bdt", 'D'},         {"iname", 'C', 50},    {"pty", 'C', 50},
            {"qty", 'N', 12, 3},  {"wgt", 'N', 10, 3},   {"amt", 'N', 12, 2},
            {"netwgt", 'N', 12, 3}, {"td", 'N', 10, 2},  {"cd", 'N', 10, 2}};
  area& a = s.create_cursor("billitem", data::layout(cols));
  // This expression mirrors bill_row::key part by part; change both together.
  a.add_order({"bdtsrnum", "DTOS(bdt)+bsr+STR(bno,5)", ""});
  a.set_order("bdtsrnum");
  return a;
}

table::area& billwise_report(table::session& s, billwise k, const billwise_request& r,
                             const std::function<void(base::date)>& progress) {
  // The form's cursor; made anew when missing or of the other report.
  area* found = s.find("billitem");
  // A cursor left by the other report lacks the column looked for and is treated as missing, which
  // makes create_billitem close and rebuild it.
  if (found && found->column(k == billwise::billitem ? "netamt" : "netwgt") < 0) found = nullptr;
  area& out = found ? *found : create_billitem(s, k);
  out.clear_filter();
  out.zap();

  // billitem narrows by group marks alone, salewgt by its one group.
  billwise_request narrowed = r;
  // The request is copied so that a choice belonging to the other report, still set by the caller,
  // cannot narrow this one.
  if (k == billwise::billitem) narrowed.grpcd.clear();
  else narrowed.choice3 = 1;
  std::vector<bill_row> rows;
  bill_lines(s, narrowed, {}, [&](const bill_line& b) {
    if (k == billwise::billitem) {
      bill_row w = v8_row(b);
      // v8_row already limits pty to its 120 places but leaves these two whole, so they are cut to
      // their column widths here.
      w.iname = cut(w.iname, 100);
      w.rem = cut(w.rem, 20);
      rows.push_back(std::move(w));
      return;
    }
    const sale_line& l = b.l;
    bill_row w;
    w.bno = l.num;
    w.bdt = l.date;
    w.wgt = b.item ? b.item->wgt : decimal();
    // Here bsr holds the kind alone, without the series; the key pads it to two places to match
    // the C(2) column in the tag.
    w.bsr = l.vr;
    w.key = l.date.ymd() + base::padr(l.vr, 2) + base::padl(std::to_string(l.num), 5);
    w.iname = cut((b.item ? b.item->name : std::string()) + " " + l.idesc, 50);
    w.pty = cut(l.ccode == "0001" ? std::string("CASH SALE")
                                  : (b.party ? b.party->name + " " + b.party->town : std::string()),
                50);
    w.qty = l.qty;
    w.amt = l.amt;
    // Net weight is quantity times unit weight to three decimals: 1.25 at 0.333 is 0.41625, stored
    // as 0.416. Without an item the weight is 0.
    w.netwgt = base::round(l.qty * w.wgt, 3);
    w.td = l.td;
    w.cd = l.cd;
    rows.push_back(std::move(w));
  }, progress);

  write_bill_rows(out, rows, "bdtsrnum", [k](const bill_row& w, table::changes& c) {
    c.push_back({"bno", value(decimal(static_cast<long long>(w.bno)))});
    c.push_back({"bsr", value(w.bsr)});
    c.push_back({"bdt", value(w.bdt)});
    c.push_back({"iname", value(w.iname)});
    c.push_back({"pty", value(w.pty)});
    // srn is already in the list when this callback runs. The salewgt branch returns early because
    // its layout has no gstin, rem or tax columns.
    if (k == billwise::salewgt) {
      for (auto [n, d] : {std::pair{"qty", &w.qty}, {"wgt", &w.wgt}, {"amt", &w.amt},
                          {"netwgt", &w.netwgt}, {"td", &w.td}, {"cd", &w.cd}})
        c.push_back({n, value(*d)});
      return;
    }
    c.push_back({"gstin", value(w.gstin)});
    for (auto [n, d] : {std::pair{"mrp", &w.mrp}, {"rate", &w.rate}, {"qty", &w.qty},
                        {"frqty", &w.frqty}, {"amt", &w.amt}, {"wtaxamt", &w.wtaxamt},
                        {"tdrt", &w.tdrt}, {"td", &w.td}, {"cdrt", &w.cdrt}, {"cd", &w.cd},
                        {"discrs", &w.discrs}, {"netamt", &w.netamt}})
      c.push_back({n, value(*d)});
    c.push_back({"rem", value(w.rem)});
  });
  return out;
}

}  // namespace vemo::salesreports::sale
