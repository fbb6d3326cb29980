#pragma once
// The book of the VAT proforma tests: the proforma book (saleret, saletrn,
// actmst, invsetup) with the VAT-era columns, printset, items, billdata and
// the empty voucher, stock and balance tables a store must leave alone; sale
// types VT (5 %), VI (inclusive 12 %) and V0 (no tax), and the cash account 0001.
#include <string>
#include <vector>

#include "data/schema/schema.h"
#include "gst/menu/cursors.h"
#include "gst/proforma/pro_books.h"
#include "vat/proforma/perpost.h"

namespace vemo::testing {

struct per_books : pro_books {
  explicit per_books(const std::string& prefix) : pro_books(prefix) {
    settings_table("printset", {});
    tables({{"items", {},
             {"item_code", "item_short", "item_desc"}},
            {"billdata", {}, {"idccic"}},
            {"vou_trn", {}, {}},
            {"mr_trn", {}, {}}});
    auto s = session();
    s->close_all();
    rows(*s, "invsetup",
         {{{"sl_code", value("VT")},
           {"sl_name", value("VAT 5")},
           {"tax_rt", pd("5")},
           {"prn_tax", value("VAT")},
           {"sur_prn", value("S.CHG")},
           {"pck_prn", value("Packing")}},
          {{"sl_code", value("VI")}, {"tax_rt", pd("12")}, {"incl_tax", value("Y")}},
          {{"sl_code", value("V0")}, {"prn_tax", value("VAT")}}});
    rows(*s, "items",
         {{{"item_code", value("0012")},
           {"item_desc", value("INK")},
           {"item_unit", value("BTL")},
           {"item_rate", pd("60")},
           {"item_rate2", pd("55.50")},
           {"item_tax", pd("12.5")},
           {"item_wgt", pd("0.5")},
           {"item_size1", value("1 L")}},
          {{"item_code", value("0013")},
           {"item_desc", value("NIB")},
           {"item_unit", value("PCS")},
           {"item_rate", pd("10")},
           {"item_mrp", pd("12")}}});
    s->close_all();
    ctx.company.org_cc = "0001";
  }

  // printset's one row.
  void printset(const table::changes& c) {
    auto s = session();
    set_row(*s, "printset", c);
  }
};

// A proforma as the entry form's Save and the totals form leave it.
inline vat::vat_proforma per_doc(long num, int addmod, const char* party = "0200",
                                 const char* net = "105.00") {
  vat::vat_proforma p;
  p.addmod = addmod;
  p.header = {{"IM_VR", value("R")},
              {"IM_NUM", value(decimal(static_cast<long long>(num)))},
              {"IM_DATE", value(base::date(2024, 6, 10))},
              {"IM_CCODE", value(party)},
              {"IM_PTY", value("")},
              {"IM_SLTYPE", value("VT")},
              {"IM_BC", value("B")},
              {"IM_LIST", value(decimal(1))},
              {"IM_INCL", value("")}};
  p.calc.grsamt = p.calc.ttamt = p.calc.txbamt = pd("100");
  p.calc.tax = pd("5");
  p.calc.taxamt = pd("5");
  p.calc.netamt = pd(net);
  p.calc.tpt = "ROAD LINES";
  return p;
}

// tmpbill in the proforma layout with lines of item, quantity, rate.
inline table::area& per_lines(table::session& s, const std::vector<pro_line>& ls) {
  table::area& c = gst::create_vat_cursor(s, gst::vat_layout::proforma, 2);
  for (const auto& l : ls) {
    const decimal q = pd(l.qty), r = pd(l.rate);
    c.append({{"id_icode", value(l.code)},
              {"id_iname", value(std::string("ITEM ") + l.code)},
              {"id_qty", value(q)},
              {"id_rate", value(r)},
              {"id_amt", value(base::round(q * r, 2))},
              {"id_unit", value("PCS")}});
  }
  c.go_top();
  return c;
}

}  // namespace vemo::testing
