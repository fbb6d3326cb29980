// Tables that keep their tags in a structural .cdx: opened with the table, kept up
// to date by every change of the work area, rebuilt or refused when damaged.
#include "table/index.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "table/format/cdx.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"
#include "table/format/memfs.h"

namespace vemo::table {
namespace {

std::string fixture(const std::string& name) {
  return vemo::testing::fixture_bytes("xbase/" + name);
}

// The recnos of the tag's non-deleted entries as the dump lists them.
std::vector<uint32_t> listed(const std::string& table, const std::string& tag) {
  // A dump that can't be opened gives an empty list, not an error, so a comparison with a tag that
  // has rows then fails.
  std::ifstream in(std::string(VEMO_FIXTURES) + "/xbase/" + table + ".expected.txt",
                   std::ios::binary);
  std::vector<uint32_t> out;
  std::string line;
  bool on = false;
  while (std::getline(in, line)) {
    if (line.rfind("[", 0) == 0) {
      // The closing bracket is part of the match: without it ACT_TYPE would also collect the
      // section of ACT_TYPEU, and AMNMTIN that of AMNMTINF.
      on = line.rfind("[tag " + tag + "]", 0) == 0;
      continue;
    }
    // stoul takes the number that starts the line and ignores what follows it.
    if (on && !line.empty() && line[0] != '#')
      out.push_back(static_cast<uint32_t>(std::stoul(line)));
  }
  return out;
}

std::string lower_name(std::string s) {
  // tolower is undefined for negative values, which a plain char above 0x7F can be, hence the
  // cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Leaves the area at eof with the tag as its current order, so a caller that goes on to change a
// row must move first.
std::vector<uint32_t> visit(area& a, std::string_view tag) {
  a.set_order(tag);
  std::vector<uint32_t> out;
  for (a.go_top(); !a.eof(); a.skip()) out.push_back(a.recno());
  return out;
}

// Every area opened here works on the same fs, so a later open sees what an earlier one wrote. The
// areas must be gone before this object is.
struct actmst_files {
  memfs fs;
  actmst_files() {
    fs.put("actmst.dbf", fixture("actmst.dbf"));
    fs.put("actmst.fpt", fixture("actmst.fpt"));
    fs.put("ACTMST.CDX", fixture("actmst.cdx"));  // names from Windows differ in case
  }
  std::unique_ptr<area> open(bool exclusive) {
    auto a = std::make_unique<area>("actmst", dbf_store::open(fs, "actmst.dbf", exclusive));
    open_cdx_orders(*a, fs);
    return a;
  }
};

// The sequence matters: entry i is compared with orders()[i], and not just looked up by name.
const char* const actmst_tags[] = {"ACT_CODE",  "ACT_NAME", "ACT_TYPE",  "AMTAMN",
                                   "AMBEATNM",  "AMNMTIN",  "ACT_OBAL",  "ACT_GSTDT",
                                   "ACT_NAMED", "ACT_DR",   "ACT_TYPEU", "AMNMTINF"};

TEST(cdx_tags, the_table_opens_with_its_tags_in_their_order) {
  actmst_files files;
  auto a = files.open(false);
  ASSERT_EQ(a->orders().size(), std::size(actmst_tags));
  for (size_t i = 0; i < std::size(actmst_tags); ++i) {
    // The area gives its tag names in lower case while set_order takes either case; the file
    // itself keeps them in upper case.
    EXPECT_EQ(a->orders()[i]->name(), lower_name(actmst_tags[i]));
    EXPECT_EQ(visit(*a, actmst_tags[i]), listed("actmst", actmst_tags[i])) << actmst_tags[i];
  }
  a->set_order("act_code");
  EXPECT_TRUE(a->seek(value("0006")));
  EXPECT_EQ(a->recno(), 6u);
  a->set_order("act_obal");
  EXPECT_TRUE(a->seek(value(decimal::parse("-70707.07"))));
  EXPECT_EQ(a->recno(), 70u);
}

// Every change through the area leaves the file as a rebuild from the rows would.
void expect_file_matches_rows(memfs& fs) {
  auto built = std::make_unique<area>("check", dbf_store::open(fs, "actmst.dbf", false));
  auto cdx = cdx_file::open(fs.open("ACTMST.CDX", open_mode::read_only), false);
  cdx->check();  // links and counts; the keys' order once their types are known
  for (cdx_tag* t : cdx->tags()) {
    tag_def d{t->name(), t->key_expr(), t->for_expr(), t->unique(), t->descending()};
    if (t->name() == "AMNMTIN" || t->name() == "AMNMTINF") {
      // Trimmed keys: the width is the file's.
      expr e = expr::compile(t->key_expr(), *built);
      // The expression is captured by value: e ends with this block, before add_order can use
      // key_fn.
      d.key_fn = [e](const area& r) { return e.eval(r); };
      d.key_len = t->key_len();
    }
    order& o = built->add_order(d);
    // The type comes from the order built on the rows. It has to be set before the last check,
    // which can then test the order of the keys too.
    t->set_key_kind(o.key_kind());
    std::vector<cdx_entry> want;
    for (auto e = o.entries().first(); e; e = o.entries().after(*e))
      want.push_back({e->key, e->recno});
    EXPECT_EQ(t->walk().size(), want.size()) << t->name();
    std::vector<cdx_entry> have = t->walk();
    // walk lists a descending tag from its largest key down, while the entries of the order run
    // upwards. Reversing also turns round the recnos of equal keys, so both lists end up sorted by
    // key, then recno.
    if (t->descending()) std::reverse(have.begin(), have.end());
    EXPECT_EQ(have, want) << t->name();
  }
  cdx->check();
}

TEST(cdx_tags, appends_replaces_deletes_pack_and_zap_keep_the_file) {
  // Each step has a block of its own so that the area is closed, and its held pages written,
  // before the file is compared.
  actmst_files files;
  {
    auto a = files.open(true);
    a->append({{"AM_CODE", value("0999")}, {"AM_NAME", value("NEW PARTY")}, {"AM_DC", value("D")}});
    a->go(10);
    a->replace({{"AM_NAME", value("RENAMED")}, {"AM_DC", value("C")}, {"AM_TYPE", value("ZZZZ")}});
    a->go(11);
    a->delete_row();
    a->go(31);
    a->recall();
    a->set_order("act_code");
    ASSERT_TRUE(a->seek(value("0999")));
    // The fixture has 200 rows, so the appended one is 201.
    EXPECT_EQ(a->recno(), 201u);
  }
  expect_file_matches_rows(files.fs);
  {
    auto a = files.open(true);
    a->pack();
    // No row that remains after the pack is without an entry in the tag.
    EXPECT_EQ(visit(*a, "act_code").size(), a->reccount());
  }
  expect_file_matches_rows(files.fs);
  {
    auto a = files.open(true);
    a->zap();
    EXPECT_TRUE(visit(*a, "act_name").empty());
  }
  expect_file_matches_rows(files.fs);
}

TEST(cdx_tags, a_damaged_index_is_rebuilt_when_exclusive_and_refused_when_shared) {
  actmst_files files;
  std::string bytes = files.fs.get("ACTMST.CDX");
  // The offset belongs to this fixture: page 7 of 512 bytes, then the low byte of the count after
  // two bytes of attributes. Another actmst.cdx would need its own.
  bytes[3584 + 2] = '\x7F';  // key count of ACT_CODE's root
  files.fs.put("ACTMST.CDX", bytes);
  // Caught by hand because the wording shown to the user is checked as well as the type.
  // ADD_FAILURE does not stop the test, so the exclusive part runs either way.
  try {
    files.open(false);
    ADD_FAILURE() << "a damaged index was used";
  } catch (const table_error& e) {
    EXPECT_STREQ(e.what(), "Index of table actmst is damaged: run Re-Indexing");
  }
  auto a = files.open(true);
  EXPECT_EQ(visit(*a, "act_code"), listed("actmst", "ACT_CODE"));
  // Closing writes the rebuilt pages that exclusive use may still hold.
  a.reset();
  expect_file_matches_rows(files.fs);

  // Damage met later, while moving: refused in shared use, mended in exclusive use.
  bytes = files.fs.get("ACTMST.CDX");
  // The rebuild may have put the pages elsewhere, so the place of ACT_NAME is looked up in the new
  // bytes.
  auto probe = cdx_file::open(files.fs.open("ACTMST.CDX", open_mode::read_only), false);
  uint32_t root = 0;
  // The tag header begins with the root's offset, lowest byte first, hence the loop from the last
  // byte down: 00 0E 00 00 gives 0x0E00, which is 3584.
  for (int i = 3; i >= 0; --i)
    root = (root << 8) |
           static_cast<unsigned char>(bytes[probe->find("ACT_NAME")->header_offset() + size_t(i)]);
  probe.reset();
  // An interior page has a 12-byte header, then entries of key (60 bytes for ACT_NAME), recno (4)
  // and child offset (4), both highest byte first. The first child of page 3584 is thus read at
  // 3660.
  auto first_child = [&](uint32_t page) {
    uint32_t c = 0;
    for (int i = 0; i < 4; ++i)
      c = (c << 8) | static_cast<unsigned char>(bytes[page + 12 + 60 + 4 + size_t(i)]);
    return c;
  };
  // The root is taken to be an interior page, so the tag needs at least two levels. Bit 2 of the
  // attributes marks a leaf.
  uint32_t child = first_child(root);
  while ((bytes[child] & 2) == 0) child = first_child(child);
  // Pages start at multiples of 512, so a low byte of 1 can't belong to one: 0x1200 would become
  // 0x1201.
  bytes[child + 8] = '\x01';  // right sibling of the first leaf
  files.fs.put("ACTMST.CDX", bytes);
  // Opening and go_top are outside the try: they must succeed, as the bad link only matters once
  // the first leaf is used up.
  a = files.open(false);
  a->set_order("act_name");
  a->go_top();
  try {
    // 300 steps are more than the table has rows, and the limit ends the loop even if a bad link
    // led in circles.
    for (int i = 0; i < 300 && !a->eof(); ++i) a->skip();
    ADD_FAILURE() << "a damaged index was walked";
  } catch (const table_error& e) {
    EXPECT_STREQ(e.what(), "Index of table actmst is damaged: run Re-Indexing");
  }
  a.reset();
  a = files.open(true);
  // The damage is met in the middle of this walk, yet the list must come out whole, with no row
  // missed or repeated.
  EXPECT_EQ(visit(*a, "act_name"), listed("actmst", "ACT_NAME"));
  // visit ended at eof, so a row is chosen before the replace, which shows that the mended index
  // takes changes.
  a->go(5);
  a->replace("AM_NAME", value("AFTER THE REBUILD"));
  a.reset();
  expect_file_matches_rows(files.fs);
}

TEST(cdx_tags, index_on_creates_the_index_and_marks_the_table) {
  memfs fs;
  structure s;
  s.add("CODE", 'C', 6);
  s.add("AMT", 'N', 10, 2);
  {
    auto a = std::make_unique<area>("t", dbf_store::create(fs, "t.dbf", s, table_format::vfp));
    // The codes fall from C1000 to C701 as the recnos rise, and AMT cycles through 0.5 to 6.5.
    for (int i = 0; i < 300; ++i)
      a->append({{"CODE", value(std::string("C").append(std::to_string(1000 - i)))},
                 {"AMT", value(decimal::parse(std::to_string(i % 7) + ".5"))}});
    index_on(*a, fs, {"code", "CODE"});
    index_on(*a, fs, {"amt", "AMT", "AMT>2", false, true});
    // Appended after both tags exist, so this row gets there through the upkeep of the index and
    // not through its build.
    a->append({{"CODE", value("A")}, {"AMT", value(decimal(9))}});
  }
  auto t = dbf_store::open(fs, "t.dbf", false);
  EXPECT_TRUE(t->structural_cdx());
  auto a = std::make_unique<area>("t", std::move(t));
  open_cdx_orders(*a, fs);
  ASSERT_EQ(a->orders().size(), 2u);
  std::vector<uint32_t> code = visit(*a, "code");
  ASSERT_EQ(code.size(), 301u);
  EXPECT_EQ(code.front(), 301u);
  // Keys compare as text: A comes before every C, and C1000 before C701 because 1 is less than 7.
  EXPECT_EQ(code[1], 1u);    // C1000
  EXPECT_EQ(code[2], 300u);  // C701
  std::vector<uint32_t> amt = visit(*a, "amt");
  EXPECT_EQ(amt.front(), 301u);  // descending: the largest first
  // Starts at 1 for the appended row with 9. Remainders 2 to 6 give 2.5 and more, which is 214 of
  // the 300 rows, so 215 are expected.
  size_t over_two = 1;
  for (int i = 0; i < 300; ++i) over_two += i % 7 >= 2;
  EXPECT_EQ(amt.size(), over_two);
}

TEST(cdx_tags, rows_appended_by_another_user_are_in_the_index) {
  actmst_files files;
  auto a = files.open(false);
  auto b = files.open(false);
  b->set_order("act_code");
  EXPECT_FALSE(b->seek(value("0777")));  // b has counted the rows before the append
  // The failed seek left b at eof, one past the last row: 201, the very number the append gives
  // its row.
  const uint32_t before = b->recno();
  a->append({{"AM_CODE", value("0777")}, {"AM_NAME", value("SEEN BY B")}});
  ASSERT_TRUE(b->seek(value("0777")));
  EXPECT_EQ(b->recno(), before);
  EXPECT_EQ(b->get("AM_NAME").text().substr(0, 9), "SEEN BY B");
  // A seek that fails ends at eof past the row appended elsewhere.
  EXPECT_FALSE(b->seek(value("0778")));
  EXPECT_TRUE(b->eof());
  EXPECT_EQ(b->recno(), before + 1);
}

}  // namespace
}  // namespace vemo::table

namespace vemo::table {
namespace {

// Exclusive use keeps index pages back; a write of them that fails reaches the caller.
TEST(cdx_tags, a_failed_write_of_held_pages_is_reported) {
  actmst_files files;
  faultfs faulty(files.fs);
  // Opened by hand, since files.open would go past the faulty filesystem.
  auto a = std::make_unique<area>("actmst", dbf_store::open(faulty, "actmst.dbf", true));
  open_cdx_orders(*a, faulty);
  for (int i = 0; i < 50; ++i)
    a->append({{"am_code", value(std::string("X").append(std::to_string(100 + i)))}});
  // Armed only after the appends, so that the write which fails is one made by flush.
  faulty.fail_write(1);
  EXPECT_THROW(a->flush(), table_error);
  // Cleared before a is destroyed, as closing may write the held pages again.
  faulty.reset();
}

}  // namespace
}  // namespace vemo::table

namespace vemo::table {
namespace {

// Counts what reaches the index file (.cdx) through a filesystem.
class index_counter final : public filesystem {
 public:
  explicit index_counter(filesystem& inner) : inner_(inner) {}
  // Kept here and not in each file, so they add up over all handles opened through this
  // filesystem. The test sets them back to zero itself.
  int reads = 0, writes = 0, locks = 0;

