// The sale form's delete, cancel and change of number, and the sale list, driven
// by keys over a year of posted bills, with the GST subsystem's registrations.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../../post_books.h"
#include "base/paths.h"
#include "common/names.h"
#include "gst/forms/register.h"
#include "gst/list/forms/bill_dialogs.h"
#include "gst/list/forms/bulkgpdf.h"
#include "gst/list/forms/gstlist.h"
#include "gst/names.h"
#include "gst/sales/bills.h"
#include "gst/sales/forms/gstinv.h"
#include "ledger/rows.h"
#include "platform/forms/application.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "startup/names.h"
#include "support/modal.h"
#include "support/services.h"
#include "support/stale_copy.h"
#include "ui_amtrec.h"
#include "ui_bulkgpdf.h"
#include "ui_caninv.h"
#include "ui_chgnum.h"
#include "ui_delmul.h"
#include "ui_gstinv.h"
#include "ui_gstlist.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;
using strings = std::vector<std::string>;

// OK boxes answer themselves; questions take the queued answers.
class ok_messages : public runtime::scripted_messages {
 protected:
  // An OK box gets its answer just as it appears, so an answer queued for a question is never
  // meant for a notice. The base class still logs the box for boxes().
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    if (set == runtime::buttons::ok) answer(runtime::choice::ok);
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

// A base of the fixture, so that the session and the posted bills exist before the parts that are
// built on them.
struct year {
  sale_books books{"gst_list_forms"};
  std::unique_ptr<table::session> s = books.session();
  year() {
    books.set_printset(*s, {{"chl_pick", value("Y")}});
    books.rows(*s, "chlmst", {{{"im_num", value(7)}}});
    s->close_all();
    for (long n = 10; n <= 14; ++n) {
      sale_bill b = sale("GTX", n, "B", "100.00", "9.00", "118.00");
      fill_tmpbill(*s, {{"0010", "10", "0", "100.00", "9", "9.00"}});
      // Bill 12 takes challan 7, whose inv_ok and inv_no later show whether the bill still holds
      // it.
      if (n == 12) s->find("tmpbill")->replace("id_chlno", value(7));
      gstpost1(*s, books.ctx, b, s->find("tmpbill"));
    }
    // Posting leaves no table open, so the forms start from tables they open themselves.
    s->close_all();
  }
};

// The order of the bases matters: year makes the session that with_services receives. The members
// msg and prog come after both bases, so names are registered in the constructor's body, where
// prog exists.
class list_forms : public ::testing::Test, public year, public with_services {
 protected:
  list_forms() : with_services(*s) {
    platform::application::ensure();
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
    ctx.user.user_name = "ADMINISTRATOR";
    register_names(prog, sv);
    base::set_drive_root(books.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  }
  // Forms made with new are deleted while the session they refer to is still alive; its tables are
  // closed after them.
  ~list_forms() override {
    base::set_drive_root({});
    delete_top_levels<platform::form>();
    s->close_all();
  }

  // Sets up what the form expects before it is made: the header table in number order, an empty
  // line cursor for the kind, and the document fields in ctx. The form lives on the heap until the
  // fixture's destructor, or the test itself, deletes it. A showdet of 0 opens it with the item
  // detail off.
  gstinv& open_bill(long num, int showdet = 1) {
    table::area& bm = data::open(*s, "billmst");
    data::set_order(bm, "imvrnum");
    bm.go_bottom();
    create_tmpbill(*s, sale_layout_of("G"));
    ctx.doc.vr = "G";
    ctx.doc.invsr = " ";
    ctx.doc.showdet = showdet;
    auto* f = new gstinv(prog, *s, num);
    f->show();
    f->activateWindow();
    // Keys go to the focused widget, so the window has to be active first. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return *f;
  }
  static void key(QWidget& w, QKeyCombination k) {
    // The key goes to the child that has the focus, as it would for a user, and to the window
    // itself when no child has it.
    QWidget* to = w.focusWidget() ? w.focusWidget() : &w;
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
  }
  static void type(QWidget& w, const QString& text) {
    QWidget* to = w.focusWidget() ? w.focusWidget() : &w;
    QTest::keyClicks(to, text);
  }
  void set(long num, const table::changes& c) {
    table::area& bm = data::open(*s, "billmst");
    bm.clear_filter();
    // The row is changed behind the form's back: a form already open shows the change only after
    // it reads the bill again.
    bm.go(find_bill(*s, "G", " ", num));
    bm.replace(c);
  }
  strings rows(const char* t, std::vector<std::string> cols) { return rows_of(*s, t, cols); }
  strings boxes() {
    strings out;
    for (const auto& m : msg.log())
      if (m.what == runtime::shown::kind::box || m.what == runtime::shown::kind::alert)
        out.push_back(m.text);
    return out;
  }

  runtime::context& ctx = books.ctx;
  ok_messages msg;
  platform::program prog{ctx, msg};
};

TEST_F(list_forms, ctrl_d_erases_the_bill_and_shows_the_one_below) {
  gstinv& f = open_bill(12);
  ASSERT_EQ(f.ui().num->text(), "12");
  // The answer is queued before the key, because the question comes up while the key is still
  // being handled.
  msg.answer(runtime::choice::yes);
  key(f, Qt::CTRL | Qt::Key_D);
  EXPECT_EQ(f.ui().num->text(), "11");
  EXPECT_EQ(rows("billmst", {"im_num"}), (strings{"10", "11", "13", "14"}));
  EXPECT_EQ(rows("chlmst", {"inv_ok", "inv_no"}), strings{"|0"});
  // The lowest: the first one left.
  key(f, Qt::ALT | Qt::Key_F);
  ASSERT_EQ(f.ui().num->text(), "10");
  msg.answer(runtime::choice::yes);
  key(f, Qt::CTRL | Qt::Key_D);
  EXPECT_EQ(f.ui().num->text(), "11");
  // A No leaves the bill.
  msg.answer(runtime::choice::no);
  key(f, Qt::CTRL | Qt::Key_D);
  EXPECT_EQ(f.ui().num->text(), "11");
  // 12 and 10 were erased, which leaves 11, 13 and 14.
  EXPECT_EQ(rows("billmst", {"im_num"}).size(), 3u);
}

TEST_F(list_forms, cancel_invoice_keeps_header_and_lines_and_frees_the_challan) {
  gstinv& f = open_bill(12);
  ASSERT_TRUE(f.ui().caninv->isEnabled());
  bool typed = false;
  // The steps are registered before the click, since the click does not return until the dialog
  // has closed.
  when_modal([&](QWidget* w) {
    auto* c = qobject_cast<caninv*>(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ui().invno->text(), "G 12");
    c->ui().want->setFocus();
    c->ui().want->selectAll();  // a full box takes no further key
    key(*c, Qt::Key_X);
    key(*c, Qt::Key_Return);  // refused: not Y or N
    // The focus stays in the box after the refusal, so the next key can correct the entry.
    EXPECT_TRUE(c->ui().want->hasFocus());
    c->ui().want->selectAll();
    key(*c, Qt::Key_Y);
    key(*c, Qt::Key_Return);
    key(*c, Qt::Key_Return);  // an empty reason is refused
    // The cancel button stays off until a valid Y and a reason have both been entered.
    EXPECT_FALSE(c->ui().btncancel->isEnabled());
    type(*c, "wrong rate");
    key(*c, Qt::Key_Return);
    EXPECT_TRUE(c->ui().btncancel->isEnabled());
    msg.answer(runtime::choice::yes);
    key(*c, Qt::ALT | Qt::Key_I);
    typed = true;
  });
  f.ui().caninv->click();
  // The checks in the dialog run only if it opened; without this flag the test could not tell that
  // they had been skipped.
  EXPECT_TRUE(typed);
  EXPECT_EQ(boxes(), (strings{"Want to CANCEL  Y o N", "Enter Reason for Cancel Invoice",
                              "Are You Sure to Cancel Invoice G -12"}));
  EXPECT_EQ(f.ui().num->text(), "12");
  EXPECT_EQ(f.ui().title->text().toStdString(), cancelled_title);
  // Row 2 is the third header, bill 12; the reason typed in small letters is stored in capitals.
  EXPECT_EQ(rows("billmst", {"im_num", "im_cancel", "im_reason"})[2], "12|Y|WRONG RATE");
  EXPECT_EQ(rows("billdata", {"id_num", "id_cancel"})[2], "12|Y");
  for (const auto& l : rows("vou_trn", {"vou_bno"})) EXPECT_NE(l, "12");
  // A stock row holds the bill number filled with zeros to ten digits, so 12 reads 0000000012.
  for (const auto& l : rows("mr_trn", {"mrt_ref"})) EXPECT_NE(l, "0000000012");
  EXPECT_EQ(rows("chlmst", {"inv_ok", "inv_no"}), strings{"|0"});
  // Cancelled: its cancel form closes at once, it cannot be deleted or renumbered.
  msg.clear();
  f.ui().caninv->click();
  key(f, Qt::CTRL | Qt::Key_D);
  key(f, Qt::Key_F12);
  // Three attempts give three refusals and no question, which is why no answer was queued.
  EXPECT_EQ(boxes(), (strings{already_cancelled, cancelled_no_delete, cancelled_no_renumber}));
}

// Another user saves the bill after the form showed it: the form's delete and
// cancel say so, leave that user's bill as it is and show it again.
TEST_F(list_forms, a_delete_or_cancel_of_a_bill_another_user_changed_is_refused) {
  // Each case drives one action through the form; the loop makes the same change by another user
  // before it.
  struct change_case {
    const char* what;
    std::function<void(gstinv&)> run;
  };
  const std::vector<change_case> cases = {
      {"delete",
       [this](gstinv& f) {
         msg.answer(runtime::choice::yes);
         key(f, Qt::CTRL | Qt::Key_D);
       }},
      {"cancel",
       [this](gstinv& f) {
         when_modal([&](QWidget* w) {
           auto* c = qobject_cast<caninv*>(w);
           ASSERT_TRUE(c);
           c->ui().want->setText("Y");
           c->ui().reason->setText("WRONG RATE");
           msg.answer(runtime::choice::yes);
           c->cancel_invoice();
         });
         f.ui().caninv->click();
       }},
  };
  for (const change_case& c : cases) {
    SCOPED_TRACE(c.what);
    // The form opens before the other session saves, so the stamp it holds is out of date when the
    // action runs.
    gstinv& f = open_bill(12);
    {
      auto other = books.session();
      sale_bill b = sale("GTX", 12, "B", "100.00", "9.00", "118.00");
      b.addmod = 2;
      // The other user's stamp is read just before the save, so that save is accepted as a change
      // to the current bill.
      b.shown = shown_at(*other, "billmst", find_bill(*other, "G", " ", 12));
      // The case name goes into the party, so the second round changes the stored bill as well;
      // the first round has already left everything else in this state.
      b.header["IM_PTY"] = value(std::string("B'S PARTY ") + c.what);
      fill_tmpbill(*other, {{"0010", "2", "0", "100.00", "9", "9.00"}});
      gstpost1(*other, ctx, b, other->find("tmpbill"));
      other->close_all();
    }
    // Taken after the other user's save and before the form acts: these are the rows the refused
    // action must leave as they are.
    const strings heads = rows("billmst", {"im_num", "im_pty", "im_cancel"});
    const strings legs = rows("vou_trn", {"vou_bno", "vou_acode", "vou_amt"});
    msg.clear();
    c.run(f);
    ASSERT_FALSE(msg.alerts().empty());
    EXPECT_EQ(msg.alerts().back(), ledger::document_changed);
    EXPECT_EQ(rows("billmst", {"im_num", "im_pty", "im_cancel"}), heads);
    EXPECT_EQ(rows("vou_trn", {"vou_bno", "vou_acode", "vou_amt"}), legs);
    EXPECT_EQ(f.ui().num->text(), "12");
    auto look = books.session();
    // The form now holds the stamp of the stored bill, read through a fresh session, which shows
    // that it loaded the bill again and did not just report the clash.
    EXPECT_EQ(f.bill().shown.bytes,
              shown_at(*look, "billmst", find_bill(*look, "G", " ", 12)).bytes);
    // Deleted here, so that the next round opens a new form with a stamp of its own.
    delete &f;
  }
}

TEST_F(list_forms, f12_renumbers_every_row_and_keeps_the_lines_with_the_detail_off) {
  // With the detail off the line cursor is not a copy of the stored lines, so the renumbering has
  // to keep them without its help.
  gstinv& f = open_bill(12, 0);
  when_modal([&](QWidget* w) {
    auto* c = qobject_cast<chgnum*>(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ui().oldnum->text(), "12");
    c->ui().newnum->setFocus();
    c->ui().newnum->selectAll();
    type(*c, "13");
    key(*c, Qt::Key_Return);
    // 13 belongs to another bill, so the change button stays off; the free number 20 turns it on.
    EXPECT_FALSE(c->ui().btnchange->isEnabled());
    c->ui().newnum->setFocus();
    c->ui().newnum->selectAll();
    type(*c, "20");
    key(*c, Qt::Key_Return);
    ASSERT_TRUE(c->ui().btnchange->isEnabled());
    key(*c, Qt::ALT | Qt::Key_C);
  });
  key(f, Qt::Key_F12);
  // The one box is the refusal of 13; the change itself shows none.
  EXPECT_EQ(boxes(), strings{number_exists});
  EXPECT_EQ(f.ui().num->text(), "20");
  // The header keeps its third place, while the line of the bill now comes last in billdata, hence
  // the index 4 below.
  EXPECT_EQ(rows("billmst", {"im_num"}), (strings{"10", "11", "20", "13", "14"}));
  EXPECT_EQ(rows("billdata", {"id_num", "id_icode"})[4], "20|0010");
  EXPECT_EQ(rows("billdata", {"id_num"}).size(), 5u);
  int legs20 = 0;
  for (const auto& l : rows("vou_trn", {"vou_bno"})) {
    EXPECT_NE(l, "12");
    legs20 += l == "20";
  }
  // All four legs of the bill carry the new number, and the loop has checked that none kept the
  // old one.
  EXPECT_EQ(legs20, 4);
  EXPECT_EQ(rows("mr_trn", {"mrt_ref"})[4], "0000000020");
  EXPECT_EQ(rows("chlmst", {"inv_ok", "inv_no"}), strings{"Y|20"});

  // An e-invoiced bill keeps its number.
  set(20, {{"im_irn", value("IRN-20")}});
  // The form reads the bill again, because the IRN was written to the table without it.
  f.init("G", 0, 20);
  msg.clear();
  key(f, Qt::Key_F12);
  EXPECT_EQ(boxes(), strings{einvoice_no_renumber});
}

// Runs `act` on the sale list once it is up.
void on_list(std::function<void(gstlist&)> act) {
  when_modal([act = std::move(act)](QWidget* w) {
    auto* l = qobject_cast<gstlist*>(w);
    ASSERT_TRUE(l);
    act(*l);
  });
}

// Trimmed, so the padding of a column plays no part in a comparison.
std::string grid_text(gstlist& l, int row, int col) {
  return l.ui().grid->model()->index(row, col).data().toString().trimmed().toStdString();
}

TEST_F(list_forms, alt_i_lists_the_bills_and_enter_shows_the_chosen_one) {
  gstinv& f = open_bill(12);
  on_list([&](gstlist& l) {
    EXPECT_EQ(l.ui().title->text(), "GST INVOICE LIST");
    EXPECT_EQ(l.ui().from->text(), "10/06/2024");
    ASSERT_EQ(l.ui().grid->model()->rowCount(), 5);
    EXPECT_EQ(grid_text(l, 0, 4), "G14");  // highest first
    EXPECT_EQ(grid_text(l, 0, 5), "ABC TRADERS DELHI");
    // The rows run 14, 13, 12, 11, 10, so bill 12 is on row 2, and one Down leads to 11.
    EXPECT_EQ(l.ui().grid->currentIndex().row(), 2);  // on the bill the form showed
    EXPECT_EQ(l.ui().tbills->text(), "5");
    // Five bills of 118.00 make 590.00.
    EXPECT_EQ(l.ui().tnet->text(), "590.00");
    key(l, Qt::Key_Down);
    key(l, Qt::Key_Return);
  });
  key(f, Qt::ALT | Qt::Key_I);
  EXPECT_EQ(f.ui().num->text(), "11");
  // Exit: the form shows the kind's last bill.
  on_list([&](gstlist& l) { key(l, Qt::Key_Escape); });
  key(f, Qt::ALT | Qt::Key_I);
  // Leaving with Escape does not return to 11, the bill shown before: the number is set to 14, the
  // highest.
  EXPECT_EQ(ctx.doc.num, 14);
  EXPECT_EQ(f.ui().num->text(), "14");
}

TEST_F(list_forms, del_and_shift_f1_delete_from_the_list_and_build_it_again) {
  // G11 has lost its sale legs: the first build says so.
  {
    table::area& v = data::open(*s, "vou_trn");
    // Only the voucher rows go. The header of bill 11 stays, and that mismatch is what the list
    // reports.
    v.scan([](table::area& a) {
      if (base::alltrim(a.get("vou_bno").text()) == "11") a.delete_row();
    });
  }
  strings popup;
  // Registered before the list is made, because its constructor builds the rows and shows the
  // pop-up.
  when_modal([&](QWidget* w) {
    auto* p = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), "Not Post in Accounts Books");
    for (int i = 0; i < p->list()->count(); ++i)
      popup.push_back(p->list()->item(i)->text().toStdString());
    key(*p, Qt::Key_Return);
  });
  ctx.doc.vr = "G";
  ctx.doc.invsr = " ";
  print_outputs none;
  gstlist l(prog, *s, none, 0);
  // One entry, for bill 11: its number, date, padded party name and amount, joined by bars. The
  // other four bills have their legs and are not named.
  EXPECT_EQ(popup,
            strings{"G11|10/06/2024|ABC TRADERS                              |       118.00"});
  l.show();
  l.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
  // Del on the third row: bill 12.
  l.ui().grid->setFocus();
  // Highest first, row 2 is bill 12. The row decides which bill is deleted.
  l.ui().grid->setCurrentIndex(l.ui().grid->model()->index(2, 14));
  msg.answer(runtime::choice::yes);
  // The pop-up again; the list paints meanwhile over the rows the rebuild left.
  when_modal([&](QWidget* w) {
    l.ui().grid->viewport()->repaint();
    key(*w, Qt::Key_Return);
  });
  key(l, Qt::Key_Delete);
  EXPECT_EQ(boxes().back(), "Are You Sure to Erase Invoice G -12");
  EXPECT_EQ(rows("billmst", {"im_num"}), (strings{"10", "11", "13", "14"}));
  // The grid shows the rebuilt list, four bills, with the cursor back on the first row.
  ASSERT_EQ(l.ui().grid->model()->rowCount(), 4);
  EXPECT_EQ(l.ui().grid->currentIndex().row(), 0);

