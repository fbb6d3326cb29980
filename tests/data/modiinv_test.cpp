#include "data/schema/modiinv.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "data/schema/update1.h"
#include "table/format/dbf.h"
#include "table/format/file.h"
#include "billing_folder.h"

namespace vemo::data {
namespace {

namespace fs = std::filesystem;
using table::value;

class modiinv_test : public testing::billing_folder {
 protected:
  value get(const std::string& table, const std::string& col) {
    auto& a = s.use(table, "probe");
    a.go_top();
    value v = a.eof() ? value() : a.get(col);
    s.close("probe");
    return v;
  }
  int width(const std::string& table, const std::string& col) { return width_of(s, table, col); }
};

TEST_F(modiinv_test, a_template_folder_climbs_the_levels_in_one_start_and_a_second_start_writes_nothing) {
  add_row("items", {{"item_code", "0001"}, {"item_desc", "SUGAR"}});
  add_row("actmst", {{"am_code", "0002"}, {"am_name", "RAM & CO"}, {"am_state", "DELHI"}});
  add_row("billmst", {{"im_vr", "G"}, {"im_num", 1}, {"im_ccode", "0002"}});
  modiinv(u);
  EXPECT_EQ(stored_level(s), 24);
  EXPECT_TRUE(fs::is_directory(root / "xlsfile"));
  for (const char* t : {"printset", "pursetup", "purmst", "purdata", "srmst", "srdata", "chlmst", "chldata",
                        "pomst", "podata", "saleret", "saletrn", "asset", "exppack", "bagretn", "stkin",
                        "stkindet", "somst", "sodata", "prmst", "prdata", "pt_it_rt"})
    EXPECT_TRUE(fs::exists(year / (std::string(t) + ".dbf"))) << t;
  for (const char* t : {"job_mst", "jobsetup", "gatein", "gateout", "milling"})
    EXPECT_FALSE(s.exists(t)) << t;
  EXPECT_EQ(get("billmst", "im_pos").text().substr(0, 9), "07-DELHI ");

  // The billing program runs the upgrade twice; a later start finds it all done.
  const auto before = files();
  modiinv(u);
  modiinv(u);
  const auto after = files();
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [path, bytes] : before) EXPECT_TRUE(after.at(path) == bytes) << path;
}

TEST_F(modiinv_test, every_column_of_every_level_is_there) {
  modiinv(u);
  for (const auto* b : schema_blocks())
    for (const auto& st : b->steps) {
      if (st.what != act::add && st.what != act::widen) continue;
      if (st.if_exists && !s.exists(st.table)) continue;
      SCOPED_TRACE(st.table + "." + st.c.c.name + " of level " + std::to_string(b->level));
      int w = width(st.table, st.c.c.name);
      // An add leaves a column found at another width (a copy may bring it).
      if (st.what == act::add)
        EXPECT_GT(w, 0);
      else
        EXPECT_GE(w, st.c.c.len);
    }
}

TEST_F(modiinv_test, printset_is_made_once_with_its_first_row) {
  modiinv(u);
  auto& p = s.use("printset");
  EXPECT_EQ(p.reccount(), 1u);
  p.go_top();
  // First values of the creation, of the levels, and those the levels overwrite.
  EXPECT_EQ(base::rtrim(p.get("footer3").text()),
            "3. 24% intt. P.A. will be charged if bill not paid within 15 days.");
  EXPECT_EQ(base::rtrim(p.get("trd_discnm").text()), "SCHEME");
  EXPECT_EQ(p.get("prn_dec").number().to_ll(), 2);
  EXPECT_EQ(p.get("def_list").number().to_ll(), 1);
  EXPECT_EQ(p.get("col_disc").text(), "N");  // "Y" at level 1, "N" with igst_ref
  EXPECT_EQ(base::rtrim(p.get("fst_copy").text()), "ORIGINAL FOR RECIPIENT");
  EXPECT_EQ(base::rtrim(p.get("trd_copy").text()), "TRIPLICATE FOR SUPPLIER.");
  EXPECT_EQ(p.get("eway").text(), "N");
  EXPECT_EQ(p.layout().width("bank_ac"), 80);  // wider than level 2's 65
  p.replace("footer1", "OWN TERMS");
  s.close_all();
  modiinv(u);
  EXPECT_EQ(base::rtrim(get("printset", "footer1").text()), "OWN TERMS");
}

TEST_F(modiinv_test, a_printset_made_late_gets_the_columns_of_the_levels_passed) {
  modiinv(u);
  const auto full = table::dbf_store::open(table::disk(), (year / "printset.dbf").string(), false)->layout();
  s.close_all();
  fs::remove(year / "printset.dbf");
  modiinv(u);
  auto& p = s.use("printset");
  EXPECT_EQ(p.layout().size(), full.size());
  for (const auto& f : full.fields()) EXPECT_EQ(p.layout().width(f.name), f.len) << f.name;
  p.go_top();
  EXPECT_EQ(p.get("stk_neg").text(), "Y");
  EXPECT_EQ(p.get("col_disc").text(), "N");
  EXPECT_EQ(base::rtrim(p.get("snd_copy").text()), "DUPLICATE FOR TRANSPORTER");
}

TEST_F(modiinv_test, packing_only_in_a_single_user_installation_and_only_when_rows_are_deleted) {
  add_row("vou_mst", {{"vm_type", "JV"}, {"vm_no", 1}});
  add_row("vou_mst", {{"vm_type", "JV"}, {"vm_no", 2}});
  auto& v = s.use("vou_mst");
  v.go(1);
  v.delete_row();
  s.close_all();
  for (bool lan : {true, false}) {
    SCOPED_TRACE(lan ? "lan" : "single user");
    auto& st = s.use("stamp");
    st.go_top();
    st.replace("lan", lan);
    s.close_all();
    modiinv(u);
    EXPECT_EQ(s.use("vou_mst").reccount(), lan ? 2u : 1u);
    s.close_all();
  }
  // Nothing deleted: the table is not rewritten.
  const auto before = files();
  modiinv(u);
  EXPECT_TRUE(files() == before);
}

TEST_F(modiinv_test, a_table_held_by_another_user_is_left_unpacked) {
  modiinv(u);
  add_row("mr_trn", {{"mrt_num", 1}});
  auto& m = s.use("mr_trn");
  m.go(1);
  m.delete_row();
  s.close_all();
  auto other = table::dbf_store::open(table::disk(), (year / "mr_trn.dbf").string(), false);
  EXPECT_NO_THROW(modiinv(u));
  other.reset();
  EXPECT_EQ(s.use("mr_trn").reccount(), 1u);
  s.close_all();
  modiinv(u);
  EXPECT_EQ(s.use("mr_trn").reccount(), 0u);
}

TEST_F(modiinv_test, counters_above_13_run_no_level_of_update1) {
  modiinv(u);
  auto& st = s.use("setup");
  st.go_top();
  st.replace("up_inv", 30);
  s.close_all();
  fs::remove(year / "saleret.dbf");  // newfile still makes what is missing
  modiinv(u);
  EXPECT_EQ(stored_level(s), 30);
  EXPECT_TRUE(s.exists("saleret"));
}

}  // namespace
}  // namespace vemo::data
