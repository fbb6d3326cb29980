// Lines of other documents copied into tmpbill, and the challan import.
#include "gst/side/copy.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"

namespace vemo::gst::side {
namespace {

using base::date;
using base::decimal;
using table::value;

decimal d(const char* s) { return decimal::parse(s); }

// Item 0012 has an HSN code and a unit, 0013 has neither, and other codes are not in the master.
// tmp points into the session held by y and is the tmpbill that the copies write to.
class copy_lines : public ::testing::Test {
 protected:
  copy_lines() {
    y.area("items").append({{"item_code", "0012"},
                            {"item_desc", "BLUE PEN NOW"},
                            {"hsn", "9608"},
                            {"item_unit", "PCS"}});
    y.area("items").append({{"item_code", "0013"}, {"item_desc", "PLANK"}});
    tmp = &create_tmpbill(*y.s, sale_layout::tax_invoice, 3);
  }
  // STORED NAME differs from every name in the master, so a test can tell which of the two was
  // copied. A null sr leaves id_sr unset, as for the saletrn and chldata lines below.
  void line(const char* table, const char* kind, const char* sr, long num, const char* code,
            const char* qty, const char* amt, const table::changes& more = {}) {
    table::changes c = {{"id_vr", kind},
                        {"id_num", value(static_cast<long long>(num))},
                        {"id_icode", code},
                        {"id_iname", "STORED NAME"},
                        {"id_qty", value(d(qty))},
                        {"id_amt", value(d(amt))},
                        {"id_rate", value(d("9"))},
                        {"id_date", date(2024, 7, 1)}};
    if (sr) c.push_back({"id_sr", sr});
    c.insert(c.end(), more.begin(), more.end());
    y.area(table).append(c);
  }
  // Numbers lose their trailing zeros and texts their blanks, so columns of any width compare as
  // short strings. It ends on the first line, and that matters: a copy looks at the line tmp
  // stands on.
  std::vector<std::string> rows(const char* col) {
    std::vector<std::string> out;
    for (tmp->go_top(); !tmp->eof(); tmp->skip()) {
      const value v = tmp->get(col);
      out.push_back(v.type() == value::kind::number ? v.number().normalized().str()
                                                    : base::alltrim(v.text()));
    }
    tmp->go_top();
    return out;
  }

