// The voucher line dialogs driven by keys: which dialog a cash line opens from
// its Particulars cell, the TDS figures and the transporter question, the
// customer lookup, the bill information checks, the stock dialog of a save and
// the grids of the inclusive bills and the commodity split.
#include "entry/forms/linedlg.h"

#include <QApplication>
#include <QTest>

#include "../entry_books.h"
#include "base/text.h"
#include "data/open.h"
#include "entry/forms/register.h"
#include "entry/forms/stockdlg.h"
#include "entry/forms/voucher.h"
#include "platform/forms/choice_list.h"
#include "support/harness.h"
#include "support/services.h"
#include "ui_btbinfo.h"
#include "ui_custnm.h"
#include "ui_inclamt.h"
#include "ui_taxincl.h"
#include "ui_tdsinfo.h"
#include "ui_vatcomm.h"
#include "ui_voucher.h"
#include "ui_voustock.h"
#include "ui_voutpt.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;
using runtime::choice;

decimal d(const char* t) { return decimal::parse(t); }

// Builds an account row with a zero opening figure and adds the am_tds flag. The flag defaults to
// "N", so in the fixture only 0100 carries "Y".
changes acct(const char* code, const char* name, const char* tds = "N") {
  changes c = account(code, name, "0");
  c.push_back({"am_tds", value(tds)});
  return c;
}

// The harness base comes first because bases are constructed in order and with_services is handed
// ses while it is being built. The tests work on the books session s, not on ses.
class line_dialogs : public harness, public with_services {
 protected:
  line_dialogs() : with_services(ses) {
    make_entry_tables(b.year);
    for (const char* t : {"tpt_mast", "setup", "com_dty", "lock"})
      make_book_table(b.year, {t, {}, {}, true});
    s = b.session();
    b.rows(*s, "actmst",
           {acct("0001", "CASH"), acct("0100", "TDS PAYABLE", "Y"), acct("0200", "SHARMA"),
            acct("0300", "INTERSTATE SALE"), acct("0400", "BUILDER TDS"),
            acct("0500", "EXCISE SALE"), acct("0900", "VAT")});
    // Builds one vatsetup row whose extra column decides which dialog the account opens. The
    // group_code column takes "CTD", the other columns are flags set to "Y", and an empty name
    // adds no column.
    auto tax = [](const char* code, const char* col) {
      changes c{{"ac_code", value(code)}, {"type", value("Sale")}, {"vat_code", value("0900")}};
      if (*col) c.push_back({col, value(std::string(col) == "group_code" ? "CTD" : "Y")});
      return c;
    };
    // 0300 leads to the interstate details, 0400 to the builder TDS and 0500 to the excise dialog.
    // 0200 has no row here and no TDS flag, so it serves as the account that opens nothing.
    b.rows(*s, "vatsetup",
           {tax("0300", "info"), tax("0400", "group_code"), tax("0500", "ex_info")});
    b.rows(*s, "tpt_mast", {{{"tpt_name", value("ROADWAYS")}}, {{"tpt_name", value("AIRWAYS")}}});
    b.rows(*s, "items",
           {{{"item_code", value("0007")},
             {"item_desc", value("RICE")},
             {"item_unit", value("KG")},
             {"item_rate", value(d("25.50"))}}});
    ctx.company.org_cc = "0001";
    // Stock is off by default, so saves ask for no stock rows. The stock test turns it on before
    // it builds its voucher.
    ctx.company.org_stk = "N";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = base::date(2025, 3, 31);
    ctx.user.org_new = ctx.user.org_mod = ctx.user.org_del = "Y";
    // The services are built on the books session, so this has to wait until s exists, and
    // register_names needs them in turn.
    here.emplace(*s, cred);
    register_names(prog, *here);
  }
  // The forms work on *s, so any still open are deleted before the session closes its tables. The
  // members go after this body, in reverse order: here, then s, then the folder b.
  ~line_dialogs() override {
    delete_top_levels<platform::form>();
    s->close_all();
  }
  // Sends one character at a time and looks up the focus again for each, because a keystroke can
  // open a cell editor that must receive the next one.
  static void type(QWidget& f, const QString& text) {
    for (QChar c : text) {
      QWidget* to = f.focusWidget() ? f.focusWidget() : &f;
      QTest::keyClicks(to, QString(c));
    }
  }
  // With an empty text this is a bare Return, which the tests use to pass over a field.
  static void enter(QWidget& f, const QString& text) {
    type(f, text);
    press(f, Qt::Key_Return);
  }
  // Opens a new voucher dated 30 June, retypes the date as 5 June and picks "C", leaving the form
  // ready for an account code. The caller owns the form.
  std::unique_ptr<voucher> cash_voucher() {
    auto f = std::make_unique<voucher>(prog, *s, entry::names::voucher_key{0, {}, ""},
                                       base::date(2024, 6, 30));
    show(*f);
    press(*f, QKeyCombination(Qt::AltModifier, Qt::Key_A));
    enter(*f, "05/06/2024");
    enter(*f, "C");
    return f;
  }

