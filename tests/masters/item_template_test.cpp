// The item columns of the installed template: every column the item record
// names, at the width the template or the schema levels give it.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "base/paths.h"
#include "data/schema/installation.h"
#include "support/temp_folder.h"
#include "table/session.h"

namespace vemo::masters {
namespace {

namespace fs = std::filesystem;

// Installs the template into an empty folder and opens the resulting tables through a session, so
// the columns are read from the files on disk and not from the schema in memory.
TEST(item_template, holds_every_item_column_at_its_width) {
  const fs::path root = testing::fresh_folder("vemo_item_template");
  base::set_drive_root(root);
  data::install(root, "$stored$", data::template_level::top);
  table::session s(root.string());
  // Tables are looked up in the data folder below the session root, which is why use("items")
  // needs no path.
  s.set_path("data\\");
  table::area& items = s.use("items");
  // Name, type, width and decimals. A width of 0 means that only presence and type are checked, as
  // for item_desc; item_code with 4 is compared in full.
  const std::tuple<const char*, char, int, int> cols[] = {
      {"item_code", 'C', 4, 0},   {"item_desc", 'C', 0, 0},   {"desc_new", 'C', 80, 0},
      {"item_short", 'C', 25, 0}, {"item_grpcd", 'C', 4, 0},  {"item_grpnm", 'C', 0, 0},
      {"item_unit", 'C', 0, 0},   {"item_rate", 'N', 11, 4},  {"item_rate2", 'N', 12, 3},
      {"item_rate3", 'N', 12, 3}, {"item_rate4", 'N', 12, 3}, {"item_rate5", 'N', 12, 3},
      {"item_mrp", 'N', 10, 2},   {"item_disc", 'N', 5, 2},   {"item_disyn", 'C', 1, 0},
      {"item_td", 'N', 5, 2},     {"item_cd", 'N', 5, 2},     {"item_pack", 'N', 10, 3},
      {"pack_rate", 'C', 1, 0},   {"item_pf", 'N', 6, 3},     {"item_wgt", 'N', 10, 3},
      {"item_size", 'C', 0, 0},   {"item_mm1", 'N', 6, 2},    {"item_mm2", 'N', 6, 2},
      {"item_tax", 'N', 5, 2},    {"hsn", 'C', 10, 0},        {"sgst", 'N', 6, 3},
      {"cgst", 'N', 6, 3},        {"igst", 'N', 5, 2},        {"adl_tax", 'N', 6, 2},
      {"osgst", 'N', 6, 3},       {"ocgst", 'N', 6, 3},       {"oigst", 'N', 5, 2},
      {"oadl_tax", 'N', 6, 2},    {"extcess", 'C', 1, 0},     {"cess_mts", 'N', 10, 2},
      {"cess_m", 'N', 10, 2},     {"item_oqty", 'N', 12, 3},  {"item_opval", 'N', 12, 2},
      {"item_min", 'N', 10, 3},   {"showstk", 'C', 1, 0},     {"item_add", 'N', 0, 0},
      {"item_sale", 'N', 0, 0},   {"item_fsale", 'N', 10, 2}, {"item_cls", 'N', 0, 0},
      {"item_hide", 'C', 1, 0},   {"it_sel", 'C', 1, 0},      {"item_rem", 'C', 60, 0},
      {"item_auth", 'C', 60, 0},  {"item_fcur", 'N', 10, 2},  {"item_ftype", 'C', 1, 0},
      {"item_crop", 'C', 30, 0},  {"item_dise", 'C', 30, 0},  {"item_impby", 'C', 50, 0},
      {"item_mktby", 'C', 50, 0}, {"item_comcd", 'C', 6, 0},  {"item_comnm", 'C', 50, 0},
      {"exl_col", 'C', 2, 0},     {"item_type", 'C', 1, 0}};
  for (auto [name, type, len, dec] : cols) {
    const int c = items.column(name);
    EXPECT_GE(c, 0) << name;
    // column gives a negative number for a missing name. Cast to size_t that would index far
    // outside the layout, so the row is skipped; the failure is already recorded and the remaining
    // columns are still checked.
    if (c < 0) continue;
    const table::field& f = items.layout()[static_cast<size_t>(c)];
    EXPECT_EQ(f.type, type) << name;
    // Decimals are skipped along with the width, so item_add, item_sale and item_cls, which have 0
    // here, get their own check below.
    if (len) {
      EXPECT_EQ(f.len, len) << name;
      EXPECT_EQ(f.dec, dec) << name;
    }
  }
  // The stock totals hold three decimals.
  for (const char* n : {"item_add", "item_sale", "item_cls"})
    EXPECT_EQ(items.layout()[static_cast<size_t>(items.column(n))].dec, 3) << n;
  table::area& hsn = s.use("hsn_sac");
  EXPECT_GE(hsn.column("hsn_code"), 0);
  EXPECT_GE(hsn.column("hsn_item"), 0);
  // The tables are closed before the folder goes, because Windows does not delete files that are
  // still open.
  s.close_all();
  fs::remove_all(root);
}

}  // namespace
}  // namespace vemo::masters
