#pragma once
// The document view `invview` of a statement line without windows: the
// voucher's first leg (by vtdtypno) gives the kind letter, the bill number and
// the series; a sale ("SL") is found in billmst by imvrnum (kind, the series
// when printset.mul_sr is "Y", number), a sale-side note ("SR") in srmst by
// imvrnum. Nothing is written; vou_trn is left on the first leg.
#include <string>

#include "base/date.h"
#include "table/session.h"

namespace vemo::ledger::books {

struct document_found {
  std::string vr;     // vou_abc of the first leg; empty without a leg
  std::string invsr;  // vou_sr of the first leg, a blank when none
  long bn = 0;        // VAL(vou_bno)
  long number = 0;    // im_num of the document found; 0 when none
  int showdet = 0;    // 1 when printset.itemshow is "Y"
  bool gst = false;   // the sale bill found is of a GST sale type (data::gst_sale_type)
};

// The document behind the voucher of `type` ("SL" or "SR") numbered `no` on `day`.
document_found find_document(table::session& s, base::date day, const std::string& type,
                             long no);

}  // namespace vemo::ledger::books
