// The GST purchase posting over a year folder: rows written, modify, delete, orders,
// the unposted save and the refusals that write nothing.
#include "gst/purchase/gstppost2.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "gst/purchase/purchase_books.h"
#include "gst/purchase/vouchers.h"

namespace vemo::gst::purchase {
namespace {

using table::value;
using testing::buy_line;
using testing::live_rows;
using testing::pd;
using testing::psr_purchase;

using rows = std::vector<std::map<std::string, std::string>>;

// Flattens each live voucher leg to "number side account amount", so one vector comparison checks
// count, order, accounts and amounts together. It reads legs of every voucher type, so a voucher
// seeded by a test is listed too.
std::vector<std::string> legs(table::session& s) {
  std::vector<std::string> out;
  for (auto& r : live_rows(s, "vou_trn"))
    out.push_back(r["VOU_NO"] + " " + r["VOU_DC"] + " " + r["VOU_ACODE"] + " " + r["VOU_AMT"]);
  return out;
}

// Gives "?" when no live item has the code, so a mistyped code fails the comparison instead of
// passing for an empty column.
std::string item(table::session& s, const char* code, const char* col) {
  for (auto& r : live_rows(s, "items"))
    if (r["ITEM_CODE"] == code) return r[col];
  return "?";
}

// GoogleTest builds a new fixture for each test, so a change to books.ctx, such as org_savepr
// below, ends with the test that made it.
class gstppost2_test : public ::testing::Test {
 protected:
  testing::purchase_books books{"vemo_purpost"};
};

TEST_F(gstppost2_test, add_writes_every_row) {
  auto s = books.session();
  // Two tax rates in one bill: 10 x 100 = 1000 at 5 % and 2 x 50 = 100 at 18 %, so the posting has
  // to split its legs by rate.
  purchase_save p = psr_purchase(*s, {{"0010", "10", "100", "5"}, {"0011", "2", "50", "18"}});
  gstppost2(*s, books.ctx, p);
  // The posting writes the serial it drew back into the save; later modifies and deletes take it
  // from there.
  EXPECT_EQ(p.pno, 1);

  rows head = live_rows(*s, "purmst");
  ASSERT_EQ(head.size(), 1u);
  EXPECT_EQ(head[0]["IM_PNO"], "1.00");
  EXPECT_EQ(head[0]["IM_GRS_AMT"], "1100.00");
  // Half of each rate's tax: 25 on the 1000 and 9 on the 100. With the equal other half the net is
  // 1100 + 34 + 34 = 1168.
  EXPECT_EQ(head[0]["IM_PSGST"], "34.00");
  EXPECT_EQ(head[0]["IM_NET_AMT"], "1168.00");
  EXPECT_EQ(head[0]["IM_GS"], "G");
  EXPECT_EQ(head[0]["IM_OK"], "Y");
  EXPECT_EQ(head[0]["IM_USER"], "TESTER");
  EXPECT_EQ(head[0]["IM_NOTE"], "NOTE");

  rows lines = live_rows(*s, "purdata");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["ID_ICODE"], "0011");
  EXPECT_EQ(lines[1]["ID_PNO"], "1.00");
  EXPECT_EQ(lines[1]["ID_CCODE"], "0100");
  EXPECT_EQ(lines[1]["ID_BNO"], "77");
  EXPECT_EQ(lines[1]["ID_AMT"], "100.00");

  rows stock = live_rows(*s, "mr_trn");
  ASSERT_EQ(stock.size(), 2u);
  EXPECT_EQ(stock[0]["MRT_TYPE"], "PV");
  EXPECT_EQ(stock[0]["MRT_IO"], "I");
  EXPECT_EQ(stock[0]["MRT_NUM"], "1.00");
  EXPECT_EQ(stock[0]["MRT_REF"], "77");
  EXPECT_EQ(stock[0]["MRT_QTY"], "10.00");
  EXPECT_EQ(stock[0]["MRT_SGRT"], "2.50");
  EXPECT_EQ(stock[0]["MRT_NART"], "B.NO. 77 TO SUPPLIER CO");

