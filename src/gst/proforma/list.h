#pragma once
// The list of the proformas, quotations and sale orders (`prolist`) without
// windows: the request of the sales list routine over saleret and saletrn, the
// period of a kind, the number a row hands back and the kind's last document.
#include <string>
#include <utility>

#include "base/date.h"
#include "gst/list/sales_list.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst::proforma {

inline constexpr const char* pro_list_heading = "PROFORMA INVOICE LIST";

// The dates of the kind's lowest- and highest-numbered documents (empty without).
std::pair<base::date, base::date> pro_period(table::session& s, const std::string& kind);

// The kind's documents from `from` to `to` by `option`, newest number first
// until `ascending`; with their item and note rows when `detail`; of one party
// when `party` is set.
list_request pro_list(const std::string& kind, const base::date& from, const base::date& to,
                      list_option option, const std::string& sltype, bool detail, bool ascending,
                      const std::string& party = {});

// The number Enter hands back on salelst's current row: the document's on its row
// and on its note rows, 0 on an item row (or none).
long chosen_number(const table::area& salelst);

// The kind's highest number (0 when it has none); saleret is left on that row.
long go_last(table::session& s, const std::string& kind);

}  // namespace vemo::gst::proforma
