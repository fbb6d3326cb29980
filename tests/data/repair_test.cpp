/*
 * Damages table files byte by byte and checks what the repair runs, the index removal and the tag
 * rebuild make of them. The repair tests spoil the header or tail of items.dbf in a prepared year
 * folder, run repair or d_repair with a callback that collects the messages, then reopen the table
 * to see that its rows survived. The last tests work on folders of their own and check which files
 * are removed and which index files must stay. Tables have to be closed before their bytes are
 * rewritten, so the helpers and tests release them first.
 */
#include "data/upkeep/repair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "base/text.h"
#include "support/files.h"
#include "table/area.h"
#include "table/index.h"
#include "year_fixture.h"

namespace vemo::data {
namespace {

namespace fsys = std::filesystem;
using table::value;

using testing::file_bytes;
using testing::write_file;
// Overwrites the record count in the DBF header, four bytes from offset 4 with the lowest first:
// 120 becomes 78 00 00 00 in hex. Rows and file length stay as they are, so the header disagrees
// with the data.
void set_count(const fsys::path& p, uint32_t n) {
  std::string b = file_bytes(p);
  for (int i = 0; i < 4; ++i) b[4 + i] = char((n >> (8 * i)) & 0xFF);
  write_file(p, b);
}

struct damaged : ::testing::Test {
  testing::upkeep_folder y{"repair"};
  fsys::path items = y.year / "items.dbf";
  // The template's placeholder item and 117 more.
  static constexpr uint32_t rows = 118;
  void SetUp() override {
    std::vector<table::changes> rs;
    for (int i = 1; i <= 117; ++i)
      rs.push_back({{"item_code", value(std::to_string(i))}, {"item_oqty", i}});
    y.rows("items", rs);
  }
  // Reads the item codes in scan order, as a before-and-after picture of the rows. The area is
  // closed again so that the caller can rewrite the file or run a repair on it. It also proves the
  // header sound, since use throws on a count past the rows.
  std::vector<std::string> codes() {
    std::vector<std::string> out;
    auto& a = y.s.use("items");
    a.scan([&](table::area& r) { out.push_back(base::rtrim(r.get("item_code").text())); });
    y.s.close("items");
    return out;
  }
};

TEST_F(damaged, a_count_past_the_rows_is_set_to_the_whole_records_and_a_torn_record_kept_aside) {
  auto before = codes();
  std::string b = file_bytes(items);
  // The closing 1A byte is taken off so that the torn bytes follow the last whole record directly,
  // as an interrupted append would leave them.
  ASSERT_EQ(b.back(), '\x1A');
  b.pop_back();
  b += " 118 partial";  // a torn append
  write_file(items, b);
  // The header now claims 120 records where 118 are whole, hence the 2 in the "Records Missing"
  // message; the 12 bytes are the length of " 118 partial".
  set_count(items, 120);
  EXPECT_THROW(y.s.use("items"), table::table_error);

  std::vector<std::string> shown;
  d_repair(y.year.string(), [&](std::string_view m) { shown.emplace_back(m); });
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "items.dbf is currupted", "items.dbf is Currupted Press any Key...",
                       "Records Missing:        2",
                       "items.dbf: 12 bytes of a torn record kept in items.torn",
                       "File Sucessfully Updated.."}));
  EXPECT_EQ(codes(), before);
  EXPECT_EQ(file_bytes(y.year / "items.torn"), " 118 partial");
  EXPECT_EQ(table::inspect_header(items.string()).count, rows);
  EXPECT_EQ(file_bytes(items).back(), '\x1A');
}

TEST_F(damaged, a_record_length_the_columns_do_not_give_is_mended_without_moving_a_row) {
  auto before = codes();
  const std::string whole = file_bytes(items);
  std::string b = whole;
  // Bytes 10 and 11 hold the record length, low byte first, so FF FF reads as 65535.
  b[10] = '\xFF';
  b[11] = '\xFF';
  write_file(items, b);
  std::vector<std::string> shown;
  d_repair(y.year.string(), [&](std::string_view m) { shown.emplace_back(m); });
  // The expected length comes from the undamaged copy. The casts matter where char is signed: a
  // byte above 127 would otherwise turn negative and spoil the sum.
  const std::string rl = std::to_string(static_cast<unsigned char>(whole[10]) |
                                        static_cast<unsigned char>(whole[11]) << 8);
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "items.dbf is currupted", "items.dbf is Currupted Press any Key...",
                       "items.dbf: record length 65535 set to " + rl + " as its columns give it",
                       "File Sucessfully Updated.."}));
  EXPECT_FALSE(fsys::exists(y.year / "items.torn"));
  // Equality of the whole file means that the repair may change nothing beyond the two length
  // bytes.
  EXPECT_EQ(file_bytes(items), whole);
  EXPECT_EQ(codes(), before);
}

