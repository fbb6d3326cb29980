// The depreciation chart: its rows by switch, its agreement with the balance
// sheet, its cursor and totals, and the journal of the provisions.
#include "ledger/finals/depchart.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "final_year.h"
#include "ledger/document.h"

namespace vemo::ledger::finals {
namespace {

using namespace vemo::testing;

const base::date mar31(2025, 3, 31);

// Adds the lock table to the book, which the test of a locked period fills with a range of dates.
struct chart_book : final_book {
  explicit chart_book(const std::string& prefix) : final_book(prefix) {
    tables({{"lock", {}, {}}});
  }
};

// Three assets: one that moved, one with its depreciation posted, one empty.
void assets(final_book& b, table::session& s) {
  // Machinery has 100000 at the opening, 20000 added in May, 20000 in December and 10000 sold.
  // Building has a credit whose text begins with DEPR., which marks it as depreciation and not a
  // sale. Furniture has a rate but no amounts.
  b.rows(s, "actmst",
         {acct("0001", "CASH", "1002", "0"), acct("0900", "DEPRICIATION A/C", "1302", "0"),
          acct("0801", "MACHINERY", "0800", "100000.00", {{"am_depr", decimal(10)}}),
          acct("0802", "BUILDING", "0800", "200000.00", {{"am_depr", decimal(5)}}),
          acct("0803", "FURNITURE", "0800", "0", {{"am_depr", decimal(10)}})});
  b.rows(s, "vou_trn",
         {vleg("0801", "D", "20000.00", base::date(2024, 5, 10)),
          vleg("0001", "C", "20000.00", base::date(2024, 5, 10)),
          vleg("0801", "D", "20000.00", base::date(2024, 12, 10)),
          vleg("0001", "C", "20000.00", base::date(2024, 12, 10)),
          vleg("0801", "C", "10000.00", base::date(2024, 11, 1), "SOLD"),
          vleg("0001", "D", "10000.00", base::date(2024, 11, 1)),
          vleg("0802", "C", "10000.00", base::date(2025, 3, 30), "DEPR. FOR THE YEAR"),
          vleg("0900", "D", "10000.00", base::date(2025, 3, 30))});
}

std::vector<chart_row> chart(final_book& b, table::session& s, bool calc, bool actual,
                             base::date dt = mar31) {
  // The books object is built anew on every call, so legs added since the last chart are read.
  final_books books(s, dt);
  return depreciation_chart(books, b.year(), {dt, calc, actual});
}

// building and machinery are the depreciation expected for the pair of switches; the other figures
// of the rows do not depend on them.
struct switch_case {
  bool calc, actual;
  const char *building, *machinery;  // depamt; furniture's is always 0
};

TEST(depchart, the_rows_by_switch) {
  chart_book b("depchart_switches");
  auto s = b.session();
  assets(b, *s);
  // A book-closing leg is not read.
  b.rows(*s, "vou_trn", {vleg("0801", "C", "999.00", mar31, "DEPR.", "AT", closing_number)});
  // Building has its 10000 posted, so either switch shows it. Machinery has nothing posted and
  // shows an amount only when calc is on. The 12000 equals 10 percent of 110000 plus 5 percent of
  // the 20000 added in December.
  for (const switch_case& c : std::vector<switch_case>{{true, false, "10000", "12000"},
                                                       {true, true, "10000", "12000"},
                                                       {false, true, "10000", "0"},
                                                       {false, false, "0", "0"}}) {
    SCOPED_TRACE(std::string(c.calc ? "calc" : "-") + (c.actual ? " actual" : " -"));
    const auto rows = chart(b, *s, c.calc, c.actual);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].asset, "BUILDING");
    EXPECT_EQ(rows[1].asset, "FURNITURE");
    EXPECT_EQ(rows[2].asset, "MACHINERY");
    // The numbers follow the order by asset name, not by code: BUILDING is 0802, FURNITURE 0803
    // and MACHINERY 0801.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)].sn, i + 1);
    const chart_row& m = rows[2];
    EXPECT_EQ(m.code, "0801");
    EXPECT_EQ(m.op, decimal(100000));
    EXPECT_EQ(m.addbf, decimal(20000));
    EXPECT_EQ(m.addaf, decimal(20000));
    EXPECT_EQ(m.asstot, decimal(140000));
    EXPECT_EQ(m.sl, decimal(10000));
    EXPECT_EQ(m.asstot1, decimal(130000));
    EXPECT_EQ(m.dep_rt, decimal(10));
    EXPECT_EQ(m.depamt, decimal::parse(c.machinery));
    // The written-down value is the total after sales less the depreciation, here 130000 - 12000 =
    // 118000 with calc on and 130000 without.
    EXPECT_EQ(m.wdv, decimal(130000) - decimal::parse(c.machinery));
    EXPECT_EQ(rows[0].sl, decimal());  // a "DEPR." credit is no sale
    EXPECT_EQ(rows[0].depamt, decimal::parse(c.building));
    EXPECT_EQ(rows[0].wdv, decimal(200000) - decimal::parse(c.building));
    EXPECT_EQ(rows[1].depamt, decimal());
    EXPECT_EQ(rows[1].wdv, decimal());
  }
}