  // Shift+F1 over G10 to G14: 10 and 11 go, then 12 is missing. With G11 gone every
  // bill left is posted: the rebuild shows no pop-up.
  when_modal([&](QWidget* w) {
    auto* d = qobject_cast<delmul*>(w);
    ASSERT_TRUE(d);
    // The dialog proposes 14, the number on the list's first row.
    EXPECT_EQ(d->ui().from->text(), "14");
    d->ui().from->setText("10");
    d->ui().to->setFocus();
    d->ui().to->selectAll();
    type(*d, "9");
    key(*d, Qt::Key_Return);  // below the first: refused
    d->ui().to->selectAll();
    type(*d, "14");
    msg.answer(runtime::choice::yes);
    key(*d, Qt::ALT | Qt::Key_D);
    EXPECT_TRUE(d->isVisible());  // stopped: the dialog stays
    key(*d, Qt::Key_Escape);
  });
  key(l, Qt::SHIFT | Qt::Key_F1);
  // The run erased 10 and 11 and ended at the gap left by 12, so 13 and 14 were never reached.
  EXPECT_EQ(rows("billmst", {"im_num"}), (strings{"13", "14"}));
  EXPECT_EQ(l.ui().grid->model()->rowCount(), 2);
  const strings b = boxes();
  // Only the last three boxes belong to this dialog; the question for bill 12 stands before them
  // in the log.
  EXPECT_EQ(strings(b.end() - 3, b.end()),
            (strings{"Invalid Invoice Range", "Are Sure To delete Bills", invoice_not_found}));
}

