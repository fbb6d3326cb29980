// The receivables and payables as a table of cases, every party of a generated
// year against an independent recompute, the letter texts, and two processes
// listing at once for different dates.
#include "ledger/books/payrec.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>

#include "base/paths.h"
#include "cash_folder.h"
#include "data/open.h"
#include "ledger/balance.h"
#include "table/alter.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// Checks open_bills, which sets a party's payments against its bills up to a date and returns what
// stays open, and what follows it: fill_tmpdr puts the bills into the cursor tmpdr, and a report
// layout prints from there. The fixture's six parties have legs for which the as-on date and the
// whole year can give different answers. A generated year is compared with sums kept beside it,
// and the letter texts are saved and read back. The last test runs two processes on one folder,
// kept in step by two pipes.
decimal d(const char* s) { return decimal::parse(s); }

struct shown {
  std::string code, desc;
  decimal amt, rec, bal;
  long day;
  bool operator==(const shown&) const = default;
};
// Without this gtest would print a mismatching row as bytes. It stands in the namespace of shown,
// where gtest's lookup finds it.
std::ostream& operator<<(std::ostream& o, const shown& s) {
  return o << s.code << " " << s.desc << " " << s.amt.str(2) << "/" << s.rec.str(2) << "/"
           << s.bal.str(2) << " " << s.day;
}

class payrec_test : public ::testing::Test {
 protected:
  vemo::testing::cash_folder f{"vemo_payrec"};

  payrec_test() {
    f.make("actmst", {}, {"act_code", "act_type", "act_name", "amtamn"});
    f.make("vou_trn", {}, {"acdtn"});
    // In debit on 30/06 but in credit over the year.
    f.account("0001", "LATE CREDIT", "1004", "0", {{"am_town", value("AGRA")}});
    f.leg(date(2024, 5, 1), "SL", 1, "0001", "D", "500", "T", "BILL ONE");
    // 500 - 900 leaves the year 400 in credit, which keeps the party off the receivables of 30/06
    // although 500 was open then.
    f.leg(date(2024, 8, 1), "CV", 2, "0001", "C", "900", "C", "RECEIPT");
    // A creditor in debit over the year.
    f.account("0002", "CREDITOR IN DEBIT", "0602", "-100", {{"am_town", value("DELHI")}});
    f.leg(date(2024, 6, 10), "JV", 3, "0002", "D", "300", "T", "ADVANCE");
    // Payments above all bills.
    f.account("0003", "OVERPAID", "1004", "50", {{"am_town", value("AGRA")}});
    f.leg(date(2024, 4, 20), "SL", 4, "0003", "D", "200", "T", "BILL");
    f.leg(date(2024, 5, 20), "CV", 5, "0003", "C", "400", "C", "RECEIPT");
    // Brings the year to 50 + 200 - 400 + 300 = 150 in debit. The party is thus on the receivable
    // side and drops out only because the receipt covers its bills up to 30/06.
    f.leg(date(2024, 9, 1), "SL", 6, "0003", "D", "300", "T", "AFTER THE DATE");
    // A bill met in part, the opening as the oldest bill.
    f.account("0004", "PART PAID", "1004", "100",
              {{"am_town", value("AGRA")}, {"am_sub", value("M/S")}});
    f.leg(date(2024, 5, 1), "SL", 7, "0004", "D", "250", "T", "SECOND BILL");
    f.leg(date(2024, 6, 20), "SL", 8, "0004", "D", "80", "T", "YOUNG BILL");
    // The 150 meets the opening of 100 first and then 50 of SECOND BILL, leaving 200 of that and
    // all 80 of YOUNG BILL.
    f.leg(date(2024, 6, 1), "CV", 9, "0004", "C", "150", "C", "RECEIPT");
    // Neither debtor nor creditor.
    f.account("0005", "SALES", "1600", "0");
    f.leg(date(2024, 5, 1), "SL", 1, "0005", "D", "40", "T", "ODD");
    // A supplier: a debit opening counts as paid.
    f.account("0006", "SUPPLIER", "0602", "30", {{"am_town", value("PUNE")}});
    f.leg(date(2024, 5, 5), "PV", 10, "0006", "C", "100", "T", "PURCHASE");
    f.leg(date(2024, 6, 5), "PV", 11, "0006", "C", "60", "T", "PURCHASE TWO");
  }

