#pragma once
// The Sheller page's re-indexing of the three milling tables gatein, gateout and
// milling: each table found is opened exclusively, packed, and given a new
// compound index holding its two tags, the number tag first (any earlier tags
// are dropped). A missing table is skipped. A table another user has open fails
// with the table engine's table_error; the tables done before it stay done.
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::startup {

void reindex_milling(table::session& s, runtime::messages& msg);

}  // namespace vemo::startup
