#include "data/schema/year_tags.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/paths.h"
#include "base/text.h"
#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "data/upkeep/indexing.h"
#include "support/temp_folder.h"
#include "table/session.h"

namespace vemo::data {
namespace {

// A tag as the index file holds it.
std::string shown(const table::tag_def& t) {
  return t.name + " | " + t.key + " | FOR " + t.for_expr + (t.unique ? " | UNIQUE" : "") +
         (t.descending ? " | DESCENDING" : "");
}

std::vector<std::string> shown(const std::vector<table::tag_def>& tags) {
  std::vector<std::string> out;
  for (const auto& t : tags) out.push_back(shown(t));
  return out;
}

bool catalogued(std::string_view name) {
  for (const auto& d : year_tables())
    if (base::upper(d.name) == base::upper(name)) return true;
  return false;
}

// The one definition: every template table has the tags that re-indexing builds on
// a folder without the series switch, on the template's columns and tables, in the
// same order, then only the tags that the template alone brings.
TEST(year_tags, the_template_tables_have_the_reindexing_tags_in_their_order) {
  size_t with_tags = 0;
  for (const auto& d : year_tables()) {
    SCOPED_TRACE(d.name);
    std::vector<std::string> want = shown(tags_for(
        d.name, false, [&](std::string_view c) { return d.layout.width(c) != 0; }, catalogued));
    for (const auto& sp : template_only_tags())
      if (base::upper(sp.table) == base::upper(d.name))
        want.push_back(shown(table::tag_def{sp.tag, sp.key, sp.for_expr}));
    EXPECT_EQ(shown(d.tags), want);
    with_tags += !d.tags.empty();
  }
  EXPECT_GE(with_tags, 25u);  // the list is not empty by accident
}

// What the template alone brings is only on tables that re-indexing builds nothing
// for, whatever their columns, files and switch.
TEST(year_tags, template_only_tags_are_on_tables_without_reindexing_tags) {
  std::set<std::string> reindexed;
  for (const auto& sp : year_tags()) reindexed.insert(base::upper(sp.table));
  ASSERT_FALSE(template_only_tags().empty());
  for (const auto& sp : template_only_tags()) {
    SCOPED_TRACE(sp.table + " " + sp.tag);
    EXPECT_TRUE(catalogued(sp.table));
    EXPECT_EQ(reindexed.count(base::upper(sp.table)), 0u);
    for (bool sr : {false, true})
      EXPECT_TRUE(tags_for(
                      sp.table, sr, [](std::string_view) { return true; },
                      [](std::string_view) { return true; })
                      .empty());
  }
}

std::vector<std::string> tags_on_disk(table::session& s, const std::string& name) {
  std::vector<std::string> out;
  table::area& a = use_indexed(s, name, "probe");
  for (const auto& o : a.orders()) out.push_back(shown(o->def()));
  s.close("probe");
  return out;
}

// The index files of tables made from the catalogue hold what re-indexing then
// builds into them, tag for tag and in order; it builds them for every table it has
// tags for, also where the index file is gone.
TEST(year_tags, the_template_tables_keep_their_tags_through_reindexing) {
  const std::filesystem::path program = testing::fresh_folder("year_tags");
  const std::filesystem::path year = program / "ABC" / "2024";
  create_tables(year, year_tables(), table::table_format::older);
  {
    table::session s(program.string());
    s.set_path("ABC/2024");
    std::vector<std::vector<std::string>> made;
    for (const auto& d : year_tables()) made.push_back(tags_on_disk(s, d.name));
    s.close_all();
    for (const auto& sp : year_tags())
      if (auto cdx = base::find_file(year, sp.table + ".cdx")) std::filesystem::remove(*cdx);
    indexing(s);
    for (size_t i = 0; i < year_tables().size(); ++i) {
      const auto& d = year_tables()[i];
      SCOPED_TRACE(d.name);
      EXPECT_EQ(made[i].size(), d.tags.size());
      EXPECT_EQ(tags_on_disk(s, d.name), made[i]);
    }
    s.close_all();
  }
  std::error_code ec;
  std::filesystem::remove_all(program, ec);
}

}  // namespace
}  // namespace vemo::data
