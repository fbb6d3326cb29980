#pragma once
// The books of the multi-tax VAT bill: the single-tax bill's books with the
// sale type's rate columns, printset's battery switch, the VAT rows of 0, 5
// and 12.5 % (STF, STX, SCT, SIS) and the "PCU" row, a sale type MT without a
// sale account (legs per rate or per item group) and helpers for lines with a
// rate each.
#include <string>
#include <vector>

#include "data/schema/schema.h"
#include "vat_books.h"

namespace vemo::testing {

struct multi_books : vat_books {
  explicit multi_books(const std::string& prefix) : vat_books(prefix) {
    auto s = session();
    s->close_all();
    rows(*s, "actmst",
         {{{"am_code", value("0630")}, {"am_name", value("TAX FREE SALE")}},
          {{"am_code", value("0631")}, {"am_name", value("VAT SALE 5")}},
          {{"am_code", value("0632")}, {"am_name", value("VAT 5")}},
          {{"am_code", value("0633")}, {"am_name", value("VAT SALE 12.5")}},
          {{"am_code", value("0634")}, {"am_name", value("VAT 12.5")}},
          {{"am_code", value("0635")}, {"am_name", value("RETAIL SALE 5")}},
          {{"am_code", value("0636")}, {"am_name", value("RETAIL VAT 5")}},
          {{"am_code", value("0637")}, {"am_name", value("INTERSTATE 5")}},
          {{"am_code", value("0638")}, {"am_name", value("CST 5")}},
          {{"am_code", value("0639")}, {"am_name", value("URD PURCHASE")}}});
    auto vat = [](const char* grp, const char* rate, const char* ac, const char* vc) {
      return changes{{"vatgst1", value("V")},
                     {"group_code", value(grp)},
                     {"vat_rate", d(rate)},
                     {"ac_code", value(ac)},
                     {"vat_code", value(vc)}};
    };
    rows(*s, "vatsetup",
         {vat("STF", "0", "0630", ""), vat("STX", "5", "0631", "0632"),
          vat("STX", "12.5", "0633", "0634"), vat("SCT", "5", "0635", "0636"),
          vat("SIS", "5", "0637", "0638"), vat("PCU", "0", "0639", "")});
    changes mt = {{"sl_code", value("MT")},        {"sur_ac", value("0602")},
                  {"r_code", value("0206")},       {"d_code", value("0205")},
                  {"packing", value("0205")},      {"postage", value("0607")},
                  {"sur_prn", value("SURCHARGE")}, {"ro_prn", value("ROUND OFF")},
                  {"prn_tax", value("VAT")},       {"pck_prn", value("PACKING")},
                  {"post_prn", value("POSTAGE")},  {"foc_prn", value("FREIGHT")}};
    changes ctx_type = mt;
    set_col(ctx_type, "sl_code", value("CTX"));
    rows(*s, "invsetup", {mt, ctx_type});
    s->close_all();
  }
};

// A multi-tax bill of kind `kind` on 10/06/2024 for party 0100, sale type MT.
inline vat::vat_bill multi_sale(const char* kind, long long num, const char* sltype = "MT",
                                const char* bc = "B") {
  vat::vat_bill b = vat_sale(kind, num, "0", "0", bc, sltype);
  b.calc = {};
  return b;
}

// A line of tmpbill with its rate: item, quantity, free, amount, tax rate.
struct multi_line {
  const char* icode;
  const char* qty;
  const char* free;
  const char* amt;
  const char* tax;
};

inline table::area& multi_lines(table::session& s, const std::vector<multi_line>& ls) {
  table::area& c = gst::create_vat_cursor(s, gst::vat_layout::bill);
  for (const auto& l : ls)
    c.append({{"id_icode", value(l.icode)},
              {"id_iname", value(std::string("ITEM ") + l.icode)},
              {"id_qty", d(l.qty)},
              {"id_free", d(l.free)},
              {"id_rate", d("10")},
              {"id_amt", d(l.amt)},
              {"id_tax", d(l.tax)},
              {"id_unit", value("PCS")}});
  return c;
}

}  // namespace vemo::testing
