/*
 * Turns sale lines into rows of the cursor billitem for two reports. bill_lines walks the lines
 * and hands them to a callback, v8_row makes the bill-wise row, the callback adjusts and stores
 * it, and write passes the finished vector to write_bill_rows with the tag and the column list.
 * Both reports share the alias, and the width of iname tells their cursors apart. No row is
 * written until the walk is over.
 */
#include "salesreports/analysis/claim2.h"

#include <map>
#include <tuple>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/columns.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using sale::bill_line;
using sale::bill_row;
using table::area;
using table::value;

namespace {

table::area& create_cursor(table::session& s, int iname_width) {
  if (s.find("billitem")) s.close("billitem");
  // The serial is wider than N(5): a year of more than 99,999 lines still numbers them.
  const std::vector<data::column> cols = {{"srn", 'N', 7},
                                          {"bno", 'N', 5},
                                          {"bsr", 'C', 2},
                                          {"bdt", 'D'},
                                          {"iname", 'C', iname_width},
                                          {"pty", 'C', 120},
                                          {"gstin", 'C', 18},
                                          {"mrp", 'N', 8, 2},
                                          {"rate", 'N', 10, 2},
                                          {"qty", 'N', 12, 3},
                                          {"frqty", 'N', 7, 2},
                                          {"amt", 'N', 12, 2},
                                          {"wtaxamt", 'N', 12, 2},
                                          {"tdrt", 'N', 5, 2},
                                          {"td", 'N', 10, 2},
                                          {"cdrt", 'N', 5, 2},
                                          {"cd", 'N', 10, 2},
                                          {"discrs", 'N', 10, 2},
                                          {"netamt", 'N', 13, 2},
                                          {"rem", 'C', 10},
                                          {"sp1rt", 'N', 5, 2},
                                          {"sp1amt", 'N', 10, 2},
                                          {"sp2rt", 'N', 5, 2},
                                          {"sp2amt", 'N', 10, 2}};
  area& a = s.create_cursor("billitem", data::layout(cols));
  // The key sorts as text: 5 April 2024, bsr GS and bno 42 give 20240405GS   42, with the number
  // padded to five so that 42 comes before 125.
  a.add_order({"bdtsrnum", "DTOS(bdt)+bsr+STR(bno,5)", ""});
  a.set_order("bdtsrnum");
  return a;
}

// The form's cursor of the report, told by the width of its item text.
table::area& cursor_of(table::session& s, int iname_width) {
  // A billitem of another layout may be open under the same alias. It is taken over only if it has
  // sp2amt and the item width asked; otherwise create_cursor closes it and makes a new one, and
  // references to the old one must be dropped.
  area* found = s.find("billitem");
  if (found && (found->column("sp2amt") < 0 || found->layout().width("iname") != iname_width))
    found = nullptr;
  return found ? *found : create_cursor(s, iname_width);
}

// The columns of create_cursor other than srn are given here by name; a column added there needs
// its entry here as well.
void write(table::area& out, std::vector<bill_row>& rows) {
  sale::write_bill_rows(out, rows, "bdtsrnum", [](const bill_row& w, table::changes& c) {
    c.push_back({"bno", value(decimal(static_cast<long long>(w.bno)))});
    c.push_back({"bsr", value(w.bsr)});
    c.push_back({"bdt", value(w.bdt)});
    c.push_back({"iname", value(w.iname)});
    c.push_back({"pty", value(w.pty)});
    c.push_back({"gstin", value(w.gstin)});
    for (auto [n, d] : {std::pair{"mrp", &w.mrp},
                        {"rate", &w.rate},
                        {"qty", &w.qty},
                        {"frqty", &w.frqty},
                        {"amt", &w.amt},
                        {"wtaxamt", &w.wtaxamt},
                        {"tdrt", &w.tdrt},
                        {"td", &w.td},
                        {"cdrt", &w.cdrt},
                        {"cd", &w.cd},
                        {"discrs", &w.discrs},
                        {"netamt", &w.netamt},
                        {"sp1rt", &w.sp1rt},
                        {"sp1amt", &w.sp1amt},
                        {"sp2rt", &w.sp2rt},
                        {"sp2amt", &w.sp2amt}})
      c.push_back({n, value(*d)});
    c.push_back({"rem", value(w.rem)});
  });
}

std::string cut(const std::string& t, size_t width) { return t.substr(0, width); }

}  // namespace

