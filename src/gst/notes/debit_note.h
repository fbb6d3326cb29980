#pragma once
// The purchase-side debit or credit note on screen: the header record of `prmst`
// (one value per column, by upper-case column name), the save mode, and the totals
// form's values at saving. The entry form owns one; its totals form and the
// posting work on it.
#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/purchase/totals.h"
#include "ledger/document.h"
#include "table/area.h"

namespace vemo::gst::notes {

// The totals form's boxes. Each member names the `prmst` column it is stored in.
struct debit_totals {
  std::vector<purchase::rate_row> rates;  // taxcalc, ascending rate
  base::decimal grsamt;                   // im_grs_amt
  base::decimal txbamt;                   // im_txb_amt
  base::decimal sgst, cgst, igst;         // im_psgst, im_pcgst, im_pigst
  base::decimal agst;                     // im_pagst (additional cess)
  base::decimal extcess;                  // im_extcess
  base::decimal packing, postage;         // im_packing, im_postage
  base::decimal freight;                  // im_frtamt (may be negative)
  base::decimal gstrt, gstamt;            // im_gstrt, im_gstamt: GST on freight
  base::decimal discount;                 // im_discnet
  base::decimal tcsamt;                   // im_tcsamt
  base::decimal roff;                     // im_ro
  base::decimal netamt;                   // im_net_amt
  std::string tpt, tptgst, grno;          // im_tpt, im_tptgst, im_grno
  base::date grdt;                        // im_grdt
  std::string agcode, agname;             // im_agcode; the agent's name (shown only)
  base::decimal agtcom;                   // im_agtcom
  std::string note, remarks;              // im_note ("Narration"), im_remarks ("Note")
  base::date itcdt;                       // im_itcdt (empty: the note date)
  std::string vehicle;                    // im_vehicle
  std::string supcd, supnm;               // im_supcd, im_supnm ("Ship To")
};

struct purchase_note {
  std::string kind;   // `vr`: "D" debit note, "C" credit note
  table::row header;  // prmst columns: the entry form's values (IM_DATE, IM_CCODE, ...)
  int addmod = 0;     // 1 add, 2 modify, 3 delete, 7 cancel
  debit_totals totals;
  // The stored row shown (modify, delete, cancel): refused when the row is no
  // longer these bytes (0: not checked).
  ledger::shown_row shown;
};

// The words of a note: "DN NO. " for a debit note, "CR NO. " for a credit note.
inline std::string debit_word(const std::string& kind) {
  return kind == "C" ? "CR NO. " : "DN NO. ";
}

}  // namespace vemo::gst::notes
