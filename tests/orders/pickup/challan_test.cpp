// The item pickup report without windows: what is gathered into tmp and tmpbi,
// and CHALLAN.PRN byte by byte against files of tests/fixtures/pickup.
#include "orders/pickup/challan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gst/sales/cancel_bill.h"
#include "gst/sales/sale_year.h"
#include "platform/report_text.h"
#include "support/files.h"

namespace vemo::orders::pickup {
namespace {

using base::date;
using base::decimal;
using table::value;

// Fills a small year of bills, gathers the goods chosen by number, day, series or agent into tmp,
// and compares the rows or the printed report with what is expected. Gathering comes first in each
// test, since the report is made from tmp; the challan routine does both and writes the file as
// well. The list of bills goes to tmpbi only when it is asked for. The bills are spread over these
// two days out of number order, so that a choice by day and one by number give different rows.
const date d1(2024, 6, 3), d2(2024, 6, 4);

// Each test starts from the same items, accounts, bills and lines and adds its own where needed.
// The numbers 20 and above are not used here, so tests can take them without disturbing the sums.
class pickup : public ::testing::Test {
 protected:
  pickup() {
    auto& it = y.area("items");
    // Codes 0010 and 0012 share a name on purpose: they must stay two rows, and the order by name
    // must bring them together.
    it.append({{"item_code", "0010"}, {"item_desc", "COPPER WIRE"}, {"item_grpnm", "WIRES"}});
    it.append({{"item_code", "0011"}, {"item_desc", "ALUMINIUM ROD"}, {"item_grpnm", "RODS"}});
    it.append({{"item_code", "0012"}, {"item_desc", "COPPER WIRE"}, {"item_grpnm", "WIRES"}});
    // The blanks around GT ROAD check that the list of bills trims the parts of the address before
    // joining them.
    y.account("0100", "RAM TRADERS", {{"am_add1", " GT ROAD "}, {"am_add2", "JALANDHAR"}});
    y.account("0101", "SHAM & SONS");
    // Kind G, series blank: bills 9 to 13 over two days, two agents.
    bill("G", " ", 9, d1, "A1", "0100", 118);
    bill("G", " ", 10, d2, "A1", "0100", 200);
    bill("G", " ", 11, d2, "A2", "0101", 300);
    bill("G", " ", 12, d1, "A2", "0101", 400);
    bill("G", " ", 13, d2, "A1", "0100", 500);
    bill("G", "A", 10, d1, "A1", "0100", 600);  // series A
    bill("U", " ", 10, d2, "A1", "0100", 700);  // another kind
    line("G", " ", 9, d1, "0010", 100, "2", 20);
    line("G", " ", 10, d2, "0010", 100, "0.5", 5);
    line("G", " ", 10, d2, "0011", 50, "3", 150, 10, 5);  // less TD 10 and CD 5
    line("G", " ", 11, d2, "0010", 100, "0.5", 5);
    line("G", " ", 11, d2, "0010", 120, "1", 12);  // the same item at another MRP
    line("G", " ", 12, d1, "0012", 100, "4", 40);
    line("G", " ", 13, d2, "0011", 50, "1", 50);
    // Number 14 has a line and no bill, which shows how each kind of choice treats goods whose
    // header is not there.
    line("G", " ", 14, d2, "0011", 50, "7", 70);  // no header
    line("G", "A", 10, d1, "0010", 100, "9", 90);
    line("U", " ", 10, d2, "0010", 100, "8", 80);
  }

