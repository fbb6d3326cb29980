// The statement of any company and year: the lists of companies and years, the
// chosen year's tables beside the open ones, the ledger's edge cases in tmp2,
// the other legs, multiact's party variables over the four stamp switches, and
// the pick list's search.
#include "ledger/books/anyact.h"

#include <gtest/gtest.h>

#include <random>

#include "common/picklist.h"
#include "ledger/books/bactstat.h"
#include "ledger/books/lastlst.h"
#include "statement_folder.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// The fixture keeps an open year and a second year, 2023. The other_ helpers write to the 2023
// tables, while f.account and f.leg write to the open year.
class anyact_test : public ::testing::Test {
 protected:
  vemo::testing::statement_folder f{"vemo_anyact"};

  anyact_test() {
    f.make("company", {}, {}, f.program);
    f.make("fin_year", {}, {}, f.program);
    auto& c = f.s->use("company", "fill_c");
    // The companies, and the years below, go in out of order, so the lists match the expected ones
    // just when they are sorted. The tables are filled under their own aliases and closed again,
    // which leaves no area open for the code under test to stumble on.
    for (auto [code, name] : {std::pair{"ZED", "ZED STORES"}, {"ABC", "ALPHA TRADERS"}})
      c.append({{"org_code", value(code)}, {"org_name", value(name)}});
    f.s->close("fill_c");
    auto& y = f.s->use("fin_year", "fill_y");
    for (auto [code, fy] : {std::pair{"ABC", "2023-2024"},
                            {"ZED", "2024-2025"},
                            {"ABC", "2024-2025"},
                            {"ABC", "2022-2023"}})
      y.append({{"org_code", value(code)}, {"org_fy", value(fy)}});
    f.s->close("fill_y");
    f.other_year(2023);
  }
  // The town is fixed at AGRA, which the leg labels and ptytown later repeat. The columns in more
  // are added after the basic ones, so a test can fill any further column of the account.
  void other_account(const char* code, const char* name, const char* obal,
                     table::changes more = {}) {
    table::changes c = {{"am_code", value(code)},
                        {"am_name", value(name)},
                        {"am_town", value("AGRA")},
                        {"am_obal", decimal::parse(obal)}};
    c.insert(c.end(), more.begin(), more.end());
    f.put(2023, "actmst", c);
  }
  // The type is fixed at JV, so legs belong to the same voucher when they share the date and the
  // number.
  void other_leg(date d, int no, const char* code, const char* dc, const char* amt,
                 const std::string& desc, table::changes more = {}) {
    table::changes c = {{"vou_date", value(d)},   {"vou_type", value("JV")},
                        {"vou_no", value(no)},    {"vou_acode", value(code)},
                        {"vou_dc", value(dc)},    {"vou_amt", decimal::parse(amt)},
                        {"vou_desc", value(desc)}};
    c.insert(c.end(), more.begin(), more.end());
    f.put(2023, "vou_trn", c);
  }
  // tmp2 is read from top to end in its current order, one string for each row, with padding cut
  // from the text columns. A zero amount becomes an empty field, so a balance back at zero reads
  // as "|||" at the end of a line.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    table::area& m = f.s->select("tmp2");
    auto amt = [](const table::value& v) {
      return v.number().is_zero() ? std::string() : v.number().str(2);
    };
    for (m.go_top(); !m.eof(); m.skip())
      out.push_back(m.get("date2").day().dmy() + "|" + base::rtrim(m.get("typ2").text()) + "|" +
                    m.get("vno2").number().str(0) + "|" + base::rtrim(m.get("desc2").text()) + "|" +
                    amt(m.get("dr2")) + "|" + amt(m.get("cr2")) + "|" + amt(m.get("bal2")) + "|" +
                    base::rtrim(m.get("dc2").text()));
    return out;
  }
};

