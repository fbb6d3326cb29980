// A voucher posting killed at each of its writes while a second user works on in
// the same year: the second user edits an item and an account and adds a voucher
// of the same date while the dead posting's journal is still there, then the year
// is opened again (support/two_users.h says what is checked).
#include <gtest/gtest.h>

#include "books.h"
#include "support/two_users.h"

namespace vemo::ledger {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 6, d); }

enum class mode { add, modify, remove };

voucher stored_voucher_1() {
  voucher v = entry_voucher(
      'C', day(5), {line("0100", "D", "300.00", "rent"), line("0200", "C", "200.00", "party")},
      "0001");
  v.stock = {movement("0010", "O", "4"), movement("0011", "I", "6")};
  return v;
}

voucher added_voucher() {
  voucher v = entry_voucher(
      'C', day(5), {line("0200", "D", "50.00", "party"), line("0300", "C", "80.00", "sale")},
      "0001");
  v.stock = {movement("0010", "O", "2"), movement("0011", "I", "3")};
  return v;
}

voucher modified_voucher_1() {
  voucher v =
      entry_voucher('C', day(5),
                    {line("0100", "D", "120.00", "rent"), line("0400", "C", "80.00", "other"),
                     line("0300", "C", "65.00", "sale")},
                    "0001");
  v.stock = {movement("0010", "O", "2"), movement("0011", "I", "9")};
  return v;
}

// Cash voucher 1 (two lines and their cash legs, two stock rows) and journal 2 are
// stored on 5/06 with every total in line with the rows; the posting adds cash
// voucher 3, modifies voucher 1 or deletes it. The second user edits item 0010
// and account 0200, which the posting touches, and adds a journal of 5/06 with a
// receipt of item 0010.
struct two_users_crash : ::testing::Test {
  books_folder base{"ledger_two_users"};

  void SetUp() override {
    auto s = base.session();
    base.rows(*s, "actmst",
              {account("0001", "CASH", "1000.00"), account("0100", "RENT", "0"),
               account("0200", "PARTY", "0"), account("0300", "SALES", "0"),
               account("0400", "OTHER", "0")});
    base.rows(*s, "items", {item("0010", "10"), item("0011", "0")});
    postings p(*s, base.ctx);
    voucher v = stored_voucher_1();
    p.add(v);
    voucher j =
        entry_voucher('J', day(5), {line("0100", "D", "1.00"), line("0400", "C", "1.00")}, "0001");
    p.add(j);
    s->close_all();
    totals_in_line(*s);
  }

  void walk(mode m, uint64_t first, uint64_t step) {
    two_users_walk w;
    w.program = base.program;
    w.tables = {"vou_mst", "vou_trn", "mr_trn", "com_trn", "vou_inv", "actmst", "items"};
    w.day = day(5);
    w.ctx = base.ctx;
    w.posting = [m](table::session& s, const runtime::context& ctx, table::filesystem& fs) {
      postings p(s, ctx, fs);
      if (m == mode::add) {
        voucher v = added_voucher();
        p.add(v);
      } else if (m == mode::modify) {
        voucher v = modified_voucher_1();
        p.replace(p.load({day(5), "CV", 1}), v);
      } else {
        p.remove(p.load({day(5), "CV", 1}));
      }
    };
    w.user = [] {
      other_user b;
      b.item = "0010";
      b.item_changes = {{"item_desc", value("EDITED BY B")},
                        {"item_rate", decimal::parse("12.34")}};
      b.account = "0200";
      b.account_changes = {{"am_add1", value("B STREET 7")}};
      b.voucher = entry_voucher(
          'J', day(5), {line("0100", "D", "7.00", "USER B"), line("0300", "C", "7.00", "USER B")},
          "0001");
      b.voucher.stock = {movement("0010", "I", "5")};
      return b;
    };
    w.run(first, step);
  }
};

// Every write position of each mode: the walks are short (about 20 to 40 writes).
TEST_F(two_users_crash, an_add_killed_at_each_write) { walk(mode::add, 0, 1); }
TEST_F(two_users_crash, a_modify_killed_at_each_write) { walk(mode::modify, 0, 1); }
TEST_F(two_users_crash, a_delete_killed_at_each_write) { walk(mode::remove, 0, 1); }

}  // namespace
}  // namespace vemo::ledger
