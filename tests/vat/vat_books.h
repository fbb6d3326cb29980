#pragma once
// The books of the single-tax VAT bill posting: the sale books of the GST
// posting (gst/post_books.h) on the template's tables, in the year 2024-25, two
// VAT sale types (VT: every account set; VP: taxable packing) and one with no
// VAT account (VN), the job-work sale row JBS, a soap item, and helpers that
// make a VAT bill with its calculation record and its lines in `tmpbill`.
#include <string>
#include <vector>

#include "data/schema/schema.h"
#include "data/upkeep/indexing.h"
#include "gst/menu/cursors.h"
#include "gst/post_books.h"
#include "vat/bills/bill.h"
#include "vat/bills/invpost1.h"

namespace vemo::testing {

struct vat_books : sale_books {
  explicit vat_books(const std::string& prefix) : sale_books(prefix) {
    auto s = session();
    // The party's bills by code, for the despatch defaults.
    std::vector<table::tag_def> tags;
    for (const auto& tag : data::find_table("billmst")->tags)
      if (tag.name == "imvrnum") tags.push_back(tag);
    tags.push_back({"imccode", "im_ccode"});
    data::rebuild_tags(table::disk(), (year / "billmst.dbf").string(), tags);

    rows(*s, "actmst",
         {{{"am_code", value("0600")}, {"am_name", value("VAT SALES")}},
          {{"am_code", value("0601")}, {"am_name", value("VAT OUTPUT")}},
          {{"am_code", value("0602")}, {"am_name", value("SURCHARGE")}},
          {{"am_code", value("0603")}, {"am_name", value("EXCISE")}},
          {{"am_code", value("0604")}, {"am_name", value("EDU CESS")}},
          {{"am_code", value("0605")}, {"am_name", value("S&H CESS")}},
          {{"am_code", value("0606")}, {"am_name", value("JOB WORK SALES")}},
          {{"am_code", value("0607")}, {"am_name", value("POSTAGE")}},
          {{"am_code", value("0608")}, {"am_name", value("REBATE")}},
          {{"am_code", value("0609")}, {"am_name", value("TCS")}},
          {{"am_code", value("0610")}, {"am_name", value("SB CESS")}},
          {{"am_code", value("0611")}, {"am_name", value("KRISHI CESS")}}});
    rows(*s, "items",
         {{{"item_code", value("0020")},
           {"item_desc", value("SOAP CAKE")},
           {"item_oqty", d("40")},
           {"item_grpnm", value("SOAP")},
           {"showstk", value("Y")}}});
    changes vt = {{"sl_code", value("VT")},  {"sale_ac", value("0600")}, {"tax_code", value("0601")},
                  {"sur_ac", value("0602")}, {"ex_code", value("0603")}, {"cs_code", value("0604")},
                  {"sh_code", value("0605")}, {"sb_ac", value("0610")},  {"kr_code", value("0611")},
                  {"tcs_code", value("0609")}, {"postage", value("0607")},
                  {"d_code", value("0205")}, {"packing", value("0205")}, {"r_code", value("0206")},
                  {"claim_ac", value("0500")}, {"reb_ac", value("0608")}};
    changes vp = vt;
    set_col(vp, "sl_code", value("VP"));
    vp.push_back({"pack_tax", value("Y")});
    changes vn = vt;
    set_col(vn, "sl_code", value("VN"));
    set_col(vn, "tax_code", value(""));
    rows(*s, "invsetup", {vt, vp, vn});
    // A GST row of the category first: the VAT rows alone lend the job-work account.
    rows(*s, "vatsetup",
         {{{"vatgst1", value("G")}, {"group_code", value("JBS")}, {"ac_code", value("0320")}},
          {{"vatgst1", value("V")}, {"group_code", value("JBS")}, {"ac_code", value("0606")}}});
    s->close_all();
  }
};

// A VAT bill of kind `kind` on 10/06/2024 for party 0100, sale type VT, its
// calculation record with taxable = gross = `txb`, no tax, net `net`.
inline vat::vat_bill vat_sale(const char* kind, long long num, const char* txb, const char* net,
                              const char* bc = "B", const char* sltype = "VT") {
  vat::vat_bill b;
  b.sale.kind = kind;
  b.sale.addmod = 1;
  b.sale.header = {{"IM_VR", value(kind)},
                   {"IM_NUM", value(num)},
                   {"IM_DATE", value(base::date(2024, 6, 10))},
                   {"IM_CCODE", value("0100")},
                   {"IM_PTY", value("ABC TRADERS")},
                   {"IM_SLTYPE", value(sltype)},
                   {"IM_BC", value(bc)}};
  b.calc.grsamt = b.calc.ttamt = b.calc.txbamt = d(txb);
  b.calc.netamt = d(net);
  b.calc.hndyn = "N";
  return b;
}

// A line of the VAT tmpbill: item, quantity, free, amount.
struct vat_line {
  const char* icode;
  const char* qty;
  const char* free;
  const char* amt;
};

inline table::area& vat_lines(table::session& s, const std::vector<vat_line>& ls) {
  table::area& c = gst::create_vat_cursor(s, gst::vat_layout::bill);
  for (const auto& l : ls)
    c.append({{"id_icode", value(l.icode)},
              {"id_iname", value(std::string("ITEM ") + l.icode)},
              {"id_qty", d(l.qty)},
              {"id_free", d(l.free)},
              {"id_rate", d("10")},
              {"id_amt", d(l.amt)},
              {"id_unit", value("PCS")}});
  return c;
}

}  // namespace vemo::testing