  books_folder b{"line_dialogs"};
  std::unique_ptr<table::session> s;
  std::optional<platform::services> here;
};

TEST_F(line_dialogs, the_particulars_cell_opens_the_dialog_of_the_account) {
  struct cse {
    const char* code;
    const char* title;
  };
  // Codes are typed without their leading zeros, so "300" has to find 0300. An empty title marks
  // the case where no dialog may appear.
  for (const cse& c : {cse{"300", "INFOMATION"}, cse{"100", "TDS DED. INFORMATION"},
                       cse{"400", "TDS Dedeucted of Builder Information"},
                       cse{"500", "Excise Information"}, cse{"200", ""}}) {
    auto f = cash_voucher();
    enter(*f, c.code);
    QString seen;
    // The handler is set before the keys are sent, because a modal dialog runs its own event loop
    // and the key press does not return until the dialog is closed.
    if (*c.title)
      when_modal([&](QWidget* w) {
        seen = w->windowTitle();
        press(*w, Qt::Key_Escape);
      });
    type(*f, "LINE");
    press(*f, Qt::Key_Return);
    if (!*c.title) {
      // Gives a dialog that opens late the time to show up before the check that there is none.
      QTest::qWait(50);
      // Nothing else comes up: the voucher is still the window on top.
      EXPECT_EQ(QApplication::activeModalWidget(), f.get()) << c.code;
    } else {
      EXPECT_EQ(seen.toStdString(), c.title) << c.code;
    }
    // The particulars typed stay in the line even though the dialog was left with Esc.
    EXPECT_EQ(f->entry().lines().lines.at(0).desc, "LINE") << c.code;
    f->cancel();
  }
}

TEST_F(line_dialogs, a_tax_inclusive_account_takes_one_amount_net_of_its_tax) {
  // These accounts are added for this test alone, on top of the fixture's, and 0800 receives the
  // surcharge of 0600.
  b.rows(*s, "actmst",
         {acct("0600", "SALE 4% INCL"), acct("0700", "PURCHASE 5% INCL"), acct("0800", "SUR")});
  // For 0600 the surcharge is 5 % of the 4 % tax, 0.20, which makes 4.20 in all. 0700 has no
  // surcharge, so its divisor is 105.
  b.rows(*s, "vatsetup",
         {{{"ac_code", value("0600")},
           {"type", value("Sale")},
           {"vat_rate", value(d("4"))},
           {"vat_code", value("0900")},
           {"sur_per", value(d("5"))},
           {"sur_ac", value("0800")},
           {"tax_incl", value("Y")}},
          {{"ac_code", value("0700")},
           {"type", value("Purc")},
           {"vat_rate", value(d("5"))},
           {"vat_code", value("0900")},
           {"tax_incl", value("Y")}}});
  // The side follows the account type: the sale puts its net amount in cr, the purchase in dr.
  // With nothing typed both stay zero and the net box stays blank.
  struct cse {
    const char* code;
    const char* typed;  // the amount including tax
    const char *dr, *cr;
    const char* heading;
  };
  // 1042 at 4 % VAT and 5 % surcharge on it: 1042 x 100 / 104.20; 1050 at 5 %.
  for (const cse& c : {cse{"600", "1042", "0", "1000", "Sale Amount Including Tax"},
                       cse{"700", "1050", "1000", "0", "Purchase Amount Including Tax"},
                       cse{"600", "", "0", "0", "Sale Amount Including Tax"}}) {
    auto f = cash_voucher();
    enter(*f, c.code);
    QString title, heading, net;
    when_modal([&](QWidget* w) {
      auto* dlg = qobject_cast<inclamt*>(w);
      ASSERT_NE(dlg, nullptr);
      title = w->windowTitle();
      heading = dlg->ui().heading->text();
      enter(*w, c.typed);
      // The net text is copied while the dialog is still open, since the next Return closes it.
      net = dlg->ui().net->text();
      press(*w, Qt::Key_Return);  // Exit
    });
    enter(*f, "LINE");
    EXPECT_EQ(title.toStdString(), "Tax Inclusive Amount") << c.code;
    EXPECT_EQ(heading.toStdString(), c.heading) << c.code;
    const line& l = f->entry().lines().lines.at(0);
    EXPECT_EQ(l.dr, d(c.dr)) << c.code << " " << c.typed;
    EXPECT_EQ(l.cr, d(c.cr)) << c.code << " " << c.typed;
    EXPECT_EQ(net.toStdString(), *c.typed ? "1000.00" : "") << c.code;
    // The answer is queued before cancel, because the question is put while that call is running.
    msg.answer(choice::yes);  // "Are Sure to Exit"
    f->cancel();
  }
}

