// The asset register's routines over a year folder: the stock on a date, the
// entry list, the store of an entry and its failed writes.
#include "trades/assets/register.h"

#include <gtest/gtest.h>

#include <map>

#include "../mill_folder.h"
#include "base/failure.h"
#include "support/folder.h"
#include "ledger/journal.h"
#include "table/format/dbf.h"
#include "table/format/faultfs.h"

namespace vemo::trades::assets {
namespace {

using base::date;

// One asset entry as put() writes it. The trailing defaults let a case leave out serial and vendor
// code where they don't matter.
struct row {
  int num;
  date day;
  const char* icode;
  const char* type;
  const char* serial = "";
  const char* pcode = "";
};

// Each test starts from a mill year with three items and an asset table without rows. Setup closes
// its areas, so a test opens its tables anew.
class register_test : public vemo::testing::folder_harness {
 protected:
  register_test() : folder_harness("vemo_assets") {
    trades::testing::make_mill_year(dir, ses, ctx);
    trades::testing::item(ses, "M001", "LATHE");
    trades::testing::item(ses, "M002", "DRILL");
    trades::testing::item(ses, "M003", "PRESS");
    ses.close_all();
  }
  // Appends to what the table already holds, so a test that wants a clean register must delete the
  // old rows first. Any code but M001 is named DRILL, so rows should keep to M001 and M002.
  void put(const std::vector<row>& rows) {
    table::area& a = ses.use("asset");
    for (const row& r : rows)
      a.append({{"a_num", r.num},
                {"a_date", r.day},
                {"a_icode", r.icode},
                {"a_iname", std::string(r.icode) == "M001" ? "LATHE" : "DRILL"},
                {"a_pcode", r.pcode},
                {"a_type", r.type},
                {"a_serial", r.serial}});
    ses.close_all();
  }
  // Keys the counts by item name, trimmed because the field is padded. The map drops the list's
  // order, and items sharing a name would overwrite each other.
  std::map<std::string, long long> stock_on(date as_on) {
    table::area& c = stock_list(ses, date(2024, 4, 1), as_on);
    std::map<std::string, long long> out;
    c.scan([&](table::area& x) {
      out[x.text("iname", table::trimmed::right)] = x.number("stock").to_ll();
    });
    return out;
  }
};

// The count recomputed from the rows as the rule says: +1 "I", -1 any other.
std::map<std::string, long long> recount(const std::vector<row>& rows, date as_on) {
  std::map<std::string, long long> by_code, out;
  // The as-on day itself counts: for 30 September an entry of that day is taken, one of 1 October
  // is not. An empty type gives -1.
  for (const row& r : rows)
    if (!(as_on < r.day)) by_code[r.icode] += std::string(r.type) == "I" ? 1 : -1;
  const std::map<std::string, std::string> names = {{"M001", "LATHE"}, {"M002", "DRILL"}};
  // Codes whose entries cancel out are dropped, as the stock list is expected to do. at() throws
  // for a code missing from names, so a new item needs a name here too.
  for (const auto& [code, n] : by_code)
    if (n != 0) out[names.at(code)] = n;
  return out;
}

TEST_F(register_test, the_stock_on_a_date_counts_each_entry_as_one_machine) {
  const date as_on(2024, 9, 30);
  struct stock_case {
    const char* what;
    std::vector<row> rows;
    std::map<std::string, long long> expected;
  };
  // The expected counts are written by hand, so they also check recount(). The first case is +1 +1
  // -1 = 1; in the fifth the unmatched serial still takes 1 from 2.
  const std::vector<stock_case> cases = {
      {"two in and one out give 1",
       {{1, date(2024, 4, 5), "M001", "I", "A1"},
        {2, date(2024, 5, 5), "M001", "I", "A2"},
        {3, date(2024, 6, 5), "M001", "O", "A1"}},
       {{"LATHE", 1}}},
      {"more out than in: a negative count",
       {{1, date(2024, 4, 5), "M002", "I"},
        {2, date(2024, 5, 5), "M002", "O"},
        {3, date(2024, 5, 6), "M002", "O"}},
       {{"DRILL", -1}}},
      {"equal in and out: left out",
       {{1, date(2024, 4, 5), "M001", "I"}, {2, date(2024, 5, 5), "M001", "O"}},
       {}},
      {"an entry after the as-on date does not count",
       {{1, date(2024, 4, 5), "M001", "I"}, {2, date(2024, 10, 1), "M001", "I"}},
       {{"LATHE", 1}}},
      {"an out of a serial that never came in still lowers the count",
       {{1, date(2024, 4, 5), "M002", "I", "D1"},
        {2, date(2024, 4, 6), "M002", "I", "D2"},
        {3, date(2024, 4, 7), "M002", "O", "NEVER"}},
       {{"DRILL", 1}}},
      {"an old row with an empty type counts as out",
       {{1, date(2024, 4, 5), "M001", "I"}, {2, date(2024, 4, 9), "M001", ""}},
       {}},
  };
  for (const stock_case& c : cases) {
    ses.close_all();
    // Without this the rows of earlier cases would still count: the second case would report LATHE
    // 1 beside DRILL -1 and fail.
    ses.use("asset").scan([](table::area& a) { a.delete_row(); });
    put(c.rows);
    EXPECT_EQ(stock_on(as_on), c.expected) << c.what;
    EXPECT_EQ(stock_on(as_on), recount(c.rows, as_on)) << c.what;
  }
}

TEST_F(register_test, the_stock_of_one_machine_type_and_its_running_numbers) {
  put({{1, date(2024, 4, 5), "M002", "I"},
       {2, date(2024, 4, 6), "M001", "I"},
       {3, date(2024, 4, 7), "M001", "I"}});
  table::area& all = stock_list(ses, date(2024, 4, 1), date(2025, 3, 31));
  ASSERT_EQ(all.reccount(), 2u);
  all.go(1);  // items by name: DRILL before LATHE
  EXPECT_EQ(all.text("iname", table::trimmed::right), "DRILL");
  all.go(2);
  EXPECT_EQ(all.number("sr").to_ll(), 2);
  EXPECT_EQ(all.number("stock").to_ll(), 2);
  table::area& one = stock_list(ses, date(2024, 4, 1), date(2025, 3, 31), std::string("M001"));
  ASSERT_EQ(one.reccount(), 1u);
  one.go(1);
  EXPECT_EQ(one.number("sr").to_ll(), 1);
}

TEST_F(register_test, the_list_orders_by_number_and_date_and_selects_a_serial_across_types) {
  // The rows go in out of order. The two entries numbered 2 show that the date breaks a tie, 20
  // April before 1 May, while number 9 stays last despite its earliest date. Number 7 falls after
  // the closing date.
  put({{5, date(2024, 6, 1), "M001", "I", "SN-9"},
       {2, date(2024, 5, 1), "M002", "I", "SN-9"},
       {2, date(2024, 4, 20), "M001", "O", "X"},
       {9, date(2024, 4, 2), "M002", "", " SN-9 "},
       {7, date(2025, 1, 1), "M001", "I", "SN-9"}});
  table::area& l = entry_list(ses, {date(2024, 4, 1), date(2024, 12, 31), {}, {}});
  std::vector<std::tuple<long long, long long, std::string>> got;
  l.scan([&](table::area& x) {
    got.emplace_back(x.number("sr").to_ll(), x.number("num").to_ll(),
                     x.text("type", table::trimmed::right));
  });
  const std::vector<std::tuple<long long, long long, std::string>> want = {
      {1, 2, "Outward"}, {2, 2, "Inward"}, {3, 5, "Inward"}, {4, 9, "Outward"}};
  EXPECT_EQ(got, want);

  table::area& s = entry_list(ses, {date(2024, 4, 1), date(2024, 12, 31), {}, std::string("SN-9")});
  std::vector<long long> nums;
  s.scan([&](table::area& x) { nums.push_back(x.number("num").to_ll()); });
  EXPECT_EQ(nums, (std::vector<long long>{2, 5, 9}));  // both types, the padded serial too

  table::area& t = entry_list(ses, {date(2024, 4, 1), date(2024, 12, 31), std::string("M002"), {}});
  EXPECT_EQ(t.reccount(), 2u);
}

TEST_F(register_test, a_vendors_address_and_town_are_cut_to_fifty_in_the_list) {
  table::area& a = ses.use("asset");
  // Once the town's two leading blanks are dropped, the joined text is 35 + 1 + 23 = 59
  // characters, so the cut to 50 leaves 14 of the T's.
  a.append({{"a_num", 1},
            {"a_date", date(2024, 4, 5)},
            {"a_icode", "M001"},
            {"a_type", "I"},
            {"a_padd1", std::string(35, 'A')},
            {"a_ptown", "  " + std::string(23, 'T')}});
  ses.close_all();
  table::area& l = entry_list(ses, {date(2024, 4, 1), date(2025, 3, 31), {}, {}});
  l.go(1);
  EXPECT_EQ(l.text("padd1"), std::string(35, 'A') + " " + std::string(14, 'T'));
}

TEST_F(register_test, a_save_refuses_an_in_out_other_than_i_or_o_and_writes_nothing) {
  for (const char* t : {"", "X", "0"}) {
    entry e;
    e.day = date(2024, 5, 1);
    e.icode = "M001";
    e.type = t;
    try {
      store_entry(ses, 0, e);
      ADD_FAILURE() << "stored with '" << t << "'";
    } catch (const base::failure& f) {
      EXPECT_STREQ(f.what(), in_out_message);
    }
  }
  EXPECT_EQ(ses.use("asset").reccount(), 0u);
}

TEST_F(register_test, a_proposal_taken_meanwhile_is_drawn_again_and_a_modify_keeps_its_row) {
  put({{1, date(2024, 4, 5), "M001", "I"}});
  entry e;
  e.num = 1;  // proposed before another user saved 1
  e.day = date(2024, 5, 1);
  e.icode = "M001";
  e.iname = "LATHE";
  e.party = {"0001", std::string(60, 'N'), std::string(40, 'A'), "KARNAL"};
  e.type = "O";
  e.remark = "sent";
  // Record number 0 asks for a new row. Number 1 is already in the table, so the store must draw 2
  // and report it in redrawn. The long name and address must come back cut to 50 and 35
  // characters.
  const stored_entry st = store_entry(ses, 0, e);
  EXPECT_TRUE(st.redrawn);
  EXPECT_EQ(st.num, 2);
  table::area& a = ses.use("asset");
  a.go(st.recno);
  EXPECT_EQ(a.text("a_pname"), std::string(50, 'N'));
  EXPECT_EQ(a.text("a_padd1"), std::string(35, 'A'));
  EXPECT_EQ(a.text("a_remark", table::trimmed::right), "SENT");
  // The whole entry is read back and one field changed, then stored under its own record number.
  // Its number 2 is taken, but by this very row, so it must not be drawn again.
  entry m = entry_at(a, st.recno);
  m.remark = "BACK";
  EXPECT_EQ(store_entry(ses, st.recno, m).recno, st.recno);
  a.go(st.recno);
  EXPECT_EQ(a.number("a_num").to_ll(), 2);
  EXPECT_EQ(a.text("a_padd1"), std::string(35, 'A'));
  EXPECT_EQ(a.text("a_ptown", table::trimmed::right), "KARNAL");
}

TEST_F(register_test, a_failed_write_leaves_the_register_as_it_was) {
  put({{1, date(2024, 4, 5), "M001", "I"}});
  entry e;
  e.day = date(2024, 5, 1);
  e.icode = "M002";
  e.type = "I";
  // Round n makes the nth write fail. The loop ends at the first save that goes through, when n
  // has passed the last write a save makes, so each earlier write has failed once. The bound stops
  // a save that never succeeds from looping forever.
  for (int n = 1;; ++n) {
    table::faultfs ff(table::disk());
    table::session s(dir.string(), [&ff](const std::string& p, bool ex) {
      return table::dbf_store::open(ff, p, ex);
    });
    s.set_path("ABC\\2024\\");
    ff.fail_write(static_cast<uint64_t>(n));
    bool done = false;
    try {
      store_entry(s, 0, e, ff);
      done = true;
    } catch (const base::failure& f) {
      EXPECT_NE(std::string(f.what()).find("not saved"), std::string::npos) << f.what();
    }
    ff.reset();
    s.close_all();
    // A second session without ff reads what really reached the disk. Recovery runs before the
    // count, because a failed save may leave a half-done change to settle.
    table::session check(dir.string());
    check.set_path("ABC\\2024\\");
    ledger::recover(check);
    long long live = 0;
    check.use("asset").scan([&](table::area&) { ++live; });
    // One live row after a failure is also the state the next round starts from, so failed rounds
    // must not add up.
    EXPECT_EQ(live, done ? 2 : 1) << "write " << n;
    check.close_all();
    if (done || n > 200) break;
  }
}

}  // namespace
}  // namespace vemo::trades::assets
