#pragma once
// The bills without an agent: every bill of billmst (all kinds, cancelled
// ones too) whose im_agcode is empty, copied with all its columns into the
// cursor `unlink` in kind-and-number order; nullptr when there is none.
#include "table/area.h"
#include "table/session.h"

namespace vemo::salesreports::agent {

inline constexpr const char* all_linked = "All Bill Linked With Agent ";

table::area* unlinked_bills(table::session& s);

}  // namespace vemo::salesreports::agent
