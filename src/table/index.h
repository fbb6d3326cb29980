#pragma once
// A work area's tags kept in its table's structural compound index (.cdx).
//
// open_cdx_orders: when the table's header (byte 28) says it has a structural
// index, opens <table>.cdx beside it (the name matched ignoring case) and adds one
// order per tag, in creation order, whose entries live in the file. Every append,
// replace, delete, recall, pack and zap through the area updates the file, and
// rows that other users append are in it already. Without the file the table opens
// without tags. A damaged index (found on opening or later, while the tags are in
// use) is rebuilt from the rows at once when the table is open exclusively, and the
// step that met it runs again. In shared use an update that a stopped writer left
// (its mark standing, cdx.h) is recovered the same way by the user who meets it, at
// opening or at any later step, every tag rebuilt from the rows under the index lock
// while the others wait; other damage is refused with "Index of table X is damaged:
// run Re-Indexing". An index whose tag directory cannot be read is refused either
// way, since its tags are not known. A tag whose key names a column the table lacks
// is refused with a message naming the table and the tag.
//
// index_on (INDEX ON key TAG name [FOR cond] [UNIQUE] [DESCENDING]): adds or replaces
// a tag of the structural index and builds it from the rows; when the table has no
// index yet, creates <table>.cdx and marks the table header (exclusive use only).
// The key length is the expression's width (the widest value for trimmed text).
#include <string>

#include "table/area.h"
#include "table/file.h"

namespace vemo::table {

void open_cdx_orders(area& a, filesystem& fs);
// The index of the table at `table_path`, opened shared, when it may have lost
// writes (a stopped writer's that reached the disk in part): every tag rebuilt from
// the rows in place under the index lock while the other users wait, as the
// recovery of a stopped writer's update, whatever the file's head says. Refused
// (the message of a damaged index) when the tag directory cannot be read.
void recover_cdx_tags(filesystem& fs, const std::string& table_path);
order& index_on(area& a, filesystem& fs, tag_def def);

// The message for a damaged index of `table`.
std::string damaged_index_message(const std::string& table);

}  // namespace vemo::table
