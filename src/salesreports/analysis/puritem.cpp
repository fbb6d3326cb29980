/*
 * Fills the `billitem` cursor in one of three shapes from the purchase lines. Each report takes or
 * makes the cursor, loads the masters and purchase headers into memory, collects the wanted lines
 * as rows in a vector, then sorts, numbers and appends them. The lookups hand out pointers into
 * those maps and vectors, so each report holds them as constant locals until its rows are built.
 * All three shapes use one cursor name, which is why the columns of a cursor already present are
 * tested before it is used again.
 */
#include "salesreports/analysis/puritem.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/rows.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using frame::column_day;
using frame::column_number;
using frame::column_text;
using frame::sale_line;
using sale::bill_item;
using sale::bill_party;
using table::area;
using table::value;

namespace {

// One purchase header held in memory. `num` is the number within the kind `vr`, `pno` the serial
// that lines refer to; the reports look headers up by one or the other.
struct pur_header {
  std::string vr, ccode, pty, ptyad1, ptyad2, ptytown, bno, order;
  long num = 0, pno = 0;
  base::date date, pbdt;
  decimal net_amt;
};

// Every live purchase header, in stored order.
std::vector<pur_header> read_headers(table::session& s) {
  // Goes by record number rather than along a tag, so the order of the result is the stored order.
  // The "first kept" rule of the maps built from it rests on that.
  area& mst = data::open(s, "purmst");
  table::place_kept kept(mst);
  mst.clear_filter();
  std::vector<pur_header> out;
  for (uint32_t r = 1; r <= mst.reccount(); ++r) {
    mst.go(r);
    if (mst.deleted()) continue;
    pur_header h;
    h.vr = column_text(mst, "im_vr");
    h.ccode = column_text(mst, "im_ccode");
    h.pty = column_text(mst, "im_pty");
    h.ptyad1 = column_text(mst, "im_ptyad1");
    h.ptyad2 = column_text(mst, "im_ptyad2");
    h.ptytown = column_text(mst, "im_ptytown");
    h.bno = column_text(mst, "im_bno");
    h.order = column_text(mst, "im_order");
    h.num = static_cast<long>(column_number(mst, "im_num").to_ll());
    h.pno = static_cast<long>(column_number(mst, "im_pno").to_ll());
    h.date = column_day(mst, "im_date");
    h.pbdt = column_day(mst, "im_pbdt");
    h.net_amt = column_number(mst, "im_net_amt");
    out.push_back(std::move(h));
  }
  return out;
}

// The headers by their own serial: the first of any kind, and the first that
// is not an order.
struct by_serial {
  // Both maps point into the vector given to the constructor, which must outlive them and must not
  // grow or be sorted meanwhile.
  std::unordered_map<long, const pur_header*> any, not_order;
  explicit by_serial(const std::vector<pur_header>& hs) {
    for (const pur_header& h : hs) {
      // emplace leaves an existing entry alone, so a repeated serial keeps its first header. With
      // an order and then a purchase both on serial 7, `any` gives the order and `not_order` the
      // purchase.
      any.emplace(h.pno, &h);
      if (h.vr != "O") not_order.emplace(h.pno, &h);
    }
  }
  static const pur_header* of(const std::unordered_map<long, const pur_header*>& m, long pno) {
    const auto at = m.find(pno);
    return at == m.end() ? nullptr : at->second;
  }
};

std::string cut(const std::string& t, size_t width) { return t.substr(0, width); }

// The masters and the choices of the family, for purchase lines.
struct choices {
  // Read once per report. The pointers that item() and party() return lead into these maps and
  // live as long as this object.
  std::unordered_map<std::string, bill_item> items;
  std::unordered_map<std::string, bill_party> parties;
  std::unordered_map<std::string, std::string> group_marks;
  // A reference, not a copy: the request must outlive the choices.
  const billwise_request& r;
  std::string grpcd;
  choices(table::session& s, const billwise_request& req)
      : items(sale::read_items(s)),
        parties(sale::read_parties(s)),
        group_marks(sale::read_group_marks(s)),
        r(req),
        grpcd(base::alltrim(req.grpcd)) {}
  const bill_item* item(const std::string& code) const {
    const auto at = items.find(code);
    return at == items.end() ? nullptr : &at->second;
  }
  const bill_party* party(const std::string& code) const {
    const auto at = parties.find(code);
    return at == parties.end() ? nullptr : &at->second;
  }
  // The one group, the group marks (choice3 2), the item and party choices.
  bool taken(const bill_item* it, const bill_party* p) const {
    // A line whose item is not in the master fails here as soon as a group is asked for. The tests
    // add up: a line must pass each one that is switched on, and with none switched on even a line
    // with unknown item and party is taken.
    if (!grpcd.empty() && (!it || it->grpcd != grpcd)) return false;
    if (r.choice3 == 2) {
      // An unknown item is sent to end(), the same result as a group without an entry, so both are
      // refused by the one test below.
      const auto g = it ? group_marks.find(it->grpcd) : group_marks.end();
      if (g == group_marks.end() || g->second != "Y") return false;
    }
    if (r.choice2 == 2 && (!it || it->sel != "Y")) return false;
    if (r.choice1 == 2 && (!p || p->select != "Y")) return false;
    return true;
  }
};

// Cut to 50, the width of `iname` in the two bill lists. An unknown item leaves only the line's
// own description after a blank.
std::string item_text(const bill_item* it, const sale_line& l) {
  return cut((it ? it->name : std::string()) + " " + l.idesc, 50);
}

std::string name_town(const bill_party* p) { return p ? p->name + " " + p->town : std::string(); }

// The form's cursor, made anew when missing or of another member (told by a
// column it has and one it lacks).
table::area& cursor(table::session& s, const char* has, const char* lacks,
                    table::area& (*make)(table::session&)) {
  // The cursor is kept when its columns fit, and only emptied. Otherwise `make` closes the old one
  // and builds the wanted shape, so a reference to the earlier area must not be used after this
  // call.
  area* found = s.find("billitem");
  if (found && (found->column(has) < 0 || found->column(lacks) >= 0)) found = nullptr;
  area& out = found ? *found : make(s);
  out.clear_filter();
  out.zap();
  return out;
}

// Row needs a `key` that sorts as the tag `tag` does; `put` adds the columns beyond `srn`. The
// sort is stable, so rows of equal key stay as collected, and `srn` then runs 1, 2, 3 in that
// order.
template <class Row, class Put>
void write_sorted(table::area& out, std::vector<Row>& rows, const char* tag, Put&& put) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.key < b.key; });
  table::changes c;
  long long srn = 0;
  for (const Row& w : rows) {
    // One change list serves all rows, so it has to be emptied before each.
    c.clear();
    c.push_back({"srn", value(decimal(++srn))});
    put(w, c);
    out.append(c);
  }
  out.set_order(tag);
  out.go_top();
}

