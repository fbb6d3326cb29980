#pragma once
// `lastsrch`, the search of the account pick list of another year (`lastlst`)
// over `lactmst`: the protocol of common/picklist.h with the open year's
// columns of the account list (by name, "*" by town and name; the contains
// search in name, code, short name, TIN and town, after Backspace the short
// name before the code; the placeholder of nature "NONE"). It has no mark
// column: the marks live in the list, which writes nothing into the other
// year's master.
#include <cstdint>
#include <set>

#include "common/picklist.h"

namespace vemo::ledger::books {

common::picklist_def lastsrch();

// Alt+T's marks, by record number: toggled, never written to the table.
class list_marks {
 public:
  void toggle(uint32_t recno) {
    if (!marked_.erase(recno)) marked_.insert(recno);
  }
  bool marked(uint32_t recno) const { return marked_.count(recno) != 0; }
  std::size_t size() const { return marked_.size(); }

 private:
  std::set<uint32_t> marked_;
};

}  // namespace vemo::ledger::books
