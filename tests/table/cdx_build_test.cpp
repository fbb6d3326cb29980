// Building many tags at once from the rows, spread over threads.
#include "table/cdx_build.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "table/area.h"
#include "table/dbf.h"
#include "table/memfs.h"

namespace vemo::table {
namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VEMO_FIXTURES) + "/xbase/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::vector<tag_def> actmst_defs = {
    {"act_code", "AM_CODE"},
    {"act_name", "AM_NAME"},
    {"act_type", "AM_TYPE+AM_NAME"},
    {"ambeatnm", "STR(AM_BEAT,3)+AM_NAME"},
    {"amnmtin", "ALLTRIM(AM_NAME)+AM_CODE"},
    {"act_obal", "AM_OBAL"},
    {"act_gstdt", "AM_GSTINDT"},
    {"act_named", "AM_NAME", "", false, true},
    {"act_dr", "AM_NAME", "AM_DC=\"D\""},
    {"act_typeu", "AM_TYPE", "", true},
};

TEST(cdx_build, tags_built_in_parallel_match_orders_built_in_memory) {
  memfs fs;
  fs.put("actmst.dbf", fixture("actmst.dbf"));
  fs.put("actmst.fpt", fixture("actmst.fpt"));
  auto rows = dbf_store::open(fs, "actmst.dbf", false);
  for (unsigned threads : {1u, 4u}) {
    std::string name = "t" + std::to_string(threads) + ".cdx";
    auto cdx = cdx_file::create(fs.create(name), false);
    build_tags(*rows, *cdx, actmst_defs, threads);
    ASSERT_EQ(cdx->tags().size(), actmst_defs.size());
    EXPECT_EQ(cdx->tags()[4]->key_len(), 64);  // the widest value of a trimmed key
  }
  EXPECT_EQ(fs.get("t1.cdx"), fs.get("t4.cdx"));

  auto cdx = cdx_file::open(fs.open("t4.cdx", open_mode::read_only), false);
  area a("actmst", dbf_store::open(fs, "actmst.dbf", false));
  for (const tag_def& d : actmst_defs) {
    order& o = a.add_order(d);
    cdx_tag& t = *cdx->find(d.name);
    EXPECT_EQ(t.key_expr(), d.key);
    EXPECT_EQ(t.unique(), d.unique);
    EXPECT_EQ(t.descending(), d.descending);
    t.set_key_kind(o.key_kind());
    std::vector<cdx_entry> want;
    for (auto e = o.entries().first(); e; e = o.entries().after(*e)) want.push_back({e->key, e->recno});
    std::vector<cdx_entry> have = t.walk();
    if (d.descending) std::reverse(have.begin(), have.end());
    EXPECT_EQ(have, want) << d.name;
  }
  cdx->check();
}

TEST(cdx_build, a_bad_expression_writes_nothing) {
  memfs fs;
  fs.put("actmst.dbf", fixture("actmst.dbf"));
  fs.put("actmst.fpt", fixture("actmst.fpt"));
  auto rows = dbf_store::open(fs, "actmst.dbf", false);
  auto cdx = cdx_file::create(fs.create("x.cdx"), false);
  std::string before = fs.get("x.cdx");
  std::vector<tag_def> defs = actmst_defs;
  defs.push_back({"bad", "NO_SUCH_COLUMN"});
  EXPECT_THROW(build_tags(*rows, *cdx, defs), table_error);
  EXPECT_EQ(fs.get("x.cdx"), before);
  EXPECT_TRUE(cdx->tags().empty());
}

}  // namespace
}  // namespace vemo::table
