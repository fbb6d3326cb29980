#pragma once
// The run-time context: company, year, user and the public variables that
// forms and routines pass to each other. One context per running program; a
// form receives the one it works on. Members are plain values, named as the
// globals they stand for; text is kept as stored (padded to the column width).
// Later modules add the members they need.
#include <string>

#include "base/date.h"
#include "base/decimal.h"

namespace vemo::runtime {

struct context {
  // Company: one member per column of `company`, filled when a company is chosen.
  std::string org_name;
  std::string org_add1, org_add2, org_add3;
  std::string org_state, org_pin;
  std::string org_ph1, org_ph2, org_ph3;  // phone, mobile, e-mail
  std::string org_place, org_distt;
  std::string org_tin, org_gstin, org_pan, org_tan, org_sertax;
  std::string org_auth, org_status, org_range;
  std::string org_code;  // folder name of the company
  std::string org_stk;   // "Y": the company keeps stock
  std::string org_cc;    // account code of cash in hand
  std::string org_efpswd;
  std::string org_assee, org_regn, org_comm, org_div, org_items, org_dlno;  // other information
  std::string org_adhar;
  std::string org_pesti, org_ferti, org_seed;
  std::string org_msmeno;

  // Year, filled when a year is chosen.
  std::string org_fy;    // "2024-2025"
  std::string org_path;  // year folder, "ABC\2024\"
  base::date org_fdt, org_tdt, org_end;
  std::string org_ptr;  // printer kind, "L" or "D"

  // Set at start, not by a form.
  std::string org_prn;  // extension of text report files
  std::string org_pvt;  // audit switch

  // User and rights ("Y" grants; each gate reads blanks its own way).
  std::string user_name;
  std::string org_new, org_mod, org_del, org_view, org_inv;
  std::string org_mas, org_data, org_rep, org_tax, org_fnl;
  std::string org_bord, stk_show, org_inmod, org_indel;
  std::string org_stkad, org_savepr;

  // Search modes of the pick lists, from `stamp`: "R" contains search, else prefix seek.
  std::string srch_type;  // account list
  std::string srch_item;  // item lists

  // Public variables passed between forms.
  std::string ch;        // mode of the company form: "A" add, "M" modify
  std::string vr;        // document kind letter
  std::string invsr;     // document series letter
  long num = 0;          // document number to show or chosen; 0 for none
  int addmod = 0;        // save mode: 1 add, 2 modify, 3 delete, 6 renumber, 7 cancel
  int showdet = 0;       // 1 shows a document's lines
  bool mas_add = false;  // true keeps a master form open after a save
  base::date fdt, tdt;   // report period

  // Report output.
  std::string raw_print;  // raw print command setting (arguments; empty: "lp -o raw")
  int fnt = 0;            // font size of the report viewer `display`
  std::string actcd;      // account of the statement opened from `display`
  std::string preop;      // "N" leaves the opening lines out of a statement
  int act_cash = 0;       // 1: the statement routine fills cursor `actdet`
  bool pdfscr = false;    // the GST print form writes the bill's PDF without asking
  bool sendwhat = false;  // the GST print form sends the bill by WhatsApp

  // Status panel of the accounting main form and its drill-down lists.
  base::date frnvdt;        // date of the last voucher
  long frnrec = 0;          // rows of vou_trn, deleted ones included
  base::decimal frnsale, frnpur, frncih, frndr, frncr, frnop, frntrl, frncnv;
  base::decimal frnqsl, frnqpr, frnovat, frninvat, frncst, frnent, frnitc, frndep, frnnet;
  base::date dt, dt1;       // the VAT quarter, as fdt and tdt after a figure is computed
  std::string detcap;       // title of the detail list
  std::string psf;          // output of a text report: "S" screen
  int cqtr = 0;             // quarter of the VAT information form
  std::string actnm;        // account name searched by the quick find

  // Billing menu, quick menu and the upkeep tools.
  bool maininv = false;     // the billing menu's first activation is still to come
  bool fstload = false;     // the next document entry form maximises itself
  std::string allowsale;    // sale-report right of the billing side
  std::string allowpur;     // purchase-report right of the billing side
  std::string prefixinv;    // printed reference of the document being printed
  bool seek_near = false;   // a seek that finds nothing stops at the nearest row
  std::string nm, pan;      // name and PAN for the advance tax challan
  std::string stl;          // version chosen in the version list
  std::string fl, ord;      // the table tool's table file and order
  bool dnload = false;      // the update screen has downloaded the package
};

}  // namespace vemo::runtime