  void bill(const char* vr, const char* sr, long num, date d, const char* agent, const char* party,
            int net) {
    y.bill(
        vr, num, d,
        {{"im_sr", sr}, {"im_agcode", agent}, {"im_ccode", party}, {"im_net_amt", decimal(net)}});
  }
  // The quantity is given as text and parsed as a decimal, so 0.5 is held exactly. The deductions
  // td and cd default to none.
  void line(const char* vr, const char* sr, long num, date d, const char* code, int mrp,
            const char* qty, int amt, int td = 0, int cd = 0) {
    y.area("billdata")
        .append({{"id_vr", vr},
                 {"id_sr", sr},
                 {"id_num", value(static_cast<long long>(num))},
                 {"id_date", d},
                 {"id_icode", code},
                 {"id_mrp", decimal(mrp)},
                 {"id_qty", decimal::parse(qty)},
                 {"id_amt", decimal(amt)},
                 {"id_td", decimal(td)},
                 {"id_cd", decimal(cd)}});
  }
  // tmp's rows in codemrp order: "code mrp qty amt".
  std::vector<std::string> items() {
    // Quantities are shown without decimals, so a sum of 0.5 reads as 1 and one of 9.5 reads as
    // 10.
    std::vector<std::string> out;
    table::area& tmp = y.s->select("tmp");
    tmp.set_order("codemrp");
    for (tmp.go_top(); !tmp.eof(); tmp.skip())
      out.push_back(tmp.text("code") + " " + tmp.number("mrp").str(2) + " " +
                    tmp.number("qty").str(0) + " " + tmp.number("amt").str(2));
    return out;
  }
  std::vector<std::string> bills() {
    std::vector<std::string> out;
    table::area& bi = y.s->select("tmpbi");
    for (bi.go_top(); !bi.eof(); bi.skip())
      out.push_back(bi.number("sr").str(0) + " " + bi.text("bvr") + bi.text("bsr") +
                    bi.number("bno").str(0) + " " + bi.text("pname") + " / " + bi.text("add") +
                    " " + bi.number("bamt").str(2));
    return out;
  }