// Takes pointers so that the list does not copy the decimals; they are read before the call
// returns, and so may point into the row being written.
void numbers(table::changes& c, std::initializer_list<std::pair<const char*, const decimal*>> l) {
  for (auto [n, d] : l) c.push_back({n, value(*d)});
}

// One line on its way to either bill list. Each list fills the fields it writes, and the others
// stay blank or 0.
struct pur_row {
  std::string key, bsr, iname, pcode, pty, bno;
  long num = 0, pno = 0;
  base::date bdt;
  decimal bamt, qty, frqty, amt, tdrt, td, cdrt, cd, discrs;
};

}  // namespace

table::area& create_puritem(table::session& s) {
  if (s.find("billitem")) s.close("billitem");
  const std::vector<data::column> cols = {
      {"srn", 'N', 7},      {"bno", 'N', 12},    {"bsr", 'C', 2},     {"bdt", 'D'},
      {"iname", 'C', 50},   {"pcode", 'C', 4},   {"pty", 'C', 50},    {"qty", 'N', 12, 3},
      {"frqty", 'N', 7, 2}, {"amt", 'N', 12, 2}, {"tdrt", 'N', 5, 2}, {"td", 'N', 10, 2},
      {"cdrt", 'N', 5, 2},  {"cd", 'N', 10, 2}};
  area& a = s.create_cursor("billitem", data::layout(cols));
  // The key built in puritem_report follows this expression part by part, date, kind in two
  // characters, number in twelve. A change in one must be made in the other, or `srn` no longer
  // runs along the tag.
  a.add_order({"bdtsrnum", "DTOS(bdt)+bsr+STR(bno,12)", ""});
  a.set_order("bdtsrnum");
  return a;
}

