// The statement over a bill (`bactstat`): the lines of the edge cases with the
// voucher detail, the leg labels, random ranges against a recompute from the
// legs, the multi-year blocks (`mulstat`) and the quick statement's end date.
#include "ledger/books/bactstat.h"

#include <gtest/gtest.h>

#include <random>

#include "ledger/books/mulstat.h"
#include "ledger/books/quickac.h"
#include "runtime/scripted_messages.h"
#include "statement_folder.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// The year is fixed at 2024; dates from January to March 2025 are written out in full.
date day(int m, int d) { return date(2024, m, d); }

// The constructor gives the accounts, and the legs come from the tests. 0100 is the account under
// test in most cases, with a debit opening of 500, and 0001 is the cash account that the detail
// leaves out.
class bactstat_test : public ::testing::Test {
 protected:
  vemo::testing::statement_folder f{"vemo_bactstat"};

  bactstat_test() {
    f.account("0001", "CASH IN HAND", "1002", "0");
    f.account("0100", "RAM TRADERS", "1004", "500", {{"am_town", value("AGRA")}});
    f.account("0200", "SALES", "0301", "0");
    f.account("0300", "BANK OF A VERY LONG NAME THAT PASSES THIRTY-FIVE", "1003", "0");
    f.account("0400", "EMPTY", "1004", "0");
    for (int i = 5; i <= 9; ++i) {
      const std::string code = "050" + std::to_string(i);
      f.account(code.c_str(), ("PARTY " + std::to_string(i)).c_str(), "1004", "0");
    }
  }
  // Each row as "date|type|desc|dr|cr|netbal|dc" (blank amounts at zero).
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    table::area& l = f.s->select("ledger");
    auto amt = [](const table::value& v) {
      return v.number().is_zero() ? std::string() : v.number().str(2);
    };
    // A detail line has no date, type or amounts, so it reads as "||", the text and "||||", which
    // sets it apart from a line of the account.
    for (l.go_top(); !l.eof(); l.skip())
      out.push_back((l.get("date").day().empty() ? "" : l.get("date").day().dmy()) + "|" +
                    base::rtrim(l.get("type").text()) + "|" + base::rtrim(l.get("desc").text()) +
                    "|" + amt(l.get("dr")) + "|" + amt(l.get("cr")) + "|" + amt(l.get("netbal")) +
                    "|" + base::rtrim(l.get("dc").text()));
    return out;
  }
};

