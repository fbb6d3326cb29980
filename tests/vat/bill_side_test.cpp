// The bill form's side actions without windows: challans imported into a new
// VAT bill with its tax rules and transport defaults, and the margin summary.
#include "vat/bills/side.h"

#include <gtest/gtest.h>

#include "../gst/sales/sale_year.h"
#include "base/text.h"
#include "gst/menu/cursors.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using strings = std::vector<std::string>;
using table::value;

decimal d(const char* s) { return decimal::parse(s); }

class side_test : public ::testing::Test {
 protected:
  // Item 0012 has a tax rate of 4 and an item_rate4 of 8; item 0013 has 12.5 and no item_rate4,
  // which the margin test relies on. Sale type VM has rate 0 and a surcharge of 10, V5 has its own
  // rate 5 and none. These pairs decide the tax figures expected below.
  side_test() {
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "MILD STEEL"},
                            {"item_tax", value(d("4"))}, {"item_rate4", value(d("8"))},
                            {"item_unit", "KG"}});
    y.area("items").append({{"item_code", "0013"}, {"item_desc", "PLANK"},
                            {"item_tax", value(d("12.5"))}});
    y.area("invsetup").append({{"sl_code", "VM"}, {"sl_name", "VAT MULTI"},
                               {"tax_rt", value(d("0"))}, {"sur_per", value(d("10"))}});
    y.area("invsetup").append({{"sl_code", "V5"}, {"sl_name", "VAT 5"},
                               {"tax_rt", value(d("5"))}, {"sur_per", value(d("0"))}});
    // The only challan with transport details. The import cases that mark just challan 5 still
    // expect these four values.
    challan(3, "0100", " ", {{"im_tpt", "SHIV ROADWAYS"}, {"im_vehicle", "PB10 1234"},
                             {"im_thru", "RAM"}, {"im_note", "FRAGILE"}});
    // N counts as pending just as the blank of challan 3 does; only Y takes a challan off the
    // list.
    challan(5, "0100", "N");
    challan(6, "0100", "Y");  // invoiced
    challan(7, "0200", " ");  // another party
    line(3, "0012", "2", "100", "1");
    // The same item twice, 3 for 30 and 4 for 41, gives the saw-mill case something to add up.
    line(5, "0013", "3", "30", "2");
    line(5, "0013", "4", "41", "3");
    // An amount without a quantity: its tax is still worked out, and the saw-mill average must not
    // divide by its 0.
    line(5, "0012", "0", "7", "0");
    // Makes the bill's line table, which rows() and the margin test look up as tmpbill.
    gst::create_vat_cursor(*y.s, gst::vat_layout::bill);
  }
  // The number is also the day in April 2011, so challan 3 is dated 03/04/2011 and a number must
  // be a valid day of that month. Columns in `more` are added after the common ones.
  void challan(long num, const char* party, const char* ok, table::changes more = {}) {
    table::changes c = {{"im_vr", "C"},
                        {"im_num", value(static_cast<long long>(num))},
                        {"im_date", date(2011, 4, int(num))},
                        {"im_ccode", party},
                        {"im_net_amt", value(d("500"))},
                        {"inv_ok", ok}};
    c.insert(c.end(), more.begin(), more.end());
    y.area("chlmst").append(c);
  }
  // Each line has rate 9 whatever its quantity and amount, so a rate carried over from the challan
  // can be told from one worked out anew.
  void line(long num, const char* code, const char* qty, const char* amt, const char* pcs) {
    y.area("chldata").append({{"id_vr", "C"},
                              {"id_num", value(static_cast<long long>(num))},
                              {"id_icode", code},
                              {"id_qty", value(d(qty))},
                              {"id_amt", value(d(amt))},
                              {"id_pcs", value(d(pcs))},
                              {"id_rate", value(d("9"))},
                              {"id_date", date(2011, 4, int(num))}});
  }
  // Works on the list that pending_challans makes, so that call has to come first. It expects two
  // rows, here challans 3 and 5, and writes both flags, so no earlier mark remains.
  void mark(const char* first, const char* second) {
    table::area& list = *y.s->find("tmpchl");
    list.go_top();
    list.replace({{"ok", first}});
    list.skip();
    list.replace({{"ok", second}});
  }
  // One column of the bill's lines, top to bottom, as text that can be compared: numbers without
  // trailing zeros (4.40 reads 4.4), dates as yyyymmdd, text trimmed. It leaves tmpbill at its
  // end.
  strings rows(const char* col) {
    strings out;
    table::area& tmp = *y.s->find("tmpbill");
    for (tmp.go_top(); !tmp.eof(); tmp.skip()) {
      const value v = tmp.get(col);
      out.push_back(v.type() == value::kind::number ? v.number().normalized().str()
                    : v.type() == value::kind::date ? v.day().ymd()
                                                    : base::alltrim(v.text()));
    }
    return out;
  }

  gst::testing::sale_year y{"vat_side"};
};

TEST_F(side_test, the_party_pending_delivery_challans_are_listed_in_number_order) {
  table::area& list = pending_challans(*y.s, "0100");
  strings nums;
  for (list.go_top(); !list.eof(); list.skip()) nums.push_back(list.get("bno").number().str());
  EXPECT_EQ(nums, (strings{"3", "5"}));
}

