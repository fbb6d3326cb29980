#pragma once
// The company globals: one member per column of `company`, filled when a company
// is chosen; text as stored (padded to the column width).
#include <string>

namespace vemo::runtime {

struct company_vars {
  std::string org_name;
  std::string org_add1, org_add2, org_add3;
  std::string org_state, org_pin;
  std::string org_ph1, org_ph2, org_ph3;  // phone, mobile, e-mail
  std::string org_place, org_distt;
  std::string org_tin, org_gstin, org_pan, org_tan, org_sertax;
  std::string org_auth, org_status, org_range;
  std::string org_code;  // folder name of the company
  std::string org_stk;   // "Y": the company keeps stock
  std::string org_cc;    // account code of cash in hand
  std::string org_efpswd;
  std::string org_assee, org_regn, org_comm, org_div, org_items, org_dlno;  // other information
  std::string org_adhar;
  std::string org_pesti, org_ferti, org_seed;
  std::string org_msmeno;

  // Set at start, not by a form.
  std::string org_prn;  // extension of text report files
  std::string org_pvt;  // audit switch
};

}  // namespace vemo::runtime
