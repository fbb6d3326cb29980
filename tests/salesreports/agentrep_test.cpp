// The agent commission and agent sale reports over a fixture year against
// plain recomputes over its bills, as tables of their edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "agent_year.h"
#include "base/text.h"
#include "data/schema/year_tags.h"
#include "data/upkeep/indexing.h"
#include "salesreports/agent/agentrep.h"
#include "salesreports/agent/bill_lines.h"
#include "salesreports/agent/unlink.h"

namespace vemo::salesreports::agent {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;

// Trailing zeros are dropped, so 250.00 from a table and 250 from a recompute read the same.
std::string n(const decimal& d) { return d.normalized().str(); }

void fixture(agent_year& y) {
  y.agent_of({"0001", "RAMESH", sd("1")});
  y.agent_of({"0002", "ANIL", sd("0.5")});
  // A code that starts with a letter has the value 0, as 0000 has, so the agent list leaves out
  // both and the commission report passes over this agent's bill. The agent sale does not look at
  // the value and keeps A001.
  y.agent_of({"A001", "ZED BY LETTER", sd("2")});
  y.agent_of({"0000", "NOBODY", sd("9")});
  // The cash account. The commission report names its bills by the buyer's texts on the bill, the
  // agent sale by this account. The blank towns and states in the accounts after it check how
  // party names are put together.
  y.account_of({"0001", "CASH", "AGRA", ""});
  y.account_of({"0101", "BHOLA", "AGRA", "UP"});
  y.account_of({"0102", "CHAND", "", "MP"});
  y.account_of({"0103", "DEEPAK", "KANPUR", ""});
  y.ware("I001", "WHEAT BAG", "G1", "GRAIN");
  y.ware("I002", "RICE BAG", "G1", "GRAIN");
  // The bill's own 2.5 %; a line of a missing item.
  y.bill({"G",
          "",
          "0001",
          "0101",
          "",
          15,
          date(2024, 6, 2),
          sd("10000"),
          sd("11800"),
          sd("2.5"),
          "",
          "",
          "",
          {{"I001", sd("100"), sd("90"), sd("9000")}, {"I999", sd("20"), sd("50"), sd("1000")}}});
  // Kind B before G in reading order though dated later; the agent's 1 %.
  y.bill({"B",
          "",
          "0001",
          "0103",
          "",
          3,
          date(2024, 6, 5),
          sd("10000"),
          sd("11800"),
          sd("0"),
          "",
          "",
          "",
          {{"I002", sd("10"), sd("1000"), sd("10000")}}});
  // Cancelled: its 700 would otherwise add a row under RAMESH and raise BHOLA's sale.
  y.bill({"G",
          "",
          "0001",
          "0101",
          "Y",
          16,
          date(2024, 6, 3),
          sd("700"),
          sd("826"),
          sd("0"),
          "",
          "",
          "",
          {}});
  // 120 bags at 0.5 a bag, whatever the bill's own rate.
  y.bill({"S",
          "",
          "0002",
          "0102",
          "",
          4,
          date(2024, 7, 1),
          sd("500"),
          sd("590"),
          sd("3"),
          "",
          "",
          "",
          {{"I001", sd("70"), sd("5"), sd("350")}, {"I002", sd("50"), sd("3"), sd("150")}}});
  y.bill({"C",
          "",
          "0002",
          "0001",
          "",
          7,
          date(2024, 7, 2),
          sd("200"),
          sd("236"),
          sd("0"),
          "RAJU",
          "MAIN ROAD",
          "AGRA",
          {}});
  y.bill({"S",
          "",
          "A001",
          "0101",
          "",
          9,
          date(2024, 8, 1),
          sd("300"),
          sd("354"),
          sd("0"),
          "",
          "",
          "",
          {}});
  // A party whose bills under the agent come to 0.
  y.bill({"S",
          "",
          "0002",
          "0103",
          "",
          10,
          date(2024, 8, 2),
          sd("400"),
          sd("472"),
          sd("0"),
          "",
          "",
          "",
          {}});
  // The mirror of bill 10: the agent sale nets the two to 0 and drops the party, while the
  // commission report lists both, at 2 and -2.
  y.bill({"S",
          "",
          "0002",
          "0103",
          "",
          11,
          date(2024, 8, 3),
          sd("-400"),
          sd("-472"),
          sd("0"),
          "",
          "",
          "",
          {}});
  // Dated on the last day of the period, which both reports must still take in.
  y.bill({"S",
          "",
          "0001",
          "0102",
          "",
          12,
          date(2025, 3, 31),
          sd("100"),
          sd("118"),
          sd("0"),
          "",
          "",
          "",
          {}});
}

// code|srn|bdt|vr|num|pname|bamt|commrt|commamt|desc of each row.
std::vector<std::string> rows(agent_year& y) {
  std::vector<std::string> out;
  // tmpcomm is filled by the report, so this is called after the report has run. The text in desc
  // is trimmed on the right alone: the row of a missing item starts with 25 blanks that must be
  // kept.
  table::area& a = *y.s->find("tmpcomm");
  for (a.go_top(); !a.eof(); a.skip())
    out.push_back(a.text("code") + "|" + n(a.number("srn")) + "|" + a.day("bdt").ymd() + "|" +
                  a.text("vr") + "|" + n(a.number("num")) + "|" + a.text("pname") + "|" +
                  n(a.number("bamt")) + "|" + n(a.number("commrt")) + "|" + n(a.number("commamt")) +
                  "|" + a.text("desc", table::trimmed::right));
  return out;
}

// qty, rate and amt come already padded to 6, 7 and 10 characters, matching the widths in
// recompute.
std::string detail(const std::string& item, const char* qty, const char* rate, const char* amt) {
  return base::padr(item, 25) + " | " + qty + " | " + rate + " |" + amt;
}

// The commission report by a plain loop over the fixture's bills.
std::vector<std::string> recompute(const agent_year& y, const agentrep_request& r,
                                   const std::vector<std::string>& marked) {
  std::vector<agent_year::agent> agents;
  for (const auto& a : y.agents)
    if (decimal::val(a.code).sign() != 0) agents.push_back(a);
  // By name, which puts ANIL with code 0002 ahead of RAMESH with 0001.
  std::stable_sort(agents.begin(), agents.end(), [](auto& a, auto& b) { return a.name < b.name; });
  // A bill and its item lines move as one through the last sort, so the items stay below their
  // bill.
  struct row {
    std::string agent;
    date d;
    std::string vr;
    std::vector<std::string> lines;
  };
  std::vector<row> out;
  for (const auto& a : agents) {
    if (r.selected && std::find(marked.begin(), marked.end(), a.code) == marked.end()) continue;
    std::vector<agent_year::bill_head> bs;
    for (const auto& b : y.bills)
      if (b.agent == a.code && b.cancel != "Y" && !(b.date < r.from) && !(r.to < b.date))
        bs.push_back(b);
    // Serials are given in order of kind and number, before the rows are put in date order. For
    // RAMESH that is B 3, G 15, S 12, so G 15 has serial 2 and yet is listed first for its earlier
    // date.
    std::stable_sort(bs.begin(), bs.end(),
                     [](auto& p, auto& q) { return p.vr != q.vr ? p.vr < q.vr : p.num < q.num; });
    long srn = 0;
    for (const auto& b : bs) {
      std::string party;
      // A cash bill takes the buyer's name and address from the bill itself. For other parties a
      // blank town leaves a trailing space, which the rtrim below removes.
      if (b.ccode == "0001") {
        party = b.pty + " " + b.ad1 + " " + b.ad2;
      } else {
        for (const auto& c : y.accounts)
          if (c.code == b.ccode) party = c.name + " " + c.town;
      }
      decimal bamt, rate, comm;
      // By quantity the agent's figure is money per bag and the bill's own rate is ignored: 120
      // bags at 0.5 give 60.
      if (r.on == basis::bill_qty) {
        for (const auto& l : b.lines) bamt += l.qty;
        rate = a.intt;
        comm = base::round(bamt * rate, 2);
      } else {
        bamt = r.on == basis::bill_amount ? b.net : b.txb;
        // By amount the figure is a percentage, and the bill's own rate goes before the agent's
        // unless it is 0: 10000 at 2.5 gives 250, where the agent's 1 would give 100. The division
        // keeps ten places, which leaves the rounding to two places to the end.
        rate = b.agtcom.sign() ? b.agtcom : a.intt;
        comm = base::round((bamt * rate).div(decimal(100), 10), 2);
      }
      row x{a.name, b.date, b.vr + b.sr, {}};
      x.lines.push_back(a.code + "|" + std::to_string(++srn) + "|" + b.date.ymd() + "|" + b.vr +
                        b.sr + "|" + std::to_string(b.num) + "|" + base::rtrim(party) + "|" +
                        n(bamt) + "|" + n(rate) + "|" + n(comm) + "|");
      // Item rows have serial 0, no party and zero amounts, with the figures inside the text. A
      // line whose item is missing keeps its row with a blank name, as I999 does under G 15, and
      // its 20 bags still count.
      if (r.item_detail)
        for (const auto& l : b.lines) {
          std::string item;
          // These names repeat the ware calls in fixture, so a new item used on a bill there needs
          // a pair here.
          for (const auto& c : {std::pair{"I001", "WHEAT BAG"}, std::pair{"I002", "RICE BAG"}})
            if (l.icode == c.first) item = c.second;
          x.lines.push_back(a.code + "|0|" + b.date.ymd() + "|" + b.vr + b.sr + "|0||0|0|0|" +
                            base::padr(item, 25) + " | " + base::padl(l.qty.str(2), 6) + " | " +
                            base::padl(l.rate.str(2), 7) + " |" + base::padl(l.amt.str(2), 10));
        }
      out.push_back(std::move(x));
    }
  }
  // The sort is stable, so bills of one agent, date and kind stay in the number order of the sort
  // above.
  std::stable_sort(out.begin(), out.end(), [](auto& p, auto& q) {
    if (p.agent != q.agent) return p.agent < q.agent;
    if (p.d != q.d) return p.d < q.d;
    return p.vr < q.vr;
  });
  std::vector<std::string> lines;
  for (auto& x : out)
    for (auto& l : x.lines) lines.push_back(l);
  return lines;
}

// Needs tmpagt from agent_list, so that call comes first. Rows not named are set to blank as well,
// which clears marks from an earlier call.
void mark(agent_year& y, const std::vector<std::string>& codes) {
  table::area& a = *y.s->find("tmpagt");
  for (a.go_top(); !a.eof(); a.skip())
    a.replace(
        "sel",
        value(std::find(codes.begin(), codes.end(), a.text("agt_code")) != codes.end() ? "Y" : ""));
}

TEST(agentrep, the_agent_list_leaves_out_agents_of_value_0) {
  agent_year y("agentrep_list");
  fixture(y);
  table::area& a = agent_list(*y.s);
  std::vector<std::string> got;
  for (a.go_top(); !a.eof(); a.skip()) got.push_back(a.text("agt_code") + " " + a.text("agt_name"));
  EXPECT_EQ(got, (std::vector<std::string>{"0002 ANIL", "0001 RAMESH"}));
}

TEST(agentrep, equals_the_recompute) {
  const date F(2024, 4, 1), T(2025, 3, 31);
  // The request goes by position: from, to, whether just the marked agents count, the basis, and
  // whether item rows are wanted.
  struct {
    const char* what;
    agentrep_request r;
    std::vector<std::string> marked, rows;
  } cases[] = {
      {"sale amount: 2.5 % and 1 % of 10,000.00; G 15 listed first by date but serial 2; cancelled "
       "and letter "
       "agents out; the cash bill with the buyer written on it",
       {F, T, false, basis::sale_amount, false},
       {},
       {"0002|2|20240701|S|4|CHAND|500|3|15|", "0002|1|20240702|C|7|RAJU MAIN ROAD AGRA|200|0.5|1|",
        "0002|3|20240802|S|10|DEEPAK KANPUR|400|0.5|2|",
        "0002|4|20240803|S|11|DEEPAK KANPUR|-400|0.5|-2|",
        "0001|2|20240602|G|15|BHOLA AGRA|10000|2.5|250|",
        "0001|1|20240605|B|3|DEEPAK KANPUR|10000|1|100|", "0001|3|20250331|S|12|CHAND|100|1|1|"}},
      {"on the bill quantity: 120 bags at 0.5 give 60.00; the item rows under each bill",
       {F, date(2024, 7, 1), false, basis::bill_qty, true},
       {},
       {"0002|1|20240701|S|4|CHAND|120|0.5|60|",
        "0002|0|20240701|S|0||0|0|0|" + detail("WHEAT BAG", " 70.00", "   5.00", "    350.00"),
        "0002|0|20240701|S|0||0|0|0|" + detail("RICE BAG", " 50.00", "   3.00", "    150.00"),
        "0001|2|20240602|G|15|BHOLA AGRA|120|1|120|",
        "0001|0|20240602|G|0||0|0|0|" + detail("WHEAT BAG", "100.00", "  90.00", "   9000.00"),
        "0001|0|20240602|G|0||0|0|0|" + detail("", " 20.00", "  50.00", "   1000.00"),
        "0001|1|20240605|B|3|DEEPAK KANPUR|10|1|10|",
        "0001|0|20240605|B|0||0|0|0|" + detail("RICE BAG", " 10.00", "1000.00", "  10000.00")}},
      {"the bill amount of the marked agent",
       {F, T, true, basis::bill_amount, false},
       {"0001"},
       {"0001|2|20240602|G|15|BHOLA AGRA|11800|2.5|295|",
        "0001|1|20240605|B|3|DEEPAK KANPUR|11800|1|118|",
        "0001|3|20250331|S|12|CHAND|118|1|1.18|"}},
  };
  for (const auto& c : cases) {
    agent_year y("agentrep");
    fixture(y);
    agent_list(*y.s);
    mark(y, c.marked);
    agent_commission(*y.s, c.r);
    const auto got = rows(y);
    // Checked twice: the recompute follows the rule, and the literal rows catch a mistake made
    // alike in the report and the recompute.
    EXPECT_EQ(got, recompute(y, c.r, c.marked)) << c.what;
    EXPECT_EQ(got, c.rows) << c.what;
  }
}

// In a company with series the line tag runs by kind, number and date alone, so
// the lines of two bills of one number can come in turn: each bill keeps its own,
// in stored order.
TEST(agentrep, the_lines_of_two_series_read_in_turn_stay_with_their_bill) {
  agent_year y("agent_lines");
  // The lines share kind, number and date, so the series alone tells the two bills apart.
  auto line = [](const char* sr, const char* icode) {
    return table::changes{{"id_vr", value("G")},      {"id_sr", value(sr)},
                          {"id_num", value(7LL)},     {"id_date", value(date(2024, 6, 2))},
                          {"id_icode", value(icode)}, {"id_qty", value(decimal(1))}};
  };
  stock_year::rows(*y.s, "billdata",
                   {line("A", "I001"), line("B", "I002"), line("A", "I003"), line("B", "I004")});
  // The tags are rebuilt on the file by its path, so the session closes its areas first.
  y.s->close_all();
  std::vector<table::tag_def> tags;
  auto any = [](std::string_view) { return true; };
  for (const auto& t : data::tags_for("billdata", true, any, any))
    if (t.name == "idvrnum" || t.name == "idvrnumdt") tags.push_back(t);
  // If a tag were renamed, the loop would quietly find fewer, and the rebuild below would not give
  // the order under test.
  ASSERT_EQ(tags.size(), 2u);
  data::rebuild_tags(table::disk(), (y.year / "billdata.dbf").string(), tags);
  bill_lines lines(*y.s);
  // The bills are asked for out of order and then read in one go. C is asked for but has no lines,
  // D is not asked for; both come back empty.
  lines.want("G", "B", 7);
  lines.want("G", "A", 7);
  lines.want("G", "C", 7);
  lines.read();
  auto codes = [&](const char* sr) {
    std::string out;
    for (const bill_line& l : lines.of("G", sr, 7)) out += l.icode + " ";
    return out;
  };
  EXPECT_EQ(codes("A"), "I001 I003 ");
  EXPECT_EQ(codes("B"), "I002 I004 ");
  EXPECT_EQ(codes("C"), "");
  EXPECT_EQ(codes("D"), "");
}

// agent|srn|pname|bamt of each row of the agent sale.
std::vector<std::string> sale_rows(agent_year& y) {
  std::vector<std::string> out;
  table::area& a = *y.s->find("tmpcomm");
  for (a.go_top(); !a.eof(); a.skip())
    out.push_back(a.text("code") + "|" + n(a.number("srn")) + "|" + a.text("pname") + "|" +
                  n(a.number("bamt")));
  return out;
}

std::vector<std::string> sale_recompute(const agent_year& y, const agtsale_request& r) {
  // Unlike the commission recompute, this takes agents whatever the value of their code. NOBODY
  // still gives no row, having no bills.
  auto agents = y.agents;
  std::stable_sort(agents.begin(), agents.end(), [](auto& a, auto& b) { return a.name < b.name; });
  auto accounts = y.accounts;
  std::stable_sort(accounts.begin(), accounts.end(),
                   [](auto& a, auto& b) { return a.name < b.name; });
  std::vector<std::string> out;
  for (const auto& a : agents) {
    if (r.selected && a.code != r.agtcode) continue;
    long srn = 0;
    for (const auto& c : accounts) {
      decimal t;
      for (const auto& b : y.bills)
        if (b.agent == a.code && b.ccode == c.code && b.cancel != "Y" && !(b.date < r.from) &&
            !(r.to < b.date))
          t += r.bill_amount ? b.net : b.txb;
      // Dropped before the serial goes up, so a party that nets to 0 leaves no gap: under ANIL,
      // DEEPAK is 400 - 400.
      if (t.sign() == 0) continue;
      // A blank part takes its comma with it, as in CHAND ,MP for a party without a town.
      std::string text = c.name;
      if (!c.town.empty()) text += " ," + c.town;
      if (!c.state.empty()) text += " ," + c.state;
      out.push_back(a.code + "|" + std::to_string(++srn) + "|" + text + "|" + n(t));
    }
  }
  return out;
}

TEST(agtsale, equals_the_recompute) {
  const date F(2024, 4, 1), T(2025, 3, 31);
  // In the second case the period ends on 31 December, which leaves out S 12 of 31 March and with
  // it CHAND.
  struct {
    const char* what;
    agtsale_request r;
    std::vector<std::string> rows;
  } cases[] = {
      {"all agents, the letter-coded one too; the cash bill under its account; a party of 0 left "
       "out",
       {F, T, false, "", false},
       {"0002|1|CASH ,AGRA|200", "0002|2|CHAND ,MP|500", "0001|1|BHOLA ,AGRA ,UP|10000",
        "0001|2|CHAND ,MP|100", "0001|3|DEEPAK ,KANPUR|10000", "A001|1|BHOLA ,AGRA ,UP|300"}},
      {"the picked agent's bill amounts in part of the year",
       {F, date(2024, 12, 31), true, "0001", true},
       {"0001|1|BHOLA ,AGRA ,UP|11800", "0001|2|DEEPAK ,KANPUR|11800"}},
  };
  for (const auto& c : cases) {
    agent_year y("agtsale");
    fixture(y);
    agent_sale(*y.s, c.r);
    const auto got = sale_rows(y);
    EXPECT_EQ(got, sale_recompute(y, c.r)) << c.what;
    EXPECT_EQ(got, c.rows) << c.what;
  }
}

TEST(unlink, the_bills_without_an_agent_every_kind_cancelled_too) {
  agent_year y("unlink");
  fixture(y);
  // The bills of the fixture all name an agent, and a null pointer is the answer when none is
  // found without one.
  EXPECT_EQ(unlinked_bills(*y.s), nullptr);  // "All Bill Linked With Agent "
  y.bill({"S",
          "",
          "",
          "0101",
          "Y",
          20,
          date(2024, 9, 1),
          sd("10"),
          sd("11.8"),
          sd("0"),
          "",
          "",
          "",
          {}});
  y.bill({"B",
          "",
          "",
          "0102",
          "",
          21,
          date(2024, 9, 2),
          sd("20"),
          sd("23.6"),
          sd("0"),
          "",
          "",
          "",
          {}});
  table::area* c = unlinked_bills(*y.s);
  // Ends the test here on null, as the loop below goes through the pointer.
  ASSERT_NE(c, nullptr);
  std::vector<std::string> got;
  for (c->go_top(); !c->eof(); c->skip())
    got.push_back(c->text("im_vr") + n(c->number("im_num")) + c->text("im_cancel") +
                  n(c->number("im_net_amt")));
  // Kind comes before number, so B 21 precedes S 20. The texts run together: B2123.6 is bill B 21
  // with no cancel mark and a net of 23.6.
  EXPECT_EQ(got, (std::vector<std::string>{"B2123.6", "S20Y11.8"}));
}

}  // namespace
}  // namespace vemo::salesreports::agent

