// Deleting stored VAT bills: the single delete's refusals and questions, the
// rows it takes, the bill it leaves billmst on; the multi-delete's stops; the
// bulk deletion by range with and without its stock rows; a bulk deletion killed
// at each write (balances and stock equal to a recompute after the recovery);
// one user deleting while another posts.
#include "vat/bills/delete.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/upkeep/billchk.h"
#include "gst/sales/bills.h"
#include "ledger/journal.h"
#include "ledger/totals.h"
#include "runtime/scripted_messages.h"
#include "support/kill_at_write.h"
#include "support/two_users.h"
#include "vat_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::decimal;
using strings = std::vector<std::string>;
using table::value;

// Answers an OK box by itself; questions take the queued answers.
class ok_messages : public runtime::scripted_messages {
 protected:
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    // An OK box has one possible reply, so it is queued just before the base class takes it. Tests
    // therefore queue answers for real questions alone, and a question nobody expected is not
    // answered by accident.
    if (set == runtime::buttons::ok) answer(runtime::choice::ok);
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

// Bills V10 to V14 (but those skipped) of 10/06/2024, one line of item 0010 each
// (bill 12 from challan 7), VAT 5 %: 100 + 5 = 105.
void post_bills(vat_books& books, table::session& s, std::vector<long> skip = {},
                long from = 10, long to = 14) {
  // Both ends are included: 10 to 14 gives five bills, less those in `skip`.
  for (long n = from; n <= to; ++n) {
    if (std::find(skip.begin(), skip.end(), n) != skip.end()) continue;
    vat_bill b = vat_sale("V", n, "100.00", "105.00");
    // The tax figures are set by hand to agree with the bill total: 100.00 of goods and 5 of tax
    // make the 105.00 passed above.
    b.calc.tax = decimal(5), b.calc.taxamt = decimal(5);
    table::area& t = vat_lines(s, {{"0010", "1", "0", "100.00"}});
    // Only bill 12 names a challan, so deleting it must also release challan 7. The tests check
    // that through chlmst.
    if (n == 12) t.replace("id_chlno", value(7));
    invpost1(s, books.ctx, b, &t);
  }
}

// The rows of bill n in each table the posting writes.
strings rows_of_bill(table::session& s, long n) {
  // Returns one table name per matching row, in a fixed order of tables. Comparing the result with
  // whole_bill thus checks the number of rows as well as their presence.
  const std::string num = std::to_string(n);
  strings out;
  for (const auto& r : rows_of(s, "billmst", {"im_num"}))
    if (r == num) out.push_back("billmst");
  for (const auto& r : rows_of(s, "billdata", {"id_num"}))
    if (r == num) out.push_back("billdata");
  // The voucher rows hold the bill number as text, so it is trimmed before the comparison.
  for (const auto& r : rows_of(s, "vou_trn", {"vou_bno"}))
    if (base::alltrim(r) == num) out.push_back("vou_trn");
  // The stock rows hold the number padded with zeros to ten places: bill 12 is found as
  // "0000000012".
  for (const auto& r : rows_of(s, "mr_trn", {"mrt_ref"}))
    if (r == base::padl(num, 10, '0')) out.push_back("mr_trn");
  return out;
}

// Balances and item totals as stored, and as a recompute gives them.
std::pair<strings, strings> totals(table::session& s) {
  // Closes the tables first, so each reading starts from newly opened ones and not from areas an
  // earlier step left positioned or filtered.
  auto now = [&s] {
    s.close_all();
    strings out = rows_of(s, "actmst", {"am_code", "am_clbal"});
    for (const auto& r : rows_of(s, "items", {"item_code", "item_sale", "item_cls"}))
      out.push_back(r);
    return out;
  };
  // The stored figures must be read before the two updates, which write their results over them.
  // Read afterwards, both halves of the pair would always agree and the comparison would prove
  // nothing.
  const strings stored = now();
  ledger::update_balances(s, {"0100", "0600", "0601"});
  ledger::update_stock(s, {"0010"});
  return {stored, now()};
}

// Passes when the check reports nothing, or when its single line begins with "All Data is Ok". Any
// second line counts as a finding.
bool books_check_clean(table::session& s) {
  s.close_all();
  const auto found = data::billchk(s, true);
  return found.empty() || (found.size() == 1 && found[0].rfind("All Data is Ok", 0) == 0);
}

// What rows_of_bill gives for an untouched bill: header, line, three voucher rows and one stock
// row. The order must match the order in which that function visits the tables.
const strings whole_bill = {"billmst", "billdata", "vou_trn", "vou_trn", "vou_trn", "mr_trn"};

// A year with posted bills, a session on it, and the messages and posting callback a delete needs.
// `books` is declared first because `ctx` refers into it and the session is opened from it.
struct delete_env {
  vat_books books{"vat_delete"};
  std::unique_ptr<table::session> s;
  runtime::context& ctx = books.ctx;
  ok_messages msg;
  gst::post_fn post;

