/*
 * Builds the plain-text agent reports: bags by item, bags taken back by party, party lists, bills,
 * and adjustments or discounts. Each report takes its agents from agents_of, finds an agent's
 * records by an index prefix confirmed by an exact code check, and prints them under a shared page
 * header. The report's line count decides when a page breaks, and the code advances it by hand
 * beside the lines it writes, so a new printed line needs its own count. Tables belong to the
 * session and are moved while reading, hence the place_kept guards. A missing table leaves its
 * part empty; the text is still closed, saved and its path returned.
 */
#include "salesreports/agent/text_reports.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "gst/print/print_data.h"
#include "ledger/rows.h"
#include "salesreports/agent/bill_lines.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/text_road.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::agent {

using base::decimal;
using table::area;

namespace {

// Both ends belong to the period, and an empty date never does, so a record without a date stays
// out whatever the period is.
bool within(base::date d, base::date from, base::date to) {
  return !d.empty() && !(d < from) && !(to < d);
}
std::string cut(const std::string& s, size_t n) { return s.substr(0, std::min(s.size(), n)); }
// n is the full width, bars included: rule(80) gives 78 dashes between two bars. It must be at
// least 2, since a negative length would turn into a huge size_t.
std::string rule(int n) { return "|" + std::string(static_cast<size_t>(n - 2), '-') + "|"; }
std::string dtoc(base::date d) {
  // The blank date is ten characters wide like dd/mm/yyyy, so the columns after it stay in place.
  if (d.empty()) return "  /  /    ";
  char b[11];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.day(), d.month(), d.year());
  return b;
}

// Takes the area the session already has before trying to open one. The result can be null, and
// callers test it before use.
area* open_table(table::session& s, const char* name) {
  if (area* a = s.find(name)) return a;
  return data::open_if_exists(s, name);
}

// The page header's company lines and the report's own lines after them.
struct header {
  // Held by reference, so a header must not outlive the context it was built from.
  const runtime::context& ctx;
  frame::text_codes codes;
  std::string title;
  int rule_width = 80;
  std::string columns;

  void write(platform::text_report& out) const {
    const runtime::company_vars& c = ctx.company;
    out.new_page();
    auto t = [](const std::string& x) { return base::alltrim(x); };
    out.line(codes.nrl + codes.boldon + codes.doubon + base::padr(t(c.org_name), 40) +
             codes.douboff + codes.boldoff);
    out.line(base::padr(t(c.org_add1), 50) + base::padr("Ph1: " + t(c.org_ph1), 30));
    out.line(base::padr(t(c.org_add2), 50) + base::padr("Ph2: " + t(c.org_ph2), 30));
    out.line(base::padr(t(c.org_add3), 50) + base::padr("TIn: " + t(c.org_tin), 30));
  }
  void write_with_title(platform::text_report& out, const agent_text_request& r) const {
    write(out);
    out.line("");
    out.line(title + dtoc(r.fdt) + " To " + dtoc(r.tdt));
    out.line(rule(rule_width));
    out.line(columns);
    out.line(rule(rule_width));
    // Nine lines stand on the page by now: four company lines, a blank, the title, and the column
    // heads between two rules. The count is set outright rather than added to, which also restarts
    // it after a page break.
    out.set_lines(9);
  }
};

struct agent_row {
  std::string code, name;  // name as stored, padded
};

// The agents of agtmst in its current order; the picked one alone with choice 1.
std::vector<agent_row> agents_of(table::session& s, const agent_text_request& r) {
  std::vector<agent_row> out;
  area* agt = open_table(s, "agtmst");
  if (!agt) return out;
  table::place_kept kept(*agt, true);
  agt->clear_filter();
  agt->scan([&](area& a) {
    const std::string code = a.text("agt_code");
    // With choice 1 a code missing from agtmst gives an empty list, and the report then has no
    // agent part at all.
    if (r.choice == 1 && code != base::alltrim(r.agtcd)) return;
    out.push_back({code, a.text("agt_name", table::trimmed::none)});
  });
  // Should several records carry the picked code, the first in the table's order stands for the
  // agent, so its bills are not reported twice.
  if (r.choice == 1 && out.size() > 1) out.resize(1);
  return out;
}