// The widths in these two calls must match those the reports ask of cursor_of, or a report would
// close the form's cursor and make another.
table::area& create_claim2(table::session& s) { return create_cursor(s, 100); }
table::area& create_mrpwise(table::session& s) { return create_cursor(s, 200); }

table::area& claim2_report(table::session& s, const billwise_request& r,
                           const std::function<void(base::date)>& progress) {
  area& out = cursor_of(s, 100);
  std::vector<bill_row> rows;
  const auto claimable = [&r](const frame::sale_line& l) {
    // A rate of 0 in the request means any rate; otherwise it must match exactly, so td1 of 5
    // takes lines at 5 and passes over 4.50.
    if (!r.td1.is_zero() && l.tdrt != r.td1) return false;
    if (!r.cd1.is_zero() && l.cdrt != r.cd1) return false;
    return !(l.td + l.cd + l.discrs + l.sp1amt + l.sp2amt + l.spltd).is_zero();
  };
  billwise_request narrowed = r;
  // Works on a copy, so the caller's request keeps its group code while bill_lines gets none.
  narrowed.grpcd.clear();
  sale::bill_lines(
      s, narrowed, claimable,
      [&](const bill_line& b) {
        // The last test below reads td, cd and discrs from this row and not from the line, so
        // passing claimable alone does not keep a line.
        bill_row w = sale::v8_row(b);
        w.iname = cut(w.iname, 100);
        w.rem = cut(w.rem, 10);
        // The sp1 columns hold two discounts together: a special trade discount of 2% with 20.00
        // and a first special one of 1.5% with 15.00 show as 3.50 and 35.00.
        w.sp1rt = b.l.spltdrt + b.l.sp1per;
        w.sp1amt = b.l.spltd + b.l.sp1amt;
        w.sp2rt = b.l.sp2per;
        w.sp2amt = b.l.sp2amt;
        // Only its own discount columns keep a row.
        if ((w.sp1amt + w.sp2amt + w.td + w.cd + w.discrs).is_zero()) return;
        rows.push_back(std::move(w));
      },
      progress);
  write(out, rows);
  return out;
}

table::area& mrpwise_report(table::session& s, const billwise_request& r,
                            const std::function<void(base::date)>& progress) {
  area& out = cursor_of(s, 200);
  // The buyer's order number of each bill, by kind, series and number.
  std::map<std::tuple<std::string, std::string, long>, std::string> orders;
  {
    area& mst = data::open(s, "billmst");
    table::place_kept kept(mst);
    mst.clear_filter();
    mst.set_order("");
    // Where billmst has no im_order column the map stays empty and the item text goes without an
    // order number.
    if (mst.column("im_order") >= 0)
      mst.scan([&](area& x) {
        orders.emplace(
            std::make_tuple(frame::column_text(x, "im_vr"), frame::column_text(x, "im_sr"),
                            static_cast<long>(frame::column_number(x, "im_num").to_ll())),
            frame::column_text(x, "im_order"));
      });
  }
  std::vector<bill_row> rows;
  billwise_request narrowed = r;
  narrowed.grpcd.clear();
  sale::bill_lines(
      s, narrowed, {},
      [&](const bill_line& b) {
        const bill_row v = sale::v8_row(b);
        // Starts from a new row, so rate, discounts and the other fields not set below keep the
        // values bill_row starts with.
        bill_row w;
        w.key = v.key;
        w.bno = v.bno;
        w.bsr = v.bsr;
        w.bdt = v.bdt;
        w.netamt = v.netamt;
        w.mrp = v.mrp;
        w.pty = v.pty;
        w.gstin = v.gstin;
        w.rem = cut(v.rem, 10);
        std::string iname = v.iname + "  ";
        const auto o = orders.find(std::make_tuple(b.l.vr, b.l.sr, b.l.num));
        if (o != orders.end() && !o->second.empty()) iname += "ORDER NO. " + o->second;
        w.iname = cut(iname, 200);
        w.qty = b.l.qty;
        // The amount is the quantity at MRP, not the line's own amount: 2.125 at 49.99 is
        // 106.22875, written as 106.23.
        w.amt = base::round(w.qty * w.mrp, 2);
        rows.push_back(std::move(w));
      },
      progress);
  write(out, rows);
  return out;
}

}  // namespace vemo::salesreports::analysis
