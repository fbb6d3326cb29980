// The goods return voucher of a saved bill.
#include "gst/side/goods_return.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "base/text.h"
#include "gst/sales/sale_year.h"

namespace vemo::gst::side {
namespace {

using base::date;
using base::decimal;
using table::value;

decimal d(const char* s) { return decimal::parse(s); }

// Builds a year with a customer, two GST accounts and one item. `sale` adds a posted bill to it,
// and `legs_of` reads back the voucher a return has made.
class goods_return_test : public ::testing::Test {
 protected:
  goods_return_test() {
    y.ctx.company.org_stk = "Y";
    // The town matters: the return names this party by account name and town together, LOCAL
    // DEALER LUDHIANA.
    y.account("0100", "LOCAL DEALER", {{"am_town", "LUDHIANA"}});
    y.account("0200", "SALES GST");
    y.account("0300", "OUTPUT GST");
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "BLUE PEN"}});
  }
  // Bill G 12 of 5 August with its sale voucher SL 3 (`cash`: a cash memo).
  void sale(bool cash) {
    y.bill("G", 12, date(2024, 8, 5),
           {{"im_sr", "A"},
            {"im_ccode", "0100"},
            {"im_bc", cash ? "C" : "B"},
            {"im_net_amt", value(d("118"))}});
    // Gives all legs the same voucher, SL 3 of 5 August, and the same bill reference G, A, 12, so
    // that they can be found from the bill.
    auto leg = [&](const char* code, const char* dc, const char* amt) {
      y.area("vou_trn").append({{"vou_date", date(2024, 8, 5)},
                                {"vou_type", "SL"},
                                {"vou_no", value(d("3"))},
                                {"vou_acode", code},
                                {"vou_dc", dc},
                                {"vou_amt", value(d(amt))},
                                {"vou_abc", "G"},
                                {"vou_sr", "A"},
                                {"vou_bno", "12"}});
    };
    if (cash)
      leg("0001", "D", "118");
    else
      leg("0100", "D", "118");
    // The credits of 100 and 18 balance the single debit of 118, which stands on account 0001 for
    // a cash memo and on the customer otherwise.
    leg("0200", "C", "100");
    leg("0300", "C", "18");
    y.area("vou_mst").append(
        {{"vm_date", date(2024, 8, 5)}, {"vm_type", "SL"}, {"vm_no", value(d("3"))}});
    // Another voucher of the return day: the new number follows it.
    y.area("vou_trn").append({{"vou_date", date(2024, 8, 10)},
                              {"vou_type", "CV"},
                              {"vou_no", value(d("4"))},
                              {"vou_acode", "0200"},
                              {"vou_dc", "D"},
                              {"vou_amt", value(d("1"))}});
    y.area("billdata")
        .append({{"id_vr", "G"},
                 {"id_sr", "A"},
                 {"id_num", value(12LL)},
                 {"id_icode", "0012"},
                 {"id_qty", value(d("5"))},
                 {"id_free", value(d("1"))},
                 {"id_rate", value(d("20"))},
                 {"id_amt", value(d("100"))},
                 {"id_unit", "PCS"}});
    // `load_return` is given no bill number, so the current row of billmst decides which bill is
    // returned.
    y.area("billmst").go_top();
  }
  // The defaulted comparison lets whole lists of legs be compared at once, order of posting
  // included.
  struct leg {
    std::string code, dc, amt, tct, sptag, bno, desc;
    bool operator==(const leg&) const = default;
  };
  std::vector<leg> legs_of(const ledger::voucher_key& k) {
    std::vector<leg> out;
    table::area& vt = y.area("vou_trn");
    vt.set_order("");
    // Walks the whole table and matches date, type and number together; a number alone would not
    // tell two vouchers apart. Amounts are normalised, so 118.00 and 118 compare equal as text.
    for (vt.go_top(); !vt.eof(); vt.skip())
      if (vt.get("vou_date").day() == k.day && base::alltrim(vt.get("vou_type").text()) == k.type &&
          vt.get("vou_no").number() == decimal(k.no))
        out.push_back({base::alltrim(vt.get("vou_acode").text()), vt.get("vou_dc").text(),
                       vt.get("vou_amt").number().normalized().str(), vt.get("vou_tct").text(),
                       vt.get("vou_sptag").text(), base::alltrim(vt.get("vou_bno").text()),
                       base::alltrim(vt.get("vou_desc").text())});
    return out;
  }

  testing::sale_year y{"gst_side_return"};
};

