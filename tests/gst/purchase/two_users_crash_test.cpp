// A purchase posting killed at each of its writes while a second user works on in
// the same year: the second user edits an item and the supplier and adds a
// voucher of the purchase's date while the dead posting's journal is still there,
// then the year is opened again (support/two_users.h says what is checked).
#include <gtest/gtest.h>

#include "gst/purchase/purchase_books.h"
#include "masters/account.h"
#include "support/two_users.h"

namespace vemo::gst::purchase {
namespace {

using namespace vemo::testing;

const base::date purchase_day(2024, 6, 7);

enum class mode { add, modify, remove };

// Purchase 1 (two lines) is stored, every total in line with the rows, the
// supplier's purchase type OLD; the posting adds purchase 2 or modifies purchase
// 1 to other quantities (both set the supplier's type PSR), or deletes it. The
// second user edits item 0010 and the supplier 0100, which the posting touches,
// and adds a journal of the purchase's date with a receipt of 0010.
struct two_users_purchase : ::testing::Test {
  purchase_books base{"gst_pur_two_users"};

  void SetUp() override {
    auto s = base.session();
    purchase_save first = psr_purchase(*s, {{"0010", "10", "100", "5"}, {"0011", "2", "50", "18"}});
    gstppost2(*s, base.ctx, first);
    // Another purchase type on the supplier, so that an add or modify changes it.
    {
      table::area& a = s->use("actmst", "fill_act");
      a.go(ledger::row_of_code(a, "act_code", "0100"));
      a.replace("pltype", value("OLD"));
      s->close("fill_act");
    }
    s->close_all();
    totals_in_line(*s);
  }
  // The purchase books leave their folder; a failed test keeps it for a look.
  void TearDown() override {
    std::error_code ec;
    if (!HasFailure()) std::filesystem::remove_all(base.program, ec);
  }

  // `audited`: the second user's account edit appends the account master's audit
  // row too, as the master does when the company keeps the audit trail.
  void walk(mode m, uint64_t first, uint64_t step, bool audited = false) {
    two_users_walk w;
    w.program = base.program;
    w.tables = {"purmst", "purdata", "mr_trn", "vou_trn", "vou_mst", "audit", "actmst", "items"};
    w.day = purchase_day;
    w.ctx = base.ctx;
    if (audited) w.ctx.year.org_fdt = base::date(2024, 4, 1);
    w.posting = [m](table::session& s, const runtime::context& c, table::filesystem& fs) {
      runtime::context ctx = c;
      if (m == mode::add) {
        purchase_save a = psr_purchase(s, {{"0011", "4", "60", "18"}}, "78");
        gstppost2(s, ctx, a, fs);
      } else if (m == mode::modify) {
        purchase_save p = psr_purchase(s, {{"0010", "12", "100", "5"}, {"0011", "3", "50", "18"}});
        p.addmod = 2;
        p.pno = 1;
        gstppost2(s, ctx, p, fs);
      } else {
        purchase_save del;
        del.addmod = 3;
        del.pno = 1;
        del.header = {{"IM_VR", value("G")}};
        gstppost2(s, ctx, del, fs);
      }
    };
    w.user = [m, audited] {
      other_user b;
      b.item = "0010";
      b.item_changes = {{"item_desc", value("RICE EDITED BY B")}, {"item_rate", pd("12.34")}};
      b.account = "0100";
      b.account_changes = {{"am_add1", value("B STREET 7")}};
      // In the modify the second user sets the supplier's purchase type too, which
      // the posting writes: the second user's stands however far the posting came.
      if (m == mode::modify) b.account_changes.push_back({"pltype", value("B1")});
      if (audited) {
        // Appended into the table the purchase appends its own audit row to.
        b.account_more = [](table::session& s, const runtime::context& ctx) {
          ASSERT_TRUE(masters::write_audit(s, ctx, "0100", "SUPPLIER CO", false));
          s.close("audit");
        };
        b.extra = [](const std::string& t, const table::row& r) {
          return t == "audit" && text_in(r, "ENT_TYP") == "A/c MASTER";
        };
        b.extra_count = 1;
      }
      b.voucher =
          ledger::entry_voucher('J', purchase_day,
                                {{"0300", "D", pd("7.00"), {{"vou_desc", value("USER B")}}},
                                 {"0400", "C", pd("7.00"), {{"vou_desc", value("USER B")}}}},
                                "0001");
      b.voucher.stock = {{{"mrt_icode", value("0010")},
                          {"mrt_io", value("I")},
                          {"mrt_qty", pd("5")},
                          {"mrt_free", pd("0")}}};
      return b;
    };
    w.run(first, step);
  }
};

// Each run costs about 0.15 s under the sanitizers, and the sale walks of this
// binary take the larger share (the sale modify is killed at every write there):
// the purchase modify, the longest walk here (about 60 writes: removes, the
// supplier's replaced column, appends), is killed at every second write, the add
// and the delete, whose writes are the same kinds again, at every third, each
// from another starting point.
TEST_F(two_users_purchase, a_modify_killed_at_every_second_write) { walk(mode::modify, 0, 2); }
TEST_F(two_users_purchase, an_add_killed_at_every_third_write) { walk(mode::add, 1, 3); }
TEST_F(two_users_purchase, a_delete_killed_at_every_third_write) { walk(mode::remove, 2, 3); }

// The account master appends its audit row outside any posting, so after the
// posting's death it lands in the record the dead purchase had planned for its
// own audit row; the rollback must not take it.
TEST_F(two_users_purchase, an_add_killed_while_the_account_master_writes_its_audit_row) {
  walk(mode::add, 2, 4, true);
}

}  // namespace
}  // namespace vemo::gst::purchase