// The chart's depreciation and written-down values are the balance sheet's.
TEST(depchart, agrees_with_the_balance_sheet) {
  // Two dates are compared, the year's end and a day within the year, so that agreement does not
  // rest on a full year alone.
  for (const base::date dt : {mar31, base::date(2024, 12, 31)}) {
    SCOPED_TRACE(dt.dmy());
    chart_book b("depchart_sheet");
    auto s = b.session();
    make_year(b, *s);
    final_books books(*s, dt);
    run r;
    r.year = b.year();
    // pdep is the sheet's counterpart of the chart's calc switch. Both sides must compute the
    // depreciation, or the comparison below would set provisions against none.
    r.opt.pdep = "Y";
    r.opt.depshin = "N";
    r.opt.clubpur = r.opt.clubsale = r.opt.inc_exp = r.opt.divpf = r.opt.pvt_yn = "N";
    trad(books, r);
    final(books, r);
    const auto rows = depreciation_chart(books, b.year(), {dt, true, false});
    // An empty chart would add up to zero and prove little, so the generated year has to hold
    // fixed assets.
    ASSERT_FALSE(rows.empty());
    const chart_totals t = totals_of(rows);
    // The pointer leads into r.assets and stays valid because that vector is not changed
    // afterwards. The null check stops the test before the pointer is read.
    const side_row* fix = nullptr;
    for (const side_row& a : r.assets)
      if (a.code == "FIX") fix = &a;
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(t.wdv, fix->amt);
    // Only assets with nothing posted are added. Depreciation already posted is in the books as
    // vouchers and so is not part of what the sheet provides.
    decimal provided;
    for (const chart_row& c : rows)
      if (c.posted.is_zero()) provided += c.depamt;
    EXPECT_EQ(provided, r.depamt);
  }
}

TEST(depchart, the_cursor_is_emptied_and_the_totals_add_up) {
  chart_book b("depchart_cursor");
  auto s = b.session();
  assets(b, *s);
  const auto rows = chart(b, *s, true, false);
  fill_depchart(*s, rows);
  fill_depchart(*s, rows);  // a second run does not repeat the first's rows
  table::area& d = s->select("depchart");
  EXPECT_EQ(d.reccount(), 3u);
  const chart_totals t = totals_of(d);
  EXPECT_EQ(t, totals_of(rows));
  // The totals over the three assets are 100000 + 200000 + 0 = 300000 at the opening, 12000 +
  // 10000 = 22000 of depreciation, and 118000 + 190000 = 308000 written down.
  EXPECT_EQ(t.op, decimal(300000));
  EXPECT_EQ(t.depamt, decimal(22000));
  EXPECT_EQ(t.wdv, decimal(308000));
  // totals_of walks the whole cursor and then leaves it at the first row, BUILDING, ready for
  // whoever reads it next.
  EXPECT_EQ(base::rtrim(d.text("code")), "0802");  // at the first row

  // No fixed asset: an empty chart of zero totals.
  chart_book e("depchart_empty");
  auto s2 = e.session();
  e.rows(*s2, "actmst", {acct("0001", "CASH", "1002", "0")});
  const auto none = chart(e, *s2, true, false);
  EXPECT_TRUE(none.empty());
  fill_depchart(*s2, none);
  EXPECT_EQ(totals_of(s2->select("depchart")), chart_totals{});
}

TEST(depchart, the_print_holds_every_asset_and_the_totals) {
  chart_book b("depchart_print");
  auto s = b.session();
  assets(b, *s);
  platform::text_report out;
  // The search is for words and amounts only, so columns and spacing may change without breaking
  // this test.
  print_chart(out, "ALPHA TRADERS", mar31, chart(b, *s, true, false));
  const std::string& t = out.bytes();
  EXPECT_NE(t.find("DEPRICIATION CHART AS ON 31/03/2025"), std::string::npos);
  for (const char* w : {"BUILDING", "FURNITURE", "MACHINERY", "TOTAL", "300000.00", "308000.00"})
    EXPECT_NE(t.find(w), std::string::npos) << w;
}

// ---- the journal of the provisions

struct jline {
  std::string code, dc, amt, desc;
  bool operator==(const jline&) const = default;
};
std::ostream& operator<<(std::ostream& os, const jline& l) {
  return os << l.code << " " << l.dc << " " << l.amt << " [" << l.desc << "]";
}

