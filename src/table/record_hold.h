#pragma once
// The record lock of one row of a shared table over a scope: taken as
// area::lock_record() takes it (table_error when busy) and given back when the
// scope ends, also by a throw. A table opened exclusively takes none.
#include <cstdint>

#include "table/area.h"

namespace vemo::table {

class record_hold {
 public:
  record_hold(area& a, uint32_t recno) : a_(a), recno_(recno) {
    if (a.data().exclusive()) return;
    a.lock_record(recno);
    held_ = true;
  }
  ~record_hold() {
    if (held_) a_.data().unlock_record(recno_);
  }
  record_hold(const record_hold&) = delete;
  record_hold& operator=(const record_hold&) = delete;

 private:
  area& a_;
  uint32_t recno_;
  bool held_ = false;
};

}  // namespace vemo::table