TEST_F(damaged, a_count_short_of_the_rows_takes_in_the_rows_written_before_a_stop) {
  // The count is 110 against 118 rows on disk, so the difference shown is 110 - 118 = -8, and the
  // 8 rows are taken in rather than cut off.
  set_count(items, 110);
  std::vector<std::string> shown;
  repair(y.year.string(), [&](std::string_view m) { shown.emplace_back(m); });
  EXPECT_EQ(codes().size(), rows);
  ASSERT_GE(shown.size(), 2u);
  // Second message here but third in d_repair's list, because repair does not give the "is
  // currupted" line first.
  EXPECT_EQ(shown[1], "Records Missing:       -8");
}

TEST_F(damaged, sound_tables_and_tables_in_use_are_not_touched) {
  std::string b = file_bytes(items);
  std::vector<std::string> shown;
  repair(y.year.string(), [&](std::string_view m) { shown.emplace_back(m); });
  d_repair(y.year.string(), [&](std::string_view m) { shown.emplace_back(m); });
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(file_bytes(items), b);

  set_count(items, 120);
  // With a wrong count the table cannot be opened through the session, so the test opens the raw
  // file and takes the lock byte itself to play the other user.
  auto held = table::disk().open(items.string(), table::open_mode::read_only);
  ASSERT_TRUE(
      held->try_lock(0x7FFFFFFF, 1, table::lock_kind::shared));  // as a shared opening holds it
  repair(y.year.string(), [&](std::string_view m) { shown.emplace_back(m); });
  EXPECT_EQ(
      shown,
      (std::vector<std::string>{"Table items.dbf is in use by another user and was not repaired"}));
  // The wrong count is still there: a table in use is reported and left unmended.
  EXPECT_EQ(table::inspect_header(items.string()).count, 120u);
  held.reset();
  auto owner = table::dbf_store::open(table::disk(), (y.year / "vat15.dbf").string(), true);
  shown.clear();
  d_repair(y.year.string(), [&](std::string_view m) { shown.emplace_back(m); });
  // Searched for rather than compared as a whole list, because items.dbf is free again with its
  // count still at 120, and this same run reports it too.
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      "Table vat15.dbf is in use by another user and was not repaired"),
            shown.end());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "vat15.dbf is currupted"), 0);
}

TEST_F(damaged, the_corruption_message_waits_for_a_key_in_both_runs) {
  set_count(items, 120);
  std::vector<std::string> shown, keyed;
  auto show = [&](std::string_view m) { shown.emplace_back(m); };
  auto key = [&](std::string_view m) { keyed.emplace_back(m); };
  d_repair(y.year.string(), show, key);
  // The first run mended the count, so the table has to be damaged again for the second.
  set_count(items, 121);
  repair(y.year.string(), show, key);
  EXPECT_EQ(keyed, (std::vector<std::string>{"items.dbf is Currupted Press any Key...",
                                             "items.dbf is Currupted Press any Key..."}));
  // Given a key callback, the message goes there instead of to show; without one, as in the tests
  // above, it appears among the shown messages.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "items.dbf is Currupted Press any Key..."), 0);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "items.dbf is currupted"), 1);
}

TEST_F(damaged, a_header_beyond_repair_is_reported_and_the_loop_goes_on) {
  // Five bytes are too few for a DBF header, which takes 32 before its column entries. The checks
  // on shown[0] and shown[2] need this table to be visited before items.dbf.
  write_file(y.year / "aaa.dbf", "short");
  set_count(items, 120);
  std::vector<std::string> shown;
  d_repair(y.year.string(), [&](std::string_view m) { shown.emplace_back(m); });
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], "aaa.dbf is currupted");
  EXPECT_EQ(shown[2], "Table aaa.dbf has no header to repair");
  // Opening succeeds only if items.dbf was mended after the failure on aaa.dbf.
  EXPECT_EQ(codes().size(), rows);
}

