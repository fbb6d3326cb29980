/*
 * Prints two claim reports as paged text and fills one cursor with bills that carry an
 * `im_packing` amount. The first report sums discounts from the bill lines into a map, then walks
 * the bill headers and prints those found in it. The second goes the other way, item by item
 * through the lines, fetching each line's bill header on the way. Both print totals carried over
 * at page breaks, read from running sums that the page callbacks see by reference, so when a sum
 * is raised decides what a page foot shows.
 */
#include "salesreports/analysis/td_rep.h"

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/books/book_text.h"
#include "salesreports/frame/lines.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using frame::sale_line;
using ledger::books::centre;
using ledger::books::right;
using table::area;
using table::value;

namespace {

// A missing column, or a value that is not text, reads as empty. The result is trimmed, which the
// comparisons and map keys below count on.
std::string text(const area& a, const char* c) {
  const int at = a.column(c);
  if (at < 0) return {};
  const value v = a.get(static_cast<size_t>(at));
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}
decimal number(const area& a, const char* c) {
  const int at = a.column(c);
  if (at < 0) return {};
  const value v = a.get(static_cast<size_t>(at));
  return v.type() == value::kind::number ? v.number() : decimal();
}
base::date day(const area& a, const char* c) {
  const int at = a.column(c);
  return at < 0 ? base::date() : a.get(static_cast<size_t>(at)).day();
}

// Code to name and town. A code met twice keeps its first entry, and callers print an unknown code
// as a blank name.
std::unordered_map<std::string, std::pair<std::string, std::string>> party_names(
    table::session& s) {
  std::unordered_map<std::string, std::pair<std::string, std::string>> out;
  area& a = data::open(s, "actmst");
  table::place_kept kept(a);
  a.clear_filter();
  a.scan([&](area& x) {
    out.emplace(text(x, "am_code"), std::pair{text(x, "am_name"), text(x, "am_town")});
  });
  return out;
}

const std::string rule(94, '-');

// A zero shows as ten blanks, not 0.00, so the columns stay in line.
std::string blank10(const decimal& x) {
  return x.is_zero() ? std::string(10, ' ') : right(x.str(2), 10);
}

// The eight heading lines of both reports; the counter then 8.
void heading_of(platform::text_report& o, const frame::text_codes& c,
                const runtime::company_vars& co, const std::string& title, const std::string& rule,
                const char* heads) {
  o.line(c.nrl + c.boldon + c.doubon + centre(base::alltrim(co.org_name), 40) + c.boldoff +
         c.douboff);
  o.line(centre(base::alltrim(co.org_add1) + " " + base::alltrim(co.org_add2), 80));
  o.line(centre(base::alltrim(co.org_add3), 80));
  o.line("");
  o.line(title + c.elon);
  o.line(rule);
  o.line(heads);
  o.line(rule);
  o.set_lines(8);
}

// With the 17 characters of a total label after it this fills 59 places, as many as the bars,
// date, number and party name of a detail line. The figures thus stand under their columns; the 35
// of `figures` bring the line to 94, the length of `rule`.
const std::string bar41 = "|" + std::string(41, ' ');

struct sums {
  decimal net, td, cd;
};
std::string figures(const sums& t) {
  return right(t.net.str(2), 12) + "|" + right(t.td.str(2), 10) + "|" + right(t.cd.str(2), 10) +
         "|";
}

}  // namespace

frame::text_road td_rep_road() { return {"TDCD", "", 136, 11, platform::paging{58, true}}; }

