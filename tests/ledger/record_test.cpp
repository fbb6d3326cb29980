// The stored voucher leg: the columns voucher entry writes at least at their entry
// widths, in new years (the catalogue) and in years made before (the schema step).
#include <gtest/gtest.h>

#include "books.h"
#include "data/schema/modiinv.h"

namespace vemo::ledger {
namespace {

using namespace vemo::testing;

// The type must match the column's exactly, while the length is a lower bound, so a table may hold
// a column wider than its entry.
struct width {
  const char* column;
  char type;
  int len;
};

const width entry_widths[] = {
    {"vou_desc", 'C', 72},   {"vou_tct", 'C', 1},     {"vou_sptag", 'C', 2},
    {"vou_abc", 'C', 1},     {"vou_bno", 'C', 10},    {"vou_scode", 'C', 4},
    {"vou_supp", 'C', 4},    {"vou_fdt", 'D', 8},     {"vou_user", 'C', 20},
    {"vou_cleaon", 'D', 8},  {"vou_bdt", 'D', 8},     {"vou_tpt", 'C', 25},
    {"vou_grno", 'C', 20},   {"vou_grdt", 'D', 8},    {"vou_desgd", 'C', 25},
    {"vou_qty", 'N', 10},    {"sale_form", 'C', 20},  {"vou_vat36", 'C', 10},
    {"vou_frtamt", 'N', 10}, {"vou_sertax", 'C', 1},  {"tdsdedpty", 'C', 4},
    {"vou_tdson", 'N', 12},  {"vou_tdsrt", 'N', 5},   {"vou_tdsamt", 'N', 10},
    {"vou_edurt", 'N', 5},   {"vou_eduamt", 'N', 10}, {"vou_serrt", 'N', 5},
    {"vou_seramt", 'N', 10}, {"vou_tdsbk", 'C', 30},  {"vou_tdsbkc", 'C', 10},
    {"vou_tdsdt", 'D', 8},   {"vou_tdschl", 'C', 10}, {"vou_cdtype", 'C', 1},
    {"vou_cdnum", 'N', 5},   {"vou_ref", 'C', 1},     {"vou_rno", 'N', 5},
    {"vou_ano", 'N', 1},     {"vou_amt", 'N', 12},    {"vou_no", 'N', 6},
    {"vou_acode", 'C', 4}};

// Checks the catalogue's layout alone, with no table on disk. A missing column shows as a negative
// position, and the ASSERT ends the test there, before that position is cast to an unsigned index.
TEST(voucher_record, a_new_year_holds_every_entry_column) {
  const table::structure& l = data::find_table("vou_trn")->layout;
  for (const width& w : entry_widths) {
    const int at = l.find(w.column);
    ASSERT_GE(at, 0) << w.column;
    EXPECT_EQ(l[static_cast<size_t>(at)].type, w.type) << w.column;
    EXPECT_GE(l[static_cast<size_t>(at)].len, w.len) << w.column;
  }
}

// Puts a small vou_trn of the older format in the year folder, stores one row through a session,
// runs the level 24 steps on it and then reads structure and row back.
TEST(voucher_record, an_older_year_gets_the_wider_narration_and_the_missing_columns) {
  books_folder b("ledger_record");
  table::structure old;
  old.add("vou_date", 'D', 8);
  old.add("vou_acode", 'C', 4);
  // Narrower than the 72 that entry needs, as vou_pos at 25 is below the 30 checked at the end.
  // Columns such as tdsdedpty and vou_ano are left out so that the steps have to add them.
  old.add("vou_desc", 'C', 60);
  old.add("vou_pos", 'C', 25);
  const std::string path = (b.year / "vou_trn.dbf").string();
  table::disk().remove(path);
  // The index goes with the table, since its tags belong to the structure being replaced.
  table::disk().remove((b.year / "vou_trn.cdx").string());
  table::dbf_store::create(table::disk(), path, old, table::table_format::older);
  auto s = b.session();
  // Exactly 60 characters fill the old column to its end, so a step that cut or shifted the text
  // would show in the comparison.
  const std::string narration(60, 'n');
  b.rows(*s, "vou_trn", {{{"vou_acode", value("0100")}, {"vou_desc", value(narration)}}});

  runtime::context ctx;
  ctx.year.org_path = "ABC\\2024\\";
  data::upgrade u{*s, ctx, {}};
  int steps = 0;
  // Only steps for vou_trn run, so the other tables of the folder stay as they are.
  for (const data::level_block* blk : data::ladder_blocks())
    if (blk->level == 24)
      for (const data::step& st : blk->steps)
        if (st.table == "vou_trn") {
          data::run_step(u, st);
          ++steps;
        }
  // Without this count, a ladder with no matching step would show only as wrong widths further
  // down.
  EXPECT_GE(steps, 3);
  // The areas are closed first so that the checks read the table as reopened, not through an area
  // opened before the steps.
  s->close_all();
  auto& a = s->use("vou_trn");
  EXPECT_EQ(a.layout().width("vou_desc"), 72);
  EXPECT_EQ(a.layout().width("vou_pos"), 30);
  EXPECT_EQ(a.layout().width("tdsdedpty"), 4);
  EXPECT_GT(a.layout().width("vou_ano"), 0);
  a.go_top();
  // The widened column pads the 60 characters with 12 blanks, hence the trim. The account code
  // still fills its 4 characters and needs none.
  EXPECT_EQ(base::rtrim(a.get("vou_desc").text()), narration);
  EXPECT_EQ(a.get("vou_acode").text(), "0100");
}

}  // namespace
}  // namespace vemo::ledger