struct item_row {
  std::string code, name;
};
std::vector<item_row> items_by_name(table::session& s) {
  std::vector<item_row> out;
  area* it = open_table(s, "items");
  if (!it) return out;
  table::place_kept kept(*it, true);
  it->clear_filter();
  // The order set here is the order of the returned list. The reports walk this list to build
  // their rows, so an item code that is not in the items table gets no row even when bills name
  // it.
  data::set_order(*it, "item_desc");
  it->scan([&](area& a) {
    out.push_back({a.text("item_code"), a.text("item_desc", table::trimmed::right)});
  });
  return out;
}

// A bill header's key fields as read along imagt.
struct bill_key {
  std::string vr, sr, ccode;
  long num = 0;
};

// The bills of `code` in the period, cancelled ones too unless `live_only`.
std::vector<bill_key> agent_bills(area& bm, const std::string& code, const agent_text_request& r,
                                  bool live_only) {
  std::vector<bill_key> out;
  // An empty code would pad to four blanks and pick up the bills that name no agent.
  if (code.empty()) return out;
  for (uint32_t rec : ledger::rows_with_prefix(bm, "imagt", base::padr(code, 4))) {
    bm.go(rec);
    // The prefix only narrows the search; the comparison with the whole code decides. Both tests
    // read the current record, so go(rec) has to come first.
    if (bm.text("im_agcode") != code || !within(bm.day("im_date"), r.fdt, r.tdt)) continue;
    if (live_only && stock::lists::cancel_marked(bm.text("im_cancel"))) continue;
    out.push_back({bm.text("im_vr"), bm.text("im_sr"), bm.text("im_ccode"),
                   static_cast<long>(bm.number("im_num").to_ll())});
  }
  return out;
}

// fn(icode, qty) for each live line of the bill, found by its whole key (a tag
// without the series holds the lines of every series of the number).
template <class F>
void each_line_of(area& bd, const ledger::number_key& k, const bill_key& b, F&& fn) {
  // k must be shaped from this same area's idvrnum tag, as agtrep4 and agtrep7 do before their
  // loops. The area is moved from line to line and left at the last one read, and fn runs while it
  // stands on the line being reported.
  for (uint32_t l : ledger::rows_with_prefix(bd, "idvrnum", k.of(b.vr, b.sr, b.num))) {
    bd.go(l);
    if (bd.text("id_vr") != b.vr || bd.text("id_sr") != b.sr ||
        static_cast<long>(bd.number("id_num").to_ll()) != b.num ||
        stock::lists::cancel_marked(bd.text("id_cancel")))
      continue;
    fn(bd.text("id_icode"), bd.number("id_qty"));
  }
}

decimal abs_of(const decimal& x) { return x.sign() < 0 ? -x : x; }

// Shared by agtrep3 and agtrep7, so a change of stem, width or font here reaches both reports.
frame::text_road brnd_road() {
  frame::text_road road;
  road.stem = "AGTBRND";
  road.width = 128;
  road.font = 13;
  road.closing = platform::closing_feed::never;
  return road;
}

}  // namespace

// Rounds the size of x to the picture's decimals, lays its digits in from the right and adds the
// sign last. With "9999,999.99", 12345.6 becomes "12345.60" and prints as "  12,345.60". The
// result is as wide as the picture in each case, which the box columns depend on.
std::string picture(const decimal& x, std::string_view pic, bool blank_zero) {
  const size_t width = pic.size();
  // The zero test is made before rounding, so 0.004 under a two-decimal picture is not blanked.
  if (blank_zero && x.is_zero()) return std::string(width, ' ');
  const size_t point = pic.find('.');
  const int dec = point == std::string_view::npos ? 0 : static_cast<int>(width - point - 1);
  const std::string_view whole = pic.substr(0, point == std::string_view::npos ? width : point);
  const std::string digits = base::round(abs_of(x), dec).str(dec);
  const size_t dot = digits.find('.');
  const std::string in = digits.substr(0, dot == std::string::npos ? digits.size() : dot);
  // The whole part from the right along the picture's places; a comma only
  // where a digit stands on its left.
  std::string out(whole.size(), ' ');
  size_t d = in.size();
  // Stops as soon as the digits run out, which keeps a comma from standing before the first one:
  // 123 in "9999,999" never reaches the comma's place. Digits left over after the loop mean the
  // number is too wide.
  for (size_t p = whole.size(); p-- > 0 && d > 0;) out[p] = whole[p] == ',' ? ',' : in[--d];
  if (d > 0) return std::string(width, '*');
  if (x.sign() < 0) {
    // The minus sign needs a free place before the first digit: -123 in "99999" gives " -123",
    // while -12345 has no place left and turns to stars.
    const size_t first = out.find_first_not_of(' ');
    if (first == 0 || first == std::string::npos) return std::string(width, '*');
    out[first - 1] = '-';
  }
  if (dec > 0) out += "." + digits.substr(dot + 1);
  return out;
}

