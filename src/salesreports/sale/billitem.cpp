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

struct ware {
  std::string name, short_name, grpcd, sel, rem;
  decimal mrp, wgt;
};
struct account {
  std::string name, add1, add2, town, gstin, select;
};

// Each master read once, by code.
template <class T, class Read>
std::unordered_map<std::string, T> by_code(table::session& s, const char* table,
                                           const char* code, Read&& read) {
  std::unordered_map<std::string, T> out;
  area* a = data::open_if_exists(s, table);
  if (!a) return out;
  table::place_kept kept(*a);
  a->clear_filter();
  a->scan([&](area& x) { out.emplace(column_text(x, code), read(x)); });
  return out;
}

std::string cut(const std::string& t, size_t width) { return t.substr(0, width); }

std::string joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
  return out;
}

// A row with its sort key: bill date, bsr, number.
struct row {
  std::string key, bsr, iname, pty, gstin, rem;
  long bno = 0;
  base::date bdt;
  decimal mrp, rate, qty, frqty, amt, wtaxamt, tdrt, td, cdrt, cd, discrs, netamt, wgt, netwgt;
};

// The cursor's columns of a row, in the order of `names`.
void put(table::changes& c, billwise k, const row& w, long long srn) {
  size_t i = 0;
  auto set = [&](value v) { c[i++].second = std::move(v); };
  set(value(decimal(srn)));
  set(value(decimal(static_cast<long long>(w.bno))));
  set(value(w.bsr));
  set(value(w.bdt));
  set(value(w.iname));
  set(value(w.pty));
  if (k == billwise::salewgt) {
    for (const decimal* d : {&w.qty, &w.wgt, &w.amt, &w.netwgt, &w.td, &w.cd}) set(value(*d));
    return;
  }
  set(value(w.gstin));
  for (const decimal* d : {&w.mrp, &w.rate, &w.qty, &w.frqty, &w.amt, &w.wtaxamt, &w.tdrt, &w.td,
                           &w.cdrt, &w.cd, &w.discrs, &w.netamt})
    set(value(*d));
  set(value(w.rem));
}

}  // namespace

const char* billwise_name(billwise k) { return k == billwise::billitem ? "billitem" : "salewgt"; }

table::area& create_billitem(table::session& s, billwise k) {
  if (s.find("billitem")) s.close("billitem");
  // The serial is wider than N(5): a year of more than 99,999 lines still numbers them.
  std::vector<data::column> cols;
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
  a.add_order({"bdtsrnum", "DTOS(bdt)+bsr+STR(bno,5)", ""});
  a.set_order("bdtsrnum");
  return a;
}

