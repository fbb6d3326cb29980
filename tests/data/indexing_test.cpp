/*
 * Plants known defects in a scratch year folder, runs the re-indexing over it, and checks what it
 * leaves: the surviving rows, the mended markers and balances, and the tags. The shared fixture
 * fills the tables by record number, so the expected values depend on the order in which its rows
 * go in. Tags are checked in two ways, their names against what tags_for lists and their entries
 * against a plain sort of the row keys. The remaining tests change one condition each, such as the
 * series switch, a removed index or a table held open, and one asks tags_for directly without any
 * files.
 */
#include "data/upkeep/indexing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "table/alter.h"
#include "year_fixture.h"

namespace vemo::data {
namespace {

using table::value;
using testing::d;
using testing::upkeep_folder;

// Builds one voucher line from short arguments, the amount given as text and parsed to a decimal.
// Keep vou_sr last: the fixture makes lockvat rows by dropping the final pair.
table::changes line(base::date day, const char* type, int no, const char* code, const char* dc,
                    const char* amt, const char* tct = "T", const char* desc = "") {
  return {
      {"vou_date", day},          {"vou_type", value(type)}, {"vou_no", no},
      {"vou_acode", value(code)}, {"vou_dc", value(dc)},     {"vou_amt", base::decimal::parse(amt)},
      {"vou_tct", value(tct)},    {"vou_desc", value(desc)}, {"vou_abc", value("G")},
      {"vou_bno", value("12")},   {"vou_sr", value("A")}};
}

// Every tag walks its entries exactly as the engine's own sort of the keys of the rows.
void expect_tags_sorted(table::area& a) {
  // Walks each tag from its first entry with after() and compares the result with keys computed
  // afresh. The loop runs to reccount, so deleted rows are visited too, and a row for which key_of
  // gives nothing is left out of the expected list. The area's record pointer is moved on the way.
  for (const auto& o : a.orders()) {
    std::vector<table::tag_entry> want;
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (auto k = o->key_of(a)) want.push_back({*k, r});
    }
    std::sort(want.begin(), want.end());
    std::vector<table::tag_entry> got;
    for (auto e = o->entries().first(); e; e = o->entries().after(*e)) got.push_back(*e);
    EXPECT_EQ(got, want) << a.alias() << " tag " << o->name();
  }
}

std::vector<std::string> tag_names(table::area& a) {
  std::vector<std::string> out;
  for (const auto& o : a.orders()) out.push_back(base::upper(o->name()));
  return out;
}

// The table must already be open, since its real columns decide the optional tags, and the session
// decides those that hang on another file. The order of the names counts when the lists are
// compared.
std::vector<std::string> expected_names(std::string_view t, bool mul_sr, table::area& a,
                                        table::session& s) {
  std::vector<std::string> out;
  for (const auto& def : tags_for(
           t, mul_sr, [&](std::string_view c) { return a.column(c) >= 0; },
           [&](std::string_view n) { return s.exists(n); }))
    out.push_back(base::upper(def.name));
  return out;
}

struct indexed_year : ::testing::Test {
  upkeep_folder y{"indexing"};