  // The lock table, the chl_pick setting and challan 7 are put in place before the bills are
  // posted, since bill 12 refers to that challan.
  explicit delete_env(std::vector<long> skip = {}, long to = 14) {
    make_book_table(books.year, {"lock"});
    s = books.session();
    books.set_printset(*s, {{"chl_pick", value("Y")}});
    books.rows(*s, "chlmst", {{{"im_num", value(7)}}});
    s->close_all();
    post_bills(books, *s, skip, 10, to);
    post = delete_posting(*s, ctx);
  }
  void lock(base::date from, base::date to) {
    data::open(*s, "lock").append(
        {{"type", value("SV")}, {"lsdate", value(from)}, {"ledate", value(to)}});
  }
  strings nums() { return rows_of(*s, "billmst", {"im_num"}); }
  strings rows_of_bill(long n) { return vat::rows_of_bill(*s, n); }
  // Drops the wait notices from the log, so tests compare only the boxes and questions, in the
  // order they appeared.
  strings shown() {
    strings out;
    for (const auto& m : msg.log())
      if (m.what != runtime::shown::kind::wait && m.what != runtime::shown::kind::wait_done)
        out.push_back(m.text);
    return out;
  }
};

// Each case ends without a deletion, so all of them share the same checks: the expected messages,
// all five bills present, bill 12 complete and billmst still on it.
TEST(vat_delete, refusals_and_no_leave_every_bill) {
  struct refusal {
    const char* what;
    std::function<void(delete_env&)> setup;
    delete_from from;
    long num;
    strings shown;
  };
  const std::vector<refusal> cases = {
      {"no right, form", [](delete_env& t) { t.ctx.user.org_indel = "N"; },
       delete_from::bill_form, 12, {gst::not_authorised_msg}},
      {"no right, list", [](delete_env& t) { t.ctx.user.org_indel = "N"; },
       delete_from::sale_list, 12, {gst::not_authorised_msg}},
      {"locked", [](delete_env& t) { t.lock(base::date(2024, 6, 1), base::date(2024, 6, 10)); },
       delete_from::sale_list, 12, {period_locked_msg}},
      {"no", [](delete_env& t) { t.msg.answer(runtime::choice::no); }, delete_from::sale_list, 12,
       {"Are You Sure to Erase Invoice V -12"}},
      // A row whose bill is gone: asked, then not found; a locked period does not
      // hold a bill without a date.
      {"gone",
       [](delete_env& t) {
         t.lock(base::date(2024, 6, 1), base::date(2024, 6, 10));
         t.msg.answer(runtime::choice::yes);
       },
       delete_from::sale_list, 15,
       {"Are You Sure to Erase Invoice V -15", gst::invoice_not_found}},
  };
  for (const auto& c : cases) {
    // A new environment per case keeps a changed right, lock row or queued answer from reaching
    // the next one.
    delete_env t;
    c.setup(t);
    table::area& bm = gst::restrict_bills(*t.s, "V", " ");
    // Puts billmst on bill 12 first, so the last check can tell that a refused delete did not move
    // it. In the "gone" case too the row is 12, although 15 is asked for.
    bm.go(gst::find_bill(*t.s, "V", " ", 12));
    EXPECT_FALSE(delinv(*t.s, t.ctx, t.msg, c.from, "V", " ", c.num, t.post)) << c.what;
    EXPECT_EQ(t.shown(), c.shown) << c.what;
    EXPECT_EQ(t.nums(), (strings{"10", "11", "12", "13", "14"})) << c.what;
    EXPECT_EQ(t.rows_of_bill(12), whole_bill) << c.what;
    EXPECT_EQ(data::open(*t.s, "billmst").get("im_num").number(), decimal(12)) << c.what;
  }
}

TEST(vat_delete, a_delete_takes_every_row_and_stands_one_below_or_on_the_first) {
  struct deletion {
    std::vector<long> skip;
    delete_from from;
    long stands_on;
  };
  // Bill 12 is deleted each time. With all bills present billmst ends on 11; without 11 it ends on
  // 10, the first bill; without 10 and 11 nothing lower remains and it ends on 13.
  for (const auto& c : {deletion{{}, delete_from::bill_form, 11},
                        deletion{{11}, delete_from::sale_list, 10},
                        deletion{{10, 11}, delete_from::bill_form, 13}}) {
    delete_env t(c.skip);
    // Voucher heads are not covered by rows_of_bill, so they are counted before the delete and
    // must be exactly one fewer after it.
    const size_t heads = rows_of(*t.s, "vou_mst", {"vm_no"}).size();
    table::area& bm = gst::restrict_bills(*t.s, "V", " ");
    bm.go(gst::find_bill(*t.s, "V", " ", 12));
    t.msg.answer(runtime::choice::yes);
    EXPECT_EQ(delinv(*t.s, t.ctx, t.msg, c.from, "V", " ", 12, t.post), c.stands_on);
    EXPECT_EQ(t.shown(), strings{"Are You Sure to Erase Invoice V -12"});
    EXPECT_EQ(data::open(*t.s, "billmst").get("im_num").number(), decimal(static_cast<long long>(c.stands_on)));
    EXPECT_TRUE(t.rows_of_bill(12).empty());
    EXPECT_EQ(rows_of(*t.s, "vou_mst", {"vm_no"}).size(), heads - 1);
    // Challan 7 is free again: its inv_ok is blank and its inv_no is 0.
    EXPECT_EQ(rows_of(*t.s, "chlmst", {"inv_ok", "inv_no"}), strings{"|0"});
    const auto [stored, again] = totals(*t.s);
    EXPECT_EQ(stored, again);
    EXPECT_TRUE(books_check_clean(*t.s));
  }
}

TEST(vat_delete, the_multi_delete_stops_at_a_missing_or_locked_bill) {
  {
    // Bill 12 was never posted, so the run erases 10 and 11 and stops there. Bills 13 and 14 stay
    // although they lie in the range.
    delete_env t({12});
    t.msg.answer(runtime::choice::yes);
    const auto r = delete_run(*t.s, t.ctx, t.msg, "V", " ", 10, 14, t.post);
    EXPECT_EQ(r.erased, 2);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(t.nums(), (strings{"13", "14"}));
    EXPECT_EQ(t.shown(), (strings{"Are Sure To delete Bills", gst::invoice_not_found}));
  }
  {
    // Bill 11 alone in the locked period: the run stops at it.
    delete_env t;
    table::area& bm = data::open(*t.s, "billmst");
    bm.go(gst::find_bill(*t.s, "V", " ", 11));
    bm.replace("im_date", value(base::date(2024, 5, 20)));
    t.lock(base::date(2024, 5, 1), base::date(2024, 5, 31));
    // One answer serves the whole run, because the question is asked once and not for each bill.
    t.msg.answer(runtime::choice::yes);
    const auto r = delete_run(*t.s, t.ctx, t.msg, "V", " ", 10, 14, t.post);
    EXPECT_EQ(r.erased, 1);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(t.nums(), (strings{"11", "12", "13", "14"}));
    EXPECT_EQ(t.shown(), (strings{"Are Sure To delete Bills", period_locked_msg}));
  }
}

TEST(vat_delete, the_bulk_deletion_takes_the_range_whole_with_or_without_stock) {
  for (bool with_stock : {true, false}) {
    delete_env t;
    // Bill 13 of another month and party: the range takes it too.
    table::area& bm = data::open(*t.s, "billmst");
    bm.go(gst::find_bill(*t.s, "V", " ", 13));
    // Only the header row is changed, which is enough to show that the range goes by bill number,
    // not by date or party.
    bm.replace({{"im_date", value(base::date(2024, 9, 1))}, {"im_ccode", value("0100")}});
    const size_t heads = rows_of(*t.s, "vou_mst", {"vm_no"}).size();
    // Without stock rows the deletion still counts three bills, but each leaves its mr_trn row
    // behind. The stored stock must then equal a recompute that sees those rows.
    EXPECT_EQ(bulk_delete(*t.s, t.ctx, {"V", " ", 11, 13, with_stock}), 3);
    EXPECT_EQ(t.nums(), (strings{"10", "14"}));
    for (long n : {11, 12, 13})
      EXPECT_EQ(t.rows_of_bill(n), with_stock ? strings{} : strings{"mr_trn"}) << n;
    EXPECT_EQ(rows_of(*t.s, "vou_mst", {"vm_no"}).size(), heads - 3);
    EXPECT_EQ(rows_of(*t.s, "chlmst", {"inv_ok", "inv_no"}), strings{"|0"});
    const auto [stored, again] = totals(*t.s);
    EXPECT_EQ(stored, again) << with_stock;
  }
}

TEST(vat_delete, a_bulk_deletion_killed_at_each_write_leaves_each_bill_whole_or_gone) {
  delete_env base;
  base.s->close_all();
  const auto kill = base.books.program / "kill";
  kill_walk w;
  w.step = 5;
  // Every run starts from a new copy of the year, so a kill never builds on the damage of an
  // earlier one and the base books keep their five bills.
  w.prepare = [&](uint64_t) { copy_year(base.books.program, kill); };
  // Both the session and the deletion get the `fs` handed in, so the writes of both go through the
  // file system that the kill walk supplies.
  w.work = [&](table::filesystem& fs) {
    auto s = year_session(kill, fs);
    bulk_delete(*s, base.ctx, {"V", " ", 10, 14, true}, fs);
  };
  int partial = 0;
  w.check = [&](uint64_t n, bool) {
    auto s = year_session(kill);
    // Recovery has to run before anything is read, since the kill may have left a bill half
    // deleted. Only after it must each bill be whole or gone.
    ledger::recover(*s);
    s->close_all();
    int gone = 0;
    for (long b = 10; b <= 14; ++b) {
      const strings rows = rows_of_bill(*s, b);
      EXPECT_TRUE(rows.empty() || rows == whole_bill) << "kill at " << n << ", bill " << b;
      gone += rows.empty();
    }
    // Counts the runs that ended with one to four bills gone. Without such a run the test would
    // have seen only all or nothing, never a stop between bills.
    if (gone > 0 && gone < 5) ++partial;
    const auto [stored, again] = totals(*s);
    EXPECT_EQ(stored, again) << "kill at " << n;
    EXPECT_TRUE(books_check_clean(*s)) << n;
    EXPECT_TRUE(no_journal_left(kill)) << n;
  };
  EXPECT_GT(w.run(), 5);
  EXPECT_GT(partial, 0);  // some kills fell between two bills
}

TEST(vat_delete, one_user_deletes_while_another_posts) {
  delete_env t({}, 39);  // bills 10 to 39
  // Closed before the fork, so neither child shares the parent's open tables.
  t.s->close_all();
  std::vector<pid_t> kids;
  for (int p = 0; p < 2; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      try {
        auto s = t.books.session();
        s->set_retry({12000, std::chrono::milliseconds(5)});
        if (p == 0) {
          // Deletes the bills one at a time, as thirty separate deletions, which gives the posting
          // process many chances to get in between.
          for (long n = 10; n <= 39; ++n) bulk_delete(*s, t.ctx, {"V", " ", n, n, true});
        } else {
          // The posted numbers 100 to 129 do not touch the deleted range, so the outcome is the
          // same however the two processes interleave.
          post_bills(t.books, *s, {}, 100, 129);
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 3;
      }
      ::_exit(code);
    }
    kids.push_back(pid);
  }
  for (pid_t k : kids) {
    int status = 0;
    // Asserts instead of expecting, because the counts below mean nothing if a child failed.
    ASSERT_EQ(::waitpid(k, &status, 0), k);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto s = t.books.session();
  // Thirty bills at the start, thirty deleted and thirty posted leave thirty. The first and last
  // number of each range are then looked at row by row.
  EXPECT_EQ(rows_of(*s, "billmst", {"im_num"}).size(), 30u);
  for (long n : {10L, 39L}) EXPECT_TRUE(rows_of_bill(*s, n).empty());
  for (long n : {100L, 129L}) EXPECT_EQ(rows_of_bill(*s, n), whole_bill);
  EXPECT_TRUE(books_check_clean(*s));
  const auto [stored, again] = totals(*s);
  EXPECT_EQ(stored, again);
}

}  // namespace
}  // namespace vemo::vat