table::area& create_billitmp(table::session& s) {
  if (s.find("billitem")) s.close("billitem");
  const std::vector<data::column> cols = {
      {"srn", 'N', 7},     {"bpno", 'N', 6},     {"bno", 'C', 16},    {"bsr", 'C', 2},
      {"bdt", 'D'},        {"bamt", 'N', 12, 2}, {"iname", 'C', 50},  {"pty", 'C', 50},
      {"qty", 'N', 12, 3}, {"frqty", 'N', 7, 2}, {"amt", 'N', 13, 2}, {"tdrt", 'N', 5, 2},
      {"td", 'N', 10, 2},  {"cdrt", 'N', 5, 2},  {"cd", 'N', 10, 2},  {"discrs", 'N', 10, 2}};
  area& a = s.create_cursor("billitem", data::layout(cols));
  // Date alone, so the rows of one day are told apart only by the order in which they are
  // appended.
  a.add_order({"bdtsrnum", "DTOS(bdt)", ""});
  a.set_order("bdtsrnum");
  return a;
}

table::area& create_ratediff(table::session& s) {
  if (s.find("billitem")) s.close("billitem");
  const std::vector<data::column> cols = {
      {"srn", 'N', 5},       {"date1", 'D'},     {"bno", 'C', 16},      {"bsr", 'C', 2},
      {"bdt", 'D'},          {"icode", 'C', 4},  {"iname", 'C', 200},   {"pcode", 'C', 4},
      {"pname", 'C', 120},   {"gstin", 'C', 18}, {"rate", 'N', 10, 2},  {"qty", 'N', 12, 3},
      {"lrate", 'N', 10, 2}, {"ldate", 'D'},     {"rdiff", 'N', 10, 2}, {"mrn", 'C', 15}};
  area& a = s.create_cursor("billitem", data::layout(cols));
  a.add_order({"pnmbdtbno", "pname+DTOS(bdt)+bno", ""});
  a.add_order({"pname", "pname", ""});
  a.set_order("pname");
  return a;
}

