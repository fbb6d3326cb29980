#pragma once
// The books of the VAT sale returns: the VAT bill books with srmst and srdata
// in the bill tables' layouts, the VAT rows of the rates 4% and 12.5% for VAT
// (STX) and retail (SCT) returns, a sale type without a sale account (VM) for
// the postings per rate, and helpers that make a return with its lines.
#include <string>
#include <vector>

#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "table/format/dbf.h"
#include "vat/salereturns/retpost.h"
#include "vat/vat_books.h"

namespace vemo::testing {

struct return_books : vat_books {
  explicit return_books(const std::string& prefix) : vat_books(prefix) {
    auto s = session();
    s->close_all();
    // The sale returns' store, with its tags.
    make_book_table(year, {"srmst", {}, {"imvrnum"}});
    make_book_table(year, {"srdata", {}, {"idvrnum"}});
    rows(*s, "actmst",
         {{{"am_code", value("0620")}, {"am_name", value("VAT SALE 12.5")}},
          {{"am_code", value("0621")}, {"am_name", value("VAT 12.5")}},
          {{"am_code", value("0622")}, {"am_name", value("RETAIL SALE 12.5")}},
          {{"am_code", value("0623")}, {"am_name", value("RETAIL VAT 12.5")}},
          {{"am_code", value("0624")}, {"am_name", value("VAT SALE 4")}},
          {{"am_code", value("0625")}, {"am_name", value("VAT 4")}}});
    auto vat = [](const char* grp, const char* rate, const char* ac, const char* vc) {
      return changes{{"vatgst1", value("V")},
                     {"group_code", value(grp)},
                     {"vat_rate", d(rate)},
                     {"ac_code", value(ac)},
                     {"vat_code", value(vc)}};
    };
    rows(*s, "vatsetup",
         {vat("STX", "12.5", "0620", "0621"), vat("SCT", "12.5", "0622", "0623"),
          vat("STX", "4", "0624", "0625")});
    changes vm = {{"sl_code", value("VM")},   {"sur_ac", value("0602")},
                  {"r_code", value("0206")},  {"d_code", value("0205")},
                  {"packing", value("0205")}, {"postage", value("0607")}};
    rows(*s, "invsetup", {vm});
    s->close_all();
  }
};

// A return of kind `kind` on 10/06/2024 for party 0100, sale type VT, taxable =
// gross = `txb`, net `net`.
inline vat::vat_return vat_ret(const char* kind, long long num, const char* txb, const char* net,
                               const char* bc = "B", const char* sltype = "VT") {
  vat::vat_return r;
  r.sale.kind = kind;
  r.sale.addmod = 1;
  r.sale.header = {{"IM_VR", value(kind)},
                   {"IM_NUM", value(num)},
                   {"IM_DATE", value(base::date(2024, 6, 10))},
                   {"IM_CCODE", value("0100")},
                   {"IM_PTY", value("ABC TRADERS")},
                   {"IM_SLTYPE", value(sltype)},
                   {"IM_BC", value(bc)}};
  r.calc.grsamt = r.calc.ttamt = r.calc.txbamt = d(txb);
  r.calc.netamt = d(net);
  r.calc.hndyn = "N";
  return r;
}

// The return lines in tmpbill: item, quantity, rate, amount, tax rate.
struct ret_line {
  const char* icode;
  const char* qty;
  const char* amt;
  const char* tax = "0";
};

inline table::area& ret_lines(table::session& s, const std::vector<ret_line>& ls) {
  table::area& c = gst::create_vat_cursor(s, gst::vat_layout::sale_return);
  for (const auto& l : ls)
    c.append({{"id_icode", value(l.icode)},
              {"id_iname", value(std::string("ITEM ") + l.icode)},
              {"id_qty", d(l.qty)},
              {"id_rate", d("10")},
              {"id_amt", d(l.amt)},
              {"id_tax", d(l.tax)},
              {"id_unit", value("PCS")}});
  return c;
}

}  // namespace vemo::testing
