// The sales list cursor: which bills each option takes and in what order, the
// GST split to the paisa, the party text, the not-posted check, item detail and
// the search.
#include "gst/list/sales_list.h"

#include <gtest/gtest.h>

#include "../post_books.h"
#include "data/schema/schema.h"
#include "gst/sales/bills.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;
using strings = std::vector<std::string>;

struct sales_list_test : ::testing::Test {
  sale_books books{"gst_list"};
  std::unique_ptr<table::session> s = books.session();
  runtime::context& ctx = books.ctx;

  // G10 credit, G11 cash, G12 credit of sale type GTR, G13 cancelled, G14 in July;
  // all of ABC TRADERS for 118.00 but G12 (236.00).
  void bills() {
    s->close_all();
    const std::vector<bill_line> rice = {{"0010", "10", "0", "100.00", "9", "9.00"}};
    for (long n = 10; n <= 14; ++n) {
      sale_bill b = n == 12   ? sale("GTR", n, "B", "200.00", "18.00", "236.00")
                    : n == 11 ? sale("GTX", n, "C", "100.00", "9.00", "118.00")
                              : sale("GTX", n, "B", "100.00", "9.00", "118.00");
      fill_tmpbill(
          *s, n == 12 ? std::vector<bill_line>{{"0010", "20", "0", "200.00", "9", "18.00"}} : rice);
      gstpost1(*s, ctx, b, s->find("tmpbill"));
    }
    sale_bill c;
    c.kind = "G";
    c.addmod = 7;
    c.header = {{"IM_NUM", value(13)}, {"IM_NET_AMT", d("118.00")}, {"IM_SLTYPE", value("GTX")}};
    gstpost1(*s, ctx, c, s->find("tmpbill"));
    set(14, {{"im_date", value(base::date(2024, 7, 20))}});
  }
  void set(long num, const table::changes& c) {
    table::area& bm = data::open(*s, "billmst");
    bm.clear_filter();
    bm.go(find_bill(*s, "G", " ", num));
    bm.replace(c);
  }
  list_request june(list_option o = list_option::both) {
    list_request r;
    r.kind = "G";
    r.series = " ";
    r.from = base::date(2024, 6, 1);
    r.to = base::date(2024, 6, 30);
    r.option = o;
    return r;
  }
  // The rows as "kind|num|party|netamt" in the cursor's order (as filtered).
  strings rows(std::initializer_list<const char*> cols = {"rowkind", "num", "party", "netamt"}) {
    strings out;
    table::area& l = s->select("salelst");
    l.scan([&](table::area& a) {
      std::string line;
      for (const char* c : cols) {
        const value v = a.get(c);
        if (!line.empty()) line += "|";
        line +=
            v.type() == value::kind::number ? v.number().normalized().str() : base::rtrim(v.text());
      }
      out.push_back(line);
    });
    return out;
  }
};

TEST_F(sales_list_test, each_option_takes_its_bills_highest_first) {
  bills();
  struct option_case {
    list_option option;
    const char* sltype;
    strings nums;
    int bills;
    const char* net;
  };
  const option_case cases[] = {
      {list_option::both, "", {"12", "11", "10"}, 3, "472.00"},
      {list_option::cash, "", {"11"}, 1, "118.00"},
      {list_option::credit, "", {"12", "10"}, 2, "354.00"},
      {list_option::sale_type, "GTR", {"12"}, 1, "236.00"},
      {list_option::cancelled, "", {"13"}, 1, "118.00"},
      {list_option::all, "", {"13", "12", "11", "10"}, 4, "590.00"},
  };
  for (const auto& c : cases) {
    list_request r = june(c.option);
    r.sltype = c.sltype;
    const list_result res = build_sales_list(*s, ctx, r);
    EXPECT_EQ(rows({"num"}), c.nums) << int(c.option);
    EXPECT_EQ(res.totals.bills, c.bills) << int(c.option);
    EXPECT_EQ(res.totals.netamt.rescale(2).str(), c.net) << int(c.option);
    EXPECT_TRUE(res.not_posted.empty()) << int(c.option);
  }
  // After Print List: lowest first; the cancelled bill marked.
  list_request r = june(list_option::all);
  r.lowest_first = true;
  build_sales_list(*s, ctx, r);
  EXPECT_EQ(rows({"num", "can_inv"}), (strings{"10|", "11|", "12|", "13|Y"}));
  EXPECT_EQ(list_period(*s, "G", " "),
            std::make_pair(base::date(2024, 6, 10), base::date(2024, 7, 20)));
}