  std::unique_ptr<file> open(const std::string& path, open_mode mode) override {
    return wrap(inner_.open(path, mode));
  }
  std::unique_ptr<file> create(const std::string& path) override {
    return wrap(inner_.create(path));
  }
  bool exists(const std::string& path) override { return inner_.exists(path); }
  void remove(const std::string& path) override { inner_.remove(path); }
  void rename(const std::string& from, const std::string& to) override { inner_.rename(from, to); }

 private:
  class counted final : public file {
   public:
    // Holds a reference to the counter, which must therefore outlive every file it has opened.
    counted(std::unique_ptr<file> f, index_counter& c) : f_(std::move(f)), c_(c) {}
    const std::string& path() const override { return f_->path(); }
    uint64_t size() override { return f_->size(); }
    size_t read_at(uint64_t off, void* buf, size_t n) override {
      ++c_.reads;
      return f_->read_at(off, buf, n);
    }
    void write_at(uint64_t off, const void* buf, size_t n) override {
      ++c_.writes;
      f_->write_at(off, buf, n);
    }
    void truncate(uint64_t size) override {
      ++c_.writes;
      f_->truncate(size);
    }
    // Counted as a read, since it gives access to the bytes without read_at.
    const char* view(uint64_t off, size_t n) override {
      ++c_.reads;
      return f_->view(off, n);
    }
    bool local() const override { return f_->local(); }
    void sync() override { f_->sync(); }
    bool try_lock(uint64_t off, uint64_t len, lock_kind kind) override {
      // Counts attempts, also refused ones; unlock is not counted, so a lock taken and released is
      // one.
      ++c_.locks;
      return f_->try_lock(off, len, kind);
    }
    void unlock(uint64_t off, uint64_t len) override { f_->unlock(off, len); }