std::filesystem::path td_rep_report(table::session& s, const runtime::context& ctx,
                                    const td_rep_request& r) {
  const auto names = party_names(s);
  using key = std::tuple<std::string, std::string, long>;
  std::map<key, sums> of_bill;  // the TD and CD sums of each bill's lines
  // A rate of 0 means not asked for. With neither asked the map stays empty, and no bill is
  // printed.
  const bool with_td = !r.td1.is_zero(), with_cd = !r.cd1.is_zero();
  if (with_td || with_cd) {
    frame::line_source lines(data::open(s, "billdata"), frame::line_order::by_document);
    // No dates are given here: the period is tested further down on the bill's own date.
    lines.in_period({}, {}, [&](const sale_line& l) {
      // With both rates asked a line must match both, and exactly.
      if (with_td && l.tdrt != r.td1) return;
      if (with_cd && l.cdrt != r.cd1) return;
      if ((l.td + l.cd).is_zero()) return;
      sums& t = of_bill[key{l.vr, l.sr, l.num}];
      // Only the discount asked for is summed, so the column of the other prints blank.
      if (with_td) t.td += l.td;
      if (with_cd) t.cd += l.cd;
    });
  }

  const frame::text_codes c = frame::codes_of(r.screen);
  const std::string title = [&] {
    std::string t = "Claim Report From : " + r.dt.dmy() + " To " + r.dt1.dmy();
    if (with_td) t += "  TD% " + r.td1.str(2);
    if (with_cd) t += "  CD% " + r.cd1.str(2);
    return t;
  }();
  auto heading = [&](platform::text_report& o) {
    heading_of(o, c, ctx.company, title, rule,
               "|  Date    |  Bno.    |  Party Name                       | Bill Amt.  |   T.D    "
               "|    C.D   |");
  };
  // Declared before the writer because its page callbacks hold a reference to it and print
  // whatever it holds at that moment.
  sums total;
  frame::text_writer w(
      td_rep_road(), heading,
      [&](platform::text_report& o) {
        o.line(rule);
        o.line(bar41 + "TOTAL  C/F      |" + figures(total));
        o.line(rule);
      },
      [&](platform::text_report& o) { o.line(bar41 + "TOTAL  B/F      |" + figures(total)); });
  platform::text_report& o = w.out();

  area& bm = data::open(s, "billmst");
  table::place_kept kept(bm);
  bm.clear_filter();
  data::set_order(bm, "imvrnum");
  bm.scan([&](area& x) {
    const base::date d = day(x, "im_date");
    if (d < r.dt || r.dt1 < d || stock::lists::cancel_marked(text(x, "im_cancel"))) return;
    const std::string vr = text(x, "im_vr"), sr = text(x, "im_sr");
    const long num = static_cast<long>(number(x, "im_num").to_ll());
    // Kind, series and number must agree with the line's key. A bill is also skipped when its
    // discounts cancel out, such as 5.00 and -5.00.
    auto f = of_bill.find(key{vr, sr, num});
    if (f == of_bill.end() || (f->second.td + f->second.cd).is_zero()) return;
    const decimal net = number(x, "im_net_amt");
    auto p = names.find(text(x, "im_ccode"));
    // The first page is begun by the first bill that qualifies, so an empty report gets no
    // heading.
    if (o.lines() == 0) {
      o.new_page();
      heading(o);
    }
    w.detail("|" + d.dmy() + "|" + base::padr(vr + sr + " " + std::to_string(num), 10) + "|" +
             base::padr(p == names.end() ? std::string() : p->second.first, 35) + "|" +
             right(net.str(2), 12) + "|" + blank10(f->second.td) + "|" + blank10(f->second.cd) +
             "|");
    // Added after the detail line, so a total carried over within that call does not yet hold this
    // bill.
    total.net += net;
    total.td += f->second.td;
    total.cd += f->second.cd;
  });
  // Left out when the discounts come to 0, as when no bill was printed.
  if (!(total.td + total.cd).is_zero()) {
    o.line(rule);
    o.line(bar41 + "TOTAL           |" + figures(total));
    o.line(rule);
  }
  return w.finish(ctx);
}

frame::text_road clm_rep_road() { return {"CLAIMREP", "", 120, 11, platform::paging{58, true}}; }

