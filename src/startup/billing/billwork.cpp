#include "startup/billing/billwork.h"

#include "base/text.h"
#include "data/schema/catalogue.h"
#include "table/value.h"

namespace vemo::startup::work {

table::area& open(table::session& s, std::string_view name) {
  if (s.used(name)) return s.select(name);
  return s.use(name);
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
      {"PRMST", {"imvrnum", "im_vr+STR(im_num,12)"}},
      {"SALERET", {"imvrnum", "im_vr+STR(im_num,5)"}},
      {"SRMST", {"imvrnum", "im_vr+STR(im_num,5)"}},
  };
  return tags;
}

}  // namespace

void set_order(table::area& a, std::string_view tag) {
  if (!a.find_order(tag)) {
    const data::table_def* def = data::find_table(a.alias());
    const table::tag_def* found = nullptr;
    if (def)
      for (const auto& t : def->tags)
        if (base::upper(t.name) == base::upper(tag)) found = &t;
    for (const auto& [table, t] : document_tags())
      if (!found && table == base::upper(a.alias()) && base::upper(t.name) == base::upper(tag))
        found = &t;
    if (!found)
      throw table::table_error("Index tag " + std::string(tag) + " not found in " + a.alias());
    a.add_order(*found);
  }
  a.set_order(tag);
}

table::area& open_in_order(table::session& s, std::string_view name, std::string_view tag) {
  table::area& a = open(s, name);
  set_order(a, tag);
  return a;
}

table::area& open_at_end(table::session& s, std::string_view name) {
  table::area& a = open(s, name);
  a.go_bottom();
  return a;
}

table::area& cursor(table::session& s, std::string_view alias,
                    const std::vector<data::column>& cols, const std::vector<std::string>& tags) {
  table::area& c = s.create_cursor(alias, data::layout(cols));
  for (const auto& t : tags) {
    table::tag_def d;
    d.name = t;
    d.key = t;
    c.add_order(d);
  }
  if (!tags.empty()) c.set_order(tags.back());
  return c;
}

std::string search_key(std::string_view name) {
  std::string out;
  for (char ch : base::alltrim(name))
    if (ch != ' ' && ch != '.' && ch != '&' && ch != '\\' && ch != '/') out += ch;
  return out;
}

void fill_search_keys(table::session& s, std::string_view table, std::string_view key_col,
                      std::string_view name_col) {
  table::area& a = open(s, table);
  if (a.column(key_col) >= 0) {
    a.set_order("");
    a.scan([&](table::area& r) {
      if (base::alltrim(r.get(key_col).text()).empty())
        r.replace(key_col, table::value(search_key(r.get(name_col).text())));
    });
  }
  s.close(table);
}

}  // namespace vemo::startup::work