std::filesystem::path agtrep3(table::session& s, const runtime::context& ctx,
                              const agent_text_request& r) {
  const frame::text_codes codes = frame::codes_of(r.screen, true);
  const header hdr{
      ctx, codes, "Agent Sale Brand Wise From : ", 80,
      "| Sn | Particulars                    | Net Bags  | Com./Bag | Comm.Amt. |Less |"};
  const frame::text_road road = brnd_road();
  platform::text_report out;
  const std::vector<item_row> items = items_by_name(s);
  area* bm = open_table(s, "billmst");
  area* bd = open_table(s, "billdata");
  area* bag = open_table(s, "bagretn");
  std::map<std::pair<std::string, std::string>, decimal> comm;  // by agent and item
  if (r.com)
    if (area* rt = open_table(s, "pt_it_rt"); rt && rt->column("comm") >= 0) {
      table::place_kept kept(*rt);
      rt->clear_filter();
      rt->scan([&](area& a) {
        // try_emplace keeps the first rate met for an agent and item; a later duplicate record
        // does not replace it.
        comm.try_emplace({a.text("code"), a.text("it_code")}, a.number("comm"));
      });
    }
  // Each agent's bills read once, then all their lines in one pass.
  const std::vector<agent_row> agents = agents_of(s, r);
  // Runs parallel to agents: bills[i] belongs to agents[i], so neither list may be reordered or
  // filtered between here and the print loop.
  std::vector<std::vector<bill_key>> bills(agents.size());
  agent::bill_lines lines(s);
  if (bm && bd) {
    table::place_kept kept(*bm, true);
    bm->clear_filter();
    for (size_t i = 0; i < agents.size(); ++i) {
      bills[i] = agent_bills(*bm, agents[i].code, r, true);
      // Every wanted bill is announced before the one read() below, and of() is asked only after
      // it. If billmst or billdata is missing the lists stay empty and of() is never called.
      for (const bill_key& b : bills[i]) lines.want(b.vr, b.sr, b.num);
    }
    lines.read();
  }
  for (size_t ai = 0; ai < agents.size(); ++ai) {
    const agent_row& agent = agents[ai];
    struct bags {
      decimal net, less;
    };
    std::unordered_map<std::string, bags> by_item;
    for (const bill_key& b : bills[ai])
      for (const bill_line& l : lines.of(b.vr, b.sr, b.num)) {
        bags& x = by_item[l.icode];
        // Net takes the signed quantity, and a negative line is also shown as less bags. Lines of
        // 100 and -5 with a bag return of 10 give net 100 - 5 - 10 = 85 and less 5 + 10 = 15.
        x.net += l.qty;
        if (l.qty.sign() < 0) x.less -= l.qty;
      }
    if (bag && !agent.code.empty()) {
      bag->clear_filter();
      // Returns are found by the agent named on them and dated by r_date; they need no matching
      // bill, so an item can have a row from returns alone.
      for (uint32_t rec : ledger::rows_with_prefix(*bag, "racicdt", base::padr(agent.code, 4))) {
        bag->go(rec);
        if (bag->text("r_acode") != agent.code || !within(bag->day("r_date"), r.fdt, r.tdt))
          continue;
        bags& x = by_item[bag->text("r_icode")];
        x.net -= bag->number("r_bag");
        x.less += bag->number("r_bag");
      }
    }
    struct row {
      std::string item;
      decimal bags, rate, less;
    };
    std::vector<row> rows;
    for (const item_row& it : items) {
      auto f = by_item.find(it.code);
      // The two sizes are added so that an item drops out only when both are zero. With 10 bags
      // sold and 10 returned the net is 0, but the 10 less bags keep the row.
      if (f == by_item.end() || (abs_of(f->second.net) + abs_of(f->second.less)).is_zero())
        continue;
      decimal rate;
      if (r.com)
        if (auto c = comm.find({agent.code, it.code}); c != comm.end()) rate = c->second;
      rows.push_back(
          {cut(it.name, 35), base::round(f->second.net, 2), base::round(rate, 2), f->second.less});
    }
    // Sorts again on the shortened name that the row carries. Being stable, it leaves items whose
    // first 35 characters agree in the order items_by_name gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const row& x, const row& y) {
      return base::padr(x.item, 35) < base::padr(y.item, 35);
    });
    // Must come before the header is written, or an agent with nothing to show would take up an
    // empty page.
    if (rows.empty()) continue;
    decimal tb, tc, tl;
    // Reads the totals when called, not when defined, so the same lambda serves C/F, B/F and the
    // final total. The label must be 39 characters: 39 + 10 + 13 + 11 + 1 + 5 + 1 makes the 80 of
    // the rules.
    auto total_line = [&](const char* label) {
      return std::string(label) + picture(tb, "9999999.99", true) + " |          |" +
             picture(tc, "9999,999.99", true) + "|" + picture(tl, "99999", false) + "|";
    };
    auto agent_line = [&] {
      out.line(codes.boldon + "| AGENT : " + agent.name + codes.boldoff);
      out.count();
    };
    hdr.write_with_title(out, r);
    agent_line();
    long sn = 0;
    for (const row& x : rows) {
      // Tested before the row is added to the totals, so C/F covers just the rows already printed
      // and B/F repeats the same figures on the new page. The agent line is written again because
      // the header does not name the agent.
      if (out.reached(58)) {
        out.line(rule(80));
        out.line(total_line("|                    TOTAL C/F        |"));
        out.line(rule(80));
        hdr.write_with_title(out, r);
        out.line(total_line("|                    TOTAL B/F        |"));
        agent_line();
      }
      // The amount is rounded per row and the rounded amounts are summed, so the total agrees with
      // the printed column: 85 bags at 1.25 give 106.25. Without `com` the rate stays 0 and the
      // amount prints blank.
      const decimal c = base::round(x.bags * x.rate, 2);
      out.line("|" + gst::str(decimal(static_cast<long long>(++sn)), 3, 0) + " | " +
               base::padr(cut(x.item, 30), 30) + " |" + gst::str(x.bags, 10, 2) + " | " +
               (r.com ? picture(x.rate, "99999.99", true) : std::string(8, ' ')) + " |" +
               picture(c, "9999,999.99", true) + "|" + picture(x.less, "99999", true) + "|");
      out.count();
      tb += x.bags;
      tc += c;
      tl += x.less;
    }
    // Net plus less bags gives back the bags billed before deductions, 85 + 15 = 100 in the case
    // above; the total block is printed when that sum is above 0.
    if ((tb + tl).sign() > 0) {
      out.line(rule(80));
      out.line(total_line("|                    TOTAL            |"));
      out.line(rule(80));
      out.count(3);
    }
  }
  out.close(road.closing, ctx.year.org_ptr);
  const std::filesystem::path file = frame::text_file(road, ctx);
  out.save(file);
  return file;
}

