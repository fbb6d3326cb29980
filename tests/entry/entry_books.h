#pragma once
// The books of the posting tests with the tables voucher entry reads besides:
// tax rows (with the columns the upgrades add), service tax and narrations.
#include "../ledger/books.h"

namespace vemo::testing {

inline void make_entry_tables(const fsys::path& year) {
  for (const book_table& t :
       {book_table{
            "vatsetup",
            {{"sur_per", 'N', 5, 2}, {"sur_ac", 'C', 4}, {"ro_vat", 'C', 1}, {"ro_sur", 'C', 1}},
            {},
            true},
        book_table{"ser_tax", {}, {}, true}, book_table{"stdnar", {}, {}, true}})
    make_book_table(year, t);
}

}  // namespace vemo::testing