TEST_F(bactstat_test, the_lines_of_the_edge_cases) {
  // This leg is dated before the ranges below, so it moves the opening: 500 - 200 = 300 DR on 1
  // May.
  f.leg(day(4, 20), "JV", 1, "0100", "C", "200", "T", "EARLIER");
  f.leg(day(4, 20), "JV", 1, "0200", "D", "200", "T", "EARLIER");
  f.leg(day(5, 1), "JV", 2, "0100", "D", "100", "T", "SALE");
  f.leg(day(5, 1), "JV", 2, "0200", "C", "100", "T", "SALE");
  f.leg(day(5, 2), "CV", 1, "0100", "C", "400", "C", "CASH IN");
  f.leg(day(5, 2), "CV", 1, "0001", "D", "400", "C", "CASH IN");
  // A book-closing journal: a line of the account, never a detail line.
  f.leg(day(5, 3), "JV", 9999, "0100", "D", "60", "T", "CLOSING", {{"vou_sptag", value("AT")}});
  f.leg(day(5, 3), "JV", 9999, "0200", "C", "60", "T", "CLOSING", {{"vou_sptag", value("AT")}});
  // The AT tag is on the other account's leg here. The own credit of 10 still makes a line, while
  // the detail below it shows the bank leg and not SALES.
  f.leg(day(5, 4), "JV", 3, "0200", "D", "10", "T", "ADJ", {{"vou_sptag", value("AT")}});
  f.leg(day(5, 4), "JV", 3, "0100", "C", "10", "T", "ADJ");
  f.leg(day(5, 4), "JV", 3, "0300", "D", "0.5", "T", "ADJ");
  struct kase {
    const char* what;
    const char* code;
    // Both ends are included: the second case runs from 1 May to 1 May and still shows the sale of
    // that day.
    date from, to;
    bool opening, detail;
    std::vector<std::string> rows;
    // The side returned with the totals has a leading blank, " DR", unlike the dc column of the
    // rows. A NIL balance has an empty side.
    const char *dr, *cr, *balance, *side;
  };
  // These are the first 35 characters of the bank's name, the width at which a detail line cuts
  // it. The amount follows in 14 characters.
  const std::string bank35 = "BANK OF A VERY LONG NAME THAT PASSE";
  // In the last case the debits are 300 + 100 + 60 = 460 and the credits 400 + 10 = 410, which
  // leaves 50 DR. Detail lines add nothing to the totals. In the second case the opening is
  // switched off, so the 300 brought forward appears neither as a line nor in the balance.
  for (const kase& k : std::vector<kase>{
           {"nothing to show: one blank row and NIL",
            "0400",
            day(4, 1),
            date(2025, 3, 31),
            true,
            true,
            {"||||||"},
            "0.00",
            "0.00",
            "- NIL -",
            ""},
           {"Prior Op. N after earlier legs: no opening, the range alone",
            "0100",
            day(5, 1),
            day(5, 1),
            false,
            false,
            {"01/05/2024|JV|TO SALE|100.00||100.00|DR"},
            "100.00",
            "0.00",
            "100.00",
            " DR"},
           {"the opening from am_obal and the earlier leg; back at zero leaves dc blank",
            "0100",
            day(5, 1),
            day(5, 2),
            true,
            false,
            {"01/05/2024|OP|OPENING BALANCE|300.00||300.00|DR",
             "01/05/2024|JV|TO SALE|100.00||400.00|DR", "02/05/2024|CV|BY CASH IN||400.00||"},
            "400.00",
            "400.00",
            "- NIL -",
            ""},
           {"detail: the other accounts, never the own, the cash account or an AT leg",
            "0100",
            day(5, 1),
            day(5, 4),
            true,
            true,
            {"01/05/2024|OP|OPENING BALANCE|300.00||300.00|DR",
             "01/05/2024|JV|TO SALE|100.00||400.00|DR", "||   SALES        100.00 CR||||",
             "02/05/2024|CV|BY CASH IN||400.00||", "03/05/2024|JV|TO CLOSING|60.00||60.00|DR",
             "04/05/2024|JV|BY ADJ||10.00|50.00|DR", "||   " + bank35 + "          0.50 DR||||"},
            "460.00",
            "410.00",
            "50.00",
            " DR"},
       }) {
    SCOPED_TRACE(k.what);
    // The call fills the ledger table and returns the totals, so rows() must be read before the
    // next case rebuilds the table.
    const statement_totals t = build_bactstat(*f.s, {k.code, k.from, k.to, k.opening, k.detail});
    EXPECT_EQ(rows(), k.rows);
    EXPECT_EQ(t.tot_dr.str(2), k.dr);
    EXPECT_EQ(t.tot_cr.str(2), k.cr);
    EXPECT_EQ(t.balance, k.balance);
    EXPECT_EQ(t.side, k.side);
  }
}