namespace vemo::salesreports::agent {
namespace {

TEST(hyporep, one_row_per_bill_and_financier) {
  agent_year y("hyporep");
  y.s->close_all();
  fixture(y);
  // Writes the code to the first line of that bill that has none yet, then stops, so a second call
  // for the same number fills the next line. The number alone finds the bill because no two bills
  // of the fixture share one.
  auto financier = [&](long long num, const char* code) {
    table::area& bd = y.s->use("billdata", "hypo");
    for (bd.go_top(); !bd.eof(); bd.skip())
      if (bd.number("id_num").to_ll() == num && bd.text("v_hypocd").empty()) {
        bd.replace("v_hypocd", value(code));
        break;
      }
    y.s->close("hypo");
  };
  financier(15, "0001");  // G 15: both lines name RAMESH, one row
  financier(15, "0001");
  financier(4, "0001");  // S 4: RAMESH and ANIL, a row under each
  financier(4, "0002");
  // The fixture gives G 16 no lines, so one is added by hand; without the cancel check ANIL would
  // get a second row, of 700.
  table::area& bd = y.s->use("billdata", "hypo_cancel");
  bd.append({{"id_vr", value("G")},
             {"id_num", value(16LL)},
             {"id_date", value(date(2024, 6, 3))},
             {"id_icode", value("I001")},
             {"v_hypocd", value("0002")}});  // the cancelled G 16
  y.s->close("hypo_cancel");
  // S 4 has two financiers and shows its full 500 under both, not a share. Serials start again
  // with the next financier.
  struct {
    const char* what;
    bool selected;
    std::vector<std::string> marked, rows;  // code|srn|vr|num|pname|bamt
  } cases[] = {
      {"all: the taxable amount; the cancelled bill left out",
       false,
       {},
       {"0002|1|S|4|CHAND|500", "0001|1|G|15|BHOLA AGRA|10000", "0001|2|S|4|CHAND|500"}},
      {"the marked financier", true, {"0002"}, {"0002|1|S|4|CHAND|500"}},
  };
  // The cases share one year, so the list is made again and mark resets the marks before the
  // report runs.
  for (const auto& c : cases) {
    agent_list(*y.s);
    mark(y, c.marked);
    table::area& out = hypothecation(*y.s, {date(2024, 4, 1), date(2025, 3, 31), c.selected});
    std::vector<std::string> got;
    for (out.go_top(); !out.eof(); out.skip())
      got.push_back(out.text("code") + "|" + n(out.number("srn")) + "|" + out.text("vr") + "|" +
                    n(out.number("num")) + "|" + out.text("pname") + "|" + n(out.number("bamt")));
    EXPECT_EQ(got, c.rows) << c.what;
  }
}

}  // namespace
}  // namespace vemo::salesreports::agent
