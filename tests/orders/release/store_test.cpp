// The release orders among the rows of kind "R": the VAT proformas stay apart
// but share the numbers; a save draws its number under the append lock; an edit
// and a delete touch their own row only.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "orders/release/store.h"
#include "ro_books.h"

namespace vemo::orders::release {
namespace {

using namespace vemo::testing;

struct ro_store : ::testing::Test {
  ro_books b{"ro_store"};
  std::unique_ptr<table::session> s = b.session();
  table::area& sr() { return data::open(*s, "saleret"); }
};

TEST_F(ro_store, proformas_share_the_numbers_and_are_never_release_orders) {
  b.proformas(*s, 40);
  EXPECT_TRUE(release_rows(*s).empty());
  EXPECT_EQ(next_number(sr()), 41);
  EXPECT_EQ(find_release(*s, 40), 0u);
  EXPECT_TRUE(number_taken(sr(), 40));
  EXPECT_FALSE(delete_release(*s, 40));
  const uint32_t r = save_release(*s, 0, ro(41, "ABC LTD"));
  EXPECT_EQ(find_release(*s, 41), r);
  EXPECT_EQ(release_rows(*s), (std::vector<uint32_t>{r}));
  // A number taken meanwhile: the highest of the kind + 1.
  const uint32_t r2 = save_release(*s, 0, ro(12, "XYZ LTD"));
  EXPECT_EQ(read_order(sr(), r2).num, 42);
  EXPECT_EQ(columns_of(*s, "saleret", {"im_vr", "im_num", "im_ccode", "im_net_amt", "im_pty",
                                       "c_town", "im_remarks"})
                .back(),
            "R|42||0|XYZ LTD|10X4|BILL BY 10TH");
  // Read back whole, the note with the rest.
  EXPECT_EQ(read_order(sr(), r2).texts, ro(42, "XYZ LTD").texts);
}

TEST_F(ro_store, an_edit_and_a_delete_change_their_own_order_only) {
  b.proformas(*s, 2);
  const uint32_t a = save_release(*s, 0, ro(3, "ABC LTD"));
  const uint32_t c = save_release(*s, 0, ro(4, "XYZ LTD"));
  const auto before = rows_of_table(*s, "saleret");
  release_order o = read_order(sr(), a);
  o.texts[6] = "ABC AND SONS";
  EXPECT_EQ(save_release(*s, a, o), a);
  auto after = rows_of_table(*s, "saleret");
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < after.size(); ++k)
    if (k + 1 != a) {
      EXPECT_EQ(after[k], before[k]) << k;
    }
  EXPECT_EQ(read_order(sr(), a).texts[6], "ABC AND SONS");
  // A proforma's row is not a release order to change.
  EXPECT_THROW(save_release(*s, 1, o), base::failure);
  EXPECT_TRUE(delete_release(*s, c));
  EXPECT_EQ(release_rows(*s), (std::vector<uint32_t>{a}));
  EXPECT_EQ(columns_of(*s, "saletrn", {"id_num"}), (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace vemo::orders::release
