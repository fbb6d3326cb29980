#pragma once
// Of which family a sale type of invsetup is.
#include <string_view>

#include "table/session.h"

namespace vemo::data {

// The sale type `sltype` is of the GST family: its row of invsetup (by trimmed
// sl_code) is marked vatgst "G". False without invsetup or that column; invsetup
// is opened when not open and keeps its row.
bool gst_sale_type(table::session& s, std::string_view sltype);

}  // namespace vemo::data
