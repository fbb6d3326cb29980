// The sale return form: the bill form over srmst with the return's headings,
// number and date proposals, header rules, Ctrl+D, the totals form's return and
// the return's line recalculation.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "support/harness.h"
#include "ui_billing.h"
#include "vat/bills/forms/billing.h"
#include "vat/menu/steps.h"
#include "vat/names.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

// Drives the sale return form by direct calls on a year whose srmst holds returns of kinds S, L
// and C. The constructor fills accounts, an item, a sale type and the returns before a form
// exists; open() then runs the menu steps for one kind and builds the form on the number they
// give. The tests read the boxes and the message log, and queue an answer with msg.answer before
// the call that asks the question. The forms are locals of the tests, so they are gone before the
// session they were given.
class billingr_test : public vemo::testing::harness {
 protected:
  billingr_test() {
    y.ctx.company.org_tin = "03561234567";
    y.account("0001", "CASH IN HAND");
    y.account("0020", "MOHAN LAL",
              {{"am_add1", "MALL ROAD"},
               {"am_town", "AMRITSAR"},
               {"am_state", "PUNJAB"},
               {"am_tin", "03561111111"}});
    y.account("0030", "NO TIN TRADERS");
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "TEA LEAF"}});
    y.printset({{"itemshow", "Y"}, {"def_list", value(decimal(1))}});
    y.area("invsetup")
        .append({{"sl_code", "VT"}, {"sl_name", "VAT 4%"}, {"tax_rt", value(decimal(4))}});
    auto ret = [&](const char* kind, long num, date d, const table::changes& more = {}) {
      table::changes c = {{"im_vr", kind},      {"im_num", value(static_cast<long long>(num))},
                          {"im_date", d},       {"im_bc", "B"},
                          {"im_ccode", "0020"}, {"im_sltype", "VT"}};
      // The extra fields go after the defaults, so a field named twice takes its later value:
      // return S 7 ends with account 0001 and im_bc C, not 0020 and B.
      c.insert(c.end(), more.begin(), more.end());
      y.area("srmst").append(c);
    };
    ret("S", 5, date(2024, 5, 2));
    ret("S", 7, date(2024, 5, 9), {{"im_ccode", "0001"}, {"im_pty", "RAMESH"}, {"im_bc", "C"}});
    ret("C", 12, date(2024, 5, 10));  // a GST credit note in the same store
    ret("L", 3, date(2024, 5, 11));
    // Return S 5 is the one return with a line, which is why the row counts below are taken on it.
    y.area("srdata").append({{"id_vr", "S"},
                             {"id_num", value(decimal(5))},
                             {"id_icode", "0012"},
                             {"id_qty", value(decimal(2))},
                             {"id_amt", value(decimal(50))}});
    ctx = y.ctx;
  }
  ~billingr_test() override { vemo::testing::close_top_levels(); }

  std::unique_ptr<billing> open(const std::string& kind) {
    // The steps run as a statement of their own, so ctx.doc.showdet is read after them; as an
    // argument of make_unique their order against that read would be unspecified.
    const long num = sale_return_steps(*y.s, ctx, kind);
    auto f = std::make_unique<billing>(prog, *y.s, kind, ctx.doc.showdet, num, QStringList{},
                                       nullptr, bill_doc::returns);
    // A fixed day two months past the year's end makes the proposed date the same on every run.
    f->set_today([] { return date(2025, 6, 1); });
    return f;
  }
  static std::string text(const QLineEdit* e) { return e->text().toStdString(); }
  int rows(billing& f) { return f.lines()->row_total(); }

  gst::testing::sale_year y{"vat_billingr"};
};

TEST_F(billingr_test, showing_and_paging_returns_of_one_kind) {
  auto f = open("S");
  auto& u = f->ui();
  EXPECT_EQ(f->windowTitle(), "Sale Return");
  EXPECT_EQ(u.title->text(), "VAT - SALE RETURN");
  EXPECT_EQ(text(u.num), "7");  // the last VAT return: a cash return
  EXPECT_EQ(base::rtrim(text(u.pty)), "RAMESH");
  // Account 0001 has no am_tin, and the box then shows eleven blanks, so a comparison with an
  // empty string would fail.
  EXPECT_EQ(text(u.tin), std::string(11, ' '));
  EXPECT_EQ(text(u.bc), "CASH-MEMO");
  f->next();
  EXPECT_EQ(text(u.num), "7");  // Next on the last stays
  f->prior();
  // From 7 straight to 5: paging keeps to kind S and passes over L 3 and C 12.
  EXPECT_EQ(text(u.num), "5");
  // The town and state of account 0020, joined by one blank.
  EXPECT_EQ(text(u.town), "AMRITSAR PUNJAB");
  EXPECT_EQ(rows(*f), 1);
  f->prior();
  EXPECT_EQ(text(u.num), "5");  // Prior on the first stays
  f->toggle_detail();
  EXPECT_EQ(rows(*f), 0);  // the detail off empties the grid
  f->modify();
  EXPECT_EQ(rows(*f), 1);  // Modify still loads the lines
  EXPECT_EQ(u.title->text(), "MODIFY VAT SALE RETURN");
  EXPECT_FALSE(u.num->isEnabled());
  // Queued first, because cancel_entry asks before it drops the changes.
  msg.answer(runtime::choice::yes);
  f->cancel_entry();
  // The bill's own keys and links are not the return's.
  EXPECT_EQ(f->key_target(QKeyCombination(Qt::Key_F5)), "");
  EXPECT_EQ(f->key_target(QKeyCombination(Qt::ControlModifier, Qt::Key_D)), "delinvr");
  EXPECT_TRUE(u.whatsapp->isHidden());
  EXPECT_FALSE(u.btnprint->isEnabled());  // rprint1 not registered
  // The temporary form lives to the end of this statement, long enough for its title to be read.
  EXPECT_EQ(open("L")->ui().title->text(), "RETAIL - SALE RETURN");
}