table::area& billwise_report(table::session& s, billwise k, const billwise_request& r,
                             const std::function<void(base::date)>& progress) {
  // The form's cursor; made anew when missing or of the other report.
  area* found = s.find("billitem");
  if (found && found->column(k == billwise::billitem ? "netamt" : "netwgt") < 0) found = nullptr;
  area& out = found ? *found : create_billitem(s, k);
  out.clear_filter();
  out.zap();

  const auto wares = by_code<ware>(s, "items", "item_code", [](area& x) {
    return ware{column_text(x, "item_desc"),  column_text(x, "item_short"),
                column_text(x, "item_grpcd"), column_text(x, "it_sel"),
                column_text(x, "item_rem"),   column_number(x, "item_mrp"),
                column_number(x, "item_wgt")};
  });
  const auto parties = by_code<account>(s, "actmst", "am_code", [](area& x) {
    return account{column_text(x, "am_name"), column_text(x, "am_add1"),  column_text(x, "am_add2"),
                   column_text(x, "am_town"), column_text(x, "am_gstin"), column_text(x, "select")};
  });
  const auto group_marks = by_code<std::string>(s, "grp_mst", "group_code",
                                                [](area& x) { return column_text(x, "grp_yn"); });
  area& mst = data::open(s, "billmst");
  mst.clear_filter();
  const frame::headers bills(mst, true);

  std::vector<row> rows;
  std::set<std::tuple<std::string, std::string, long>> bills_seen;
  frame::line_source lines(data::open(s, "billdata"), frame::line_order::by_document);
  lines.in_period(r.dt, r.dt1, [&](const sale_line& l) {
    if (l.cancel == "Y") return;
    if (progress) progress(l.date);
    const auto found_item = wares.find(l.icode);
    const ware* it = found_item == wares.end() ? nullptr : &found_item->second;
    if (k == billwise::billitem && r.choice3 == 2) {
      const auto g = it ? group_marks.find(it->grpcd) : group_marks.end();
      if (g == group_marks.end() || g->second != "Y") return;
    }
    if (k == billwise::salewgt && !base::alltrim(r.grpcd).empty() &&
        (!it || it->grpcd != base::alltrim(r.grpcd)))
      return;
    const auto p = parties.find(l.ccode);
    const account* pty = p == parties.end() ? nullptr : &p->second;
    if (r.choice2 == 2 && (!it || it->sel != "Y")) return;
    if (r.choice1 == 2 && (!pty || pty->select != "Y")) return;
    const std::string item_name = it ? it->name : std::string();
    row w;
    w.bno = l.num;
    w.bdt = l.date;
    if (k == billwise::salewgt) {
      w.wgt = it ? it->wgt : decimal();
      w.bsr = l.vr;
      w.key = l.date.ymd() + base::padr(l.vr, 2) + base::padl(std::to_string(l.num), 5);
      w.iname = cut(item_name + " " + l.idesc, 50);
      w.pty = cut(l.ccode == "0001" ? std::string("CASH SALE")
                                    : (pty ? pty->name + " " + pty->town : std::string()),
                  50);
      w.qty = l.qty;
      w.amt = l.amt;
      w.netwgt = base::round(l.qty * w.wgt, 3);
      w.td = l.td;
      w.cd = l.cd;
      rows.push_back(std::move(w));
      return;
    }
    const frame::doc_header* h = bills.of(l);
    const bool first = bills_seen.emplace(l.vr, l.sr, l.num).second;
    std::string iname = item_name;
    if (it && !it->short_name.empty()) iname += " [ " + it->short_name + " ] ";
    iname += " " + l.idesc;
    if (h && h->ccode == "0001")
      w.pty = cut(joined({h->pty, h->ptyad1 + h->ptyad2, h->ptytown}), 120);
    else if (pty)
      w.pty = cut(joined({pty->name, pty->add1, pty->add2, pty->town}), 120);
    const frame::bill_row_values v = frame::v8_values(l);
    const bool free = l.rate.is_zero();
    w.bsr = base::padr(l.vr, 1).substr(0, 1) + base::padr(l.sr, 1).substr(0, 1);
    w.key = l.date.ymd() + w.bsr + base::padl(std::to_string(l.num), 5);
    w.iname = cut(iname, 100);
    w.gstin = pty ? pty->gstin : std::string();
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
    w.netamt = first && h ? h->net_amt : decimal();
    w.rem = cut(it ? it->rem : std::string(), 20);
    rows.push_back(std::move(w));
  });

  std::vector<uint32_t> order(rows.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return rows[a].key < rows[b].key; });
  static const std::vector<const char*> billitem_cols = {
      "srn", "bno", "bsr", "bdt", "iname", "pty",    "gstin", "mrp",    "rate", "qty",
      "frqty", "amt", "wtaxamt", "tdrt", "td", "cdrt", "cd", "discrs", "netamt", "rem"};
  static const std::vector<const char*> salewgt_cols = {
      "srn", "bno", "bsr", "bdt", "iname", "pty", "qty", "wgt", "amt", "netwgt", "td", "cd"};
  table::changes cols;
  for (const char* n : k == billwise::billitem ? billitem_cols : salewgt_cols)
    cols.push_back({n, value()});
  long long srn = 0;
  for (uint32_t i : order) {
    put(cols, k, rows[i], ++srn);
    out.append(cols);
  }
  out.set_order("bdtsrnum");
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::sale
