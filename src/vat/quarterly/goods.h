#pragma once
// The inter-state annexures' commodity boxes: whether a typed name is a
// commodity of `trade` (case and surrounding blanks ignored). No widgets.
#include <string>

#include "table/session.h"

namespace vemo::vat::quarterly {

// True for an empty text, or one that a comm_name of `trade` equals.
bool known_commodity(table::session& s, const std::string& text);

}  // namespace vemo::vat::quarterly