TEST_F(list_forms, print_list_takes_bill_rows_lowest_first_and_the_party_build) {
  ctx.doc.vr = "G";
  ctx.doc.invsr = " ";
  std::vector<platform::report_document> shown;
  print_outputs out;
  // Printed documents are collected here instead of being shown. The vector is declared before the
  // list, so it outlives the callback's use of it.
  out.preview = [&](const platform::report_document& d, const std::string&) { shown.push_back(d); };
  // Stands in for the account picker: a choice is made by leaving actmst on the row of the chosen
  // account, here 0100.
  prog.forms().add_routine(common::names::actlst,
                           [this](platform::program&, QWidget*, const std::string&) {
                             table::area& a = data::open(*s, "actmst");
                             a.go(ledger::row_of_code(a, "act_code", "0100"));
                           });
  gstlist l(prog, *s, out, 0);
  l.show();
  l.toggle_detail();
  EXPECT_EQ(l.ui().detail->text(), "Off ITEM DETAIL");
  // Five bills with one item each give ten rows, while the count of bills below stays at 5.
  ASSERT_EQ(l.ui().grid->model()->rowCount(), 10);
  EXPECT_EQ(grid_text(l, 1, 4), "");  // an item row has no number
  EXPECT_EQ(l.ui().tbills->text(), "5");
  l.ui().btnlist->click();
  ASSERT_EQ(shown.size(), 1u);
  const std::vector<std::string> t = shown[0].texts(0);
  std::string all;
  for (const auto& x : t) all += x + "\n";
  EXPECT_NE(all.find("G10"), std::string::npos);
  EXPECT_EQ(all.find("RICE"), std::string::npos) << "item rows are no bills";
  // A smaller offset in the joined text means printed earlier, so G10 comes before G14.
  EXPECT_LT(all.find("G10"), all.find("G14"));
  EXPECT_EQ(grid_text(l, 0, 4), "G10");  // lowest first from now on

  l.ui().btnparty->click();  // Selective Party
  // The five bills all belong to the chosen party, so the build for one party still lists every
  // one, and the order stays lowest first.
  EXPECT_EQ(l.ui().tbills->text(), "5");
  EXPECT_EQ(grid_text(l, 0, 4), "G10");
  // Enter on an item row returns 0.
  l.ui().grid->setCurrentIndex(l.ui().grid->model()->index(1, 14));
  l.choose();
  EXPECT_EQ(ctx.doc.num, 0);
}