std::filesystem::path agtrep7(table::session& s, const runtime::context& ctx,
                              const agent_text_request& r) {
  const frame::text_codes codes = frame::codes_of(r.screen, true);
  const header hdr{ctx, codes, "Agent Sale Brand Wise From : ", 51,
                   "| Sn | Particulars                    | Less Bags |"};
  const frame::text_road road = brnd_road();
  platform::text_report out;
  const std::vector<item_row> items = items_by_name(s);
  area* bm = open_table(s, "billmst");
  area* bd = open_table(s, "billdata");
  area* bag = open_table(s, "bagretn");
  area* act = open_table(s, "actmst");
  ledger::number_key key;
  if (bd) {
    bd->clear_filter();
    // Shaped once for the whole report and used only where billdata is open, since each_line_of
    // takes it for every bill.
    key = ledger::shape_of(*bd, "idvrnum", "id_vr", "id_sr", "id_num");
  }
  if (bag) bag->clear_filter();
  for (const agent_row& agent : agents_of(s, r)) {
    struct party {
      std::string code, name;
    };
    std::vector<party> parties;
    if (act && act->column("am_agcode") >= 0 && !agent.code.empty()) {
      table::place_kept kept(*act, true);
      act->clear_filter();
      for (uint32_t rec : ledger::rows_with_prefix(*act, "amgtnm", base::padr(agent.code, 4))) {
        act->go(rec);
        if (act->text("am_agcode") != agent.code) continue;
        const std::string code = act->text("am_code");
        // The chosen party is looked for under each agent reported, so it shows up only under the
        // agent its am_agcode names.
        if (r.choice2 == 1 && code != base::alltrim(r.actcd)) continue;
        parties.push_back({code, act->text("am_name", table::trimmed::right)});
      }
    }
    // An agent without parties is passed over before its bills are read.
    if (parties.empty()) continue;
    // The agent's bills read once, their lines' bags taken back by party and item.
    std::map<std::pair<std::string, std::string>, decimal> taken;
    if (bm && bd) {
      table::place_kept kept(*bm, true);
      bm->clear_filter();
      for (const bill_key& b : agent_bills(*bm, agent.code, r, true))
        each_line_of(*bd, key, b, [&](const std::string& icode, const decimal& q) {
          // Only negative lines count, with the sign turned: a line of -5 adds 5 to that party and
          // item. The party is the one on the bill, so bags of a party not listed under this agent
          // stay in the map and are never printed.
          if (q.sign() < 0) taken[{b.ccode, icode}] -= q;
        });
    }
    bool agent_due = true;
    auto agent_line = [&] {
      out.line(codes.boldon + base::padr("| AGENT : " + agent.name, 50) + "|" + codes.boldoff);
      out.count();
      agent_due = false;
    };
    for (const party& p : parties) {
      std::unordered_map<std::string, decimal> returned;
      if (bag)
        for (uint32_t rec : ledger::rows_with_prefix(*bag, "pcicdt", base::padr(p.code, 4))) {
          bag->go(rec);
          if (bag->text("r_pcode") != p.code || !within(bag->day("r_date"), r.fdt, r.tdt)) continue;
          // Kept apart from `taken` because these are found by party, without asking which agent
          // the return names. The two meet per item below: 5 taken back on bills and 10 returned
          // print as 15.
          returned[bag->text("r_icode")] += bag->number("r_bag");
        }
      struct row {
        std::string item;
        decimal less;
      };
      std::vector<row> rows;
      for (const item_row& it : items) {
        decimal less;
        if (auto t = taken.find({p.code, it.code}); t != taken.end()) less += t->second;
        if (auto b = returned.find(it.code); b != returned.end()) less += b->second;
        if (!less.is_zero()) rows.push_back({cut(it.name, 35), less});
      }
      std::stable_sort(rows.begin(), rows.end(), [](const row& x, const row& y) {
        return base::padr(x.item, 35) < base::padr(y.item, 35);
      });
      if (rows.empty()) continue;
      decimal total;
      // The label must be nine characters, as "TOTAL C/F" is, for the line to come to 51; the
      // plain "TOTAL" is padded with blanks for that reason.
      auto total_line = [&](const char* label) {
        return std::string("|    |                       ") + label + "|  " +
               picture(total, "9999999", true) + "  |";
      };
      bool party_due = true;
      long sn = 0;
      for (const row& x : rows) {
        // Writes the first header only when a row is about to print. Later parties and agents go
        // on down the same page, and later headers come from the break below.
        if (out.lines() == 0) hdr.write_with_title(out, r);
        if (out.reached(58)) {
          out.line(rule(51));
          out.line(total_line("TOTAL C/F"));
          out.line(rule(51));
          hdr.write_with_title(out, r);
          out.line(total_line("TOTAL B/F"));
          // A new page names the agent again, but party_due is left alone, so the party heading
          // appears once, above its first row. Any heading due is written after the break test, so
          // it lands on the page of the row it belongs to.
          agent_due = true;
        }
        if (agent_due) agent_line();
        if (party_due) {
          out.line(codes.boldon + base::padr("| Party : " + p.name, 50) + "|" + codes.boldoff);
          out.line(rule(51));
          out.count(2);
          party_due = false;
        }
        out.line("|" + gst::str(decimal(static_cast<long long>(++sn)), 3, 0) + " | " +
                 base::padr(cut(x.item, 30), 30) + " |  " + picture(x.less, "9999999", true) +
                 "  |");
        out.count();
        total += x.less;
      }
      if (total.sign() > 0) {
        out.line(rule(51));
        out.line(total_line("TOTAL    "));
        out.line(rule(51));
        out.count(3);
      }
      if (out.lines() > 50) out.count();
    }
  }
  out.close(road.closing, ctx.year.org_ptr);
  const std::filesystem::path file = frame::text_file(road, ctx);
  out.save(file);
  return file;
}

