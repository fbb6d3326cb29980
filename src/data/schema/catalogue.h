#pragma once
// The tables of an installation: the program folder's tables and the empty tables
// of a year, with their base columns and index tags. The template folder and each
// new year folder are made from these definitions (installation.h). A year table's
// tags are taken from year_tags.h: those re-indexing builds on its columns, without
// the series.
#include <string>
#include <vector>

#include "data/schema/schema.h"
#include "table/area.h"
#include "table/field.h"
#include "table/order.h"

namespace vemo::data {

struct table_def {
  std::string name;  // bare name; "sysinfo.ini" carries its extension
  table::structure layout;
  std::vector<table::tag_def> tags;
  bool one_row = false;  // a settings table that holds its one row from the start
  std::vector<table::changes> rows = {};  // rows the table starts with
};

// Program folder: company, fin_year, sysinfo.ini, stamp.
const std::vector<table_def>& program_tables();
// The year folder's template tables, in catalogue order.
const std::vector<table_def>& year_tables();
// A definition by name (case-insensitive) from either list; nullptr when unknown.
const table_def* find_table(std::string_view name);

// Master columns whose first width was short of the values they must hold: both
// sides' upgrades widen a year's columns to these (a wider column stays).
struct width_mend {
  std::string table;
  column c;
};
const std::vector<width_mend>& master_widths();

// The payment and credit columns of vat15 that the quarter information and the
// quarterly return keep (challans, banks, branch codes, notional and monthly
// credits); the template has them and the accounting upgrade adds them.
std::vector<column> vat15_payment_columns();

// The annual return's figures kept in vat20 (the template has them; the upgrade
// adds them to older years, keeping their rows).
std::vector<column> vat20_figure_columns();

// The columns of challan as re-indexing creates it (the accounting side's upgrade
// adds surchg later).
std::vector<column> challan_columns();

// The cash account every new company starts with: org_cc names it.
inline constexpr std::string_view cash_account_code = "0001";
inline constexpr std::string_view cash_account_name = "CASH IN HAND";

// Widths of the stored forms that need more room than their clear values.
inline constexpr int password_hash_width = 128;  // id_pass: an encoded salted hash
inline constexpr int protected_width = 120;      // an encrypted credential column

}  // namespace vemo::data
