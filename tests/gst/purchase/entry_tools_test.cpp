// The purchase entry form's tools: the HSN summary, the stickers, the
// posting-head check and the voucher of the print.
#include "gst/purchase/entry_tools.h"

#include <gtest/gtest.h>

#include "data/schema/schema.h"
#include "gst/purchase/entry.h"
#include "list_books.h"

namespace vemo::gst::purchase {
namespace {

using base::date;
using base::decimal;
using table::area;
using table::value;
using testing::list_books;

class entry_tools_test : public ::testing::Test {
 protected:
  list_books books{"vemo_purtools"};
  std::unique_ptr<table::session> s = books.session();
  const list_books::doc a{1, date(2024, 6, 1), "BILL/1"};
  const list_books::doc b{2, date(2024, 6, 1), "BILL/2"};

  void on(const list_books::doc& d) {
    area& pm = s->use("purmst");
    for (pm.go_top(); !pm.eof(); pm.skip())
      if (pm.get("im_pno").number() == decimal(static_cast<long long>(d.pno))) return;
  }
};

// One row for one HSN and rates, two for two rates; a line without HSN takes
// its item's; lines of another serial on the same day stay out.
TEST_F(entry_tools_test, hsn_summary_rows) {
  books.add(*s, a);
  books.add(*s, b);
  books.add_line(*s, a, {"0010", "2", "50", "100", "1006"});
  books.add_line(*s, a, {"0010", "1.5", "50", "75", "1006"});
  books.add_line(*s, a, {"0010", "1", "50", "50", "1006", "6", "6", "0"});
  books.add_line(*s, a, {"0011", "4", "10", "40", ""});
  books.add_line(*s, b, {"0010", "9", "1", "9", "1006"});
  on(a);
  area& sum = purchase_hsn_summary(*s);
  struct want {
    std::string hsn, qty, amt, sgrt, sgamt, cgamt;
  };
  std::vector<want> got;
  sum.scan([&](area& r) {
    got.push_back({base::alltrim(r.get("it_hsn").text()), r.get("qty").number().str(3),
                   r.get("amt").number().str(2), r.get("sgrt").number().str(2),
                   r.get("sgamt").number().str(2), r.get("cgamt").number().str(2)});
  });
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].hsn, "1006");
  EXPECT_EQ(got[0].qty, "3.500");
  EXPECT_EQ(got[0].amt, "175.00");
  EXPECT_EQ(got[0].sgrt, "2.50");
  EXPECT_EQ(got[0].sgamt, "4.38");  // 2.50 + 1.88
  EXPECT_EQ(got[1].hsn, "1006");
  EXPECT_EQ(got[1].sgrt, "6.00");
  EXPECT_EQ(got[1].cgamt, "3.00");
  EXPECT_EQ(got[2].hsn, "1515");
  EXPECT_EQ(got[2].amt, "40.00");
  EXPECT_EQ(hsn_summary_subject(s->select("purmst")),
            "Invoice BILL/1 Dated 01/06/2024 HSN SUMMARY");
  // A document without stored lines gives an empty summary.
  books.add(*s, {3, date(2024, 6, 2), "EMPTY"});
  on({3, date(2024, 6, 2), "EMPTY"});
  EXPECT_EQ(purchase_hsn_summary(*s).reccount(), 0u);
}

