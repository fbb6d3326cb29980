// The sales analyses on two years copied from the template: a line finds its
// own header, a cancelled bill, note or line is no sale in any analysis, the
// agent reports' bill lines by the whole key with series on and off, and one
// previous-year pass with one selection for both years.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "book_years.h"
#include "salesreports/agent/bill_lines.h"
#include "salesreports/agent/text_reports.h"
#include "salesreports/analysis/profit.h"
#include "salesreports/frame/lines.h"
#include "salesreports/sale/exmpsale.h"
#include "salesreports/sale/itmlist.h"
#include "salesreports/sale/itmslpr.h"

namespace vemo::salesreports {
namespace {

using base::decimal;
using table::value;
using vemo::testing::book_years;
using year_of = book_years::year_of;

decimal d(const char* t) { return decimal::parse(t); }
// Compares amounts by value: the expected figures can be written as plain "300" whatever number of
// decimals the sum carries.
std::string N(const decimal& x) { return x.normalized().str(); }

// A bill header and its lines: {item, qty, amount, line cancelled}.
struct line_of {
  const char* item;
  const char* qty;
  const char* amt;
  bool cancelled = false;
};
// Writes one header and then its lines. The table name decides the line table: srmst goes with
// srdata, anything else with billdata. Fields in more are added to the header only, and an empty
// list of lines leaves a header alone.
void bill(book_years& y, year_of w, const char* table, const char* vr, const char* sr, long num,
          base::date on, const char* party, bool cancelled, std::vector<line_of> lines,
          table::changes more = {}) {
  const bool note = std::string(table) == "srmst";
  table::changes h = {{"im_vr", value(vr)},
                      {"im_num", value(static_cast<long long>(num))},
                      {"im_date", value(on)},
                      {"im_ccode", value(party)},
                      {"im_cancel", value(cancelled ? "Y" : "")}};
  // Notes are written without a series in header and lines, so for srmst the sr argument has no
  // effect.
  if (!note) h.push_back({"im_sr", value(sr)});
  h.insert(h.end(), more.begin(), more.end());
  y.add(w, table, h);
  for (const line_of& l : lines) {
    // A cancelled header marks its lines too, but a cancelled line leaves the header live. Bill 3
    // below uses this: its line of 4 carries "Y", while its line of 1 and its header stay blank.
    table::changes c = {
        {"id_vr", value(vr)},        {"id_num", value(static_cast<long long>(num))},
        {"id_date", value(on)},      {"id_ccode", value(party)},
        {"id_icode", value(l.item)}, {"id_qty", value(d(l.qty))},
        {"id_amt", value(d(l.amt))}, {"id_cancel", value(cancelled || l.cancelled ? "Y" : "")}};
    if (!note) c.push_back({"id_sr", value(sr)});
    y.add(w, note ? "srdata" : "billdata", c);
  }
}

// A year of one item: a live bill, a cancelled bill, a live bill with a
// cancelled line, a live note and a cancelled note. Live: 3 sold for 300.00,
// 1 returned for 100.00.
void one_item_year(book_years& y, year_of w) {
  y.add(w, "items",
        {{"item_code", value("0012")},
         {"item_desc", value("MUSTARD OIL")},
         {"item_grpcd", value("G2")}});
  y.add(w, "grp_mst", {{"group_code", value("G2")}, {"group_name", value("OILS")}});
  y.add(w, "actmst", {{"am_code", value("0101")}, {"am_name", value("RAM")}});
  y.add(w, "agtmst", {{"agt_code", value("A1")}, {"agt_name", value("MOHAN")}});
  // Header fields shared by the three bills. The net amount is 100 on each whatever its lines add
  // up to, so a total taken from headers (100 + 100 = 200 for the live bills) differs from one
  // taken from lines (200 + 100 = 300).
  const table::changes sold = {
      {"im_sltype", value("EX")}, {"im_agcode", value("A1")}, {"im_net_amt", value(d("100"))}};
  // The quantities are chosen so that a wrong total tells its cause. The live lines give 2 + 1 =
  // 3; counting bill 2 as well would give 6, and counting the cancelled line of bill 3 would give
  // 7.
  bill(y, w, "billmst", "S", " ", 1, y.D(w, 5, 1), "0101", false, {{"0012", "2", "200"}}, sold);
  bill(y, w, "billmst", "S", " ", 2, y.D(w, 5, 2), "0101", true, {{"0012", "3", "300"}}, sold);
  bill(y, w, "billmst", "S", " ", 3, y.D(w, 5, 3), "0101", false,
       {{"0012", "4", "400", true}, {"0012", "1", "100"}}, sold);
  bill(y, w, "srmst", "C", " ", 1, y.D(w, 6, 1), "0101", false, {{"0012", "1", "100"}});
  // If this cancelled note were deducted too, the net quantity would be 3 - 1 - 5 = -3 instead of
  // 2.
  bill(y, w, "srmst", "C", " ", 2, y.D(w, 6, 2), "0101", true, {{"0012", "5", "500"}});
}

// Two headers share kind G and number 5: a cancelled one with a blank series for 0101 and a live
// one of series A for 0102. The party code of the header found shows which one was picked.
TEST(live_sales, a_line_finds_the_header_of_its_own_series_first) {
  book_years y("live_hdr");
  bill(y, year_of::now, "billmst", "G", " ", 5, y.D(year_of::now, 5, 1), "0101", true, {});
  bill(y, year_of::now, "billmst", "G", "A", 5, y.D(year_of::now, 5, 1), "0102", false, {});
  // The flag separates the two lookups. With false, a line whose series has no header falls back
  // to the first header of its kind and number; with true it finds none. Both prefer the line's
  // own series where it exists.
  frame::headers by_number(y.area("billmst"), false), by_key(y.area("billmst"), true);
  struct {
    const char* sr;
    long num;
    const char* without_series;  // party of the header found; "" none
    const char* with_series;
  } cases[] = {
      {"", 5, "0101", "0101"},
      {"A", 5, "0102", "0102"},  // not the cancelled header of another series
      {"B", 5, "0101", ""},      // no header of its series: the first of the number
      {"", 6, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sr) + std::to_string(c.num));
    frame::sale_line l;
    l.vr = "G";
    l.sr = c.sr;
    l.num = c.num;
    // Runs both lookups against their own expected party. A null header is turned into an empty
    // string, which is how the table writes "none".
    for (auto [h, want] :
         {std::pair{by_number.of(l), c.without_series}, std::pair{by_key.of(l), c.with_series}})
      EXPECT_EQ(h ? h->ccode : std::string(), want);
  }
}

// Each entry runs one report and reduces its rows to a total quantity and amount, so reports with
// different row types share one check. Those that deduct returns expect 3 - 1 = 2 and 300 - 100 =
// 200; the others expect the sales alone, 3 and 300.
TEST(live_sales, a_cancelled_bill_note_or_line_is_no_sale_in_any_analysis) {
  book_years y("live_cancel");
  one_item_year(y, year_of::now);
  const base::date from = y.D(year_of::now, 4, 1), to = y.D(year_of::now, 12, 31);
  struct {
    const char* report;
    std::function<std::pair<decimal, decimal>()> run;  // quantity and amount
    const char* qty;
    const char* amt;
  } cases[] = {
      {"itmlist item-wise, less returns",
       [&] {
         sale::itmlist_request r;
         r.dt = from;
         r.dt1 = to;
         sale::itmlist_rows rows;
         sale::itmlist_pass(*y.s, r, rows);
         std::pair<decimal, decimal> t;
         for (const auto& w : rows.rows()) t = {t.first + w.itemqty, t.second + w.itemamt};
         return t;
       },
       "2", "200"},
      {"itmlist party-wise, less returns",
       [&] {
         sale::itmlist_request r;
         r.dt = from;
         r.dt1 = to;
         // Grouping by party spreads the same lines over other rows, so the totals must equal
         // those of the item-wise run.
         r.by = sale::grouping::party;
         sale::itmlist_rows rows;
         sale::itmlist_pass(*y.s, r, rows);
         std::pair<decimal, decimal> t;
         for (const auto& w : rows.rows()) t = {t.first + w.itemqty, t.second + w.itemamt};
         return t;
       },
       "2", "200"},
      {"exmpsale",
       [&] {
         // This report hands back a table, not a vector, so its rows are walked from the top and
         // summed by field name. "EX" is the sale type that one_item_year puts on its bills.
         table::area& t = sale::exmpsale_report(*y.s, from, to, "EX");
         std::pair<decimal, decimal> sum;
         for (t.go_top(); !t.eof(); t.skip())
           sum = {sum.first + t.number("iqty"), sum.second + t.number("samt")};
         return sum;
       },
       "3", "300"},
      {"itmslpr",
       [&] {
         std::vector<sale::itmslpr_row> rows;
         sale::itmslpr_pass(*y.s, {from, to, false, ""}, rows);
         std::pair<decimal, decimal> t;
         for (const auto& w : rows) t = {t.first + w.qty, t.second + w.amount};
         return t;
       },
       "3", "300"},
      {"pfrep",
       [&] {
         table::area& t = analysis::pfrep_report(*y.s, {from, to, ""});
         std::pair<decimal, decimal> sum;
         for (t.go_top(); !t.eof(); t.skip())
           sum = {sum.first + t.number("iqty"), sum.second + t.number("samt")};
         return sum;
       },
       "3", "300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    // No table left open by the fixture or by the report before it carries over into the next one.
    y.s->close_all();
    const auto [qty, amt] = c.run();
    EXPECT_EQ(N(qty), c.qty);
    EXPECT_EQ(N(amt), c.amt);
  }
}

TEST(live_sales, the_agent_sale_report_lists_no_cancelled_bill) {
  book_years y("live_agtsale");
  one_item_year(y, year_of::now);
  agent::agent_text_request r;
  r.fdt = y.D(year_of::now, 4, 1);
  r.tdt = y.D(year_of::now, 12, 31);
  r.com = true;
  y.s->close_all();
  // The report returns the name of the text file it wrote, and the checks work on that file's
  // contents.
  std::ifstream in(agent::agtrep4(*y.s, y.ctx, r));
  // Reads the whole file, blanks and line ends included, since the searches below depend on exact
  // spacing. The extra parentheses around the first argument keep the line from being parsed as a
  // function declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The bill number is right-aligned after its kind, hence the five blanks. The text is printed on
  // failure to show the layout actually written.
  EXPECT_NE(text.find("S     1"), std::string::npos) << text;
  EXPECT_NE(text.find("S     3"), std::string::npos);
  EXPECT_EQ(text.find("S     2"), std::string::npos);  // the cancelled bill
  EXPECT_NE(text.find("200.00"), std::string::npos);   // the total of the two live bills
}

TEST(live_sales, a_bill_s_lines_are_found_by_its_whole_key_with_series_off_and_on) {
  for (bool series : {false, true}) {
    SCOPED_TRACE(series ? "series on" : "series off");
    // A folder name of its own for each mode keeps the two runs' tables apart.
    book_years y(series ? "live_lines_on" : "live_lines_off");
    bill(y, year_of::now, "billmst", "G", " ", 1, y.D(year_of::now, 5, 1), "0101", false,
         {{"0012", "13", "130"}});
    bill(y, year_of::now, "billmst", "G", "A", 1, y.D(year_of::now, 5, 1), "0101", false,
         {{"0012", "5", "50"}, {"0012", "7", "70", true}});
    // The setting is changed after the bills are written, so both modes read the same records.
    if (series) y.series_on(year_of::now);
    agent::bill_lines lines(*y.s);
    // The wanted keys are collected first, then read in one pass by read(); only after that does
    // of() have lines to give.
    lines.want("G", "", 1);
    lines.want("G", "A", 1);
    lines.read();
    // The quantities 13, 5 and 7 expose a mix-up: joining the two series would give 18, and
    // keeping the cancelled line of series A would give 12.
    auto qty = [&](const char* sr) {
      decimal q;
      for (const auto& l : lines.of("G", sr, 1)) q += l.qty;
      return N(q);
    };
    EXPECT_EQ(qty(""), "13");
    EXPECT_EQ(qty("A"), "5");  // its cancelled line left out
  }
}

}  // namespace
}  // namespace vemo::salesreports