TEST_F(line_dialogs, tds_figures_by_keys_go_into_the_line_on_esc) {
  line l;
  // The dialog keeps working on this line, so the test can watch l before and after the exit.
  tdsinfo t(prog, l);
  show(t);
  enter(t, "100000");  // TDS ON AMOUNT
  enter(t, "2");       // TDS.@ gives 2000
  EXPECT_EQ(t.ui().amount->text(), "2000.00");
  // The amount worked out from the rate has a box of its own, and Return passes it unchanged
  // before the next rate is typed.
  press(t, Qt::Key_Return);
  enter(t, "10");  // SUR.CHG @ gives 200
  press(t, Qt::Key_Return);
  // 3 % of 2000 is 60; taken on TDS plus surcharge, 2200, it would be 66. The total is 2000 + 200
  // + 60.
  enter(t, "3");  // EDU.CESS @ gives 60, on the TDS alone
  EXPECT_EQ(t.ui().cess_amount->text(), "60.00");
  EXPECT_EQ(t.ui().total->text(), "2260.00");
  EXPECT_EQ(l.dr, d("0"));  // nothing written before the exit button
  press(t, Qt::Key_Escape);
  // The whole total goes to the debit side, while the parts are kept in l.more under their voucher
  // column names.
  EXPECT_EQ(l.dr, d("2260"));
  EXPECT_EQ(l.desc, "TDS DED.");
  EXPECT_EQ(l.more.at("vou_tdsamt").number(), d("2000"));
  EXPECT_EQ(l.more.at("vou_eduamt").number(), d("60"));
}

TEST_F(line_dialogs, a_new_transporter_is_asked_for_and_plus_lists_the_master) {
  line l;
  {
    voutpt v(prog, *s, l);
    show(v);
    press(v, Qt::Key_Return);
    press(v, Qt::Key_Return);  // to "Transport"
    // Yes to the question adds DELHI CARGO to the master, which the count at the end relies on.
    msg.answer(choice::yes);
    enter(v, "DELHI CARGO");
    EXPECT_EQ(msg.log().back().text, save_transport);
    // "+" lists the names in order; Enter takes the highlighted one.
    v.ui().tpt->setFocus();
    v.ui().tpt->setText("+");
    QStringList names;
    when_modal([&](QWidget* w) {
      auto* list = qobject_cast<platform::choice_list*>(w);
      ASSERT_TRUE(list);
      EXPECT_EQ(list->windowTitle(), "Transport Name ");
      // ROADWAYS was added to the master before AIRWAYS, so getting AIRWAYS from the first
      // highlighted row shows that the list is sorted.
      press(*w, Qt::Key_Return);
    });
    v.transport_left();
    EXPECT_EQ(v.ui().tpt->text(), "AIRWAYS");
    // Esc from the list keeps "+".
    v.ui().tpt->setText("+");
    when_modal([](QWidget* w) { press(*w, Qt::Key_Escape); });
    v.transport_left();
    EXPECT_EQ(v.ui().tpt->text(), "+");
    v.ui().tpt->setText("ROADWAYS");
    v.transport_left();  // in the master: no question
    press(v, Qt::Key_Escape);
  }
  // Read after the block has ended, so the line must hold the name by itself once the dialog is
  // gone.
  EXPECT_EQ(base::rtrim(l.more.at("vou_tpt").text()), "ROADWAYS");
  table::area& t = data::open(*s, "tpt_mast");
  // Two names from the fixture and the one saved by the yes. Neither the "+" left in the box nor
  // ROADWAYS added a row.
  EXPECT_EQ(t.count_visible(), 3u);
  EXPECT_EQ(msg.unanswered(), 0u);
}