TEST_F(goods_return_test, credit_bill_gives_a_mirrored_journal_with_stock) {
  sale(false);
  const goods_return g = load_return(*y.s, y.ctx);
  ASSERT_TRUE(g.voucher_found);
  ASSERT_EQ(g.legs.size(), 3u);
  EXPECT_EQ(g.legs[0].acname, "LOCAL DEALER LUDHIANA");
  // The sides are swapped: the customer was debited 118 by the sale and is credited 118 here,
  // while the sales account's credit of 100 becomes a debit.
  EXPECT_EQ(g.legs[0].cr, d("118"));
  EXPECT_EQ(g.legs[1].dr, d("100"));
  EXPECT_EQ(g.narration(), "GOODS RETURN AGT. BNO. AG-12");
  // Dates: outside the year, before the bill; the bill's own day is taken.
  EXPECT_EQ(date_refusal(y.ctx, g, date(2025, 4, 1)), "Date is Out of Financial Year");
  EXPECT_EQ(date_refusal(y.ctx, g, date(2024, 8, 4)),
            "Goods Return Date Never Less Then Bill Date");
  EXPECT_EQ(date_refusal(y.ctx, g, date(2024, 8, 5)), std::nullopt);
  // `post_return` checks the date again itself, so a caller that skipped `date_refusal` still
  // cannot post a return dated before the bill.
  EXPECT_THROW(post_return(*y.s, y.ctx, g, date(2024, 8, 4), true), base::failure);

  const ledger::voucher_key k = post_return(*y.s, y.ctx, g, date(2024, 8, 10), true);
  EXPECT_EQ(k.type, "JV");
  // CV 4 already stands on 10 August, so this voucher becomes 5 although its type is JV: the
  // number runs on across types within the day.
  EXPECT_EQ(k.no, 5);
  const std::string n = "GOODS RETURN AGT. BNO. AG-12";
  // The narration writes the bill as AG-12, while the bill number field of the legs holds AG12
  // without the hyphen.
  EXPECT_EQ(legs_of(k), (std::vector<leg>{{"0100", "C", "118", "T", "RT", "AG12", n},
                                          {"0200", "D", "100", "T", "RT", "AG12", n},
                                          {"0300", "D", "18", "T", "RT", "AG12", n}}));
  table::area& mr = y.area("mr_trn");
  // The stock entry is the newest row of mr_trn, hence the last one.
  mr.go_bottom();
  EXPECT_EQ(mr.get("mrt_io").text(), "I");
  EXPECT_EQ(mr.get("mrt_qty").number(), d("5"));  // the free quantity stays out
  EXPECT_EQ(mr.get("mrt_date").day(), date(2024, 8, 10));
  // The stock narration uses the form without the hyphen, unlike the narration of the voucher legs
  // checked above.
  EXPECT_EQ(base::alltrim(mr.get("mrt_nart").text()), "GOODS RETURN AGT. BNO. AG12");
  table::area& bm = y.area("billmst");
  bm.go_top();
  // The return date is stamped on the bill itself, which is where a later `load_return` finds it.
  EXPECT_EQ(bm.get("im_retdt").day(), date(2024, 8, 10));
  // A second return sees the first one's date.
  EXPECT_EQ(load_return(*y.s, y.ctx).returned, date(2024, 8, 10));
}

TEST_F(goods_return_test, cash_memo_replaces_its_cash_leg) {
  sale(true);
  const goods_return g = load_return(*y.s, y.ctx);
  // The sale had three legs; the debit of 118 on 0001 is not loaded, which leaves the two credits.
  ASSERT_EQ(g.legs.size(), 2u);  // the cash leg is left out
  const ledger::voucher_key k = post_return(*y.s, y.ctx, g, date(2024, 8, 10), false);
  EXPECT_EQ(k.type, "CV");
  const std::string n = "GOODS RETURN AGT. BNO. AG-12";
  // The cash leg is made anew and comes last. Its credit of 118 is the sum of the two debits, 100
  // and 18. These legs carry C where the journal's carry T.
  EXPECT_EQ(legs_of(k), (std::vector<leg>{{"0200", "D", "100", "C", "RT", "AG12", n},
                                          {"0300", "D", "18", "C", "RT", "AG12", n},
                                          {"0001", "C", "118", "C", "RT", "AG12", n}}));
}

TEST_F(goods_return_test, a_bill_without_its_sale_voucher_is_refused) {
  // Bill 13 gets a header and nothing in vou_trn, so there are no legs to mirror.
  y.bill("G", 13, date(2024, 8, 5), {{"im_ccode", "0100"}});
  y.area("billmst").go_top();
  const goods_return g = load_return(*y.s, y.ctx);
  // Loading reports the lack of a voucher in a flag and does not throw; the refusal comes when
  // posting is tried.
  EXPECT_FALSE(g.voucher_found);
  const uint32_t before = y.area("vou_trn").reccount();
  EXPECT_THROW(post_return(*y.s, y.ctx, g, date(2024, 8, 10), false), base::failure);
  // An unchanged row count, deleted rows included, shows that the refusal came before any leg was
  // written.
  EXPECT_EQ(y.area("vou_trn").reccount(), before);
}

}  // namespace
}  // namespace vemo::gst::side