table::area& puritem_report(table::session& s, const billwise_request& r,
                            const std::function<void(base::date)>& progress) {
  area& out = cursor(s, "pcode", "rdiff", &create_puritem);
  const choices c(s, r);
  const std::vector<pur_header> hs = read_headers(s);
  // The header of a purchase by kind, number, date and party; the first kept.
  std::map<std::tuple<std::string, long, std::string, std::string>, const pur_header*> by_key;
  // The date goes in as text because it is part of an ordered key. Kind and number alone would not
  // do, as the key also tells apart headers that share them but differ in date or party.
  for (const pur_header& h : hs)
    by_key.emplace(std::make_tuple(h.vr, h.num, h.date.ymd(), h.ccode), &h);

  std::vector<pur_row> rows;
  const pur_header* h = nullptr;
  std::string last_vr;
  long last_num = -1;
  frame::line_source lines(data::open(s, "purdata"), frame::line_order::by_document);
  lines.in_period(r.dt, r.dt1, [&](const sale_line& l) {
    if (progress) progress(l.date);
    const bill_item* it = c.item(l.icode);
    const bill_party* p = c.party(l.ccode);
    if (!c.taken(it, p)) return;
    // Lines come in document order, so the header is looked up when kind or number changes and is
    // otherwise carried over from the line before. Only lines that pass the choices get this far.
    if (l.vr != last_vr || l.num != last_num) {
      const auto at = by_key.find(std::make_tuple(l.vr, l.num, l.date.ymd(), l.ccode));
      h = at == by_key.end() ? nullptr : at->second;
      last_vr = l.vr;
      last_num = l.num;
    }
    pur_row w;
    w.pcode = h ? h->ccode : std::string();
    w.num = l.num;
    w.bsr = l.vr;
    w.bdt = l.date;
    // The number is padded on the left because the key is compared as text: unpadded, 10 would
    // sort before 9.
    w.key = l.date.ymd() + base::padr(l.vr, 2) + base::padl(std::to_string(l.num), 12);
    w.iname = item_text(it, l);
    w.pty =
        cut(l.ccode == "0001" ? (h ? h->pty + " " + h->ptytown : std::string()) : name_town(p), 50);
    // A line of quantity 10 at rate 0 with 2 free gives `qty` 0 and `frqty` 12; at a rate of 5 it
    // gives 10 and 2.
    if (l.rate.is_zero())
      w.frqty = l.qty;
    else
      w.qty = l.qty;
    if (!l.free.is_zero()) w.frqty += l.free;
    w.td = l.td;
    w.cd = l.cd;
    w.amt = l.amt;
    w.tdrt = l.tdrt;
    w.cdrt = l.cdrt;
    rows.push_back(std::move(w));
  });
  write_sorted(out, rows, "bdtsrnum", [](const pur_row& w, table::changes& x) {
    x.push_back({"bno", value(decimal(static_cast<long long>(w.num)))});
    x.push_back({"bsr", value(w.bsr)});
    x.push_back({"bdt", value(w.bdt)});
    x.push_back({"iname", value(w.iname)});
    x.push_back({"pcode", value(w.pcode)});
    x.push_back({"pty", value(w.pty)});
    numbers(x, {{"qty", &w.qty},
                {"frqty", &w.frqty},
                {"amt", &w.amt},
                {"tdrt", &w.tdrt},
                {"td", &w.td},
                {"cdrt", &w.cdrt},
                {"cd", &w.cd}});
  });
  return out;
}