  // Takes the options by copy to complete them: year_first is always overwritten, as_on only when
  // a case leaves it empty.
  std::vector<shown> run(payrec_options o) {
    o.year_first = date(2024, 4, 1);
    if (o.as_on.empty()) o.as_on = date(2024, 6, 30);
    std::vector<shown> out;
    for (const open_bill& b : open_bills(*f.s, o))
      out.push_back({b.acode, base::rtrim(b.desc), b.amt, b.rec, b.bal, b.day});
    return out;
  }
};

TEST_F(payrec_test, the_lists_case_by_case) {
  const bills_side rec = bills_side::receivable, pay = bills_side::payable;
  struct kase {
    const char* what;
    payrec_options o;
    std::vector<shown> rows;
  };
  // The braces fill payrec_options by position: side, as-on date, first day of the year, age
  // limit, city-wise, selective, party, town. Ages are differences in days, such as 60 from 01/05
  // to 30/06. Under the limit of 30 SECOND BILL still shows 50 received, so payments are spread
  // before the young bills are dropped.
  const std::vector<kase> cases = {
      {"receivables: the creditor in debit listed, the late credit and the overpaid left out",
       {rec},
       {{"0002", "ADVANCE", d("300"), d("100"), d("200"), 20},
        {"0004", "SECOND BILL", d("250"), d("50"), d("200"), 60},
        {"0004", "YOUNG BILL", d("80"), d("0"), d("80"), 10}}},
      {"Days 30 after the settlement",
       {rec, {}, {}, 30},
       {{"0004", "SECOND BILL", d("250"), d("50"), d("200"), 60}}},
      {"the opening bill's age from the first day of the year",
       {rec, date(2024, 4, 30)},
       {{"0003", "OPENING BALANCE", d("50"), d("0"), d("50"), 29},
        {"0003", "BILL", d("200"), d("0"), d("200"), 10},
        {"0004", "OPENING BALANCE", d("100"), d("0"), d("100"), 29}}},
      {"payables: a debit opening paid first",
       {pay},
       {{"0006", "PURCHASE", d("100"), d("30"), d("70"), 56},
        {"0006", "PURCHASE TWO", d("60"), d("0"), d("60"), 25}}},
      {"selective party neither debtor nor creditor",
       {rec, {}, {}, 0, false, true, "0005"},
       {}},
      {"selective party", {rec, {}, {}, 0, false, true, "0002"},
       {{"0002", "ADVANCE", d("300"), d("100"), d("200"), 20}}},
      {"selective without a party", {rec, {}, {}, 0, false, true, ""}, {}},
      {"selective without a town", {rec, {}, {}, 0, true, true, "", ""}, {}},
      {"selective town", {rec, {}, {}, 0, true, true, "", " DELHI "},
       {{"0002", "ADVANCE", d("300"), d("100"), d("200"), 20}}},
  };
  for (const kase& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(run(k.o), k.rows);
  }
}

TEST_F(payrec_test, city_wise_order_and_the_columns_of_tmpdr) {
  payrec_options o{bills_side::receivable, date(2024, 6, 30), date(2024, 4, 1)};
  o.city_wise = true;
  const auto bills = open_bills(*f.s, o);
  ASSERT_EQ(bills.size(), 3u);
  EXPECT_EQ(bills[0].acode, "0004");  // AGRA before DELHI
  EXPECT_EQ(bills[2].acode, "0002");
  EXPECT_EQ(bills[0].name, base::padr("M/S", 20) + " PART PAID");
  // The balance of the party, not of the bill: 200 + 80 for 0004.
  EXPECT_EQ(bills[0].lgrbal, d("280"));
  EXPECT_EQ(bills[2].lgrbal, d("200"));
  table::area& t = fill_tmpdr(*f.s, bills);
  EXPECT_FALSE(t.on_disk());
  EXPECT_EQ(t.reccount(), 3u);
  // Read without a go_top: fill_tmpdr has to leave the cursor on its first row.
  EXPECT_EQ(t.text("d_acode"), "0004");
  EXPECT_EQ(t.text("d_desc"), "SECOND BILL");
  EXPECT_EQ(t.day("d_date"), date(2024, 5, 1));
  EXPECT_EQ(t.number("d_day"), decimal(60));
  EXPECT_EQ(t.number("d_bal"), d("200"));
  EXPECT_EQ(t.number("d_lgrbal"), d("280"));
  // A second run empties the cursor.
  EXPECT_EQ(fill_tmpdr(*f.s, {}).reccount(), 0u);
}

