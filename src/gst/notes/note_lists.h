#pragma once
// The note lists `crlist` (sale side, srmst) and `deblist` (purchase side, prmst)
// without windows: the list cursor `salelst` of the notes of one kind for a period,
// for every party or one, with the totals of the side, the period proposed at
// opening and the answers the lists leave for their entry forms.
//
// A fill reads the kind's notes as one run of the header table's tag `imvrnum` (the
// kind letter as prefix), so the rows come in ascending number order; the period
// and the party are checked per row, cancelled notes included. The party comes by
// `act_code` of actmst: the cash account shows the name and town typed on the note,
// a missing account leaves party, town and code empty. A fill lifts the header
// table's filter. salelst stays open after a list closes.
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::notes {

enum class list_side { sale, purchase };

struct note_list_request {
  list_side side = list_side::sale;
  std::string vr;        // the kind letter
  base::date from, to;   // both included; an empty date leaves its end open
  std::string party;     // account code: that party's notes only ("Selective")
  bool by_party = false;
  bool newest_first = false;  // highest number first (the VAT sale returns' list)
};

struct note_list_totals {
  int count = 0;
  base::decimal sale, tax, sgst, cgst, igst, agst, netamt;
  base::decimal schg;  // sale side: the surcharge
};

// salelst made anew, empty, in the side's layout.
table::area& create_note_list(table::session& s, list_side side);

// The period proposed at opening and, on the sale side, the number handed back by
// Exit: the dates of the first and the last note of the kind in number order (sale
// side) or the earliest and latest date (purchase side), empty without notes; `last`
// the number of the kind's last note (0 without notes).
struct note_list_opening {
  base::date from, to;
  long long last = 0;
};
note_list_opening note_list_period(table::session& s, list_side side, const std::string& vr);

// Empties salelst (made in the side's layout when it is missing or of the other
// side) and fills it; salelst stands on its first row.
note_list_totals build_note_list(table::session& s, const runtime::context& ctx,
                                 const note_list_request& r);

// The number of the kind's last note now (0 when none): Exit of the sale-side list
// when the note proposed at opening has been erased meanwhile.
long long last_note_number(table::session& s, list_side side, const std::string& vr);

// The purchase-side choice: prmst on the note of salelst's current row (`srnum`,
// kind `vr`); its number, 0 when the list is empty or the note is gone.
long long choose_debit_row(table::session& s, const std::string& vr);

// The header table of the side.
inline const char* header_table(list_side side) {
  return side == list_side::sale ? "srmst" : "prmst";
}

}  // namespace vemo::gst::notes