  void SetUp() override {
    // The template's cash account 0001 and its 0002 as the party, beside codes
    // the re-indexing mends.
    {
      // Opening amounts are signed as well as marked: 100 with D for cash, -40 with C for the
      // party. The closing balance checked later builds on the 100.
      auto& act = y.s.use("actmst", "fill_actmst");
      act.go(1);
      act.replace({{"am_name", value("CASH")}, {"am_obal", 100}, {"am_dc", value("D")}});
      act.go(2);
      act.replace({{"am_name", value("PARTY")}, {"am_obal", -40}, {"am_dc", value("C")}});
      y.s.close("fill_actmst");
    }
    // The first two codes are expected to vanish in the run, while A001 must survive and sort
    // after the numeric codes.
    y.rows("actmst", {{{"am_code", value("0000")}, {"am_name", value("ZERO CODE")}},
                      {{"am_code", value("    ")}, {"am_name", value("BLANK CODE")}},
                      {{"am_code", value("A001")}, {"am_name", value("LETTER CODE")}}});
    // A table the year lacks is not indexed.
    testing::fsys::remove(y.year / "grp_mst.dbf");
    testing::fsys::remove(y.year / "grp_mst.cdx");
    // These become records 1 to 6, and the go() calls below rely on it. Record 3 is the zero line
    // that must be packed away; record 6 has a date in the following April but still counts in the
    // party's credit.
    y.rows("vou_trn", {line(d(2024, 6, 5), "CV", 12, "0001", "D", "50.00"),
                       line(d(2024, 6, 5), "CV", 12, "0002", "C", "50.00"),
                       line(d(2024, 6, 6), "JV", 3, "0002", "D", "0.00"),
                       line(d(2024, 6, 7), "JV", 4, "0002", "D", "7.25", "T"),
                       line(d(2024, 6, 7), "JV", 4, "0009", "C", "7.25", "T"),
                       line(d(2025, 4, 2), "RV", 1, "0002", "C", "10.00", "T")});
    // A transfer line on cash marks the voucher a cash voucher.
    y.rows("vou_trn", {line(d(2024, 7, 1), "BV", 8, "0001", "D", "5.00", "T"),
                       line(d(2024, 7, 1), "BV", 8, "0002", "C", "5.00", "T")});
    auto& v = y.s.use("vou_trn");
    // Records 1, 2 and 6 all get receipt number 5. Record 1 has a vou_sptag already, which must be
    // kept; record 2 has none and must come out as RR; record 6 carries another date than the
    // receipt and stays blank.
    v.go(2);
    v.replace({{"vou_rno", 5}});
    v.go(1);
    v.replace({{"vou_rno", 5}, {"vou_sptag", value("XX")}});
    v.go(6);
    v.replace({{"vou_rno", 5}});
    v.go(4);
    // Takes the 7.25 debit of JV 4 off the party, so its debit total must come out as 0 and only
    // the credit line of that voucher remains.
    v.delete_row();
    y.s.close_all();
    y.rows("rec_mst", {{{"rec_no", 5}, {"rec_pay", value("R")}, {"rec_date", d(2024, 6, 5)}}});
    // lockvat has no series column.
    auto locked = [](table::changes c) {
      // Removes vou_sr by position, not by name; a pair added after it in line() would be dropped
      // in its place.
      c.pop_back();
      return c;
    };
    // One zero and one nonzero line, so exactly one row should be left.
    y.rows("lockvat", {locked(line(d(2024, 5, 1), "JV", 1, "0002", "D", "0")),
                       locked(line(d(2024, 5, 1), "JV", 1, "0002", "D", "3"))});
    // The first row has no mrt_stkdt and must take its mrt_date, 9 May; the second has 1 May and
    // must keep it.
    y.rows("mr_trn", {{{"mrt_num", 1}, {"mrt_date", d(2024, 5, 9)}, {"mrt_icode", value("I1")}},
                      {{"mrt_num", 2}, {"mrt_date", d(2024, 5, 9)}, {"mrt_stkdt", d(2024, 5, 1)}}});
    y.rows("vat15", {{{"quarter", value("Q1")}}, {{"quarter", value("Q2")}}});
    // Entered in descending order, so a tag that merely followed record order would fail the sort
    // check.
    y.rows("items", {{{"item_code", value("I2")}, {"item_desc", value("B")}},
                     {{"item_code", value("I1")}, {"item_desc", value("A")}}});
    auto& q = y.s.use("vat15");
    q.go(1);
    q.delete_row();
    y.s.close_all();
  }
};

TEST_F(indexed_year, rebuilds_every_tag_packs_and_mends_the_markers) {
  std::vector<std::string> shown;
  indexing(y.s, [&](std::string_view m) { shown.emplace_back(m); });
  EXPECT_TRUE(y.s.exact());

  for (const std::string t : {"actmst", "vou_trn", "lockvat", "mr_trn", "items", "vou_mst", "vat15",
                              "vatsetup", "tpt_mast", "rec_mst", "challan"}) {
    table::area& a = use_indexed(y.s, t);
    EXPECT_EQ(tag_names(a), expected_names(t, false, a, y.s)) << t;
    EXPECT_FALSE(a.orders().empty()) << t;
    expect_tags_sorted(a);
    // Equal counts mean no deleted row remains. vat15 is exempt because its deleted row is
    // expected to stay.
    if (t != "vat15") {
      EXPECT_EQ(a.reccount(), a.count_visible()) << t;
    }
    y.s.close(t);
  }
  table::area& q = y.s.use("vat15");
  EXPECT_EQ(q.reccount(), 2u);  // not packed
  EXPECT_EQ(q.count_visible(), 1u);

  table::area& act = use_indexed(y.s, "actmst");
  std::vector<std::string> codes;
  act.set_order("act_code");
  act.scan([&](table::area& r) { codes.push_back(r.get("am_code").text()); });
  EXPECT_EQ(codes, (std::vector<std::string>{"0001", "0002", "0003", "0004", "0005", "A001"}));
  act.seek(value("0001"));
  // Debits on 0001 are 50.00 from CV 12 and 5.00 from BV 8, making 55; with the opening 100 the
  // closing balance is 155.
  EXPECT_EQ(act.get("am_tdr").number(), base::decimal(55));
  EXPECT_EQ(act.get("am_clbal").number(), base::decimal(155));
  act.seek(value("0002"));
  // Credits on 0002 are 50.00, 5.00 and 10.00, making 65.
  EXPECT_EQ(act.get("am_tcr").number(), base::decimal(65));
  EXPECT_EQ(act.get("am_tdr").number(), base::decimal(0));  // the deleted line is gone

  table::area& v = use_indexed(y.s, "vou_trn");
  EXPECT_EQ(v.reccount(), 6u);  // the zero line and the deleted line are packed away
  std::vector<std::string> tct, sptag;
  v.scan([&](table::area& r) {
    tct.push_back(r.get("vou_tct").text());
    sptag.push_back(r.get("vou_sptag").text());
  });
  // CV 12 and BV 8 have a transfer line on cash; JV 4 and RV 1 have none.
  EXPECT_EQ(tct, (std::vector<std::string>{"C", "C", "T", "T", "C", "C"}));
  EXPECT_EQ(sptag, (std::vector<std::string>{"XX", "RR", "  ", "  ", "  ", "  "}));

  table::area& m = use_indexed(y.s, "mr_trn");
  m.go(1);
  EXPECT_EQ(m.get("mrt_stkdt").day(), d(2024, 5, 9));
  m.go(2);
  EXPECT_EQ(m.get("mrt_stkdt").day(), d(2024, 5, 1));
  EXPECT_EQ(use_indexed(y.s, "lockvat").reccount(), 1u);

  // Messages are matched whole, including the trailing space.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Indexing vou_Trn.dbf "), shown.end());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Indexing Grp_mst.dbf "), 0);  // absent
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Completed....."), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Complete Balance Updation ......."),
            shown.end());
}

