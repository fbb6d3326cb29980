/*
 * Prints the bills that carry discount rates, grouped by party, with the discount worked out again
 * from the sale lines. discrep_report first loads names, item marks and all bill headers into
 * memory, then adds up the discountable sale per bill in one pass of billdata, and only then
 * prints. The in_play test is used both to choose the bills whose lines are summed and to choose
 * those printed, so the two steps agree. Totals build up from bill to party to report, and lines
 * are counted by hand to decide where a page ends.
 */
#include "salesreports/sale/discrep.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/book_text.h"
#include "salesreports/frame/lines.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::sale {

using base::decimal;
using frame::sale_line;
using ledger::books::amount12;
using ledger::books::centre;
using ledger::books::right;
using table::area;

namespace {

// A missing column or one that is not text reads as an empty string, so callers need no check of
// their own; number() does the same with 0.
std::string text(const area& a, const char* c) {
  const int at = a.column(c);
  if (at < 0) return {};
  const table::value v = a.get(static_cast<size_t>(at));
  return v.type() == table::value::kind::text ? base::alltrim(v.text()) : std::string();
}
decimal number(const area& a, const char* c) {
  const int at = a.column(c);
  if (at < 0) return {};
  const table::value v = a.get(static_cast<size_t>(at));
  return v.type() == table::value::kind::number ? v.number() : decimal();
}

using bill_key = std::tuple<std::string, std::string, long>;

struct bill {
  std::string vr, sr, ccode, cancel;
  long num = 0;
  base::date date;
  decimal disc[4], net;
};

// The same three sums serve for a party and for the whole report; a finished party is added to the
// report with the same add.
struct totals {
  decimal billamt, sale, disc;
  void add(const totals& o) {
    billamt += o.billamt;
    sale += o.sale;
    disc += o.disc;
  }
};

const std::string rule(96, '-');

// Zero prints as eleven blanks, which keeps the columns after it in place.
std::string amount11(const decimal& x) {
  return x.is_zero() ? std::string(11, ' ') : right(x.str(2), 11);
}

// The blank before the first amount makes up the twelve places of the Bill Amt. column, so totals
// stand under the bill rows.
std::string total_line(const char* label, const totals& t) {
  return "|       |          | " + amount11(t.billamt) + "| " + centre(label, 30) + "|" +
         amount11(t.sale) + "|         |" + amount11(t.disc) + "|";
}

}  // namespace

frame::text_road discrep_road() {
  return {"", "SPL_DISC.PRN", 100, 11, platform::paging{58, true}};
}