TEST_F(bactstat_test, the_labels_show_four_other_legs_and_the_own_clearing) {
  const date d = day(6, 1);
  // The own credit of 600 stands against 100 cash and five parties at 100. Its clearing date goes
  // to the fifth label, while the date on the PARTY 6 leg goes on that party's own label.
  f.leg(d, "JV", 7, "0300", "C", "600", "T", "SPLIT", {{"vou_cleaon", value(day(6, 5))}});
  f.leg(d, "JV", 7, "0001", "D", "100", "T", "SPLIT");
  for (int i = 5; i <= 9; ++i)
    f.leg(d, "JV", 7, ("050" + std::to_string(i)).c_str(), "D", "100", "T", "SPLIT",
          i == 6 ? table::changes{{"vou_cleaon", value(day(6, 9))}} : table::changes{});
  const auto l = bactstat_legs(*f.s, {d, "JV", 7}, "0300", "0001");
  // The name is padded to 35 characters and the amount right-aligned in 13. PARTY 9 is the fifth
  // other leg and finds no label.
  EXPECT_EQ(l[0], base::padr("PARTY 5", 35) + "       100.00 D  ");
  EXPECT_EQ(l[1], base::padr("PARTY 6", 35) + "       100.00 D  Clear on 09/06/2024");
  EXPECT_EQ(l[3], base::padr("PARTY 8", 35) + "       100.00 D  ");
  EXPECT_EQ(l[4], "Clear on 05/06/2024");
  // The bill form's tables stay as they stood.
  table::area& vou = data::open(*f.s, "vou_trn");
  // The table is put in record order on record 3, a state that a search or a changed index would
  // disturb. The build reads the same table and must leave both the position and the order as they
  // were.
  vou.set_order("");
  vou.go(3);
  build_bactstat(*f.s, {"0300", day(4, 1), day(12, 31), true, true});
  EXPECT_EQ(vou.recno(), 3u);
  EXPECT_EQ(vou.current_order(), nullptr);
}

TEST_F(bactstat_test, random_ranges_match_a_recompute_from_the_legs) {
  // The fixed seed makes the legs and the ranges the same on every run.
  std::mt19937 rnd(76);
  struct leg {
    date d;
    bool debit;
    decimal amt;
  };
  std::vector<leg> legs;
  for (int i = 0; i < 300; ++i) {
    // The offsets 0 to 364 cover 1 April 2024 to 31 March 2025, and the amounts run from 0.00 to
    // 999.99.
    const leg g{day(4, 1) + static_cast<long>(rnd() % 365), rnd() % 2 == 0,
                decimal::from_units(static_cast<base::int128>(rnd() % 100000), 2)};
    legs.push_back(g);
    // Every seventh leg has the AT tag, and the recompute below does not treat it differently: the
    // tag keeps a leg out of the detail, not out of the account's own lines.
    f.leg(g.d, "JV", i + 1, "0100", g.debit ? "D" : "C", g.amt.str(2).c_str(), "T", "R",
          i % 7 == 0 ? table::changes{{"vou_sptag", value("AT")}} : table::changes{});
  }
  for (int run = 0; run < 40; ++run) {
    date from = day(4, 1) + static_cast<long>(rnd() % 365);
    date to = day(4, 1) + static_cast<long>(rnd() % 365);
    // The two dates are drawn independently, so they are swapped when needed to give a range that
    // does not run backwards.
    if (to < from) std::swap(from, to);
    const bool opening = run % 2 == 0;
    // The recompute starts from the 500 of am_obal. Legs before the range move the opening, legs
    // inside it go to their side, and later ones are ignored.
    decimal op = decimal::parse("500"), dr, cr;
    for (const leg& g : legs) {
      if (g.d < from)
        op += g.debit ? g.amt : -g.amt;
      else if (g.d <= to)
        (g.debit ? dr : cr) += g.amt;
    }
    // Without the opening the earlier legs must drop out as well, so op is cleared after the loop.
    // The step that follows then adds zero.
    if (!opening) op = decimal();
    (op.sign() > 0 ? dr : cr) += op.sign() > 0 ? op : -op;
    const statement_totals t = build_bactstat(*f.s, {"0100", from, to, opening, false});
    SCOPED_TRACE(from.dmy() + " " + to.dmy());
    EXPECT_EQ(t.tot_dr, dr);
    EXPECT_EQ(t.tot_cr, cr);
    // The closing figure is signed, positive for a debit balance, while netbal in the table has no
    // sign. That is why the last check turns a negative c around.
    EXPECT_EQ(t.closing, dr - cr);
    // The last line's balance is the closing one.
    table::area& l = f.s->select("ledger");
    // This also holds for a range with nothing to show, since the one blank row has a netbal of
    // zero.
    l.go_bottom();
    const decimal c = dr - cr;
    EXPECT_EQ(l.get("netbal").number(), c.sign() < 0 ? -c : c);
  }
}