  testing::sale_year y{"gst_side_copy"};
  table::area* tmp = nullptr;
};

TEST_F(copy_lines, a_bill_fills_the_empty_line_and_adds_the_rest) {
  line("billdata", "G", " ", 4, "0012", "2", "100");
  line("billdata", "G", " ", 4, "0099", "1", "50");  // an item no longer in the master
  line("billdata", "G", " ", 4, "0013", "3", "30");
  line("billdata", "G", "B", 5, "0013", "9", "90");
  tmp->append({{"id_icode", "0013"}, {"id_qty", value(d("1"))}});
  tmp->append_blank();  // the empty last line the user stands on
  ASSERT_TRUE(copy_document(*y.s, copy_from::invoice, "G", " ", 4));
  // The first line was there before and stays. The blank second line takes 0012, and two more are
  // added for 0099 and 0013.
  EXPECT_EQ(rows("id_qty"), (std::vector<std::string>{"1", "2", "1", "3"}));
  // The names come from the item master where the code is found; 0099 is not there and keeps the
  // name stored in the bill.
  EXPECT_EQ(rows("id_iname"),
            (std::vector<std::string>{"", "BLUE PEN NOW", "STORED NAME", "PLANK"}));
  EXPECT_EQ(rows("tmpicode"), (std::vector<std::string>{"", "0012", "0099", "0013"}));
  EXPECT_EQ(rows("id_rate"), (std::vector<std::string>{"0", "9", "9", "9"}));
  EXPECT_EQ(tmp->recno(), 1u);
  // Bill 5 is in series B only.
  EXPECT_FALSE(copy_document(*y.s, copy_from::invoice, "G", " ", 5));
  EXPECT_TRUE(copy_document(*y.s, copy_from::invoice, "G", "B", 5));
  // tmp stands on the first line, which is not empty, so the single line of bill 5 is added to the
  // four.
  EXPECT_EQ(rows("id_qty").size(), 5u);
}

TEST_F(copy_lines, every_line_is_a_line_of_its_own_free_goods_included) {
  // A line of free goods alone (quantity 0) is not filled by the next line.
  line("billdata", "G", " ", 7, "0012", "0", "0", {{"id_free", value(d("2"))}});
  line("billdata", "G", " ", 7, "0013", "5", "50");
  line("billdata", "G", " ", 7, "0012", "3", "30");
  tmp->append_blank();
  ASSERT_TRUE(copy_document(*y.s, copy_from::invoice, "G", " ", 7));
  // Item 0012 comes twice because a copy does not merge lines of the same item.
  EXPECT_EQ(rows("id_icode"), (std::vector<std::string>{"0012", "0013", "0012"}));
  EXPECT_EQ(rows("id_qty"), (std::vector<std::string>{"0", "5", "3"}));
  EXPECT_EQ(rows("id_free"), (std::vector<std::string>{"2", "0", "0"}));
  // Standing on the free goods line (quantity 0, not empty), a copy adds its lines.
  line("billdata", "G", " ", 8, "0013", "1", "10");
  ASSERT_TRUE(copy_document(*y.s, copy_from::invoice, "G", " ", 8));
  EXPECT_EQ(rows("id_icode"), (std::vector<std::string>{"0012", "0013", "0012", "0013"}));
}

TEST_F(copy_lines, proforma_orders_and_quotations_by_kind_and_number) {
  // Both documents are number 7 in the same table, so only the kind tells them apart.
  line("saletrn", "F", nullptr, 7, "0012", "4", "40");
  line("saletrn", "Q", nullptr, 7, "0013", "5", "50");
  struct {
    copy_from from;
    const char* kind;
    bool found;
    const char* message;
  } cases[] = {{copy_from::proforma, "F", true, "Proforma Invoice Not Found"},
               {copy_from::quotation, "Q", true, "QUOTATION No. Not Found"},
               {copy_from::sale_order, "D", false, "Sale ORDER Not Found"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    tmp->zap();
    tmp->append_blank();
    // The series Z is on none of these lines and the documents are still found, so the series
    // plays no part here.
    EXPECT_EQ(copy_document(*y.s, c.from, c.kind, "Z", 7), c.found);
    // One line in each case: a copy that finds the document fills the blank line, and one that
    // finds nothing leaves it as it was.
    EXPECT_EQ(rows("id_qty").size(), 1u);
    EXPECT_EQ(not_found_message(c.from), c.message);
  }
}

TEST_F(copy_lines, pending_challans_and_their_import) {
  auto challan = [&](const char* kind, long num, const char* party, const char* ok) {
    y.area("chlmst").append({{"im_vr", kind},
                             {"im_num", value(static_cast<long long>(num))},
                             {"im_date", date(2024, 7, int(num))},
                             {"im_ccode", party},
                             {"im_net_amt", value(d("500"))},
                             {"inv_ok", ok}});
  };
  challan("G", 2, "0100", " ");
  challan("J", 5, "0100", "N");  // job work: its number finds the delivery challan G 5
  challan("G", 3, "0100", "Y");  // invoiced
  challan("G", 4, "0200", " ");  // another party
  line("chldata", "G", nullptr, 2, "0012", "2", "20", {{"id_pcs", value(d("1"))}});
  line("chldata", "G", nullptr, 5, "0013", "3", "31", {{"id_pcs", value(d("2"))}});
  line("chldata", "G", nullptr, 5, "0013", "4", "40", {{"id_pcs", value(d("3"))}});
  line("chldata", "G", nullptr, 5, "0012", "0", "7");

  // The trailing blank in the party code does not prevent the match. Both a blank and an N in
  // inv_ok count as pending; 3 is left out as invoiced and 4 for its party.
  table::area& list = pending_challans(*y.s, "0100 ");
  std::vector<std::string> nums;
  for (list.go_top(); !list.eof(); list.skip()) nums.push_back(list.get("bno").number().str());
  EXPECT_EQ(nums, (std::vector<std::string>{"2", "5"}));

  // Sets ok on the two rows of the list, challans 2 and 5 in that order, and empties tmpbill.
  // import_challans is given no list and works from these marks.
  auto mark = [&](const char* first, const char* second) {
    list.go_top();
    list.replace({{"ok", first}});
    list.skip();
    list.replace({{"ok", second}});
    tmp->zap();
  };
  mark("N", "Y");
  // Only challan 5 is marked: 31 + 40 + 7 = 78. Its two lines of 0013 stay apart here.
  EXPECT_EQ(import_challans(*y.s, false), d("78"));
  EXPECT_EQ(rows("id_qty"), (std::vector<std::string>{"3", "4", "0"}));
  EXPECT_EQ(rows("id_chlno"), (std::vector<std::string>{"5", "5", "5"}));
  EXPECT_EQ(rows("id_hsn"), (std::vector<std::string>{"", "", "9608"}));
  EXPECT_EQ(rows("id_iname"), (std::vector<std::string>{"PLANK", "PLANK", "BLUE PEN NOW"}));

  // Saw sizes: one line per item, summed; a quantity of 0 gives rate 0.
  mark("Y", "Y");
  EXPECT_EQ(import_challans(*y.s, true), d("98"));
  // Lines are summed within one challan: 0012 comes once for challan 2 and again for 5, while the
  // two lines of 0013 become one.
  EXPECT_EQ(rows("id_icode"), (std::vector<std::string>{"0012", "0013", "0012"}));
  EXPECT_EQ(rows("id_pcs"), (std::vector<std::string>{"1", "5", "0"}));
  EXPECT_EQ(rows("id_qty"), (std::vector<std::string>{"2", "7", "0"}));
  // The rate is worked out anew and the stored 9 is dropped: 20 / 2 = 10, and (31 + 40) / 7 =
  // 10.142... is rounded to 10.14.
  EXPECT_EQ(rows("id_rate"), (std::vector<std::string>{"10", "10.14", "0"}));
  // Item 0013 has no unit in the master and gets CFT; 0012 keeps its PCS.
  EXPECT_EQ(rows("id_unit"), (std::vector<std::string>{"PCS", "CFT", "PCS"}));

  // Neither N nor a blank selects a challan, so the total is 0 and no line is added.
  mark("N", " ");
  EXPECT_EQ(import_challans(*y.s, false), d("0"));
  EXPECT_TRUE(rows("id_qty").empty());
}

}  // namespace
}  // namespace vemo::gst::side