TEST_F(anyact_test, the_companies_by_name_and_a_companys_years_latest_first) {
  const auto c = company_list(*f.s);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].text, "ABC      | ALPHA TRADERS");
  EXPECT_EQ(c[1].code, "ZED");
  // The ZED row for 2024-2025 must not give ABC that year twice, so the list has to filter by
  // company before it sorts.
  EXPECT_EQ(year_list(*f.s, "ABC"),
            (std::vector<std::string>{"2024-2025", "2023-2024", "2022-2023"}));
  // A year runs from 1 April of the first number to 31 March of the second.
  EXPECT_EQ(year_dates("2023-2024"), std::pair(date(2023, 4, 1), date(2024, 3, 31)));
}

TEST_F(anyact_test, the_ledgers_edge_cases) {
  other_account("0100", "RAM", "0");
  // The sign of am_obal gives the side: -150 opens as 150.00 CR, and the 40 of the next account as
  // 40.00 DR.
  other_account("0200", "SHAM", "-150");
  other_account("0300", "MOHAN", "40");
  other_account("0001", "CASH", "0");
  for (int i = 4; i <= 8; ++i)
    other_account(("040" + std::to_string(i)).c_str(), ("PARTY " + std::to_string(i)).c_str(), "0");
  // The legs of account 0200 take its balance from -150 to -50, then to 0, then to -25. That gives
  // 50.00 CR, a blank balance with a blank side, and 25.00 CR. The last leg has the AT tag and
  // still counts as a line.
  other_leg(date(2023, 5, 1), 1, "0200", "D", "100", "PART");
  other_leg(date(2023, 5, 2), 2, "0200", "D", "50", "SQUARED");
  other_leg(date(2024, 3, 31), 9999, "0200", "C", "25", "CLOSING", {{"vou_sptag", value("AT")}});
  const std::string long_text(72, 'N');  // vou_desc's width
  other_leg(date(2023, 6, 1), 3, "0300", "C", "400", long_text,
            {{"vou_cleaon", value(date(2023, 6, 9))}});
  // Voucher 3 balances: the 400 credit of 0300 stands against 100 cash and five legs of 60. That
  // leaves one more other leg than the labels can show.
  other_leg(date(2023, 6, 1), 3, "0001", "D", "100", "CASH");
  for (int i = 4; i <= 8; ++i)
    other_leg(date(2023, 6, 1), 3, ("040" + std::to_string(i)).c_str(), "D", "60", "SPLIT");
  // The chosen year's tables must be open as lactmst and lvtrn before newlgr or any_legs runs, and
  // y has to stay open through all the calls below.
  any_year y(*f.s);
  y.open("ABC", "2023-2024");
  ASSERT_NE(f.s->find("lactmst"), nullptr);
  ASSERT_NE(f.s->find("lvtrn"), nullptr);
  struct kase {
    const char* what;
    const char* code;
    std::vector<std::string> lines;
    const char *dr, *cr, *bal, *dc;
  };
  // The expected totals include the opening on its own side. For 0200 the credit is 150 + 25 = 175
  // against a debit of 100 + 50 = 150, which leaves 25.00 CR. Debit narrations get the prefix TO
  // and credit ones BY.
  for (const kase& k : std::vector<kase>{
           {"a zero opening without lines", "0100", {}, "0.00", "0.00", "0.00", ""},
           {"a credit opening, back at zero, then the AT leg",
            "0200",
            {"01/04/2023|OP|0|OPENING BALANCE:||150.00|150.00|CR",
             "01/05/2023|JV|1|TO PART|100.00||50.00|CR", "02/05/2023|JV|2|TO SQUARED|50.00|||",
             "31/03/2024|JV|9999|BY CLOSING||25.00|25.00|CR"},
            "150.00",
            "175.00",
            "25.00",
            "CR"},
           {"a long narration whole in the grid",
            "0300",
            {"01/04/2023|OP|0|OPENING BALANCE:|40.00||40.00|DR",
             "01/06/2023|JV|3|BY " + long_text + "||400.00|360.00|CR"},
            "40.00",
            "400.00",
            "360.00",
            "CR"},
       }) {
    SCOPED_TRACE(k.what);
    // newlgr must start tmp2 afresh, because the whole table is compared after each case and rows
    // of the previous account would show up as extra lines.
    const any_totals t = newlgr(*f.s, k.code, date(2023, 4, 1));
    EXPECT_EQ(lines(), k.lines);
    EXPECT_EQ(t.dr.str(2), k.dr);
    EXPECT_EQ(t.cr.str(2), k.cr);
    EXPECT_EQ(t.bal.str(2), k.bal);
    EXPECT_EQ(t.dc, k.dc);
  }
  // A cash leg and five other legs: the first four of the others.
  const auto l = any_legs(*f.s, {date(2023, 6, 1), "JV", 3}, "0300", "0001");
  // The name and town are padded to 55 characters and the amount is right-aligned in 13. The own
  // account 0300 and the cash account 0001 are left out, so PARTY 4 to 7 fill the first four
  // labels and PARTY 8 is dropped.
  EXPECT_EQ(l[0], base::padr("PARTY 4 AGRA", 55) + "        60.00 D  ");
  EXPECT_EQ(l[3], base::padr("PARTY 7 AGRA", 55) + "        60.00 D  ");
  // The fifth label is the clearing date of the own leg, taken from vou_cleaon of account 0300.
  EXPECT_EQ(l[4], "Clear on 09/06/2023");
  // The report's copy cuts a narration to 80 characters, prefix included (a
  // wider vou_desc than the catalogue's gives one).
  multiact_vars v = multiact(*f.s, "0300", {});
  // These totals are those of 0300, the last case of the loop, whose lines are still in tmp2.
  // Reordering the cases would change what multiact sees here.
  EXPECT_EQ(v.ttdr.str(2), "40.00");
  EXPECT_EQ(v.ttcr.str(2), "400.00");
  // The row goes in directly, past newlgr, and becomes the third after the opening and the long
  // narration, hence go(3) below. Of its 103 characters 80 remain: the 3 of "BY " and 77 of the W.
  f.s->find("tmp2")->append({{"desc2", value("BY " + std::string(100, 'W'))}});
  v = multiact(*f.s, "0300", {});
  table::area& lgr = f.s->select("tmplgr");
  lgr.go(3);
  EXPECT_EQ(base::rtrim(lgr.get("desc").text()), "BY " + std::string(77, 'W'));
  EXPECT_EQ(v.cstamp, 2);
  y.close();
  // Closing the year must take its alias out of the session again.
  EXPECT_EQ(f.s->find("lactmst"), nullptr);
}

