/*
 * Builds the pickup report: what has to be fetched, item by item, for a range of bill numbers or
 * for one day's bills. gather reads the chosen lines, sums them into the cursor `tmp` and, on
 * request, lists the bills in `tmpbi`; report_text then lays `tmp` out as pages, so it needs
 * gather to have run first. challan does both, saves the text and loads the saved file into two
 * cursors for viewing. Stored rows are loaded as raw records by number, so deleted rows have to be
 * recognised by hand.
 */
#include "orders/pickup/challan.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/book_text.h"
#include "ledger/rows.h"
#include "platform/report_text.h"
#include "stock/lists/lines.h"
#include "table/key_scan.h"

namespace vemo::orders::pickup {

using base::decimal;
using table::area;
using table::value;

namespace {

// Column readers over a row's bytes; a column the table lacks reads blank.
class columns {
 public:
  explicit columns(area& a) : a_(a) {}
  std::string text(const std::string& rec, std::string_view name) const {
    const table::field* f = at(name);
    return f ? base::rtrim(table::column_value(*f, rec, a_.layout()).text()) : std::string();
  }
  decimal number(const std::string& rec, std::string_view name) const {
    const table::field* f = at(name);
    if (!f) return {};
    const value v = table::column_value(*f, rec, a_.layout());
    // A value of another type, like a missing column, reads as zero, so callers can add it up
    // without a check.
    return v.type() == value::kind::number ? v.number() : decimal();
  }
  base::date day(const std::string& rec, std::string_view name) const {
    const table::field* f = at(name);
    if (!f) return {};
    const value v = table::column_value(*f, rec, a_.layout());
    return v.type() == value::kind::date ? v.day() : base::date();
  }
  // The record's first byte is its deletion mark, '*' on a deleted row. Callers that need live
  // rows test for it and for an empty record.
  std::string load(uint32_t recno) const {
    std::string rec;
    a_.data().load(recno, rec);
    return rec;
  }