TEST_F(side_test, marked_challans_become_lines_with_the_vat_rules) {
  struct import_case {
    const char* what;
    const char* first;
    const char* second;
    bool sawsize;
    import_bill bill;
    strings icode, qty, rate, tax, taxamt, chlno;
  };
  // On 19/04/2011 the 10 % surcharge leaves the 4 % item alone: 100 gives 4. At 12.5 %, 30 gives
  // 3.75 + 0.375 = 4.125, rounded to 4.13. A day later the 4 % item bears it too: 4 + 0.40 = 4.4.
  // In the saw-mill case 3 + 4 = 7 and 30 + 41 = 71, so the rate is 71 / 7 = 10.14 and the tax 5 %
  // of 71 = 3.55.
  const std::vector<import_case> cases = {
      // Both challans in list order; the type's rate 0 takes each item's; before
      // 20/04/2011 the surcharge only above 4 %.
      {"two, 19/04/2011", "Y", "Y", false, {date(2011, 4, 19), "VM", false},
       {"0012", "0013", "0013", "0012"}, {"2", "3", "4", "0"}, {"9", "9", "9", "9"},
       {"4", "12.5", "12.5", "4"}, {"4", "4.13", "5.64", "0.28"}, {"3", "5", "5", "5"}},
      {"20/04/2011", "Y", "N", false, {date(2011, 4, 20), "VM", false}, {"0012"}, {"2"}, {"9"},
       {"4"}, {"4.4"}, {"3"}},
      // The sale type's own rate; rates with tax: no tax amount.
      {"type rate", "N", "Y", false, {date(2011, 4, 20), "V5", false},
       {"0013", "0013", "0012"}, {"3", "4", "0"}, {"9", "9", "9"}, {"5", "5", "5"},
       {"1.5", "2.05", "0.35"}, {"5", "5", "5"}},
      {"inclusive", "N", "Y", false, {date(2011, 4, 20), "V5", true}, {"0013", "0013", "0012"},
       {"3", "4", "0"}, {"9", "9", "9"}, {"5", "5", "5"}, {"0", "0", "0"}, {"5", "5", "5"}},
      // Saw-mill: one line per item, summed, the average rate; quantity 0 rate 0.
      {"saw-mill", "N", "Y", true, {date(2011, 4, 20), "V5", false}, {"0013", "0012"},
       {"7", "0"}, {"10.14", "0"}, {"5", "5"}, {"3.55", "0.35"}, {"5", "5"}},
  };
  for (const auto& c : cases) {
    y.printset({{"mul_tax", "Y"}, {"sawsize", c.sawsize ? "Y" : "N"}});
    // Builds the list afresh for each case; mark() and then the import work from it.
    pending_challans(*y.s, "0100");
    mark(c.first, c.second);
    const import_result r = import_challans(*y.s, c.bill);
    // The expected columns hold this case's lines alone, so an import must not leave those of the
    // one before in tmpbill.
    EXPECT_EQ(rows("id_icode"), c.icode) << c.what;
    EXPECT_EQ(rows("id_qty"), c.qty) << c.what;
    EXPECT_EQ(rows("id_rate"), c.rate) << c.what;
    EXPECT_EQ(rows("id_tax"), c.tax) << c.what;
    EXPECT_EQ(rows("id_taxamt"), c.taxamt) << c.what;
    EXPECT_EQ(rows("id_chlno"), c.chlno) << c.what;
    // The total must equal the sum of the rounded line amounts, 4 + 4.13 + 5.64 + 0.28 = 14.05 in
    // the first case, and not a tax figured once on the whole.
    decimal tax;
    for (const auto& t : c.taxamt) tax += d(t.c_str());
    EXPECT_EQ(r.tax, tax) << c.what;
    // The transport of the first challan listed, marked or not.
    EXPECT_EQ(r.defaults.tpt, "SHIV ROADWAYS") << c.what;
    EXPECT_EQ(r.defaults.veh, "PB10 1234") << c.what;
    EXPECT_EQ(r.defaults.drv, "RAM") << c.what;
    EXPECT_EQ(r.defaults.rem, "FRAGILE") << c.what;
  }
  // Normal lines carry their challan line's date and the item's name.
  y.printset({{"mul_tax", "N"}, {"sawsize", "N"}});
  pending_challans(*y.s, "0100");
  mark("Y", "N");
  // Only challan 3 is marked, so one line is expected, with that challan's date and the
  // description taken from the items table by code.
  import_challans(*y.s, {date(2011, 4, 20), "V5", false});
  EXPECT_EQ(rows("id_chldt"), strings{"20110403"});
  EXPECT_EQ(rows("id_iname"), strings{"MILD STEEL"});
}

TEST_F(side_test, the_margin_summary_names_items_without_a_purchase_rate) {
  table::area& tmp = *y.s->find("tmpbill");
  // No answer is laid ready for the first call, since a bill without lines has no item to ask
  // about. The log count at the end covers both calls and confirms it.
  runtime::scripted_messages msg;
  // No lines (a bill shown without its detail): zero amounts.
  EXPECT_EQ(margin_summary(*y.s, msg),
            (strings{"SALE AMOUNT     :       0.00", "PURCHASE AMOUNT :       0.00",
                     "==================", "PROFIT/LOSS     :       0.00", "=================="}));
  // Only 0012 has a purchase rate: 5 x 8 = 40. The 0013 line adds its 30 to the sale and nothing
  // to the purchase, hence 130 - 40 = 90.
  tmp.append({{"id_icode", "0012"}, {"id_qty", value(d("5"))}, {"id_amt", value(d("100"))}});
  tmp.append({{"id_icode", "0013"}, {"id_qty", value(d("2"))}, {"id_amt", value(d("30"))}});
  // One answer is enough, as just one of the two items lacks a rate.
  msg.answer(runtime::choice::ok);
  EXPECT_EQ(margin_summary(*y.s, msg),
            (strings{"SALE AMOUNT     :     130.00", "PURCHASE AMOUNT :      40.00",
                     "==================", "PROFIT/LOSS     :      90.00", "=================="}));
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "Pur. Rate empty For ITEM : PLANK");
}

}  // namespace
}  // namespace vemo::vat