std::filesystem::path discrep_report(table::session& s, const runtime::context& ctx,
                                     const discrep_request& r) {
  // The parties' names; items' discount mark and group.
  std::unordered_map<std::string, std::string> names;
  {
    // Each master is read in a block of its own, so place_kept ends with that block, before the
    // next table is read.
    area& a = data::open(s, "actmst");
    table::place_kept kept(a);
    a.clear_filter();
    a.scan([&](area& x) { names.emplace(text(x, "am_code"), text(x, "am_name")); });
  }
  struct ware {
    bool takes;
    std::string grpcd;
  };
  std::unordered_map<std::string, ware> wares;
  {
    area& it = data::open(s, "items");
    table::place_kept kept(it);
    it.clear_filter();
    it.scan([&](area& x) {
      // Only an explicit "N" excludes an item; a blank mark counts as discountable.
      wares.emplace(text(x, "item_code"),
                    ware{text(x, "item_disyn") != "N", text(x, "item_grpcd")});
    });
  }

  // Every bill, by party and date (imcdedt); the parties in name order.
  std::map<std::string, std::vector<bill>> by_party;
  {
    area& bm = data::open(s, "billmst");
    table::place_kept kept(bm);
    bm.clear_filter();
    // Rows arrive by date within a party, and push_back keeps that order, so the bills of a party
    // need no sort later.
    data::set_order(bm, "imcdedt");
    bm.scan([&](area& x) {
      bill b{text(x, "im_vr"), text(x, "im_sr"), text(x, "im_ccode"), text(x, "im_cancel")};
      b.num = static_cast<long>(number(x, "im_num").to_ll());
      const int d = x.column("im_date");
      if (d >= 0) b.date = x.get(static_cast<size_t>(d)).day();
      int i = 0;
      for (const char* c : {"im_disc1", "im_disc2", "im_disc3", "im_disc4"})
        b.disc[i++] = number(x, c);
      b.net = number(x, "im_net_amt");
      by_party[b.ccode].push_back(std::move(b));
    });
  }
  // The map gives the codes in ascending order, and the stable sort keeps that order among equal
  // names. Parties not found in actmst sort with a blank name, ahead of the named ones.
  std::vector<std::string> master;
  for (const auto& [code, bills] : by_party) master.push_back(code);
  auto name_of = [&](const std::string& code) {
    auto it = names.find(code);
    return it == names.end() ? std::string() : it->second;
  };
  std::stable_sort(master.begin(), master.end(), [&](const std::string& a, const std::string& b) {
    return name_of(a) < name_of(b);
  });

  // The bills that take part, and their discountable sale from one pass of the lines.
  auto in_play = [&](const bill& b) {
    // Both ends of the period are included.
    if (b.date < r.dt || r.dt1 < b.date || stock::lists::cancel_marked(b.cancel)) return false;
    return !(b.disc[0] + b.disc[1] + b.disc[2] + b.disc[3]).is_zero();
  };
  std::map<bill_key, decimal> sale;
  for (const auto& [code, bills] : by_party)
    for (const bill& b : bills)
      if (in_play(b)) sale.emplace(bill_key{b.vr, b.sr, b.num}, decimal());
  if (!sale.empty()) {
    frame::line_source lines(data::open(s, "billdata"), frame::line_order::by_document);
    // No period is passed: a line belongs to the report through its bill's key, and the date test
    // was made on the bill header.
    lines.in_period({}, {}, [&](const sale_line& l) {
      auto at = sale.find(bill_key{l.vr, l.sr, l.num});
      if (at == sale.end()) return;
      auto w = wares.find(l.icode);
      // An item missing from the master has neither mark nor group, so its amount counts only when
      // the report covers all groups.
      if (w == wares.end()) {
        if (r.grpcd.empty()) at->second += l.amt;
        return;
      }
      if (!w->second.takes) return;
      if (!r.grpcd.empty() && w->second.grpcd != base::alltrim(r.grpcd)) return;
      at->second += l.amt;
    });
  }

  const frame::text_codes c = frame::codes_of(r.screen);
  const std::string company = base::alltrim(ctx.company.org_name);
  auto heading = [&](platform::text_report& o) {
    o.line(c.nrl + c.boldon + c.doubon + centre(company, 35) + c.douboff + c.boldoff + c.nrl);
    o.line(right("Page # " + base::padl(std::to_string(o.page()), 4), 75));
    o.line(centre("Discount Report From : " + r.dt.dmy() + " To : " + r.dt1.dmy(), 80));
    if (!r.grpcd.empty()) o.line(centre("Group : " + base::alltrim(r.grpnm), 80));
    o.line(c.elon);
    o.line(rule);
    o.line(
        "|Inv.No.|   Date   | Bill Amt.  | Party Name                    | item sale | Disc%   "
        "| Disc. Amt |");
    o.line(rule);
    // The heading resets the count to a fixed 9, whether or not the group line was printed.
    o.set_lines(9);
  };
  const frame::text_road road = discrep_road();
  frame::text_writer w(road, heading);
  platform::text_report& o = w.out();
  auto header = [&] {
    // The new page comes first because heading prints o.page().
    o.new_page();
    heading(o);
  };

  totals report;
  for (const std::string& code : master) {
    totals party;
    const std::string name = names.count(code) ? name_of(code) : std::string(30, ' ');
    for (const bill& b : by_party[code]) {
      if (!in_play(b)) continue;
      const decimal amount = sale[bill_key{b.vr, b.sr, b.num}];
      // A bill with nothing to discount, for example with no lines of the chosen group, is left
      // out before it can add to the party totals.
      if (amount.is_zero()) continue;
      decimal running = amount, disc;
      for (const decimal& rate : b.disc) {
        // Each rate applies to what the earlier ones left, rounded to whole units at each step. A
        // sale of 1010 at 10 and 5 gives 101, then 5% of 909 is 45.45, rounded to 45, so the
        // discount is 146 and not 15% of 1010.
        const decimal d = base::round((running * rate).div(decimal(100), 8), 0);
        running -= d;
        disc += d;
      }
      std::string rates;
      // Each rate takes five places and a rate after the first position brings its comma. The
      // column holds nine characters, so 10 and 5 make "10.00, 5.00", printed as "10.00, 5." with
      // "00" on the second row.
      for (int i = 0; i < 4; ++i)
        if (!b.disc[i].is_zero()) rates += (i == 0 ? "" : ",") + base::padl(b.disc[i].str(2), 5);
      // Added before the page test below, so a carried-forward total includes the bill just
      // printed.
      party.add({b.net, amount, disc});
      if (o.lines() == 0) header();
      o.line("|" + b.vr + "-" + base::padr(std::to_string(b.num), 5) + "|" + b.date.dmy() + "|" +
             amount12(b.net) + "| " + base::padr(name, 30) + "|" + amount11(amount) + "|" +
             base::padr(rates.substr(0, std::min<size_t>(9, rates.size())), 9) + "|" +
             amount11(disc) + "|");
      o.line("|       |          |            |                               |           |" +
             base::padr(rates.size() > 9 ? rates.substr(9, 9) : std::string(), 9) +
             "|           |");
      // The two rows of the bill are counted together before the page test, so a break cannot fall
      // between them.
      o.count(2);
      // The callbacks give the foot of the old page with the total carried forward, the heading of
      // the new page, and the total brought forward.
      o.break_page(
          road.paging,
          [&] {
            o.line(rule);
            if (party.billamt > decimal()) {
              o.line(total_line("Party Total C/F : ", party));
              o.line(base::padl("Contd. Next Page -----", 96, '-'));
            }
          },
          header,
          [&] {
            if (party.billamt > decimal()) o.line(total_line("Total B/F : ", party));
          });
    }
    report.add(party);
    // A party with no bill printed still has a total of 0 here and so leaves no trace in the
    // report.
    if (party.billamt > decimal()) {
      o.line(rule);
      o.line(total_line("Party Total : ", party));
      o.line(rule);
      o.count(3);
    }
  }
  if (report.billamt > decimal()) {
    o.line(rule);
    o.line(total_line("Grand Total : ", report));
    o.line(base::padl("End of Report -----", 96, '-'));
    o.count(3);
  }
  return w.finish(ctx);
}

}  // namespace vemo::salesreports::sale