// The TOTAL line's figures stand under their columns, also after a column
// is widened.
TEST_F(list_forms, the_total_line_stands_under_its_columns) {
  ctx.doc.vr = "G";
  ctx.doc.invsr = " ";
  print_outputs none;
  gstlist l(prog, *s, none, 0);
  l.show();
  auto& u = l.ui();
  QHeaderView* head = u.grid->horizontalHeader();
  // Both spans are measured from the left edge of the list window, so a column inside the grid's
  // viewport can be compared with a label outside it.
  auto column_span = [&](int c) {
    const QPoint at = u.grid->viewport()->mapTo(&l, QPoint(head->sectionViewportPosition(c), 0));
    return std::pair{at.x(), at.x() + head->sectionSize(c)};
  };
  auto label_span = [&](QWidget* w) {
    const QPoint at = w->mapTo(&l, QPoint(0, 0));
    return std::pair{at.x(), at.x() + w->width()};
  };
  // The first round checks the widths as opened, the second after the party column has grown.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (auto [label, col] : {std::pair<QWidget*, int>{u.tsale, 9},
                              {u.tsgst, 10},
                              {u.tcgst, 11},
                              {u.tigst, 12},
                              {u.tnet, 14}}) {
      const auto [c0, c1] = column_span(col);
      const auto [l0, l1] = label_span(label);
      // A figure may stick out of its column by one pixel on either side, no more.
      EXPECT_GE(l0, c0 - 1) << col;
      EXPECT_LE(l1, c1 + 1) << col;
    }
    // The columns checked lie to the right of column 5, so widening it by 120 pixels moves them
    // unless they are scrolled, and the labels have to follow.
    head->resizeSection(5, head->sectionSize(5) + 120);  // Party wider
  }
}