TEST_F(indexed_year, a_second_run_and_a_removed_index_give_the_same_tags) {
  indexing(y.s);
  testing::fsys::remove(y.year / "vou_trn.cdx");
  indexing(y.s);
  table::area& v = use_indexed(y.s, "vou_trn");
  EXPECT_EQ(tag_names(v), expected_names("vou_trn", false, v, y.s));
  expect_tags_sorted(v);
}

TEST_F(indexed_year, the_series_switch_puts_the_series_into_five_keys) {
  {
    auto& p = y.s.use("printset");
    p.go_top();
    p.replace("mul_sr", value("Y"));
    y.s.close_all();
  }
  y.make("billmst");
  y.make("saleret");
  y.make("jmst",
         {{"jm_date", 'D'}, {"jm_num", 'N', 5}, {"jm_jcode", 'C', 4}, {"jm_pcode", 'C', 4}});
  {
    // The block releases this handle before the run opens the table.
    auto t = table::open_table_file(table::disk(), (y.year / "vou_trn.dbf").string(), true);
    table::add_column(*t, {"vou_jnum", 'N', 5, 0});
  }
  indexing(y.s);
  auto key = [&](const char* t, const char* tag) {
    table::area& a = use_indexed(y.s, t);
    auto* o = a.find_order(tag);
    // A missing tag gives "none" instead of a null dereference, so the failure shows which key was
    // absent.
    return o ? base::upper(o->def().key) : std::string("none");
  };
  EXPECT_EQ(key("vou_trn", "sbillno"), "VOU_TYPE+VOU_ABC+VOU_SR+VOU_BNO");
  EXPECT_EQ(key("vou_trn", "sales_bill"), "VOU_TYPE+STR(VOU_NO,6)+VOU_ABC+VOU_SR");
  EXPECT_EQ(key("vou_trn", "voujnum"), "VOU_JNUM");
  EXPECT_EQ(key("mr_trn", "mrrfvrty"), "MRT_REF+MRT_VR+MRT_SR+MRT_TYPE");
  EXPECT_EQ(key("billmst", "imvrnum"), "IM_VR+IM_SR+STR(IM_NUM,5)");
  // With the switch on, saleret and lockvat still keep their keys without the series, although
  // billmst and vou_trn use the same tag names with it.
  EXPECT_EQ(key("saleret", "imvrnum"), "IM_VR+STR(IM_NUM,5)");
  EXPECT_EQ(key("lockvat", "sbillno"), "VOU_TYPE+VOU_ABC+VOU_BNO");
  EXPECT_EQ(key("billmst", "imsrnum"), "IM_SR+STR(IM_SRNUM,5)");
}