std::filesystem::path clm_rep_report(table::session& s, const runtime::context& ctx,
                                     const clm_rep_request& r) {
  const auto names = party_names(s);
  struct ware {
    std::string code, desc;
  };
  // The items of the group are gathered in description order before any line is read, and the
  // block ends the hold on the item table's place.
  std::vector<ware> wares;
  {
    area& it = data::open(s, "items");
    table::place_kept kept(it);
    it.clear_filter();
    data::set_order(it, "item_desc");
    const std::string grp = base::alltrim(r.grp);
    it.scan([&](area& x) {
      if (text(x, "item_grpcd") == grp)
        wares.push_back({text(x, "item_code"), text(x, "item_desc")});
    });
  }
  const frame::headers bills(data::open(s, "billmst"), true);
  frame::line_source lines(data::open(s, "billdata"));

  const frame::text_codes c = frame::codes_of(r.screen);
  const std::string rule90(90, '-');
  const std::string title = "Claim Report From : " + r.dt.dmy() + " To " + r.dt1.dmy();
  auto heading = [&](platform::text_report& o) {
    heading_of(o, c, ctx.company, title, rule90,
               "|  Date    |  Bno.    |  Party Name                       | Bill Amt.  | Free | "
               "T.D.Amt. |");
  };
  struct item_sums {
    decimal net, qty, td;
  } t;
  // True while the item's name line is still due. It is printed just before the next detail line,
  // so an item without printed lines shows no name.
  bool armed = false;
  auto figures = [&] {
    return right(t.net.str(2), 12) + "|" + right(t.qty.str(0), 5) + "|" + blank10(t.td) + "|";
  };
  const frame::text_road road = clm_rep_road();
  // Given no carry-over callbacks: this report breaks its pages itself, because its totals belong
  // to the item and start again with each.
  frame::text_writer w(road, heading);
  platform::text_report& o = w.out();
  auto header = [&] {
    o.new_page();
    heading(o);
  };
  for (const ware& it : wares) {
    t = {};
    armed = true;
    lines.of_item(it.code, r.dt, r.dt1, [&](const sale_line& l) {
      if (!r.td.is_zero() && l.tdrt != r.td) return;
      // The page frame comes before every line that passed, printed or not.
      if (!o.break_page(
              road.paging,
              [&] {
                o.line(rule90);
                o.line(bar41 + "TOTAL  C/F      |" + figures());
                o.line(rule90);
                // The name is due again, so that the new page repeats it above the item's
                // remaining lines.
                armed = true;
              },
              header, [&] { o.line(bar41 + "TOTAL  B/F      |" + figures()); }) &&
          o.lines() == 0)
        header();
      const decimal td = r.td.is_zero() ? decimal() : l.td;
      // Prints lines without rate or amount, plus lines with a discount when a rate is asked. At
      // rate 5 a line with discount 12.50 prints, but one with price, amount and no discount does
      // not. With no rate asked, `td` is 0 and only the lines without rate or amount remain.
      if (!(l.rate.is_zero() || l.amt.is_zero() || !td.is_zero())) return;
      const frame::doc_header* h = bills.of(l);
      const decimal net = h ? h->net_amt : decimal();
      auto p = names.find(l.ccode);
      if (armed) {
        o.line(c.boldon + "ITEM_NAME " + it.desc + c.boldoff);
        o.count();
        armed = false;
      }
      o.line("|" + l.date.dmy() + "|" + base::padr(l.sr + " " + std::to_string(l.num), 10) + "|" +
             base::padr(p == names.end() ? std::string() : p->second.first, 35) + "|" +
             right(net.str(2), 12) + "|" + right(l.qty.str(0), 5) + "|" + blank10(td) + "|");
      o.count();
      t.qty += l.qty;
      t.net += net;
      t.td += td;
    });
    // An item whose quantity and discount come to 0 gets no total lines.
    if (!(t.qty + t.td).is_zero()) {
      o.line(rule90);
      o.line(bar41 + "TOTAL           |" + figures());
      o.line(rule90);
      o.count(3);
    }
    // Setting the counter to 0 makes the next line that passes the rate test open a new page, so
    // an item does not start near the foot.
    if (o.above(50)) o.set_lines(0);
  }
  return w.finish(ctx);
}

// Lists the bills of the period whose `im_packing` is not 0, each with its party's name and town.
// An earlier `dispdisc` is closed and built anew, so references to it end here.
table::area& td_rep_display(table::session& s, base::date dt, base::date dt1) {
  const auto names = party_names(s);
  if (s.find("dispdisc")) s.close("dispdisc");
  area& out = s.create_cursor("dispdisc", data::layout({{"sr", 'N', 5},
                                                        {"bdt", 'D'},
                                                        {"bno", 'C', 10},
                                                        {"pname", 'C', 40},
                                                        {"ptown", 'C', 50},
                                                        {"bamt", 'N', 12, 2},
                                                        {"dispamt", 'N', 10, 2},
                                                        {"rem", 'C', 50}}));
  area& bm = data::open(s, "billmst");
  table::place_kept kept(bm);
  bm.clear_filter();
  // Within a kind and series the serial stays 0: the bills in stored order.
  // A table without series keys by kind and serial alone.
  if (bm.column("im_srnum") < 0) {
    data::set_order(bm, "imvrnum");
  } else {
    // Added only when the table lacks the tag, with the series in the key only if that column
    // exists.
    if (!bm.find_order("imvrsrnum"))
      bm.add_order(
          {"imvrsrnum",
           bm.column("im_sr") >= 0 ? "im_vr+im_sr+STR(im_srnum,5)" : "im_vr+STR(im_srnum,5)", ""});
    bm.set_order("imvrsrnum");
  }
  long long sr = 0;
  bm.scan([&](area& x) {
    const base::date d = day(x, "im_date");
    const decimal packing = number(x, "im_packing");
    if (d < dt || dt1 < d || packing.is_zero()) return;
    const std::string code = text(x, "im_ccode"), ser = text(x, "im_sr");
    auto p = names.find(code);
    // The serial rises only for bills that are listed, so it has no gaps.
    out.append({{"sr", value(decimal(++sr))},
                {"bdt", value(d)},
                {"bno", value(text(x, "im_vr") + (ser.empty() ? " " : ser) +
                              std::to_string(number(x, "im_num").to_ll()))},
                {"pname", value(p == names.end() ? std::string() : p->second.first)},
                {"ptown", value(p == names.end() ? std::string() : p->second.second)},
                {"bamt", value(number(x, "im_net_amt"))},
                {"dispamt", value(base::abs(packing))},
                {"rem", value(text(x, "im_note"))}});
  });
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::analysis
