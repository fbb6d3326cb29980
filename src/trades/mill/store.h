#pragma once
// A screen's row stored: appended under the table's append lock, or written
// over its row under the record lock, the number checked under that same
// append lock. A number proposed at Add that another user took meanwhile is
// drawn again; a number typed over the proposal and taken is refused.
#include <cstdint>
#include <string>

#include "table/area.h"
#include "trades/mill/tables.h"

namespace vemo::trades::mill {

struct stored {
  uint32_t recno = 0;    // the row written, 0 when refused
  long long number = 0;  // the number it carries
  bool redrawn = false;  // the proposal was taken and a new number drawn
  std::string refused;   // why nothing was written
};

// A pass or an entry. Adding (`recno` 0): `typed` is the box's number,
// `proposed` the one Add showed. Modifying: the row `recno` is rewritten and
// its number set to `typed`; a number another row holds is refused. `values`
// hold the other columns; `taken` is the message for a number in use.
stored store_numbered(table::area& a, const numbered& t, uint32_t recno, long long proposed,
                      long long typed, const table::changes& values, const std::string& taken);

// A job party: added with the code proposed, or drawn again when taken
// meanwhile (refused past "9999"); modified over `recno`, its code kept.
stored store_party(table::area& job_mst, uint32_t recno, const std::string& proposed,
                   const table::changes& values);

// A milling type: appended, or written over `recno`.
stored store_type(table::area& jobsetup, uint32_t recno, const table::changes& values);

}  // namespace vemo::trades::mill