TEST(delcdx, removes_index_and_temporary_files_only) {
  auto f = testing::fresh_folder("delcdx");
  for (const char* n : {"a.cdx", "B.CDX", "x.tmp", "Y.TMP", "a.dbf", "a.fpt"})
    write_file(f / n, "x");
  delcdx(f.string());
  std::vector<std::string> left;
  for (const auto& e : fsys::directory_iterator(f)) left.push_back(e.path().filename().string());
  // Directory iteration has no set order, so the names are sorted before comparing.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a.dbf", "a.fpt"}));
  fsys::remove_all(f);
}

// Rows that cannot give their index again: the messages name table, row and column
// (or tag), and the index file stays, through delcdx and the rebuild alike.
TEST(repair_damage, a_damaged_value_or_column_name_is_named_and_the_index_stays) {
  struct damage_case {
    const char* name;
    std::function<void(std::string&, const table::dbf_store&)> spoil;
    table::tag_def tag;
    const char* message;
    bool kept_by_delcdx;
  };
  // Both spoilings make the rebuild fail, but delcdx treats them differently: it keeps the index
  // over a damaged value and removes it over a renamed column.
  const damage_case cases[] = {
      {"a letter in a number",
       [](std::string& b, const table::dbf_store& t) {
         const table::field& amt = t.layout()[size_t(t.layout().find("amt"))];
         // Skips the header and four whole records to reach row 5, then lands on the third
         // character of AMT.
         b[t.header_length() + 4 * t.layout().record_length() + size_t(amt.offset) + 2] = 'x';
       },
       {.name = "amt", .key = "AMT"},
       "Column AMT of row 5 of T holds damaged data",
       true},
      {"a garbled column name",
       [](std::string& b, const table::dbf_store&) { b[32 + 1] = '0'; },  // CODE -> C0DE
       {.name = "code", .key = "CODE"},
       "Tag CODE of table T cannot be built: Variable 'CODE' not found",
       false},
  };
  for (const damage_case& c : cases) {
    auto f = testing::fresh_folder("repair_damage");
    const fsys::path dbf = f / "t.dbf", cdx = f / "t.cdx";
    {
      table::structure l;
      l.add("code", 'C', 6);
      l.add("amt", 'N', 8, 2);
      table::area a(
          "t", table::dbf_store::create(table::disk(), dbf.string(), l, table::table_format::vfp));
      for (int i = 1; i <= 9; ++i)
        a.append({{"code", value("C" + std::to_string(i))}, {"amt", value(base::decimal(i))}});
      table::index_on(a, table::disk(), c.tag);
    }
    {
      // Opened only to give spoil the header length, record length and column offsets; it is
      // released before the file is written back.
      auto t = table::dbf_store::open(table::disk(), dbf.string(), true);
      std::string b = file_bytes(dbf);
      c.spoil(b, *t);
      t.reset();
      write_file(dbf, b);
    }
    // Taken after the damage and before delcdx, as the bytes the index must still have at the end.
    const std::string index = file_bytes(cdx);
    std::vector<std::string> shown;
    delcdx(f.string(), [&](std::string_view m) { shown.emplace_back(m); });
    EXPECT_EQ(fsys::exists(cdx), c.kept_by_delcdx) << c.name;
    if (c.kept_by_delcdx) {
      ASSERT_EQ(shown.size(), 1u) << c.name;
      EXPECT_NE(shown[0].find(c.message), std::string::npos) << shown[0];
      EXPECT_NE(shown[0].find("index t.cdx kept"), std::string::npos) << shown[0];
    } else {
      write_file(cdx, index);  // the rebuild keeps it too
    }
    try {
      rebuild_tags(table::disk(), dbf.string(), {c.tag});
      ADD_FAILURE() << c.name << ": rebuilt";
    } catch (const table::table_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
    // A failed rebuild must leave the old index byte for byte and no temporary file beside it.
    EXPECT_EQ(file_bytes(cdx), index) << c.name;
    EXPECT_FALSE(fsys::exists(f / "t.cdx.tmp")) << c.name;
    fsys::remove_all(f);
  }
}

}  // namespace
}  // namespace vemo::data
