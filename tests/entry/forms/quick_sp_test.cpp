// The quick sale-purchase form: a row's account proposes its side and tax
// accounts, the side and cash switches refuse other letters, and the
// calculation dialog splits a gross amount into the row.
#include "entry/forms/quick_sp.h"

#include <QLineEdit>

#include "../entry_books.h"
#include "data/open.h"
#include "startup/accounting/prepare.h"
#include "support/harness.h"
#include "support/modal.h"
#include "ui_qccalc.h"
#include "ui_quick.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;
using base::decimal;
using table::value;

// Books with five accounts and one sale tax row: 0400 carries 4% tax on account 0401, a surcharge
// of 5 on 0402, and amounts that include tax. The proposals and the split expected below come from
// this row. The session is declared after the books folder, so it is destroyed first.
struct quick_sp_test : vemo::testing::harness {
  books_folder b{"entry_quick_sp"};
  std::unique_ptr<table::session> s;
  quick_sp_test() : harness("vemo_quick_sp") {}
  void SetUp() override {
    make_entry_tables(b.year);
    s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH", "0"), account("0400", "SALES 4%", "0"),
            account("0401", "VAT 4%", "0"), account("0402", "SURCHARGE", "0"),
            account("0500", "PARTY P", "0")});
    b.rows(*s, "vatsetup",
           {{{"ac_code", value("0400")},
             {"type", value("Sale")},
             {"vat_rate", value(decimal(4))},
             {"vat_code", value("0401")},
             {"sur_per", value(decimal(5))},
             {"sur_ac", value("0402")},
             {"tax_incl", value("Y")}}});
    // The form and the calculation dialog meet in qctmp, which the test reads back through the
    // same session.
    startup::create_qctmp(*s, startup::quick::sale_purchase);
    ctx = b.ctx;
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
  }
};

TEST_F(quick_sp_test, the_account_proposes_its_side_and_the_calculation_splits_the_gross) {
  quick_sp_form f(prog, *s, base::date(2024, 6, 5));
  msg.answer(runtime::choice::ok);
  // The short code 1 reaches 0001, the cash account, and is refused. The answer to a message is
  // queued before the call that raises it.
  EXPECT_FALSE(f.valid("code", "1", Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, cash_not_allowed);
  ASSERT_TRUE(f.valid("code", "400", Qt::Key_Return));
  ASSERT_TRUE(f.store(0, "code", "400"));
  auto& tmp = *s->find("qctmp");
  tmp.go_top();
  // Four fields joined in one string: side D, T, tax account 0401 and surcharge account 0402.
  EXPECT_EQ(tmp.get("dc").text() + tmp.get("tc").text() + tmp.get("vatcode").text() +
                tmp.get("surac").text(),
            "DT04010402");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.valid("dc", "X", Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, dc_refusal);
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.valid("tc", "X", Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, tc_refusal);

  qccalc d(prog, *s);
  auto& u = d.ui();
  EXPECT_TRUE(u.gross->isEnabled()) << "the tax row takes inclusive amounts";
  u.gross->setText("102");
  // Gross is left first, then taxable. 102 / 1.042 gives 97.89, 4% of that is 3.92, and 0.19 fills
  // the sum up to 102.00.
  d.left(u.gross);
  d.left(u.taxable);
  EXPECT_EQ(u.taxable->text() + "|" + u.tax->text() + "|" + u.surchg->text() + "|" + u.net->text(),
            "97.89|3.92|0.19|102.00");
  d.close_dialog();
  tmp.go_top();
  EXPECT_EQ(tmp.get("amt").number(), decimal(102));
  EXPECT_EQ(tmp.get("txbamt").number(), decimal::parse("97.89"));
}

}  // namespace
}  // namespace vemo::entry
