/*
 * Builds a new definition by value on each call; start_columns is copied from type_columns, so
 * type_columns has to be filled before it.
 */
#include "ledger/books/lastlst.h"

namespace vemo::ledger::books {

common::picklist_def lastsrch() {
  common::picklist_def d;
  d.name_tag = "act_name";
  d.town_tag = "amtamn";
  d.type_columns = {"am_name", "am_code", "am_bank", "am_tin", "am_town"};
  d.back_columns = {"am_name", "am_bank", "am_code", "am_tin", "am_town"};
  d.start_columns = d.type_columns;
  d.placeholder_column = "am_type";
  d.placeholder_test = [](std::string_view t) { return t == "NONE"; };
  d.blank_marks = false;
  return d;
}

}  // namespace vemo::ledger::books
