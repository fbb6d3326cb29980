// The exempted sale profit and the excise sale report over a fixture year, as
// tables of cases: cascading bill discounts on every item, im_disc4 below 0,
// returns equal to or above the sales, the purchase rate of the last inward
// row up to the end of the period; "VAT" only, "All" with zero excise,
// numbering by date and number, and cancelled bills left out of both.
#include <gtest/gtest.h>

#include "salesreports/sale/excise.h"
#include "salesreports/sale/exmpsale.h"
#include "two_years.h"

namespace vemo::salesreports::sale {
namespace {

using namespace vemo::testing;
using base::date;
using Y = two_years::year_of;
date D(int m, int d) { return two_years::D(Y::now, m, d); }

struct excise_year : two_years {
  explicit excise_year(const std::string& prefix) : two_years(prefix) {}
  void ware(const char* code, const char* desc, const char* rate4) {
    add(Y::now, "items",
        {{"item_code", value(code)},
         {"item_desc", value(desc)},
         {"item_rate4", value(sd(rate4))},
         {"item_disyn", value("N")}});
  }
  void head(const char* vr, long long num, date d, changes more) {
    changes h = {{"im_vr", value(vr)},
                 {"im_num", value(num)},
                 {"im_date", value(d)},
                 {"im_ccode", value("0101")}};
    for (auto& x : more) h.push_back(x);
    add(Y::now, "billmst", h);
  }
  void item_line(const char* vr, long long num, date d, const char* item, const char* qty,
                 const char* amt) {
    add(Y::now, "billdata",
        {{"id_vr", value(vr)},
         {"id_num", value(num)},
         {"id_date", value(d)},
         {"id_ccode", value("0101")},
         {"id_icode", value(item)},
         {"id_qty", value(sd(qty))},
         {"id_amt", value(sd(amt))}});
  }
  void stock(const char* item, date d, const char* type, const char* qty, const char* rate,
             const char* amt) {
    add(Y::now, "mr_trn",
        {{"mrt_icode", value(item)},
         {"mrt_date", value(d)},
         {"mrt_io", value("I")},
         {"mrt_type", value(type)},
         {"mrt_qty", value(sd(qty))},
         {"mrt_rate", value(sd(rate))},
         {"mrt_amt", value(sd(amt))}});
  }
};

std::vector<std::string> rows_of(table::area& a, const std::vector<const char*>& cols) {
  std::vector<std::string> out;
  for (a.go_top(); !a.eof(); a.skip()) {
    std::string line;
    for (const char* c : cols) {
      const value v = a.get(c);
      line +=
          (line.empty() ? "" : "|") + (v.type() == value::kind::number ? v.number().str()
                                       : v.type() == value::kind::date ? v.day().dmy()
                                                                       : base::alltrim(v.text()));
    }
    out.push_back(line);
  }
  return out;
}

TEST(exmpsale, per_item_of_one_sale_type) {
  excise_year y("exmpsale_cases");
  for (auto [c, n] : {std::pair{"0010", "CASCADE"},
                      {"0020", "QUARTER"},
                      {"0030", "BACK"},
                      {"0040", "OVER"},
                      {"0050", "OTHER"}})
    y.ware(c, n, "7");
  // 600.00 at 10 and 5 %: 513.00; im_disc4 below 0 is not applied.
  y.head("S", 1, D(5, 1),
         {{"im_sltype", value("EX")},
          {"im_disc1", value(sd("10"))},
          {"im_disc2", value(sd("5"))},
          {"im_disc4", value(sd("-3"))}});
  y.item_line("S", 1, D(5, 1), "0010", "10", "600");
  // A cancelled bill is no sale.
  y.head("S", 6, D(5, 6), {{"im_sltype", value("EX")}, {"im_cancel", value("Y")}});
  y.item_line("S", 6, D(5, 6), "0050", "4", "400");
  // 2.5 % of 333.00 takes off 8: 325.00.
  y.head("S", 2, D(5, 2), {{"im_sltype", value("EX")}, {"im_disc1", value(sd("2.5"))}});
  y.item_line("S", 2, D(5, 2), "0020", "3", "333");
  // Returns equal to the sale (dropped) and above it (negative).
  y.head("S", 3, D(5, 3), {{"im_sltype", value("EX")}});
  y.item_line("S", 3, D(5, 3), "0030", "5", "500");
  y.item_line("S", 3, D(5, 3), "0040", "1", "100");
  y.stock("0030", D(5, 9), "SR", "5", "100", "500");
  y.stock("0040", D(5, 9), "SR", "2", "100", "200");
  // Another sale type.
  y.head("S", 4, D(5, 4), {{"im_sltype", value("LC")}});
  y.item_line("S", 4, D(5, 4), "0050", "1", "100");
  // The rate: the last inward row with a rate, not "SR", up to the end of the
  // period, also before the period; one after the end is not read.
  y.stock("0010", D(4, 1), "PV", "10", "40", "400");
  y.stock("0010", D(6, 1), "PV", "10", "45", "450");
  y.stock("0010", D(1, 5), "PV", "10", "99", "990");
  EXPECT_EQ(rows_of(exmpsale_report(*y.s, D(5, 1), D(12, 31), "EX"),
                    {"sn", "iname", "iqty", "prate", "pamt", "samt", "pfamt"}),
            (std::vector<std::string>{"1|CASCADE|10.000|45.00|450.00|513.00|63.00",
                                      "2|OVER|-1.000|7.00|-7.00|-100.00|-93.00",
                                      "3|QUARTER|3.000|7.00|21.00|325.00|304.00"}));
}

TEST(excise, bills_by_kind_and_excise) {
  excise_year y("excise_cases");
  y.head("V", 7, D(5, 2),
         {{"im_grs_amt", value(sd("1000"))},
          {"im_dis1amt", value(sd("100"))},
          {"im_dis4amt", value(sd("10"))},
          {"im_exrt", value(sd("12.5"))},
          {"im_examt", value(sd("111.25"))}});
  y.item_line("V", 7, D(5, 2), "0010", "2", "500");
  y.item_line("V", 7, D(5, 2), "0010", "3", "500");
  y.head("R", 3, D(5, 2), {{"im_grs_amt", value(sd("200"))}, {"im_examt", value(sd("5"))}});
  y.head("V", 8, D(5, 1), {{"im_grs_amt", value(sd("50"))}});  // no excise
  y.head("V", 9, D(5, 1),
         {{"im_grs_amt", value(sd("70"))},
          {"im_examt", value(sd("7"))},
          {"im_cancel", value("Y")}});  // cancelled: left out
  struct one {
    char kind;
    bool excise_only;
    std::vector<std::string> want;
  };
  const std::vector<one> cases = {
      {'V', true, {"1|02/05/2024|V|7|5.000|890.00|111.25"}},
      {0, true, {"1|02/05/2024|R|3|0.000|200.00|5.00", "2|02/05/2024|V|7|5.000|890.00|111.25"}},
      {0,
       false,
       {"1|01/05/2024|V|8|0.000|50.00|0.00", "2|02/05/2024|R|3|0.000|200.00|5.00",
        "3|02/05/2024|V|7|5.000|890.00|111.25"}},
  };
  for (const one& c : cases)
    EXPECT_EQ(rows_of(excise_report(*y.s, {D(4, 1), D(12, 31), c.kind, c.excise_only}),
                      {"srn", "bdt", "bvr", "bno", "bqty", "bamt", "examt"}),
              c.want)
        << c.kind << c.excise_only;
}

}  // namespace
}  // namespace vemo::salesreports::sale
