#pragma once
// The year folder of the balance lists: the cash books' folder (actmst with
// act_name, vou_trn with acdtn) and a few accounts with their towns and states.
#include <string>
#include <vector>

#include "../cash_folder.h"
#include "data/open.h"
#include "support/template_cache.h"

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
  // The template's setup (its one row) with line_spc set.
  void line_spc(int n) {
    std::filesystem::copy_file(top_template() / data::template_folder / "setup.dbf",
                               year / "setup.dbf",
                               std::filesystem::copy_options::overwrite_existing);
    table::area& a = data::open(*s, "setup");
    a.go_top();
    a.replace({{"line_spc", table::value(n)}});
  }
};

}  // namespace vemo::testing