  // The supplier's one credit equals the debits: 1000 + 25 + 25 + 100 + 9 + 9 = 1168. Each rate
  // has its own purchase and tax accounts.
  EXPECT_EQ(legs(*s), (std::vector<std::string>{"1.00 C 0100 1168.00", "1.00 D 0300 1000.00",
                                                "1.00 D 0301 25.00", "1.00 D 0302 25.00",
                                                "1.00 D 0310 100.00", "1.00 D 0311 9.00",
                                                "1.00 D 0312 9.00"}));
  EXPECT_EQ(live_rows(*s, "vou_mst").size(), 1u);
  EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "10.00");
  EXPECT_EQ(item(*s, "0010", "ITEM_CLS"), "110.00");
  for (auto& r : live_rows(*s, "actmst"))
    if (r["AM_CODE"] == "0100") {
      EXPECT_EQ(r["PLTYPE"], "PSR");
      // A credit balance is negative, here the supplier's whole credit leg.
      EXPECT_EQ(r["AM_CLBAL"], "-1168.00");
    }
  rows audit = live_rows(*s, "audit");
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0]["ENT_MOD"], "ADD");
  EXPECT_EQ(audit[0]["OLD_AMT"], "1168.00");
  EXPECT_EQ(audit[0]["ENT_TYP"], "Purc.");
}

TEST_F(gstppost2_test, modify_keeps_the_number_and_moves_item_totals) {
  auto s = books.session();
  {
    // Another voucher of the date: the purchase takes number 2.
    table::area& v = s->use("vou_trn", "seed");
    // A JV, not a purchase: numbers of a date run across voucher types. The row also has to
    // outlive the delete at the end.
    v.append({{"vou_date", value(base::date(2024, 6, 7))},
              {"vou_type", value("JV")},
              {"vou_no", value(1)}});
    s->close("seed");
  }
  purchase_save p = psr_purchase(*s, {{"0010", "10", "100", "5"}, {"0012", "1", "10", "5"}});
  gstppost2(*s, books.ctx, p);
  // Same supplier and bill number as the stored purchase. An add would be refused for that; a
  // modify of the same serial is not.
  purchase_save m = psr_purchase(*s, {{"0010", "12", "100", "5"}, {"0012", "1", "10", "5"}});
  m.addmod = 2;
  m.pno = p.pno;
  gstppost2(*s, books.ctx, m);
  // 12 and not 22: the old 10 is taken back before the new quantity is added.
  EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "12.00");
  EXPECT_EQ(item(*s, "0012", "ITEM_ADD"), "0.00");  // showstk N: no totals, no stock row
  EXPECT_EQ(live_rows(*s, "mr_trn").size(), 1u);
  EXPECT_EQ(live_rows(*s, "purmst").size(), 1u);
  EXPECT_EQ(live_rows(*s, "purdata").size(), 2u);
  const auto l = legs(*s);
  // Both lines are at 5 % and share their legs. 1210 + 30.25 + 30.25 = 1270.50 is not a whole
  // amount, hence the round-off leg.
  ASSERT_EQ(l.size(), 6u);  // the seed; party, purchase, SGST, CGST, round-off
  for (size_t k = 1; k < l.size(); ++k) EXPECT_EQ(l[k].substr(0, 4), "2.00");
  rows audit = live_rows(*s, "audit");
  ASSERT_EQ(audit.size(), 2u);
  EXPECT_EQ(audit[1]["ENT_MOD"], "EDIT");

  // Another date takes the next number of that date.
  purchase_save moved =
      psr_purchase(*s, {{"0010", "12", "100", "5"}}, "77", base::date(2024, 6, 9));
  moved.addmod = 2;
  moved.pno = p.pno;
  gstppost2(*s, books.ctx, moved);
  const auto after = legs(*s);
  // The seed and four legs: 1200 + 30 + 30 = 1260 is whole, so no round-off leg is written.
  ASSERT_EQ(after.size(), 5u);
  for (size_t k = 1; k < after.size(); ++k) EXPECT_EQ(after[k].substr(0, 4), "1.00");

  // A delete needs only the mode, the serial and the kind; lines and totals stay empty because the
  // stored rows supply what is reversed.
  purchase_save del;
  del.addmod = 3;
  del.pno = p.pno;
  del.header = {{"IM_VR", value("G")}};
  gstppost2(*s, books.ctx, del);
  EXPECT_TRUE(live_rows(*s, "purmst").empty());
  EXPECT_TRUE(live_rows(*s, "purdata").empty());
  EXPECT_TRUE(live_rows(*s, "mr_trn").empty());
  EXPECT_EQ(legs(*s).size(), 1u);  // the seed only
  EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "0.00");
}

