// The proforma store: rows after each add, modify and delete; the numbering;
// the release orders that share the kind; two processes adding at once; a
// write failing and the process killed at each write of a modify.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "base/failure.h"
#include "orders/release/store.h"
#include "per_books.h"
#include "support/save_walks.h"
#include "vat/proforma/perpost.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;

std::vector<std::string> heads(table::session& s) {
  return pro_columns(
      s, "saleret", {"im_vr", "im_num", "im_ccode", "im_tpt", "im_net_amt", "im_ok", "im_remarks"});
}
std::vector<std::string> lines_of(table::session& s) {
  return pro_columns(s, "saletrn", {"id_vr", "id_num", "id_icode", "id_qty", "id_ccode"});
}
// Nothing but the proforma store is written.
void books_untouched(table::session& s) {
  EXPECT_TRUE(pro_rows_of(s, "vou_trn").empty());
  EXPECT_TRUE(pro_rows_of(s, "mr_trn").empty());
  for (const auto& r : pro_columns(s, "items", {"item_code", "item_sale", "item_cls"}))
    EXPECT_TRUE(r == "0012|0|0" || r == "0013|0|0") << r;
}

long store(table::session& s, runtime::context& ctx, long num, int addmod, std::vector<pro_line> ls,
           const char* net = "105.00") {
  vat_proforma p = per_doc(num, addmod, "0200", net);
  table::area& tmp = per_lines(s, ls);
  perpost(s, ctx, p, &tmp);
  return static_cast<long>(p.header["IM_NUM"].number().to_ll());
}

TEST(perpost, add_modify_and_delete_row_by_row) {
  per_books b("per_store");
  auto s = b.session();
  EXPECT_EQ(store(*s, b.ctx, 1, 1, {{"0012", "2", "10"}, {"0013", "0", "5"}, {"0013", "1", "5"}}),
            1);
  EXPECT_EQ(heads(*s), (std::vector<std::string>{"R|1|0200|ROAD LINES|105|Y|"}));
  EXPECT_EQ(lines_of(*s), (std::vector<std::string>{"R|1|0012|2|0200", "R|1|0013|1|0200"}));
  books_untouched(*s);
  // saleret stands on the header written.
  EXPECT_EQ(s->select("saleret").number("im_num"), decimal(1));

  // A column the form does not set survives a modify; the number stays.
  {
    table::area& sr = data::open(*s, "saleret");
    sr.go(1);
    sr.replace("im_remarks", value("KEEP ME"));
  }
  EXPECT_EQ(store(*s, b.ctx, 1, 2, {{"0013", "4", "5"}}, "21.00"), 1);
  EXPECT_EQ(heads(*s), (std::vector<std::string>{"R|1|0200|ROAD LINES|21|Y|KEEP ME"}));
  EXPECT_EQ(lines_of(*s), (std::vector<std::string>{"R|1|0013|4|0200"}));

  // A net of 0 stores nothing and removes nothing.
  EXPECT_THROW(store(*s, b.ctx, 1, 2, {{"0013", "1", "0"}}, "0"), base::failure);
  EXPECT_EQ(lines_of(*s), (std::vector<std::string>{"R|1|0013|4|0200"}));

  vat_proforma del = per_doc(1, 3);
  EXPECT_TRUE(perpost(*s, b.ctx, del, nullptr));
  EXPECT_TRUE(heads(*s).empty());
  EXPECT_TRUE(lines_of(*s).empty());
  EXPECT_FALSE(perpost(*s, b.ctx, del, nullptr));  // no longer stored
  books_untouched(*s);
}

