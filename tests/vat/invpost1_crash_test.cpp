// The single-tax VAT posting stopped at each of its writes (a failing write, a
// crash of the filesystem, a killed process) in an add, a modify and a delete:
// after the year is opened again the books hold the bill as before or as after,
// and the bills-against-vouchers check finds nothing. And two processes posting
// 200 bills each into one year.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "data/upkeep/billchk.h"
#include "ledger/totals.h"
#include "support/disk_faults.h"
#include "support/save_walks.h"
#include "vat_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::decimal;
using table::value;

// Turns the books into lines of text, so that two states can be compared as a whole. Lines are
// added in scan order, so a row that moved counts as a difference just like a changed field.
books_state books_of(table::session& s) {
  books_state out;
  for (const char* t : {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst", "chlmst"}) {
    auto& a = data::use_indexed(s, t, std::string("look_") + t);
    a.scan([&](table::area& r) {
      std::string line = t;
      // VOU_FDT is left out, so books that differ in nothing else count as equal. A value that is
      // not text, number or date adds an empty field, which means a change in it would not show
      // here.
      for (const auto& [name, v] : r.scatter())
        if (name != "VOU_FDT")
          line += "|" + (v.type() == value::kind::text     ? v.text()
                         : v.type() == value::kind::number ? v.number().str()
                         : v.type() == value::kind::date   ? v.day().ymd()
                                                           : std::string());
      out.push_back(line);
    });
    s.close(std::string("look_") + t);
  }
  // Of the two masters just the named columns are compared: the key and fields such as balances,
  // transporter and quantities sold.
  for (const auto& r : rows_of(s, "actmst", {"am_code", "am_clbal", "am_cldc", "am_tran"}))
    out.push_back(r);
  for (const auto& r : rows_of(s, "items", {"item_code", "item_sale", "item_cls"}))
    out.push_back(r);
  return out;
}

enum class step { add, modify, remove };

// Bill 12 (two lines, VAT, freight, challan 7) is stored; the walk adds bill 13,
// modifies bill 12 to another quantity and transporter, or deletes it.
struct invpost1_crash : save_walks<step> {
  // This member doesn't hide the namespace in base::round below: a name before :: is looked up
  // among namespaces and types, not among data members.
  vat_books base{"vat_post_crash"};

  // Builds a bill whose amounts agree with lines() for the same qty2. With "5" the taxable amount
  // is 100 + 5 * 10 = 150, the tax 150 / 20 = 7.50, and the net with 25 freight 182.50. If they
  // disagreed, the voucher would not balance and the posting would be refused.
  static vat_bill bill(int num, int addmod, const char* qty2) {
    const decimal q2 = decimal::parse(qty2);
    const decimal txb = decimal(100) + q2 * decimal(10);
    const decimal tax = base::round(txb.div(decimal(20), 4), 2);
    vat_bill b = vat_sale("V", num, txb.str(2).c_str(), (txb + tax + decimal(25)).str(2).c_str());
    b.sale.addmod = addmod;
    b.calc.tax = decimal(5), b.calc.taxamt = tax, b.calc.focamt = decimal(25);
    b.calc.tpt = addmod == 2 ? "ROADWAYS" : "EXPRESS";
    return b;
  }
  static table::area& lines(table::session& s, const char* qty2) {
    // The amount needs a named string: the pointer from c_str() must stay good until vat_lines has
    // returned.
    const std::string amt = (decimal::parse(qty2) * decimal(10)).str(2);
    table::area& t = vat_lines(s, {{"0010", "10", "0", "100.00"}, {"0011", qty2, "0", amt.c_str()}});
    // Replace writes to the current row, so the table goes to its top first and challan 7 lands on
    // the line of item 0010.
    t.go_top();
    t.replace("id_chlno", value(7));
    return t;
  }
  // Does the one posting that a walk disturbs. The filesystem handed in goes on to invpost1, which
  // lets the walk reach the posting's own writes.
  void run(table::session& s, step st, table::filesystem& fs) override {
    if (st == step::remove) {
      // A delete has no lines to hand over, so the table pointer is null; addmod 3 and number 12
      // say which bill goes.
      vat_bill del = bill(12, 3, "5");
      invpost1(s, base.ctx, del, nullptr, {}, fs);
      return;
    }
    const bool modify = st == step::modify;
    // The modify takes bill 12 from 5 pieces to 3, so its taxable amount falls from 150 to 130 and
    // stock and balances have to move as well.
    vat_bill b = modify ? bill(12, 2, "3") : bill(13, 1, "4");
    invpost1(s, base.ctx, b, &lines(s, modify ? "3" : "4"), {}, fs);
  }
  // Posts bill 12 without a walk's filesystem. The state before is taken last, after the tables
  // are closed, so that it includes this bill and the challan it used.
  void SetUp() override {
    auto s = base.session();
    base.set_printset(*s, {{"chl_pick", value("Y")}});
    base.rows(*s, "chlmst", {{{"im_num", value(7)}}, {{"im_num", value(8)}}});
    vat_bill b = bill(12, 1, "5");
    invpost1(*s, base.ctx, b, &lines(*s, "5"));
    s->close_all();
    refusal = "not saved";
    take_before();
  }
  fsys::path program() const override { return base.program; }
  books_state state_of(table::session& s) override { return books_of(s); }
  // Runs beside the comparison of states: the bills must agree with their vouchers, and no posting
  // journal may be left in the year's folder, in whichever slot it was written.
  void also_check(table::session& s, const fsys::path& folder, const std::string& at) override {
    const auto found = data::billchk(s, true);
    EXPECT_TRUE(found.empty() || (found.size() == 1 && found[0].rfind("All Data is Ok", 0) == 0))
        << at << ": " << (found.empty() ? "" : found[0]);
    for (int n = 1; n <= ledger::journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
          << at;
  }
};

TEST_F(invpost1_crash, a_failing_write_at_each_step_leaves_the_books_as_before) {
  for (step st : {step::add, step::modify, step::remove}) {
    SCOPED_TRACE(static_cast<int>(st));
    // The remove looks for a shorter text, because its refusal need not say "not saved".
    refusal = st == step::remove ? "not" : "not saved";
    // The lower bound fails the test if a walk ends after a handful of writes and so proves
    // little.
    EXPECT_GT(failing_writes(st), 5u);
  }
}

TEST_F(invpost1_crash, a_full_or_failing_disk_at_every_other_index_write_of_an_add) {
  EXPECT_GT(index_faults(*this, step::add, 1, 2), 2);
}

// A power cut at every 7th event of an add and at its last, after a second user
// changed bill 12, and right after "saved".
TEST_F(invpost1_crash, a_power_cut_undoes_no_saved_bill_and_leaves_no_torn_row) {
  EXPECT_GT(power_cuts(*this, step::add, step::modify, 1, 7), 10);
}

TEST_F(invpost1_crash, a_crash_at_each_step_of_a_modify_is_undone_when_the_year_is_opened) {
  crashes(step::modify);
}

TEST_F(invpost1_crash, a_process_killed_at_each_write_is_undone_when_the_year_is_opened) {
  for (step st : {step::add, step::modify, step::remove}) {
    SCOPED_TRACE(static_cast<int>(st));
    killed(st);
  }
}

TEST(invpost1_shared, two_processes_post_200_bills_each) {
  // Made before the fork, so both children and the parent work on the same folder.
  vat_books books("vat_post_shared");
  constexpr int per_process = 200;
  std::vector<pid_t> kids;
  for (int p = 0; p < 2; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      // No exception may leave the child's branch: it would carry on as a second copy of the test
      // run. The child reports by its exit code and ends with _exit, which skips destructors and
      // so leaves the shared books to the parent.
      try {
        // Opened after the fork, so that each process has a session of its own instead of sharing
        // one inherited from the parent.
        auto s = books.session();
        // The two processes keep each other waiting; 12000 tries 5 ms apart come to about a minute
        // before one gives up.
        s->set_retry({12000, std::chrono::milliseconds(5)});
        for (int n = 1; n <= per_process; ++n) {
          // Both propose the same numbers: the taken one is replaced under the lock.
          vat_bill b = vat_sale("V", n, "100.00", "105.00");
          b.calc.tax = decimal(5), b.calc.taxamt = decimal(5);
          // Each process sells an item of its own, but both bill the same party, so its balance is
          // changed from both sides.
          invpost1(*s, books.ctx, b, &vat_lines(*s, {{p == 0 ? "0010" : "0011", "1", "0", "100.00"}}));
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 3;
      }
      ::_exit(code);
    }
    kids.push_back(pid);
  }
  // Both children must have ended before the books are read. The exit status means something only
  // after a normal exit, hence WIFEXITED first.
  for (pid_t k : kids) {
    int status = 0;
    ASSERT_EQ(::waitpid(k, &status, 0), k);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  auto s = books.session();
  const auto bills = rows_of(*s, "billmst", {"im_num"});
  EXPECT_EQ(bills.size(), 2u * per_process);
  // 400 rows alone could hide a number given out twice; the set shows that all the numbers differ.
  EXPECT_EQ(std::set<std::string>(bills.begin(), bills.end()).size(), 2u * per_process);
  const auto heads = rows_of(*s, "vou_mst", {"vm_date", "vm_no"});
  EXPECT_EQ(heads.size(), 2u * per_process);
  EXPECT_EQ(std::set<std::string>(heads.begin(), heads.end()).size(), 2u * per_process);
  // Three legs a bill, for sale, VAT and party, make 1200; each bill's one line gives one stock
  // row.
  EXPECT_EQ(rows_of(*s, "vou_trn", {"vou_no"}).size(), 3u * 2 * per_process);
  EXPECT_EQ(rows_of(*s, "mr_trn", {"mrt_ref"}).size(), 2u * per_process);
  s->close_all();
  const auto found = data::billchk(*s, true);
  EXPECT_TRUE(found.empty() || (found.size() == 1 && found[0].rfind("All Data is Ok", 0) == 0))
      << found[0];
  s->close_all();

  // The balances and totals the postings wrote equal a recompute.
  const auto items = rows_of(*s, "items", {"item_code", "item_sale", "item_cls"});
  const auto act = rows_of(*s, "actmst", {"am_code", "am_clbal"});
  // 200 pieces sold leave a closing stock of -100: the posting lets stock go below zero.
  EXPECT_EQ(items[0], "0010|200|-100");
  // Both reads above were made before this recompute. A posting that lost the other process's
  // update would leave figures that differ from the recomputed ones.
  ledger::update_stock(*s, {"0010", "0011"});
  ledger::update_balances(*s, {"0100", "0600", "0601"});
  s->close_all();
  EXPECT_EQ(rows_of(*s, "items", {"item_code", "item_sale", "item_cls"}), items);
  EXPECT_EQ(rows_of(*s, "actmst", {"am_code", "am_clbal"}), act);
  // 400 bills of 105.00 each.
  EXPECT_EQ(act[1], "0100|42000");
}

}  // namespace
}  // namespace vemo::vat
