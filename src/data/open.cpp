#include "data/open.h"

#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "data/schema/catalogue.h"

namespace vemo::data {

table::area& open(table::session& s, std::string_view name, std::string_view alias) {
  const std::string_view key = alias.empty() ? name : alias;
  if (s.used(key)) return s.select(key);
  return s.use(name, alias);
}

table::area* open_if_exists(table::session& s, std::string_view name, std::string_view alias) {
  const std::string_view key = alias.empty() ? name : alias;
  if (s.used(key)) return &s.select(key);
  if (!s.exists(name)) return nullptr;
  return &s.use(name, alias);
}

void open_all(table::session& s, const std::vector<std::string>& names) {
  for (const auto& n : names) open(s, n);
}

namespace {

// Tags of the tables that the start upgrade makes, which the catalogue of the
// template tables does not hold: the orders the menus name.
const std::vector<std::pair<std::string, table::tag_def>>& document_tags() {
  static const std::vector<std::pair<std::string, table::tag_def>> tags = {
      {"STKIN", {"stknum", "STR(stk_num,6)"}},
      {"STKISS", {"stknum", "STR(stk_num,6)"}},
      {"PURMST", {"imvrnum", "im_vr+STR(im_num,12)"}},
      {"PURMST", {"impno", "STR(im_pno,5)"}},
      {"PURMST", {"imccode", "im_ccode"}},
      {"PURDATA", {"idccdt", "id_ccode+DTOS(id_date)"}},
      {"PRMST", {"imvrnum", "im_vr+STR(im_num,12)"}},
      {"SALERET", {"imvrnum", "im_vr+STR(im_num,5)"}},
      {"SALETRN", {"idvrnum", "id_vr+STR(id_num,5)"}},
      {"SALERET", {"imccode", "im_ccode"}},
      {"SRMST", {"imvrnum", "im_vr+STR(im_num,5)"}},
  };
  return tags;
}

const table::tag_def* catalogue_tag(std::string_view table_name, std::string_view tag) {
  const std::string t = base::upper(table_name), want = base::upper(tag);
  if (const table_def* def = find_table(t))
    for (const auto& d : def->tags)
      if (base::upper(d.name) == want) return &d;
  for (const auto& [name, d] : document_tags())
    if (name == t && base::upper(d.name) == want) return &d;
  return nullptr;
}

}  // namespace

void set_order(table::area& a, std::string_view tag) {
  if (!a.find_order(tag)) {
    const table::tag_def* d = catalogue_tag(a.data().name(), tag);
    if (!d)
      throw table::table_error("Index tag " + std::string(tag) + " not found in " + a.alias());
    a.add_order(*d);
  }
  a.set_order(tag);
}

}  // namespace vemo::data
