/*
 * Checks the totals of a purchase-side note when they are opened and when a charge changes
 * afterwards. `lines` builds the purtmp cursor and a fresh header, and `open` then works the
 * totals out of both into `n.totals`, so they must be called in that order. Later steps change a
 * field of `n.totals` and call debit_recalc or freight_rate_left, which bring the net amount up to
 * date. The note `n` lasts for the whole test, so a step can build on the one before. The ITC date
 * check uses none of this.
 */
#include "gst/notes/debit_totals.h"

#include <gtest/gtest.h>

#include <array>

#include "gst/menu/cursors.h"
#include "gst/notes/debit_books.h"

namespace vemo::gst::notes {
namespace {

using base::decimal;
using table::value;
using testing::answering;
using testing::debit_books;

decimal d(const char* s) { return decimal::parse(s); }

class debit_totals_form : public ::testing::Test {
 protected:
  debit_books b{"vemo_debit_totals"};
  purchase_note n;
  // Lines of amount, rate and tax; the type and the reverse-charge flag.
  void lines(const std::vector<std::array<const char*, 3>>& ls, const char* type,
             bool reverse = false) {
    // The cursor is created anew at each call, so a test can call `lines` several times without
    // earlier rows adding to the sums.
    table::area& c = gst::create_purtmp(*b.s, gst::purchase_layout::debit_note);
    for (const auto& [amt, rate, tax] : ls)
      c.append({{"id_qty", decimal(1)},
                {"id_amt", d(amt)},
                {"id_ptax", d(rate)},
                {"id_ptaxamt", d(tax)}});
    n.kind = "D";
    n.addmod = 1;
    // Replaces the whole header, and addmod goes back to 1 as well. A test that needs IM_RO,
    // IM_DISCNET or another mode must set it after this call.
    n.header = {{"IM_SLTYPE", value(type)}, {"IM_REVERS", value(reverse ? "Y" : "N")}};
  }
  void open(const table::row* stored = nullptr, decimal roamt = decimal()) {
    open_debit_totals(*b.s, b.s->select("purtmp"), n, stored, roamt);
  }
};

// The tax of both rates, 5 + 6 = 11, is halved into 5.50 and 5.50, and 150 + 11 = 161 needs no
// rounding.
TEST_F(debit_totals_form, two_rates_within_the_state) {
  lines({{"100", "5", "5"}, {"50", "12", "6"}, {"0", "0", "0"}}, "PSR");
  open();
  const debit_totals& t = n.totals;
  EXPECT_EQ(t.grsamt, decimal(150));
  EXPECT_EQ(t.txbamt, decimal(150));
  EXPECT_EQ(t.sgst, d("5.50"));
  EXPECT_EQ(t.cgst, d("5.50"));
  EXPECT_EQ(t.netamt, decimal(161));
  EXPECT_EQ(t.roff, decimal());
  ASSERT_EQ(t.rates.size(), 2u);  // the rate whose lines add up to 0 has no row
  EXPECT_EQ(t.rates[0].tax, decimal(5));
  EXPECT_EQ(t.rates[1].tax, decimal(12));
  std::vector<std::string> tc;
  b.s->select("taxcalc").scan([&](table::area& a) {
    tc.push_back(a.number("sale").normalized().str() + "|" + a.number("tax").normalized().str());
  });
  EXPECT_EQ(tc, (std::vector<std::string>{"100|5", "50|12"}));
}

TEST_F(debit_totals_form, round_off_freight_and_its_gst) {
  struct {
    const char* amt;
    const char *roff, *net;
  } cases[] = {{"234.40", "-0.4", "234"}, {"234.50", "0.5", "235"}};
  // The net goes to the nearest rupee and a half goes up: 234.40 loses 0.40, 234.50 gains 0.50.
  for (const auto& c : cases) {
    lines({{c.amt, "0", "0"}}, "PSR");
    open();
    EXPECT_EQ(n.totals.roff, d(c.roff)) << c.amt;
    EXPECT_EQ(n.totals.netamt, d(c.net)) << c.amt;
  }
  // After opening the round-off stays: freight 105, then GST 18 % on it.
  n.totals.freight = decimal(105);
  debit_recalc(n.totals, false);
  EXPECT_EQ(n.totals.netamt, decimal(340));
  n.totals.gstrt = decimal(18);
  freight_rate_left(n.totals, false);
  EXPECT_EQ(n.totals.gstamt, decimal(19));
  EXPECT_EQ(n.totals.netamt, decimal(359));
  // A round-off carried by the entry form keeps the stored one.
  lines({{"234.40", "0", "0"}}, "PSR");
  // With IM_RO already in the header the net stays 234.40: it is neither rounded nor moved by the
  // 0.10 passed in. The freight of the steps above is gone too, so opening starts the charges
  // afresh.
  n.header["IM_RO"] = value(decimal());
  open(nullptr, d("0.10"));
  EXPECT_EQ(n.totals.netamt, d("234.40"));
}

TEST_F(debit_totals_form, unregistered_within_the_state) {
  // Under reverse charge the halves of 9 are shown but not added, so the net is 100 either way.
  // IGST on the PCR note below does go into the net: 118.
  for (bool reverse : {false, true}) {
    SCOPED_TRACE(reverse);
    lines({{"100", "18", "18"}}, "PSU", reverse);
    open();
    EXPECT_EQ(n.totals.sgst, reverse ? decimal(9) : decimal());
    EXPECT_EQ(n.totals.cgst, reverse ? decimal(9) : decimal());
    EXPECT_EQ(n.totals.igst, decimal());
    EXPECT_EQ(n.totals.netamt, reverse ? decimal(100) : decimal(100));
  }
  lines({{"100", "18", "18"}}, "PCR");
  open();
  EXPECT_EQ(n.totals.igst, decimal(18));
  EXPECT_EQ(n.totals.netamt, decimal(118));
}

TEST_F(debit_totals_form, a_modified_note_starts_from_its_charges) {
  lines({{"100", "0", "0"}}, "PSR");
  n.addmod = 2;
  const table::row stored = {{"IM_POSTAGE", value(decimal(5))},
                             {"IM_FRTAMT", value(decimal(-10))},
                             {"IM_TPT", value("FAST ROADWAYS")},
                             {"IM_SUPCD", value("0101")}};
  // The discount comes from the note's header, while the other charges come from the stored row:
  // 100 + 5 - 10 - 2 = 93. A negative freight is kept as it is.
  n.header["IM_DISCNET"] = value(decimal(2));
  open(&stored);
  EXPECT_EQ(n.totals.postage, decimal(5));
  EXPECT_EQ(n.totals.freight, decimal(-10));
  EXPECT_EQ(n.totals.discount, decimal(2));
  EXPECT_EQ(n.totals.tpt, "FAST ROADWAYS");
  EXPECT_EQ(n.totals.supcd, "0101");
  EXPECT_EQ(n.totals.netamt, decimal(93));
}

TEST_F(debit_totals_form, the_itc_date) {
  answering msg;
  EXPECT_FALSE(itc_date_ok(msg, base::date(2025, 10, 1), base::date(2025, 10, 2)));
  EXPECT_EQ(msg.said(), "box:Enter Itc Claim Not Prior Then Entered debit note Date");
  // An empty ITC date passes, and so does the day of the note itself; only an earlier day is
  // refused.
  EXPECT_TRUE(itc_date_ok(msg, {}, base::date(2025, 10, 2)));
  EXPECT_TRUE(itc_date_ok(msg, base::date(2025, 10, 2), base::date(2025, 10, 2)));
}

}  // namespace
}  // namespace vemo::gst::notes