TEST_F(gstppost2_test, order_and_unposted_save) {
  auto s = books.session();
  purchase_save o = psr_purchase(*s, {{"0010", "10", "100", "5"}});
  // Kind O stores header and lines but moves no stock, item total or voucher.
  o.header["IM_VR"] = value("O");
  gstppost2(*s, books.ctx, o);
  EXPECT_EQ(live_rows(*s, "purmst").size(), 1u);
  EXPECT_EQ(live_rows(*s, "purdata").size(), 1u);
  EXPECT_TRUE(live_rows(*s, "mr_trn").empty());
  EXPECT_TRUE(legs(*s).empty());
  EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "0.00");

  // Leaves out the voucher only: the stock row and the item total are still written. The order's
  // identical bill number does not block this purchase.
  books.ctx.user.org_savepr = "N";
  purchase_save p = psr_purchase(*s, {{"0010", "10", "100", "5"}});
  gstppost2(*s, books.ctx, p);
  EXPECT_EQ(p.pno, 2);  // serials over every kind
  EXPECT_EQ(live_rows(*s, "mr_trn").size(), 1u);
  EXPECT_TRUE(legs(*s).empty());
  EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "10.00");
}

TEST_F(gstppost2_test, refusals_write_nothing) {
  struct row {
    const char* what;
    std::function<void(purchase_save&)> change;
    const char* message;
  };
  // Each change spoils an otherwise valid purchase in one way, and the message is a part of the
  // expected refusal text.
  const row rows_[] = {
      {"net amount 0", [](purchase_save& p) { p.totals.netamt = 0; }, net_zero},
      {"no purchase row for 12 %",
       [](purchase_save& p) {
         p.totals.rates = {{pd("1000"), 12, pd("120"), ""}};
       },
       no_setup_row},
      {"discount without its account",
       [](purchase_save& p) {
         p.totals.dis2amt = 10;
         // The net drops with the discount, so the totals still agree and the missing account is
         // what gets refused.
         p.totals.netamt -= 10;
       },
       "pursetup rebac"},
      {"note too long for its column", [](purchase_save& p) { p.info.narr = std::string(61, 'X'); },
       "im_note"},
  };
  for (const row& r : rows_) {
    SCOPED_TRACE(r.what);
    auto s = books.session();
    // Every round reuses the same bill number in the same books, so a header left behind by one
    // refusal would also upset the next round.
    purchase_save p = psr_purchase(*s, {{"0010", "10", "100", "5"}});
    r.change(p);
    try {
      gstppost2(*s, books.ctx, p);
      // Records the failure without leaving the test, so the table checks below still run.
      ADD_FAILURE() << "not refused";
    } catch (const base::failure& e) {
      EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
    }
    EXPECT_TRUE(live_rows(*s, "purmst").empty());
    EXPECT_TRUE(live_rows(*s, "purdata").empty());
    EXPECT_TRUE(legs(*s).empty());
    EXPECT_EQ(item(*s, "0010", "ITEM_ADD"), "0.00");
  }
  // The same supplier's bill number again.
  auto s = books.session();
  purchase_save p = psr_purchase(*s, {{"0010", "10", "100", "5"}});
  gstppost2(*s, books.ctx, p);
  // Another item under the same bill: the refusal goes by supplier and bill number, not by the
  // lines.
  purchase_save again = psr_purchase(*s, {{"0011", "1", "100", "5"}});
  EXPECT_THROW(
      {
        try {
          gstppost2(*s, books.ctx, again);
        } catch (const base::failure& e) {
          EXPECT_STREQ(e.what(), bill_entered);
          // Thrown on after the text is checked, because EXPECT_THROW has to see the exception
          // itself.
          throw;
        }
      },
      base::failure);
  EXPECT_EQ(live_rows(*s, "purmst").size(), 1u);
}

}  // namespace
}  // namespace vemo::gst::purchase