TEST_F(payrec_test, a_work_table_open_under_the_name_gives_way_to_the_run_s_cursor) {
  table::structure l;
  l.add("d_acode", 'C', 4);
  table::create_table((f.year / "tmpdr.dbf").string(), l, table::table_format::older);
  table::area& shared = f.s->use("tmpdr");
  EXPECT_TRUE(shared.on_disk());
  payrec_options o{bills_side::receivable, date(2024, 6, 30), date(2024, 4, 1)};
  // The cursor takes the name over from the open table, so the reference shared is not used after
  // this call.
  table::area& t = fill_tmpdr(*f.s, open_bills(*f.s, o));
  EXPECT_FALSE(t.on_disk());
  EXPECT_EQ(t.reccount(), 3u);
  // Opened by path under another alias, the file still has no row: the bills went to the cursor
  // and not to disk.
  EXPECT_EQ(f.s->use((f.year / "tmpdr.dbf").string(), "look").reccount(), 0u);
}

// Each party's outstanding before the age limit is its bills less its payments to
// the as-on date when positive; a party whose year's balance is not on the side
// has no row.
TEST(payrec_year, every_party_against_a_recompute) {
  vemo::testing::cash_folder f{"vemo_payrec_year"};
  f.make("actmst", {}, {"act_code", "act_type", "act_name", "amtamn"});
  f.make("vou_trn", {}, {"acdtn"});
  // A fixed seed and plain remainders give the same data on each platform, since the standard lays
  // down the output of mt19937 but not that of the distributions. Each draw has a statement of its
  // own, which keeps their order fixed.
  std::mt19937 rnd(78);
  const int parties = 60;
  // obal and year are signed, debit positive. dr and cr hold the legs up to the as-on date, year
  // the opening and all legs.
  struct sums {
    decimal obal, dr, cr, year;
  };
  std::map<std::string, sums> want;
  const date as_on(2024, 11, 15);
  for (int p = 0; p < parties; ++p) {
    char code[5];
    std::snprintf(code, sizeof code, "%04d", p + 1);
    const long ob = long(rnd() % 2001) - 1000;
    const decimal obal = decimal(static_cast<long long>(ob));
    // Names repeat after 17 parties, so only the code tells parties apart. Every third one is a
    // creditor by type.
    f.account(code, ("PARTY " + std::to_string(p % 17)).c_str(), p % 3 ? "1004" : "0602",
              obal.str(2).c_str());
    sums& s = want[code];
    s.obal = obal;
    s.year = obal;
    const int legs = int(rnd() % 25);
    for (int i = 0; i < legs; ++i) {
      // 0 to 364 days after 01/04/2024, so the last possible day is 31/03/2025 and no leg leaves
      // the year.
      const date day = date(2024, 4, 1) + long(rnd() % 365);
      const bool debit = rnd() % 2;
      const decimal amt = decimal(static_cast<long long>(rnd() % 100000)).div(decimal(100), 2);
      f.leg(day, debit ? "SL" : "CV", i + 1, code, debit ? "D" : "C", amt.str(2).c_str(), "T",
            "LEG " + std::to_string(i));
      s.year += debit ? amt : -amt;
      if (day <= as_on) (debit ? s.dr : s.cr) += amt;
    }
  }
  for (bills_side side : {bills_side::receivable, bills_side::payable}) {
    SCOPED_TRACE(side == bills_side::receivable ? "receivable" : "payable");
    std::map<std::string, decimal> got;
    for (const open_bill& b : open_bills(*f.s, {side, as_on, date(2024, 4, 1)}))
      got[b.acode] += b.bal;
    for (const auto& [code, s] : want) {
      SCOPED_TRACE(code);
      const bool rec = side == bills_side::receivable;
      // The year's balance as the one balance routine counts it.
      EXPECT_EQ(balance_to(*f.s, code, date(2025, 3, 31), closing_legs::counted), s.year);
      // The side comes from the whole year, the amount from the as-on date. A party 300 in debit
      // on 15/11 but 50 in credit by the end of March counts as zero among the receivables.
      const bool listed = rec ? s.year.sign() > 0 : s.year.sign() < 0;
      decimal open = rec ? s.obal + s.dr - s.cr : -s.obal + s.cr - s.dr;
      if (!listed || open.sign() < 0) open = decimal();
      // A party without a row counts as zero, so one wrongly left out fails just as one wrongly
      // listed does.
      EXPECT_EQ(got.count(code) ? got[code] : decimal(), open);
    }
  }
}