 private:
  const table::field* at(std::string_view name) const {
    const int i = a_.column(name);
    return i < 0 ? nullptr : &a_.layout()[static_cast<size_t>(i)];
  }
  area& a_;
};

using ledger::number_key;
using ledger::shape_of;

struct bill_head {
  std::string ccode, agcode;
  decimal net;
};

struct line_row {
  std::string vr, sr, icode;
  long num = 0;
  base::date day;
  decimal mrp, qty, amt;
};

// One row of `tmp`. Code and MRP together identify it, so an item sold at two MRPs gets two rows.
struct item_sum {
  std::string code, iname, group;
  decimal mrp, qty, amt;
};

// `qty` takes whole numbers only, which is why gather rounds the sum before storing it.
table::structure tmp_layout() {
  table::structure l;
  l.add("code", 'C', 4);
  l.add("iname", 'C', 50);
  l.add("mrp", 'N', 10, 2);
  l.add("qty", 'N', 5);
  l.add("amt", 'N', 12, 2);
  l.add("group", 'C', 40);
  return l;
}

table::structure tmpbi_layout() {
  table::structure l;
  l.add("sr", 'N', 5);
  l.add("bno", 'N', 5);
  l.add("bsr", 'C', 1);
  l.add("bvr", 'C', 1);
  l.add("pname", 'C', 50);
  l.add("add", 'C', 100);
  l.add("bamt", 'N', 12, 2);
  return l;
}

// The text of a number as STR(x, width, dec): stars when it does not fit.
std::string str(const decimal& x, int width, int dec = 0) {
  try {
    return base::to_field(x, width, dec);
  } catch (const base::decimal_overflow&) {
    // The stars keep the column's width, so the rest of the report line stays aligned: 123456 at
    // width 5 gives five stars.
    return std::string(static_cast<size_t>(width), '*');
  }
}

// The lines of the choice, in the order of idvrnum.
std::vector<line_row> lines_of(table::session& s, const choices& c) {
  area& bd = data::open(s, "billdata");
  const columns col(bd);
  const number_key k = shape_of(bd, "idvrnum", "id_vr", "id_sr", "id_num");
  std::vector<uint32_t> recs;
  // Both ways only collect record numbers; the loop at the end reads the rows and applies the
  // choice.
  if (c.cho2 == 1) {
    // From the first number of the kind (and series) up to the last.
    table::order& o = ledger::tag_of(bd, "idvrnum");
    const std::string kind = k.kind_part(c.vr, c.srs);
    // Whether the number follows directly on the fixed part of the key. With a series in the key
    // and none chosen, the numbers start afresh in each series, so the walk can neither start at
    // the first number nor stop at the last: it takes the whole kind and leaves the range to the
    // column test below.
    const bool numbered = !k.series || !c.srs.empty();
    const std::string first = numbered ? k.of(c.vr, c.srs, std::max(0L, c.vfr)) : kind;
    // Padded to the key's width, so that comparing text compares numbers: with width 5 and a last
    // number of 12, the key part of 13 is greater and ends the walk.
    const std::string last =
        base::padl(std::to_string(std::max(0L, c.vto)), static_cast<int>(k.width));
    table::read_hold hold(bd);
    o.entries().walk({first, 0}, [&](std::string_view key, uint32_t r) {
      if (key.compare(0, kind.size(), kind) != 0) return false;
      if (numbered && key.substr(kind.size(), k.width) > last) return false;
      recs.push_back(r);
      return true;
    });
  } else {
    // The day's bills of the kind, then their lines.
    area& bm = data::open(s, "billmst");
    const columns hcol(bm);
    table::order& byday = ledger::tag_of(bm, "imdate");
    std::vector<uint32_t> day_bills;
    {
      const std::string day = byday.seek_key(value(c.bdt), true);
      table::read_hold hold(bm);
      byday.entries().walk({day, 0}, [&](std::string_view key, uint32_t r) {
        // Entries of one day lie together in the tag, so the first other key ends the run.
        if (key != day) return false;
        day_bills.push_back(r);
        return true;
      });
    }
    // A set, so that two headers with the same series and number do not bring the same lines in
    // twice.
    std::set<std::string> prefixes;
    for (uint32_t r : day_bills) {
      const std::string rec = hcol.load(r);
      if (rec.empty() || rec[0] == '*') continue;
      if (hcol.text(rec, "im_vr") != base::rtrim(c.vr)) continue;
      // The series comes from the header and not from the choice: with none chosen, each bill is
      // still looked up under its own.
      const std::string sr = hcol.text(rec, "im_sr");
      if (!c.srs.empty() && sr != c.srs) continue;
      prefixes.insert(k.of(c.vr, sr, hcol.number(rec, "im_num").to_ll()));
    }
    if (!prefixes.empty()) {
      table::prefix_run run(bd, ledger::tag_of(bd, "idvrnum"),
                            std::vector<std::string>(prefixes.begin(), prefixes.end()));
      run.each([&](uint32_t r, std::string_view) { recs.push_back(r); });
    }
  }
  std::vector<line_row> out;
  out.reserve(recs.size());
  const std::string vr = base::rtrim(c.vr);
  for (uint32_t r : recs) {
    const std::string rec = col.load(r);
    if (rec.empty() || rec[0] == '*') continue;
    // The goods of a cancelled bill are not picked up.
    if (stock::lists::cancel_marked(col.text(rec, "id_cancel"))) continue;
    line_row l;
    l.vr = col.text(rec, "id_vr");
    l.sr = col.text(rec, "id_sr");
    l.num = static_cast<long>(col.number(rec, "id_num").to_ll());
    l.day = col.day(rec, "id_date");
    // The rows collected may go beyond the choice, so the columns decide: a walk over several
    // series is not limited by number, and a line found through its bill must carry the chosen
    // date itself.
    if (l.vr != vr) continue;
    if (!c.srs.empty() && l.sr != c.srs) continue;
    if (c.cho2 == 2 && l.day != c.bdt) continue;
    if (c.cho2 == 1 && (l.num < c.vfr || l.num > c.vto)) continue;
    l.icode = col.text(rec, "id_icode");
    l.mrp = col.number(rec, "id_mrp");
    l.qty = col.number(rec, "id_qty");
    // The amount after both deductions: 100 with `id_td` 5 and `id_cd` 2 gives 93.
    l.amt = col.number(rec, "id_amt") - (col.number(rec, "id_td") + col.number(rec, "id_cd"));
    out.push_back(std::move(l));
  }
  return out;
}

// The bill headers of the lines, by series and number; none when not found.
class headers {
 public:
  explicit headers(table::session& s)
      : bm_(data::open(s, "billmst")),
        col_(bm_),
        key_(shape_of(bm_, "imvrnum", "im_vr", "im_sr", "im_num")) {}
  // Looks a bill up once and remembers the outcome, a miss included, so further lines of the bill
  // cost no search. The reference stays valid while more bills are added, because a map does not
  // move its entries. `vr` is not part of the map's key, which holds because lines_of returns
  // lines of a single kind.
  const std::optional<bill_head>& of(const std::string& vr, const std::string& sr, long num) {
    auto [it, fresh] = seen_.try_emplace({sr, num});
    if (!fresh) return it->second;
    for (uint32_t r : ledger::rows_with_prefix(bm_, "imvrnum", key_.of(vr, sr, num))) {
      const std::string rec = col_.load(r);
      // The key may lack the series, so the column has to confirm it.
      if (rec.empty() || rec[0] == '*' || col_.text(rec, "im_sr") != sr) continue;
      it->second = bill_head{col_.text(rec, "im_ccode"), col_.text(rec, "im_agcode"),
                             col_.number(rec, "im_net_amt")};
      break;
    }
    return it->second;
  }