TEST_F(sales_list_test, gst_columns_split_packing_and_freight_exactly) {
  bills();
  // Within the state (07): half of 0.07 to each of SGST and CGST; G12 without a
  // place of supply: all of it to IGST.
  for (long n : {10L, 11L})
    set(n, {{"im_pos", value("07-DELHI")}, {"pk_gsttax", d("0.05")}, {"frt_gsttax", d("0.02")}});
  set(12, {{"im_pos", value("")}, {"pk_gsttax", d("0.05")}, {"frt_gsttax", d("0.02")}});
  const list_result res = build_sales_list(*s, ctx, june());
  EXPECT_EQ(rows({"num", "sgst", "cgst", "igst"}),
            (strings{"12|18|18|0.07", "11|9.04|9.04|0", "10|9.04|9.04|0"}));
  // The totals add the values before rounding: 9.035 twice is 18.07.
  EXPECT_EQ(res.totals.sgst.normalized().str(), "36.07");
  EXPECT_EQ(res.totals.cgst.normalized().str(), "36.07");
  EXPECT_EQ(res.totals.igst.normalized().str(), "0.07");
  EXPECT_EQ(res.totals.sale.normalized().str(), "400");
}

TEST_F(sales_list_test, party_texts_and_the_not_posted_check) {
  bills();
  books.rows(*s, "actmst",
             {{{"am_code", value("0110")},
               {"am_name", value("WALK IN DEBTORS")},
               {"am_ms", value("D")},
               {"am_add1", value("MAIN ROAD")}}});
  set(10,
      {{"im_ccode", value("0001")}, {"im_pty", value("RAM LAL")}, {"im_ptytown", value("AGRA")}});
  set(11, {{"im_ccode", value("0110")},
           {"c_name", value("SHYAM")},
           {"c_add1", value("MALL RD")},
           {"c_add2", value("KOTA")}});
  set(12, {{"im_ccode", value("0999")}});  // no such account
  // G11's sale legs are gone.
  {
    table::area& v = data::open(*s, "vou_trn");
    v.scan([](table::area& a) {
      if (base::alltrim(a.get("vou_bno").text()) == "11") a.delete_row();
    });
  }
  const list_result res = build_sales_list(*s, ctx, june());
  EXPECT_EQ(
      rows({"num", "party", "town", "code", "padd1", "postact"}),
      (strings{"12|||||", "11|SHYAM MALL RD KOTA||0110|MAIN ROAD|N", "10|RAM LAL|AGRA|0001||"}));
  EXPECT_EQ(res.not_posted,
            strings{"G11|10/06/2024|SHYAM MALL RD KOTA                       |       118.00"});
  EXPECT_EQ(res.totals.bills, 3);
  // A party build: no check.
  list_request r = june();
  r.party = "0110";
  const list_result party = build_sales_list(*s, ctx, r);
  EXPECT_EQ(rows({"num", "postact"}), strings{"11|"});
  EXPECT_TRUE(party.not_posted.empty());
}

TEST_F(sales_list_test, item_detail_rows_do_not_count_and_the_search) {
  bills();
  s->close_all();
  table::area& bd = data::open(*s, "billdata");
  bd.scan([](table::area& a) {
    if (a.get("id_num").number() == 12)
      a.replace({{"id_idesc", value("BASMATI")}, {"id_notpad", value("PACKED IN 25 KG BAGS")}});
  });
  list_request r = june();
  r.detail = true;
  const list_result res = build_sales_list(*s, ctx, r);
  EXPECT_EQ(res.totals.bills, 3);
  EXPECT_EQ(res.totals.netamt.rescale(2).str(), "472.00");
  const strings got = rows({"rowkind", "num", "party"});
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[0], "B|12|ABC TRADERS");
  EXPECT_EQ(got[1], "I|0|RICE BASMATI                              |    20.000|      200.00");
  EXPECT_EQ(got[2], "N|12|PACKED IN 25 KG BAGS");
  EXPECT_EQ(got[3], "B|11|ABC TRADERS");

  table::area& l = s->select("salelst");
  // A party text keeps the rows that hold it, item rows too.
  EXPECT_TRUE(search_list(l, "BASMATI", {}, ""));
  EXPECT_EQ(rows({"rowkind"}), strings{"I"});
  l.clear_filter();
  EXPECT_TRUE(search_list(l, "", d("236.00"), ""));
  EXPECT_EQ(rows({"num"}), strings{"12"});
  l.clear_filter();
  // A detail text hides nothing and moves to the first row holding it.
  EXPECT_TRUE(search_list(l, "", {}, "25 KG"));
  EXPECT_EQ(l.get("rowkind").text(), "N");
  EXPECT_EQ(rows({"num"}).size(), 7u);
  EXPECT_FALSE(search_list(l, "", {}, ""));
}

}  // namespace
}  // namespace vemo::gst