// These rules work on plain values, so no tables or fixture are needed.
TEST(bactstat_rules, the_party_variables_the_letter_and_the_subject) {
  bactstat_account a;
  a.name = "RAM";
  a.town = "AGRA";
  a.pin = "282001";
  a.state = "UTTAR PRADESH";
  a.add1 = "1 MALL";
  a.add3 = "NEAR GATE";
  a.phone = "0562";
  a.mobile = "98";
  const party_vars p = party_of(a);
  EXPECT_EQ(p.ptytown, "AGRA PIN : 282001 [ UTTAR PRADESH ]");
  // The empty add2 leaves two blanks between the parts, while ptytown has a single blank before
  // PIN.
  EXPECT_EQ(p.ptyadd, "1 MALL  NEAR GATE");
  EXPECT_EQ(p.actphone, "0562 98");
  // The NIL text is not a number and has to become zero. For a real balance the letter takes the
  // side without its leading blank.
  EXPECT_EQ(letter_of("- NIL -", "").bal.str(2), "0.00");
  EXPECT_EQ(letter_of("1234.50", " CR").bal.str(2), "1234.50");
  EXPECT_EQ(letter_of("1234.50", " CR").dc, "CR");
  // The name is trimmed on both sides, and the two blanks before "To" are part of the expected
  // text.
  EXPECT_EQ(statement_subject(" RAM ", day(4, 1), day(5, 2)),
            "Statement of RAM From 01/04/2024  To 02/05/2024");
}

// Deriving from bactstat_test brings in its accounts for the open year, so the tests here add just
// the earlier years. The tests of the base class are not run again.
class mulstat_test : public bactstat_test {
 protected:
  runtime::scripted_messages msg;
  // The same reading as rows(), but over the mulstat table and with syear in front, so a line
  // shows which year's block it belongs to.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    table::area& m = f.s->select("mulstat");
    auto amt = [](const table::value& v) {
      return v.number().is_zero() ? std::string() : v.number().str(2);
    };
    for (m.go_top(); !m.eof(); m.skip())
      out.push_back(base::rtrim(m.get("syear").text()) + "|" +
                    (m.get("date").day().empty() ? "" : m.get("date").day().dmy()) + "|" +
                    base::rtrim(m.get("type").text()) + "|" + base::rtrim(m.get("desc").text()) +
                    "|" + amt(m.get("dr")) + "|" + amt(m.get("cr")) + "|" + amt(m.get("netbal")) +
                    "|" + base::rtrim(m.get("dc").text()));
    return out;
  }
  void other_account(int y, const char* code, const char* name, const char* town,
                     const char* obal) {
    f.put(y, "actmst",
          {{"am_code", value(code)},
           {"am_name", value(name)},
           {"am_town", value(town)},
           {"am_obal", decimal::parse(obal)}});
  }
  // Every leg gets voucher number 1, so legs of one year need different dates to count as
  // different vouchers.
  void other_leg(int y, date d, const char* code, const char* dc, const char* amt, const char* desc,
                 const char* tag = "") {
    f.put(y, "vou_trn",
          {{"vou_date", value(d)},
           {"vou_type", value("JV")},
           {"vou_no", value(1)},
           {"vou_acode", value(code)},
           {"vou_dc", value(dc)},
           {"vou_amt", decimal::parse(amt)},
           {"vou_desc", value(desc)},
           {"vou_sptag", value(tag)}});
  }
};