table::area& billitmp_report(table::session& s, const billwise_request& r,
                             const std::function<void(base::date)>& progress) {
  area& out = cursor(s, "bamt", "rdiff", &create_billitmp);
  const choices c(s, r);
  const std::vector<pur_header> hs = read_headers(s);
  const by_serial serials(hs);

  std::vector<pur_row> rows;
  std::set<long> listed;
  long last_pno = -1;
  frame::line_source lines(data::open(s, "purdata"), frame::line_order::by_document);
  lines.in_period(r.dt, r.dt1, [&](const sale_line& l) {
    if (l.vr == "O") return;
    if (progress) progress(l.date);
    const bill_item* it = c.item(l.icode);
    const bill_party* p = c.party(l.ccode);
    if (!c.taken(it, p)) return;
    decimal amount;
    // The net amount is fetched when the serial changes and stays 0 on the lines that follow. It
    // comes from the first header that is not an order, while the texts below come from the first
    // of any kind.
    if (l.pno != last_pno) {
      const pur_header* net = by_serial::of(serials.not_order, l.pno);
      amount = net ? net->net_amt : decimal();
      last_pno = l.pno;
    }
    const pur_header* h = by_serial::of(serials.any, l.pno);
    // Guards against a serial that comes back after another: serials 7, 7, 8, 7 give the net of 7,
    // then 0, the net of 8, then 0. Summing `bamt` thus counts a purchase once.
    if (!listed.insert(l.pno).second) amount = decimal();
    pur_row w;
    w.bno = h ? h->bno : std::string();
    w.pno = h ? h->pno : 0;
    w.bamt = amount;
    w.bdt = h ? h->pbdt : base::date();
    // All lines of a serial share one header and so one date. The stable sort therefore keeps the
    // line with the net amount ahead of the others of its purchase.
    w.key = w.bdt.ymd();
    w.iname = item_text(it, l);
    if (h && h->ccode == "0001")
      w.pty = cut(h->pty + " " + h->ptyad1 + h->ptyad2 + " " + h->ptytown, 50);
    else
      w.pty = cut(name_town(p), 50);
    w.qty = l.qty;
    w.frqty = l.free;
    w.td = l.td;
    w.cd = l.cd;
    w.discrs = l.discrs;
    w.amt = l.amt;
    w.tdrt = l.tdrt;
    w.cdrt = l.cdrt;
    rows.push_back(std::move(w));
  });
  write_sorted(out, rows, "bdtsrnum", [](const pur_row& w, table::changes& x) {
    x.push_back({"bpno", value(decimal(static_cast<long long>(w.pno)))});
    x.push_back({"bno", value(w.bno)});
    x.push_back({"bdt", value(w.bdt)});
    x.push_back({"iname", value(w.iname)});
    x.push_back({"pty", value(w.pty)});
    numbers(x, {{"bamt", &w.bamt},
                {"qty", &w.qty},
                {"frqty", &w.frqty},
                {"amt", &w.amt},
                {"tdrt", &w.tdrt},
                {"td", &w.td},
                {"cdrt", &w.cdrt},
                {"cd", &w.cd},
                {"discrs", &w.discrs}});
  });
  return out;
}

