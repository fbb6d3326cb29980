#pragma once
// The posting hold over an upkeep run on the books of a year opened shared:
// vou_trn's append lock, which every posting takes first, so that no posting runs
// beside the run and none is overwritten by it. Taken with the session's retry (a
// posting that goes on longer ends the run with the busy table_error before it
// changes anything); nothing to take when vou_trn is open exclusive.
#include "table/area.h"

namespace vemo::data {

class books_hold {
 public:
  explicit books_hold(table::area& vou_trn)
      : a_(vou_trn), held_(!vou_trn.data().exclusive()) {
    if (held_) a_.lock_header();
  }
  ~books_hold() {
    if (held_) a_.data().unlock_header();
  }
  books_hold(const books_hold&) = delete;
  books_hold& operator=(const books_hold&) = delete;

 private:
  table::area& a_;
  bool held_;
};

}  // namespace vemo::data
