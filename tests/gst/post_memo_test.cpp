// The bill's memo (im_notpad) through a modify: loaded from the stored row as the
// entry form loads a bill for Modify, and posted back unchanged.
#include <gtest/gtest.h>

#include "data/schema/schema.h"
#include "gst/sales/bills.h"
#include "post_books.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;

TEST(post_memo, a_modify_keeps_the_memo_the_bill_was_stored_with) {
  sale_books books("gst_post_memo");
  auto s = books.session();
  ASSERT_GT(data::width_of(*s, "billmst", "im_notpad"), 0);  // the year's memo column
  s->close_all();
  const std::vector<bill_line> rice = {{"0010", "10", "0", "100.00", "9", "9.00"}};
  const std::string memo = "DELIVER AT GATE 2\r\nCALL BEFORE  ";

  sale_bill b = sale("GTX", 12, "B", "100.00", "9.00", "118.00");
  b.consignee.notepad = memo;
  fill_tmpbill(*s, rice);
  gstpost1(*s, books.ctx, b, s->find("tmpbill"));

  // Loaded as Modify loads it (the stored row, memo included, and its consignee),
  // saved unchanged and then with other lines.
  struct edit {
    const char* what;
    sale_bill totals;
    std::vector<bill_line> lines;
  } edits[] = {{"unchanged", sale("GTX", 12, "B", "100.00", "9.00", "118.00"), rice},
               {"other lines",
                sale("GTX", 12, "B", "50.00", "4.50", "59.00"),
                {{"0010", "5", "0", "50.00", "9", "4.50"}}}};
  for (const edit& e : edits) {
    sale_bill m = e.totals;
    m.addmod = 2;
    m.header = s->find("billmst")->scatter(true);
    consignee_from_header(m);
    EXPECT_EQ(m.consignee.notepad, memo) << e.what;
    fill_tmpbill(*s, e.lines);
    gstpost1(*s, books.ctx, m, s->find("tmpbill"));

    table::area& look = s->use("billmst", "look");
    std::vector<std::string> memos;
    look.scan([&](table::area& r) { memos.push_back(r.get("im_notpad").text()); });
    s->close("look");
    EXPECT_EQ(memos, std::vector<std::string>{memo}) << e.what;
  }
}

}  // namespace
}  // namespace vemo::gst
