// The multi-tax VAT posting stopped at each of its writes (a failing write, a
// killed process) in an add with its exchange voucher, a modify and a delete:
// after the year is opened again the books hold the bill as before or as
// after, and the bills-against-vouchers check finds nothing. And two
// processes posting 200 bills each into one year.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "data/upkeep/billchk.h"
#include "ledger/totals.h"
#include "multi_books.h"
#include "support/save_walks.h"
#include "vat/bills/invpost2.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::decimal;
using table::value;

books_state books_of(table::session& s) {
  books_state out;
  for (const char* t : {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst"}) {
    auto& a = data::use_indexed(s, t, std::string("look_") + t);
    a.scan([&](table::area& r) {
      std::string line = t;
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
  for (const auto& r : rows_of(s, "actmst", {"am_code", "am_clbal", "am_cldc", "am_tran"}))
    out.push_back(r);
  for (const auto& r : rows_of(s, "items", {"item_code", "item_sale", "item_cls"}))
    out.push_back(r);
  return out;
}

enum class step { add, modify, remove };

// Bill 12 (5 % and 12.5 %) is stored; the walk adds bill 13 with a battery
// exchange, modifies bill 12 to another transporter, or deletes it.
struct invpost2_crash : save_walks<step> {
  multi_books base{"vat_post2_crash"};

  static invinfo2_record calc(bool exchange, const char* tpt) {
    invinfo2_record r;
    r.taxcalc = {{decimal(100), decimal(5), decimal(5)},
                 {decimal::parse("200"), decimal::parse("12.5"), decimal(25)}};
    if (exchange) r.taxcalc.insert(r.taxcalc.begin(), {decimal(-50), decimal(0), decimal()});
    for (const rate_row& t : r.taxcalc) r.txbamt += t.sale, r.taxamt += t.taxamt;
    r.grsamt = r.txbamt;
    r.netamt = r.txbamt + r.taxamt;
    r.tpt = tpt;
    return r;
  }
  static table::area& lines(table::session& s, bool exchange) {
    return multi_lines(s, {{"0010", exchange ? "2" : "1", "0", "100.00", "5"},
                           {"0011", "2", "0", "200.00", "12.5"}});
  }
  void run(table::session& s, step st, table::filesystem& fs) override {
    if (st == step::remove) {
      vat_bill del = multi_sale("V", 12);
      del.sale.addmod = 3;
      invpost2(s, base.ctx, del, {}, nullptr, {}, fs);
      return;
    }
    const bool modify = st == step::modify;
    vat_bill b = multi_sale("V", modify ? 12 : 13);
    b.sale.addmod = modify ? 2 : 1;
    invpost2(s, base.ctx, b, calc(!modify, modify ? "ROADWAYS" : "EXPRESS"), &lines(s, !modify), {},
             fs);
  }
  void SetUp() override {
    auto s = base.session();
    base.set_printset(*s, {{"battery", value("Y")}});
    base.ctx.company.org_stk = "Y";
    vat_bill b = multi_sale("V", 12);
    invpost2(*s, base.ctx, b, calc(false, "EXPRESS"), &lines(*s, false));
    s->close_all();
    refusal = "not saved";
    take_before();
  }
  fsys::path program() const override { return base.program; }
  books_state state_of(table::session& s) override { return books_of(s); }
  void also_check(table::session& s, const fsys::path& folder, const std::string& at) override {
    const auto found = data::billchk(s, true);
    EXPECT_TRUE(found.empty() || (found.size() == 1 && found[0].rfind("All Data is Ok", 0) == 0))
        << at << ": " << (found.empty() ? "" : found[0]);
    for (int n = 1; n <= ledger::journal_slots; ++n)
      EXPECT_FALSE(fsys::exists(folder / "ABC/2024" / ("posting" + std::to_string(n) + ".jnl")))
          << at;
  }
};

TEST_F(invpost2_crash, a_failing_write_at_each_step_leaves_the_books_as_before) {
  for (step st : {step::add, step::modify, step::remove}) {
    SCOPED_TRACE(static_cast<int>(st));
    refusal = st == step::remove ? "not" : "not saved";
    EXPECT_GT(failing_writes(st), 5u);
  }
}

TEST_F(invpost2_crash, a_process_killed_at_each_write_is_undone_when_the_year_is_opened) {
  for (step st : {step::add, step::modify, step::remove}) {
    SCOPED_TRACE(static_cast<int>(st));
    killed(st);
  }
}

TEST(invpost2_shared, two_processes_post_200_bills_each) {
  multi_books books("vat_post2_shared");
  books.ctx.company.org_stk = "Y";
  constexpr int per_process = 200;
  std::vector<pid_t> kids;
  for (int p = 0; p < 2; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      try {
        auto s = books.session();
        s->set_retry({12000, std::chrono::milliseconds(5)});
        for (int n = 1; n <= per_process; ++n) {
          // Both propose the same numbers: the taken one is replaced under the lock.
          vat_bill b = multi_sale("V", n);
          invinfo2_record r;
          r.taxcalc = {{decimal(100), decimal(5), decimal(5)}};
          r.txbamt = r.grsamt = decimal(100), r.taxamt = decimal(5), r.netamt = decimal(105);
          invpost2(*s, books.ctx, b, r,
                   &multi_lines(*s, {{p == 0 ? "0010" : "0011", "1", "0", "100.00", "5"}}));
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
    ASSERT_EQ(::waitpid(k, &status, 0), k);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  auto s = books.session();
  const auto bills = rows_of(*s, "billmst", {"im_num"});
  EXPECT_EQ(std::set<std::string>(bills.begin(), bills.end()).size(), 2u * per_process);
  const auto heads = rows_of(*s, "vou_mst", {"vm_date", "vm_no"});
  EXPECT_EQ(std::set<std::string>(heads.begin(), heads.end()).size(), 2u * per_process);
  EXPECT_EQ(rows_of(*s, "vou_trn", {"vou_no"}).size(), 3u * 2 * per_process);
  s->close_all();
  const auto found = data::billchk(*s, true);
  EXPECT_TRUE(found.empty() || (found.size() == 1 && found[0].rfind("All Data is Ok", 0) == 0))
      << found[0];
  s->close_all();

  // The balances and totals the postings wrote equal a recompute.
  const auto items = rows_of(*s, "items", {"item_code", "item_sale", "item_cls"});
  const auto act = rows_of(*s, "actmst", {"am_code", "am_clbal"});
  ledger::update_stock(*s, {"0010", "0011"});
  ledger::update_balances(*s, {"0100", "0631", "0632"});
  s->close_all();
  EXPECT_EQ(rows_of(*s, "items", {"item_code", "item_sale", "item_cls"}), items);
  EXPECT_EQ(rows_of(*s, "actmst", {"am_code", "am_clbal"}), act);
}

}  // namespace
}  // namespace vemo::vat
