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
  std::string v = a->eof() ? std::string() : base::alltrim(a->get(column).text());
  if (!at_eof) a->go(here);
  return v;
}

}  // namespace vemo::data
