/*
 * Fills in the definition of the account search: the tags for name and town, the columns searched
 * in each state, and the test that recognises the placeholder row.
 */
#include "common/actsearch.h"

namespace vemo::common {

picklist_def actsearch(bool sec_serv) {
  picklist_def d;
  d.name_tag = "act_name";
  d.town_tag = "amtamn";
  d.type_columns = {"am_ptynew", "am_name", "am_code", "am_bank", "am_tin", "am_mobile", "am_town"};
  d.back_columns = {"am_ptynew", "am_name", "am_bank", "am_code", "am_tin", "am_mobile", "am_town"};
  // Without sec_serv this copies type_columns, so that list has to be filled first.
  d.start_columns = sec_serv ? std::vector<std::string>{"am_ptynew", "am_name",  "am_code",
                                                        "am_bank",   "am_faxno", "am_town"}
                             : d.type_columns;
  d.placeholder_column = "am_type";
  d.placeholder_test = [](std::string_view t) { return t == "NONE"; };
  d.mark_column = "select";
  return d;
}

}  // namespace vemo::common