   private:
    std::unique_ptr<file> f_;
    index_counter& c_;
  };
  std::unique_ptr<file> wrap(std::unique_ptr<file> f) {
    std::string p = lower_name(f->path());
    // The length is tested first: for a shorter path size() - 4 would wrap round and compare would
    // throw.
    if (p.size() < 4 || p.compare(p.size() - 4, 4, ".cdx") != 0) return f;
    return std::make_unique<counted>(std::move(f), *this);
  }
  filesystem& inner_;
};

// A replace that changes no key and no FOR result of any tag leaves the index
// alone: no read or write of it, in shared and exclusive use (shared use takes its
// lock, which keeps the row from readers under a hold). One that moves a key still
// reaches the index, and another user sees either at once.
TEST(cdx_tags, a_replace_that_moves_no_key_leaves_the_index_alone) {
  for (bool exclusive : {false, true}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    memfs fs;
    {
      structure s;
      s.add("code", 'C', 6);
      s.add("name", 'C', 8);
      s.add("amt", 'N', 8, 2);
      s.add("note", 'C', 10);
      area a("t", dbf_store::create(fs, "t.dbf", s, table_format::vfp));
      index_on(a, fs, {.name = "code", .key = "CODE"});
      index_on(a, fs, {.name = "name", .key = "NAME", .for_expr = "AMT > 0"});
      for (int i = 1; i <= 300; ++i)
        a.append({{"code", value("C" + std::to_string(1000 + i))},
                  {"name", value("N" + std::to_string(9000 - i))},
                  {"amt", value(decimal(i % 3))}});
    }
    const std::string index_before = fs.get("t.cdx");
    // Made after the setup, so building the index is not counted.
    index_counter counted(fs);
    auto a = std::make_unique<area>("t", dbf_store::open(counted, "t.dbf", exclusive));
    open_cdx_orders(*a, counted);
    a->set_order("code");
    ASSERT_TRUE(a->seek(value("C1100")));  // amt 1: in the name tag
    // Row 100, with code C1100, name N8900 and amt 100 % 3 = 1.
    const uint32_t row = a->recno();
    // The seek has read the index, so counting starts after it.
    counted.reads = counted.writes = counted.locks = 0;
    a->replace({{"note", value("CHANGED")}});
    a->replace({{"amt", value(decimal(2))}});                      // AMT > 0 still holds
    a->replace({{"code", value("C1100")}, {"note", value("AGAIN")}});  // the same key
    EXPECT_EQ(counted.reads, 0);
    EXPECT_EQ(counted.writes, 0);
    // One lock for each of the three replaces in shared use, none in exclusive use.
    EXPECT_EQ(counted.locks, exclusive ? 0 : 3);
    // In exclusive use a write could merely have been held back; flush would bring it out.
    a->flush();
    EXPECT_EQ(counted.writes, 0);
    if (!exclusive) {
      // Opened on fs directly, so what b does is not counted.
      auto b = std::make_unique<area>("t", dbf_store::open(fs, "t.dbf", false));
      open_cdx_orders(*b, fs);
      b->set_order("code");
      ASSERT_TRUE(b->seek(value("C1100")));
      EXPECT_EQ(b->recno(), row);
      EXPECT_EQ(b->get("note").text(), "AGAIN     ");
      // A key that moves reaches the index, and b finds the row under it at once.
      a->replace({{"amt", value(decimal(0))}});  // leaves the name tag
      EXPECT_GT(counted.writes, 0);
      b->set_order("name");
      EXPECT_FALSE(b->seek(value("N8900")));
      a->replace({{"code", value("D1100")}});
      b->set_order("code");
      ASSERT_TRUE(b->seek(value("D1100")));
      EXPECT_EQ(b->recno(), row);
    }
    a.reset();
    if (exclusive) {
      // Compared after the close, so nothing was written then either. The shared run has moved
      // keys by now and can't be compared like this.
      EXPECT_EQ(fs.get("t.cdx"), index_before);
    }
    // Every tag still lists exactly its rows.
    auto c = std::make_unique<area>("t", dbf_store::open(fs, "t.dbf", true));
    open_cdx_orders(*c, fs);
    for (const char* tag : {"code", "name"}) {
      std::vector<uint32_t> got = visit(*c, tag);
      std::vector<uint32_t> want;
      c->set_order("");
      std::vector<std::pair<std::string, uint32_t>> keyed;
      for (c->go_top(); !c->eof(); c->skip()) {
        // The FOR of the name tag, applied by hand. It leaves 200 rows in the exclusive run and
        // 199 in the shared one, where row 100 now has amt 0.
        if (tag == std::string("name") && !(c->get("amt").number() > decimal(0))) continue;
        // Each tag has the name of the field it is keyed on, so get(tag) is the key.
        keyed.emplace_back(c->get(tag).text(), c->recno());
      }
      std::sort(keyed.begin(), keyed.end());
      for (auto& k : keyed) want.push_back(k.second);
      EXPECT_EQ(got, want) << "tag " << tag;
    }
  }
}

}  // namespace
}  // namespace vemo::table