// The stickers of the shown lines: the price from Disc.Rs. (the sale rate under
// bar-code billing) else the MRP, the item's weight and MRP, quantity rounded up.
TEST_F(entry_tools_test, stickers_from_the_shown_lines) {
  books.add(*s, a);
  on(a);
  area& tmp = s->create_cursor("purtmp", data::layout({{"id_icode", 'C', 15},
                                                       {"id_iname", 'C', 100},
                                                       {"id_idesc", 'C', 200},
                                                       {"id_hsn", 'C', 12},
                                                       {"id_qty", 'N', 12, 4},
                                                       {"id_mrp", 'N', 10, 2},
                                                       {"id_discrs", 'N', 10, 2}}));
  struct tcase {
    const char* icode;
    const char* qty;
    const char* mrp;
    const char* discrs;
    const char* stickers;
    const char* price;
    const char* wgt;
    const char* mrp2;
  };
  const std::vector<tcase> cases = {
      {"0010", "3", "70", "0", "3", "70.00", "25.500", "60.00"},      // MRP, item's weight and MRP
      {"0010", "2.25", "70", "65", "3", "65.00", "25.500", "60.00"},  // Disc.Rs.; rounded up
      {"0099", "0.5", "9", "0", "1", "9.00", "0.000", "0.00"},        // item missing
      {"0011", "4", "0", "0", "4", "0.00", "0.000", "0.00"},
  };
  for (const tcase& t : cases)
    tmp.append({{"id_icode", value(t.icode)},
                {"id_iname", value(" NAME ")},
                {"id_idesc", value(" BLUE ")},
                {"id_hsn", value("1006")},
                {"id_qty", value(decimal::parse(t.qty))},
                {"id_mrp", value(decimal::parse(t.mrp))},
                {"id_discrs", value(decimal::parse(t.discrs))}});
  area& bar = purchase_stickers(*s);
  ASSERT_EQ(bar.reccount(), cases.size());
  EXPECT_EQ(s->find("tmpbar")->reccount(), 1u);
  size_t i = 0;
  for (bar.go_top(); !bar.eof(); bar.skip(), ++i) {
    const tcase& t = cases[i];
    EXPECT_EQ(base::alltrim(bar.get("icode").text()), t.icode) << i;
    EXPECT_EQ(bar.get("irow").number().str(0), t.stickers) << i;
    EXPECT_EQ(bar.get("imrp").number().str(2), t.price) << i;
    EXPECT_EQ(bar.get("wgt").number().str(3), t.wgt) << i;
    EXPECT_EQ(bar.get("mrp2").number().str(2), t.mrp2) << i;
    EXPECT_EQ(base::rtrim(bar.get("iname").text()), "NAME BLUE") << i;
    EXPECT_EQ(base::rtrim(bar.get("isize").text()), "BN-BILL/1 SUPCO") << i;
    EXPECT_EQ(base::rtrim(bar.get("hsn").text()), "1006") << i;
  }
  EXPECT_EQ(sticker_count(decimal::parse("2.001")), decimal(3));
  EXPECT_EQ(sticker_count(decimal(0)), decimal(0));
}

// Every faulty line of every purchase, orders left out; or none ("ALL OK").
TEST_F(entry_tools_test, posting_heads_check) {
  books.rows(*s, "vatsetup",
             {{{"ac_code", value("0300")},
               {"v_sgstrt", value(decimal::parse("2.5"))},
               {"v_cgstrt", value(decimal::parse("2.5"))}},
              {{"ac_code", value("0300")}, {"v_igstrt", value(decimal(12))}}});
  books.add(*s, a);
  EXPECT_TRUE(check_posting_heads(*s).empty());
  books.add_line(*s, a, {"0010", "1", "1", "1", "", "2.5", "2.5", "0", "0300"});  // 5 %: ok
  books.add_line(*s, a, {"0010", "1", "1", "1", "", "0", "0", "12", "0300"});     // 12 %: ok
  books.add_line(*s, a, {"0010", "1", "1", "1", "", "9", "9", "0", "0300"});      // 18 %: wrong
  books.add_line(*s, a, {"0010", "1", "1", "1", "", "2.5", "2.5", "0", ""});      // no head
  list_books::doc other{5, date(2024, 7, 9), "X/9", "0200"};
  books.add(*s, other);
  books.add_line(*s, other,
                 {"0011", "1", "1", "1", "", "2.5", "2.5", "0", "0100"});  // not in setup
  list_books::doc order{6, date(2024, 7, 9), "PO", "0200", "O"};
  books.add_line(*s, order, {"0011", "1", "1", "1", "", "9", "9", "0", "0100"});  // order: skipped
  on(a);
  const std::vector<std::string> notes = check_posting_heads(*s);
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "A/c PURCHASE 5 Wrong Tax Rate in GSTSETUP [Bill No.BILL/1 Date 01/06/2024]",
                       "A/c SUPPLIER CO Not found in GSTSETUP in Master MENU [Bill No.X/9 Date "
                       "09/07/2024]"}));
  area& al = alert_list(*s, notes);
  EXPECT_EQ(al.reccount(), 2u);
  EXPECT_EQ(base::rtrim(al.get("note").text()), notes[0]);
}

// The voucher print's voucher: the first "PV" leg of the serial, or 0 without one.
TEST_F(entry_tools_test, voucher_of_the_print) {
  list_books::doc unposted{8, date(2024, 6, 3), "U8", "0100", "G", "5", false};
  books.add(*s, unposted);
  on(unposted);
  voucher_ref v = purchase_voucher(*s, s->select("purmst"));
  EXPECT_EQ(v.number, 0);
  EXPECT_TRUE(v.day.empty());
  EXPECT_EQ(v.type, "");
}

}  // namespace
}  // namespace vemo::gst::purchase