TEST_F(mulstat_test, the_blocks_of_the_edge_cases) {
  // org_fdt dates the open year's opening line: it reads 01/04/2024 although the statement asked
  // for starts on 1 May.
  f.ctx.year.org_fdt = day(4, 1);
  // The years 2022 and 2023 are created and 2021 is not, so going three years back from 2024 meets
  // one missing year.
  f.other_year(2022);
  f.other_year(2023);
  // 2022: the same account under another code; its balance back at zero.
  other_account(2022, "0900", "RAM TRADERS", "AGRA", "-50");
  other_leg(2022, date(2022, 5, 1), "0900", "D", "50", "SQUARED");
  other_leg(2022, date(2023, 3, 31), "0900", "D", "70", "YEAR END", "AT");
  // 2023: a namesake of another town only.
  other_account(2023, "0100", "RAM TRADERS", "DELHI", "10");
  // The opening is 500 - 200 = 300 DR. The leg of 1 July lies after the end date of 30 June and
  // must not appear.
  f.leg(day(4, 20), "JV", 1, "0100", "C", "200", "T", "EARLIER");
  f.leg(day(6, 1), "JV", 2, "0100", "D", "100", "T", "SALE");
  f.leg(day(7, 1), "JV", 3, "0100", "D", "5", "T", "AFTER TDT");
  // The opening line of an earlier year has no date, whereas the open year's opening has one.
  const std::string y22 = "2022||OP|OPENING BALANCE||50.00|50.00|CR";
  const std::string open24 = "2024|01/04/2024|OP|OPENING BALANCE|300.00||300.00|DR";
  struct kase {
    const char* what;
    int years;
    std::vector<std::string> lines;
    std::vector<std::string> alerts;
  };
  for (const kase& k : std::vector<kase>{
           {"a count of 0: the open year alone, its opening dated org_fdt",
            0,
            {open24, "2024|01/06/2024|JV|TO SALE|100.00||400.00|DR"},
            {}},
           {"three years back: a missing year, a town that differs, then the blocks",
            3,
            {y22, "2022|01/05/2022|JV|TO SQUARED|50.00|||",
             "2022|31/03/2023|JV|TO YEAR END|70.00||70.00|DR", open24,
             "2024|01/06/2024|JV|TO SALE|100.00||400.00|DR"},
            {std::string(no_last_year) + "2021-2022|" + no_last_year_2,
             std::string(account_not_in_year) + "2023-2024"}},
       }) {
    SCOPED_TRACE(k.what);
    // The messages outlive a case, so without clearing them the alerts of one case would count in
    // the next.
    msg.clear();
    multi_statement m(*f.s, f.ctx, msg);
    m.build({"0100", "RAM TRADERS", "AGRA", day(5, 1), day(6, 30), k.years});
    EXPECT_EQ(lines(), k.lines);
    EXPECT_EQ(msg.alerts(), k.alerts);
    // With a count of 0 no earlier year is opened, so ms_actmst does not exist even before the
    // release.
    EXPECT_EQ(f.s->find("ms_actmst") != nullptr, k.years > 0) << "kept until the next build";
    // The tables must be given back here, as the next case builds with a new object in the same
    // session.
    m.release();
    EXPECT_EQ(f.s->find("ms_actmst") != nullptr, false);
  }
}

TEST_F(bactstat_test, the_quick_statement_runs_to_the_last_voucher_or_today) {
  struct kase {
    const char* what;
    bool legs;
    date today, org_end, end;
  };
  for (const kase& k : std::vector<kase>{
           {"a year without legs, before its end: today", false, day(9, 9), date(2025, 3, 31),
            day(9, 9)},
           {"today past org_end: org_end even with an earlier last voucher", true, date(2025, 6, 1),
            date(2025, 3, 31), date(2025, 3, 31)},
           {"within the year: the last voucher in vtdtypno order", true, day(12, 1),
            date(2025, 3, 31), day(8, 2)},
       }) {
    SCOPED_TRACE(k.what);
    // The session is shared by the cases, so the one without legs has to come first. The legs are
    // added once, when the second case finds vou_trn empty, and stay for the third.
    if (k.legs && data::open(*f.s, "vou_trn").reccount() == 0) {
      // The later date is entered first and has the lower type and number. Expecting 2 August in
      // the third case shows that the date leads the order, and not the type, the number or the
      // order of entry.
      f.leg(day(8, 2), "CV", 1, "0100", "D", "1", "C", "LATE");
      f.leg(day(5, 2), "JV", 9, "0100", "D", "1", "T", "EARLY");
    }
    EXPECT_EQ(quick_end(*f.s, k.today, k.org_end), k.end);
    // The second instance of the voucher table must be closed again once the date is known.
    EXPECT_EQ(f.s->find("quick_trn"), nullptr);
  }
}

}  // namespace
}  // namespace vemo::ledger::books
