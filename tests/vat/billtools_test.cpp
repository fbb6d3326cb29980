// The bill-side tools without windows: the missing number list of a kind, and
// the context and bill form the drill-down from a voucher leg chooses.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "vat/billtools/drilldown.h"
#include "vat/billtools/misnum.h"

namespace vemo::vat::billtools {
namespace {

using base::date;
using table::value;
using numbers = std::vector<long>;

value n(long v) { return value(base::decimal(static_cast<long long>(v))); }

// The numbers held by tmpmiss, in its order.
numbers listed(table::session& s) {
  // Also checks that each row bears kind V, so it suits only lists made for that kind.
  numbers out;
  s.select("tmpmiss").scan([&](table::area& a) {
    EXPECT_EQ(a.text("vr"), "V");
    out.push_back(static_cast<long>(a.number("num").to_ll()));
  });
  return out;
}

TEST(misnum_list, gaps_of_a_kind_as_the_list_shows_them) {
  gst::testing::sale_year y("misnum");
  // V 1, 2, 4, 7 and a deleted 8; R 5; series A 3 and B 9 of kind V.
  for (long v : {1L, 2L, 4L, 7L, 8L}) y.bill("V", v, date(2024, 5, 1));
  // Number 5 of another kind must not fill the gap at 5 in V.
  y.bill("R", 5, date(2024, 5, 1));
  {
    table::area& bm = y.area("billmst");
    // delete_row works on the current row, so the bill is looked up first.
    bm.locate([](const table::area& a) { return a.number("im_num").to_ll() == 8; });
    bm.delete_row();
  }
  // The deleted 8 no longer counts, which leaves 7 as the highest number. A kind without bills
  // gives 0 to 0.
  EXPECT_EQ(proposed_range(*y.s, "V"), (number_range{1, 7}));
  EXPECT_EQ(proposed_range(*y.s, "X"), (number_range{0, 0}));

  struct gap_case {
    const char* what;
    const char* kind;
    long from, to;
    numbers missing;
  };
  // The second case starts on the existing 7 and runs past it: 8 is missing because its bill is
  // deleted, 9 and 10 because they never were. In the last case 100000 to 100002 are cut off,
  // leaving 99998 and 99999.
  const std::vector<gap_case> cases = {
      {"inside the kind's range", "V", 1, 7, {3, 5, 6}},
      {"beyond the last bill, the deleted one too", "V", 7, 10, {8, 9, 10}},
      {"From above To", "V", 9, 4, {}},
      {"a kind without bills proposes and lists 0", "X", 0, 0, {0}},
      {"a range past five digits ends at 99999", "V", 99998, 100002, {99998, 99999}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(missing_numbers(*y.s, c.kind, c.from, c.to), c.missing) << c.what;
    // The numbers come back twice, as the result and as rows of tmpmiss, and both must agree, so
    // each call has to replace the rows of the one before. listed() would not do here, because it
    // expects kind V and one case is of kind X.
    numbers rows;
    y.s->select("tmpmiss").scan(
        [&](table::area& a) { rows.push_back(static_cast<long>(a.number("num").to_ll())); });
    EXPECT_EQ(rows, c.missing) << c.what;
  }

  // Two series: a number is present when any series of the kind holds it.
  table::area& bm = y.area("billmst");
  // Number 3 in series A closes one gap and number 9 in series B raises the top of the range. Of 1
  // to 9 that leaves 5, 6 and the deleted 8.
  bm.append({{"im_vr", "V"}, {"im_sr", "A"}, {"im_num", n(3)}, {"im_date", date(2024, 5, 2)}});
  bm.append({{"im_vr", "V"}, {"im_sr", "B"}, {"im_num", n(9)}, {"im_date", date(2024, 5, 2)}});
  EXPECT_EQ(proposed_range(*y.s, "V"), (number_range{1, 9}));
  EXPECT_EQ(missing_numbers(*y.s, "V", 1, 9), (numbers{5, 6, 8}));
  EXPECT_EQ(listed(*y.s), (numbers{5, 6, 8}));
}

// Leading blanks and a minus sign are accepted, and reading stops at the first character that is
// no digit: 12A gives 12. Text that does not begin with a number gives 0 and is no error.
TEST(drill_down, val_reads_the_leading_number) {
  for (auto [text, v] : {std::pair{"  125     ", 125L}, {"12A", 12L}, {"A12", 0L}, {"", 0L},
                         {"-7", -7L}, {"   ", 0L}})
    EXPECT_EQ(val(text), v) << text;
}

class drill : public ::testing::Test {
 protected:
  // Sale type VT leads to the VAT form and GT to the GST form. The purchases get im_pno 1 to 4 in
  // the order listed: 55 of 0030 is 1, 56 is 2, 55 of 0020 is 3 and 60 is 4. Everything is closed
  // at the end, so the steps under test have to open what they need.
  drill() : y("drill") {
    y.account("0020", "MOHAN LAL");
    y.account("0030", "SHIV TRADERS");
    y.area("invsetup").append({{"sl_code", "VT"}, {"inv_vr", "V"}, {"vatgst", "V"}});
    y.sale_type("GT", "G", "S");
    for (long v : {3L, 7L, 9L})
      y.bill("V", v, date(2024, 5, 1), {{"im_sltype", "VT"}, {"im_ccode", "0020"}});
    y.bill("G", 4, date(2024, 5, 1), {{"im_sltype", "GT"}, {"im_ccode", "0020"}});
    table::area& pm = y.area("purmst");
    long pno = 0;
    for (auto [kind, supp, num] : {std::tuple{"P", "0030", 55L}, {"G", "0030", 56L},
                                   {"P", "0020", 55L}, {"P", "0030", 60L}})
      pm.append({{"im_vr", kind}, {"im_ccode", supp}, {"im_num", n(num)}, {"im_pno", n(++pno)},
                 {"im_date", date(2024, 5, 1)}});
    y.s->close_all();
  }

  // A cold start: nothing open, the context as the program starts; vou_trn on a
  // leg of type `type`.
  void on_leg(const char* type, const char* kind, const char* series, const char* bno,
              const char* supp = "") {
    y.s->close_all();
    y.ctx.doc = {};
    // Cleared here so that finding it set after the steps proves that they set it.
    y.ctx.billing.fstload = false;
    table::area& vou = y.area("vou_trn");
    vou.append({{"vou_type", type}, {"vou_abc", kind}, {"vou_sr", series}, {"vou_bno", bno},
                {"vou_supp", supp}, {"vou_date", date(2024, 5, 1)}, {"vou_no", n(1)}});
  }

  // The numbers of the bills billmst shows, and the one it stands on.
  std::pair<numbers, long> bills_shown() {
    table::area& bm = y.s->select("billmst");
    // The position is read before the scan, which moves the table. An empty view gives 0.
    const long at = bm.eof() ? 0 : static_cast<long>(bm.number("im_num").to_ll());
    numbers all;
    bm.scan([&](table::area& a) { all.push_back(static_cast<long>(a.number("im_num").to_ll())); });
    return {all, at};
  }

  gst::testing::sale_year y;
};

TEST_F(drill, sale_legs_open_the_bill_form_of_their_kind) {
  struct sale_case {
    const char* what;
    const char* kind;
    const char* series;
    const char* bno;
    const char* itemshow;
    const char* mul_sr;
    drill_open opens;
    int showdet;
    numbers shown;
    long at;
  };
  // The bill to open and the row billmst stands on are two things: the first case opens 7 while
  // the table stands on 9, the last bill shown. X7 reads as 0. With series in use only 5 and 6 of
  // series B are shown; without it all of kind V are, whatever their series.
  const std::vector<sale_case> cases = {
      {"a V bill", "V", " ", "7         ", "Y", "N", {bill_form::billing, 7}, 1, {3, 5, 6, 7, 9}, 9},
      {"a bill number that is not a number", "V", " ", "X7", "N", "N", {bill_form::billing, 0},
       0, {3, 5, 6, 7, 9}, 9},
      {"series in use: only the leg's series", "V", "B", "5", "N", "Y", {bill_form::billing, 5},
       0, {5, 6}, 6},
      {"a GST bill opens the GST bill form", "G", " ", "4", "Y", "N", {bill_form::gstinv, 4}, 1,
       {4}, 4},
  };
  // Added after 3, 7 and 9, yet expected between them, so the bills must be shown by number and
  // not in the order they were entered.
  y.bill("V", 5, date(2024, 5, 1), {{"im_sr", "B"}, {"im_sltype", "VT"}});
  y.bill("V", 6, date(2024, 5, 1), {{"im_sr", "B"}, {"im_sltype", "VT"}});
  for (const auto& c : cases) {
    // The settings go in before on_leg, which closes all tables; the steps then read them from a
    // cold start.
    y.printset({{"itemshow", c.itemshow}, {"mul_sr", c.mul_sr}, {"short_srch", "Y"}});
    on_leg("SL", c.kind, c.series, c.bno);
    EXPECT_EQ(editinv_steps(*y.s, y.ctx), c.opens) << c.what;
    EXPECT_EQ(y.ctx.doc.vr, c.kind) << c.what;
    EXPECT_EQ(y.ctx.doc.invsr, c.series) << c.what;
    // The bill's number travels in the returned drill_open; the context's own number stays 0.
    EXPECT_EQ(y.ctx.doc.num, 0) << c.what;
    EXPECT_EQ(y.ctx.doc.showdet, c.showdet) << c.what;
    EXPECT_TRUE(y.ctx.billing.fstload) << c.what;
    table::area& lines = y.s->select("tmpbill");
    // The form starts with an empty line table that has no order chosen, whatever an earlier case
    // left behind.
    EXPECT_EQ(lines.reccount(), 0u) << c.what;
    EXPECT_EQ(lines.current_order(), nullptr) << c.what;
    // The VAT line layout carries itmshort; the GST layout has its own columns.
    const bool vat = c.opens.form == bill_form::billing;
    EXPECT_EQ(lines.find_order("itmshort") != nullptr, vat) << c.what;
    // column() gives a position, and a negative one when the table has no such column.
    EXPECT_EQ(lines.column("id_hsn") >= 0, !vat) << c.what;
    EXPECT_EQ(y.s->select("billmst").current_order()->name(), "imvrnum") << c.what;
    EXPECT_EQ(bills_shown(), std::pair(c.shown, c.at)) << c.what;
  }
}

TEST_F(drill, purchase_legs_find_the_purchase_by_supplier_and_number) {
  struct purchase_case {
    const char* what;
    const char* supp;
    const char* bno;
    drill_open opens;
    const char* vr;
  };
  // The leg holds the supplier's number, but the result carries the purchase's own im_pno. Number
  // 55 exists for two suppliers, so the supplier decides: 3 for 0020, 1 for 0030. An unknown 99
  // falls back to the last purchase, 4, without an error.
  const std::vector<purchase_case> cases = {
      {"the supplier's purchase, not another's of that number", "0020", "55",
       {bill_form::purchase, 3}, "P"},
      {"the first of the supplier's rows with that number", "0030", "55", {bill_form::purchase, 1},
       "P"},
      {"not found: the last purchase", "0030", "99", {bill_form::purchase, 4}, "P"},
      {"a GST purchase opens the GST purchase form", "0030", "56", {bill_form::gstpur, 2}, "G"},
  };
  for (const auto& c : cases) {
    y.printset({{"itemshow", "N"}});
    // The leg is of kind P in all cases, so the G and the GST form expected for number 56 can only
    // come from the purchase that was found.
    on_leg("PV", "P", " ", c.bno, c.supp);
    EXPECT_EQ(editpur_steps(*y.s, y.ctx), c.opens) << c.what;
    EXPECT_EQ(y.ctx.doc.vr, c.vr) << c.what;
    // The detail is shown although itemshow is N; on the sale side it follows that setting.
    EXPECT_EQ(y.ctx.doc.showdet, 1) << c.what;
    EXPECT_TRUE(y.ctx.billing.fstload) << c.what;
    // on_leg has closed all tables, so one that is found here was opened by the steps.
    for (const char* t : {"vatsetup", "actmst", "purdata", "invsetup", "mr_trn", "pursetup"})
      EXPECT_NE(y.s->find(t), nullptr) << c.what << " " << t;
    EXPECT_EQ(y.s->select("actmst").current_order()->name(), "act_code") << c.what;
    table::area& lines = y.s->select("purtmp");
    EXPECT_EQ(lines.reccount(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace vemo::vat::billtools