// am_add2 is left out, so the address "1 MALL  GATE" keeps two blanks where the middle part would
// stand.
TEST_F(anyact_test, the_party_variables_follow_the_four_switches) {
  other_account("0100", "RAM", "0",
                {{"am_sub", value("M/S")},
                 {"am_pin", value("282001")},
                 {"am_state", value("UP")},
                 {"am_add1", value("1 MALL")},
                 {"am_add3", value("GATE")},
                 {"am_tin", value("T123")},
                 {"am_ph_no", value("0562")},
                 {"am_mobile", value("98")},
                 {"am_email", value("r@x.in")},
                 {"am_pan", value("ABCDE1234F")},
                 {"am_dob", value(date(1980, 1, 2))},
                 {"am_itdist", value("AGRA-1")}});
  any_year y(*f.s);
  y.open("ABC", "2023-2024");
  // multiact works on the lines in tmp2, so newlgr has to run first, even for an account without
  // lines.
  newlgr(*f.s, "0100", date(2023, 4, 1));
  struct kase {
    party_switches sw;
    const char *add, *tin, *phone, *pan;
  };
  // Apart from the first row, each case turns on one switch and expects one filled variable. A
  // variable tied to the wrong switch would show up in another column.
  for (const kase& k : std::vector<kase>{
           {{false, false, false, false}, "", "", "", ""},
           {{true, false, false, false}, "1 MALL  GATE", "", "", ""},
           {{false, true, false, false}, "", "TIN: T123", "", ""},
           {{false, false, true, false}, "", "", "Ph: 0562 98 E-mail: r@x.in", ""},
           {{false, false, false, true},
            "",
            "",
            "",
            "PAN: ABCDE1234F DOB: 02/01/1980 Dist. AGRA-1"},
       }) {
    const multiact_vars v = multiact(*f.s, "0100", k.sw);
    // The name and the town line do not depend on the switches, so they are the same in all five
    // cases.
    EXPECT_EQ(v.ptyname, "M/S RAM");
    EXPECT_EQ(v.ptytown, "AGRA  PIN : 282001 [ UP ]");
    EXPECT_EQ(v.ptyadd, k.add);
    EXPECT_EQ(v.ptin, k.tin);
    EXPECT_EQ(v.pphone, k.phone);
    EXPECT_EQ(v.ppan, k.pan);
  }
  // An unknown code must give an empty name, with no party data left from the earlier calls.
  EXPECT_EQ(multiact(*f.s, "0999", {true, true, true, true}).ptyname, "");
}

