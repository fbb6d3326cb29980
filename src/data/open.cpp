/*
 * Reaches table areas through the session and puts them in an index order, even one their index
 * does not hold yet. The open functions look for the alias first, so callers that pass the same
 * name share one area and its place in the rows. set_order asks the area, then catalogue_tag, then
 * reindexing_tag, and adds the first definition it gets before ordering by it.
 */
#include "data/open.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "data/schema/catalogue.h"
#include "data/schema/year_tags.h"

namespace vemo::data {

table::area& open(table::session& s, std::string_view name, std::string_view alias) {
  // The same table under a second alias is a separate area.
  const std::string_view key = alias.empty() ? name : alias;
  if (s.used(key)) return s.select(key);
  return s.use(name, alias);
}

table::area* open_if_exists(table::session& s, std::string_view name, std::string_view alias) {
  const std::string_view key = alias.empty() ? name : alias;
  if (s.used(key)) return &s.select(key);
  // Asked before use(), which throws for a missing table; leaving here selects nothing, so the
  // caller's selected area stays as it was.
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
  // Table names must be written in upper case here: catalogue_tag compares them as they stand with
  // an upper-cased name, and only the tag is folded on both sides.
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

// A tag that re-indexing builds on the table (a year copied from the template has
// some of them only after its first re-indexing): one whose key does not depend
// on the series switch.
std::optional<table::tag_def> reindexing_tag(table::area& a, std::string_view tag) {
  const auto has = [&a](std::string_view c) { return a.layout().find(c) >= 0; };
  const auto any = [](std::string_view) { return true; };
  const std::string want = base::upper(tag);
  const auto named = [&want](const std::vector<table::tag_def>& ds) -> const table::tag_def* {
    for (const auto& d : ds)
      if (base::upper(d.name) == want) return &d;
    return nullptr;
  };
  const auto plain = tags_for(a.data().name(), false, has, any);
  const auto series = tags_for(a.data().name(), true, has, any);
  const table::tag_def* p = named(plain);
  const table::tag_def* q = named(series);
  // The switch's setting is not known here, so a tag is taken only when both settings give the
  // same key and filter. One that exists under a single setting, or differs, yields nothing and
  // set_order throws.
  if (!p || !q || p->key != q->key || p->for_expr != q->for_expr) return std::nullopt;
  return *p;
}

}  // namespace

void set_order(table::area& a, std::string_view tag) {
  if (!a.find_order(tag)) {
    if (const table::tag_def* d = catalogue_tag(a.data().name(), tag))
      a.add_order(*d);
    else if (const auto r = reindexing_tag(a, tag))
      a.add_order(*r);
    else
      throw table::table_error("Index tag " + std::string(tag) + " not found in " + a.alias());
  }
  a.set_order(tag);
}

}  // namespace vemo::data
