/*
 * Keeps the two fixed lists of print styles and copies one of them into the cursor `bstyle`, row
 * by row in list order. The caller chooses the list by passing one of the two spans. These point
 * at constant arrays and so stay valid for the whole run.
 */
#include "setup/styles.h"

#include <array>

namespace vemo::setup {

namespace {

// The order of the entries is the order on screen, not that of the codes: "21" to "23" stand
// between "12" and "13". The array size must grow with the list, or a new entry will not compile;
// a size too large would add blank styles at the end.
constexpr std::array<print_style, 29> gst = {{
    {"1", "GST BILLING WITH SHIP TO COLUMN"},
    {"2", "GST BILLING ONLY CGST+SGST+ADDL CESS COLUMN"},
    {"3", "GST BILLING IGST+ADDL CESS COLUMN"},
    {"4", "GST BILLING WITH SGST+CGST+IGST+ADDL CESS "},
    {"5", "On Letter Head Billing"},
    {"6", "PRE PRINT STATIONERY "},
    {"7", "ESTIMATE PRINT"},
    {"8", "HALF PAGE LEASER PRINTER"},
    {"8A", "HALF PAGE POTRAIT"},
    {"8B", "HALF PAGE POTRAIT With Net Amt."},
    {"8D", "HALF PAGE Center Page"},
    {"8E", "HALF PAGE Center Page With Net Amt."},
    {"9", "Thermal Printer"},
    {"10", "Customized Printing-1"},
    {"11", "Customized Printing-2"},
    {"12", "Customized Printing-3"},
    {"21", "Customized Printing-4"},
    {"22", "Customized Printing-5"},
    {"23", "Customized Printing-6"},
    {"13", "Online Billing"},
    {"14", "M.R.P & TD% CD% Column"},
    {"15", "Tax & HSN Show Side Wise Print"},
    {"16", "Air Ticket Billing"},
    {"17", "Air Ticket Billing Consolidate"},
    {"18", "Tax & HSN Show Side Wise Print FLAT Disc."},
    {"19", "Tax & HSN Show Side Wise Print with Ship to"},
    {"20", "Tax & HSN Show Side Wise Print with Ship to With Net Disc before Taxable"},
    {"1Q", "GST BILLING WITH SHIP TO WITH QR CODE"},
    {"2Q", "Tax & HSN Show Side Wise Print-with QR CODE"},
}};

// Codes are unique within one list only: "1" is simple tax billing here but a ship-to layout among
// the GST styles, so a stored code has to be read against its own list.
constexpr std::array<print_style, 16> vat = {{
    {"1", "Simple Tax Billing"},
    {"2", "Multitax with Tax Column Billing  (ONLY WHEN MULTI TAX Y)"},
    {"3", "Multitax with Tax+discount Column Billing  (ONLY WHEN MULTI TAX Y)"},
    {"4", "On Letter Head Multitax with Tax+discount Column Billing (ONLY WHEN MULTI TAX Y)"},
    {"5", "On Letter Head Simple Tax Billing"},
    {"6", "Simple Tax Billing With Size Column"},
    {"7", "Simple Tax Billing With Size+Disc% Column"},
    {"PL", "Plain Stationery Dot-matrix Printer"},
    {"PM", "Plain Stationery Dot-matrix Printer Multi-tax"},
    {"P1", "Pre-Printed Stationery Dot-matrix Printer"},
    {"P2", "Pre-Printed Stationery Leaser Printer"},
    {"EX", "EX-Bill on Leaser Printer"},
    {"ES", "ESTIMATE"},
    {"HF", "HALF PAGE LEASER PRINTER"},
    {"T1", "Thermal Printer"},
    {"T2", "Thermal Printer 2"},
}};

}  // namespace

std::span<const print_style> gst_styles() { return gst; }
std::span<const print_style> vat_styles() { return vat; }

table::area& make_bstyle(table::session& s, std::span<const print_style> styles) {
  // An earlier `bstyle` may hold the other list, so it is closed and the cursor built again.
  if (s.find("bstyle")) s.close("bstyle");
  table::structure l;
  l.add("style", 'C', 2);
  // The longest text, that of VAT style "4", is exactly 80 characters and fills this column; a
  // longer one needs a wider column. Codes are likewise bound to the two characters of `style`.
  l.add("det", 'C', 80);
  table::area& b = s.create_cursor("bstyle", l);
  for (const print_style& p : styles)
    b.append(
        {{"style", table::value(std::string(p.code))}, {"det", table::value(std::string(p.det))}});
  // Appending leaves the last row current, so the cursor is moved back to the first style.
  b.go_top();
  return b;
}

}  // namespace vemo::setup