TEST_F(line_dialogs, customer_code_is_padded_and_supplier_writes_its_own_column) {
  // The same dialog serves both sides: the flag decides whether the code lands in supp or scode,
  // and the other one must stay empty. The name goes to sname in both cases.
  for (bool supplier : {false, true}) {
    line l;
    custnm c(prog, *s, l, supplier);
    show(c);
    enter(c, "200");
    EXPECT_EQ(c.ui().code->text(), "0200");
    EXPECT_EQ(c.ui().name->text(), "SHARMA");
    press(c, Qt::Key_Escape);
    EXPECT_EQ(supplier ? l.supp : l.scode, "0200");
    EXPECT_EQ(supplier ? l.scode : l.supp, "");
    EXPECT_EQ(l.sname, "SHARMA");
  }
}

TEST_F(line_dialogs, bill_information_checks_the_claim_date_and_the_flag) {
  state st;
  st.lines = {line{}};
  st.lines[0].acode = "0300";
  st.btnclick = 2;  // modifying: no duplicate search
  btbinfo bi(prog, *s, st, true, base::date(2024, 6, 5));
  show(bi);
  EXPECT_EQ(bi.ui().heading->text(), "Sale Bill Number");
  EXPECT_EQ(bi.ui().bdt->text(), "05/06/2024");  // the voucher's date when none is held
  enter(bi, "A12");
  // The box already holds the voucher's date, so it is selected for the typed date to replace it.
  bi.ui().bdt->selectAll();
  enter(bi, "03/06/2024");
  EXPECT_EQ(st.voubno, "A12");
  EXPECT_EQ(st.voubdt, base::date(2024, 6, 3));
  msg.answer(choice::ok);
  // 1 June is earlier than the bill date of 3 June. The refusal empties the box and keeps the
  // focus there, so the next date can be typed straight in.
  enter(bi, "01/06/2024");  // before the bill date
  EXPECT_EQ(msg.log().back().text, claim_early);
  EXPECT_TRUE(bi.ui().itcdt->text().isEmpty());
  EXPECT_TRUE(bi.ui().itcdt->hasFocus());
  enter(bi, "04/06/2024");
  // The flag box may be hidden at this point, and it has to be visible before it can take the
  // focus. The button is clicked only in that case.
  if (!bi.ui().itcyn->isVisible()) bi.ui().ineli->click();
  bi.ui().itcyn->setFocus();
  msg.answer(choice::ok);
  enter(bi, "X");
  EXPECT_EQ(msg.log().back().text, claim_flag);
  bi.ui().itcyn->selectAll();
  enter(bi, "Y");
  // An accepted flag is the last entry and closes the dialog by itself.
  EXPECT_FALSE(bi.isVisible());
  EXPECT_EQ(st.itcdt, base::date(2024, 6, 4));
  EXPECT_EQ(st.itcyn, "Y");
}

TEST_F(line_dialogs, the_save_of_a_stock_company_takes_stock_rows) {
  ctx.company.org_stk = "Y";
  auto f = cash_voucher();
  enter(*f, "300");
  when_modal([](QWidget* w) { press(*w, Qt::Key_Escape); });  // interstate details
  enter(*f, "GOODS");
  // Passes one cell empty, so that 242.25 goes into the cell after it.
  enter(*f, "");
  QString customer;
  when_modal([&](QWidget* w) {  // a cash sale asks for its customer
    customer = w->windowTitle();
    press(*w, Qt::Key_Escape);
  });
  enter(*f, "242.25");
  EXPECT_EQ(customer, "Customer Name");
  // An ASSERT inside the handler only leaves the handler. This flag shows the test body that the
  // stock dialog came up and the handler ran through to its save.
  bool asked = false;
  when_modal([&](QWidget* w) {
    auto* st = qobject_cast<voustock*>(w);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->ui().value_caption->text(), "Sale Value       242.25");
    st->code_left(0, "7", Qt::Key_Return);
    // The discount is written straight into the work row before the quantity is left, so the
    // amount worked out then includes it: 10 x 25.50 = 255.00, less 5 % (12.75), gives 242.25, the
    // voucher's own value.
    st->itmtmp().replace("mrt_disc", value(d("5")));
    st->cell_left(0, stock_cell::sale_qty, "10");
    EXPECT_EQ(st->ui().amt_total->text(), "242.25");
    asked = true;
    st->ui().save->click();
  });
  f->save();
  ASSERT_TRUE(asked);
  // The saved row carries the padded item code and the discounted amount, and a sale is marked
  // "O".
  table::area& mr = data::open(*s, "mr_trn");
  ASSERT_EQ(mr.count_visible(), 1u);
  mr.go_top();
  EXPECT_EQ(base::rtrim(mr.get("mrt_icode").text()), "0007");
  EXPECT_EQ(mr.get("mrt_qty").number(), d("10"));
  EXPECT_EQ(base::rtrim(mr.get("mrt_io").text()), "O");
  EXPECT_EQ(mr.get("mrt_amt").number(), d("242.25"));
}