TEST_F(list_forms, the_small_dialogs_by_their_keys) {
  gstinv& f = open_bill(12);
  // F11: the change calculator of the bill shown (118.00).
  when_modal([&](QWidget* w) {
    auto* a = qobject_cast<amtrec*>(w);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ui().billamt->text(), "118.00");
    struct step {
      const char* cash;
      const char* balance;
      const char* label;
    };
    // The balance is the bill less the cash: 118 - 100 = 18.00 is still due, and 118 - 150 =
    // -32.00 is to be given back. The text follows each key: typing 118 passes through 11, which
    // leaves 107.00 due and sets BALANCE, and the final 0 does not change it.
    for (const step& st : {step{"100", "18.00", "BALANCE"}, step{"150", "-32.00", "REFUND AMOUNT"},
                           step{"118", "0.00", "BALANCE"}}) {  // 0 keeps the last text (of 11)
      a->ui().cash->setFocus();
      a->ui().cash->selectAll();
      type(*a, st.cash);
      EXPECT_EQ(a->ui().balance->text(), st.balance) << st.cash;
      EXPECT_EQ(a->ui().lblbalance->text(), st.label) << st.cash;
    }
    key(*a, Qt::Key_Escape);
  });
  key(f, Qt::Key_F11);

  // The series question: a letter, or a blank after "Enter Series".
  for (const char* typed : {"b", ""}) {
    when_modal([&](QWidget* w) {
      w->focusWidget()->setFocus();
      if (*typed) type(*w, typed);
      key(*w, Qt::Key_Return);
    });
    // Set back to blank before each round, so the B of the first cannot pass for the result of the
    // second.
    ctx.doc.invsr = " ";
    prog.forms().open(names::series, &f);
    EXPECT_EQ(ctx.doc.invsr, *typed ? "B" : " ");
  }
  EXPECT_EQ(boxes().back(), "Enter Series");

  // The print choice: each button its letter, Esc "C".
  for (auto [k, code] :
       {std::pair{Qt::ALT | Qt::Key_P, "D"}, std::pair{Qt::ALT | Qt::Key_S, "S"},
        std::pair{Qt::ALT | Qt::Key_R, "P"}, std::pair{QKeyCombination(Qt::Key_Escape), "C"}}) {
    // X is none of the four codes, so a value left over from the round before cannot satisfy the
    // check.
    ctx.output.psf = "X";
    // The copy k = k is needed because a structured binding cannot be captured directly before
    // C++20.
    when_modal([k = k](QWidget* w) { key(*w, k); });
    prog.forms().open(names::prnpdf, &f);
    EXPECT_EQ(ctx.output.psf, code);
  }
  // F5: the voucher entry form on the last voucher.
  bool voucher = false;
  // A routine under the voucher form's name records the call in its place; the number 0 asks for
  // the last voucher.
  prog.forms().add_routine(startup::names::voucher,
                           [&](platform::program&, QWidget*, const startup::names::voucher_key& k) {
                             voucher = k.number == 0;
                           });
  key(f, Qt::Key_F5);
  EXPECT_TRUE(voucher);
  // The sale list's "All Invoice PDF" opens the bulk PDF form.
  bool bulk = false;
  // Two dialogs are nested here. The handler for the bulk form is registered inside the list's
  // handler, before the click that opens it; its Escape closes the bulk form, and only then does
  // the click return and the second Escape close the list.
  on_list([&](gstlist& l) {
    when_modal([&](QWidget* w) {
      bulk = qobject_cast<bulkgpdf*>(w) != nullptr;
      key(*w, Qt::Key_Escape);
    });
    ASSERT_TRUE(l.ui().btnpdfall->isEnabled());
    l.ui().btnpdfall->click();
    key(l, Qt::Key_Escape);
  });
  key(f, Qt::ALT | Qt::Key_I);
  EXPECT_TRUE(bulk);
  // The footer flag and the kind switch.
  prog.forms().open(names::chkfoot, &f);
  // One name sets the footer flag and the other clears it, so the second check also proves that
  // the flag does not simply stay as it was.
  EXPECT_TRUE(ctx.output.prnfoot);
  prog.forms().open(names::chkfoot1, &f);
  EXPECT_FALSE(ctx.output.prnfoot);
  ctx.doc.vr = "R";
  prog.forms().open(names::chgvr, &f);
  // The switch of kind leaves its keys waiting in the program's typeahead for a form to take up.
  EXPECT_TRUE(prog.typeahead());
}

}  // namespace
}  // namespace vemo::gst
