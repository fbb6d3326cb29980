// Stock rows as the built postings write them, against the table of row kinds:
// keys, direction, reference, narration, value, GST and free goods.
#include <gtest/gtest.h>

#include "../gst/post_books.h"
#include "gst/purchase/gstppost2.h"
#include "gst/purchase/purchase_books.h"
#include "gst/sales/gstpost1.h"

namespace vemo::stock {
namespace {

using namespace vemo::testing;
using strings = std::vector<std::string>;

// This order is the order of the fields in the expected strings: in
// "1|SL|O|0000000042|G||10|0|10|100|9||" the empty field after G is mrt_sr, then come quantity 10,
// free 0, rate 10, amount 100 and tax 9.
const std::vector<std::string> sale_cols = {"mrt_num",  "mrt_type", "mrt_io",  "mrt_ref",
                                            "mrt_vr",   "mrt_sr",   "mrt_qty", "mrt_free",
                                            "mrt_rate", "mrt_amt",  "mrt_sgamt", "mrt_atype",
                                            "mrt_nart"};

TEST(row_kinds, gst_sale_rows_in_both_free_goods_modes) {
  sale_books books{"stock_kinds_sale"};
  auto s = books.session();
  const std::vector<bill_line> lines = {{"0010", "10", "2", "100.00", "9", "9.00"}};
  struct c {
    bool gluto;
    // With gluto off the 2 free pieces get a row of their own at no rate or amount; with it on
    // they go into mrt_free of the one sale row.
    strings want;
  } cases[] = {
      {false,
       {"1|SL|O|0000000042|G||10|0|10|100|9||BILL NO. G42 TO ABC TRADERS",
        "1|SL|O|0000000042|G||2|0|0|0|0||BILL NO. G42 F.O.C. TO ABC TRADERS"}},
      {true, {"1|SL|O|0000000042|G||10|2|10|100|9||BILL NO. G42 TO ABC TRADERS"}},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.gluto);
    books.set_printset(*s, {{"gluto", value(k.gluto ? "Y" : "N")}});
    s->close_all();
    gst::sale_bill b = sale("GTX", 42, "B", "100.00", "9.00", "118.00");
    b.addmod = k.gluto ? 2 : 1;  // the second run changes bill 42
    fill_tmpbill(*s, lines);
    gst::gstpost1(*s, books.ctx, b, s->find("tmpbill"));
    // The whole table is compared, so on the second run both rows of the first have to be gone.
    // The cases depend on their order for this.
    EXPECT_EQ(rows_of(*s, "mr_trn", sale_cols), k.want);
  }
}

// The sale above pads its number to ten digits, while a supplier's number with letters and signs
// goes into the reference and the narration unchanged.
TEST(row_kinds, gst_purchase_keeps_the_suppliers_number_as_typed) {
  purchase_books books{"stock_kinds_pur"};
  auto s = books.session();
  gst::purchase::purchase_save p = psr_purchase(*s, {{"0010", "10", "100", "5"}}, "A/77-B");
  gst::purchase::gstppost2(*s, books.ctx, p);
  auto rows = live_rows(*s, "mr_trn");
  // Stops the test here on any other count, since the checks below index the first row.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["MRT_REF"], "A/77-B");
  EXPECT_EQ(rows[0]["MRT_TYPE"], "PV");
  EXPECT_EQ(rows[0]["MRT_IO"], "I");
  EXPECT_EQ(rows[0]["MRT_PNO"], "1.00");
  EXPECT_EQ(rows[0]["MRT_SR"], "");
  EXPECT_EQ(rows[0]["MRT_NART"], "B.NO. A/77-B TO SUPPLIER CO");
}

}  // namespace
}  // namespace vemo::stock