 private:
  area& bm_;
  columns col_;
  number_key key_;
  std::map<std::pair<std::string, long>, std::optional<bill_head>> seen_;
};

}  // namespace

void gather(table::session& s, const choices& c, bool bills) {
  area* before = s.current_or_none();
  // Kept by alias and not by pointer, so that the end can check that the table is still open
  // before selecting it again.
  const std::string was = before ? before->alias() : std::string();
  const std::vector<line_row> lines = lines_of(s, c);
  headers heads(s);
  area& items = data::open(s, "items");
  const columns icol(items);
  area& act = data::open(s, "actmst");
  const columns acol(act);

  table::structure bl = tmpbi_layout();
  // Created even when no bills are asked for; it then stays empty.
  area& tmpbi = s.create_cursor("tmpbi", bl);
  std::vector<item_sum> sums;
  // Gives the position in `sums` and not a pointer, since the vector may move its elements as it
  // grows.
  std::map<std::pair<std::string, decimal>, size_t> at;
  std::set<std::pair<std::string, long>> listed;
  long serial = 0;
  for (const line_row& l : lines) {
    const std::optional<bill_head>& h = heads.of(l.vr, l.sr, l.num);
    // A line whose header is not found has nothing to compare and stays in the report.
    if (!c.pagtcd.empty() && h && h->agcode != base::rtrim(c.pagtcd)) continue;
    // insert reports true only the first time, so a bill of many lines is listed once. A bill
    // dropped by the test above is not listed at all.
    if (bills && h && listed.insert({l.sr, l.num}).second) {
      std::string name, add;
      // Without a party row, name and address stay blank and the bill is still listed.
      if (const uint32_t r = ledger::row_of_code(act, "act_code", h->ccode); r != 0) {
        const std::string rec = acol.load(r);
        name = acol.text(rec, "am_name");
        add = base::alltrim(acol.text(rec, "am_add1")) + " " +
              base::alltrim(acol.text(rec, "am_add2"));
      }
      tmpbi.append({{"sr", value(static_cast<long long>(++serial))},
                    {"bno", value(static_cast<long long>(l.num))},
                    {"bsr", value(l.sr)},
                    {"bvr", value(l.vr)},
                    {"pname", value(name)},
                    {"add", value(add)},
                    {"bamt", value(h->net)}});
    }
    // The position stored is the one the new sum takes when it is pushed below. Lines of item 0012
    // at MRP 10, 12 and 10 get positions 0, 1 and 0, so the third adds to the first.
    auto [it, fresh] = at.try_emplace({l.icode, l.mrp}, sums.size());
    if (fresh) {
      item_sum sum;
      sum.code = l.icode;
      sum.mrp = l.mrp;
      // An item missing from the table keeps its code and quantities, with name and group blank.
      if (const uint32_t r = ledger::row_of_code(items, "item_code", l.icode); r != 0) {
        const std::string rec = icol.load(r);
        sum.iname = icol.text(rec, "item_desc");
        sum.group = icol.text(rec, "item_grpnm");
      }
      sums.push_back(std::move(sum));
    }
    item_sum& sum = sums[it->second];
    sum.qty += l.qty;
    sum.amt += l.amt;
  }

  table::structure tl = tmp_layout();
  area& tmp = s.create_cursor("tmp", tl);
  // STR gives the MRP a fixed width, so that it sorts by value inside the text key. report_text
  // selects these orders by name.
  tmp.add_order({"codemrp", "code+STR(mrp,10,2)"});
  tmp.add_order({"codemrp1", "group+iname+STR(mrp,10,2)"});
  tmp.add_order({"iname", "iname"});
  // Rounds the sum and not the single lines: two lines of 1.4 make 2.8 and store 3, where rounding
  // each would give 2.
  for (const item_sum& sum : sums)
    tmp.append({{"code", value(sum.code)},
                {"iname", value(sum.iname)},
                {"mrp", value(sum.mrp)},
                {"qty", value(base::round(sum.qty, 0))},
                {"amt", value(sum.amt)},
                {"group", value(sum.group)}});
  tmp.set_order("codemrp");
  tmp.go_top();
  tmpbi.go_top();
  if (!was.empty() && s.find(was)) s.select(was);
}

std::string report_text(table::session& s, const choices& c, const heading& h, const style& st) {
  using ledger::books::centre;
  const std::string rule = "|" + std::string(79, '-') + "|";
  const std::string heads =
      "| SR  | CODE| ITEM NAME                          |  MRP    |  QTY  |  AMOUNT    |";
  const std::string spacer =
      "|     |     |                                    |         |       |            |";
  platform::text_report rep;
  decimal tqty, tamt;
  // Reads the running totals at the moment of the call, so the same figures close one page and
  // open the next.
  auto totals = [&](const char* caption) {
    return std::string(caption) + str(tqty, 6) + " |" + str(tamt, 12, 2) + "|";
  };
  auto page_heading = [&] {
    rep.new_page();
    rep.line(centre(base::alltrim(h.org_name), 80));
    rep.line(centre(base::alltrim(h.org_add1) + " " + base::alltrim(h.org_add2), 80));
    rep.line(centre(base::alltrim(h.org_add3), 80));
    rep.line("Pickup Report For " + c.bdt.dmy());
    rep.line("Summary For Bill From : " + base::padr(c.vr, 1) + c.srs + " From " +
             str(decimal(static_cast<long long>(c.vfr)), 5) + " TO " +
             str(decimal(static_cast<long long>(c.vto)), 5) + "  Print Date " + h.today.dmy());
    if (st.time_line)
      rep.line(std::string(12, ' ') + "Bill From : " + base::padr(c.vr, 1) + c.srs + " From " +
               str(decimal(0), 5) + " TO " + str(decimal(0), 5) + "  Time " + h.time);
    rep.line(rule);
    rep.line(heads);
    rep.line(rule);
    // Set to the same figure with or without the time line, so the style's extra line does not
    // change how many items a page takes.
    rep.set_lines(9);
  };
  area& tmp = s.select("tmp");
  tmp.set_order(c.cho3 == 2 ? "iname" : "codemrp1");
  long serial = 0;
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) {
    // Tested before the item is printed, so a page is closed only when another item follows. With
    // one line counted per item, the count runs from 9 to 61 after 52 items, and the 53rd opens a
    // new page.
    if (rep.above(60)) {
      rep.line(rule);
      rep.line(totals("|                    TOTAL C/F                    |        |"));
      rep.line(rule);
      page_heading();
      rep.line(totals("|                            TOTAL B/F            |        |"));
    }
    // True for the first item only, as page_heading sets the count. With `tmp` empty the loop does
    // not run, and the report is the total block alone.
    if (rep.lines() == 0) page_heading();
    const decimal qty = tmp.number("qty"), amt = tmp.number("amt");
    rep.line("|" + str(decimal(static_cast<long long>(++serial)), 4) + " |" +
             base::padr(tmp.text("code", table::trimmed::none), 4) + " | " +
             base::padr(tmp.text("iname", table::trimmed::none), 35) + "|" +
             str(tmp.number("mrp"), 8, 2) + " | " + str(qty, 5) + " |" + str(amt, 12, 2) + "|");
    rep.line(spacer);
    // Added after the page test, so the totals carried forward cover just the items already
    // printed.
    tqty += qty;
    tamt += amt;
    rep.count(st.lines_per_item);
  }
  rep.line(rule);
  rep.line(totals("|                            TOTAL                |        |"));
  rep.line(rule);
  rep.line("Amount : " + str(tamt, 12, 2));
  rep.form_feed();
  // Leaves `tmp` as gather did, in code order on its first row.
  tmp.set_order("codemrp");
  tmp.go_top();
  return rep.bytes();
}

