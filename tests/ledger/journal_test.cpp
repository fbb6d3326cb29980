// The journal file: complete or refused, and rolled back only when its posting died.
#include "ledger/journal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "books.h"
#include "ledger/document.h"
#include "ledger/totals.h"
#include "table/format/codec.h"

namespace vemo::ledger {
namespace {

using namespace vemo::testing;

journal_plan sample() {
  journal_plan p;
  auto& t = p.tables["vou_trn"];
  t.count = 12;
  t.appends = true;
  t.key_expr = "DTOS(vou_date)+vou_type+STR(vou_no,6)";
  t.keys = {"20240605CV     1", std::string("odd \n\0 key", 10)};
  t.deleted = {3, 4};
  t.former[7] = std::string("* row\nbytes\xff", 12);
  t.added = 3;
  t.columns[9]["vou_desc"] = {"old text ", std::string("new\0text", 8) + " "};
  t.prints[13] = {18446744073709551615ull, {"im_ok", "im_user"}};
  t.prints[14] = {7, {}};
  p.tables["mr_trn"].deleted = {1};
  p.accounts = {"0001", "0100"};
  p.items = {"0010"};
  p.keep_totals = true;
  return p;
}

// A leg of journal 1 of 5/06 on the cash account.
table::changes leg(const char* dc, int amt) {
  return {{"vou_date", base::date(2024, 6, 5)}, {"vou_type", value("JV")}, {"vou_no", 1},
          {"vou_acode", value("0001")},         {"vou_dc", value(dc)},     {"vou_amt", amt}};
}

TEST(journal_file, reads_back_only_when_complete) {
  const std::string bytes = sample().encode();
  auto back = journal_plan::decode(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->encode(), bytes);
  EXPECT_EQ(back->tables["vou_trn"].former[7], sample().tables["vou_trn"].former[7]);
  EXPECT_EQ(back->tables["vou_trn"].added, 3u);
  EXPECT_EQ(back->tables["vou_trn"].columns, sample().tables["vou_trn"].columns);
  EXPECT_EQ(back->tables["vou_trn"].prints, sample().tables["vou_trn"].prints);
  EXPECT_TRUE(back->keep_totals);
  // A journal cut anywhere, or with a byte changed, is no journal: its posting
  // had written nothing yet.
  for (size_t n = 0; n < bytes.size(); ++n)
    EXPECT_FALSE(journal_plan::decode(bytes.substr(0, n))) << n;
  std::string bad = bytes;
  bad[bytes.size() / 2] ^= 1;
  EXPECT_FALSE(journal_plan::decode(bad));
}

TEST(journal_file, a_live_posting_is_left_alone_and_a_dead_one_rolled_back) {
  books_folder b("ledger_journal");
  auto s = b.session();
  b.rows(*s, "actmst", {account("0001", "CASH", "5.00")});
  b.rows(*s, "vou_trn",
         {{{"vou_date", base::date(2024, 6, 5)},
           {"vou_type", value("JV")},
           {"vou_no", 1},
           {"vou_acode", value("0001")},
           {"vou_dc", value("D")},
           {"vou_amt", 10}},
          {{"vou_date", base::date(2024, 6, 6)},
           {"vou_type", value("JV")},
           {"vou_no", 1},
           {"vou_acode", value("0001")},
           {"vou_dc", value("C")},
           {"vou_amt", 3}}});
  const std::string folder = year_folder(*s);
  {
    journal j(table::disk(), folder);
    auto& a = data::use_indexed(*s, "vou_trn");
    j.appends(a, "vou_trn", "DTOS(vou_date)+vou_type+STR(vou_no,6)", "20240605JV     1");
    j.replaces(a, "vou_trn", 2);
    j.plan().accounts.insert("0001");
    j.begin();
    a.go(2);
    a.replace(
        {{"vou_amt", value(300)}, {"vou_desc", value("replaced")}});  // gets its former values
    a.go(1);
    a.replace("vou_no", value(2));  // not its own key: stays
    a.append(leg("D", 7));
    auto other = b.session();
    EXPECT_EQ(recover(*other), 0);  // its slot is held
    EXPECT_TRUE(fsys::exists(j.path()));
    // The posting stops here without finishing: its process goes away.
  }
  s->close_all();
  auto again = b.session();
  EXPECT_EQ(recover(*again), 1);
  EXPECT_EQ(recover(*again), 0);
  auto& v = again->select("vou_trn");
  EXPECT_EQ(v.count_visible(), 2u);
  v.go(2);
  EXPECT_EQ(v.get("vou_amt").number(), decimal(3));
  EXPECT_EQ(base::rtrim(v.get("vou_desc").text()), "");
  auto& act = again->select("actmst");
  act.go_top();
  EXPECT_EQ(act.get("am_clbal").number(), decimal(12));
  EXPECT_EQ(act.get("am_cldc").text(), "DR");
}

// A dead posting's rollback deletes its own record numbers only, puts back a column
// only while it holds what the posting wrote, and recomputes the running totals.
TEST(journal_file, a_rollback_undoes_its_own_rows_and_columns_only) {
  books_folder b("ledger_journal_own");
  auto s = b.session();
  b.rows(*s, "actmst", {account("0001", "CASH", "5.00"), account("0100", "RENT", "0")});
  {
    journal j(table::disk(), year_folder(*s));
    auto& vou = data::use_indexed(*s, "vou_trn");
    auto& act = data::use_indexed(*s, "actmst");
    vou.lock_header();
    j.appends(vou, "vou_trn", 2);
    const table::changes mine{
        {"am_add1", value("MINE 1")}, {"am_add2", value("MINE 2")}, {"am_tdr", 40}};
    j.replaces(act, "actmst", 1, mine);
    j.plan().accounts.insert("0001");
    j.begin();
    vou.append(leg("D", 30));
    vou.append(leg("D", 10));
    act.go(1);
    act.replace(mine);
    vou.data().unlock_header();
    // The posting's process goes away here.
  }
  s->close_all();
  // Another user, after the posting died: a row past its record numbers, a column of
  // the same account row changed, and the running total left as the posting wrote it.
  auto other = b.session();
  auto& vou = data::use_indexed(*other, "vou_trn");
  vou.append(leg("C", 3));
  auto& act = data::use_indexed(*other, "actmst");
  act.go(1);
  act.replace("am_add2", value("THEIRS"));
  other->close_all();

  auto again = b.session();
  EXPECT_EQ(recover(*again), 1);
  auto& v = again->select("vou_trn");
  EXPECT_EQ(v.count_visible(), 1u);
  v.go(3);
  EXPECT_FALSE(v.deleted());
  auto& a = again->select("actmst");
  a.go(1);
  EXPECT_EQ(base::rtrim(a.get("am_add1").text()), "");
  EXPECT_EQ(base::rtrim(a.get("am_add2").text()), "THEIRS");
  EXPECT_EQ(a.get("am_tdr").number(), decimal(0));
  EXPECT_EQ(a.get("am_tcr").number(), decimal(3));
  EXPECT_EQ(a.get("am_clbal").number(), decimal(2));
}

// The opening's recovery asks once whether each table is free: a table another
// user holds is rolled back through a shared opening, at once.
TEST(journal_file, the_recovery_asks_once_for_a_table_another_user_holds) {
  books_folder b("ledger_journal_probe");
  auto s = b.session();
  b.rows(*s, "actmst", {account("0001", "CASH", "5.00")});
  {
    journal j(table::disk(), year_folder(*s));
    auto& vou = data::use_indexed(*s, "vou_trn");
    vou.lock_header();
    j.appends(vou, "vou_trn", 1);
    j.plan().accounts.insert("0001");
    j.begin();
    vou.append(leg("D", 30));
    vou.data().unlock_header();
  }
  s->close_all();
  auto other = b.session();
  for (const char* t : {"vou_trn", "actmst", "items", "mr_trn"})
    if (other->exists(t)) data::use_indexed(*other, t);
  std::map<std::string, int> alone;
  table::session again(b.program.string(), [&](const std::string& p, bool ex) {
    if (ex) ++alone[p];
    return table::dbf_store::open(table::disk(), p, ex);
  });
  again.set_path("ABC/2024");  // the default lock wait
  EXPECT_EQ(recover(again), 1);
  EXPECT_GE(alone.size(), 2u);
  for (const auto& [path, tries] : alone) EXPECT_EQ(tries, 1) << path;
  EXPECT_EQ(again.select("vou_trn").count_visible(), 0u);
  auto& a = again.select("actmst");
  a.go(1);
  EXPECT_EQ(a.get("am_clbal").number(), decimal(5));
}

// A row another writer appended into a record the dead posting had planned but not
// written does not carry the posting's fingerprint: it stays.
TEST(journal_file, a_planned_record_another_writer_filled_stays) {
  books_folder b("ledger_journal_print");
  auto s = b.session();
  b.rows(*s, "actmst", {account("0001", "CASH", "0")});
  {
    journal j(table::disk(), year_folder(*s));
    auto& vou = data::use_indexed(*s, "vou_trn");
    vou.lock_header();
    j.appends(vou, "vou_trn", 2);
    auto& t = j.plan().tables["vou_trn"];
    for (uint32_t k = 0; k < 2; ++k) {
      std::string rec = table::blank_record(vou.layout());
      for (const auto& [name, v] : leg(k ? "C" : "D", 30))
        table::encode(vou.layout()[static_cast<size_t>(vou.column(name))], rec, v, vou.layout());
      t.prints[k + 1].value = row_print(vou.layout(), rec);
    }
    j.begin();
    vou.append(leg("D", 30));  // the second row is never written
    vou.data().unlock_header();
  }
  s->close_all();
  auto other = b.session();
  data::use_indexed(*other, "vou_trn").append(leg("C", 7));
  other->close_all();

  auto again = b.session();
  EXPECT_EQ(recover(*again), 1);
  auto& v = again->select("vou_trn");
  EXPECT_EQ(v.count_visible(), 1u);
  v.go(2);
  EXPECT_FALSE(v.deleted());
  EXPECT_EQ(v.get("vou_amt").number(), decimal(7));
}

// A run of postings that leaves its balances to one update at its end: each
// posting writes its rows and its own journal goes, the run's journal stays until
// finish(); a run whose process dies after a posting has its accounts recomputed
// by the recovery, the running totals kept.
TEST(journal_file, a_run_updates_its_balances_once_or_leaves_them_to_the_recovery) {
  for (bool dies : {false, true}) {
    books_folder b(dies ? "ledger_run_dies" : "ledger_run");
    runtime::context ctx;
    {
      auto s = b.session();
      b.rows(*s, "actmst", {account("0001", "CASH", "5.00"), account("0100", "RENT", "0")});
      table::changes leg{{"vou_type", value("JV")}, {"vou_no", 1}};
      std::vector<table::changes> legs;
      for (const auto& [day, amt] : {std::pair{5, 10}, std::pair{6, 4}})
        for (const char* dc : {"D", "C"}) {
          table::changes l = leg;
          l.insert(l.end(), {{"vou_date", base::date(2024, 6, day)},
                             {"vou_acode", value(*dc == 'D' ? "0001" : "0100")},
                             {"vou_dc", value(dc)},
                             {"vou_amt", amt}});
          legs.push_back(l);
        }
      b.rows(*s, "vou_trn", legs);
      update_balances(*s, {"0001", "0100"});
      auto& act = data::use_indexed(*s, "actmst");
      act.go(1);
      act.replace("am_tdr", value(99));  // a running total no recompute gives
      s->close_all();
    }
    auto remove = [&](table::session& s, totals_later& run, int day) {
      posting p(s, ctx);
      document d;
      d.removed = {p.load({base::date(2024, 6, day), "JV", 1})};
      d.later = &run;
      p.post(d);
    };
    auto balances = [&](table::session& s) {
      s.close_all();
      auto& act = data::use_indexed(s, "actmst");
      std::vector<std::string> out;
      for (uint32_t r = 1; r <= 2; ++r) {
        act.go(r);
        out.push_back(act.get("am_clbal").number().str(2) + " " +
                      act.get("am_tdr").number().str(0));
      }
      s.close_all();
      return out;
    };
    if (!dies) {
      auto s = b.session();
      {
        totals_later run(*s, ctx);
        remove(*s, run, 5);
        EXPECT_EQ(balances(*s), (std::vector<std::string>{"19.00 99", "-14.00 0"}));
        EXPECT_EQ(recover(*b.session()), 0);  // the run's journal is live
        remove(*s, run, 6);
        run.finish();
      }
      EXPECT_EQ(balances(*s), (std::vector<std::string>{"5.00 99", "0.00 0"}));
    } else {
      const pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        auto s = b.session();
        totals_later run(*s, ctx);
        remove(*s, run, 5);
        ::_exit(0);  // killed before the run's end
      }
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      auto s = b.session();
      EXPECT_EQ(balances(*s), (std::vector<std::string>{"19.00 99", "-14.00 0"}));
      EXPECT_EQ(recover(*s), 1);
      EXPECT_EQ(balances(*s), (std::vector<std::string>{"9.00 99", "-4.00 0"}));
    }
    for (int n = 1; n <= journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(b.year / ("posting" + std::to_string(n) + ".jnl"))) << dies;
  }
}

}  // namespace
}  // namespace vemo::ledger
