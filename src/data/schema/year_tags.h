#pragma once
// The index tags of the year folder's tables, defined once. Re-indexing builds them
// (upkeep/indexing.h); the template tables of the catalogue, and so every new year
// folder, are made with their plain form: the keys without the series, on the
// columns and tables the template has (catalogue.h).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "table/order.h"

namespace vemo::data {

// One tag of a year-folder table, as data.
struct tag_spec {
  std::string table;
  std::string tag;
  std::string key;                                                // xBase key expression
  std::string for_expr;                                           // optional condition
  enum class series { any, with, without } mul_sr = series::any;  // the series switch
  std::vector<std::string> needs;  // columns that must exist for the tag to be built
  std::string needs_file;          // a table of the year folder that must exist
};

// Every tag of the year folder's tables, in the order they are built.
const std::vector<tag_spec>& year_tags();

// The tags of `table` for a folder: the series switch `mul_sr` ("Y" or not), the
// table's columns and whether a table is present decide the optional ones.
std::vector<table::tag_def> tags_for(std::string_view table, bool mul_sr,
                                     const std::function<bool(std::string_view column)>& has_column,
                                     const std::function<bool(std::string_view table)>& present);

// The tags that only the template brings, on tables that re-indexing leaves alone:
// no table of these has a tag in year_tags().
const std::vector<tag_spec>& template_only_tags();

// The tags a template table is made with: tags_for() without the series switch,
// then its template_only_tags().
std::vector<table::tag_def> template_tags(
    std::string_view table, const std::function<bool(std::string_view column)>& has_column,
    const std::function<bool(std::string_view table)>& present);

}  // namespace vemo::data
