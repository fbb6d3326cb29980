/*
 * Checks the table store through its whole life: rows and memos are written, read back, packed and
 * zapped, partly in memory, where the raw bytes of the files can be compared, and partly on disk,
 * where real locks and threads take part. A record is a string whose first byte is the deletion
 * flag; values are encoded into it, memo_put stores a memo and leaves its block number there, and
 * add or save then writes it. Shared handles must see each other's rows and respect each other's
 * locks, while exclusive use shuts out other handles. A handle keeps its hold until it is
 * destroyed, so many tests close one in an inner block or with reset() before opening the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "support/files.h"
#include "support/temp_folder.h"
#include "table/codec.h"
#include "table/format/dbf.h"
#include "table/format/memfs.h"

namespace vemo::table {
namespace {

decimal num(const char* s) { return decimal::parse(s); }

// One column of each type the format takes. The memo stands at index 5, which the round trip test
// relies on, and the VFP columns follow it.
structure every_type(table_format fmt) {
  structure s;
  s.add("code", 'C', 6);
  s.add("amt", 'N', 12, 2);
  s.add("rate", 'F', 8, 3);
  s.add("day", 'D', 8);
  s.add("ok", 'L', 1);
  s.add("notes", 'M', 10);
  if (fmt == table_format::vfp) {
    s.add("qty", 'I', 4);
    s.add("price", 'Y', 8);
    s.add("ratio", 'B', 8, 2);
    s.add("stamp", 'T', 8);
  }
  return s;
}

// vals holds the values of the columns other than the memo, in layout order; the memo text is kept
// apart because it is written and read by other calls.
struct row {
  std::vector<value> vals;
  std::string memo;
};

std::vector<row> sample_rows(table_format fmt) {
  std::vector<row> rows = {
      {{value("A1"), value(num("1234567.89")), value(num("-1.500")), value(date(2024, 4, 1)), value(true)},
       "first memo\r\nsecond line"},
      {{value("B2"), value(num("-0.01")), value(num("0.000")), value(date()), value(false)}, ""},
      {{value(std::string("\xC9T\xC9", 3)), value(num("0.00")), value(num("99.999")), value(date(1999, 12, 31)),
        value(false)},
       std::string(3000, 'x')},
  };
  // Adds qty, price, ratio and stamp in the order every_type defines them. qty runs -1, 0, 1 over
  // the three rows, so both signs and zero are covered.
  if (fmt == table_format::vfp)
    for (size_t i = 0; i < rows.size(); ++i) {
      auto& v = rows[i].vals;
      v.push_back(value(static_cast<int>(i) - 1));
      v.push_back(value(num("12.3456")));
      v.push_back(value(num("0.25")));
      v.push_back(value(datetime{2460402 + static_cast<long>(i), 1000}));
    }
  return rows;
}

void write_rows(dbf_store& t, const std::vector<row>& rows) {
  const structure& s = t.layout();
  for (const row& r : rows) {
    std::string rec = blank_record(s);
    // i walks the columns and v the values; v moves on only for columns that are not memos, so the
    // values after the memo still meet their own columns.
    for (size_t i = 0, v = 0; i < s.size(); ++i) {
      if (is_memo_type(s[i].type))
        t.memo_put(rec, s[i], r.memo);
      else
        encode(s[i], rec, r.vals[v++], s);
    }
    t.add(rec);
  }
}

void check_rows(dbf_store& t, const std::vector<row>& rows) {
  const structure& s = t.layout();
  ASSERT_EQ(t.count(), rows.size());
  for (uint32_t n = 1; n <= rows.size(); ++n) {
    std::string rec;
    t.load(n, rec);
    const row& r = rows[n - 1];
    for (size_t i = 0, v = 0; i < s.size(); ++i) {
      if (is_memo_type(s[i].type)) {
        EXPECT_EQ(t.memo_get(rec, s[i]), r.memo) << n;
        continue;
      }
      value want = r.vals[v++];
      // decode returns character columns at full width, so the expected text is padded: A1 in a
      // column of 6 becomes A1 and four blanks.
      if (s[i].type == 'C') want = value(want.text() + std::string(static_cast<size_t>(s[i].len) - want.text().size(), ' '));
      EXPECT_EQ(decode(s[i], rec, s), want) << "row " << n << " " << s[i].name;
    }
  }
}

class dbf_round_trip : public ::testing::TestWithParam<table_format> {};

TEST_P(dbf_round_trip, every_column_type_and_memos_survive_reopening) {
  const table_format fmt = GetParam();
  memfs fs;
  auto rows = sample_rows(fmt);
  {
    auto t = dbf_store::create(fs, "d/t.dbf", every_type(fmt), fmt);
    EXPECT_TRUE(t->exclusive());
    write_rows(*t, rows);
  }
  // The creating store is exclusive and was closed with the block above; while it lived, this
  // shared opening would have thrown.
  auto t = dbf_store::open(fs, "d/t.dbf", false);
  check_rows(*t, rows);
  const std::string bytes = fs.get("d/t.dbf");
  const size_t n = t->layout().size();
  const bool vfp = fmt == table_format::vfp;
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), vfp ? 0x30 : 0xF5);
  // 32 bytes for each column on top of a fixed part: ten columns give 296 + 320 = 616 in the VFP
  // table, six give 34 + 192 = 226 in the older one.
  EXPECT_EQ(t->header_length(), vfp ? 296 + 32 * n : 34 + 32 * n);
  EXPECT_EQ(static_cast<uint8_t>(bytes[28]), vfp ? 0x02 : 0x00);
  EXPECT_EQ(static_cast<uint8_t>(bytes[29]), 0x03);
  EXPECT_EQ(static_cast<uint8_t>(bytes[1]), date::today().year() % 100);
  // The file is exactly the header, three records and one end byte, 0x1A.
  EXPECT_EQ(bytes.size(), t->header_length() + 3 * t->layout().record_length() + 1u);
  EXPECT_EQ(bytes.back(), '\x1A');
  // The VFP format stores the block number in 4 bytes, so create changes the width of 10 that was
  // asked for.
  EXPECT_EQ(t->layout()[5].len, vfp ? 4 : 10);
  EXPECT_TRUE(fs.exists("d/t.fpt"));
  const std::string memo = fs.get("d/t.fpt");
  // The length is given because the literal starts with NUL bytes. The number is stored with its
  // high byte first.
  EXPECT_EQ(memo.substr(4, 4), std::string("\0\0\0\x40", 4));  // block size 64
}

INSTANTIATE_TEST_SUITE_P(formats, dbf_round_trip, ::testing::Values(table_format::older, table_format::vfp),
                         [](const auto& info) { return info.param == table_format::vfp ? "vfp" : "older"; });

TEST(dbf_store, table_without_memo_is_0x03_and_upper_case_names_find_upper_memo) {
  memfs fs;
  structure s;
  s.add("a", 'C', 3);
  // The returned store is dropped at once, which ends its exclusive use; otherwise the next create
  // on the same name would be refused.
  dbf_store::create(fs, "T.DBF", s, table_format::older);
  EXPECT_EQ(static_cast<uint8_t>(fs.get("T.DBF")[0]), 0x03);
  EXPECT_FALSE(fs.exists("T.FPT"));
  s.add("m", 'M', 10);
  dbf_store::create(fs, "T.DBF", s, table_format::older);
  EXPECT_TRUE(fs.exists("T.FPT"));
  EXPECT_EQ(dbf_store::open(fs, "T.DBF", false)->count(), 0u);
  structure plain;
  plain.add("a", 'C', 3);
  dbf_store::create(fs, "T.DBF", plain, table_format::older);
  EXPECT_FALSE(fs.exists("T.FPT"));  // the earlier table's memo file goes too
}

std::string fixture(const char* name) {
  return vemo::testing::fixture_bytes(std::string("xbase/") + name);
}

// The names of the two files differ in case and memfs tells case apart, so the store has to look
// for the memo file, and pack has to put the new one back under the name it found.
TEST(dbf_store, memo_file_found_in_either_case_and_kept_by_pack) {
  memfs fs;
  fs.put("d/ACTMST2.DBF", fixture("actmst2.dbf"));
  fs.put("d/actmst2.fpt", fixture("actmst2.fpt"));
  auto t = dbf_store::open(fs, "d/ACTMST2.DBF", true);
  std::string rec;
  t->load(2, rec);
  EXPECT_EQ(t->memo_get(rec, t->layout()[8]), "A/C NO 000123456789");
  EXPECT_TRUE(t->pack());
  // Eight of the 200 rows were marked deleted.
  EXPECT_EQ(t->count(), 192u);
  EXPECT_TRUE(fs.exists("d/actmst2.fpt"));
  EXPECT_FALSE(fs.exists("d/ACTMST2.FPT"));
  t->load(2, rec);
  EXPECT_EQ(t->memo_get(rec, t->layout()[8]), "A/C NO 000123456789");
  EXPECT_EQ(t->version(), 0xF5);
  EXPECT_TRUE(t->structural_cdx());
}

// Each call breaks one rule: an empty name, one of 11 characters, a blank inside it, widths of 0
// and 255 for C, a width of 21 for N, decimals that leave no room (0.1234 needs 6 places, not 5),
// a type the older format lacks, and an unknown type. Names that differ only in case, and a table
// without columns, are refused as well.
TEST(dbf_store, create_refuses_bad_structures) {
  memfs fs;
  auto refused = [&](const char* name, char type, int len, int dec, table_format fmt) {
    structure s;
    s.add(name, type, len, dec);
    EXPECT_THROW(dbf_store::create(fs, "t.dbf", s, fmt), table_error) << name << type << len;
  };
  refused("", 'C', 5, 0, table_format::older);
  refused("elevenchars", 'C', 5, 0, table_format::older);
  refused("a b", 'C', 5, 0, table_format::older);
  refused("c", 'C', 0, 0, table_format::older);
  refused("c", 'C', 255, 0, table_format::older);
  refused("n", 'N', 21, 0, table_format::older);
  refused("n", 'N', 5, 4, table_format::older);
  refused("i", 'I', 4, 0, table_format::older);
  refused("x", 'X', 4, 0, table_format::vfp);
  structure twice;
  twice.add("a", 'C', 1);
  twice.add("A", 'N', 2);
  EXPECT_THROW(dbf_store::create(fs, "t.dbf", twice, table_format::vfp), table_error);
  EXPECT_THROW(dbf_store::create(fs, "t.dbf", structure(), table_format::vfp), table_error);
  // The refusals come before anything is written.
  EXPECT_FALSE(fs.exists("t.dbf"));
}

TEST(dbf_store, memo_rewrite_goes_to_new_blocks_and_pack_reclaims_the_old) {
  memfs fs;
  structure s;
  s.add("m", 'M', 10);
  auto t = dbf_store::create(fs, "t.dbf", s, table_format::older);
  const field& f = t->layout()[0];
  std::string rec = blank_record(t->layout());
  // Blocks are 64 bytes and each memo has 8 bytes of header: 56 + 8 fills one block. The file's
  // own header takes 512 bytes, so the first memo lands in block 8.
  t->memo_put(rec, f, std::string(56, 'a'));  // exactly one 64-byte block with its header
  // Byte 0 is the deletion flag; the block number follows as right-aligned text, 10 wide.
  EXPECT_EQ(rec.substr(1, 10), "         8");
  t->add(rec);
  std::string next = rec;
  t->memo_put(next, f, std::string(20, 'b'));  // fits block 8, yet goes to block 9
  EXPECT_EQ(next.substr(1, 10), "         9");
  std::string stored;
  // The record on file still points to block 8. Had the second memo overwritten that block, a stop
  // before save would have lost the old text.
  t->load(1, stored);
  EXPECT_EQ(t->memo_get(stored, f), std::string(56, 'a'));  // until the record is saved
  t->save(1, next);
  // 57 + 8 = 65 bytes, one more than a block, so this memo takes blocks 10 and 11.
  t->memo_put(next, f, std::string(57, 'c'));  // two blocks
  EXPECT_EQ(next.substr(1, 10), "        10");
  t->save(1, next);
  // The last memo is not padded to a full block: 640 + 65 = 705 bytes.
  EXPECT_EQ(fs.get("t.fpt").size(), 10 * 64 + 8 + 57u);
  std::string gone = next;
  gone[0] = '*';
  // A deleted copy of the row gives pack something to remove. Both rows point to block 10, and
  // afterwards the memo is there once, moved down to block 8.
  t->add(gone);
  EXPECT_TRUE(t->pack());
  EXPECT_EQ(fs.get("t.fpt").size(), 8 * 64 + 8 + 57u);  // only the memo in use is left
  t->load(1, rec);
  EXPECT_EQ(t->memo_get(rec, f), std::string(57, 'c'));
  // An empty memo takes no block; the reference is left blank and reads back as empty text.
  t->memo_put(rec, f, "");
  EXPECT_EQ(rec.substr(1, 10), std::string(10, ' '));
  EXPECT_EQ(t->memo_get(rec, f), "");
}

TEST(dbf_store, dbt_memos_end_with_two_eof_bytes) {
  memfs fs;
  fs.put("t.dbf", "");
  structure s;
  s.add("m", 'M', 10);
  {
    // The store has to be closed before its files are changed underneath it.
    auto t = dbf_store::create(fs, "t.dbf", s, table_format::older);
  }
  // Turn the new table into a dBASE III one with an empty .dbt.
  std::string b = fs.get("t.dbf");
  // The first byte of the header tells the store which kind of memo file belongs to the table, so
  // it must be set before the table is opened again.
  b[0] = '\x83';
  fs.put("t.dbf", b);
  fs.remove("t.fpt");
  memo_file::create(fs, "t.dbt", memo_kind::dbt);
  auto t = dbf_store::open(fs, "t.dbf", true);
  std::string rec = blank_record(t->layout());
  t->memo_put(rec, t->layout()[0], "hello");
  EXPECT_EQ(rec.substr(1, 10), "         1");
  t->add(rec);
  // Block 0, 512 bytes, is the header, so the first memo starts at offset 512 in block 1. It has
  // no length field and its end is marked by 0x1A.
  EXPECT_EQ(fs.get("t.dbt").substr(512), "hello\x1A\x1A");
  t->memo_put(rec, t->layout()[0], std::string(600, 'z'));
  EXPECT_EQ(rec.substr(1, 10), "         2");
  EXPECT_EQ(t->memo_get(rec, t->layout()[0]), std::string(600, 'z'));
  // A reader would take this byte for the end of the memo and lose what follows, so the text is
  // refused.
  EXPECT_THROW(t->memo_put(rec, t->layout()[0], "a\x1A"), table_error);
}

TEST(dbf_store, exclusive_use_conflicts_with_any_other_handle) {
  memfs fs;
  structure s;
  s.add("a", 'C', 1);
  dbf_store::create(fs, "t.dbf", s, table_format::vfp);
  {
    auto a = dbf_store::open(fs, "t.dbf", false);
    auto b = dbf_store::open(fs, "t.dbf", false);
    // Caught by hand rather than with EXPECT_THROW because the message is checked too: the user
    // must learn that the table is in use.
    try {
      dbf_store::open(fs, "t.dbf", true);
      ADD_FAILURE();
    } catch (const table_error& e) {
      EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(a->try_lock_record(1));
    EXPECT_FALSE(b->record_free(1));
    EXPECT_TRUE(a->record_free(1));
    EXPECT_TRUE(b->record_free(2));
    // b asked about record 2 just before; if the question had taken the lock, this would fail.
    EXPECT_TRUE(a->try_lock_record(2));
  }
  auto x = dbf_store::open(fs, "t.dbf", true);
  EXPECT_THROW(dbf_store::open(fs, "t.dbf", false), table_error);
  // create would replace the table, so it must respect another handle's exclusive use just as an
  // opening does.
  EXPECT_THROW(dbf_store::create(fs, "t.dbf", s, table_format::vfp), table_error);
}

// The same rules on real files, with both handles in one process: a lock must belong to the handle
// and not to the process, or b would be granted what a holds.
TEST(dbf_store, use_locks_hold_between_handles_on_disk) {
  namespace sfs = std::filesystem;
  const sfs::path dir = vemo::testing::fresh_folder("vemo_dbf");
  const std::string path = (dir / "t.dbf").string();
  structure s;
  s.add("a", 'C', 1);
  dbf_store::create(disk(), path, s, table_format::older);
  {
    auto a = dbf_store::open(disk(), path, false);
    auto b = dbf_store::open(disk(), path, false);
    EXPECT_THROW(dbf_store::open(disk(), path, true), table_error);
    EXPECT_TRUE(a->try_lock_record(1));
    EXPECT_FALSE(b->try_lock_record(1));
    // A test of the lock takes nothing: the holder's own lock counts as free.
    EXPECT_FALSE(b->record_free(1));
    EXPECT_TRUE(a->record_free(1));
    EXPECT_TRUE(b->record_free(2));
    EXPECT_TRUE(a->try_lock_record(2));
    EXPECT_FALSE(b->record_free(2));
    a->unlock_record(1);
    EXPECT_TRUE(b->record_free(1));
    EXPECT_TRUE(b->try_lock_record(1));
  }
  {
    // Exclusive use also shuts out read-only openings, whether they ask for exclusive or shared
    // use.
    auto x = dbf_store::open(disk(), path, true);
    EXPECT_THROW(dbf_store::open(disk(), path, false), table_error);
    EXPECT_THROW(dbf_store::open(disk(), path, true, true), table_error);
    EXPECT_THROW(dbf_store::open(disk(), path, false, true), table_error);
  }
  EXPECT_EQ(dbf_store::open(disk(), path, false, true)->count(), 0u);
  sfs::remove_all(dir);
}

// Two threads, each with its own shared handle, append 150 rows and memos at the same time. Both
// the record count and the end of the memo file are contended: a lost update would overwrite a row
// or give two memos the same block.
TEST(dbf_store, concurrent_appends_through_shared_handles_lose_no_row) {
  namespace sfs = std::filesystem;
  const sfs::path dir = vemo::testing::fresh_folder("vemo_dbf_append");
  const std::string path = (dir / "t.dbf").string();
  structure s;
  s.add("who", 'C', 1);
  s.add("n", 'N', 4);
  s.add("m", 'M', 4);
  dbf_store::create(disk(), path, s, table_format::vfp);
  const int per = 150;
  auto work = [&](char who) {
    auto t = dbf_store::open(disk(), path, false);
    const structure& l = t->layout();
    for (int i = 0; i < per; ++i) {
      std::string rec = blank_record(l);
      encode(l[0], rec, value(std::string(1, who)), l);
      encode(l[1], rec, value(i), l);
      // The memo repeats the row's own key, such as a17, so a row that ends up with the other
      // thread's memo is found out.
      t->memo_put(rec, l[2], std::string(1, who).append(std::to_string(i)));
      t->add(rec);
    }
  };
  std::thread a(work, 'a'), b(work, 'b');
  a.join();
  b.join();
  auto t = dbf_store::open(disk(), path, false);
  ASSERT_EQ(t->count(), 2u * per);
  std::set<std::string> seen;
  std::string rec;
  for (uint32_t r = 1; r <= t->count(); ++r) {
    t->load(r, rec);
    const std::string key = decode(t->layout()[0], rec, t->layout()).text() +
                            decode(t->layout()[1], rec, t->layout()).number().str();
    EXPECT_EQ(t->memo_get(rec, t->layout()[2]), key);
    seen.insert(key);
  }
  // The count alone would miss a row written twice in place of another; 300 different keys rule
  // that out.
  EXPECT_EQ(seen.size(), 2u * per);
  t.reset();
  sfs::remove_all(dir);
}

TEST(dbf_store, shared_handles_see_each_others_rows_and_locks) {
  memfs fs;
  structure s;
  s.add("a", 'C', 2);
  s.add("m", 'M', 4);
  dbf_store::create(fs, "t.dbf", s, table_format::vfp);
  auto a = dbf_store::open(fs, "t.dbf", false);
  auto b = dbf_store::open(fs, "t.dbf", false);
  std::string rec = blank_record(a->layout());
  encode(a->layout()[0], rec, value("x1"), a->layout());
  a->memo_put(rec, a->layout()[1], "from a");
  EXPECT_EQ(a->add(rec), 1u);
  rec = blank_record(b->layout());
  b->memo_put(rec, b->layout()[1], "from b");
  // b was opened while the table was empty and must still number its row 2, so add has to look at
  // the count on file and not at the one b read when it opened.
  EXPECT_EQ(b->add(rec), 2u);
  EXPECT_EQ(a->count(), 2u);
  std::string got;
  a->load(2, got);
  EXPECT_EQ(a->memo_get(got, a->layout()[1]), "from b");
  a->load(1, got);
  EXPECT_EQ(a->memo_get(got, a->layout()[1]), "from a");

  EXPECT_TRUE(a->try_lock_record(1));
  EXPECT_FALSE(b->try_lock_record(1));
  EXPECT_TRUE(b->try_lock_record(2));
  // The file lock needs all records free of other handles' locks, and a still holds record 1.
  EXPECT_FALSE(b->try_lock_file());
  a->unlock_record(1);
  b->unlock_record(2);
  EXPECT_TRUE(b->try_lock_file());
  // It works the other way round too: a file lock held by b covers each record for a.
  EXPECT_FALSE(a->try_lock_record(1));
  b->unlock_file();
  EXPECT_TRUE(a->try_lock_header());
  EXPECT_FALSE(b->try_lock_header());
  // add needs the header lock itself; as a already holds it, the call must go through and not wait
  // for its own lock.
  EXPECT_EQ(a->add(rec), 3u);  // under its own header lock
  // Released before b appends, since b needs the same lock.
  a->unlock_header();
  EXPECT_EQ(b->add(rec), 4u);
  // pack and zap rewrite the files, which other handles may be reading, so a shared handle is
  // refused.
  EXPECT_THROW(a->pack(), table_error);
  EXPECT_THROW(a->zap(), table_error);
}

TEST(dbf_store, pack_drops_deleted_rows_and_compacts_memos) {
  memfs fs;
  structure s;
  s.add("n", 'N', 3);
  s.add("m", 'M', 10);
  auto t = dbf_store::create(fs, "t.dbf", s, table_format::older);
  const structure& l = t->layout();
  for (int i = 1; i <= 6; ++i) {
    std::string rec = blank_record(l);
    encode(l[0], rec, value(i), l);
    t->memo_put(rec, l[1], std::string(200, static_cast<char>('a' + i)));
    // The even rows are marked, so rows 1, 3 and 5 remain.
    if (i % 2 == 0) rec[0] = '*';
    t->add(rec);
  }
  std::string rec;
  t->load(1, rec);
  t->memo_put(rec, l[1], std::string(500, 'r'));  // leaves garbage blocks behind
  t->save(1, rec);
  const size_t before = fs.get("t.fpt").size();
  EXPECT_FALSE(fs.exists("t.$db"));
  EXPECT_TRUE(t->pack());
  // The second call finds no deleted row and says so by returning false.
  EXPECT_FALSE(t->pack());
  ASSERT_EQ(t->count(), 3u);
  // Six memos of 208 bytes take 4 blocks each: 512 + 24 * 64 = 2048. The rewritten memo of row 1
  // adds 508 bytes behind them, which makes 2556.
  EXPECT_GT(before, 2500u);
  // In row order: 508 bytes in 8 blocks for row 1, 4 blocks for row 3, and the last memo unpadded,
  // 1488 bytes in total.
  EXPECT_EQ(fs.get("t.fpt").size(), 512u + 8 * 64 + 4 * 64 + 208);  // live memos only
  const int want[] = {1, 3, 5};
  for (uint32_t r = 1; r <= 3; ++r) {
    t->load(r, rec);
    EXPECT_EQ(decode(l[0], rec, l), value(want[r - 1]));
    EXPECT_EQ(t->memo_get(rec, l[1]),
              r == 1 ? std::string(500, 'r') : std::string(200, static_cast<char>('a' + want[r - 1])));
  }
  for (const char* leftover : {"t.$db", "t.$dn", "t.$mo"}) EXPECT_FALSE(fs.exists(leftover));
  t->zap();
  EXPECT_EQ(t->count(), 0u);
  // Just the header of the memo file is left.
  EXPECT_EQ(fs.get("t.fpt").size(), 512u);
  t.reset();
  EXPECT_EQ(dbf_store::open(fs, "t.dbf", false)->count(), 0u);
}

// Exclusive use reads rows in place from the file: what it reads follows its own
// appends, replaces, pack and zap.
TEST(dbf_store, exclusive_rows_read_in_place_follow_every_change) {
  const std::string path = (vemo::testing::fresh_folder("vemo_dbf") / "t.dbf").string();
  structure s;
  s.add("n", 'N', 6);
  dbf_store::create(disk(), path, s, table_format::vfp);
  auto t = dbf_store::open(disk(), path, true);
  const structure& l = t->layout();
  auto row = [&](int n, bool deleted = false) {
    std::string rec = blank_record(l);
    encode(l[0], rec, value(n), l);
    if (deleted) rec[0] = '*';
    return rec;
  };
  auto number = [&](uint32_t r) {
    std::string rec;
    t->load(r, rec);
    return decode(l[0], rec, l);
  };
  // Enough rows for the file to grow far beyond any part read earlier. Reading the newest row
  // every 50000 appends checks that rows added since the last read are seen.
  for (int i = 1; i <= 200000; ++i) {
    t->add(row(i, i % 2 == 0));
    if (i % 50000 == 0) {
      EXPECT_EQ(number(static_cast<uint32_t>(i)), value(i));
    }
  }
  EXPECT_EQ(number(7), value(7));
  t->save(7, row(700));
  EXPECT_EQ(number(7), value(700));
  EXPECT_TRUE(t->pack());
  ASSERT_EQ(t->count(), 100000u);
  // Of rows 1, 3, 5 and 7, the last is now record 4, and it carries the value saved just before
  // the pack. In the same way 199999 is the 100000th odd number.
  EXPECT_EQ(number(4), value(700));
  EXPECT_EQ(number(100000), value(199999));
  // Record 100001 existed before the pack; a read by the old count or the old file would still
  // return something.
  EXPECT_THROW(number(100001), table_error);
  t->zap();
  t->add(row(5));
  // Record 1 held the value 1 before zap, so an old view of the file would show here.
  EXPECT_EQ(number(1), value(5));
}

TEST(dbf_store, structural_cdx_flag_is_kept_and_settable) {
  memfs fs;
  structure s;
  s.add("a", 'C', 1);
  auto t = dbf_store::create(fs, "t.dbf", s, table_format::vfp);
  EXPECT_FALSE(t->structural_cdx());
  t->set_structural_cdx(true);
  // The table has no memo, so this flag is the only one in the byte.
  EXPECT_EQ(fs.get("t.dbf")[28], 0x01);
  std::string rec = blank_record(t->layout());
  rec[0] = '*';
  // Without a deleted row pack would have nothing to do; with one it rewrites the table, and the
  // new header must carry the flag over.
  t->add(rec);
  t->pack();
  EXPECT_TRUE(t->structural_cdx());
  t.reset();
  auto r = dbf_store::open(fs, "t.dbf", false);
  EXPECT_TRUE(r->structural_cdx());
  // The flag can be read through a shared handle but changed only under exclusive use.
  EXPECT_THROW(r->set_structural_cdx(false), table_error);
}

}  // namespace
}  // namespace vemo::table