TEST_F(line_dialogs, stock_type_and_the_closing_question) {
  // The dialog is given a voucher value of 500 and starts on the sale side.
  voustock st(prog, *s, {d("500"), 'S'});
  show(st);
  st.ui().stock_type->setText("X");
  msg.answer(choice::ok);
  EXPECT_FALSE(st.type_left());
  EXPECT_EQ(msg.log().back().text, "Enter Stock (S)sale (P)purchase");
  st.ui().stock_type->setText("P");
  EXPECT_TRUE(st.type_left());
  EXPECT_EQ(st.sp(), 'P');
  // Switching to "P" makes the sale quantity column read-only, so a purchase can't be given sale
  // quantities in the grid.
  EXPECT_FALSE(st.rows->flags(st.rows->index(0, voustock::c_sale)) & Qt::ItemIsEditable);
  // Nothing typed: no question.
  EXPECT_TRUE(st.save_exit());
  // 4 x 100 = 400 differs from the voucher's 500, so leaving asks first. The answer no makes
  // save_exit return false.
  st.code_left(0, "0007", Qt::Key_Return);
  st.cell_left(0, stock_cell::pur_qty, "4");
  st.cell_left(0, stock_cell::rate, "100");
  msg.answer(choice::no);
  EXPECT_FALSE(st.save_exit());
  EXPECT_EQ(msg.log().back().text,
            "Voucher Sale Amount Not Equal with Enter Stock Value Are You Sure to Save");
}

TEST_F(line_dialogs, inclusive_bills_and_the_commodity_split_in_their_grids) {
  {
    table::area& in = create_incl(*s);
    taxincl t(prog, in, d("5"));
    show(t);
    t.bill_left(0, "12");
    t.amount_left(0, "105");
    EXPECT_EQ(t.ui().total->text(), "105.00");
    EXPECT_EQ(in.reccount(), 2u);  // a non-zero amount moves down to a new row
    t.ui().close->click();
    // Closing drops the blank row added after the amount, so only the bill that was typed stays
    // visible.
    EXPECT_EQ(in.count_visible(), 1u);
    in.go_top();
    // The rate is not typed anywhere: it is the 5 handed to the form.
    EXPECT_EQ(in.get("vou_rate").number(), d("5"));
  }
  b.rows(*s, "com_dty",
         {{{"cm_code", value("C1")}, {"cm_name", value("RICE")}, {"td_name", value("GRAIN")}}});
  table::area& c = create_tmpcomm1(*s);
  comm_setup r{"0300", "INTERSTATE SALE", {}};
  r.tax.vat_rate = d("5");
  // Rounds the tax to whole units, which the figures below depend on: 5 % of 1234.50 is 61.725 and
  // becomes 62.
  r.tax.ro_vat = true;
  vatcomm v(prog, *s, c, r, d("1000"));
  show(v);
  // The form has already put in a first row with the account and the full 1000, before anything is
  // typed.
  c.go_top();
  EXPECT_EQ(base::rtrim(c.get("com_slcd").text()), "0300");
  EXPECT_EQ(c.get("sale_amt").number(), d("1000"));
  v.commodity_left(0, "C1", Qt::Key_Return);
  EXPECT_EQ(base::rtrim(c.get("com_cmnm").text()), "RICE");
  v.amount_left(0, "sale_amt", "1234.50");
  EXPECT_EQ(c.get("vat_amt").number(), d("62"));
  EXPECT_EQ(v.ui().vat_total->text(), "62.00");
  v.ui().save->click();
  // Reads the split back from the work table by account code, so the figures must still be there
  // after the save.
  EXPECT_EQ(comm_of(c, "0300").vat, d("62"));
}

}  // namespace
}  // namespace vemo::entry
