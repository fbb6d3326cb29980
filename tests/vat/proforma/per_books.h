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
    using C = data::column;
    auto n = [](const char* c) { return C{c, 'N', 12, 2}; };
    auto r = [](const char* c) { return C{c, 'N', 6, 2}; };
    auto t = [](const char* c, int len) { return C{c, 'C', len}; };
    settings_table("printset",
                   {t("inv_ser", 1), t("excise", 1), t("sertax", 1), t("tcs", 1), t("mul_tax", 1),
                    t("yul", 1), t("bags", 1), t("lastrate", 1), t("add_narr", 1), t("itemshow", 1),
                    t("fst_discnm", 20), t("snd_discnm", 20), t("trd_discnm", 20),
                    t("fst_copy", 20), t("snd_copy", 20), t("trd_copy", 20), t("frt_copy", 20)});
    tables({{"items",
             {{"item_short", 'C', 12},
              {"item_rate2", 'N', 10, 2},
              {"item_rate3", 'N', 10, 2},
              {"item_rate4", 'N', 10, 2},
              {"item_tax", 'N', 5, 2},
              {"item_wgt", 'N', 10, 3},
              {"item_size1", 'C', 20},
              {"item_size", 'C', 20},
              {"item_mrp", 'N', 10, 2}},
             {"item_code", "item_short", "item_desc"}},
            {"billdata", {{"id_disc", 'N', 5, 2}, {"id_idesc", 'C', 50}}, {"idccic"}},
            {"vou_trn", {}, {}},
            {"mr_trn", {}, {}}});
    auto s = session();
    for (const C& c :
         {n("schg_amt"), r("schg_per"), r("im_exrt"), n("im_examt"), r("im_edurt"), n("im_eduamt"),
          r("im_shrt"), n("im_shamt"), r("im_disc3"), n("im_dis3amt"), n("im_frtpay"),
          t("im_dspatch", 50), C{"im_orddt", 'D', 8}, t("im_ptytin", 15), t("im_remarks", 40)})
      data::add_column(*s, "saleret", c);
    for (const C& c : {C{"id_tax", 'N', 5, 2}, C{"id_taxamt", 'N', 10, 2},
                       C{"id_schgper", 'N', 5, 2}, C{"id_wgt", 'N', 10, 3},
                       C{"id_costkg", 'N', 10, 2}, C{"id_bags", 'N', 5}, t("id_pklist", 50)})
      data::add_column(*s, "saletrn", c);
    for (const C& c :
         {t("pck_prn", 20), t("post_prn", 20), t("foc_prn", 20), t("sur_prn", 20), t("incl_tax", 1),
          t("sl_form", 10), t("pack_list", 1), r("sur_per"), r("ex_rt"), r("cs_rt"), r("sh_rt")})
      data::add_column(*s, "invsetup", c);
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
