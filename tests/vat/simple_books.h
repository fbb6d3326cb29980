#pragma once
// The books of the simple tax-free sale: the VAT books with the "Last Bal."
// column and the sale type RTF (sale 0200, cartage 0205, round-off 0206).
#include <string>

#include "data/schema/schema.h"
#include "vat_books.h"

namespace vemo::testing {

struct rtf_books : vat_books {
  explicit rtf_books(const std::string& prefix) : vat_books(prefix) {
    auto s = session();
    s->close_all();
    rows(*s, "invsetup",
         {{{"sl_code", value("RTF")},
           {"sale_ac", value("0200")},
           {"d_code", value("0205")},
           {"r_code", value("0206")}}});
    s->close_all();
  }
};

}  // namespace vemo::testing
