#pragma once
// Building many tags of a .cdx from the rows of a store at once (re-indexing).
//
// The rows are read once, a block at a time; the tags of each block are spread
// over `threads` workers (0: one per core), each tag's key and FOR expressions
// compiled once and evaluated over every row (deleted rows included). A tag's keys
// are held in a run of bounded size: a full run is sorted and set aside in a
// temporary file (a tag that set runs aside sets its last one aside too). At the
// end each tag's runs are merged straight into its pages, laid out bottom-up: the
// next tag to be written goes into the file as its pages come (only the page being
// filled is held), the tags after it are laid out in memory meanwhile, as many as
// `memory` allows, and written in their order by one worker at a time. Memory stays
// near `memory` (0: default_build_memory): half of it for the runs, then the pages
// of the tags laid out in memory. Tags are added in the
// order given and replace tags of the same name. A unique tag keeps the first record of each key;
// the key length is the expression's width (the widest value of trimmed text). Expression errors
// throw table_error before anything is written.
#include <cstddef>
#include <vector>

#include "table/format/cdx.h"
#include "table/order.h"
#include "table/store.h"

namespace vemo::table {

inline constexpr size_t default_build_memory = size_t{128} << 20;

void build_tags(store& rows, cdx_file& index, const std::vector<tag_def>& tags,
                unsigned threads = 0, size_t memory = 0);

}  // namespace vemo::table
