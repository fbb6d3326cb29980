#pragma once
// The tables of an installation: the program folder's tables and the empty tables
// of a year, with their base columns and index tags. The template folder and each
// new year folder are made from these definitions (installation.h).
#include <string>
#include <vector>

#include "table/field.h"
#include "table/order.h"

namespace vemo::data {

struct table_def {
  std::string name;  // bare name; "sysinfo.ini" carries its extension
  table::structure layout;
  std::vector<table::tag_def> tags;
  bool one_row = false;  // a settings table that holds its one row from the start
};

// Program folder: company, fin_year, sysinfo.ini, stamp.
const std::vector<table_def>& program_tables();
// The year folder's template tables, in catalogue order.
const std::vector<table_def>& year_tables();
// A definition by name (case-insensitive) from either list; nullptr when unknown.
const table_def* find_table(std::string_view name);

// Widths of the stored forms that need more room than their clear values.
inline constexpr int password_hash_width = 128;  // id_pass: an encoded salted hash
inline constexpr int protected_width = 120;      // an encrypted credential column

}  // namespace vemo::data