  gst::testing::sale_year y{"orders_pickup"};
};

// An empty series takes in every series, and an empty agent every agent. cho2 of 1 makes the
// number range count.
choices by_number(long from, long to, std::string srs = "", std::string agent = "") {
  choices c;
  c.pagtcd = std::move(agent);
  c.vr = "G";
  c.srs = std::move(srs);
  c.cho2 = 1;
  c.vfr = from;
  c.vto = to;
  return c;
}
// cho2 of 2 makes the day count, and the number range is left at its default.
choices by_date(date d, std::string srs = "", std::string agent = "") {
  choices c;
  c.vr = "G";
  c.srs = std::move(srs);
  c.cho2 = 2;
  c.bdt = d;
  c.pagtcd = std::move(agent);
  return c;
}

TEST_F(pickup, gathering) {
  struct kase {
    const char* what;
    choices c;
    std::vector<std::string> rows;
  };
  // In the first case 0010 at 100 adds 0.5, 0.5 and the 9 of series A to 10; rounding each line
  // first would give 11. For the second day 0011 gives 3 + 1 = 4, so the 7 of number 14 are left
  // out, while agent A1's range keeps them: 3 + 1 + 7 = 11, and 135 + 50 + 70 = 255.
  const std::vector<kase> cases = {
      // 0.5 + 0.5 of 0010 at 100 make 1; 0011 less TD and CD: 150 - 15.
      {"bill numbers 10 to 12 whatever their dates, every series",
       by_number(10, 12),
       {"0010 100.00 10 100.00", "0010 120.00 1 12.00", "0011 50.00 3 135.00",
        "0012 100.00 4 40.00"}},
      {"bill numbers of series A only", by_number(10, 12, "A"), {"0010 100.00 9 90.00"}},
      {"one number", by_number(11, 11), {"0010 100.00 1 5.00", "0010 120.00 1 12.00"}},
      {"the day's lines whatever their numbers",
       by_date(d1),
       {"0010 100.00 11 110.00", "0012 100.00 4 40.00"}},
      {"the day of series A", by_date(d1, "A"), {"0010 100.00 9 90.00"}},
      // Two lines of 0.5 give 1 (bills 10 and 11), whole once summed.
      {"halves summed exactly",
       by_date(d2),
       {"0010 100.00 1 10.00", "0010 120.00 1 12.00", "0011 50.00 4 185.00"}},
      // Agent A1: bills 10, 13 and A10 in; 11 and 12 (A2) out; 14 has no header and stays.
      {"an agent keeps the lines without a header",
       by_number(10, 14, "", "A1"),
       {"0010 100.00 10 95.00", "0011 50.00 11 255.00"}},
      {"no line", by_number(20, 30), {}},
  };
  for (const kase& k : cases) {
    // Each case gathers into the same table, so rows left from the case before would show up here.
    // With false as the last argument the list of bills stays empty.
    gather(*y.s, k.c, false);
    EXPECT_EQ(items(), k.rows) << k.what;
    EXPECT_EQ(y.s->select("tmpbi").reccount(), 0u) << k.what;
  }
}

// A live bill of 4 and a cancelled one of 6, of the blank series and of series A,
// by number and by day: the cancelled bill's goods and the bill itself are left out.
TEST_F(pickup, a_cancelled_bill_is_not_picked_up) {
  // A day with no other bills, so the choice by day finds just the four added here.
  const date d3(2024, 6, 5);
  for (const char* sr : {" ", "A"}) {
    bill("G", sr, 20, d3, "A1", "0100", 40);
    bill("G", sr, 21, d3, "A1", "0100", 60);
    line("G", sr, 20, d3, "0010", 100, "4", 40);
    line("G", sr, 21, d3, "0010", 100, "6", 60);
    gst::testing::cancel_stored_bill(*y.s, y.ctx, "G", sr, 21);
  }
  for (const std::string sr : {"", "A"})
    for (const choices& c : {by_number(20, 21, sr), by_date(d3, sr)}) {
      SCOPED_TRACE("series '" + sr + "' " + (c.cho2 == 1 ? "by number" : "by date"));
      gather(*y.s, c, true);
      // With every series, 4 + 4 = 8 remain; had the cancelled bills counted, it would be 20. One
      // series gives 4, and the list holds one live bill for each series.
      EXPECT_EQ(items(), std::vector<std::string>{sr.empty() ? "0010 100.00 8 80.00"
                                                             : "0010 100.00 4 40.00"});
      EXPECT_EQ(bills().size(), sr.empty() ? 2u : 1u);
    }
}

TEST_F(pickup, list_of_bills_in_the_order_met_without_the_missing_header) {
  gather(*y.s, by_date(d2), true);
  // The first number is a running one given in the order the bills are met. A blank series leaves
  // no gap in G10, and a party without an address leaves nothing after the slash.
  EXPECT_EQ(bills(), (std::vector<std::string>{"1 G10 RAM TRADERS / GT ROAD JALANDHAR 200.00",
                                               "2 G11 SHAM & SONS /  300.00",
                                               "3 G13 RAM TRADERS / GT ROAD JALANDHAR 500.00"}));
}

TEST_F(pickup, the_tables_keep_their_order_filter_and_row) {
  table::area& bm = y.area("billmst");
  data::set_order(bm, "imvrnum");
  bm.set_filter([](const table::area& a) { return a.text("im_vr") == "G"; });
  // Order, filter, row and selected table are all set to something particular before gathering, so
  // that a change to any of them would be noticed.
  bm.go_top();
  bm.skip(2);
  const uint32_t at = bm.recno();
  table::area& bd = y.area("billdata");
  bd.go_top();
  y.s->select("billmst");
  gather(*y.s, by_date(d2), true);
  EXPECT_EQ(y.s->current().alias(), "billmst");
  EXPECT_EQ(bm.recno(), at);
  EXPECT_EQ(bm.current_order()->name(), "imvrnum");
  // The filter is put to use rather than just looked at: in this order kind U comes after G, so
  // without the filter the last row would be U10.
  bm.go_bottom();
  EXPECT_EQ(bm.number("im_num").to_ll(), 13);  // the filter still leaves out kind U
  EXPECT_EQ(bm.text("im_vr"), "G");
  EXPECT_EQ(bd.recno(), 1u);
}

// The date is fixed, because the report is compared byte by byte with stored files.
heading company() {
  return {"ALPHA TRADERS", "12 MALL ROAD", "NEAR CLOCK TOWER", "LUDHIANA", date(2024, 6, 10)};
}

TEST_F(pickup, item_wise_puts_one_name_under_two_codes_side_by_side) {
  choices c = by_date(d1);
  gather(*y.s, c, false);
  table::area& tmp = y.s->select("tmp");
  // Only 0010 and 0012 have lines on this day and both are COPPER WIRE, so they come out as two
  // neighbouring rows, by code.
  tmp.set_order("iname");
  std::vector<std::string> order;
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) order.push_back(tmp.text("code"));
  EXPECT_EQ(order, (std::vector<std::string>{"0010", "0012"}));
}

TEST_F(pickup, one_page_against_its_fixture) {
  choices c = by_number(9, 13);
  c.bdt = date(2024, 6, 10);
  c.cho3 = 1;  // Group+Item: RODS before WIRES
  gather(*y.s, c, false);
  EXPECT_EQ(report_text(*y.s, c, company()), vemo::testing::fixture_bytes("pickup/one_page.prn"));
}

TEST_F(pickup, no_matching_line_against_its_fixture) {
  const choices c = by_number(20, 30);
  gather(*y.s, c, false);
  EXPECT_EQ(report_text(*y.s, c, company()), vemo::testing::fixture_bytes("pickup/empty.prn"));
}

// 27 items: the 27th opens page 2 after the carried-forward block, with the
// heading and the brought-forward line.
TEST_F(pickup, the_27th_item_opens_page_2) {
  // Item i has code 100 + i, quantity 1 and amount i, so after n items the totals are n and n(n +
  // 1) / 2: 351 after 26 and 378 after 27.
  auto& it = y.area("items");
  for (int i = 1; i <= 27; ++i) {
    char code[5];
    std::snprintf(code, sizeof code, "%04d", 100 + i);
    it.append({{"item_code", code}, {"item_desc", std::string("ITEM ") + code}});
    line("G", " ", 40, d1, code, 10, "1", i);
  }
  // Number 40 has no bill header; a choice by number without an agent still takes its lines.
  const choices c = by_number(40, 40);
  gather(*y.s, c, false);
  const std::string text = report_text(*y.s, c, company());
  // A full rule is 81 characters wide, with a bar at each end.
  const std::string rule = "|" + std::string(79, '-') + "|";
  // 351 = 1 + ... + 26.
  const std::string page_break =
      "\r\n|  26 |0126 | ITEM 0126                          |   10.00 |     1 |       26.00|"
      "\r\n|     |     |                                    |         |       |            |"
      "\r\n" +
      rule +
      "\r\n|                    TOTAL C/F                    |        |    26 |      351.00|"
      "\r\n" +
      rule + "\f\r\n                                 ALPHA TRADERS";
  EXPECT_NE(text.find(page_break), std::string::npos);
  const std::string page2 =
      "\r\n|-------------------------------------------------------------------------------|"
      "\r\n|                            TOTAL B/F            |        |    26 |      351.00|"
      "\r\n|  27 |0127 | ITEM 0127                          |   10.00 |     1 |       27.00|";
  EXPECT_NE(text.find(page2), std::string::npos);
  // One form feed parts the two pages and the other closes the report.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
  EXPECT_NE(
      text.find("|                            TOTAL                |        |    27 |      378.00|"
                "\r\n" +
                rule + "\r\nAmount :       378.00\f"),
      std::string::npos);
  EXPECT_EQ(text.size() - text.rfind('\f'), 1u);  // the form feed ends the file
}

TEST_F(pickup, the_routine_writes_the_file_and_loads_its_lines) {
  const auto file = y.program / "CHALLAN.PRN";
  const choices c = by_number(9, 14);
  challan(*y.s, c, company(), true, file);
  const std::string bytes = vemo::testing::file_bytes(file);
  // The report is made a second time from the tmp that the routine filled, so the routine must
  // leave those rows in place.
  EXPECT_EQ(bytes, report_text(*y.s, c, company()));
  const std::vector<std::string> lines = platform::read_report_lines(file.string());
  // Both tables receive the lines of the file, and each is read through its first column, whatever
  // that is called. Trailing blanks are cut on both sides, since they do not count in this
  // comparison.
  for (const char* alias : {"cb", "viewbill"}) {
    table::area& a = y.s->select(alias);
    std::vector<std::string> got;
    for (a.go_top(); !a.eof(); a.skip())
      got.push_back(a.text(a.layout()[0].name, table::trimmed::right));
    std::vector<std::string> want;
    for (const std::string& l : lines) want.push_back(base::rtrim(l));
    EXPECT_EQ(got, want) << alias;
  }
  EXPECT_EQ(y.s->select("tmpbi").reccount(), 6u);  // 9, 10, A10, 11, 12, 13
}

// The older bill form's report: the time line under the range, 52 items a page.
style older() {
  // With one line for an item instead of two, a page holds 52 items where the usual style holds
  // 26.
  style st;
  st.lines_per_item = 1;
  st.time_line = true;
  return st;
}
heading timed() {
  // The time is fixed for the same reason as the date: it is printed, and the output has to match
  // a stored file.
  heading h = company();
  h.time = "10:20:30";
  return h;
}

TEST_F(pickup, older_style_one_page_and_empty_against_their_fixtures) {
  choices c = by_number(9, 13);
  c.bdt = date(2024, 6, 10);
  gather(*y.s, c, false);
  EXPECT_EQ(report_text(*y.s, c, timed(), older()), vemo::testing::fixture_bytes("pickup/older_one_page.prn"));
  // 0 to 0 counts nothing: no heading, only the closing lines.
  const choices none = by_number(0, 0);
  gather(*y.s, none, false);
  // The same file serves the usual style, so with nothing gathered both styles print the same
  // bytes, without the time line.
  EXPECT_EQ(report_text(*y.s, none, timed(), older()), vemo::testing::fixture_bytes("pickup/empty.prn"));
}

TEST_F(pickup, older_style_puts_52_items_on_page_1_and_the_53rd_on_page_2) {
  auto& it = y.area("items");
  // One item more than a page holds, so the 53rd must open page 2. The amounts carried forward are
  // 52 times 53 / 2 = 1378.
  for (int i = 1; i <= 53; ++i) {
    char code[5];
    std::snprintf(code, sizeof code, "%04d", 100 + i);
    it.append({{"item_code", code}, {"item_desc", std::string("ITEM ") + code}});
    line("G", " ", 40, d1, code, 10, "1", i);
  }
  const choices c = by_number(40, 40);
  gather(*y.s, c, false);
  const std::string text = report_text(*y.s, c, timed(), older());
  const std::string rule = "|" + std::string(79, '-') + "|";
  // 1378 = 1 + ... + 52.
  EXPECT_NE(text.find("\r\n|  52 |0152 | ITEM 0152                          |   10.00 |     1 |       52.00|"
                      "\r\n|     |     |                                    |         |       |            |"
                      "\r\n" + rule +
                      "\r\n|                    TOTAL C/F                    |        |    52 |     1378.00|"),
            std::string::npos);
  EXPECT_NE(text.find("\r\n            Bill From : G From     0 TO     0  Time 10:20:30"
                      "\r\n" + rule),
            std::string::npos);
  // The sum brought forward stands right above item 53, equal to the one carried off page 1.
  EXPECT_NE(text.find("|                            TOTAL B/F            |        |    52 |     1378.00|"
                      "\r\n|  53 |0153 | ITEM 0153"),
            std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
}

TEST_F(pickup, older_style_leaves_billmst_on_the_kind_and_series) {
  style st = older();
  // Turns off the rule that billmst is left as it was found: the caller now gets the table placed
  // on the kind chosen and the series in invsr.
  st.leave_billmst = true;
  st.invsr = "A";
  challan(*y.s, by_date(d1), timed(), false, y.program / "CHALLAN.PRN", st);
  // Looked up with find and not with select, so the check does not change which table is current.
  table::area& bm = *y.s->find("billmst");
  ASSERT_FALSE(bm.eof());
  EXPECT_EQ(bm.text("im_vr") + bm.text("im_sr") + bm.number("im_num").str(0), "GA10");
  // Of all the bills only A10 is of kind G and series A, so it is the one left visible, although
  // the report itself covered every series of that day.
  EXPECT_EQ(bm.count_visible(), 1u);
}

}  // namespace
}  // namespace vemo::orders::pickup
