// Building many tags at once from the rows, spread over threads.
#include "table/format/cdx_build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/files.h"
#include "table/area.h"
#include "table/codec.h"
#include "table/format/dbf.h"
#include "table/format/memfs.h"

namespace vemo::table {
namespace {

std::string fixture(const std::string& name) {
  return vemo::testing::fixture_bytes("xbase/" + name);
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
    std::string name = std::string("t").append(std::to_string(threads)).append(".cdx");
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

// A large table's tags made on several threads, or with their keys sorted in
// small runs set aside and merged: the file is byte for byte the one a single
// thread writes with all keys in memory, also for equal keys across runs, a
// unique tag, a FOR tag and a descending one.
TEST(cdx_build, tags_made_in_halves_write_the_same_file) {
  memfs fs;
  structure s;
  s.add("CODE", 'C', 3);
  s.add("N", 'N', 5);
  s.add("DC", 'C', 1);
  auto t = dbf_store::create(fs, "big.dbf", s, table_format::vfp);
  const structure& l = t->layout();
  for (int r = 0; r < 70000; ++r) {
    std::string rec = blank_record(l);
    encode(l[0], rec, value(std::to_string(r * 7 % 13)), l);
    encode(l[1], rec, value((r * 7919) % 50000), l);
    encode(l[2], rec, value(r % 3 ? "C" : "D"), l);
    t->add(rec);
  }
  const std::vector<tag_def> defs = {{"code", "CODE"},
                                     {"coden", "CODE+STR(N,5)"},
                                     {"uniq", "CODE", "", true},
                                     {"dr", "CODE", "DC=\"D\""},
                                     {"ndesc", "N", "", false, true}};
  for (unsigned threads : {1u, 4u}) {
    auto cdx = cdx_file::create(
        fs.create(std::string("t").append(std::to_string(threads)).append(".cdx")), false);
    build_tags(*t, *cdx, defs, threads);
  }
  EXPECT_EQ(fs.get("t1.cdx"), fs.get("t4.cdx"));
  for (unsigned threads : {1u, 4u}) {
    auto cdx = cdx_file::create(fs.create("runs.cdx"), false);
    build_tags(*t, *cdx, defs, threads, size_t{2} << 20);  // runs of about 5,600 rows
    cdx.reset();
    EXPECT_EQ(fs.get("runs.cdx"), fs.get("t1.cdx")) << threads;
  }
  auto cdx = cdx_file::open(fs.open("t4.cdx", open_mode::read_only), false);
  cdx_tag& code = *cdx->find("code");
  code.set_key_kind(value::kind::text);
  std::vector<cdx_entry> all = code.walk();
  ASSERT_EQ(all.size(), 70000u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const cdx_entry& a, const cdx_entry& b) {
    return a.key != b.key ? a.key < b.key : a.recno < b.recno;
  }));
  cdx_tag& uniq = *cdx->find("uniq");
  uniq.set_key_kind(value::kind::text);
  EXPECT_EQ(uniq.walk().size(), 13u);
  EXPECT_EQ(uniq.walk()[0].recno, 1u);  // the first row of "0  "
  cdx->check();
}

// A tag written into the file as its entries come: the same bytes as one placed
// from memory; in a file with free pages (a tag dropped) it is placed from memory
// on finish; left unfinished, the file is as it was and the tag is not there.
TEST(cdx_build, a_tag_written_as_it_comes_matches_one_placed_from_memory) {
  memfs fs;
  key_batch keys(12);
  for (uint32_t r = 1; r <= 20000; ++r) {
    std::string k = std::to_string(r * 7919 % 30011);
    keys.add(k.append(12 - k.size(), ' '), r);
  }
  keys.sort();
  const cdx_tag_def def{"K", "X", "", value::kind::text, 12};
  auto write_as_it_comes = [&](cdx_file& f, size_t upto) {
    cdx_file::tag_writer w(f, def, keys.size());
    for (size_t i = 0; i < upto; ++i) w.add(keys.key(i), keys.recno(i));
    if (upto < keys.size()) throw table_error("stopped");
    w.finish();
  };
  {
    auto placed = cdx_file::create(fs.create("placed.cdx"), false);
    placed->add_tag({"A", "Y", "", value::kind::text, 4}, key_batch(4));
    placed->add_tag(def, keys);
    auto streamed = cdx_file::create(fs.create("streamed.cdx"), false);
    streamed->add_tag({"A", "Y", "", value::kind::text, 4}, key_batch(4));
    write_as_it_comes(*streamed, keys.size());
  }
  EXPECT_EQ(fs.get("streamed.cdx"), fs.get("placed.cdx"));

  // Stopped part way: the pages written are cut off again.
  auto f = cdx_file::open(fs.open("streamed.cdx", open_mode::read_write), false);
  f->drop_tag("K");
  f->flush();
  auto fresh = cdx_file::create(fs.create("fresh.cdx"), false);
  fresh->add_tag({"A", "Y", "", value::kind::text, 4}, key_batch(4));
  fresh->flush();
  const std::string before = fs.get("fresh.cdx");
  EXPECT_THROW(write_as_it_comes(*fresh, 5000), table_error);
  EXPECT_EQ(fresh->find("K"), nullptr);
  fresh->flush();
  EXPECT_EQ(fs.get("fresh.cdx"), before);

  // In a file with free pages (a tag dropped) the pages are placed from memory.
  for (cdx_file* into : {f.get(), fresh.get()}) {
    write_as_it_comes(*into, keys.size());
    cdx_tag& k = *into->find("K");
    k.set_key_kind(value::kind::text);
    std::vector<cdx_entry> all = k.walk();
    ASSERT_EQ(all.size(), keys.size());
    for (size_t i = 0; i < all.size(); i += 997) EXPECT_EQ(all[i].recno, keys.recno(i));
    into->check();
  }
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
