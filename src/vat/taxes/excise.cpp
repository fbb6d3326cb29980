/*
 * Adds up receipts and issues of one item group by day (rgreg) or by month (exmon). Both take the
 * group's items first, then read each item's stock rows and bill lines into sums in memory, and
 * create the cursor only when the sums are complete. Sales reach the issues through the bill
 * lines, so the "SL" stock rows are left out of the receipts. Both functions close and recreate
 * the same cursor `rgreg`, so the area returned by one call must not be used after the next.
 */
#include "vat/taxes/excise.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "base/decimal.h"
#include "base/text.h"
#include "data/schema/schema.h"
#include "salesreports/frame/lines.h"
#include "stock/lists/lines.h"
#include "vat/taxes/reading.h"

namespace vemo::vat::taxes {

using base::date;
using base::decimal;
using table::area;
using table::value;

namespace {

// An item of the group with its opening quantity from the item master; only trailing blanks are
// cut from the name.
struct group_item {
  std::string code, desc;
  decimal oqty;
};

// A group without items gives an empty list: rgreg then still writes its single row of zeros, and
// exmon returns an empty cursor.
std::vector<group_item> items_of(table::session& s, const std::string& grpcd) {
  std::vector<group_item> out;
  along_tag(data::open(s, "items"), "", [&](area& a) {
    if (a.text("item_grpcd") != grpcd) return;
    using table::trimmed;
    out.push_back({a.text("item_code"), a.text("item_desc", trimmed::right),
                   a.number("item_oqty")});
  });
  return out;
}

// The stock rows of mr_trn by item along mrticdt.
class stock_rows {
 public:
  // The order of this column list matters: of_item reads the values by position, 0 for mrt_io, 1
  // for mrt_qty, 2 for mrt_type and 3 for mrt_amt.
  explicit stock_rows(table::session& s)
      : rows_(data::open(s, "mr_trn"), {"mrt_io", "mrt_qty", "mrt_type", "mrt_amt"}, "mrticdt",
              "mrt_date") {}
  // fn(date, inward, sale, qty, amt) for each live row of the item up to `to`.
  template <class F>
  void of_item(const std::string& code, date to, F&& fn) {
    // The empty start date sets no lower limit, because the register needs the rows before its
    // first day for the opening.
    rows_.of_item(code, date(), to, [&](const stock::lists::line& l) {
      const bool in = std::toupper(static_cast<unsigned char>(l.first(0))) == 'I';
      const bool sale = base::upper(l.text(2)) == "SL";
      fn(l.date, in, sale, l.number(1), l.number(3));
    });
  }