TEST_F(payrec_test, the_letter_texts) {
  // None found: made in the program folder with its row of texts.
  EXPECT_EQ(read_letter(*f.s), default_letter());
  EXPECT_TRUE(std::filesystem::exists(f.program / "rem_ltr.dbf"));
  // An empty table gets its row; all eight texts are saved.
  f.s->close("rem_ltr");
  table::area& a = f.s->use("rem_ltr", {}, true);
  a.zap();
  EXPECT_EQ(a.reccount(), 0u);
  f.s->close("rem_ltr");
  letter_texts t;
  for (size_t i = 0; i < t.size(); ++i) t[i] = "TEXT " + std::to_string(i + 1);
  // Longer than its field: only 100 of the 120 characters come back below. The other texts all
  // differ, so swapped fields would show.
  t[7] = std::string(120, 'X');
  save_letter(*f.s, t);
  f.s->close("rem_ltr");
  // A second session with its own areas has to find in the files what the first one saved.
  table::session other(f.program.string());
  other.set_path("ABC/2024");
  table::area& b = other.use("rem_ltr");
  EXPECT_EQ(b.reccount(), 1u);
  t[7] = std::string(100, 'X');
  EXPECT_EQ(read_letter(other), t);
  EXPECT_EQ(b.text("c_head1"), "");
}

// Two processes list the receivables at once for different dates, each into the
// cursor of its own run; each layout run shows its own rows.
TEST_F(payrec_test, two_processes_list_at_once) {
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  const auto layout = platform::find_layout(platform::layout_folder(), "pay_rec");
  ASSERT_TRUE(layout);
  int to_child[2], to_parent[2];
  ASSERT_EQ(pipe(to_child), 0);
  ASSERT_EQ(pipe(to_parent), 0);
  auto texts = [&](table::session& s, date as_on) {
    fill_tmpdr(s, open_bills(s, {bills_side::receivable, as_on, date(2024, 4, 1)}));
    return std::pair{&s.select("tmpdr"), as_on};
  };
  // Prints the rows the cursor holds at the time of the call, so it is called only after both
  // processes have filled theirs.
  auto shown_text = [&](std::pair<table::area*, date> run) {
    platform::report_input in;
    in.cursor = run.first;
    in.variables["tdt"] = value(run.second);
    in.variables["pdays"] = value(0);
    in.variables["org_name"] = value("ALPHA TRADERS");
    const auto doc = platform::run_report(platform::report_layout::load(*layout), in);
    std::string all;
    for (size_t p = 0; p < doc.pages.size(); ++p)
      for (const auto& t : doc.texts(p)) all += t + "\n";
    return all;
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child opens a session of its own, because files inherited through fork share their
    // offsets with the parent.
    table::session s(f.program.string());
    s.set_path("ABC/2024");
    const auto run = texts(s, date(2024, 4, 30));
    char c = 'r';
    // Reports its cursor as filled and then waits for the parent, so neither side prints before
    // both lists exist.
    if (write(to_parent[1], &c, 1) != 1 || read(to_child[0], &c, 1) != 1) _exit(3);
    const std::string all = shown_text(run);
    // On 30/04 OVERPAID still has 50 + 200 open and the advance of 10/06 is not yet dated. On
    // 30/06 it is the other way round.
    const bool own = all.find("OVERPAID") != std::string::npos &&
                     all.find("CREDITOR IN DEBIT") == std::string::npos;
    // _exit leaves without running destructors or further tests, which are the parent's to run. A
    // failed EXPECT in the child would not reach the parent, so the exit status carries the
    // result.
    _exit(own ? 0 : 1);
  }
  const auto run = texts(*f.s, date(2024, 6, 30));
  char c = 0;
  ASSERT_EQ(read(to_parent[0], &c, 1), 1);
  ASSERT_EQ(write(to_child[1], &c, 1), 1);
  const std::string all = shown_text(run);
  EXPECT_NE(all.find("CREDITOR IN DEBIT"), std::string::npos);
  EXPECT_EQ(all.find("OVERPAID"), std::string::npos);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  platform::set_installed_layouts({});
}

}  // namespace
}  // namespace vemo::ledger::books
