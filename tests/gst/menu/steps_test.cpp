// The purchase-side and challan buttons' steps, which open forms not built yet.
#include "gst/menu/steps.h"

#include <gtest/gtest.h>

#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "data/schema/schema.h"
#include "support/folder.h"
#include "support/template_year.h"
#include "table/alter.h"

namespace vemo::gst {
namespace {

using table::value;

// The installation's template year, its tables empty of documents.
class steps_test : public testing::folder_harness {
 protected:
  // The copy is made in the constructor, so each test writes into its own year and sees no rows of
  // another.
  steps_test() { testing::copy_template_year(dir); }
  // Each tuple is kind, number and im_pno, where 0 means the column is not written. Everything is
  // closed at the end, so the steps under test have to open the tables themselves.
  void rows(const char* t, std::initializer_list<std::tuple<const char*, int, int>> list) {
    table::area& a = ses.use(t);
    for (auto [vr, num, pno] : list) {
      table::changes c = {{"im_vr", value(vr)}, {"im_num", value(num)}};
      if (pno) c.emplace_back("im_pno", value(pno));  // the template's chlmst has no im_pno
      a.append(c);
    }
    ses.close_all();
  }
};

TEST_F(steps_test, purchases_and_orders_filter_their_kinds) {
  rows("purmst",
       {{"G", 1, 11}, {"P", 2, 12}, {"O", 3, 13}, {"G", 4, 14}, {"O", 5, 15}, {"P", 6, 16}});
  // The result is the im_pno of the last G row, 14, and not 16, which belongs to the later P row.
  EXPECT_EQ(purchase_steps(ses, ctx, false), 14);
  EXPECT_EQ(ctx.doc.vr, "G");
  EXPECT_EQ(ctx.doc.showdet, 1);
  EXPECT_TRUE(ctx.billing.fstload);
  EXPECT_EQ(ses.select("purtmp").layout().width("id_iname"), 100);
  EXPECT_EQ(ses.select("actmst").current_order()->name(), "act_code");
  for (const char* t : {"vatsetup", "purdata", "invsetup", "vou_trn", "vou_mst", "items", "mr_trn",
                        "pursetup", "lock"})
    EXPECT_TRUE(ses.used(t)) << t;
  // Run again without closing anything, so the steps must cope with tables already open and build
  // purtmp anew, now 150 wide. Only the two O rows stay visible, and the last has im_pno 15.
  EXPECT_EQ(purchase_steps(ses, ctx, true), 15);
  EXPECT_EQ(ctx.doc.vr, "O");
  EXPECT_EQ(ses.select("purmst").count_visible(), 2u);
  EXPECT_EQ(ses.select("purtmp").layout().width("id_iname"), 150);
}

TEST_F(steps_test, purchase_notes_and_challans_go_to_the_last_of_their_kind) {
  // The rows are out of number order to tell the two rules apart: D ends on 2 although 1 was
  // entered later, and C ends on 4 although 9 is higher.
  rows("prmst", {{"D", 2, 0}, {"C", 9, 0}, {"D", 1, 0}, {"C", 4, 0}});
  EXPECT_EQ(purchase_note_steps(ses, ctx, "D"), 2) << "by number";
  EXPECT_EQ(ses.select("purtmp").layout().size(), 46u);
  EXPECT_EQ(ses.select("purtmp").layout()[4].name, "ID_PUR");
  ses.close_all();
  EXPECT_EQ(purchase_note_steps(ses, ctx, "C"), 4) << "the last entered";
  EXPECT_EQ(ctx.doc.vr, "C");
  EXPECT_EQ(ses.select("purtmp").layout()[4].name, "ID_SHORT");

  // The last J, G and R rows are 7, 3 and 2, so only R ends on the last row of the table.
  rows("chlmst", {{"G", 1, 0}, {"J", 7, 0}, {"G", 3, 0}, {"R", 2, 0}});
  challan_steps(ses, ctx, "J", challan_layout::job_sent);
  EXPECT_EQ(ctx.doc.vr, "J");
  EXPECT_EQ(ses.select("chlmst").get("im_num").number(), base::decimal(7));
  EXPECT_EQ(ses.select("tmpsale").layout()[4].name, "ID_SHORT");
  challan_steps(ses, ctx, "G", challan_layout::delivery);
  EXPECT_EQ(ses.select("chlmst").get("im_num").number(), base::decimal(3));
  EXPECT_EQ(ses.select("tmpsale").layout()[4].name, "ID_IDESC2");
  challan_steps(ses, ctx, "R", challan_layout::job_received);
  EXPECT_EQ(ses.select("chlmst").get("im_num").number(), base::decimal(2));
}

}  // namespace
}  // namespace vemo::gst
