// The ticket purchase's calculation and its place in the bill header.
#include "gst/dialogs/ticket.h"

#include <gtest/gtest.h>

namespace vemo::gst::dialogs {
namespace {

using base::decimal;
using table::value;

decimal d(const char* s) { return decimal::parse(s); }

// Each case gives the input and the six results of one calculation. The net is amount - commission
// + TDS + service charge + GST, for instance 10000 - 500 + 25 + 200 + 36 = 9761.
TEST(ticket, tktcalc_fills_only_the_boxes_that_hold_zero) {
  struct kase {
    const char* name;
    bool same;
    ticket in;
    const char *tds, *tdsrt, *sgst, *cgst, *igst, *net;
  };
  auto t = [](const char* amt, const char* comm, const char* rt, const char* serv,
              const char* gst) {
    ticket x;
    x.pur_amt = d(amt), x.pur_comm = d(comm), x.pur_tdsrt = d(rt), x.pur_serv = d(serv);
    x.comm_gst = d(gst);
    return x;
  };
  // GST is 18 % of 200 = 36. With 20 typed as SGST, 16 is left for CGST, and the net is 1000 + 200
  // + 36 = 1236.
  ticket typed_sgst = t("1000", "0", "0", "200", "18");
  typed_sgst.comm_sgst = d("20");
  // The rate would give 5 % of 500 = 25, but the typed 30 stays and enters the net: 10000 - 500 +
  // 30 = 9530.
  ticket typed_tds = t("10000", "500", "5", "0", "0");
  typed_tds.pur_tdsamt = d("30");
  for (const kase& k : {
           kase{"same state", true, t("10000", "500", "5", "200", "18"), "25", "5", "18", "18", "0",
                "9761"},
           kase{"odd GST halved", true, t("0", "0", "0", "150", "18"), "0", "0", "13.5", "13.5",
                "0", "177"},
           kase{"other state", false, t("10000", "500", "5", "200", "18"), "25", "5", "0", "0",
                "36", "9761"},
           kase{"no commission clears the TDS rate", true, t("5000", "0", "5", "0", "18"), "0",
                "0", "0", "0", "0", "5000"},
           kase{"a typed SGST stays, CGST takes the rest", true, typed_sgst, "0", "0", "20", "16",
                "0", "1236"},
           kase{"a typed TDS stays", false, typed_tds, "30", "5", "0", "0", "0", "9530"},
       }) {
    SCOPED_TRACE(k.name);
    // The calculation changes its ticket in place, so it works on a copy of the constant case.
    ticket x = k.in;
    tktcalc(x, k.same);
    EXPECT_EQ(x.pur_tdsamt, d(k.tds));
    EXPECT_EQ(x.pur_tdsrt, d(k.tdsrt));
    EXPECT_EQ(x.comm_sgst, d(k.sgst));
    EXPECT_EQ(x.comm_cgst, d(k.cgst));
    EXPECT_EQ(x.comm_igst, d(k.igst));
    EXPECT_EQ(x.pur_netamt, d(k.net));
  }
}

TEST(ticket, the_state_and_the_header_columns) {
  // The first two digits of a GSTIN are the state, so 03 matches 03 and 08 does not.
  EXPECT_TRUE(same_state("03ABCDE1234F1Z5", "03AAPFU0939F1ZV"));
  EXPECT_FALSE(same_state("08ABCDE1234F1Z5", "03AAPFU0939F1ZV"));
  EXPECT_FALSE(same_state("", "03AAPFU0939F1ZV"));  // a supplier without GSTIN

  ticket t;
  t.pur_pcode = "0200";
  t.pur_bno = "T-9";
  t.pur_bdt = base::date(2024, 5, 2);
  t.pur_amt = d("10000");
  t.pur_ro = d("-0.40");
  t.pur_netamt = d("9760.60");
  table::row h;
  // Writing to the header row and reading back must keep text, date and a negative round-off.
  put_ticket(h, t);
  EXPECT_EQ(h.at("PUR_NETAMT").number(), d("9760.60"));
  const ticket back = ticket_of(h);
  EXPECT_EQ(back.pur_pcode, "0200");
  EXPECT_EQ(back.pur_bdt, t.pur_bdt);
  EXPECT_EQ(back.pur_ro, d("-0.40"));
}

}  // namespace
}  // namespace vemo::gst::dialogs
