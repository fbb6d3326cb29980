#pragma once
// The GST sale on screen: the header record of `billmst` (one value per column,
// by upper-case column name, as scatter and gather use), the entry form's mode
// and control values, and the consignee typed on the bill. The entry form owns
// one; its dialogs, the totals form and the posting work on it. Loading a bill
// fills `header` from the stored row and Add blanks it; each form changes only
// the members it sets, and the posting writes the whole record back.
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/sales/sale_totals.h"
#include "ledger/document.h"
#include "table/area.h"

namespace vemo::gst {

// The buyer's particulars typed on a bill (`c_*` columns and `im_notpad`).
struct consignee {
  std::string cname, cadd1, cadd2, ctown, cstate, cpin, cphone, clmark, corder, cnote;
  std::string notepad;
};

// The ticket purchase of a travel-ticket sale (`pur_*`, `comm_*`).
struct ticket {
  std::string pur_pcode, pur_bno;
  base::date pur_bdt;
  base::decimal pur_amt, pur_comm, pur_tdsrt, pur_tdsamt, pur_serv, comm_gst;
  base::decimal comm_sgst, comm_cgst, comm_igst, pur_ro, pur_netamt;
};

struct sale_bill {
  table::row header;          // billmst columns
  std::string kind;           // `vr`: G, U, B, S, P or M
  std::string series;         // `invsr`, blank for none
  int addmod = 0;             // 1 add, 2 modify, 3 delete, 6 renumber, 7 cancel
  int showdet = 1;            // 1 shows and keeps the lines in `tmpbill`
  std::string savebtn = "Y";  // "N" only after the totals form's "Back to Invoice"
  struct consignee consignee;
  sale_totals totals;                  // the totals form's values at saving
  base::decimal comm_sgst, comm_cgst;  // ticket sales: the service charge's SGST and CGST
  int newnum = 0;                      // the new number of a change of number (addmod 6)
  // The entry form's control values, kept while it is open.
  bool addent = true;         // no Add yet: the system-date warning is given once
  int delchoice = 1;          // 1: a delete starts from the entry form
  std::string oldbc;          // bill/cash letter of the bill last shown
  int coprc = 1, pastrc = 1;  // copy and paste rows
  bool pdfscr = false;        // the print form writes the invoice as PDF
  bool sendwhat = false;      // the print form ticks WhatsApp
  base::decimal lmt;          // canteen member's billed amount in the bill's month
  long lastnum = 0;           // bill shown when the sale list opened
  struct ticket ticket;
  // The header row as the entry form showed it: a modify, delete, renumber or cancel
  // is refused when the stored row is no longer these bytes (0: not shown).
  ledger::shown_row shown;
};

// What the sale posting is opened with: the bill and its lines (the entry form's
// tmpbill; none for a delete or cancel).
struct sale_post {
  sale_bill bill;
  table::area* lines = nullptr;
};

}  // namespace vemo::gst
