// Two processes post memos of one counter at once: every memo and voucher is
// stored under a number of its own, nothing is lost, and item_sale is what the
// stock rows add up to.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "counter_books.h"
#include "ledger/rows.h"
#include "orders/counter/memos.h"
#include "runtime/scripted_messages.h"
#include "support/stale_copy.h"

namespace vemo::orders::counter {
namespace {

using namespace vemo::testing;

TEST(ctrpost_shared, two_processes_post_200_memos_each) {
  counter_books b("ctr_shared");
  constexpr int each = 200;
  const base::date day(2024, 6, 10);
  std::vector<pid_t> kids;
  for (int k = 0; k < 2; ++k) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int rc = 0;
      try {
        auto s = b.session();
        // The other process holds the posting hold for a whole posting at a time.
        s->set_retry({60000, std::chrono::milliseconds(5)});
        for (int n = 0; n < each; ++n) {
          // The number New shows, read outside the posting: the other process may take it.
          memo m;
          m.kind = "A";
          m.day = day;
          m.num = highest_number(memo_table(*s), "A") + 1;
          m.lines = {ctr_line("0012", "1", "113.75", "12.50"),
                     ctr_line("0014", k == 0 ? "2" : "3", "10", "0")};
          if (!ctrpost(*s, b.ctx, ctr_mode::add, m).saved) rc = 3;
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "process %d: %s\n", k, e.what());
        rc = 2;
      }
      ::_exit(rc);
    }
    kids.push_back(pid);
  }
  for (pid_t pid : kids) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
  }
  auto s = b.session();
  std::set<std::string> memos, vouchers;
  for (const auto& r : live_rows(*s, "billmst", {"im_num"})) memos.insert(r);
  EXPECT_EQ(memos.size(), 2u * each);
  EXPECT_EQ(live_count(*s, "billmst"), 2u * each);
  EXPECT_EQ(live_count(*s, "billdata"), 4u * each);
  EXPECT_EQ(live_count(*s, "mr_trn"), 4u * each);
  for (const auto& r : live_rows(*s, "vou_mst", {"vm_no"})) vouchers.insert(r);
  EXPECT_EQ(vouchers.size(), 2u * each);
  EXPECT_EQ(live_count(*s, "vou_mst"), 2u * each);
  // Every memo's legs carry its voucher's number.
  std::map<std::string, std::set<std::string>> legs_of;
  for (const auto& r : live_rows(*s, "vou_trn", {"vou_bno", "vou_no"}))
    legs_of[r.substr(0, r.find('|'))].insert(r.substr(r.find('|') + 1));
  EXPECT_EQ(legs_of.size(), 2u * each);
  for (const auto& [bno, nos] : legs_of) EXPECT_EQ(nos.size(), 1u) << bno;
  // item_sale equals the stock rows' sum.
  std::map<std::string, decimal> sold;
  for (const auto& r : live_rows(*s, "mr_trn", {"mrt_icode", "mrt_qty"}))
    sold[r.substr(0, 4)] += dd(r.substr(5).c_str());
  EXPECT_EQ(sold["0012"], decimal(2 * each));
  EXPECT_EQ(sold["0014"], decimal(5 * each));
  EXPECT_EQ(column_of(*s, "items", "item_code", "0012", "item_sale"), sold["0012"]);
  EXPECT_EQ(column_of(*s, "items", "item_code", "0014", "item_sale"), sold["0014"]);
  EXPECT_EQ(column_of(*s, "items", "item_code", "0014", "item_cls"), dd("20") - sold["0014"]);
}

// A memo another user saved after this user's form read it: this user's save and
// delete of the copy read are refused, the other user's memo stands. With
// `lines_only` the other user changed a line row alone, leaving the header's bytes.
stale_kind memo_kind(const std::string& folder, bool lines_only) {
  auto b = std::make_shared<counter_books>(folder);
  const base::date day(2024, 6, 10);
  return {
      lines_only ? "counter memo, its lines only" : "counter memo",
      [b] { return b->session(); },
      [b, day](table::session& s) { ctrpost(s, b->ctx, ctr_mode::add, worked_memo("A", 1, day)); },
      [](table::session& s) { return read_memo(s, "A", 1).shown; },
      [b, lines_only](table::session& s, const ledger::shown_row& shown, bool theirs) {
        if (lines_only && theirs) {
          const auto lines = memo_lines(data::open(s, "billdata"), "A", 1);
          ASSERT_FALSE(lines.empty());
          ledger::post_updates(s, {{"billdata", lines.front(), {{"id_qty", value(dd("7"))}}}});
          return;
        }
        memo m = read_memo(s, "A", 1);
        m.shown = shown;
        memo_line& l = m.lines.at(0);
        l.qty = dd(theirs ? "12" : "5");
        l.amt = base::round(l.qty * l.rate, 2);
        ctrpost(s, b->ctx, ctr_mode::modify, m);
      },
      [b](table::session& s, const ledger::shown_row& shown) {
        runtime::scripted_messages msg;
        msg.answer(runtime::choice::yes);
        delctr(s, b->ctx, msg, "A", 1, shown);
      },
      {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst", "items"},
      ledger::document_changed,
      lines_only};
}

TEST(ctrpost_shared, a_save_or_delete_over_another_users_change_is_refused) {
  for (const bool lines_only : {false, true})
    expect_stale_copy_refused(memo_kind(lines_only ? "ctr_stale_lines" : "ctr_stale", lines_only));
}

}  // namespace
}  // namespace vemo::orders::counter
