#pragma once
// Work cursors that routines and forms of several subsystems make alike.
#include "table/area.h"
#include "table/session.h"

namespace vemo::data {

// The empty cursor `actdet` that the account statement fills: narr C(120),
// vou_no N(6), vou_date D, vou_type C(2), without tags. Replaces an area of that
// alias and is selected.
table::area& create_actdet(table::session& s);

// The stock report cursor `stk` of the stock list (tags icode, nick, iname) and
// of the stock summary (tags hsnnm, nick, iname), empty, in the order iname,
// replacing an area of that alias; what every menu entry of the two makes.
table::area& create_stk_list(table::session& s);
table::area& create_stk_summary(table::session& s);

}  // namespace vemo::data
