#include "data/schema/newfile.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "billing_folder.h"
#include "data/schema/modiinv.h"
#include "table/alter.h"
#include "table/format/dbf.h"
#include "table/format/file.h"

namespace vemo::data {
namespace {

namespace fs = std::filesystem;
using table::value;

class newfile_test : public testing::billing_folder {
 protected:
  table::structure columns(const std::string& table) {
    return table::dbf_store::open(table::disk(), s.locate(table).value(), false, true)->layout();
  }
  void set_setup(const char* col, const value& v) {
    auto& a = s.use("setup");
    a.go_top();
    a.replace(col, v);
    s.close_all();
  }
};

TEST_F(newfile_test, family_tables_take_their_sisters_columns_and_none_of_their_documents) {
  add_row("billmst", {{"im_vr", "G"}, {"im_num", 1}});
  add_row("billmst", {{"im_vr", "G"}, {"im_num", 2}});
  add_row("billdata", {{"id_vr", "G"}, {"id_num", 1}});
  modiinv(u);
  struct family {
    const char *table, *number;
    int width;
    const char* gained;  // a column the sister had gained when the copy was made
  };
  const family cases[] = {
      {"purmst", "im_num", 12, "im_dis4nm"},  {"srmst", "im_num", 5, "im_dis4nm"},
      {"chlmst", "im_num", 5, "im_dis4nm"},   {"pomst", "im_num", 5, "im_dis4nm"},
      {"saleret", "im_num", 5, "im_desc"},  {"somst", "im_num", 5, "im_dis4nm"},
      {"prmst", "im_num", 12, "im_dis4nm"},   {"purdata", "id_num", 12, "id_mm2"},
      {"srdata", "id_num", 5, "id_mm2"},      {"chldata", "id_num", 5, "id_mm2"},
      {"podata", "id_num", 5, "id_mm2"},      {"saletrn", "id_num", 5, "id_pkg2"},
      {"sodata", "id_num", 5, "id_mm2"},      {"prdata", "id_num", 12, "id_mm2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    auto t = columns(c.table);
    EXPECT_EQ(t.width(c.number), c.width);
    EXPECT_GT(t.width(c.gained), 0);
    EXPECT_EQ(table::dbf_store::open(table::disk(), s.locate(c.table).value(), false)->count(), 0u);
  }
  // Tags made with the tables are in their compound indexes.
  const std::pair<const char*, std::vector<const char*>> tags[] = {
      {"srmst", {"imnum", "imvrnum", "imcdedt"}}, {"somst", {"imagt"}},  {"prmst", {"imccnum"}},
      {"purdata", {"idacnum", "idccdt"}},         {"prdata", {"idicmrpr", "idicmr"}},
      {"sodata", {"idvrnumdt"}},                  {"pt_it_rt", {"ptcdit"}}, {"bagretn", {"pcicdt"}}};
  for (const auto& [table, names] : tags)
    for (const char* name : names) {
      EXPECT_NE(s.use(table).find_order(name), nullptr) << table << " " << name;
      s.close_all();
    }
  // purmst, and saletrn as level 1 copies it, come without tags (re-indexing makes them).
  EXPECT_EQ(s.use("purmst").orders().size(), 0u);
  EXPECT_EQ(s.use("saletrn").orders().size(), 0u);
  s.close_all();
  // The proforma pair, copied at level 1, and the older sale orders carry every
  // column their sister gained since, at the sister's width where they had none of
  // their own.
  for (const auto& [table, sister] : {std::pair{"saleret", "billmst"}, {"saletrn", "billdata"},
                                      {"somst", "billmst"}, {"sodata", "billdata"}}) {
    const auto mine = columns(table), theirs = columns(sister);
    for (const auto& f : theirs.fields()) EXPECT_GT(mine.width(f.name), 0) << table << " " << f.name;
  }
  EXPECT_EQ(columns("saleret").width("im_dis4nm"), 30);
  EXPECT_EQ(columns("saleret").width("im_remarks"), 100);
  // The purchase columns reach the purchase returns through their copy.
  EXPECT_EQ(columns("prdata").width("id_basic"), 11);
  EXPECT_EQ(columns("prmst").width("im_pno"), 5);
  EXPECT_EQ(columns("stkindet").width("stk_oqty"), 12);
  EXPECT_EQ(columns("pt_it_rt").width("it_unit"), 4);
}

// A year whose start last ran before the proforma pair took its sisters' columns
// (the start stops there): the next start adds them, keeping the stored documents.
TEST_F(newfile_test, a_year_made_before_gets_the_sisters_columns_with_its_documents_kept) {
  struct stop_here {};
  u.before_step = [](const level_block& b, size_t i) {
    if (b.level == 24 && b.steps[i].what == act::sister_columns) throw stop_here();
  };
  EXPECT_THROW(modiinv(u), stop_here);
  u.before_step = nullptr;
  s.close_all();
  ASSERT_EQ(stored_level(s), 24);
  for (const char* missing : {"im_agtcom", "ex_chapter", "pageentry"})
    ASSERT_EQ(columns("saleret").width(missing), 0) << missing;
  for (const char* missing : {"id_free", "id_kg", "id_pcs", "id_inch1", "id_mm2", "id_discrs", "v_engno"})
    ASSERT_EQ(columns("saletrn").width(missing), 0) << missing;
  for (const char* missing : {"id_free", "id_netdisc", "id_sgstrt"})
    ASSERT_EQ(columns("sodata").width(missing), 0) << missing;
  add_row("sodata", {{"id_vr", "O"}, {"id_num", 3}, {"id_qty", 2}});
  add_row("saleret", {{"im_vr", "F"}, {"im_num", 7}, {"im_remarks", "BILL BY 10TH"}});
  add_row("saletrn", {{"id_vr", "F"}, {"id_num", 7}, {"id_qty", 3}});

  modiinv(u);
  EXPECT_EQ(stored_level(s), 24);
  const struct {
    const char *table, *column;
    int width;
  } cases[] = {{"saleret", "im_agtcom", 7},  {"saleret", "ex_chapter", 30}, {"saleret", "pageentry", 15},
               {"saletrn", "id_free", 5},    {"saletrn", "id_kg", 10},      {"saletrn", "id_pcs", 5},
               {"saletrn", "id_inch1", 8},   {"saletrn", "id_mm2", 8},      {"saletrn", "id_discrs", 7},
               {"saletrn", "v_engno", 30},   {"sodata", "id_free", 5},      {"sodata", "id_netdisc", 11},
               {"sodata", "id_sgstrt", 6}};
  for (const auto& c : cases) EXPECT_EQ(columns(c.table).width(c.column), c.width) << c.table << " " << c.column;
  EXPECT_EQ(text("saleret", "im_num"), "7");
  EXPECT_EQ(text("saleret", "im_remarks"), "BILL BY 10TH");
  EXPECT_EQ(text("saletrn", "id_qty"), "3.000");
  EXPECT_EQ(text("sodata", "id_qty"), "2.000");
  // The start after that finds nothing to do.
  const auto before = fs::last_write_time(s.locate("saletrn").value());
  modiinv(u);
  EXPECT_EQ(fs::last_write_time(s.locate("saletrn").value()), before);
}

// The family's headers copied before their sister gained the party's GSTIN, the
// series or the supplier's bill date, and the settings of screens not yet run: a
// year whose start stopped before those columns gets them at its next start.
TEST_F(newfile_test, a_year_made_before_gets_the_columns_its_documents_and_settings_keep) {
  struct stop_here {};
  u.before_step = [](const level_block& b, size_t i) {
    if (b.level == 24 && b.steps[i].table == "srmst" && b.steps[i].c.c.name == "im_ptytin")
      throw stop_here();
  };
  EXPECT_THROW(modiinv(u), stop_here);
  u.before_step = nullptr;
  s.close_all();
  const struct {
    const char *table, *column;
    int width;
  } cases[] = {{"srmst", "im_ptytin", 15}, {"srmst", "im_sr", 1},      {"purmst", "im_ptytin", 15},
               {"prmst", "im_ptytin", 15}, {"prmst", "im_pbdt", 8},    {"prmst", "im_user", 20},
               {"somst", "im_ptytin", 15}, {"somst", "im_sr", 1},      {"pomst", "im_ptytin", 15},
               {"pomst", "im_sr", 1},      {"chlmst", "im_ptytin", 15}, {"setup2", "ro_ac", 4},
               {"setup2", "ineli_col", 1}, {"stkindet", "stk_detail", 120}, {"setup", "l_h_tin", 1},
               {"setup", "l_h_web", 1},    {"setup", "l_h_head", 250}, {"setup", "l_h_foot", 250}};
  for (const auto& c : cases) ASSERT_EQ(columns(c.table).width(c.column), 0) << c.table << " " << c.column;
  add_row("srmst", {{"im_vr", "S"}, {"im_num", 4}});
  add_row("purmst", {{"im_vr", "P"}, {"im_num", 9}});

  modiinv(u);
  for (const auto& c : cases)
    EXPECT_EQ(columns(c.table).width(c.column), c.width) << c.table << " " << c.column;
  EXPECT_EQ(text("srmst", "im_num"), "4");
  EXPECT_EQ(text("purmst", "im_num"), "9");
}

TEST_F(newfile_test, a_widened_key_column_has_its_tag_made_again) {
  add_row("items", {{"item_code", "0001"}, {"item_short", "SUGAR"}, {"item_desc", "SUGAR"}});
  modiinv(u);
  auto& a = s.use("items");
  EXPECT_EQ(a.layout().width("item_short"), 25);
  a.set_order("item_short");
  s.set_exact(true);
  EXPECT_TRUE(a.seek(value(std::string("SUGAR") + std::string(20, ' '))));
}

TEST_F(newfile_test, widen_steps_fire_on_their_tests_only) {
  {
    auto from = table::dbf_store::open(table::disk(), (year / "billmst.dbf").string(), false);
    from->copy_to(table::disk(), (year / "purmst.dbf").string(), table::table_format::older);
    from->copy_to(table::disk(), (year / "saleret.dbf").string(), table::table_format::older);
    auto pur = table::dbf_store::open(table::disk(), (year / "purmst.dbf").string(), true);
    table::change_column(*pur, "im_num", 'N', 8);
    auto ret = table::dbf_store::open(table::disk(), (year / "saleret.dbf").string(), true);
    table::add_column(*ret, {"IM_PTYTIN", 'C', 11});
  }
  add_row("saleret", {{"im_ptytin", "07ABCDE1234"}});
  add_row("purmst", {{"im_num", 1234567}});
  modiinv(u);
  EXPECT_EQ(columns("purmst").width("im_num"), 8);  // only an N(5) becomes N(12)
  EXPECT_EQ(columns("saleret").width("im_ptytin"), 15);
  auto& r = s.use("saleret");
  r.go_top();
  EXPECT_EQ(r.get("im_ptytin").text(), "07ABCDE1234    ");
  s.close_all();
  auto& p = s.use("purmst");
  p.go_top();
  EXPECT_EQ(p.get("im_num").number().to_ll(), 1234567);
}

// A year at the top whose copies of the sales layout were laid at older widths: its
// next start widens each column to its sister's, keeping the documents and tags;
// a column wider than the sister's stays; a copy another user has open is refused
// by name and left as it was.
TEST_F(newfile_test, a_year_at_the_top_gets_its_copies_at_their_sisters_widths) {
  modiinv(u);
  // The older widths, as column cases of no level.
  const testing::column_case older[] = {{0, "saletrn", "ID_RATE", 'N', 10, 2, nullptr},
                                        {0, "saletrn", "ID_IDESC2", 'C', 25, 0, nullptr},
                                        {0, "saletrn", "ID_PKLIST", 'C', 20, 0, nullptr},
                                        {0, "saleret", "IM_TCSRT", 'N', 5, 2, nullptr},
                                        {0, "chldata", "ID_RATE", 'N', 10, 2, nullptr},
                                        {0, "srdata", "ID_HSN", 'C', 12, 0, nullptr},
                                        {0, "sodata", "ID_RATE", 'N', 14, 4, nullptr}};
  auto lay_out = [&](const testing::column_case* from, const testing::column_case* to) {
    for (const testing::column_case* n = from; n != to; ++n) {
      auto t = table::dbf_store::open(table::disk(), s.locate(n->table).value(), true);
      table::change_column(*t, n->column, n->type, n->len, n->dec);
    }
  };
  lay_out(std::begin(older), std::end(older));
  add_row("saletrn", {{"id_vr", "F"},
                      {"id_num", 7},
                      {"id_rate", base::decimal::parse("12.35")},
                      {"id_idesc2", "SECOND LINE"},
                      {"id_pklist", "PK-1"}});
  add_row("saleret", {{"im_vr", "F"}, {"im_num", 7}, {"im_tcsrt", base::decimal::parse("0.75")}});
  add_row("chldata",
          {{"id_vr", "C"}, {"id_num", 3}, {"id_rate", base::decimal::parse("99999.99")}});
  add_row("sodata",
          {{"id_vr", "O"}, {"id_num", 2}, {"id_rate", base::decimal::parse("123456789.1234")}});

  modiinv(u);
  EXPECT_EQ(stored_level(s), 24);
  const auto bd = columns("billdata"), bm = columns("billmst");
  for (const char* t : {"saletrn", "chldata"}) {
    const auto l = columns(t);
    const auto& f = l[size_t(l.find("id_rate"))];
    const auto& g = bd[size_t(bd.find("id_rate"))];
    EXPECT_EQ(std::pair(f.len, f.dec), std::pair(g.len, g.dec)) << t;
  }
  EXPECT_EQ(columns("saletrn").width("id_idesc2"), bd.width("id_idesc2"));
  EXPECT_EQ(columns("saletrn").width("id_pklist"), bd.width("id_pklist"));
  EXPECT_EQ(columns("saleret").width("im_tcsrt"), bm.width("im_tcsrt"));
  EXPECT_EQ(columns("srdata").width("id_hsn"), bd.width("id_hsn"));
  EXPECT_EQ(columns("sodata").width("id_rate"), 14);  // wider than billdata's: kept
  const testing::value_case kept[] = {
      {"saletrn", "id_rate", 1, "12.3500"},   {"saletrn", "id_idesc2", 1, "SECOND LINE"},
      {"saletrn", "id_pklist", 1, "PK-1"},    {"saleret", "im_tcsrt", 1, "0.750"},
      {"chldata", "id_rate", 1, "99999.9900"}, {"sodata", "id_rate", 1, "123456789.1234"}};
  expect_values(kept);
  {
    auto& c = s.use("chldata");
    ASSERT_NE(c.find_order("idvrnum"), nullptr);
    c.set_order("idvrnum");
    EXPECT_TRUE(c.seek(value(std::string("C    3"))));
    s.close_all();
  }
  // The start after that finds nothing to do.
  const auto before = fs::last_write_time(s.locate("saletrn").value());
  modiinv(u);
  EXPECT_EQ(fs::last_write_time(s.locate("saletrn").value()), before);

  // A copy due while another user has it open: refused by name, nothing changed.
  lay_out(std::begin(older), std::begin(older) + 1);
  {
    auto other = table::dbf_store::open(table::disk(), s.locate("saletrn").value(), false);
    try {
      modiinv(u);
      ADD_FAILURE() << "the start went on";
    } catch (const table::table_error& e) {
      EXPECT_NE(base::lower(e.what()).find("saletrn"), std::string::npos) << e.what();
    }
    s.close_all();
  }
  EXPECT_EQ(columns("saletrn").width("id_rate"), 10);
  EXPECT_EQ(text("saletrn", "id_rate"), "12.35");
  modiinv(u);
  EXPECT_EQ(columns("saletrn").width("id_rate"), bd.width("id_rate"));
}

TEST_F(newfile_test, the_rice_mill_tables_come_when_sheller_is_switched_on) {
  modiinv(u);
  EXPECT_FALSE(s.exists("gatein"));
  set_setup("sheller", "Y");
  modiinv(u);
  for (const char* t : {"job_mst", "jobsetup", "gatein", "gateout", "milling"}) EXPECT_TRUE(s.exists(t)) << t;
  auto out = columns("gateout");
  EXPECT_EQ(out.find("levy"), out.find("g_rice_vr") + 1);
  EXPECT_EQ(out.find("g_cano"), out.find("g_rice_vr") + 2);
  EXPECT_EQ(columns("gatein").find("levy"), -1);
}

TEST_F(newfile_test, a_current_folder_is_used_by_others_while_a_start_runs) {
  modiinv(u);
  auto& st = s.use("stamp");
  st.go_top();
  st.replace("lan", true);
  s.close_all();
  // Another user holds every table open: a start of a current folder opens none exclusively.
  std::vector<std::unique_ptr<table::dbf_store>> others;
  for (const auto& e : fs::directory_iterator(year))
    if (e.path().extension() == ".dbf") others.push_back(table::dbf_store::open(table::disk(), e.path().string(), false));
  EXPECT_NO_THROW(modiinv(u));
}

}  // namespace
}  // namespace vemo::data
