// The repost from the billing menu, keys only, as ADMINISTRATOR of a company
// without TIN or GSTIN: the VAT module, Alt+V, the dates, Alt+S, Alt+R; the
// bill's sale voucher is written again and its orphan is gone. And the
// client-side check listing a bill it cannot match.
#include <QApplication>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "ui_repost.h"
#include "ui_vatbill.h"
#include "ui_unmatch.h"
#include "vat/bills/forms/repost_form.h"
#include "vat/bills/forms/unmatch.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;

// Focus is looked up at each press, falling back to the modal window. Events are processed
// afterwards so that the effects of one key are in place before the next.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
// Characters go one at a time to whichever widget has focus at that moment, so the caller must
// make sure the right box has it.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

// The billing fixture's year is refilled from a template and seeded with one bill, R-120 for 42,
// and one voucher that no bill explains, so a repost has something to write and something to
// remove.
class repost_road : public startup::testing::billing_test {
 protected:
  repost_road() {
    // Tables are closed before their files are replaced on disk.
    s->close_all();
    for (const auto& e :
         std::filesystem::directory_iterator(gst::testing::template_year() / "data"))
      std::filesystem::copy_file(e.path(), root / "ABC" / "2024" / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    auto add = [this](const char* t, const std::vector<table::changes>& rows) {
      table::area& a = data::open(*s, t);
      for (const auto& r : rows) a.append(r);
    };
    add("actmst", {{{"am_code", "0001"}, {"am_name", "CASH IN HAND"}},
                   {{"am_code", "0020"}, {"am_name", "MOHAN LAL"}, {"am_town", "AGRA"}},
                   {{"am_code", "0200"}, {"am_name", "SALES"}}});
    // This row links sale type RTF to account 0200, which is where the credit leg of the bill
    // below is expected.
    add("invsetup", {{{"sl_code", "RTF"}, {"sale_ac", "0200"}}});
    add("billmst", {{{"im_vr", "R"},
                     {"im_sr", " "},
                     {"im_num", value(decimal(120))},
                     {"im_date", date(2024, 5, 1)},
                     {"im_bc", "B"},
                     {"im_ccode", "0020"},
                     {"im_pty", "MOHAN LAL"},
                     {"im_ptytin", "09AGRA0001"},
                     {"im_sltype", "RTF"},
                     {"im_txb_amt", value(decimal(42))},
                     {"im_net_amt", value(decimal(42))}}});
    // A sale voucher of the range with no bill behind it.
    add("vou_trn", {{{"vou_date", date(2024, 5, 2)},
                     {"vou_type", "SL"},
                     {"vou_no", value(decimal(1))},
                     {"vou_acode", "0020"},
                     {"vou_dc", "D"},
                     {"vou_amt", value(decimal(9))}}});
    // The seeded tables are closed again, so the forms open them afresh.
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    ctx.company.org_cc = "0001";
    ctx.company.org_tin.clear();
    ctx.company.org_gstin.clear();
    register_names(prog, program_sv);
  }
  ~repost_road() override { vemo::testing::close_top_levels(); }

  // Lists the live voucher rows in record order as account, side, amount and description. Deleted
  // rows still count in reccount and have to be skipped, or a removed voucher would seem to
  // remain. normalized() drops trailing zeros, so 42.00 reads as 42.
  std::vector<std::string> legs() {
    std::vector<std::string> out;
    table::area& a = data::open(*s, "vou_trn");
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (a.deleted()) continue;
      out.push_back(base::rtrim(a.text("vou_acode")) + "|" + base::rtrim(a.text("vou_dc")) + "|" +
                    a.number("vou_amt").normalized().str() + "|" +
                    base::rtrim(a.text("vou_desc")));
    }
    return out;
  }

  // The VAT module's menu, then `act` on the repost form it opens by Alt+V.
  void on_repost(const std::function<void(repost_form*)>& act) {
    // Each handler is set before the key that opens its window, and the calls nest: Alt+A opens
    // the menu, Alt+V the repost form, and each Escape closes the innermost window so that the key
    // press that opened it can return.
    startup::invoice m(prog, b);
    show(m);
    bool drove = false;
    when_modal_as<vatbill>([&](vatbill* menu) {
      ASSERT_TRUE(menu->ui().repost->isVisible());
      when_modal_as<repost_form>([&](repost_form* f) {
        EXPECT_EQ(f->windowTitle(), "Repost Invoice");
        // type() follows the focus, so the start box must have it here; Return then moves on to
        // the ending date.
        ASSERT_EQ(QApplication::focusWidget(), f->ui().from);
        type("01042024");
        key(Qt::Key_Return);
        type("31032025");
        key(Qt::Key_Return);
        act(f);
        // Set after act returns, this shows that the form was reached and driven. An ASSERT
        // failing inside act leaves act alone, so drove is still set then.
        drove = true;
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_V);
      key(Qt::Key_Escape);
    });
    m.activateWindow();
    press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
    EXPECT_TRUE(drove);
  }
};

TEST_F(repost_road, self_billing_by_keys_rebuilds_the_range) {
  on_repost([&](repost_form* f) {
    EXPECT_TRUE(f->ui().self->isEnabled());
    EXPECT_FALSE(f->ui().btnrepost->isEnabled());
    alt(Qt::Key_S);
    ASSERT_TRUE(f->ui().btnrepost->isEnabled());
    // The seeded voucher of 9 dated 2 May lies in the typed range and must be gone. What remains
    // is exactly two legs of 42, debit 0020 and credit 0200, with the R-120 in the text taken from
    // im_vr and im_num.
    alt(Qt::Key_R);
    // A bill of sale type RTF is a simple sale: its legs as its own posting writes them.
    EXPECT_EQ(legs(), (std::vector<std::string>{"0020|D|42|BILL NO. R-120",
                                                "0200|C|42|BILL NO. R-120"}));
  });
}

TEST_F(repost_road, client_side_billing_lists_the_bill_it_cannot_match) {
  on_repost([&](repost_form* f) {
    bool listed = false;
    // The list opens during Alt+C, so its handler is set first and listed can be read as soon as
    // that key returns.
    when_modal_as<unmatch>([&](unmatch* u) {
      EXPECT_EQ(u->windowTitle(), "Um-Match Account Found ");
      listed = u->ui().grid->model()->rowCount() == 1;
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_C);
    EXPECT_TRUE(listed);
    // The choice is recorded as 2 even though the check failed; it is the repost button that stays
    // disabled, whereas a range with no bills enables it.
    EXPECT_EQ(f->pochoice(), 2);
    EXPECT_FALSE(f->ui().btnrepost->isEnabled());
    ASSERT_FALSE(msg.alerts().empty());
    EXPECT_EQ(msg.alerts().back(), std::string(repost_mismatch) + "|" + repost_correct);
  });
}

}  // namespace
}  // namespace vemo::vat
