/*
 * Builds a small GST year and the helpers that store bills in it and print them. The constructor
 * opens the tables, creates tmpbill and adds one party, one item with its group and four sale
 * types, so a test has to store just its settings, headers and lines. A header and its lines are
 * tied together by kind G, the number and the date. Printing first moves to the stored header and
 * then hands the session and context to gst::print_data, so a bill must be stored before it is
 * printed.
 */
#pragma once
// A fixture year for the invoice prints: the template year with a party, items,
// sale types and the line cursor tmpbill, and helpers that store bills.
#include <gtest/gtest.h>

#include "../setup/year.h"
#include "base/paths.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/print/print_data.h"
#include "runtime/context.h"

namespace vemo::testing {

using table::value;

inline base::decimal dec(const char* s) { return base::decimal::parse(s); }

struct print_year : setup_year {
  runtime::context ctx;

  // The tables have to be open before the rows are appended, and settings has to run after
  // open_all because it writes into printset.
  explicit print_year(const std::string& prefix) : setup_year(prefix) {
    base::set_program_folder(program);
    ctx.company.org_code = "ABC";
    ctx.company.org_cc = "0001";
    ctx.year.org_fy = "2024-2025";
    data::open_all(*s, {"billmst", "billdata", "actmst", "items", "grp_mst", "agtmst", "vou_trn",
                        "printset", "invsetup"});
    gst::create_tmpbill(*s, gst::sale_layout::tax_invoice);
    settings({{"gst_prn", value("1")}});
    s->select("actmst").append({{"am_code", value("P001")},
                                {"am_name", value("RAM TRADERS")},
                                {"am_add1", value("MAIN ROAD")},
                                {"am_town", value("JAIPUR")},
                                {"am_gstin", value("08AAAAA0000A1Z5")},
                                {"am_email", value("ram@example.in")},
                                {"am_obal", value(dec("100.00"))}});
    s->select("items").append({{"item_code", value("I001")},
                               {"item_desc", value("WHEAT")},
                               {"item_unit", value("KG")},
                               {"item_grpcd", value("G001")},
                               {"hsn", value("1001")}});
    s->select("grp_mst").append({{"group_code", value("G001")}, {"group_name", value("GRAINS")}});
    sale_type("GST", {});
    sale_type("IGS", {{"sc", value("C")}});
    sale_type("EXP", {{"sc", value("O")}, {"inv_vr", value("O")}});
    sale_type("RCM", {{"rev_chg", value("Y")}});
  }
  // The program folder is a setting outside this object, so it is put back to the current
  // directory for whatever runs next.
  ~print_year() { base::set_program_folder(std::filesystem::current_path()); }

  // Keeps printset to a single record: it is created on the first call and changed in place later.
  // Fields not named in c keep their earlier values.
  void settings(const table::changes& c) {
    auto& p = s->select("printset");
    p.go_top();
    if (p.eof()) p.append_blank();
    p.replace(c);
  }
  void sale_type(const char* code, table::changes c) {
    c.emplace_back("sl_code", value(code));
    c.emplace_back("sl_name", value(std::string("SALE ") + code));
    c.emplace_back("b_copies", value(1));
    s->select("invsetup").append(c);
  }
  // A stored bill of kind G dated 05/04/2024; `c` adds to or replaces the header.
  void bill(int number, table::changes c) {
    table::changes h = {{"im_vr", value("G")},
                        {"im_num", value(number)},
                        {"im_date", value(base::date(2024, 4, 5))},
                        {"im_ccode", value("P001")},
                        {"im_sltype", value("GST")},
                        {"im_bc", value("B")}};
    // The caller's values go after the defaults, so for a field named twice the later one is the
    // caller's.
    h.insert(h.end(), c.begin(), c.end());
    s->select("billmst").append(h);
  }
  // A stored line of bill G `number`.
  void line(int number, table::changes c) {
    table::changes l = {{"id_vr", value("G")},
                        {"id_num", value(number)},
                        {"id_date", value(base::date(2024, 4, 5))},
                        {"id_icode", value("I001")},
                        {"id_ccode", value("P001")}};
    l.insert(l.end(), c.begin(), c.end());
    s->select("billdata").append(l);
  }
  // A within-state line: quantity, rate and amount, taxable value, SGST and CGST at `half` %.
  void gst_line(int number, const char* qty, const char* amt, const char* half,
                table::changes more = {}) {
    // The percentage is divided first, to six decimals: 9 / 100 = 0.09, and 150.00 x 0.09 = 13.50.
    // Both halves of the tax store this amount rounded to 2 places.
    const auto t = dec(amt) * dec(half).div(100, 6);
    table::changes c = {{"id_qty", value(dec(qty))},        {"id_rate", value(dec("10"))},
                        {"id_amt", value(dec(amt))},        {"id_taxable", value(dec(amt))},
                        {"id_sgstrt", value(dec(half))},    {"id_cgstrt", value(dec(half))},
                        {"id_sgstamt", value(round(t, 2))}, {"id_cgstamt", value(round(t, 2))}};
    c.insert(c.end(), more.begin(), more.end());
    line(number, c);
  }

  // print_data is given no number, just the kind and series, so go_bill has to stand on the bill
  // first; if it fails, the test is marked as failed.
  gst::invoice_print print(int number, gst::print_options opt = {}) {
    EXPECT_TRUE(gst::go_bill(*s, "G", " ", number));
    opt.layout_folder = VEMO_SOURCE_DIR "/layouts";
    return gst::print_data(*s, ctx, "G", " ", opt);
  }
  // Gives a print value as comparable text: character values lose their trailing blanks, and
  // numbers print as they are, so a plain zero reads "0". A name that is not in vars throws from
  // at.
  std::string text(const gst::invoice_print& p, const std::string& name) {
    const auto& v = p.vars.at(name);
    return v.type() == value::kind::text ? base::rtrim(v.text()) : v.number().str();
  }
};

}  // namespace vemo::testing
