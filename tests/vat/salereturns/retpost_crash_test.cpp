// The sale return posting stopped at each of its writes (a failing write, a
// killed process) in an add, a modify and a delete: after the year is opened
// again the books hold the return as before or as after. And two processes
// adding 200 returns each into one year.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "data/open.h"
#include "ledger/totals.h"
#include "support/save_walks.h"
#include "vat/salereturns/return_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::decimal;
using table::value;

books_state books_of(table::session& s) {
  books_state out;
  for (const char* t : {"srmst", "srdata", "mr_trn", "vou_trn", "vou_mst", "chlmst"}) {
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
  for (const auto& r : rows_of(s, "actmst", {"am_code", "am_clbal", "am_cldc"})) out.push_back(r);
  for (const auto& r : rows_of(s, "items", {"item_code", "item_add", "item_sale", "item_cls"}))
    out.push_back(r);
  return out;
}

enum class step { add, modify, remove };

// Return 12 (two lines, VAT, freight, challan 7) is stored; the walk adds
// return 13, modifies 12 to another quantity, or deletes it.
struct retpost_crash : save_walks<step> {
  return_books base{"vat_ret_crash"};

  static vat_return ret(int num, int addmod, const char* qty2) {
    const decimal q2 = decimal::parse(qty2);
    const decimal txb = decimal(100) + q2 * decimal(10);
    const decimal tax = base::round(txb.div(decimal(20), 4), 2);
    vat_return r = vat_ret("S", num, txb.str(2).c_str(), (txb + tax + decimal(25)).str(2).c_str());
    r.sale.addmod = addmod;
    r.calc.tax = decimal(5), r.calc.taxamt = tax, r.calc.focamt = decimal(25);
    return r;
  }
  static table::area& lines(table::session& s, const char* qty2) {
    const std::string amt = (decimal::parse(qty2) * decimal(10)).str(2);
    table::area& t = ret_lines(s, {{"0010", "10", "100.00"}, {"0011", qty2, amt.c_str()}});
    t.go_top();
    t.replace("id_chlno", value(7));
    return t;
  }
  void run(table::session& s, step st, table::filesystem& fs) override {
    if (st == step::remove) {
      vat_return del = ret(12, 3, "5");
      retpost1(s, base.ctx, del, nullptr, fs);
      return;
    }
    const bool modify = st == step::modify;
    vat_return r = modify ? ret(12, 2, "3") : ret(13, 1, "4");
    retpost1(s, base.ctx, r, &lines(s, modify ? "3" : "4"), fs);
  }
  void SetUp() override {
    auto s = base.session();
    base.set_printset(*s, {{"chl_pick", value("Y")}});
    base.rows(*s, "chlmst", {{{"im_num", value(7)}}, {{"im_num", value(8)}}});
    vat_return r = ret(12, 1, "5");
    retpost1(*s, base.ctx, r, &lines(*s, "5"));
    s->close_all();
    refusal = "not saved";
    take_before();
  }
  fsys::path program() const override { return base.program; }
  books_state state_of(table::session& s) override { return books_of(s); }
};

TEST_F(retpost_crash, a_failing_write_at_each_step_leaves_the_books_as_before) {
  for (step st : {step::add, step::modify, step::remove}) {
    SCOPED_TRACE(static_cast<int>(st));
    refusal = st == step::remove ? "not" : "not saved";
    EXPECT_GT(failing_writes(st), 5u);
  }
}

TEST_F(retpost_crash, a_process_killed_at_each_write_is_undone_when_the_year_is_opened) {
  for (step st : {step::add, step::modify, step::remove}) {
    SCOPED_TRACE(static_cast<int>(st));
    killed(st);
  }
}

TEST(retpost_shared, two_processes_add_200_returns_each) {
  return_books books("vat_ret_shared");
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
          // Both propose the same numbers of kind S: the taken one is replaced under the lock.
          vat_return r = vat_ret("S", n, "100.00", "105.00");
          r.calc.tax = decimal(5), r.calc.taxamt = decimal(5);
          retpost1(*s, books.ctx, r, &ret_lines(*s, {{p == 0 ? "0010" : "0011", "1", "100.00"}}));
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
  const auto nums = rows_of(*s, "srmst", {"im_vr", "im_num"});
  EXPECT_EQ(nums.size(), 2u * per_process);
  EXPECT_EQ(std::set<std::string>(nums.begin(), nums.end()).size(), 2u * per_process);
  const auto heads = rows_of(*s, "vou_mst", {"vm_date", "vm_no"});
  EXPECT_EQ(std::set<std::string>(heads.begin(), heads.end()).size(), 2u * per_process);
  EXPECT_EQ(rows_of(*s, "vou_trn", {"vou_no"}).size(), 3u * 2 * per_process);
  EXPECT_EQ(rows_of(*s, "mr_trn", {"mrt_ref"}).size(), 2u * per_process);
  s->close_all();

  // The item totals the postings moved equal a recompute from the stock rows.
  const auto items = rows_of(*s, "items", {"item_code", "item_add", "item_sale", "item_cls"});
  EXPECT_EQ(items[0], "0010|0|-200|300");  // returned: what was sold falls
  ledger::update_stock(*s, {"0010", "0011"}, table::disk(), ledger::totals_mode::recompute);
  s->close_all();
  EXPECT_EQ(rows_of(*s, "items", {"item_code", "item_add", "item_sale", "item_cls"}), items);
}

}  // namespace
}  // namespace vemo::vat