 private:
  stock::lists::period_lines rows_;
};

// recd is a net figure and can be negative on a day when more went out by other types than came
// in.
struct day_sums {
  decimal recd, issqty;
};
struct excise_sums {
  decimal assval, ex_amt, edu_amt, sh_amt;
};

}  // namespace

table::area& rgreg(table::session& s, const rgreg_request& r) {
  const std::vector<group_item> items = items_of(s, r.grpcd);
  decimal opening;
  std::map<date, day_sums> days;
  {
    stock_rows stock(s);
    salesreports::frame::line_source lines(data::open(s, "billdata"));
    for (const group_item& it : items) {
      opening += it.oqty;
      stock.of_item(it.code, r.dt1,
                    [&](date d, bool in, bool sale, const decimal& qty, const decimal&) {
                      if (d < r.dt) {
                        // Before dt every outward row lowers the stock, sales included, as no bill
                        // lines are read for that time. An item opening of 100 with 20 in and 5
                        // out before dt gives 115.
                        opening += in ? qty : -qty;
                        return;
                      }
                      if (in)
                        days[d].recd += qty;
                      else if (!sale)
                        days[d].recd -= qty;
                    });
      lines.of_item(it.code, r.dt, r.dt1, [&](const salesreports::frame::sale_line& l) {
        days[l.date].issqty += l.qty;
      });
    }
  }
  // The excise bills of the period's days, along imdate.
  std::map<date, excise_sums> excise;
  {
    // These sums cover the bills of all items, not just the group's.
    area& bm = data::open(s, "billmst");
    table::place_kept kept(bm, true);
    bm.clear_filter();
    data::set_order(bm, "imdate");
    table::read_hold hold(bm);
    // Without a bill on dt itself the seek stops at the next later one, or at the end of the table
    // when there is none.
    bm.seek(value(r.dt), true);
    // The scan goes on from the row found and ends at the first bill dated after dt1. That relies
    // on the imdate order set above; in another order it could stop too early.
    if (!bm.eof())
      bm.scan(
          [&](area& a) {
            if (a.number("im_examt").is_zero()) return;
            excise_sums& e = excise[a.day("im_date")];
            // Assessable value is the gross less the four discounts: 1000 gross with discounts of
            // 50 and 20 adds 930.
            e.assval += a.number("im_grs_amt") -
                        (a.number("im_dis1amt") + a.number("im_dis2amt") +
                         a.number("im_dis3amt") + a.number("im_dis4amt"));
            e.ex_amt += a.number("im_examt");
            e.edu_amt += a.number("im_eduamt");
            e.sh_amt += a.number("im_shamt");
          },
          {}, [&](const area& a) { return !(r.dt1 < a.day("im_date")); }, true);
  }

  if (s.find("rgreg")) s.close("rgreg");
  area& out = s.create_cursor(
      "rgreg", data::layout({{"sn", 'N', 5},         {"date", 'D', 8},       {"opqty", 'N', 12, 3},
                             {"recd", 'N', 12, 3},   {"totqty", 'N', 12, 3}, {"issqty", 'N', 12, 3},
                             {"assval", 'N', 12, 2}, {"ex_amt", 'N', 12, 2}, {"edu_amt", 'N', 12, 2},
                             {"sh_amt", 'N', 12, 2}, {"balqty", 'N', 12, 3}}));
  long long sn = 0;
  decimal running = opening;
  // Writes one day and carries its balance into the next. With 115 in hand, 10 received and 25
  // issued, totqty is 125 and balqty 100, and the next row opens at 100. Rows must therefore be
  // written in date order, which the map gives.
  auto row = [&](date d, const day_sums& m, const excise_sums& e) {
    const decimal bal = running + m.recd - m.issqty;
    out.append({{"sn", value(decimal(++sn))},
                {"date", value(d)},
                {"opqty", value(running)},
                {"recd", value(m.recd)},
                {"totqty", value(running + m.recd)},
                {"issqty", value(m.issqty)},
                {"assval", value(e.assval)},
                {"ex_amt", value(e.ex_amt)},
                {"edu_amt", value(e.edu_amt)},
                {"sh_amt", value(e.sh_amt)},
                {"balqty", value(bal)}});
    running = bal;
  };
  for (const auto& [d, m] : days) {
    if (d < r.dt || r.dt1 < d) continue;
    // A day whose receipts and other outward rows cancel out, with no issue, gets no row. Leaving
    // it out does not disturb the balance, since its net movement is zero.
    if (m.recd.is_zero() && m.issqty.is_zero()) continue;
    auto e = excise.find(d);
    row(d, m, e == excise.end() ? excise_sums{} : e->second);
  }
  // With no movement in the period, one row shows the opening as the balance too.
  if (sn == 0) row(r.dt, {}, {});
  out.go_top();
  return out;
}

table::area& exmon(table::session& s, const std::string& grpcd, const std::string& fy) {
  const std::vector<group_item> items = items_of(s, grpcd);
  struct month_sums {
    decimal recd, recamt, issqty, assval;
  };
  // Indexed directly by month number 1 to 12; slot 0 stays unused. `sums` runs parallel to
  // `items`, so the same index serves both.
  struct item_months {
    month_sums m[13];
  };
  std::vector<item_months> sums(items.size());
  {
    stock_rows stock(s);
    salesreports::frame::line_source lines(data::open(s, "billdata"));
    for (size_t i = 0; i < items.size(); ++i) {
      item_months& im = sums[i];
      stock.of_item(items[i].code, date(),
                    [&](date d, bool in, bool sale, const decimal& qty, const decimal& amt) {
                      // Undated rows have no month to go to, and outward "SL" rows are sales
                      // already counted from the bill lines. Other outward rows reduce both the
                      // quantity and the value received.
                      if (d.empty() || (!in && sale)) return;
                      month_sums& m = im.m[d.month()];
                      m.recd += in ? qty : -qty;
                      m.recamt += in ? amt : -amt;
                    });
      lines.of_item(items[i].code, date(), date(), [&](const salesreports::frame::sale_line& l) {
        if (l.date.empty()) return;
        month_sums& m = im.m[l.date.month()];
        m.issqty += l.qty;
        m.assval += l.amt;
      });
    }
  }
  static const char* const labels[] = {"",      "JAN-",  "FEB-", "MARCH-", "APRIL-",
                                       "MAY-",  "JUNE-", "JULY-", "AUG-",  "SEPT-",
                                       "OCT-",  "NOV-",  "DEC-"};
  // "2024-2025" gives "2024" and "2025", so the labels read "APRIL-2024" and "JAN-2025". The
  // length test keeps substr from throwing on a short text; the second year is then empty.
  const std::string first = fy.substr(0, 4), second = fy.size() >= 9 ? fy.substr(5, 4) : "";
  struct out_row {
    std::string detail, icode, iname;
    decimal recd, recamt, issqty, assval;
  };
  std::vector<out_row> rows;
  auto month_row = [&](size_t i, int month) {
    const month_sums& m = sums[i].m[month];
    rows.push_back({labels[month] + (month >= 4 ? first : second), items[i].code, items[i].desc,
                    m.recd, m.recamt, m.issqty, m.assval});
  };
  for (size_t i = 0; i < items.size(); ++i) {
    // The opening quantity travels in the recd column, with value and issues at zero.
    rows.push_back({"OPENING", items[i].code, items[i].desc, items[i].oqty, {}, {}, {}});
    for (int month = 4; month <= 12; ++month) month_row(i, month);
  }
  for (size_t i = 0; i < items.size(); ++i)
    for (int month = 1; month <= 3; ++month) month_row(i, month);
  // January to March were added after all the other rows, and this sort brings them back to their
  // items. It has to be stable, as only the name is compared: that keeps OPENING first, then April
  // to December, then January to March.
  std::stable_sort(rows.begin(), rows.end(), [](const out_row& a, const out_row& b) {
    return padded(a.iname, 40) < padded(b.iname, 40);
  });

  if (s.find("rgreg")) s.close("rgreg");
  area& out = s.create_cursor(
      "rgreg", data::layout({{"sn", 'N', 5},         {"detail", 'C', 25},    {"opqty", 'N', 12, 3},
                             {"recd", 'N', 12, 3},   {"recamt", 'N', 14, 2}, {"issqty", 'N', 12, 3},
                             {"assval", 'N', 12, 2}, {"icode", 'C', 4},      {"iname", 'C', 40}}));
  for (const out_row& o : rows)
    out.append({{"detail", value(o.detail)},
                {"recd", value(o.recd)},
                {"recamt", value(o.recamt)},
                {"issqty", value(o.issqty)},
                {"assval", value(o.assval)},
                {"icode", value(o.icode)},
                {"iname", value(o.iname.substr(0, 40))}});
  out.add_order({"iname", "iname"});
  out.set_order("iname");
  out.go_top();
  return out;
}

}  // namespace vemo::vat::taxes
