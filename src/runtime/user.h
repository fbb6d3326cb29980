#pragma once
// The user who logged in and the user's rights ("Y" grants; each gate reads
// blanks its own way, see rights.h).
#include <string>

namespace vemo::runtime {

struct user_vars {
  std::string user_name;
  std::string org_new, org_mod, org_del, org_view, org_inv;
  std::string org_mas, org_data, org_rep, org_tax, org_fnl;
  std::string org_bord, stk_show, org_inmod, org_indel;
  std::string org_stkad, org_savepr;
};

}  // namespace vemo::runtime
