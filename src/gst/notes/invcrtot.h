#pragma once
// The totals of a sale-side note, without windows: at opening the lines of
// quantity 0 go, the tax per GST rate (`taxcalc`), the cess, and the charges,
// dispatch details, TCS rate and agent proposed; `invcrtot` then works TCS, the
// round-off and the net amount from the boxes as they stand.
#include <string>

#include "base/decimal.h"
#include "gst/notes/note.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::notes {

// What the totals read of the note's sale type (the current invsetup row).
struct totals_rules {
  bool incl = false;       // incl_tax "Y": line amounts include tax
  std::string sc;          // "S", "C" or "O"
  bool round_tax = false;  // tax to whole rupees
  bool round_inv = false;  // net to whole rupees
  bool exempt = false;     // igst_yn "E": GST left out of the net
  bool pack_tax = false;   // packing taxable: not charged here
  base::decimal tcs_per;
  std::string sl_form;
  int dcm() const { return round_tax ? 0 : 2; }
  static totals_rules of(const table::row& sale_type);
};

// Opening the totals form: deletes the lines whose quantity is 0, fills
// note.totals.rates (ascending rate; a rate of taxable value 0 left out) and the
// cursor `taxcalc` with them, the gross, taxable, GST and cess totals, and
// proposes: on a modify (`stored`, the note's srmst row by upper-case column) its
// charges and dispatch details, on a new note nothing; the TCS rate of the type,
// else the note's own (IM_TCSRT of the header); the party's agent when none. Ends
// with invcrtot.
void open_totals(table::session& s, table::area& lines, const totals_rules& r, sale_note& n,
                 const table::row* stored);

// TCS on gross + GST + cess at its rate, the net of the boxes (GST left out for an
// exempted type), and the round-off to whole rupees when the type rounds the net.
void invcrtot(const totals_rules& r, note_totals& t);

}  // namespace vemo::gst::notes
