#pragma once
// The book of the debit note posting: the VAT purchase book with `prmst` and
// `prdata` of the template and a tax-paid account, and a helper that
// puts a return's lines into `purtmp` by the return's line rule and works out its
// totals as the totals form opens them.
#include <string>
#include <vector>

#include "data/schema/schema.h"
#include "vat/purchases/prpost2.h"
#include "vat/purchases/vat_purchase_books.h"

namespace vemo::testing {

struct vat_return_books : vat_purchase_books {
  explicit vat_return_books(const std::string& prefix) : vat_purchase_books(prefix) {
    auto& fs = table::disk();
    make_book_table(year, {"prmst"}, fs);
    data::rebuild_tags(fs, (year / "prmst.dbf").string(),
                       {{"imvrnum", "im_vr+STR(im_num,12)"}, {"imdate", "im_date"}});
    make_book_table(year, {"prdata"}, fs);
    data::rebuild_tags(fs, (year / "prdata.dbf").string(),
                       {{"idacnum", "id_ccode+id_vr+STR(id_num,12)"},
                        {"idvrnum", "id_vr+STR(id_num,12)"}});
    auto s = session();
    rows(*s, "actmst", {{{"am_code", value("0250")}, {"am_name", value("TAX PAID PURCHASE")}}});
    set_row(*s, "pursetup", {{"taxpaidcd", value("0250")}});
  }
};

// A line of a return: item, quantity, rate and tax %.
struct vat_back {
  const char* icode;
  const char* qty;
  const char* rate;
  const char* tax;
};

// Fills `purtmp` with the lines and returns the save of return `num` (0: the
// proposal) of the type, its totals worked out with a 10 % surcharge in rupees.
inline vat::purchases::return_save vat_return(table::session& s, const std::vector<vat_back>& ls,
                                              long num = 5, const std::string& type = "PST",
                                              base::date day = base::date(2024, 6, 7),
                                              const std::string& party = "0100",
                                              const std::string& bc = "B") {
  using namespace vat::purchases;
  table::area& tmp = gst::create_vat_cursor(s, gst::vat_layout::purchase_return, 3);
  std::vector<line> calc_lines;
  line_terms t;
  t.sltype = type;
  t.pur_schg = 10;
  for (const vat_back& b : ls) {
    line l;
    l.qty = pd(b.qty);
    l.rate = pd(b.rate);
    l.ptax = pd(b.tax);
    return_calc(l, t);
    calc_lines.push_back(l);
    tmp.append({{"id_icode", value(b.icode)},
                {"tmpicode", value(b.icode)},
                {"id_iname", value("ITEM")},
                {"id_idesc", value("SIZE 1")},
                {"id_qty", value(l.qty)},
                {"id_rate", value(l.rate)},
                {"id_amt", value(l.amt)},
                {"id_ptax", value(l.ptax)},
                {"id_ptaxamt", value(l.ptaxamt)},
                {"id_unit", value("KG")}});
  }
  return_save r;
  r.proposed = num == 0;
  r.header = {{"IM_VR", value("D")},      {"IM_DATE", value(day)},
              {"IM_NUM", value(decimal(static_cast<long long>(num)))},
              {"IM_CCODE", value(party)}, {"IM_PTY", value("SUPPLIER CO")},
              {"IM_SLTYPE", value(type)}, {"IM_BC", value(bc)},
              {"IM_FORM", value("C")}};
  totals_terms tt;
  tt.sltype = type;
  tt.pur_schg = 10;
  tt.round_tax = true;
  tt.debit_note = true;
  r.totals = open_totals(calc_lines, {}, tt);
  r.info.narr = "NOTE";
  return r;
}

}  // namespace vemo::testing
