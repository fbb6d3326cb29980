// Damaged tables and memo files: a clear table_error naming the table, never a crash
// and never a wrong row.
#include <gtest/gtest.h>

#include <cstring>
#include <chrono>
#include <functional>
#include <thread>

#include "table/area.h"
#include "table/codec.h"
#include "table/format/dbf.h"
#include "table/format/locks.h"
#include "table/format/memfs.h"

namespace vemo::table {
namespace {

decimal num(const char* s) { return decimal::parse(s); }

// t.dbf (older format, CODE C(3), AMT N(6,2), DAY D, NOTE M) with three rows and memos.
void make_sample(memfs& fs, table_format fmt = table_format::older) {
  structure s;
  s.add("code", 'C', 3);
  s.add("amt", 'N', 6, 2);
  s.add("day", 'D', 8);
  s.add("note", 'M', 10);
  auto t = dbf_store::create(fs, "t.dbf", s, fmt);
  const structure& l = t->layout();
  // Row 2, for example, is R2, 24.68, 2024-05-02 and a memo of 80 times 'c'. The memos differ in
  // length and letter, so a mixed-up pointer shows.
  for (int i = 1; i <= 3; ++i) {
    std::string rec = blank_record(l);
    encode(l[0], rec, value("R" + std::to_string(i)), l);
    encode(l[1], rec, value(num("12.34") * decimal(i)), l);
    encode(l[2], rec, value(date(2024, 5, i)), l);
    // memo_put writes the memo's pointer into rec, so it must run before add stores the record.
    t->memo_put(rec, l[3], std::string(static_cast<size_t>(40 * i), static_cast<char>('a' + i)));
    t->add(rec);
  }
}

// Every row and memo as text; throws table_error when something cannot be read.
std::vector<std::string> read_all(dbf_store& t) {
  // Builds one line per row from the deleted flag and the columns, parted by '|'. Errors of load,
  // memo_get and decode pass through to the caller, which is what the damage tests wait for.
  std::vector<std::string> out;
  std::string rec;
  for (uint32_t r = 1; r <= t.count(); ++r) {
    t.load(r, rec);
    std::string line(1, rec[0]);
    for (const field& f : t.layout().fields()) {
      // A memo column holds only a pointer in the record; the text has to come from the store.
      if (is_memo_type(f.type)) {
        line += '|';
        line += t.memo_get(rec, f);
        continue;
      }
      value v = decode(f, rec, t.layout());
      line += '|';
      line += (v.type() == value::kind::text     ? v.text()
               : v.type() == value::kind::number ? v.number().str()
               : v.type() == value::kind::date   ? v.day().ymd()
                                                 : std::string("?"));
    }
    out.push_back(line);
  }
  return out;
}

// Writes the low byte first, as the table header keeps its numbers: 60000 (0xEA60) becomes 60 EA.
void put16(std::string& b, size_t at, uint32_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}
void put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// One way to harm the sample. hurt edits copies of both files' bytes, which the test then writes
// back before it opens the table.
struct damage {
  const char* what;
  std::function<void(std::string& dbf, std::string& memo)> hurt;
  const char* message;  // expected in the error
  bool at_open;         // refused when opened, else when reading record 2
};

// Older layout: header 32 + 4*32 + 2 = 162, record 1+3+6+8+10 = 28, memo at 29..38.
const size_t hl = 162, rl = 28;
// Record 2 starts at 162 + 28 = 190 and NOTE lies 18 bytes into it, so the pointer is the 10 bytes
// from 208.
const size_t memo2 = hl + rl + 18;  // memo pointer of record 2

// In the header the record count is at byte 4, the header length at 8 and the record length at 10.
// Descriptors of 32 bytes start at 32, with the type at +11 and the width at +16: 32 + 32 + 11 is
// the type of the second column, and 32 + 128 the end byte after the fourth.
const damage cases[] = {
    {"empty file", [](std::string& d, std::string&) { d.clear(); }, "shorter than 32 bytes", true},
    {"short header", [](std::string& d, std::string&) { d.resize(20); }, "shorter than 32 bytes", true},
    {"cut in the descriptors", [](std::string& d, std::string&) { d.resize(100); }, "shorter than its header", true},
    {"unknown version", [](std::string& d, std::string&) { d[0] = '\x99'; }, "not a table", true},
    {"header length too small", [](std::string& d, std::string&) { put16(d, 8, 100); },
     "header length does not match", true},
    {"header length past the file", [](std::string& d, std::string&) { put16(d, 8, 60000); },
     "shorter than its header", true},
    {"record length wrong", [](std::string& d, std::string&) { put16(d, 10, 27); }, "record length 27", true},
    {"record length zero", [](std::string& d, std::string&) { put16(d, 10, 0); }, "record length 0", true},
    {"more records than the file holds", [](std::string& d, std::string&) { put32(d, 4, 4); },
     "counts 4 records but the file holds 3", true},
    {"last record cut", [](std::string& d, std::string&) { d.resize(hl + 2 * rl + 5); },
     "counts 3 records but the file holds 2", true},
    {"no columns", [](std::string& d, std::string&) { d[32] = 0x0D; }, "no columns", true},
    {"unknown column type", [](std::string& d, std::string&) { d[32 + 32 + 11] = '?'; }, "unknown type", true},
    {"VFP type in an older table", [](std::string& d, std::string&) { d[32 + 11] = 'I'; }, "unknown type", true},
    {"zero width", [](std::string& d, std::string&) { d[32 + 16] = 0; }, "impossible width", true},
    {"date of width 9", [](std::string& d, std::string&) { d[32 + 64 + 16] = 9; }, "impossible width", true},
    {"no terminator", [](std::string& d, std::string&) { d[32 + 128] = 'X'; }, "does not match", true},
    {"memo file cut in its header", [](std::string&, std::string& m) { m.resize(100); }, "incomplete", true},
    {"memo pointer past the memo file",
     [](std::string& d, std::string&) { std::memcpy(&d[memo2], "    999999", 10); }, "beyond the end", false},
    {"memo pointer into the header",
     [](std::string& d, std::string&) { std::memcpy(&d[memo2], "         1", 10); }, "header", false},
    {"memo pointer not a number",
     [](std::string& d, std::string&) { std::memcpy(&d[memo2], "     1x2  ", 10); }, "not a number", false},
    {"memo length past the end",
     [](std::string& d, std::string& m) {
       // The pointer counts blocks of 64 bytes. The memo's length is stored high byte first at +4,
       // so 0x7F there turns a length of 80 into more than two billion.
       size_t at = 64 * static_cast<size_t>(std::stoul(d.substr(memo2, 10)));
       m[at + 4] = '\x7F';
     },
     "run past the end", false},
    {"memo file cut in a memo", [](std::string&, std::string& m) { m.resize(m.size() - 30); }, "run past the end",
     false},
    {"number bytes damaged", [](std::string& d, std::string&) { std::memcpy(&d[hl + rl + 4], "1*.*", 4); }, "AMT",
     false},
    {"date bytes damaged", [](std::string& d, std::string&) { std::memcpy(&d[hl + rl + 10], "2024-5-2", 8); },
     "DAY", false},
};

TEST(dbf_damage, every_case_is_a_clear_error) {
  for (const damage& c : cases) {
    memfs fs;
    make_sample(fs);
    std::string d = fs.get("t.dbf"), m = fs.get("t.fpt");
    // 162 + 3 * 28 + 1 = 247, the last being the end-of-file byte. If the layout ever changes,
    // this stops the test before the fixed offsets in the cases hit the wrong bytes.
    ASSERT_EQ(d.size(), hl + 3 * rl + 1);
    c.hurt(d, m);
    fs.put("t.dbf", d);
    fs.put("t.fpt", m);
    try {
      auto t = dbf_store::open(fs, "t.dbf", false);
      if (c.at_open) {
        // ADD_FAILURE does not throw, so the catch below cannot take it for the expected error,
        // and the other cases still run.
        ADD_FAILURE() << c.what << ": opened";
        continue;
      }
      std::string rec;
      t->load(1, rec);
      read_all(*t);
      ADD_FAILURE() << c.what << ": read";
    } catch (const table_error& e) {
      const std::string msg = e.what();
      EXPECT_NE(msg.find(c.message), std::string::npos) << c.what << ": " << msg;
      // The AMT and DAY errors come from decode, which is given the column, the record and the
      // layout but no table name, so only the column can be asked for.
      if (std::string_view(c.message) != "AMT" && std::string_view(c.message) != "DAY") {
        EXPECT_NE(msg.find(" t "), std::string::npos) << c.what << ": " << msg;
      }
      // A memo error met while reading must also say which record and column led to it. Errors at
      // opening concern the memo file as a whole and have no record to name.
      if (!c.at_open && msg.find("memo") != std::string::npos) {
        EXPECT_NE(msg.find("record "), std::string::npos) << c.what << ": " << msg;
        EXPECT_NE(msg.find("column NOTE"), std::string::npos) << c.what << ": " << msg;
      }
    }
  }
}

// Reads through an area, which knows table and row, where the cases above use the bare store. Row
// 1,204 is chosen so that the message must also group the digits of the row number.
TEST(dbf_damage, a_damaged_column_names_table_row_and_column) {
  memfs fs;
  structure s;
  s.add("code", 'C', 3);
  s.add("amt", 'N', 6, 2);
  auto t = dbf_store::create(fs, "vou_trn.dbf", s, table_format::vfp);
  const structure& l = t->layout();
  for (int i = 1; i <= 1204; ++i) {
    std::string rec = blank_record(l);
    encode(l[0], rec, value("R"), l);
    encode(l[1], rec, value(num("1.50")), l);
    // The bad text goes straight into the record bytes and is as wide as AMT, 6 bytes, so CODE is
    // untouched. add takes it, so the damage comes to light only when the column is read.
    if (i == 1204) rec.replace(static_cast<size_t>(l[1].offset), 6, " 1x.00");
    t->add(rec);
  }
  area a("vou_trn", std::move(t));
  // The row just before the damaged one must still read.
  a.go(1203);
  EXPECT_EQ(a.get("amt"), value(num("1.50")));
  a.go(1204);
  EXPECT_EQ(a.get("code"), value("R  "));  // the row's other columns still read
  try {
    a.get("amt");
    FAIL();
  } catch (const table_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Column AMT of row 1,204 of VOU_TRN holds damaged data \" 1x.00\"");
  }
}

TEST(dbf_damage, missing_memo_file_is_named) {
  memfs fs;
  make_sample(fs);
  fs.remove("t.fpt");
  try {
    dbf_store::open(fs, "t.dbf", false);
    ADD_FAILURE();
  } catch (const table_error& e) {
    EXPECT_NE(std::string(e.what()).find("t.fpt is missing"), std::string::npos) << e.what();
  }
}

// Every truncation of the table and of its memo file either is refused with a
// table_error or reads back exactly the rows that were written.
TEST(dbf_damage, truncations_never_give_wrong_rows) {
  for (table_format fmt : {table_format::older, table_format::vfp}) {
    memfs fs;
    make_sample(fs, fmt);
    const std::string d = fs.get("t.dbf"), m = fs.get("t.fpt");
    // The expected rows come from the uncut files through the same reader, so any difference below
    // is due to the cut alone.
    const auto good = read_all(*dbf_store::open(fs, "t.dbf", false));
    for (int which = 0; which < 2; ++which) {
      const std::string& whole = which ? m : d;
      for (size_t n = 0; n < whole.size(); ++n) {
        // Both files are written anew for each cut, one of them whole, so that no earlier cut
        // lingers.
        fs.put("t.dbf", which ? d : d.substr(0, n));
        fs.put("t.fpt", which ? m.substr(0, n) : m);
        try {
          auto got = read_all(*dbf_store::open(fs, "t.dbf", false));
          // A cut that costs no row data, such as the loss of the end-of-file byte, may still
          // read, but then the rows must match. A failed ASSERT returns instead of throwing, so
          // the catch does not hide it.
          ASSERT_EQ(got, good) << (which ? "memo" : "table") << " cut to " << n;
        } catch (const table_error&) {
        }
      }
    }
  }
}

// Every header byte set to a few bad values: an error or a readable table, never a crash.
TEST(dbf_damage, header_corruptions_are_errors_or_readable) {
  memfs fs;
  make_sample(fs, table_format::vfp);
  const std::string d = fs.get("t.dbf");
  // The layout is copied, as the store it comes from is gone at the end of the statement.
  const structure want = dbf_store::open(fs, "t.dbf", false)->layout();
  const size_t header = dbf_store::open(fs, "t.dbf", false)->header_length();
  for (size_t at = 0; at < header; ++at)
    for (unsigned char v : {0x00, 0x0D, 0x20, 0x7F, 0xFF}) {
      std::string b = d;
      b[at] = static_cast<char>(v);
      fs.put("t.dbf", b);
      try {
        auto t = dbf_store::open(fs, "t.dbf", false);
        read_all(*t);
        // A table that opens in spite of the changed byte must keep its record length; with
        // another one the rows would be split at the wrong places. Any exception but table_error
        // leaves the loop and fails the test.
        EXPECT_EQ(t->layout().record_length(), want.record_length());
      } catch (const table_error&) {
      }
    }
}

TEST(dbf_damage, inspect_and_mend_a_table_missing_records) {
  memfs fs;
  structure s;
  s.add("code", 'C', 4);
  {
    // The store lives only in this block, so it is closed before the file's bytes are taken as the
    // sound original.
    auto t = dbf_store::create(fs, "t.dbf", s, table_format::older);
    std::string rec = blank_record(t->layout());
    for (int i = 0; i < 120; ++i) {
      encode(t->layout()[0], rec, value(std::to_string(i + 1)), t->layout());
      t->add(rec);
    }
  }
  const std::string whole = fs.get("t.dbf");
  const uint32_t h = 32 + 32 + 2;
  // The header is 66 bytes and a record 5 (flag and CODE), so 120 rows and the end byte make 667.
  EXPECT_EQ(whole.size(), h + 120 * 5 + 1u);
  // mend_length returns the number of rows it added; a table with none missing gives 0 and keeps
  // its bytes.
  EXPECT_EQ(mend_length(fs, "t.dbf"), 0u);
  EXPECT_EQ(fs.get("t.dbf"), whole);

  // The header still counts 120 rows in all four cuts. They end right after row 117, one and three
  // bytes into row 118, and right after the header; a row begun but not complete does not count as
  // in the file.
  struct {
    size_t keep;  // bytes left of the file
    uint32_t rows_in_file;
  } cuts[] = {{h + 117 * 5, 117}, {h + 117 * 5 + 1, 117}, {h + 117 * 5 + 3, 117}, {h, 0}};
  for (const auto& c : cuts) {
    std::string cut = whole.substr(0, c.keep);
    if (c.keep == h + 117 * 5 + 1) cut.back() = '\x1A';  // a lone end-of-file byte
    fs.put("t.dbf", cut);
    header_info info = inspect_header(fs, "t.dbf");
    EXPECT_EQ(info.count, 120u);
    EXPECT_EQ(info.header_length, h);
    EXPECT_EQ(info.record_length, 5u);
    EXPECT_EQ(info.rows_in_file, c.rows_in_file);
    EXPECT_THROW(dbf_store::open(fs, "t.dbf", false), table_error);
    // Adds 3 rows when 117 are left and 120 when none are.
    EXPECT_EQ(mend_length(fs, "t.dbf"), 120 - c.rows_in_file);
    const std::string mended = fs.get("t.dbf");
    ASSERT_EQ(mended.size(), whole.size()) << c.keep;
    // Bytes that were left must survive, even those of a row cut short: with three bytes kept, row
    // 118 begins " 11" and is filled up with blanks. The lone end-of-file byte is left out of the
    // comparison because a row now takes its place.
    EXPECT_EQ(mended.substr(0, c.keep == h + 117 * 5 + 1 ? c.keep - 1 : c.keep), cut.substr(0, c.keep == h + 117 * 5 + 1 ? c.keep - 1 : c.keep));
    auto t = dbf_store::open(fs, "t.dbf", false);
    ASSERT_EQ(t->count(), 120u);
    std::string rec;
    t->load(120, rec);
    EXPECT_EQ(rec, std::string(5, ' '));
    // With no rows left in the file, 117 is a blank filler too and has no old text to compare.
    if (c.rows_in_file) {
      t->load(117, rec);
      EXPECT_EQ(rec, " 117 ");
      t->load(118, rec);
      EXPECT_EQ(rec[0], ' ');  // live
    }
  }
  // Many rows missing are written in pieces; a count past what a table file holds
  // (2 GiB) is refused and nothing is written.
  struct {
    // The second count is the first that does not fit: 429,496,717 rows of 5 bytes with 67 more
    // come to 2,147,483,652, just past 2 GiB, while one row fewer would fit. The third is the
    // largest the four-byte field can hold.
    uint32_t count;
    bool mends;
  } counts[] = {{100000, true}, {(0x80000000u - h - 1) / 5 + 1, false}, {0xFFFFFFFFu, false}};
  for (const auto& c : counts) {
    std::string d = whole;
    put32(d, 4, c.count);
    fs.put("t.dbf", d);
    if (!c.mends) {
      EXPECT_THROW(mend_length(fs, "t.dbf"), table_error) << c.count;
      EXPECT_EQ(fs.get("t.dbf"), d);
      continue;
    }
    EXPECT_EQ(mend_length(fs, "t.dbf"), c.count - 120);
    const std::string mended = fs.get("t.dbf");
    // The product is taken in 64 bits so that it cannot wrap: 66 + 500,000 + 1 = 500,067 here.
    ASSERT_EQ(mended.size(), h + uint64_t{c.count} * 5 + 1);
    EXPECT_EQ(mended.substr(0, d.size() - 1), d.substr(0, d.size() - 1));
    // The search starts where the old end-of-file byte lay. Finding only blanks up to the last
    // byte shows that it was overwritten and did not end up inside a row.
    EXPECT_EQ(mended.find_first_not_of(' ', whole.size() - 1), mended.size() - 1);
    EXPECT_EQ(mended.back(), '\x1A');
  }

  // 40 bytes stop within the first descriptor, so there are no complete columns to mend from, and
  // the file must stay as it is.
  fs.put("t.dbf", whole.substr(0, 40));
  EXPECT_THROW(mend_length(fs, "t.dbf"), table_error);
  EXPECT_EQ(fs.get("t.dbf").size(), 40u);
  EXPECT_THROW(inspect_header(fs, "none.dbf"), table_error);
  fs.put("short.dbf", "abc");
  EXPECT_THROW(inspect_header(fs, "short.dbf"), table_error);
}

// Header and record lengths that disagree with the column descriptors are set from
// them when the rows bear it out: every row stays, none moves, none is cut.
TEST(dbf_damage, lengths_that_disagree_with_the_columns_are_mended_exactly_or_left_alone) {
  for (table_format fmt : {table_format::older, table_format::vfp}) {
    SCOPED_TRACE(fmt == table_format::vfp ? "vfp" : "older");
    memfs fs;
    structure s;
    s.add("code", 'C', 4);
    s.add("amt", 'N', 7, 2);
    {
      auto t = dbf_store::create(fs, "t.dbf", s, fmt);
      const structure& l = t->layout();
      for (int i = 1; i <= 50; ++i) {
        std::string rec = blank_record(l);
        encode(l[0], rec, value(std::to_string(i)), l);
        encode(l[1], rec, value(decimal(i)), l);
        // Rows 7, 14 and so on are marked deleted, so a check of the row flags has to accept '*'
        // as well as a blank.
        if (i % 7 == 0) rec[0] = '*';
        t->add(rec);
      }
    }
    const std::string whole = fs.get("t.dbf");
    // The header length differs between the two formats, so it is read from the sound file. The
    // casts keep a byte of 0x80 or more from turning negative before the shift.
    const auto hl = static_cast<uint32_t>(static_cast<unsigned char>(whole[8]) | static_cast<unsigned char>(whole[9]) << 8);
    const uint32_t rl = 12;
    std::vector<std::string> rows;
    {
      auto t = dbf_store::open(fs, "t.dbf", true);
      rows = read_all(*t);
    }
    // Harms the header length alone, the record length alone, then both, by large and small
    // amounts. The columns themselves give a record of 1 + 4 + 7 = 12 bytes.
    struct {
      const char* what;
      uint32_t header, record;
    } cases[] = {{"record 0xFFFF", hl, 0xFFFF}, {"header -32", hl - 32, rl}, {"record +1", hl, rl + 1},
                 {"header +32", hl + 32, rl},   {"both", hl + 1, rl - 1}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      std::string d = whole;
      put16(d, 8, c.header);
      put16(d, 10, c.record);
      fs.put("t.dbf", d);
      EXPECT_THROW(dbf_store::open(fs, "t.dbf", true), table_error);
      const length_mend m = mend_lengths(fs, "t.dbf");
      EXPECT_EQ(m.header_was, c.header);
      EXPECT_EQ(m.record_was, c.record);
      EXPECT_EQ(m.header_length, hl);
      EXPECT_EQ(m.record_length, rl);
      // Equal to the last byte: mending puts back the two lengths and touches neither rows nor
      // descriptors.
      EXPECT_EQ(fs.get("t.dbf"), whole);
      // With the lengths right again, the count fits the file and there are no rows to add.
      EXPECT_EQ(mend_length(fs, "t.dbf"), 0u);
      auto t = dbf_store::open(fs, "t.dbf", true);
      EXPECT_EQ(read_all(*t), rows);
    }
    EXPECT_FALSE(mend_lengths(fs, "t.dbf").changed());
    EXPECT_EQ(fs.get("t.dbf"), whole);

    // Lengths the rows do not bear out, or descriptors that cannot be read: nothing written.
    std::string shifted = whole;
    // The columns still give the right header length, but a row would then start with 'X', which
    // is no deleted flag, so the rows speak against it.
    shifted[hl] = 'X';  // the first row no longer starts with its flag
    put16(shifted, 8, hl + 32);
    std::string no_end = whole;
    // Both formats put this byte at 32 + 2 * 32 = 96, but what follows differs: 360 - 264 for vfp,
    // 98 - 2 for older.
    no_end[hl - (fmt == table_format::vfp ? 264 : 2)] = 'Z';  // the descriptors' end byte
    put16(no_end, 10, rl + 1);
    std::string bad_type = whole;
    bad_type[32 + 11] = '?';
    put16(bad_type, 10, 0xFFFF);
    for (const std::string& d : {shifted, no_end, bad_type}) {
      fs.put("t.dbf", d);
      EXPECT_THROW(mend_lengths(fs, "t.dbf"), table_error);
      // mend_length must refuse too, as it would otherwise place new rows by lengths that are
      // wrong.
      EXPECT_THROW(mend_length(fs, "t.dbf"), table_error);
      EXPECT_EQ(fs.get("t.dbf"), d);
    }
  }
}

TEST(dbf_damage, a_shared_reader_waits_for_an_append_that_wrote_its_header_first) {
  memfs fs;
  make_sample(fs, table_format::vfp);
  auto reader = dbf_store::open(fs, "t.dbf", false, true);
  auto writer = fs.open("t.dbf", open_mode::read_write);
  const lock_range hdr = lock_layout(0x30, false, reader->header_length(), reader->layout().record_length()).header();
  // The writer takes the header lock before it touches the count. That lock is what tells the
  // reader of an append under way, where the same bytes would otherwise mean damage.
  ASSERT_TRUE(writer->try_lock(hdr.off, hdr.len, lock_kind::exclusive));
  const uint32_t rl = reader->layout().record_length();
  const char four[4] = {4, 0, 0, 0};
  // From here the header counts 4 rows while the file holds 3.
  writer->write_at(4, four, 4);  // the count first, as some programs do
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string rec = blank_record(reader->layout());
    rec += '\x1A';
    // Row 4 starts three records after the header, where the old end-of-file byte lies; rec brings
    // a new one along.
    writer->write_at(reader->header_length() + 3ull * rl, rec.data(), rec.size());
    // Unlocking comes last: released sooner, the lock would let the reader find the row still
    // missing.
    writer->unlock(hdr.off, hdr.len);
  });
  EXPECT_EQ(reader->count(), 4u);
  // Joined before the writer is used again here, and before the locals the thread holds by
  // reference go away.
  late.join();
  // The count is now 9 with 4 rows in the file and the header lock is free, so waiting cannot
  // explain the gap and count() must throw.
  writer->write_at(4, "\x09\0\0\0", 4);  // now plainly damaged
  EXPECT_THROW(reader->count(), table_error);
}

// The opposite of missing records: more rows in the file than counted is no damage. The count
// decides where add writes, so the new row takes the place of the old R3 and gets number 3.
TEST(dbf_damage, rows_past_the_header_count_are_ignored_and_overwritten) {
  memfs fs;
  make_sample(fs);
  std::string d = fs.get("t.dbf");
  put32(d, 4, 2);  // an append that stopped before the header was written
  fs.put("t.dbf", d);
  auto t = dbf_store::open(fs, "t.dbf", true);
  EXPECT_EQ(t->count(), 2u);
  std::string rec = blank_record(t->layout());
  encode(t->layout()[0], rec, value("NEW"), t->layout());
  EXPECT_EQ(t->add(rec), 3u);
  t->load(3, rec);
  EXPECT_EQ(rec.substr(1, 3), "NEW");
}

}  // namespace
}  // namespace vemo::table