TEST_F(billingr_test, add_proposes_one_above_every_kind_and_checks_the_header) {
  auto f = open("L");
  auto& u = f->ui();
  f->add();
  EXPECT_EQ(u.title->text(), "ADD NEW RETAIL SALE RETURN");
  EXPECT_EQ(text(u.num), "13");         // above VAT return 7 and GST note 12
  EXPECT_EQ(text(u.dt), "31/03/2025");  // today is after org_end
  EXPECT_EQ(text(u.bc), "B");
  EXPECT_EQ(text(u.lst), "1");
  EXPECT_EQ(rows(*f), 1);
  struct number_case {
    const char* num;
    bool ok;
    const char* alert;
  };
  // The proposal looks across the kinds, but the duplicate check looks at the form's own: L 3
  // exists and is refused, while 7 belongs to kind S and passes.
  for (const number_case& c : {number_case{"3", false, "Credit Note. Already Exist"},
                               number_case{"7", true, ""},  // another kind's number
                               number_case{"0", false, "Enter Credit Note No."}}) {
    // Empties the log, so an alert from the case before cannot pass for this one's.
    msg.clear();
    u.num->setText(c.num);
    EXPECT_EQ(f->num_left(Qt::Key_Return), c.ok) << c.num;
    EXPECT_EQ(msg.alerts().empty() ? "" : msg.alerts().back(), c.alert) << c.num;
  }
  struct date_case {
    const char* dt;
    bool ok;
  };
  // The first day of the year, then the day before it and the day after its end.
  for (const date_case& c : {date_case{"01/04/2024", true}, date_case{"31/03/2024", false},
                             date_case{"01/04/2025", false}}) {
    u.dt->setText(c.dt);
    EXPECT_EQ(f->dt_left(Qt::Key_Return), c.ok) << c.dt;
  }
  u.bc->setText("X");
  EXPECT_FALSE(f->bc_left(Qt::Key_Return));
  // A small letter is accepted and turned into a capital on leaving the box.
  u.bc->setText("c");
  EXPECT_TRUE(f->bc_left(Qt::Key_Return));
  EXPECT_EQ(text(u.bc), "C");
  // The cash account on a retail return: the name typed, or "CASH SALE".
  u.pcode->setText("0001");
  // With no name typed, leaving the code box has to supply "CASH SALE".
  u.pty->clear();
  ASSERT_TRUE(f->pcode_left(Qt::Key_Return));
  EXPECT_EQ(base::rtrim(text(u.pty)), "CASH SALE");
  EXPECT_TRUE(u.pty->isEnabled());
  msg.answer(runtime::choice::yes);
  f->cancel_entry();

  // The TIN rule is tried on kind S: account 0030 was stored without am_tin, so the code is
  // refused and the message points to a retail invoice.
  auto v = open("S");
  v->add();
  msg.clear();
  v->ui().pcode->setText("0030");  // no TIN
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(v->pcode_left(Qt::Key_Return));
  ASSERT_FALSE(msg.log().empty());
  EXPECT_EQ(msg.log().back().text, "Party Don't Have Tin No. Hence Make Retail Invoice");
}

TEST_F(billingr_test, the_totals_form_cancelled_leaves_an_empty_view_and_a_save_shows_its_number) {
  long stored_as = 0;
  // Stands in for the totals form. The form under test tells a save from a cancel by the bill
  // handed back: unchanged means left unsaved, a number put in IM_NUM means stored under that
  // number.
  prog.forms().add_routine(names::retinfo1, [&](platform::program&, QWidget*, const vat_bill& in) {
    vat_bill out = in;
    if (stored_as) out.sale.header["IM_NUM"] = value(static_cast<long long>(stored_as));
    return out;
  });
  auto f = open("S");
  auto& u = f->ui();
  f->add();
  ASSERT_TRUE(u.btnsave->isEnabled());
  f->save();  // left without saving
  EXPECT_EQ(f->bill().sale.addmod, 0);
  EXPECT_EQ(text(u.num), "");
  // From the empty view, Next goes to the last return of the kind.
  f->next();
  EXPECT_EQ(text(u.num), "7");
  // The routine holds stored_as by reference, so this changes its next answer. Return 5 is already
  // in srmst, so the form has a record to show.
  stored_as = 5;  // the posting moved the return to another number
  f->add();
  f->save();
  EXPECT_EQ(text(u.num), "5");
}

}  // namespace
}  // namespace vemo::vat