table::area& ratediff_report(table::session& s, const billwise_request& r,
                             const std::function<void(base::date)>& progress) {
  area& out = cursor(s, "rdiff", "bamt", &create_ratediff);
  const choices c(s, r);
  const std::vector<pur_header> hs = read_headers(s);
  const by_serial serials(hs);
  const std::string cash = base::alltrim(r.cash);

  struct row {
    std::string pcode, icode, iname, pname, bno, mrn;
    base::date date1, bdt, ldate;
    decimal rate, qty, lrate, rdiff;
    // `recno` settles the order of lines of equal party and date; `srn` stays 0 except on a
    // supplier's first row.
    uint32_t recno = 0;
    long long srn = 0;
  };
  std::vector<row> rows;
  frame::line_source lines(data::open(s, "purdata"), frame::line_order::by_document);
  lines.in_period(r.dt, r.dt1, [&](const sale_line& l) {
    if (l.ccode == cash || l.vr == "O") return;
    const bill_item* it = c.item(l.icode);
    const bill_party* p = c.party(l.ccode);
    if (!c.taken(it, p)) return;
    // Called after the choices here, so only the dates of listed lines are reported; the two bill
    // lists report before choosing.
    if (progress) progress(l.date);
    const pur_header* h = by_serial::of(serials.any, l.pno);
    row w;
    w.date1 = l.date;
    w.bno = l.bno;
    w.bdt = h ? h->pbdt : base::date();
    w.icode = l.icode;
    w.iname = it ? it->name : std::string();
    w.pcode = l.ccode;
    w.pname = p ? p->name + " " + p->town : std::string();
    w.rate = base::round(l.rate, 2);
    w.qty = l.qty;
    w.mrn = cut(h ? h->order : std::string(), 15);
    w.recno = l.recno;
    rows.push_back(std::move(w));
  });
  // Rows as added along idccdt: party, date, then as stored.
  std::stable_sort(rows.begin(), rows.end(), [](const row& a, const row& b) {
    return std::tie(a.pcode, a.date1, a.recno) < std::tie(b.pcode, b.date1, b.recno);
  });

  // The previous purchase: the supplier's lines of the item (orders left out)
  // read once each along idccic, in date order and then as stored.
  area& pur = data::open(s, "purdata");
  // The position in this list is the index used below: 0 the kind, 1 the date, 2 the rate.
  const stock::lists::line_columns cols(pur, {"id_vr", "id_date", "id_rate"});
  struct earlier {
    base::date date;
    uint32_t recno;
    decimal rate;
  };
  std::map<std::pair<std::string, std::string>, std::vector<earlier>> runs;
  for (const row& w : rows) {
    // try_emplace tells whether the pair is new, so several rows of one supplier and item share a
    // single read. An empty run is stored too, which lets runs.at() below succeed for every row.
    auto [at, made] = runs.try_emplace({w.pcode, w.icode});
    if (!made) continue;
    std::vector<earlier>& run = at->second;
    // Both codes are padded to four characters so that the prefix covers exactly one supplier and
    // one item.
    const std::string key = base::padr(w.pcode, 4) + base::padr(w.icode, 4);
    ledger::prefix_run(pur, "idccic", key).each([&](uint32_t rec, std::string_view bytes) {
      if (cols.text(bytes, 0) == "O") return;
      run.push_back({cols.day(bytes, 1), rec, cols.number(bytes, 2)});
    });
    std::sort(run.begin(), run.end(), [](const earlier& a, const earlier& b) {
      return std::tie(a.date, a.recno) < std::tie(b.date, b.recno);
    });
  }
  for (row& w : rows) {
    const std::vector<earlier>& run = runs.at({w.pcode, w.icode});
    // The last line dated before the row's date.
    const auto past =
        std::lower_bound(run.begin(), run.end(), w.date1,
                         [](const earlier& e, const base::date& d) { return e.date < d; });
    // No earlier purchase: last rate, last date and difference stay blank or 0.
    if (past == run.begin()) continue;
    w.lrate = base::round(std::prev(past)->rate, 2);
    w.ldate = std::prev(past)->date;
  }
  // The supplier serial and the difference, in supplier-name order.
  std::vector<row*> named;
  // These pointers lead into `rows`, which must not grow or be sorted from here on.
  for (row& w : rows) named.push_back(&w);
  std::stable_sort(named.begin(), named.end(),
                   [](const row* a, const row* b) { return a->pname < b->pname; });
  long long serial = 0;
  const std::string* last = nullptr;
  for (row* w : named) {
    // Compares codes, not names. Two suppliers of the same name stay in separate blocks, as `rows`
    // was sorted by code and this sort is stable, and each gets its own serial.
    if (!last || *last != w->pcode) w->srn = ++serial;
    last = &w->pcode;
    // A last rate of 0 gives no difference. Otherwise 12.50 after 12.00 gives 0.50, above 0 when
    // the item became dearer.
    if (!w->lrate.is_zero()) w->rdiff = w->rate - w->lrate;
  }
  // Written in supplier-name order, which the tag pname gives them again (equal
  // names as added), so that each key goes in at the end of its tags.
  table::changes x;
  for (const row* at : named) {
    const row& w = *at;
    x.clear();
    x.push_back({"srn", value(decimal(w.srn))});
    x.push_back({"date1", value(w.date1)});
    x.push_back({"bno", value(w.bno)});
    x.push_back({"bdt", value(w.bdt)});
    x.push_back({"icode", value(w.icode)});
    x.push_back({"iname", value(cut(w.iname, 200))});
    x.push_back({"pcode", value(w.pcode)});
    x.push_back({"pname", value(cut(w.pname, 120))});
    numbers(x, {{"rate", &w.rate}, {"qty", &w.qty}, {"lrate", &w.lrate}, {"rdiff", &w.rdiff}});
    x.push_back({"ldate", value(w.ldate)});
    x.push_back({"mrn", value(w.mrn)});
    out.append(x);
  }
  out.set_order("pname");
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::analysis
