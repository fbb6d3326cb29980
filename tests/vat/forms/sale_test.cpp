// The simple sale form: the bill shown on opening, Add's proposals (the number
// after a retail invoice, the year's last day when today is later), the header
// checks, Cancel, a cash bill keeping its typed name, and Delete with and
// without the right.
#include "vat/simplesale/forms/sale.h"

#include <QLineEdit>
#include <QPushButton>

#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/sales/gstpost1.h"
#include "gst/sales/sale_year.h"
#include "ledger/document.h"
#include "support/harness.h"
#include "support/stale_copy.h"
#include "support/two_users.h"
#include "ui_sale.h"
#include "vat/simplesale/sale.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

class sale_test : public vemo::testing::harness {
 protected:
  sale_test() {
    y.account("0001", "CASH IN HAND");
    y.account("0100", "ABC TRADERS");
    for (const char* c : {"0200", "0205", "0206"}) y.account(c, std::string("AC ") + c);
    y.area("invsetup")
        .append({{"sl_code", "RTF"}, {"sale_ac", "0200"}, {"d_code", "0205"}, {"r_code", "0206"}});
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "TEA LEAF"}});
    y.ctx.doc.vr = "R";
    ctx = y.ctx;
    // A cash bill 119 with its typed name, then a retail invoice 120 of the bill form.
    simplesale::entry e;
    e.num = 119;
    e.date = date(2024, 6, 1);
    e.ccode = "0001";
    e.pty = "RAMESH KUMAR";
    e.bc = "C";
    table::area& l = gst::create_vat_cursor(*y.s, gst::vat_layout::tax_free);
    l.append({{"id_icode", "0012"}, {"id_qty", value(decimal(1))}, {"id_amt", value(decimal(10))}});
    simplesale::save(*y.s, ctx, "R", e, l);
    y.bill("R", 120, date(2024, 6, 2), {{"im_ccode", "0100"}, {"im_sltype", "VT"}});
    gst::create_vat_cursor(*y.s, gst::vat_layout::tax_free);
    simplesale::bills(*y.s, "R").go_bottom();
  }

  gst::testing::sale_year y{"vat_sale_form"};
};

TEST_F(sale_test, proposals_checks_cancel_and_delete) {
  sale_form f(prog, *y.s);
  auto& u = f.ui();
  EXPECT_EQ(u.num->text(), "120");
  EXPECT_EQ(u.pty->text(), "ABC TRADERS");
  EXPECT_FALSE(u.btnsave->isEnabled());
  f.prior();
  EXPECT_EQ(u.num->text(), "119");
  EXPECT_EQ(u.pty->text(), "RAMESH KUMAR");  // the cash account's bill keeps the typed name
  EXPECT_EQ(f.lines()->row_total(), 1);
  EXPECT_EQ(f.lines()->text(0, "id_iname").trimmed(), "TEA LEAF");

  f.set_today([] { return date(2025, 5, 10); });
  f.add();
  EXPECT_EQ(f.slchoice(), 1);
  EXPECT_EQ(u.num->text(), "121");
  EXPECT_EQ(u.dt->text(), "31/03/2025");  // today is after the year
  EXPECT_EQ(u.bc->text(), "B");
  EXPECT_FALSE(u.btnadd->isEnabled());
  struct check {
    QLineEdit* box;
    const char* typed;
    std::function<bool()> leave;
    const char* message;  // nullptr: accepted without one
  };
  const std::vector<check> checks = {
      {u.dt, "", [&] { return f.dt_left(Qt::Key_Return); }, "Enter Date"},
      {u.dt, "01/04/2025", [&] { return f.dt_left(Qt::Key_Return); },
       "Invalid Date for Financial Year"},
      {u.dt, "01/06/2024", [&] { return f.dt_left(Qt::Key_Return); }, nullptr},
      {u.num, "0", [&] { return f.num_left(Qt::Key_Return); }, "Enter Bill No"},
      {u.num, "119", [&] { return f.num_left(Qt::Key_Return); }, "This Bill no. Already Exist"},
      {u.num, "125", [&] { return f.num_left(Qt::Key_Return); }, nullptr},
      {u.bc, "X", [&] { return f.bc_left(Qt::Key_Return); }, "Enter B-Bill C-Cash"},
  };
  for (const check& c : checks) {
    SCOPED_TRACE(c.typed);
    msg.clear();
    if (c.message) msg.answer(runtime::choice::ok);
    c.box->setText(c.typed);
    EXPECT_EQ(c.leave(), c.message == nullptr);
    if (c.message) {
      ASSERT_FALSE(msg.log().empty());
      EXPECT_EQ(msg.log().back().text, c.message);
    } else {
      EXPECT_TRUE(msg.log().empty());
    }
  }
  // Cancel asks; No stays in the entry, Yes shows the bill shown before Add.
  msg.answer(runtime::choice::no);
  f.cancel_entry();
  EXPECT_EQ(f.slchoice(), 1);
  msg.answer(runtime::choice::yes);
  f.cancel_entry();
  EXPECT_EQ(f.slchoice(), 0);
  EXPECT_EQ(u.num->text(), "119");

  // Delete: refused without the right; with it, asked, and the bill that
  // follows is shown.
  ctx.user.org_indel = "N";
  msg.clear();
  msg.answer(runtime::choice::ok);
  f.delete_bill();
  EXPECT_EQ(msg.log().back().text, "You Are Not Authorised to Use This Command");
  ctx.user.org_indel = "Y";
  msg.answer(runtime::choice::yes);
  f.delete_bill();
  EXPECT_EQ(u.num->text(), "120");
  EXPECT_EQ(simplesale::bill_exists(*y.s, "R", 119), false);
}

// Another user changes a line of the bill this form shows, its header's bytes
// untouched: the form's delete is refused with the message and every row stands
// as the other user left it.
TEST_F(sale_test, a_delete_after_another_user_changed_a_line_is_refused) {
  sale_form f(prog, *y.s);
  f.prior();
  ASSERT_EQ(f.ui().num->text(), "119");
  const std::vector<std::string> tables = {"billmst", "billdata", "mr_trn", "vou_trn", "vou_mst"};
  std::map<std::string, std::vector<std::string>> theirs;
  {
    auto other = vemo::testing::year_session(y.program);
    const std::vector<uint32_t> rows =
        gst::bill_lines(data::open(*other, "billdata"), "R", " ", 119);
    ASSERT_EQ(rows.size(), 1u);
    ledger::post_updates(*other, {{"billdata", rows.front(), {{"id_qty", value(decimal(9))}}}});
    theirs = vemo::testing::stored_records(*other, tables);
    other->close_all();
  }
  ctx.user.org_indel = "Y";
  msg.answer(runtime::choice::yes);
  msg.answer(runtime::choice::ok);
  f.delete_bill();
  ASSERT_FALSE(msg.log().empty());
  EXPECT_EQ(msg.log().back().text, ledger::document_changed);
  EXPECT_EQ(f.ui().num->text(), "119");
  EXPECT_EQ(vemo::testing::stored_records(*vemo::testing::year_session(y.program), tables), theirs);
}

}  // namespace
}  // namespace vemo::vat
