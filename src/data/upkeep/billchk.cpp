/*
 * Cross-checks bills, purchases and stock rows against each other and against the vouchers, and
 * reports what has no counterpart. Each check turns one table's rows into text or tuple keys in a
 * set, then walks the other table and looks its keys up, mostly once in each direction. The
 * findings gather in one list, which is returned and also appended to the alert cursor. The stock
 * checks run only when the caller says stock is kept.
 */
#include "data/upkeep/billchk.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "base/text.h"
#include "data/upkeep/text_list.h"

namespace vemo::data {

namespace {

using base::decimal;
using table::area;
using table::value;

// A column the table lacks reads as empty text, and in num as zero, so optional columns need no
// test at the call.
std::string text(const area& a, std::string_view col) {
  return a.column(col) >= 0 ? base::rtrim(a.get(col).text()) : std::string();
}
decimal num(const area& a, std::string_view col) {
  return a.column(col) >= 0 ? a.get(col).number() : decimal(0);
}
// Numbers become parts of keys, so they are normalized first: the same quantity held with
// different decimals in two tables must give the same text.
std::string trimmed(const decimal& d) { return d.normalized().str(); }

// A column as comparable text, whatever its type.
std::string any(const area& a, std::string_view col) {
  // Purchase numbers go through here because the tables being compared may hold them in different
  // types: a numeric 7 and a text " 7 " both give "7". A missing column or another type gives
  // empty text.
  if (a.column(col) < 0) return {};
  value v = a.get(col);
  switch (v.type()) {
    case value::kind::number:
      return trimmed(v.number());
    case value::kind::text:
      return base::alltrim(v.text());
    case value::kind::date:
      return v.day().ymd();
    default:
      return {};
  }
}

// Record numbers of the visible rows, sorted by `key`.
template <class K>
std::vector<uint32_t> ordered(area& a, K key) {
  // Keys and record numbers are gathered in one scan and sorted afterwards, so the callers can
  // walk the result with go() without an index for that order. The table is left with no order
  // set.
  std::vector<std::pair<decltype(key(a)), uint32_t>> rows;
  a.set_order("");
  a.scan([&](area& r) { rows.emplace_back(key(r), r.recno()); });
  // Only the key is compared, and the sort is stable: rows with equal keys stay in the order they
  // were scanned.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<uint32_t> out;
  for (auto& r : rows) out.push_back(r.second);
  return out;
}

// The unsorted counterpart of ordered: the visible rows as a scan without an order meets them.
std::vector<uint32_t> stored(area& a) {
  std::vector<uint32_t> out;
  a.set_order("");
  a.scan([&](area& r) { out.push_back(r.recno()); });
  return out;
}

// Lookups from code to name for the messages. An unknown code gives an empty name, so a dangling
// reference still yields a report line.
struct names {
  std::unordered_map<std::string, std::string> accounts, items, showstk;
  std::string account(const std::string& code) const {
    auto it = accounts.find(code);
    return it == accounts.end() ? std::string() : it->second;
  }
  std::string item(const std::string& code) const {
    auto it = items.find(code);
    return it == items.end() ? std::string() : it->second;
  }
  // Only an explicit "N" exempts an item from the stock checks; an unknown item or a blank flag
  // counts as shown.
  bool shows_stock(const std::string& code) const {
    auto it = showstk.find(code);
    return it == showstk.end() || it->second != "N";
  }
};

}  // namespace

std::vector<std::string> billchk(table::session& s, bool keeps_stock, const progress& show,
                                 table::filesystem& fs) {
  auto open = [&](const char* t) -> area& { return use_indexed(s, t, t, false, fs); };
  area& act = open("actmst");
  area& itm = open("items");
  area& bm = open("billmst");
  area& bd = open("billdata");
  area& pd = open("purdata");
  area& pm = open("purmst");
  area& mr = open("mr_trn");
  area& vt = open("vou_trn");
  // Whether the series column is part of a document's identity. It is read from the first row of
  // printset and stays false when that table is missing or empty. When true, the series enters the
  // sort keys and several of the lookup keys below.
  bool mul_sr = false;
  if (s.exists("printset")) {
    area& ps = open("printset");
    ps.go_top();
    mul_sr = !ps.eof() && text(ps, "mul_sr") == "Y";
  }
  const std::string sr_of_bill = mul_sr ? "im_sr" : "";

  names n;
  act.scan([&](area& r) {
    // emplace keeps the first row met for a code; a later duplicate does not replace the name.
    n.accounts.emplace(text(r, "am_code"), base::alltrim(r.get("am_name").text()));
  });
  itm.scan([&](area& r) {
    n.items.emplace(text(r, "item_code"), base::alltrim(r.get("item_desc").text()));
    n.showstk.emplace(text(r, "item_code"), base::alltrim(text(r, "showstk")));
  });

  std::vector<std::string> out;
  // Lines are cut to 100 characters, the width of the note column, so the returned list and the
  // cursor carry the same text.
  auto add = [&](std::string line) { out.push_back(line.substr(0, 100)); };

  // Bills in the order of imvrnum.
  auto bill_order = ordered(bm, [&](area& r) {
    return std::make_tuple(text(r, "im_vr"), mul_sr ? text(r, "im_sr") : std::string(),
                           num(r, "im_num"));
  });

  // Sale bills (not cancelled) that have no sale voucher.
  std::set<std::string> sale_vouchers;
  vt.scan([&](area& r) {
    if (text(r, "vou_type") != "SL") return;
    // With the series in use, type "A", series "1" and number 42 give "A1|42". The bill loop below
    // must build its key in the same way.
    sale_vouchers.insert(text(r, "vou_abc") + (mul_sr ? text(r, "vou_sr") : "") + "|" +
                         base::alltrim(text(r, "vou_bno")));
  });
  for (uint32_t rn : bill_order) {
    bm.go(rn);
    decimal no = num(bm, "im_num");
    // Rows without a bill number and cancelled bills are not expected to have a voucher.
    if (no.is_zero() || text(bm, "im_cancel") == "Y") continue;
    const std::string kind = text(bm, "im_vr"), sr = text(bm, "im_sr");
    if (show) show("Invoice Checking  " + kind + (mul_sr ? sr : "") + trimmed(no));
    if (!sale_vouchers.count(kind + (mul_sr ? sr : "") + "|" + trimmed(no)))
      add("Sale Bill No. " + kind + sr + trimmed(no) + "  Not Posted in Accounts Books");
  }

  // Sale vouchers that have no bill; a cancelled bill still counts as the bill.
  std::set<std::tuple<std::string, std::string, decimal>> bills;
  bm.scan([&](area& r) { bills.emplace(text(r, "im_vr"), text(r, "im_sr"), num(r, "im_num")); });
  // A voucher has several lines; the set folds those with the same type, number and series into
  // one entry, so a missing bill is reported once.
  std::set<std::tuple<std::string, std::string, std::string>> sale_docs;
  vt.scan([&](area& r) {
    if (text(r, "vou_type") == "SL")
      sale_docs.emplace(text(r, "vou_abc"), text(r, "vou_bno"), text(r, "vou_sr"));
  });
  for (const auto& [abc, bno, sr] : sale_docs) {
    if (show) show("Checking Voucher Into Invoice File ");
    // The voucher holds the bill number as text and billmst as a number, so it is converted before
    // the lookup.
    if (!bills.count({abc, sr, decimal::val(bno)}))
      add("BILL No. " + abc + sr + base::alltrim(bno) +
          " Post in Voucher But Not In Invoice Module");
  }

  // Purchases without their purchase voucher, then purchase vouchers without their purchase.
  std::set<std::string> pur_vouchers;
  std::set<std::tuple<std::string, std::string, std::string>> pur_docs;
  vt.scan([&](area& r) {
    if (text(r, "vou_type") != "PV") return;
    // The two directions use different keys: a purchase is looked up by number and type, a voucher
    // by supplier and number. Hence two sets are filled from the same scan.
    pur_vouchers.insert(any(r, "vou_pno") + "|" + text(r, "vou_abc"));
    pur_docs.emplace(text(r, "vou_supp"), any(r, "vou_pno"), text(r, "vou_bno"));
  });
  std::set<std::string> purchases;
  for (uint32_t rn : stored(pm)) {
    pm.go(rn);
    // Filled while the purchases are being checked; the reverse check has to come after this loop,
    // when the set is complete.
    purchases.insert(text(pm, "im_ccode") + "|" + any(pm, "im_pno"));
    if (show) show("Purchase Bill Checking ");
    if (!pur_vouchers.count(any(pm, "im_pno") + "|" + text(pm, "im_vr")))
      add("Pur.Bno. " + base::alltrim(text(pm, "im_bno")) + " Dt " + pm.get("im_date").day().dmy() +
          "  A/c: " + n.account(text(pm, "im_ccode")) + " Not Post in Accounts ");
  }
  for (const auto& [supp, pno, bno] : pur_docs) {
    if (!purchases.count(supp + "|" + pno))
      add("Pur bno. " + base::alltrim(bno) + " of " + n.account(supp) +
          " Post in A/c Not in Purchase Module ");
  }

  if (keeps_stock) {
    const std::string wait = "Stock Checking Please Wait it will Takes Sevral Minute ";
    auto stock_order = ordered(mr, [&](area& r) {
      return text(r, "mrt_ref") + "|" + text(r, "mrt_vr") + "|" +
             (mul_sr ? text(r, "mrt_sr") : "") + "|" + text(r, "mrt_type");
    });
    // Stock rows and document lines as comparable keys.
    std::multiset<std::string> sale_rows, pur_rows, bill_lines, pur_lines;
    // The order of the fields inside these keys is a contract with the lookups further down:
    // changing one side alone would report every row as missing. The quantity is part of the key,
    // so a line whose stock row has another quantity is reported as not found.
    for (uint32_t rn : stock_order) {
      mr.go(rn);
      const std::string type = text(mr, "mrt_type"), item = text(mr, "mrt_icode");
      const std::string qty = trimmed(num(mr, "mrt_qty"));
      if (type == "SL") {
        // Without series, type "A", reference "0000000042", item "P1" and quantity 5 give
        // "A||0000000042|P1|5".
        sale_rows.insert(text(mr, "mrt_vr") + "|" + (mul_sr ? text(mr, "mrt_sr") : "") + "|" +
                         base::alltrim(text(mr, "mrt_ref")) + "|" + item + "|" + qty);
      } else if (type == "PV") {
        pur_rows.insert(any(mr, "mrt_pno") + "|" + text(mr, "mrt_vr") + "|" + item + "|" + qty +
                        "|" + text(mr, "mrt_acode"));
      }
    }
    auto line_order = ordered(bd, [&](area& r) {
      return std::make_tuple(text(r, "id_vr"), mul_sr ? text(r, "id_sr") : std::string(),
                             num(r, "id_num"));
    });
    bd.scan([&](area& r) {
      // Here the bill number stands unpadded, as in "A|42|P1|5". Cancelled lines are included, so
      // a stock row left from one still finds its line.
      bill_lines.insert(text(r, "id_vr") + "|" + trimmed(num(r, "id_num")) + "|" +
                        text(r, "id_icode") + "|" + trimmed(num(r, "id_qty")));
    });
    pd.scan([&](area& r) {
      pur_lines.insert(text(r, "id_icode") + "|" + any(r, "id_pno") + "|" +
                       trimmed(num(r, "id_qty")) + "|" + text(r, "id_ccode"));
    });

    // Bill lines (not cancelled) without their sale stock row.
    for (uint32_t rn : line_order) {
      bd.go(rn);
      if (text(bd, "id_cancel") == "Y") continue;
      if (show) show(wait);
      const std::string item = text(bd, "id_icode");
      decimal no = num(bd, "id_num");
      // Stock references carry the bill number padded with zeros, so 42 is looked up as
      // "0000000042".
      std::string ref = base::padl(trimmed(no), 10, '0');
      std::string k = text(bd, "id_vr") + "|" + (mul_sr ? text(bd, "id_sr") : "") + "|" + ref +
                      "|" + item + "|" + trimmed(num(bd, "id_qty"));
      // An item exempt from stock has no row to find, so its absence is not reported.
      if (!sale_rows.count(k) && n.shows_stock(item))
        add("Inv. " + text(bd, "id_vr") + trimmed(no) + "  Item " + n.item(item) +
            " Not Found in Stock File ");
    }
    // Sale stock rows without their bill line.
    for (uint32_t rn : stock_order) {
      mr.go(rn);
      const std::string type = text(mr, "mrt_type"), item = text(mr, "mrt_icode");
      if (!n.shows_stock(item)) continue;
      if (type == "SL") {
        // The way back from the padded reference: "0000000042" becomes 42 and then "42", the form
        // used in bill_lines.
        decimal no = decimal::val(text(mr, "mrt_ref"));
        if (!bill_lines.count(text(mr, "mrt_vr") + "|" + trimmed(no) + "|" + item + "|" +
                              trimmed(num(mr, "mrt_qty"))))
          add("Inv. " + text(mr, "mrt_vr") + text(mr, "mrt_sr") + trimmed(no) + " Qty " +
              str_n(num(mr, "mrt_qty"), 10, 4) + "  Item " + n.item(item) +
              " Enter in Stock Not Found Invoice File ");
      }
    }
    // Purchase lines without their purchase stock row.
    for (uint32_t rn : stored(pd)) {
      pd.go(rn);
      if (show) show(wait);
      const std::string item = text(pd, "id_icode");
      // Same field order as pur_rows: number, type, item, quantity, account.
      std::string k = any(pd, "id_pno") + "|" + text(pd, "id_vr") + "|" + item + "|" +
                      trimmed(num(pd, "id_qty")) + "|" + text(pd, "id_ccode");
      if (!pur_rows.count(k) && n.shows_stock(item))
        add("P.Bno. " + base::alltrim(text(pd, "id_bno")) + "  Item: " + n.item(item) + " of " +
            n.account(text(pd, "id_ccode")) + " Not Found in Stock File ");
    }
    // Purchase stock rows without their purchase line.
    for (uint32_t rn : stock_order) {
      mr.go(rn);
      const std::string item = text(mr, "mrt_icode");
      if (text(mr, "mrt_type") != "PV" || !n.shows_stock(item)) continue;
      // Matches pur_lines, which leaves out the voucher type.
      std::string k = item + "|" + any(mr, "mrt_pno") + "|" + trimmed(num(mr, "mrt_qty")) + "|" +
                      text(mr, "mrt_acode");
      if (!pur_lines.count(k))
        add("P.BNO. " + any(mr, "mrt_pno") + " DT " + mr.get("mrt_date").day().dmy() + "  Item " +
            n.item(item) + "of " + n.account(text(mr, "mrt_acode")) +
            " Enter in Stock Not Found Purchase File ");
    }
    // Each bill's line quantity against its sale stock rows, whose reference begins
    // with the bill number padded to ten digits.
    std::map<std::tuple<std::string, std::string, decimal>, decimal> line_qty;
    bd.scan([&](area& r) {
      // Repeated lines of one bill add up, the first one starting from zero.
      line_qty[{text(r, "id_vr"), text(r, "id_sr"), num(r, "id_num")}] += num(r, "id_qty");
    });
    std::map<std::pair<std::string, std::string>, std::vector<std::pair<std::string, decimal>>>
        stock_by_kind;
    // Grouped by type and series, so that a bill below compares references only within its own
    // group.
    mr.scan([&](area& r) {
      if (text(r, "mrt_type") == "SL")
        stock_by_kind[{text(r, "mrt_vr"), text(r, "mrt_sr")}].emplace_back(
            base::alltrim(text(r, "mrt_ref")), num(r, "mrt_qty"));
    });
    for (uint32_t rn : bill_order) {
      bm.go(rn);
      if (text(bm, "im_cancel") == "Y") continue;
      const std::string kind = text(bm, "im_vr"), sr = text(bm, "im_sr");
      decimal no = num(bm, "im_num");
      // A bill without lines gets a zero here, so it is reported only if stock rows exist for it.
      // Lines of 5 and 3 give 8, and the matching stock rows must also sum to 8.
      decimal lines = line_qty[{kind, sr, no}], stock;
      const std::string ref = base::padl(trimmed(no), 10, '0');
      // Only the start of the reference has to match, so text after the ten digits is accepted; a
      // shorter reference never matches.
      for (const auto& [r, q] : stock_by_kind[{kind, sr}])
        if (r.compare(0, ref.size(), ref) == 0) stock += q;
      if (lines != stock) add("Stock Qty Diff for invoice " + kind + sr + trimmed(no));
    }
  }

  // The cancelled bills, listed under one heading.
  bool heading = false;
  for (uint32_t rn : bill_order) {
    bm.go(rn);
    if (text(bm, "im_cancel") != "Y") continue;
    // The heading is written with the first cancelled bill, so it does not appear when there is
    // none.
    if (!heading) add("********LIST OF CANCEL INVOICE***********");
    heading = true;
    add(text(bm, "im_vr") + text(bm, "im_sr") + " - " + trimmed(num(bm, "im_num")));
  }
  if (show) show("Completed .....");

  // An alert cursor that is already open is added to; otherwise one is created with a single note
  // column.
  area* alert = s.find("alert");
  if (!alert) {
    table::structure l;
    l.add("NOTE", 'C', 100);
    alert = &s.create_cursor("alert", l);
  }
  for (const std::string& line : out) alert->append({{"note", value(base::padr(line, 100))}});
  // Tested after the findings are appended: the all-clear line is written, to both the list and
  // the cursor, only when the cursor is still empty.
  if (alert->reccount() == 0) {
    out.push_back("All Data is Ok ");
    alert->append({{"note", value(base::padr(out.back(), 100))}});
  }
  alert->go_top();
  return out;
}

}  // namespace vemo::data