void challan(table::session& s, const choices& c, const heading& h, bool bills,
             const std::filesystem::path& file, const style& st) {
  area* before = s.current_or_none();
  const std::string was = before ? before->alias() : std::string();
  gather(s, c, bills);
  const std::string bytes = report_text(s, c, h, st);
  platform::text_report out;
  out.put(bytes);
  out.save(file);
  // The cursors are filled from the saved file and not from `bytes`, so the save has to come
  // first.
  const std::vector<std::string> lines = platform::read_report_lines(file.string());
  table::structure cl;
  cl.add("narr", 'C', 155);
  area& cb = s.create_cursor("cb", cl);
  table::structure vl;
  vl.add("view", 'C', 155);
  area& view = s.create_cursor("viewbill", vl);
  for (const std::string& l : lines) {
    // 155 is the width of both columns; the rest of a longer line is dropped.
    const std::string t = l.substr(0, std::min<size_t>(l.size(), 155));
    cb.append({{"narr", value(t)}});
    view.append({{"view", value(t)}});
  }
  cb.go_top();
  view.go_top();
  if (st.leave_billmst) {
    area& bm = data::open(s, "billmst");
    const std::string vr = base::rtrim(c.vr), sr = base::rtrim(st.invsr);
    // The filter stays on billmst after this function returns, so it holds its own copies of kind
    // and series.
    bm.set_filter([vr, sr](const area& a) {
      return base::rtrim(a.get("im_vr").text()) == vr && base::rtrim(a.get("im_sr").text()) == sr;
    });
    data::set_order(bm, "imvrnum");
    // Comes after filter and order, so that the table ends on the first bill that passes.
    bm.go_top();
    area& bd = data::open(s, "billdata");
    bd.clear_filter();
    data::set_order(bd, "idvrnum");
  }
  // Needed again although gather has restored the selection, because report_text selected `tmp`
  // since then.
  if (!was.empty() && s.find(was)) s.select(was);
}

}  // namespace vemo::orders::pickup
