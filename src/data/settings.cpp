#include "data/settings.h"

#include "base/text.h"

namespace vemo::data {

std::string setting(table::session& s, std::string_view table, std::string_view column) {
  table::area* a = s.find(table);
  if (!a && s.exists(table)) a = &s.use(table);
  if (!a || a->column(column) < 0) return {};
  const bool at_eof = a->eof();
  const uint32_t here = a->recno();
  a->go_top();
  std::string v;
  if (!a->eof()) {
    // A number switch (printset's bartype) reads as its digits.
    const table::value x = a->get(column);
    v = x.type() == table::value::kind::number ? x.number().normalized().str()
                                               : base::alltrim(x.text());
  }
  if (!at_eof) a->go(here);
  return v;
}

}  // namespace vemo::data
