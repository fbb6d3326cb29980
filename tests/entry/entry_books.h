#pragma once
// The books of the posting tests with the tables voucher entry reads besides:
// tax rows (with the columns the upgrades add), service tax and narrations.
#include "../ledger/books.h"

namespace vemo::testing {

inline void make_entry_tables(const fsys::path& year) {
  struct more {
    const char* name;
    std::vector<data::column> extra;
  };
  for (const more& m :
       {more{"vatsetup",
             {{"sur_per", 'N', 5, 2}, {"sur_ac", 'C', 4}, {"ro_vat", 'C', 1}, {"ro_sur", 'C', 1}}},
        more{"ser_tax", {}}, more{"stdnar", {}}}) {
    const data::table_def* def = data::find_table(m.name);
    table::structure l = def->layout;
    for (const auto& c : m.extra) l.add(c.name, c.type, c.len, c.dec);
    const std::string path = (year / (std::string(m.name) + ".dbf")).string();
    table::dbf_store::create(table::disk(), path, l, table::table_format::older);
    data::rebuild_tags(table::disk(), path, def->tags);
  }
}

}  // namespace vemo::testing
