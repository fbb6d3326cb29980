/*
 * Exercises modiinv on a year folder that climbs from level 0 to 24 and on folders that have
 * already climbed. Repeated starts are checked by comparing the files' bytes before and after. The
 * column steps are held against a list in schema_levels.tsv: expected_steps reads it, while
 * step_name and first_value turn the steps of schema_blocks into the same text, so a changed step
 * needs a matching change in that list. Further tests cover printset, the packing of deleted rows
 * and a counter above the top level.
 */
#include "data/schema/modiinv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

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
    // An empty table gives a null value instead of a read past the end. The value is held in v,
    // since closing the alias ends the area.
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
  // Derived from the state of account 0002, which the bill names as its customer; the ninth
  // character, a blank, shows that the text ends after DELHI.
  EXPECT_EQ(get("billmst", "im_pos").text().substr(0, 9), "07-DELHI ");

  // The billing program runs the upgrade twice; a later start finds it all done.
  const auto before = files();
  modiinv(u);
  modiinv(u);
  const auto after = files();
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [path, bytes] : before) EXPECT_TRUE(after.at(path) == bytes) << path;
}

// The column steps of every level, kept as data (schema_levels.tsv): level, table,
// column, type, width, decimals, the step's kind and the first value it writes.
struct expected_step {
  int level;
  std::string table, column;
  char type;
  int len, dec;
  std::string step, first;
  // Upper case makes the list and the code match whatever case each uses. The level is part of the
  // key, so steps on one column at several levels stay apart.
  std::string key() const {
    return std::to_string(level) + " " + base::upper(table) + "." + base::upper(column);
  }
  std::string text() const {
    return std::string(1, type) + "(" + std::to_string(len) + "," + std::to_string(dec) + ") " + step +
           " [" + first + "]";
  }
};

// A list that cannot be opened yields an empty vector and no error here; the size check in the
// test catches it.
std::vector<expected_step> expected_steps() {
  std::ifstream in(std::string(VEMO_SOURCE_DIR) + "/tests/data/schema_levels.tsv");
  std::vector<expected_step> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    size_t at = 0;
    // Splits at tabs and keeps empty fields; the push after the loop adds the text behind the last
    // tab even if it is empty, so a step without a first value still has eight fields.
    for (size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
      f.push_back(line.substr(at, tab - at));
    f.push_back(line.substr(at));
    if (f.size() != 8) {
      ADD_FAILURE() << "bad line: " << line;
      continue;
    }
    out.push_back({std::stoi(f[0]), f[1], f[2], f[3][0], std::stoi(f[4]), std::stoi(f[5]), f[6], f[7]});
  }
  return out;
}

// Returns an empty name for other kinds of step, and the comparison skips those. A new kind of
// column step has to be named here, or the code's side will lack it. An old width is part of the
// name, so a different one is a mismatch.
std::string step_name(const step& st) {
  switch (st.what) {
    case act::add: return "add";
    case act::widen: return "widen";
    case act::widen_present: return "widen_present";
    case act::decimals: return "decimals";
    case act::change: return "change " + std::to_string(st.old_width);
    case act::add_or_change: return "add_or_change " + std::to_string(st.old_width);
    default: return "";
  }
}

// A star marks a value written to every row, as in *N; a null initial gives an empty text whatever
// where says.
std::string first_value(const col& c) {
  if (c.initial.is_null()) return "";
  std::string v = c.initial.type() == value::kind::number ? c.initial.number().str() : c.initial.text();
  return (c.where == fill::every_row ? "*" : "") + v;
}

TEST_F(modiinv_test, every_column_step_of_every_level_is_as_expected) {
  const auto want = expected_steps();
  ASSERT_GT(want.size(), 900u);
  // A multimap, so that two steps of the code with the same level and column are both kept; one
  // left unmatched is reported at the end.
  std::multimap<std::string, std::string> code;
  for (const auto* b : schema_blocks())
    for (const auto& st : b->steps) {
      if (step_name(st).empty()) continue;
      const auto& c = st.c.c;
      // Date, memo and logical widths are fixed by the type, so they replace the definition's len
      // before the comparison.
      const int len = c.type == 'D' ? 8 : c.type == 'M' ? 10 : c.type == 'L' ? 1 : c.len;
      code.emplace(expected_step{b->level, st.table, c.name, c.type, len, c.dec, "", ""}.key(),
                   expected_step{0, "", "", c.type, len, c.dec, step_name(st), first_value(st.c)}.text());
    }
  // Every expected step is in the code once, as written; the code has no other.
  for (const auto& w : want) {
    if (w.step == "routine") continue;  // a column that a fill routine adds with another
    auto it = code.find(w.key());
    if (it == code.end()) {
      ADD_FAILURE() << "missing step " << w.key() << " " << w.text();
      continue;
    }
    if (it->second != w.text())
      ADD_FAILURE() << "step " << w.key() << ": code " << it->second << ", expected " << w.text();
    // Erased also when the texts differ, so the step is not reported a second time as unexpected.
    code.erase(it);
  }
  for (const auto& [key, text] : code) ADD_FAILURE() << "unexpected step " << key << " " << text;

  // A folder of level 0 climbs to the top with every column there, of its type.
  modiinv(u);
  for (const auto& w : want) {
    if (!s.exists(w.table)) continue;  // a table that only a switch makes
    SCOPED_TRACE(w.key());
    auto cols = columns(w.table);
    const int i = cols.find(w.column);
    // These steps are not held to leave the column in the table, so neither its presence nor its
    // type is checked. add_or_change does not start with change and is still checked.
    if (w.step.starts_with("change") || w.step == "widen_present") continue;
    ASSERT_GE(i, 0);
    EXPECT_EQ(cols[size_t(i)].type, w.type);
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
  // auto copies the layout; the store it comes from is gone at the end of this statement.
  const auto full = table::dbf_store::open(table::disk(), (year / "printset.dbf").string(), false)->layout();
  s.close_all();
  fs::remove(year / "printset.dbf");
  // The stored level is already 24, so the new printset cannot rely on a fresh climb for the
  // columns and overwritten values of the levels.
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
  // The order matters: the lan pass must leave the deleted row, still counted in the 2, for the
  // single-user pass to pack down to 1.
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
  // Whether it is free is asked once, without the lock wait: the start goes on at once.
  int asked = 0;
  // Counts the opens of mr_trn with ex set and passes each one on to the real store, so modiinv
  // meets the same obstacle from the handle other as before.
  table::session counted(root.string(), [&](const std::string& path, bool ex) -> std::unique_ptr<table::store> {
    if (ex && base::upper(fs::path(path).stem().string()) == "MR_TRN") ++asked;
    return table::dbf_store::open(table::disk(), path, ex);
  });
  counted.set_path(org.year.org_path);
  data::upgrade by_count{counted, org, {}};
  modiinv(by_count);
  counted.close_all();
  EXPECT_EQ(asked, 1);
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
  // up_inv is the counter that stored_level reads back; 30 lies above the top level of 24 and must
  // not be lowered.
  st.replace("up_inv", 30);
  s.close_all();
  fs::remove(year / "saleret.dbf");  // newfile still makes what is missing
  modiinv(u);
  EXPECT_EQ(stored_level(s), 30);
  EXPECT_TRUE(s.exists("saleret"));
}

}  // namespace
}  // namespace vemo::data
