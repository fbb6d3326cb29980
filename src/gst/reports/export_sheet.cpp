/*
 * Fills fixed cells of a template workbook's "invoice" sheet with the values of one bill and saves
 * the result under another name. The values come from the billmst record that go_bill() finds,
 * from the variables print_data() returns, and from the rows of tmpbill. The bill has to be found
 * first, because the heading and shipping cells are read straight from billmst. The output folder
 * and file are made after the last cell is filled, so an exception on the way leaves no
 * half-filled workbook.
 */
#include "gst/reports/export_sheet.h"
#include "gst/reports/rows.h"

#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/print/print_data.h"
#include "platform/workbook_fill.h"

namespace vemo::gst {

using base::decimal;
using table::area;
using table::trimmed;
using table::value;

namespace {

// A name that is missing, or whose value is not text, gives an empty string, so the cell is
// written blank instead of the export failing. find() is used because the map is const and must
// not gain entries.
std::string var(const invoice_print& p, const std::string& name) {
  auto it = p.vars.find(name);
  return it != p.vars.end() && it->second.type() == value::kind::text ? it->second.text()
                                                                      : std::string();
}
// The numeric twin of var(): a missing or non-numeric variable counts as zero, which picture()
// then turns into a blank cell.
decimal var_num(const invoice_print& p, const std::string& name) {
  auto it = p.vars.find(name);
  return it != p.vars.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                        : decimal();
}
// A picture of `width` with `dec` decimals; blanks when the value is zero.
std::string picture(const decimal& v, int width, int dec) {
  // With 2 decimals, 12.5 is written as 12.50, while 0 gives an empty string, not 0.00.
  return v.is_zero() ? std::string() : str(v, width, dec);
}

}  // namespace

// The series is trimmed, so a blank one adds nothing to the name: kind "G", series " " and number
// 12 give exportG12.xlsx.
std::string export_sheet_file(std::string_view vr, std::string_view invsr, long number) {
  return base::to_host("\\xlsfile\\export" + base::alltrim(vr) + base::alltrim(invsr) +
                       std::to_string(number) + ".xlsx")
      .string();
}

bool fill_export_sheet(table::session& s, const runtime::context& ctx, runtime::messages& msg,
                       std::string_view vr, std::string_view invsr, long number,
                       const std::string& template_file, const std::string& out) {
  if (!go_bill(s, vr, invsr, number)) {
    msg.box("Invoice Not Found", {}, runtime::buttons::ok);
    return false;
  }
  print_options opt;
  opt.export_sheet = true;
  // print_data() is not given the bill number, so go_bill() has to have run before it.
  const invoice_print p = print_data(s, ctx, vr, invsr, opt);
  platform::workbook_template t(template_file);
  msg.notice("Please Wait Export To Excel ");
  const area& bill = s.select("billmst");
  area& set = data::open(s, "printset");
  set.go_top();
  const auto& co = ctx.company;
  // Trims each value before writing it. Cells whose spacing should stay as built call t.text()
  // directly.
  auto put = [&](const std::string& cell, const std::string& v) {
    t.text("invoice!" + cell, base::alltrim(v));
  };

  // Heading.
  const base::date day = bill.get("im_date").day();
  // Bills dated before 1 April 2019 show kind, series and number alone. From that day on, "/" and
  // the financial year follow the number, so 31 March 2019 has no suffix and 1 April 2019 has one.
  put("F3",
      bill.text("im_vr") + bill.text("im_sr") + bill.number("im_num").str(0) +
          (day < base::date(2019, 4, 1) ? std::string() : "/" + base::alltrim(ctx.year.org_fy)) +
          " DT. " + day.dmy());
  put("I2", "IEC NO. " + set.text("iec_no"));
  put("A3", co.org_name);
  put("A4", co.org_add1);
  put("A5", co.org_add2);
  put("A6", co.org_add3);
  put("A7", co.org_state);
  put("A8", co.org_ph1 + " " + co.org_ph2);
  put("A9", base::alltrim(co.org_ph3).empty() ? std::string() : "Email : " + co.org_ph3);
  put("A10", "GSTIN : " + co.org_gstin);

  // Buyer and party.
  const std::string party =
      base::alltrim(base::alltrim(var(p, "AM_SUB")) + " " + base::alltrim(var(p, "AM_NAME")));
  // A bill may carry its own buyer in c_name. Without one, the party's account details fill the
  // buyer block in A12 to A17; with one, the bill's c_ columns fill A12 to A16.
  const std::string c_name = bill.text("c_name");
  if (c_name.empty()) {
    put("A12", party);
    put("A13", var(p, "AM_ADD1"));
    put("A14", var(p, "AM_ADD2"));
    put("A15", var(p, "AM_ADD3"));
    put("A16", var(p, "AM_TOWN"));
    put("A17", var(p, "COUNTRY"));
  } else {
    put("A12", c_name);
    put("A13", bill.text("c_add1", trimmed::none));
    put("A14", bill.text("c_add2", trimmed::none));
    put("A15", bill.text("c_town", trimmed::none));
    put("A16", bill.text("c_state", trimmed::none));
  }
  // The party gets its own block in column F when it differs from the buyer name. An empty c_name
  // also differs from a named party, so that party then appears in both blocks.
  if (c_name != party) {
    put("F10", party);
    put("F11", var(p, "AM_ADD1"));
    put("F12", var(p, "AM_ADD2"));
    put("F13", var(p, "AM_ADD3"));
    put("F14", var(p, "AM_TOWN"));
    put("F15", var(p, "COUNTRY"));
  }

  // Shipping.
  for (const auto& [cell, col] : {std::pair{"F8", "im_ref"},
                                  {"F20", "im_paytrm"},
                                  {"F17", "im_origin"},
                                  {"I17", "im_final"},
                                  {"A20", "im_precarr"},
                                  {"C20", "im_prerec"},
                                  {"A22", "im_vessel"},
                                  {"C22", "im_port"},
                                  {"A24", "im_portd"},
                                  {"C24", "im_final"},
                                  {"G26", "im_curr"},
                                  {"H26", "im_curr"}})
    put(cell, bill.text(col, trimmed::none));

  // Lines, at most 100 from row 27.
  const int dec = static_cast<int>(set.number("prn_dec").to_ll());
  area& tmp = s.select("tmpbill");
  // Item rows start at 27, and the limit of 100 makes 126 the last one, which keeps them clear of
  // the totals that begin at row 128.
  int row = 27, lines = 0;
  for (tmp.go_top(); !tmp.eof(); tmp.skip()) {
    if (lines == 100) break;
    auto cell = [&](char c) { return std::string(1, c) + std::to_string(row); };
    const decimal qty = tmp.number("id_qty");
    put(cell('A'), tmp.text("id_iname") + " " + tmp.text("id_notpad"));
    put(cell('D'), tmp.text("id_hsn", trimmed::none));
    // A whole quantity is written without decimals, any other with the prn_dec setting: with 3
    // decimals, 12 stays 12 and 12.5 becomes 12.500.
    t.text("invoice!" + cell('E'), qty == base::round(qty, 0) ? str(qty, 8, 0) : str(qty, 10, dec));
    put(cell('F'), tmp.text("id_unit", trimmed::none));
    t.text("invoice!" + cell('G'), str(tmp.number("id_currate"), 9, 4));
    // Amounts and tax go through picture(), so a zero leaves the cell blank, whereas the rate
    // above uses str() and shows its zeros.
    t.text("invoice!" + cell('H'), picture(tmp.number("id_cur_amt"), 10, 2));
    t.text("invoice!" + cell('I'), picture(tmp.number("id_taxable"), 10, 2));
    t.text("invoice!" + cell('J'), picture(tmp.number("id_igstrt"), 5, 2));
    t.text("invoice!" + cell('K'), picture(tmp.number("id_igstamt"), 9, 2));
    ++row, ++lines;
  }
  if (lines == 100) msg.box("Only 100 Items Inserted", {}, runtime::buttons::ok);

  // Closing.
  t.text("invoice!H128", picture(var_num(p, "IM_FRT_EXP"), 10, 2));
  t.text("invoice!H129", picture(var_num(p, "IM_NET_EXP"), 11, 2));
  put("G130", co.org_name);
  put("G134", "Auth.Signatory");
  put("A130", "1. Export Under Reund Claim of IGST");
  put("A131", "2. We Intend to Claim rewards under Merchandise Exports From India Scheme (MEIS)");
  // Written without put(), whose trimming would drop the blank at the end of this text.
  t.text("invoice!A132",
         "3. We declaration that Invoice shows the actual price of goods described and that ");
  t.text("invoice!A133", "\tall particulars are true and correct.");

  // The folder may not exist on a first export, so it is created before the workbook is saved.
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  t.save_as(out);
  return true;
}

}  // namespace vemo::gst