namespace {

// The road of agtrep2, agtrep4 and agtrep5. They differ in stem and font, while width and closing
// feed are common to them.
frame::text_road adj_road(const char* stem, int font) {
  frame::text_road road;
  road.stem = stem;
  road.width = 128;
  road.font = font;
  road.closing = platform::closing_feed::not_windows_printer;
  return road;
}

// Closing comes before saving, so that what it adds to the text is in the saved file. The path is
// returned even when no row was printed.
std::filesystem::path finished(platform::text_report& out, const frame::text_road& road,
                               const runtime::context& ctx) {
  out.close(road.closing, ctx.year.org_ptr);
  const std::filesystem::path file = frame::text_file(road, ctx);
  out.save(file);
  return file;
}

// A bill of an agent's part of the sale reports.
struct sale_bill {
  bill_key key;
  base::date date;
  decimal net, adj, dis;
};

// The agent's bills of the period that are not cancelled, in kind, number and
// date order.
std::vector<sale_bill> bills_in_order(area& bm, const std::string& code,
                                      const agent_text_request& r) {
  std::vector<sale_bill> out;
  if (code.empty()) return out;
  for (uint32_t rec : ledger::rows_with_prefix(bm, "imagt", base::padr(code, 4))) {
    bm.go(rec);
    if (bm.text("im_agcode") != code || !within(bm.day("im_date"), r.fdt, r.tdt)) continue;
    if (stock::lists::cancel_marked(bm.text("im_cancel"))) continue;
    out.push_back({{bm.text("im_vr"), bm.text("im_sr"), bm.text("im_ccode"),
                    static_cast<long>(bm.number("im_num").to_ll())},
                   bm.day("im_date"),
                   frame::column_number(bm, "im_net_amt"),
                   frame::column_number(bm, "im_agtadj"),
                   frame::column_number(bm, "im_dis1amt")});
  }
  // Numbers are compared as numbers, so bill 7 comes before 12, and equal numbers go by date. The
  // series is not compared: bills alike in kind, number and date keep their order along imagt, as
  // the sort is stable.
  std::stable_sort(out.begin(), out.end(), [](const sale_bill& x, const sale_bill& y) {
    if (x.key.vr != y.key.vr) return base::padr(x.key.vr, 1) < base::padr(y.key.vr, 1);
    if (x.key.num != y.key.num) return x.key.num < y.key.num;
    return x.date < y.date;
  });
  return out;
}

// Reads the account names once, so that printing a bill does not have to move actmst. The first
// record of a code wins, and without the table the map is empty.
std::unordered_map<std::string, std::string> account_names(table::session& s) {
  std::unordered_map<std::string, std::string> out;
  if (area* act = open_table(s, "actmst")) {
    table::place_kept kept(*act);
    act->clear_filter();
    act->scan([&](area& a) {
      out.try_emplace(a.text("am_code"), a.text("am_name", table::trimmed::right));
    });
  }
  return out;
}

// The start of a bill line: serial, kind and number, date and party.
std::string bill_start(long long sn, const sale_bill& b,
                       const std::unordered_map<std::string, std::string>& names) {
  const auto p = names.find(b.key.ccode);
  return "|" + gst::str(decimal(sn), 3, 0) + " | " +
         base::padr(b.key.vr + " " + gst::str(decimal(static_cast<long long>(b.key.num)), 5, 0),
                    8) +
         "  " + dtoc(b.date) + " | " +
         base::padr(cut(p == names.end() ? std::string() : p->second, 35), 35) + "|";
}

}  // namespace

