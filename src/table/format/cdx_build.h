#pragma once
// Building many tags of a .cdx from the rows of a store at once (re-indexing).
//
// The rows are read once into one buffer (the workers start on the rows that have
// arrived); the tags are spread over `threads` workers (0: one per core), each
// compiling its key and FOR expressions once, evaluating them over every row
// (deleted rows included), sorting the keys once and laying out the tag's pages
// bottom-up in memory. The file is written by one worker at a time. Memory: the
// rows, plus the keys and then the pages of the tags being worked on. Tags are added in the order
// given and replace tags of the same name. A unique tag keeps the first record of each key; the key
// length is the expression's width (the widest value of trimmed text). Expression errors throw
// table_error before anything is written.
#include <vector>

#include "table/format/cdx.h"
#include "table/order.h"
#include "table/store.h"

namespace vemo::table {

void build_tags(store& rows, cdx_file& index, const std::vector<tag_def>& tags,
                unsigned threads = 0);

}  // namespace vemo::table