TEST(perpost, numbers_release_orders_and_the_neighbour_after_a_delete) {
  per_books b("per_numbers");
  auto s = b.session();
  // A release order (no party, no lines) and a proforma of another kind.
  orders::release::release_order ro;
  ro.num = 5;
  ro.date = base::date(2024, 6, 1);
  orders::release::save_release(*s, 0, ro);
  b.rows(*s, "saleret", {{{"im_vr", value("F")}, {"im_num", value(decimal(40))}}});
  EXPECT_EQ(find_proforma(*s, 5), 0u);
  EXPECT_EQ(proposed_proforma(*s, "N"), 6);   // the kind's highest, release orders included
  EXPECT_EQ(proposed_proforma(*s, "Y"), 41);  // every row's
  // A number taken meanwhile: the kind's highest + 1.
  EXPECT_EQ(store(*s, b.ctx, 5, 1, {{"0012", "1", "10"}}), 6);
  EXPECT_EQ(store(*s, b.ctx, 7, 1, {{"0012", "1", "10"}}), 7);
  EXPECT_EQ(store(*s, b.ctx, 8, 1, {{"0012", "1", "10"}}), 8);
  EXPECT_NE(find_proforma(*s, 6), 0u);

  // Paging leaves the release order out.
  table::area& sr = restrict_proformas(*s);
  sr.go_top();
  EXPECT_EQ(sr.number("im_num"), decimal(6));

  // After a delete: the one before, else the first, else none.
  const std::pair<long, long> deletes[] = {{7, 6}, {6, 8}, {8, 0}};
  for (auto [gone, shown] : deletes) {
    vat_proforma del = per_doc(gone, 3);
    EXPECT_TRUE(perpost(*s, b.ctx, del, nullptr));
    EXPECT_EQ(after_delete(*s, gone), shown) << gone;
  }
  // The release order is as it was.
  EXPECT_NE(orders::release::find_release(*s, 5), 0u);
}

TEST(perpost_shared, two_processes_add_100_proformas_each) {
  per_books books("per_shared");
  constexpr int per_process = 100;
  std::vector<pid_t> kids;
  for (int p = 0; p < 2; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      try {
        auto s = books.session();
        s->set_retry({12000, std::chrono::milliseconds(5)});
        for (int n = 1; n <= per_process; ++n) store(*s, books.ctx, n, 1, {{"0012", "1", "10"}});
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
  const auto nums = pro_columns(*s, "saleret", {"im_num"});
  EXPECT_EQ(std::set<std::string>(nums.begin(), nums.end()).size(), 2u * per_process);
  EXPECT_EQ(lines_of(*s).size(), 2u * per_process);
}

enum class step { add, modify, remove };

struct perpost_crash : save_walks<step> {
  per_books base{"per_crash"};
  void SetUp() override {
    auto s = base.session();
    store(*s, base.ctx, 1, 1, {{"0012", "2", "10"}, {"0013", "1", "5"}});
    store(*s, base.ctx, 2, 1, {{"0013", "4", "5"}});
    s->close_all();
    refusal = "not ";
    take_before();
  }
  fsys::path program() const override { return base.program; }
  books_state state_of(table::session& s) override {
    books_state out = pro_rows_of(s, "saleret");
    for (auto& r : pro_rows_of(s, "saletrn")) out.push_back(r);
    for (auto& r : pro_rows_of(s, "vou_trn")) out.push_back(r);
    return out;
  }
  void run(table::session& s, step what, table::filesystem& fs) override {
    vat_proforma p = per_doc(what == step::add ? 3 : 1, static_cast<int>(what) + 1);
    table::area& tmp = per_lines(s, {{"0013", "6", "5"}, {"0012", "1", "2"}});
    perpost(s, base.ctx, p, what == step::remove ? nullptr : &tmp, fs);
  }
};

TEST_F(perpost_crash, a_failing_write_at_each_step) {
  for (step st : {step::add, step::modify, step::remove}) {
    SCOPED_TRACE(static_cast<int>(st));
    EXPECT_GT(failing_writes(st), 3u);
  }
}

TEST_F(perpost_crash, killed_at_each_write) {
  for (step st : {step::add, step::modify, step::remove}) {
    SCOPED_TRACE(static_cast<int>(st));
    killed(st);
  }
}

}  // namespace
}  // namespace vemo::vat
