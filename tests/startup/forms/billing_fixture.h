#pragma once
// A company year ready for the billing front end: an installed program folder,
// the year folder ABC\2024\ copied from the installation's template (every table
// and column the upgrades make), the context of the chosen year, and a registry of
// the billing forms with test doubles that record what each opened form was given.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "forms_folder.h"
#include "base/text.h"
#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "data/schema/schema.h"
#include "platform/credentials.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/program.h"
#include "platform/forms/registry.h"
#include "runtime/scripted_messages.h"
#include "startup/billing/forms/billing.h"
#include "startup/names.h"
#include "support/template_year.h"
#include "table/alter.h"
#include "table/format/dbf.h"

namespace vemo::startup::testing {

// What a test double saw when it was opened.
struct opened {
  std::string name;
  std::vector<std::string> args;
  std::vector<std::string> aliases;          // open areas, sorted
  std::map<std::string, std::string> order;  // alias -> order in force
  std::map<std::string, bool> at_end;        // alias -> on its last visible row
  std::string selected;
};

class billing_test : public forms_folder_test {
 protected:
  billing_test() {
    vemo::testing::copy_template_year(root / "ABC" / "2024");
    s->set_path("ABC\\2024\\");
    company_year();
    ctx.year.org_end = ctx.year.org_tdt;
  }
  // The context of the chosen year and the billing program's names.
  void company_year() {
    ctx.company.org_name = "ALPHA TRADERS";
    ctx.company.org_code = "ABC";
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_path = "ABC\\2024\\";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = base::date(2025, 3, 31);
    ctx.company.org_gstin = "03AAPFU0939F1ZV";
    ctx.company.org_tin = "03561234567";
    ctx.company.org_stk = "Y";
    ctx.company.org_ph1 = "0161-2345678";
    ctx.company.org_ph2 = "98140 12345";
    ctx.company.org_auth = "R. SHAH";
    ctx.company.org_status = "PARTNER";
    ctx.user.user_name = "ADMINISTRATOR       ";
    register_startup(platform::program_kind::billing);
    prog.forms().add_routine("modiinv", [this](platform::program&, QWidget*) { ++modiinv_runs; });
  }
  // A year-folder table with these columns.
  void make(const std::string& name, const std::vector<data::column>& cols) {
    auto path = (root / "ABC" / "2024" / (name + ".dbf")).string();
    table::create_table(path, data::layout(cols), table::table_format::older);
  }

  // Test doubles: each name records what it was given and opens nothing.
  void doubles(std::initializer_list<const char*> list) {
    for (const char* n : list) {
      std::string name(n);
      if (name == names::cdnote.text)  // the one of them that takes an argument
        prog.forms().add_routine(names::cdnote,
                                 [this](platform::program&, QWidget*, const std::string& kind) {
                                   note("cdnote", {kind});
                                 });
      else
        prog.forms().add_routine(name,
                                 [this, name](platform::program&, QWidget*) { note(name, {}); });
    }
  }
  void note(const std::string& name, std::vector<std::string> args) {
    opened o{name, std::move(args), {}, {}, {}, {}};
    for (const char* alias : known)
      if (table::area* ar = s->find(alias)) {
        o.aliases.push_back(alias);
        o.order[alias] = ar->current_order() ? ar->current_order()->name() : "";
        bool end = ar->eof();
        if (!end) {
          uint32_t here = ar->recno();
          ar->skip();
          end = ar->eof();
          ar->go(here);
        }
        o.at_end[alias] = end;
      }
    table::area* cur = s->current_or_none();
    if (cur) o.selected = cur->alias();
    seen.push_back(o);
  }
  const opened& last(const std::string& name) const {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
      if (it->name == name) return *it;
    throw std::runtime_error(name + " was not opened");
  }
  bool was_opened(const std::string& name) const {
    return std::any_of(seen.begin(), seen.end(), [&](const opened& o) { return o.name == name; });
  }

  static constexpr const char* known[] = {
      "actmst",  "billmst", "rec_mst", "rec_det",  "items",   "mr_trn",   "stkin",  "stkindet",
      "grp_mst", "purmst",  "prmst",   "printset", "tmplist", "tmpstk",   "stk",    "saleret",
      "vou_trn", "vou_mst", "stdnar",  "qctmp",    "agtmst",  "cd_note",  "tmptrn", "vatsetup",
      "setup",   "tdsdep",  "it_dep",  "billdata", "gp_mast", "lgr_type", "stamp"};

  billing b{sv, {}};
  int modiinv_runs = 0;
  std::vector<opened> seen;
};

}  // namespace vemo::startup::testing
