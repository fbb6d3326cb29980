#pragma once
// The chapter pick list of the sale bill's calculation form: cursor `chapter`
// with the distinct non-empty `ex_chapter` values of every bill of billmst,
// whatever its kind, made when the list is first asked for and kept while the
// session holds it.
#include "table/session.h"

namespace vemo::vat {

table::area& chapter_list(table::session& s);

}  // namespace vemo::vat
