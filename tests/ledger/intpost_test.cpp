// The interest chart's vouchers row by row, their refusals and numbers, a write
// failing, a crash and a kill at each step of them (each voucher whole or absent,
// the trial balance clean), and two processes posting on one date.
#include "ledger/books/intpost.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "books.h"
#include "data/open.h"
#include "runtime/scripted_messages.h"
#include "support/save_walks.h"

namespace vemo::ledger::books {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;
using table::value;

// Builds a small set of books, runs post_interest and post_tds on the chart's rows, then reads the
// voucher legs and headers back from disk tables and compares them with worked figures. chart_rows
// is computed once before the postings, so both vouchers rest on the same rows. The plain tests
// share one fixture with a folder and a session, while the walks rebuild their books in SetUp and
// compare a short state summary. Tables are closed between posting and reading back, so the checks
// open them afresh.
const date dt(2025, 3, 31);
decimal d(const char* s) { return decimal::parse(s); }

// The interest chart's books: partners RAM (12%) and SHYAM (9%), a depositor, the
// interest and TDS accounts of the setup, and vouchers CV 1, JV 2, CV 3, CV 4 on
// the chart date.
void make_chart_books(books_folder& b) {
  // The tables are created before the session opens, because the rows below are written through
  // that session.
  b.settings_table("setup", {{"intt_ac", 'C', 4}, {"intt_dep", 'C', 4}, {"tds_ac", 'C', 4}});
  b.own_table("lock", {{"type", 'C', 2}, {"lsdate", 'D', 8}, {"ledate", 'D', 8}});
  auto s = b.session();
  b.set_row(*s, "setup", {{"intt_ac", value("0100")}, {"intt_dep", value("0101")},
                          {"tds_ac", value("0300")}});
  auto partner = [](const char* code, const char* name, const char* type, const char* obal,
                    const char* rate) {
    table::changes c = account(code, name, obal);
    c.push_back({"am_type", value(type)});
    c.push_back({"am_intt", decimal::parse(rate)});
    return c;
  };
  b.rows(*s, "actmst",
         {account("0001", "CASH", "100000"), account("0100", "INTEREST ON CAPITAL", "0"),
          account("0101", "INTEREST ON DEPOSITS", "0"), account("0300", "TDS PAYABLE", "0"),
          partner("0201", "RAM", capital_nature, "-100000", "12"),
          partner("0202", "SHYAM", capital_nature, "-50000", "9"),
          partner("0501", "DEPOSITOR", deposit_nature, "-50000", "10")});
  postings p(*s, b.ctx);
  // The mix of types is what makes the numbering testable. The highest JV on the date is 2 but the
  // highest voucher of any type is 4, so an interest voucher numbered 3 and a TDS voucher numbered
  // 5 show two different rules. Changing this list changes the numbers expected throughout the
  // tests.
  for (char letter : {'C', 'J', 'C', 'C'}) {
    voucher v = letter == 'J' ? entry_voucher('J', dt, {line("0100", "D", "10"), line("0300", "C", "10")}, "0001")
                              : entry_voucher('C', dt, {line("0100", "D", "10")}, "0001");
    p.add(v);
  }
  s->close_all();
}

// With cd 1 the rows are the two partners, with cd 2 the one depositor. TDS is 10% of the interest
// and edrt adds 4% of that TDS: interest of 12000 gives 1200 + 48 = 1248.
chart_options chart(int cd = 1) {
  chart_options o;
  o.dt = dt;
  o.first = date(2024, 4, 1);
  o.cd = cd;
  o.tds = true;
  o.tdsr = d("10");
  o.edrt = d("4");
  return o;
}

// The last three amounts are filled only on the account's own TDS leg. Expected rows that leave
// them out get zero decimals, so the comparison also proves that the other legs carry no TDS
// figures.
struct posted {
  std::string acode, dc;
  decimal amt;
  std::string desc, tct;
  decimal tdson, tdsamt, eduamt;
  bool operator==(const posted&) const = default;
};
// Lets a failed comparison print the legs in readable form.
std::ostream& operator<<(std::ostream& o, const posted& p) {
  return o << p.acode << " " << p.dc << " " << p.amt.str(2) << " " << p.desc << " " << p.tct
           << " " << p.tdson.str(2) << "/" << p.tdsamt.str(2) << "/" << p.eduamt.str(2);
}

// Returns the legs of one JV on the chart date in scan order, so the expected lists fix the order
// of the rows as well as their content. A voucher that does not exist gives an empty list.
std::vector<posted> legs_of(table::session& s, long long no) {
  std::vector<posted> out;
  table::area& v = data::use_indexed(s, "vou_trn", "look");
  v.scan([&](table::area& r) {
    // All three parts are needed: CV 3 shares its date and number with the interest voucher and
    // differs only in type.
    if (r.get("vou_date").day() != dt || r.text("vou_type") != "JV" ||
        r.number("vou_no") != decimal(no))
      return;
    out.push_back({r.text("vou_acode"), r.text("vou_dc"), r.number("vou_amt"), r.text("vou_desc"),
                   r.text("vou_tct"), r.number("vou_tdson"), r.number("vou_tdsamt"),
                   r.number("vou_eduamt")});
  });
  // The alias is released so that the next call in the same session can open it again.
  s.close("look");
  return out;
}
// Counts JV headers on the chart date, which is 1 in the fresh books. Comparing it with the legs
// shows a header written without legs, or legs without a header.
size_t headers(table::session& s) {
  table::area& m = data::use_indexed(s, "vou_mst", "look_mst");
  size_t n = 0;
  m.scan([&](table::area& r) { n += r.get("vm_date").day() == dt && r.text("vm_type") == "JV"; });
  s.close("look_mst");
  return n;
}

class intpost_test : public ::testing::Test {
 protected:
  books_folder b{"intpost"};
  runtime::scripted_messages msg;
  // Declared after the folder, so the session is destroyed before the folder it works in.
  std::unique_ptr<table::session> s;
  intpost_test() {
    make_chart_books(b);
    s = b.session();
  }
  std::vector<chart_row> rows(const chart_options& o) { return chart_rows(*s, o); }
};

TEST_F(intpost_test, the_two_vouchers_row_by_row) {
  const chart_options o = chart();
  const auto r = rows(o);
  const chart_voucher i = post_interest(*s, b.ctx, msg, o, r);
  EXPECT_EQ(i.number, 3);  // the date's highest JV + 1
  EXPECT_EQ(i.pairs, 2u);
  // Uses the rows charted before the interest was posted, so the deduction is taken from computed
  // interest and not from the new legs.
  const chart_voucher t = post_tds(*s, b.ctx, msg, o, r);
  EXPECT_EQ(t.number, 5);  // the date's highest of any type + 1
  EXPECT_TRUE(msg.alerts().empty());
  s->close_all();
  EXPECT_EQ(legs_of(*s, 3),
            (std::vector<posted>{
                {"0201", "C", d("12000"), "INTEREST PAID @ 12.00%", "T"},
                {"0100", "D", d("12000"), "INTEREST PAID TO RAM @ 12.00%", "T"},
                {"0202", "C", d("4500"), "INTEREST PAID @ 9.00%", "T"},
                {"0100", "D", d("4500"), "INTEREST PAID TO SHYAM @ 9.00%", "T"}}));
  EXPECT_EQ(legs_of(*s, 5),
            (std::vector<posted>{
                {"0201", "D", d("1248"), "TDS DEDUCTION", "T", d("12000"), d("1200"), d("48")},
                {"0300", "C", d("1248"), "TDS DED. OF RAM", "T"},
                {"0202", "D", d("468"), "TDS DEDUCTION", "T", d("4500"), d("450"), d("18")},
                {"0300", "C", d("468"), "TDS DED. OF SHYAM", "T"}}));
  EXPECT_EQ(headers(*s), 3u);  // JV 2 and the two new ones
  // updtbal brought the accounts up to date.
  expect_trial_clean(*s, date(2024, 4, 1), date(2025, 3, 31), "after the postings");
  // The chart in book mode now shows what was posted.
  chart_options pick = o;
  // With pick on and tds off, the figures below can only come from the posted legs: 12000
  // interest, and a deduction of 1200 + 48.
  pick.pick = true;
  pick.tds = false;
  const chart_row ram = chart_rows(*s, pick).at(0);
  EXPECT_EQ(ram.int_amt, d("12000"));
  EXPECT_EQ(ram.tds_amt + ram.ser_amt + ram.edu_amt, d("1248"));
}

TEST_F(intpost_test, refusals_and_passing_over) {
  const chart_options o = chart();
  const auto r = rows(o);
  post_interest(*s, b.ctx, msg, o, r);
  post_tds(*s, b.ctx, msg, o, r);
  s->close_all();
  // Taken after the first round, so it already includes both new vouchers.
  const size_t before = headers(*s);
  // Twice on one date: every account passed over with its message, no header.
  EXPECT_EQ(post_interest(*s, b.ctx, msg, o, r).pairs, 0u);
  EXPECT_EQ(post_tds(*s, b.ctx, msg, o, r).pairs, 0u);
  // One alert for each of the two partners in each posting, interest first. The list is compared
  // whole, so it also proves that the first round raised none.
  EXPECT_EQ(msg.alerts(), (std::vector<std::string>{
                              std::string(interest_posted) + "|" + delete_first,
                              std::string(interest_posted) + "|" + delete_first,
                              std::string(tds_posted) + "|" + delete_first,
                              std::string(tds_posted) + "|" + delete_first}));
  s->close_all();
  EXPECT_EQ(headers(*s), before);
}

TEST_F(intpost_test, a_locked_date_an_empty_account_no_tds_and_closed_books) {
  struct kase {
    const char* what;
    std::function<void()> arrange;
    int cd;
    bool tds;
    std::vector<std::string> alerts;
    bool interest_written, tds_written;
  };
  // This alert stops the whole posting, so it is expected once for each of the two calls and not
  // once for each partner.
  const std::string locked = std::string(chart_locked1) + "|" + chart_locked2;
  const std::vector<kase> cases = {
      {"a locked date", [&] { b.rows(*s, "lock", {{{"type", value("JV")}, {"lsdate", date(2025, 3, 1)}, {"ledate", dt}}}); },
       1, true, {locked, locked}, false, false},
      {"no interest account for partners", [&] { b.set_row(*s, "setup", {{"intt_ac", value("")}}); },
       1, true, {std::string(partner_ac_empty) + "|" + specify_ac}, false, true},
      {"no interest account for depositors", [&] { b.set_row(*s, "setup", {{"intt_dep", value("")}}); },
       2, true, {std::string(depositor_ac_empty) + "|" + specify_ac}, false, true},
      {"no TDS account", [&] { b.set_row(*s, "setup", {{"tds_ac", value("")}}); },
       1, true, {std::string(tds_ac_empty) + "|" + specify_ac}, true, false},
      {"\"Post TDS Voucher\" without \"TDS DED\"", [] {}, 1, false, {}, true, false},
      {"the book-closing journal", [&] {
         // This leg on the chart date makes both postings refuse with one alert each, and no
         // header is added.
         b.rows(*s, "vou_trn", {{{"vou_date", dt}, {"vou_type", value("JV")}, {"vou_no", 9999},
                                 {"vou_acode", value("0001")}, {"vou_dc", value("D")},
                                 {"vou_amt", d("0")}, {"vou_sptag", value("AT")}}});
       },
       1, true, {std::string(chart_closed1) + "|" + chart_closed2, std::string(chart_closed1) + "|" + chart_closed2},
       false, false},
  };
  for (const kase& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case gets its own books, so an arrangement such as a lock or an emptied account cannot
    // reach the next case.
    books_folder fresh{"intpost_case"};
    make_chart_books(fresh);
    // The lambdas read the member s when they are called, not when they are built. It must
    // therefore point at the fresh books before arrange runs, or the change would go to other
    // books.
    s = fresh.session();  // the arrangement writes through it
    k.arrange();
    s->close_all();
    runtime::scripted_messages m;
    chart_options o = chart(k.cd);
    o.tds = k.tds;
    // Charted after the arrangement and before either posting, with the case's own choice of
    // accounts and TDS.
    const auto r = chart_rows(*s, o);
    const size_t before = headers(*s);
    const chart_voucher i = post_interest(*s, fresh.ctx, m, o, r);
    const chart_voucher t = post_tds(*s, fresh.ctx, m, o, r);
    EXPECT_EQ(m.alerts(), k.alerts);
    s->close_all();
    EXPECT_EQ(i.pairs > 0, k.interest_written);
    EXPECT_EQ(t.pairs > 0, k.tds_written);
    // Each voucher written adds exactly one header and a refused one adds none. A missing interest
    // account stops only the interest voucher, and a missing TDS account only the TDS voucher.
    EXPECT_EQ(headers(*s), before + (k.interest_written ? 1 : 0) + (k.tds_written ? 1 : 0));
    // The session outlives the loop body but the fresh folder does not, so it is dropped here
    // before the folder goes.
    s.reset();
  }
}

// Each posting of a run stopped at each of its writes: the interest voucher on the
// books as they are, the TDS voucher once the interest voucher is in.
struct intpost_walk : save_walks<bool> {
  books_folder base{"intpost_crash"};
  bool tds_step = false;
  void SetUp() override {
    make_chart_books(base);
    // The block ends the session before take_before runs.
    if (tds_step) {
      auto s = base.session();
      runtime::scripted_messages m;
      post_interest(*s, base.ctx, m, chart(), chart_rows(*s, chart()));
    }
    refusal = "not saved";
    // Comes last, so the starting state holds the finished books, including the interest voucher
    // in the TDS walk.
    take_before();
  }
  fsys::path program() const override { return base.program; }
  // Sums up the books as two leg counts and a header count. The interest walk goes from 3:0, 5:0,
  // headers:1 to 3:4, 5:0, headers:2, and the TDS walk from there to 3:4, 5:4, headers:3. A
  // half-written voucher would match neither end.
  books_state state_of(table::session& s) override {
    books_state out;
    for (long long no : {3LL, 5LL}) {
      const auto legs = legs_of(s, no);
      out.push_back(std::to_string(no) + ":" + std::to_string(legs.size()));
    }
    out.push_back("headers:" + std::to_string(headers(s)));
    return out;
  }
  void also_check(table::session& s, const fsys::path&, const std::string& at) override {
    expect_trial_clean(s, date(2024, 4, 1), date(2025, 3, 31), at);
  }
  // Passes the walk's filesystem to the posting, which is how its writes can be made to fail. The
  // bool is ignored because a walk has only one kind of run.
  void run(table::session& s, bool, table::filesystem& fs) override {
    runtime::scripted_messages m;
    const chart_options o = chart();
    const auto r = chart_rows(s, o);
    if (tds_step)
      post_tds(s, base.ctx, m, o, r, fs);
    else
      post_interest(s, base.ctx, m, o, r, fs);
  }
};
struct tdspost_walk : intpost_walk {
  void SetUp() override {
    // Must be set before the base SetUp, which reads it to decide whether to post the interest
    // first.
    tds_step = true;
    intpost_walk::SetUp();
  }
};

// The lower bound keeps the walk from passing after hardly any steps.
TEST_F(intpost_walk, a_failing_write_at_each_step) { EXPECT_GT(failing_writes(true), 10u); }
TEST_F(intpost_walk, a_process_killed_at_each_write) { EXPECT_GT(killed(true), 10u); }
TEST_F(tdspost_walk, a_failing_write_at_each_step) { EXPECT_GT(failing_writes(true), 10u); }
TEST_F(tdspost_walk, a_process_killed_at_each_write) { EXPECT_GT(killed(true), 10u); }

// Two processes post on one date, partners and depositors: distinct numbers.
TEST_F(intpost_test, two_processes_post_on_one_date) {
  // The tables are closed before the fork, and the child opens a session of its own.
  s->close_all();
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto cs = b.session();
    runtime::scripted_messages m;
    char c;
    // Blocks until the parent writes its byte, so the two postings start close together. Exit code
    // 3 means the signal never came, 1 a wrong number of pairs.
    if (read(go[0], &c, 1) != 1) _exit(3);
    const chart_options o = chart(2);
    const chart_voucher i = post_interest(*cs, b.ctx, m, o, chart_rows(*cs, o));
    // _exit skips destructors and exit handlers, so the child does not tear down the fixture or
    // the test run it shares with the parent.
    _exit(i.pairs == 1 ? 0 : 1);
  }
  // The pipe holds the byte, so it does not matter whether the child is already reading.
  ASSERT_EQ(write(go[1], "g", 1), 1);
  const chart_options o = chart(1);
  const chart_voucher i = post_interest(*s, b.ctx, msg, o, rows(o));
  EXPECT_EQ(i.pairs, 2u);
  int status = 0;
  // The child must have finished before the books are read, or its voucher might be missing.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  s->close_all();
  // JV 3 and JV 4, one each.
  const auto three = legs_of(*s, 3), four = legs_of(*s, 4);
  // Two partners give four legs and the depositor two. Which process gets number 3 depends on
  // timing, so both outcomes are accepted.
  EXPECT_EQ(three.size() + four.size(), 6u);
  EXPECT_TRUE((three.size() == 4 && four.size() == 2) || (three.size() == 2 && four.size() == 4));
  EXPECT_EQ(headers(*s), 3u);  // JV 2, 3 and 4
  expect_trial_clean(*s, date(2024, 4, 1), date(2025, 3, 31), "two users");
}

}  // namespace
}  // namespace vemo::ledger::books
