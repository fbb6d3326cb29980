#pragma once
// `quickac`, the quick statement's range, without windows: from org_fdt to the
// date of the last leg in vou_trn's vtdtypno order (date, type, number), or
// today when there is none; org_end whenever today is past it.
#include "base/date.h"
#include "table/session.h"

namespace vemo::ledger::books {

// Read through a view of its own (`quick_trn`), closed again.
base::date quick_end(table::session& s, base::date today, base::date org_end);

}  // namespace vemo::ledger::books