std::filesystem::path agtrep2(table::session& s, const runtime::context& ctx,
                              const agent_text_request& r) {
  const frame::text_codes codes = frame::codes_of(r.screen, true);
  // Title and column heads are empty because this report calls write() alone and prints its own
  // heads below.
  const header hdr{ctx, codes, "", 95, ""};
  const frame::text_road road = adj_road("AGTPARTY", 12);
  platform::text_report out;
  area* act = open_table(s, "actmst");
  bool written = false;
  for (const agent_row& agent : agents_of(s, r)) {
    if (!act || act->column("am_agcode") < 0 || agent.code.empty()) continue;
    table::place_kept kept(*act, true);
    act->clear_filter();
    long long sn = 0;
    for (uint32_t rec : ledger::rows_with_prefix(*act, "amgtnm", base::padr(agent.code, 4))) {
      act->go(rec);
      if (act->text("am_agcode") != agent.code) continue;
      // Closes the box and sets the count to 0, which makes the next test start a new page. It is
      // tested once per party, so the lines of one party stay together and may run somewhat past
      // 50.
      if (out.reached(50)) {
        out.line(rule(95));
        out.set_lines(0);
      }
      if (out.lines() == 0) {
        hdr.write(out);
        out.line(codes.elon + std::string(95, '-'));
        out.line(
            "| Sn | Particulars                        |    Address                         |   "
            "TIN No     |");
        out.line(rule(95));
        out.set_lines(9);
      }
      // The serial starts again for each agent, and the heading goes above its first party only;
      // it is not repeated after a page break.
      if (sn == 0) {
        out.line(codes.boldon + "  ( AGENT : " + base::alltrim(agent.name) + " )" + codes.boldoff);
        out.count();
      }
      auto t = [&](const char* c) { return frame::column_text(*act, c); };
      // The serial text is the third argument though it prints first; continuation lines pass
      // three blanks for it. The widths 1 + 3 + 3 + 35 + 2 + 35 + 2 + 13 + 1 make 95, so longer
      // texts are cut.
      auto row = [&](const std::string& first, const std::string& second,
                     const std::string& sn_text, const std::string& third) {
        out.line("|" + sn_text + " | " + base::padr(cut(first, 35), 35) + "| " +
                 base::padr(cut(second, 35), 35) + "| " + base::padr(cut(third, 13), 13) + "|");
        out.count();
      };
      row(t("am_name"), t("am_add1"), gst::str(decimal(++sn), 3, 0), t("am_tin"));
      if (!t("am_add2").empty()) row(t("am_ph_no"), t("am_add2"), "   ", "");
      if (!t("am_add3").empty()) row("", t("am_add3"), "   ", "");
      if (!t("am_town").empty() || !t("am_state").empty())
        row(t("am_mobile"), t("am_town") + " " + t("am_state"), "   ", "");
      out.line(
          "|    |                                    |                                    |        "
          "      |");
      out.count();
      written = true;
    }
  }
  // Closes the last box; with no party printed there is none to close.
  if (written) out.line(rule(95));
  return finished(out, road, ctx);
}

