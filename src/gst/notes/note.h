#pragma once
// The sale-side credit or debit note on screen: the header record of `srmst` (one
// value per column, by upper-case column name, as scatter gives it), the save mode,
// and the totals form's values at saving. The entry form owns one; its totals form
// and the posting work on it.
#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/document.h"
#include "table/area.h"

namespace vemo::gst::notes {

// One row of `taxcalc`: the taxable value, the GST rate and its tax.
struct rate_total {
  base::decimal sale, tax, taxamt;
};

// The totals form's values. Each member names the `srmst` column it is stored in.
struct note_totals {
  std::vector<rate_total> rates;   // taxcalc, ascending rate
  base::decimal grsamt;            // im_grs_amt
  base::decimal txbamt;            // im_txb_amt
  base::decimal taxamt;            // im_taxamt
  base::decimal cess;              // schg_amt
  base::decimal packing;           // im_packing
  base::decimal postage;           // im_postage
  base::decimal freight;           // im_frtamt (may be negative)
  base::decimal tcsrt;             // im_tcsrt
  base::decimal tcsamt;            // im_tcsamt
  base::decimal roff;              // im_ro
  base::decimal netamt;            // im_net_amt
  std::string tpt, tptgst, grno;   // im_tpt, im_tptgst, im_grno
  base::date grdt;                 // im_grdt
  std::string pmark, order;        // im_pmark, im_order
  base::date orddt;                // im_orddt
  base::decimal wgt, cases, bags;  // im_wgt, im_no_case, im_no_bags
  std::string vehicle;             // im_vehicle
  std::string agcode, agname;      // im_agcode; the agent's name (shown only)
  std::string note;                // im_note
  std::string sform;               // im_form
};

struct sale_note {
  std::string kind;   // `vr`: "C" credit note, "D" debit note
  table::row header;  // srmst columns: the entry form's values (IM_DATE, IM_CCODE, ...)
  int addmod = 0;     // 1 add, 2 modify, 3 delete, 7 cancel
  note_totals totals;
  // The stored row shown (modify, delete, cancel): refused when the row is no
  // longer these bytes (0: not checked).
  ledger::shown_row shown;
};

// The words of a note: "CR NO. " for a credit note, "DR NO. " for a debit note.
inline std::string note_word(const std::string& kind) {
  return kind == "C" ? "CR NO. " : "DR NO. ";
}

}  // namespace vemo::gst::notes
