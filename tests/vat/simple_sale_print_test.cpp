// What the simple sale's print and bill list read: a bill's print values and
// lines (a cash bill's typed name), the file names, the copies, and the list of
// a period with the bills that have no sale voucher, one party's bills, the
// driver names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gst/menu/cursors.h"
#include "gst/sales/post_rows.h"
#include "simple_books.h"
#include "vat/simplesale/sale.h"
#include "vat/simplesale/saleprn.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::date;
using table::value;

// The visible rows of a cursor, each as "value|..." of the named columns.
std::vector<std::string> cursor_rows(table::area& c, const std::vector<std::string>& cols) {
  std::vector<std::string> out;
  table::place_kept kept(c);
  c.scan([&](table::area& r) {
    std::string line;
    for (const auto& col : cols) {
      const value v = r.get(col);
      if (&col != &cols.front()) line += "|";
      line +=
          v.type() == value::kind::number ? v.number().normalized().str() : base::rtrim(v.text());
    }
    out.push_back(line);
  });
  return out;
}

struct simple_sale_print_test : ::testing::Test {
  rtf_books books{"vat_simple_print"};
  std::unique_ptr<table::session> s = books.session();

  void bill(long num, const char* ccode, const char* pty, const char* bc, const char* driver,
            date day, const char* amt) {
    simplesale::entry e;
    e.num = num;
    e.date = day;
    e.ccode = ccode;
    e.pty = pty;
    e.bc = bc;
    e.vehicle = driver;
    e.cartage = d("10");
    table::area& l = gst::create_vat_cursor(*s, gst::vat_layout::tax_free);
    l.append({{"id_icode", value("0010")},
              {"id_iname", value("OLD NAME")},
              {"id_qty", d("2")},
              {"id_amt", d(amt)}});
    simplesale::save(*s, books.ctx, "R", e, l);
  }

  // Bills 1 (party 0100, SURESH), 2 (cash, RAMESH KUMAR, MOHAN), a retail invoice
  // 3 of the bill form (SURESH), and 4 of party 0100 stored without a voucher.
  simple_sale_print_test() {
    bill(1, "0100", "ABC TRADERS", "B", "SURESH", date(2024, 6, 1), "100");
    bill(2, "0001", "RAMESH KUMAR", "C", "MOHAN", date(2024, 6, 5), "50");
    vat_bill r = vat_sale("R", 3, "200", "200");
    r.calc.veh = "SURESH";
    invpost1(*s, books.ctx, r, &vat_lines(*s, {{"0010", "1", "0", "200.00"}}));
    books.rows(*s, "billmst",
               {{{"im_vr", value("R")},
                 {"im_num", d("4")},
                 {"im_date", value(date(2024, 6, 20))},
                 {"im_ccode", value("0100")},
                 {"im_bc", value("B")},
                 {"im_txb_amt", d("30")},
                 {"im_net_amt", d("30")}}});
  }
};

TEST_F(simple_sale_print_test, a_bills_print_values_and_lines) {
  struct print_case {
    long num;
    std::string am_name, im_pty, rupees_start;
  };
  const std::vector<print_case> cases = {
      {1, "ABC TRADERS", "ABC TRADERS", "ONE HUNDRED TEN"},
      // The cash bill prints the name typed on it.
      {2, "RAMESH KUMAR", "RAMESH KUMAR", "SIXTY"},
  };
  for (const print_case& c : cases) {
    SCOPED_TRACE(c.num);
    const auto v = simplesale::print_values(*s, books.ctx, "R", c.num);
    ASSERT_TRUE(v);
    EXPECT_EQ(base::alltrim(gst::post::text(*v, "AM_NAME")), c.am_name);
    EXPECT_EQ(base::alltrim(gst::post::text(*v, "IM_PTY")), c.im_pty);
    EXPECT_EQ(gst::post::text(*v, "RUPEES").find(c.rupees_start), 0u)
        << gst::post::text(*v, "RUPEES");
    // tmpsale refilled with the bill's line, the item's name taken afresh.
    EXPECT_EQ(cursor_rows(s->select("tmpsale"), {"id_icode", "id_iname", "oldcd"}),
              std::vector<std::string>{"0010|RICE|0010"});
  }
  EXPECT_FALSE(simplesale::print_values(*s, books.ctx, "R", 9));
}

TEST_F(simple_sale_print_test, file_names_and_copies) {
  EXPECT_EQ(simplesale::pdf_name("R", 57), "inv-R-57.pdf");
  EXPECT_EQ(simplesale::whatsapp_prefix("R", 57), "INV-R57");
  EXPECT_EQ(simplesale::copies(2, 3), (std::vector<int>{2, 3}));
  EXPECT_TRUE(simplesale::copies(4, 3).empty());
}

TEST_F(simple_sale_print_test, the_list_of_a_period) {
  auto list = [&] {
    return cursor_rows(s->select("tmpsale1"),
                       {"bno", "bc", "chlno", "pcode", "pname", "amt", "adv", "net", "postact"});
  };
  // All parties: the retail invoice beside the simple sales, its voucher found;
  // bill 4 has none.
  simplesale::list_totals t =
      simplesale::fill_list(*s, books.ctx, "R", date(2024, 6, 1), date(2024, 6, 30), "");
  EXPECT_EQ(list(), (std::vector<std::string>{
                        "1|B|SURESH|0100|ABC TRADERS|100|10|110|",
                        "2|C|MOHAN|0001|RAMESH KUMAR|50|10|60|",
                        "3|B|SURESH|0100|ABC TRADERS|200|0|200|",
                        "4|B||0100|ABC TRADERS|30|0|30|N",
                    }));
  EXPECT_EQ(t.amt, d("380"));
  EXPECT_EQ(t.adv, d("20"));
  EXPECT_EQ(t.net, d("400"));
  EXPECT_EQ(simplesale::not_posted(*s),
            std::vector<std::string>{"BNO     4|20/06/2024|ABC TRADERS" + std::string(29, ' ') +
                                     " |        30.00"});
  // A shorter period.
  simplesale::fill_list(*s, books.ctx, "R", date(2024, 6, 2), date(2024, 6, 10), "");
  EXPECT_EQ(list().size(), 2u);
  // One party: never marked as not posted.
  t = simplesale::fill_list(*s, books.ctx, "R", date(2024, 6, 1), date(2024, 6, 30), "0100");
  EXPECT_EQ(list().size(), 3u);
  EXPECT_TRUE(simplesale::not_posted(*s).empty());
  EXPECT_EQ(t.net, d("340"));
  EXPECT_EQ(simplesale::drivers(*s), (std::vector<std::string>{"MOHAN", "SURESH"}));
}

}  // namespace
}  // namespace vemo::vat