TEST_F(anyact_test, the_open_year_chosen_gives_its_statement_and_another_year_a_recompute) {
  f.account("0100", "RAM", "1004", "75");
  // The seed is fixed and the sequence of mt19937 is set by the standard, so a failing run repeats
  // with the same legs.
  std::mt19937 rnd(77);
  decimal bal = decimal::parse("-20");
  other_account("0100", "RAM", "-20");
  for (int i = 0; i < 200; ++i) {
    // The range is 366 days because this year holds 29 February 2024: an offset of 365 falls on 31
    // March 2024. The open year below has 365 days, so its largest offset, 364, falls on 31 March
    // 2025.
    const date d = date(2023, 4, 1) + static_cast<long>(rnd() % 366);
    const bool debit = rnd() % 2 == 0;
    const decimal amt = decimal::from_units(static_cast<base::int128>(rnd() % 50000), 2);
    other_leg(d, i + 1, "0100", debit ? "D" : "C", amt.str(2).c_str(), "R");
    bal += debit ? amt : -amt;
    const date o = date(2024, 4, 1) + static_cast<long>(rnd() % 365);
    // The open year gets the same amounts on the opposite side, so a statement that read the wrong
    // year's legs would not match bal.
    f.leg(o, "JV", i + 1, "0100", debit ? "C" : "D", amt.str(2).c_str(), "T", "OPEN YEAR");
  }
  any_year y(*f.s);
  y.open("ABC", "2023-2024");
  any_totals t = newlgr(*f.s, "0100", date(2023, 4, 1));
  // The opening of -20 is part of t.cr, so the difference of the totals equals bal, which also
  // started at -20.
  EXPECT_EQ(t.dr - t.cr, bal);
  // The open year through the second instances of its tables.
  y.open("ABC", "2024-2025");
  // The second open replaced the 2023 tables without a close in between, so the same call now
  // reads the open year. Its result is held against the statement built by bactstat for the full
  // year with the opening included.
  t = newlgr(*f.s, "0100", date(2024, 4, 1));
  const statement_totals open =
      build_bactstat(*f.s, {"0100", date(2024, 4, 1), date(2025, 3, 31), true, false});
  EXPECT_EQ(t.dr, open.tot_dr);
  EXPECT_EQ(t.cr, open.tot_cr);
}

TEST_F(anyact_test, a_code_leading_outside_the_program_folder_is_refused) {
  any_year y(*f.s);
  EXPECT_ANY_THROW(y.open("..", "2023-2024"));
  // The company exists here, but fin_year has no 2019-2020 row for it. Neither refused call may
  // leave lactmst open.
  EXPECT_ANY_THROW(y.open("ABC", "2019-2020"));
  EXPECT_EQ(f.s->find("lactmst"), nullptr);
}

}  // namespace
}  // namespace vemo::ledger::books
