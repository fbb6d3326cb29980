// A sale posting killed at each of its writes while a second user works on in the
// same year: the second user edits an item and the bill's party and adds a
// voucher of the bill's date while the dead posting's journal is still there,
// then the year is opened again (support/two_users.h says what is checked).
#include <gtest/gtest.h>

#include "masters/account.h"
#include "post_books.h"
#include "support/two_users.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;

const base::date bill_day(2024, 6, 10);

enum class mode { add, modify, remove };

// Bill 12 (two lines, freight, challan 7, transporter EXPRESS) is stored, every
// total in line with the rows; the posting adds bill 13 (transporter SURFACE),
// modifies bill 12 to another quantity and transporter ROADWAYS (the party's row
// keeps the last transporter), or deletes it. The second user edits item 0010
// and the party 0100, which the posting touches, and adds a journal of the bill's
// date with a receipt of 0010.
struct two_users_sale : ::testing::Test {
  sale_books base{"gst_two_users"};

  static sale_bill bill(int num, int addmod, const char* qty2) {
    const decimal q2 = d(qty2);
    const decimal tx = d("100.00") + q2 * d("10"), g = base::round((tx * d("0.09")), 2);
    const decimal net = tx + g + g + d("100") + d("18");
    sale_bill b = sale("GTX", num, "B", tx.str(2).c_str(), g.str(2).c_str(), net.str(2).c_str());
    b.addmod = addmod;
    b.totals.focamt = d("100");
    b.totals.frtrt = d("18");
    b.totals.frtgst = d("18");
    b.totals.tpt = addmod == 2 ? "ROADWAYS" : "EXPRESS";
    return b;
  }
  static void lines(table::session& s, const char* qty2) {
    const decimal q2 = d(qty2);
    const std::string tx = (q2 * d("10")).str(2), g = base::round(q2 * d("0.9"), 2).str(2);
    fill_tmpbill(s, {{"0010", "10", "0", "100.00", "9", "9.00"},
                     {"0011", qty2, "0", tx.c_str(), "9", g.c_str()}});
    s.find("tmpbill")->go_top();
    s.find("tmpbill")->replace("id_chlno", value(7));
  }

  void SetUp() override {
    auto s = base.session();
    base.set_printset(*s, {{"chl_pick", value("Y")}});
    base.rows(*s, "chlmst", {{{"im_num", value(7)}}, {{"im_num", value(8)}}});
    sale_bill b = bill(12, 1, "5");
    lines(*s, "5");
    gstpost1(*s, base.ctx, b, s->find("tmpbill"));
    s->close_all();
    totals_in_line(*s);
  }

  // `audited`: the company keeps the audit trail, so the bill writes its audit row
  // and the second user's account edit appends the account master's audit row, as
  // the master does.
  void walk(mode m, uint64_t first, uint64_t step, bool audited = false) {
    two_users_walk w;
    w.program = base.program;
    w.tables = {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst",
                "chlmst",  "audit",    "actmst", "items"};
    w.day = bill_day;
    w.ctx = base.ctx;
    if (audited) {
      w.ctx.company.org_pvt = "Y";
      w.ctx.year.org_fdt = base::date(2024, 4, 1);
    }
    w.posting = [m](table::session& s, const runtime::context& c, table::filesystem& fs) {
      runtime::context ctx = c;
      if (m == mode::remove) {
        sale_bill del;
        del.kind = "G";
        del.addmod = 3;
        del.header = {{"IM_NUM", value(12)}, {"IM_NET_AMT", bill(12, 1, "5").totals.netamt}};
        gstpost1(s, ctx, del, nullptr, {}, fs);  // a delete takes no lines
        return;
      }
      const bool modify = m == mode::modify;
      sale_bill b = modify ? bill(12, 2, "3") : bill(13, 1, "4");
      if (!modify) b.totals.tpt = "SURFACE";  // the party's transporter changes
      lines(s, modify ? "3" : "4");
      gstpost1(s, ctx, b, s.find("tmpbill"), {}, fs);
    };
    w.user = [m, audited] {
      other_user b;
      b.item = "0010";
      b.item_changes = {{"item_desc", value("RICE EDITED BY B")}, {"item_rate", d("12.34")}};
      b.account = "0100";
      b.account_changes = {{"am_add1", value("B STREET 7")}};
      // In the modify the posting writes the party's transporter too: the second
      // user's own transporter stands however far the posting came.
      if (m == mode::modify) b.account_changes.push_back({"am_tran", value("B CARRIERS")});
      if (audited) {
        // Appended into the table the bill appends its own audit row to.
        b.account_more = [](table::session& s, const runtime::context& ctx) {
          ASSERT_TRUE(masters::write_audit(s, ctx, "0100", "ABC TRADERS", false));
          s.close("audit");
        };
        b.extra = [](const std::string& t, const table::row& r) {
          return t == "audit" && text_in(r, "ENT_TYP") == "A/c MASTER";
        };
        b.extra_count = 1;
      }
      b.voucher = ledger::entry_voucher('J', bill_day,
                                        {{"0001", "D", d("7.00"), {{"vou_desc", value("USER B")}}},
                                         {"0200", "C", d("7.00"), {{"vou_desc", value("USER B")}}}},
                                        "0001");
      b.voucher.stock = {{{"mrt_icode", value("0010")},
                          {"mrt_io", value("I")},
                          {"mrt_qty", d("5")},
                          {"mrt_free", d("0")}}};
      return b;
    };
    w.run(first, step);
  }
};

// Each run costs about 0.25 s under the sanitizers: the modify, the longest walk
// (about 55 writes: removes, replaces of the challan and the party, appends), is
// killed at every write; the add and the delete, whose writes are the same kinds
// again, at every third write, each from another starting point.
TEST_F(two_users_sale, a_modify_killed_at_each_write) { walk(mode::modify, 0, 1); }
TEST_F(two_users_sale, an_add_killed_at_every_third_write) { walk(mode::add, 1, 3); }
TEST_F(two_users_sale, a_delete_killed_at_every_third_write) { walk(mode::remove, 0, 3); }

// The account master appends its audit row outside any posting, so after the
// posting's death it lands in the record the dead bill had planned for its own
// audit row; the rollback must not take it.
TEST_F(two_users_sale, an_add_killed_while_the_account_master_writes_its_audit_row) {
  walk(mode::add, 0, 4, true);
}

}  // namespace
}  // namespace vemo::gst