TEST(indexing_tags, optional_tags_follow_columns_switch_and_files) {
  // Answers the column question from a list and the file question with one fixed flag, whatever
  // file is asked for, so tags_for is tried without tables on disk.
  auto names = [](std::string_view t, bool sr, std::vector<std::string> cols, bool jmst) {
    std::vector<std::string> out;
    for (const auto& def : tags_for(
             t, sr,
             [&](std::string_view c) {
               return std::find(cols.begin(), cols.end(), std::string(c)) != cols.end();
             },
             [&](std::string_view) { return jmst; }))
      out.push_back(def.name);
    return out;
  };
  EXPECT_EQ(names("actmst", false, {}, false).size(), 7u);
  // Three optional columns bring three more tags, 7 to 10.
  EXPECT_EQ(names("actmst", false, {"am_beat", "cons_code", "am_agcode"}, false).size(), 10u);
  EXPECT_EQ(names("vou_trn", false, {}, false).size(), 19u);
  // The twentieth tag appears with no columns listed, so it depends on the switch or the file
  // answer and not on a column.
  EXPECT_EQ(names("vou_trn", true, {}, true).size(), 20u);
  EXPECT_EQ(names("lockvat", true, {}, true).size(), 15u);
  auto srdata = names("srdata", false, {"id_sr", "id_srnum"}, false);
  EXPECT_EQ(srdata.back(), "idvrsrnum");
  // The tag next to last is imsrnum for srdata but idsrnum for billdata, given the same two
  // columns.
  EXPECT_EQ(srdata[srdata.size() - 2], "imsrnum");
  auto billdata = names("billdata", false, {"id_sr", "id_srnum"}, false);
  EXPECT_EQ(billdata[billdata.size() - 2], "idsrnum");
  EXPECT_EQ(names("purdata", false, {}, false).size(), 9u);
  EXPECT_EQ(names("prdata", false, {}, false).size(), 11u);
  EXPECT_EQ(names("mr_trn", false, {"mrt_sr", "mrt_srnum", "mrt_vr", "mrt_subcd"}, false).size(),
            13u);
  EXPECT_EQ(names("mr_trn", false, {}, false).size(), 9u);
}

TEST_F(indexed_year, a_purchase_table_without_its_number_is_left_alone) {
  y.make("purmst", {{"im_pno", 'N', 12}, {"im_vr", 'C', 1}});
  y.rows("purmst", {{{"im_pno", 1}}, {{"im_pno", 2}}});
  auto& p = y.s.use("purmst");
  p.go(1);
  p.delete_row();
  y.s.close_all();
  indexing(y.s);
  table::area& a = use_indexed(y.s, "purmst");
  // Still two records although one is deleted: the table is neither packed nor given tags.
  EXPECT_EQ(a.reccount(), 2u);
  EXPECT_TRUE(a.orders().empty());
}

TEST_F(indexed_year, a_missing_table_or_one_in_use_stops_the_run_with_the_engines_message) {
  // Keeps items.dbf open in the first session while a second one tries to index the same year.
  table::area& held = y.s.use(y.year.string() + "/items.dbf", "held");
  (void)held;
  table::session other(y.program.string());
  other.set_path("ABC/2024");
  EXPECT_THROW(indexing(other), table::table_error);
  // Releases the held table, so that the next throw comes from the missing file. Unlike grp_mst,
  // which the run passes over when absent, tpt_mast is required.
  y.s.close_all();
  testing::fsys::remove(y.year / "tpt_mast.dbf");
  EXPECT_THROW(indexing(y.s), table::table_error);
}

}  // namespace
}  // namespace vemo::data
