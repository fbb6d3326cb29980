// Finding a challan by number and by detail, and the copy of another challan's lines.
#include <gtest/gtest.h>

#include "challan_books.h"
#include "orders/challan/find.h"
#include "orders/challan/store.h"

namespace vemo::orders::challan {
namespace {

using namespace vemo::testing;

const base::date day1(2024, 6, 10), day2(2024, 6, 12);

struct challan_find : ::testing::Test {
  challan_books b{"chl_find"};
  std::unique_ptr<table::session> s = b.session();
  table::area& tmp = fresh_tmpsale(*s);

  void SetUp() override {
    add("G", 1, {{"0012", "2", "10", "RED BOX"}, {"0013", "1", "5", "RED BOX"}}, day1);
    add("G", 2, {{"0012", "1", "10", "BLUE RED"}, {"0012", "1", "10", "RED"}}, day2);
    add("J", 7, {{"0013", "3", "5", "RED SACK"}}, day2);
    add("G", 3, {{"0013", "3", "5", "green"}}, day2);
  }
  void add(const char* kind, long num, std::vector<chl_line> ls, base::date day) {
    put_lines(tmp, ls);
    ASSERT_EQ(save_challan(*s, chl_mode::add, kind, num, boxes(day), tmp).num, num);
  }
  static std::string here(const table::area& cm) {
    return cm.text("im_vr") + std::to_string(cm.number("im_num").to_ll());
  }
  table::area& chlmst() { return data::open(*s, "chlmst"); }
  table::area& chldata() { return data::open(*s, "chldata"); }
};

TEST_F(challan_find, by_number_within_the_kind) {
  table::area& cm = chlmst();
  found f = find_number(cm, "G", 2);
  EXPECT_TRUE(f.found);
  EXPECT_EQ(here(cm), "G2");
  // A number of another kind: not found, on the kind's last challan.
  f = find_number(cm, "G", 7);
  EXPECT_FALSE(f.found);
  EXPECT_EQ(f.num, 3);
  EXPECT_EQ(here(cm), "G3");
  f = find_number(cm, "R", 1);
  EXPECT_FALSE(f.found);
  EXPECT_EQ(f.num, 0);
}

TEST_F(challan_find, by_detail) {
  struct {
    const char* typed;
    std::vector<std::string> entries;
  } const cases[] = {
      {"red",
       {"G      1 10/06/2024 RED BOX                            ",
        "G      2 12/06/2024 BLUE RED                           ",
        "G      2 12/06/2024 RED                                ",
        "J      7 12/06/2024 RED SACK                           "}},
      {" sack ", {"J      7 12/06/2024 RED SACK                           "}},
      {"green", {}},  // stored in lower case: the typed text is made upper case
      {"", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const auto& r : find_detail(chldata(), c.typed)) got.push_back(list_entry(r));
    EXPECT_EQ(got, c.entries) << c.typed;
  }
  const auto rows = find_detail(chldata(), "SACK");
  ASSERT_EQ(rows.size(), 1u);
  table::area& cm = chlmst();
  found f = find_row(cm, "G", rows[0]);
  EXPECT_FALSE(f.found);  // "Challan Not Found": a J line from the G form
  EXPECT_EQ(f.num, 3);
  EXPECT_EQ(here(cm), "G3");
  f = find_row(cm, "J", rows[0]);
  EXPECT_TRUE(f.found);
  EXPECT_EQ(here(cm), "J7");
}

TEST_F(challan_find, copy_of_another_challan) {
  put_lines(tmp, {{"0013", "9", "1", "TYPED"}});
  EXPECT_EQ(copy_challan(*s, "G", 0, tmp), -1);  // 0 or Esc: the lines stay
  EXPECT_EQ(tmp.count_visible(), 1u);
  EXPECT_EQ(copy_challan(*s, "G", 2, tmp), 2);
  tmp.go_top();
  EXPECT_EQ(tmp.text("id_idesc"), "BLUE RED");
  EXPECT_EQ(tmp.text("oldcd"), "0012");
  EXPECT_EQ(tmp.text("id_iname"), "SOAP");
  EXPECT_EQ(tmp.number("id_amt"), dd("10"));
  // Only the form's kind: J 7 is not a G challan; a number without lines empties the grid.
  EXPECT_EQ(copy_challan(*s, "G", 7, tmp), 0);
  EXPECT_EQ(tmp.count_visible(), 0u);
}

TEST_F(challan_find, the_vat_menu_prepares_kind_c) {
  runtime::context& ctx = b.ctx;
  ctx.doc.vr = "G";
  add("C", 1, {{"0012", "1", "10"}}, day1);
  add("C", 2, {{"0012", "1", "10"}}, day1);
  vat_challan_steps(*s, ctx);
  EXPECT_EQ(ctx.doc.vr, "C");
  table::area& t = s->select("tmpsale");
  EXPECT_LT(t.column("job_no"), 0);
  EXPECT_LT(t.column("job_dt"), 0);
  EXPECT_GE(t.column("id_hsn"), 0);
  EXPECT_EQ(t.count_visible(), 0u);
  table::area& cm = chlmst();
  EXPECT_EQ(here(cm), "C2");
  EXPECT_EQ(cm.count_visible(), 2u);
}

}  // namespace
}  // namespace vemo::orders::challan
