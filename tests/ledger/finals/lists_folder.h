#pragma once
// The year folder of the balance lists: the cash books' folder (actmst with
// act_name, vou_trn with acdtn) and a few accounts with their towns and states.
#include <string>
#include <vector>

#include "../cash_folder.h"
#include "data/open.h"
#include "table/format/dbf.h"

namespace vemo::testing {

struct lists_folder : cash_folder {
  // actmst made again with the closing side the balance update writes.
  explicit lists_folder(const std::string& prefix) : cash_folder(prefix) {
    make("actmst", {}, {"act_code", "act_type", "act_name"});
  }

  void party(const char* code, const char* name, const char* type, const char* obal,
             const char* town = "", const char* state = "") {
    account(code, name, type, obal,
            {{"am_town", table::value(town)}, {"am_state", table::value(state)}});
  }
  // A leg tagged "AT", as the book-closing voucher writes it.
  void closing_leg(base::date d, const char* code, const char* dc, const char* amt) {
    leg(d, "JV", 9999, code, dc, amt, "T", "BOOKS CLOSED", {{"vou_sptag", table::value("AT")}});
  }
  // The one-row setup with line_spc.
  void line_spc(int n) {
    table::dbf_store::create(table::disk(), (year / "setup.dbf").string(),
                             data::layout({{"line_spc", 'N', 2}}), table::table_format::older);
    data::open(*s, "setup").append({{"line_spc", table::value(n)}});
  }
};

}  // namespace vemo::testing