std::filesystem::path agtrep4(table::session& s, const runtime::context& ctx,
                              const agent_text_request& r) {
  const frame::text_codes codes = frame::codes_of(r.screen, true);
  const header hdr{
      ctx, codes, "Agent Sale Report From : ", 80,
      "| Sn | Bill No.  Date       | Particulars                        | Bill Amount |"};
  const frame::text_road road = adj_road("AGTSALE", 13);
  platform::text_report out;
  const auto names = account_names(s);
  std::unordered_map<std::string, std::string> item_names;
  for (const item_row& it : items_by_name(s)) item_names.try_emplace(it.code, it.name);
  area* bm = open_table(s, "billmst");
  area* bd = open_table(s, "billdata");
  ledger::number_key key;
  if (bd) {
    bd->clear_filter();
    key = ledger::shape_of(*bd, "idvrnum", "id_vr", "id_sr", "id_num");
  }
  for (const agent_row& agent : agents_of(s, r)) {
    if (!bm) break;
    table::place_kept kept(*bm, true);
    bm->clear_filter();
    decimal total;
    // The picture groups as 12,34,567.50 for 1234567.5. Seven whole digits are the most it holds;
    // a longer total prints as stars.
    auto sum_line = [&](const char* label) {
      return std::string(label) + picture(total, "99,99,999.99", true) + " |";
    };
    // Called before each bill and again before each item line, so a long bill can run over to a
    // new page. A bill's amount is added after its items, so a break among them carries forward
    // the bills before it and not the one being printed.
    auto full = [&] {
      if (!out.reached(50)) return;
      out.line(rule(80));
      out.line(sum_line("|                                          TOTAL C/F             |"));
      out.line(rule(80));
      hdr.write_with_title(out, r);
      // Replaces the 9 that write_with_title has just set, so pages of this report begin their
      // count at 11, here and at the first header.
      out.set_lines(11);
      out.line(sum_line("|                                          TOTAL B/F             |"));
      out.count();
    };
    long long sn = 0;
    for (const sale_bill& b : bills_in_order(*bm, agent.code, r)) {
      full();
      if (out.lines() == 0) {
        hdr.write_with_title(out, r);
        out.set_lines(11);
      }
      if (sn == 0) {
        out.line(codes.boldon + "  ( AGENT : " + base::alltrim(agent.name) + " )" + codes.boldoff);
        out.count();
      }
      out.line(bill_start(++sn, b, names) + picture(b.net, "99,99,999.99", true) + " |");
      if (r.com && bd) {
        decimal bags;
        bool any = false;
        each_line_of(*bd, key, b.key, [&](const std::string& icode, const decimal& q) {
          full();
          const auto it = item_names.find(icode);
          out.line(base::padr(
              "|    | " +
                  base::padr(
                      cut(it == item_names.end() ? std::string() : base::alltrim(it->second), 30),
                      30) +
                  " " + gst::str(q, 5, 0),
              44));
          out.count();
          bags += q;
          any = true;
        });
        // The bag total is left out when the bill had no live line or its quantities cancel out.
        // The rule after it is written in either case.
        if (any && !bags.is_zero()) out.put(std::string(5, ' ') + gst::str(bags, 5, 0));
        out.line(rule(80));
        out.count();
      }
      out.count();
      total += b.net;
    }
    if (!total.is_zero()) {
      out.line(rule(80));
      out.line(sum_line("|                                          TOTAL                 |"));
      out.line(rule(80));
      out.count(3);
    }
  }
  return finished(out, road, ctx);
}