// load_voucher gives record numbers by table name, and each leg is then read from vou_trn by going
// to its record. A voucher without such rows gives an empty list, which the test uses to show that
// number 2 was not written.
std::vector<jline> journal(table::session& s, base::date day, long long no) {
  std::vector<jline> out;
  const stored_voucher v = load_voucher(s, {day, "JV", no});
  auto& vou = data::use_indexed(s, "vou_trn");
  auto it = v.rows.find("vou_trn");
  if (it == v.rows.end()) return out;
  for (const auto& [r, bytes] : it->second) {
    vou.go(r);
    out.push_back({base::rtrim(vou.get("vou_acode").text()), vou.get("vou_dc").text(),
                   vou.get("vou_amt").number().str(2), base::rtrim(vou.get("vou_desc").text())});
  }
  return out;
}

TEST(depchart, posts_the_provisions_once) {
  chart_book b("depchart_post");
  auto s = b.session();
  assets(b, *s);
  b.rows(*s, "setup", {{{"dep_ac", value("0900")}}});
  chart_run r = run_chart(*s, b.ctx, {mar31, true, false, true}, false);
  EXPECT_EQ(r.refused, "");
  ASSERT_EQ(r.posted_no, 1);  // the date's highest + 1: no voucher yet on 31/03
  // Building is absent because its 10000 was posted before. The asset is credited with its own
  // rate in the text, and the dep_ac account takes the debit for the same amount.
  const std::vector<jline> want = {{"0801", "C", "12000.00", "DEPR. @ 10.00%"},
                                   {"0900", "D", "12000.00", "DEPR. ON FIXED ASSETS"}};
  EXPECT_EQ(journal(*s, mar31, 1), want);
  // The chart after it takes the journal as posted; a second run posts nothing.
  EXPECT_EQ(r.rows[2].posted, decimal(12000));
  EXPECT_EQ(r.rows[2].depamt, decimal(12000));
  // By now both assets have a posted amount, so there is nothing left to provide. The result is
  // number 0 without a refusal, which is how a caller tells this case from an error.
  const chart_run again = run_chart(*s, b.ctx, {mar31, true, false, true}, false);
  EXPECT_EQ(again.posted_no, 0);
  EXPECT_EQ(again.refused, "");
  EXPECT_EQ(totals_of(again.rows), totals_of(r.rows));
  EXPECT_TRUE(journal(*s, mar31, 2).empty());
  // Pick Actual alone now gives the same figures.
  EXPECT_EQ(totals_of(chart(b, *s, false, true)), totals_of(r.rows));
}

// prepare runs after the assets are in place and adds the one condition that should stop the
// journal. message is the refusal expected in return.
struct refusal_case {
  const char* name;
  std::function<void(final_book&, table::session&)> prepare;
  const char* message;
};

TEST(depchart, the_journal_is_refused) {
  const std::vector<refusal_case> cs = {
      {"no_dep_ac", [](final_book&, table::session&) {}, no_dep_ac},
      {"locked",
       [](final_book& b, table::session& s) {
         b.rows(s, "setup", {{{"dep_ac", value("0900")}}});
         // The locked range runs from 1 to 31 March for vouchers of type JV and includes its last
         // day, the date of the journal.
         b.rows(s, "lock",
                {{{"type", value("JV")},
                  {"lsdate", value(base::date(2025, 3, 1))},
                  {"ledate", value(mar31)}}});
       },
       dep_locked},
      {"books_closed",
       [](final_book& b, table::session& s) {
         b.rows(s, "setup", {{{"dep_ac", value("0900")}}});
         // One closing leg on the journal's date is enough for the books to count as closed,
         // whichever account it belongs to.
         b.rows(s, "vou_trn", {vleg("0001", "D", "1.00", mar31, "", "AT", closing_number)});
       },
       dep_closed1},
  };
  for (const refusal_case& c : cs) {
    SCOPED_TRACE(c.name);
    chart_book b(std::string("depchart_refused_") + c.name);
    auto s = b.session();
    assets(b, *s);
    c.prepare(b, *s);
    // The legs are counted after prepare, which may add one itself, so that an unchanged count
    // afterwards shows the refused run wrote none.
    const uint32_t legs = data::use_indexed(*s, "vou_trn").reccount();
    const chart_run r = run_chart(*s, b.ctx, {mar31, true, false, true}, false);
    EXPECT_EQ(r.refused, c.message);
    EXPECT_EQ(r.posted_no, 0);
    EXPECT_EQ(data::use_indexed(*s, "vou_trn").reccount(), legs);
    EXPECT_EQ(r.rows.size(), 3u);  // the chart is still shown
  }
}

}  // namespace
}  // namespace vemo::ledger::finals
