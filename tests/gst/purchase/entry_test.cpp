// The purchase entry rules without windows: types and supplier checks, the serials
// and numbers of a new document, a document's lines, the bill search, and the
// numbers the posting draws again under the append lock.
#include "gst/purchase/entry.h"

#include <gtest/gtest.h>

#include "gst/purchase/gstppost2.h"
#include "gst/purchase/purchase_books.h"

namespace vemo::gst::purchase {
namespace {

using table::value;
using testing::live_rows;
using testing::pd;
using testing::psr_purchase;

// A GSTIN begins with its two-digit state code, and the state checks below rest on that: 09BBB...
// shares the 09 of this number and counts as within the state, 07CCC... does not.
const char* const own = "09AAACA1234A1Z5";

// Each case gives supplier_refusal one type and one supplier GSTIN; an empty GSTIN is an
// unregistered supplier. The same GSTIN can pass one type and fail another: the out-of-state one
// is refused for SSR and PCU but admitted for PCR, PCC and PIM. PCC refuses a supplier of the own
// state, yet takes one without a number.
TEST(purchase_entry, supplier_checks_of_the_types) {
  const char* local = "09BBBCB1234B1Z5";
  const char* other = "07CCCCC1234C1Z5";
  struct {
    const char *type, *gstin, *refusal_start;  // nullptr: admitted
  } cases[] = {
      {"PSR", "", "You Have Choose Purchase Regd. But Not Having"},
      {"SSR", other, "You Have Choose Purchase Regd. Within State but Party Out of State"},
      {"PSR", local, nullptr},
      {"PCR", "", "You Have Choose Purchase Regd. out of State But Not Having"},
      {"SCR", local, "You Have Choose Purchase Regd. Out of State  but Party Does't"},
      {"PCR", other, nullptr},
      {"PSU", local, "You Have Choose Purchase un-Regd. within State"},
      {"SSU", "", nullptr},
      {"PCC", local, "You Have Choose Capital Goods Regd. Other State"},
      {"PCC", other, nullptr},
      {"PCC", "", nullptr},
      {"PCU", other, "You Have Choose Purchase un-Regd. but Party  Have GST No."},
      {"SCU", "", nullptr},
      {"PCS", "", nullptr},
      {"PIM", other, nullptr},
  };
  for (const auto& c : cases) {
    const std::string why = supplier_refusal(c.type, c.gstin, own);
    // An admitted supplier gives an empty text, not a null. A refusal is compared by its
    // beginning: rfind with position 0 can match at the start alone, so it works as "starts with",
    // and an empty answer fails there as well.
    if (!c.refusal_start)
      EXPECT_EQ(why, "") << c.type << " " << c.gstin;
    else
      EXPECT_EQ(why.rfind(c.refusal_start, 0), 0u) << c.type << " " << c.gstin << ": " << why;
  }
  // A type already chosen is kept whatever the GSTIN says. With an empty type the GSTIN decides,
  // and a number of the own state gives PSR.
  EXPECT_EQ(proposed_type("PCS", local, own), "PCS");
  EXPECT_EQ(proposed_type("", local, own), "PSR");
  EXPECT_EQ(proposed_type("", "", own), "PCR");  // which the type check then refuses
  ASSERT_EQ(purchase_types().size(), 11u);
  // The lookup takes lower case and a leading blank. An unknown code gives a null pointer, so a
  // caller with free text has to test the result before reading reverse_open from it.
  for (const char* c : {"PSR", "pcs", " PIM", "PCC"}) EXPECT_NE(type_of(c), nullptr) << c;
  EXPECT_EQ(type_of("GTR"), nullptr);
  EXPECT_TRUE(type_of("PCC")->reverse_open);
  EXPECT_FALSE(type_of("PIM")->reverse_open);
}

// Two purchases ("G") and two orders ("O") share purmst. Their serials 3, 5, 4, 2 are out of order
// on purpose of the checks: record number and serial differ, so a function that returns one
// instead of the other is noticed. Serial 4, for example, is record 3.
class purchase_rows : public ::testing::Test {
 protected:
  purchase_rows() {
    s = books.session();
    books.rows(*s, "purmst",
               {{{"im_vr", value("G")},
                 {"im_pno", value(3)},
                 {"im_ccode", value("0100")},
                 {"im_bno", value("A-77")},
                 {"im_revno", value(4)},
                 {"im_date", value(base::date(2024, 6, 7))}},
                {{"im_vr", value("O")},
                 {"im_pno", value(5)},
                 {"im_ccode", value("0100")},
                 {"im_bno", value("12")},
                 {"im_date", value(base::date(2024, 6, 7))}},
                {{"im_vr", value("G")},
                 {"im_pno", value(4)},
                 {"im_ccode", value("0100")},
                 {"im_bno", value("B-77")},
                 {"im_date", value(base::date(2024, 6, 7))}},
                {{"im_vr", value("O")},
                 {"im_pno", value(2)},
                 {"im_ccode", value("0100")},
                 {"im_bno", value("9")},
                 {"im_date", value(base::date(2024, 6, 8))}}});
    // The line of serial 4 lies between the two lines of serial 3. Code that reads a document's
    // lines as one unbroken run would lose the second line, item 0011.
    books.rows(*s, "purdata",
               {{{"id_vr", value("G")},
                 {"id_pno", value(3)},
                 {"id_ccode", value("0100")},
                 {"id_date", value(base::date(2024, 6, 7))},
                 {"id_icode", value("0010")},
                 {"id_amt", value(pd("100"))},
                 {"id_ptaxamt", value(pd("5"))},
                 {"id_pagamt", value(pd("1"))}},
                {{"id_vr", value("G")},
                 {"id_pno", value(4)},
                 {"id_ccode", value("0100")},
                 {"id_date", value(base::date(2024, 6, 7))},
                 {"id_icode", value("0011")}},
                {{"id_vr", value("G")},
                 {"id_pno", value(3)},
                 {"id_ccode", value("0100")},
                 {"id_date", value(base::date(2024, 6, 7))},
                 {"id_icode", value("0011")},
                 {"id_amt", value(pd("50"))}}});
    pm = &s->use("purmst");
  }
  // Declared before the session, so it is destroyed after it: the session closes while its books
  // still exist. The area pointer is borrowed from the session and must not outlive it.
  testing::purchase_books books{"vemo_purentry"};
  std::unique_ptr<table::session> s;
  table::area* pm = nullptr;
};

TEST_F(purchase_rows, serials_numbers_and_the_bill_search) {
  // The highest serial is taken over both kinds: 5 belongs to an order, while the purchases end at
  // 4.
  EXPECT_EQ(highest_serial(*pm), 5);
  // The result is a record number, with 0 for "not found", and a hit also leaves the area on that
  // row. The next check depends on this, as it reads the bill number from the current row.
  ASSERT_NE(find_purchase(*pm, 4, "G"), 0u);
  EXPECT_EQ(pm->get("im_bno").text().substr(0, 4), "B-77");
  EXPECT_EQ(find_purchase(*pm, 5, "G"), 0u);  // serial 5 is an order
  EXPECT_EQ(find_purchase(*pm, 0, "G"), 0u);
  // One above the highest number in use: the first purchase holds 4, the other rows none.
  EXPECT_EQ(next_revno(*pm), 5);
  // The orders hold "12" and "9". They have to be compared as numbers; as text "9" would come out
  // highest and the next number would be 10 instead of 13.
  EXPECT_EQ(next_order_number(*pm), "13");
  // Blanks around the typed number are ignored. The match needs the kind, the party and the bill
  // number together; the checks below change one of them at a time. The last argument is a serial
  // to leave out, without which a document being modified would find itself.
  EXPECT_TRUE(entered_already(*pm, "G", "0100", " A-77 "));
  EXPECT_FALSE(entered_already(*pm, "G", "0100", "A-77", 3));  // the document itself
  EXPECT_FALSE(entered_already(*pm, "G", "0200", "A-77"));
  EXPECT_FALSE(entered_already(*pm, "G", "0100", "12"));  // an order's number
  // A-77 and B-77 contain the text. The exact search below wants the whole number, so "77" finds
  // nothing there, and for B-77 it gives the record number 3, not the serial 4.
  EXPECT_EQ(bills_containing(*pm, "G", "77").size(), 2u);
  EXPECT_EQ(bills_containing(*pm, "G", "a-77").size(), 0u);  // case matters
  EXPECT_EQ(bill_equal(*pm, "G", "77"), 0u);
  EXPECT_EQ(bill_equal(*pm, "G", "B-77"), 3u);
}

TEST_F(purchase_rows, lines_of_the_shown_document_only) {
  table::area& tmp = create_purtmp(*s, purchase_layout::purchase);
  // This must come before load_lines, which is given no serial: it takes the document from the row
  // on which the header area stands.
  ASSERT_NE(find_purchase(*pm, 3, "G"), 0u);
  load_lines(*s, *pm, tmp, false);
  std::vector<std::string> got;
  tmp.scan([&](table::area& a) {
    got.push_back(
        base::alltrim(a.get("id_icode").text()) + " " + base::alltrim(a.get("id_iname").text()) +
        " " + base::alltrim(a.get("tmpicode").text()) + " " + a.get("id_netamt").number().str(2));
  });
  EXPECT_EQ(got, (std::vector<std::string>{"0010 RICE 0010 106.00", "0011 OIL 0011 50.00"}));
}

TEST_F(purchase_rows, last_rates_of_an_item_newest_first) {
  // The newest line is appended last, so the order of the result below has to come from the dates
  // and not from the order of the records. The fixture's two lines of item 0011 must not appear.
  books.rows(*s, "purdata",
             {{{"id_vr", value("G")},
               {"id_pno", value(6)},
               {"id_ccode", value("0100")},
               {"id_date", value(base::date(2024, 6, 9))},
               {"id_icode", value("0010")},
               {"id_bno", value("X9")},
               {"id_qty", value(2)},
               {"id_rate", value(pd("12.5"))},
               {"id_tdrt", value(pd("1.5"))}}});
  table::area& last = s->create_cursor("lastrate", lastrate_layout());
  fill_last_rates(*s, last, "0010");
  std::vector<std::string> got;
  last.scan([&](table::area& a) {
    got.push_back(a.get("date").day().dmy() + " " + base::rtrim(a.get("desc").text()) + " " +
                  a.get("qty").number().str(2) + " " + a.get("rate").number().str(3) + " " +
                  a.get("tdrt").number().str(2));
  });
  EXPECT_EQ(got, (std::vector<std::string>{"09/06/2024 X9 SUPPLIER CO 2.00 12.500 1.50",
                                           "07/06/2024 G-    0 SUPPLIER CO 0.00 0.000 0.00"}));
  // The same cursor is filled a second time. An item without purchases has to leave it empty, so
  // the two rows of the first fill must be cleared and not kept.
  fill_last_rates(*s, last, "0099");
  EXPECT_EQ(last.reccount(), 0u);
}

TEST_F(purchase_rows, earlier_details_from_stock_rows_or_purchase_lines) {
  // "25 KG BAG" is stored twice and is expected once. The fixture's own line of item 0010 has no
  // detail, and it must not add an empty entry to the list.
  books.rows(*s, "purdata",
             {{{"id_icode", value("0010")}, {"id_idesc", value("25 KG BAG")}},
              {{"id_icode", value("0010")}, {"id_idesc", value("50 KG BAG")}},
              {{"id_icode", value("0010")}, {"id_idesc", value("25 KG BAG")}},
              {{"id_icode", value("0011")}, {"id_idesc", value("TIN")}}});
  books.rows(*s, "mr_trn", {{{"mrt_icode", value("0010")}, {"mrt_idesc", value("LOOSE")}}});
  // The flag chooses one source and does not merge them: false reads the purchase lines, true the
  // stock rows, where "LOOSE" is the single detail.
  EXPECT_EQ(earlier_details(*s, "0010", false),
            (std::vector<std::string>{"25 KG BAG", "50 KG BAG"}));
  EXPECT_EQ(earlier_details(*s, "0010", true), (std::vector<std::string>{"LOOSE"}));
  EXPECT_TRUE(earlier_details(*s, "0012", false).empty());
}

TEST(purchase_voucher_of, the_first_purchase_leg_of_the_shown_purchase) {
  testing::purchase_books books{"vemo_purvou"};
  auto s = books.session();
  purchase_save p = psr_purchase(*s, {{"0010", "1", "100", "5"}}, "B5");
  gstppost2(*s, books.ctx, p);
  // A second header with the same bill number but serial 9, written straight to the table and so
  // without voucher legs. A search by the bill number alone would give it the voucher of serial 1.
  books.rows(*s, "purmst",
             {{{"im_vr", value("G")}, {"im_pno", value(9)}, {"im_bno", value("B5")}}});
  table::area& pm = s->use("purmst", "pm");
  pm.go_top();
  const voucher_ref v = purchase_voucher(*s, pm);
  EXPECT_EQ(v.number, 1);
  EXPECT_EQ(v.day, base::date(2024, 6, 7));
  EXPECT_EQ(v.type, "PV");
  pm.go_bottom();  // the same bill number, never posted
  // Number 0 with an empty day means "no voucher"; callers have to test for it before using the
  // reference.
  EXPECT_EQ(purchase_voucher(*s, pm).number, 0);
  EXPECT_TRUE(purchase_voucher(*s, pm).day.empty());
}

TEST(purchase_numbers, drawn_again_at_save_when_taken_meanwhile) {
  testing::purchase_books books{"vemo_purnumbers"};
  auto s = books.session();
  {
    // The account is written through an alias of its own, which is closed again before the first
    // posting.
    table::area& st = s->use("setup", "fill_st");
    st.go_top();
    st.replace({{"rev_tax", value("0400")}});
    s->close("fill_st");
  }
  // Two users drew reverse-charge number 1 for their purchases.
  purchase_save a = testing::reverse_purchase(*s, "10", "A1");
  gstppost2(*s, books.ctx, a);
  // B1 is posted when number 1 is already taken by A1, so it has to be stored with 2.
  purchase_save b = testing::reverse_purchase(*s, "1", "B1");
  gstppost2(*s, books.ctx, b);
  // A modify keeps its own number.
  purchase_save a2 = testing::reverse_purchase(*s, "10", "A1");
  // addmod 2 together with the serial left in a by its posting makes this a modify of A1. Treated
  // as a new purchase it would draw a fresh number, and A1 would no longer show 1.00 below.
  a2.addmod = 2;
  a2.pno = a.pno;
  gstppost2(*s, books.ctx, a2);
  std::map<std::string, std::string> revno;
  for (auto& r : live_rows(*s, "purmst")) revno[r["IM_BNO"]] = r["IM_REVNO"];
  EXPECT_EQ(revno, (std::map<std::string, std::string>{{"A1", "1.00"}, {"B1", "2.00"}}));
  // The voucher legs must carry the number finally drawn, not the proposed one. Normalizing turns
  // a stored "1.00" into "1", so the comparison doesn't hang on the decimals of the field. A set
  // is enough, as several legs of one purchase repeat the same pair.
  std::set<std::string> on_legs;
  for (auto& r : live_rows(*s, "vou_trn"))
    on_legs.insert(r["VOU_BNO"] + ":" + base::decimal::parse(r["VOU_REVNO"]).normalized().str());
  EXPECT_TRUE(on_legs.count("A1:1") && on_legs.count("B1:2"));

  // Two orders proposed number 7.
  for (const char* party : {"0100", "0100"}) {
    // Both rounds propose 7, and the header is turned into an order before posting. The first
    // keeps its number; the second finds it taken and is stored as 8.
    purchase_save o = psr_purchase(*s, {{"0010", "1", "10", "5"}}, "7");
    o.header["IM_VR"] = value("O");
    o.header["IM_CCODE"] = value(party);
    gstppost2(*s, books.ctx, o);
  }
  std::vector<std::string> orders;
  for (auto& r : live_rows(*s, "purmst"))
    if (r["IM_VR"] == "O") orders.push_back(r["IM_BNO"]);
  EXPECT_EQ(orders, (std::vector<std::string>{"7", "8"}));
}

}  // namespace
}  // namespace vemo::gst::purchase