std::filesystem::path agtrep5(table::session& s, const runtime::context& ctx,
                              const agent_text_request& r, bool discount) {
  const frame::text_codes codes = frame::codes_of(r.screen, true);
  const header hdr{
      ctx, codes,
      discount ? "Agent Sale Discount Report From : " : "Agent Sale Adjustment From : ", 80,
      discount
          ? "| Sn | Bill No.  Date       | Particulars                        | Discount    |"
          : "| Sn | Bill No.  Date       | Particulars                        | Adj. Amount |"};
  const frame::text_road road = adj_road("AGTADJ", 13);
  platform::text_report out;
  const auto names = account_names(s);
  area* bm = open_table(s, "billmst");
  for (const agent_row& agent : agents_of(s, r)) {
    if (!bm) break;
    table::place_kept kept(*bm, true);
    bm->clear_filter();
    decimal total;
    long long sn = 0;
    for (const sale_bill& b : bills_in_order(*bm, agent.code, r)) {
      // `discount` chooses which of the two amounts is listed, and the titles follow it. Bills
      // with 0 there are skipped before numbering, so the serials have no gaps.
      const decimal amt = discount ? b.dis : b.adj;
      if (amt.is_zero()) continue;
      // The total starts at 0 for each agent, so a break never comes just before an agent's first
      // bill. Setting the count to 0 lets the next test write the new header.
      if (out.reached(56) && !total.is_zero()) {
        out.line(rule(80));
        out.line("|                                          TOTAL  C/F            |" +
                 gst::str(total, 12, 2) + " |");
        out.line(rule(80));
        out.set_lines(0);
      }
      if (out.lines() == 0) hdr.write_with_title(out, r);
      if (sn == 0) {
        out.line(codes.boldon + "  ( AGENT : " + base::alltrim(agent.name) + " )" + codes.boldoff);
        out.count();
      }
      out.line(bill_start(++sn, b, names) + gst::str(amt, 12, 2) + " |");
      out.count();
      total += amt;
    }
    if (!total.is_zero()) {
      out.line(rule(80));
      out.line("|                                          TOTAL                 |" +
               gst::str(total, 12, 2) + " |");
      out.line(rule(80));
      out.count(3);
    }
  }
  return finished(out, road, ctx);
}

}  // namespace vemo::salesreports::agent
