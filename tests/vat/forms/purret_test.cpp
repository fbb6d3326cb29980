// The debit note entry driven with keys from the VAT billing menu: Alt+Y opens
// it, Alt+A, the number and date, "P", "B", a party, two items, F3 and Alt+S in
// the totals form post it; then a modify saved with "Print & Save", and the
// delete. The print writes DBNOTE.pdf, read back with pdftotext.
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "base/paths.h"
#include "base/text.h"
#include "common/forms/actlst.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "gst/notes/forms/debprn.h"
#include "gst/notes/forms/note_dialogs.h"
#include "gst/purchase/forms/line_dialogs.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "platform/credentials.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/services.h"
#include "support/harness.h"
#include "support/modal.h"
#include "ui_debprn.h"
#include "ui_finddeb.h"
#include "ui_hpccalc.h"
#include "ui_pisinfo.h"
#include "ui_purbag.h"
#include "ui_purchase.h"
#include "ui_purinfo2.h"
#include "ui_purlist.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"
#include "vat/purchases/entry.h"
#include "vat/purchases/forms/finders.h"
#include "vat/purchases/forms/pisinfo.h"
#include "vat/purchases/forms/printpr2.h"
#include "vat/purchases/forms/purchase.h"
#include "vat/purchases/forms/purinfo2.h"
#include "vat/purchases/forms/purlist.h"
#include "vat/purchases/vat_return_books.h"

namespace vemo::vat::purchases {
namespace {

using table::value;
using testing::live_rows;
using testing::pd;
using testing::when_modal;

// Runs the same purchase form class as a debit note, over books for purchase returns, together
// with its list, find, print and line dialogs. The constructor prepares tables, items and
// services; from_menu opens and closes the form, and the static helpers send keys to the window on
// top. Other tests build a dialog directly and call its methods.
class purret_test : public testing::harness {
 protected:
  purret_test() {
    ctx = books.ctx;
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = base::date(2025, 3, 31);
    // These tables have to be in the books before the session is opened on them.
    books.settings_table("invsetup", {{"pack_tax", 'C', 1}, {"round_tax", 'C', 1}});
    books.own_table("lock", {{"type", 'C', 2}, {"lsdate", 'D'}, {"ledate", 'D'}});
    s = books.session();
    // The same two items as a pair of tax rates: 0010 at 100.00 with 4 % and 0011 at 50.00 with
    // 12.5 %. The alias "fix" is closed in each round so the next can open it.
    for (auto [code, rate, tax] : {std::tuple{"0010", "100", "4"}, {"0011", "50", "12.5"}}) {
      table::area& a = s->use("items", "fix");
      if (a.locate([&](const table::area& r) {
            return base::alltrim(r.get("item_code").text()) == code;
          }))
        a.replace({{"item_rate4", value(pd(rate))}, {"item_tax", value(pd(tax))}});
      s->close("fix");
    }
    cred = std::make_unique<platform::credentials>(platform::credentials::open(key_dir));
    sv = std::make_unique<platform::services>(*s, *cred);
    register_names(prog, *sv);
    // The account list that the return list opens for Selective is looked up by name, so the
    // common forms are registered beside the VAT ones.
    common::register_names(prog, *sv);
  }
  // Tab until `target` has the focus.
  static bool tab_to(QWidget* target) {
    for (int i = 0; i < 80 && QApplication::focusWidget() != target; ++i) key(Qt::Key_Tab);
    return QApplication::focusWidget() == target;
  }
  // The body runs before the members are destroyed, so the windows go while their session and
  // services still exist.
  ~purret_test() override {
    testing::close_top_levels();
    std::filesystem::remove_all(key_dir);
  }
  // Needs a modal window on screen; the key goes to its focused widget, or to the window itself if
  // it has none. Pending events are run before returning, so the caller can check the focus at
  // once.
  static void key(QKeyCombination k) {
    QWidget* top = QApplication::activeModalWidget();
    QWidget* to = top && top->focusWidget() ? top->focusWidget() : top;
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  // Replaces the focused box's text and presses Enter; with an empty text it is Enter alone, which
  // keeps the value. The focus is looked up again for each character, since the grid may put an
  // editor under the keys after the first.
  static void type(const QString& text) {
    QWidget* top0 = QApplication::activeModalWidget();
    if (auto* e = qobject_cast<QLineEdit*>(
            top0 && top0->focusWidget() ? top0->focusWidget() : QApplication::focusWidget()))
      e->selectAll();
    for (QChar c : text) {
      QWidget* top = QApplication::activeModalWidget();
      QWidget* to = top && top->focusWidget() ? top->focusWidget() : QApplication::focusWidget();
      QTest::keyClicks(to, QString(c));
    }
    key(Qt::Key_Return);
  }
  // Puts the cursor in the item code cell of a row, found by field name and not by column number,
  // and gives the grid the focus so that typing lands there.
  static void at_code(purchase& f, int row) {
    auto* g = f.ui().grid;
    g->setFocus(Qt::OtherFocusReason);
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (f.lines()->column(c).field == "id_icode") g->setCurrentIndex(g->model()->index(row, c));
    QCoreApplication::processEvents();
  }
  // An empty string stands for no current cell, which matches no field name in line().
  static QString field(purchase& f) {
    const QModelIndex i = f.ui().grid->currentIndex();
    return i.isValid() ? f.lines()->column(i.column()).field : QString();
  }
  // A line from its CODE cell up to RATE, whose Enter goes to the next line.
  static void line(purchase& f, std::map<QString, QString> typed) {
    for (int guard = 0; guard < 20; ++guard) {
      const QString at = field(f);
      type(typed.count(at) ? typed[at] : QString());
      if (at == "id_rate") return;
    }
    ADD_FAILURE() << "no RATE cell";
  }
  // Opens the return form with Alt+Y, hands it to act and closes it with Alt+E. The handler must
  // be in place before Alt+Y, which returns only when the form is closed. ran stays false if
  // another window came up instead.
  void from_menu(const std::function<void(purchase&)>& act) {
    auto* m = new vatbill(prog, *s);
    show(*m);
    bool ran = false;
    when_modal([&](QWidget* w) {
      auto* f = qobject_cast<purchase*>(w);
      ASSERT_TRUE(f);
      act(*f);
      ran = true;
      key(Qt::ALT | Qt::Key_E);
    });
    key(Qt::ALT | Qt::Key_Y);
    EXPECT_TRUE(ran);
    delete m;
  }
  // Each voucher row as "side account amount", so that a whole posting can be compared in one
  // step.
  std::vector<std::string> legs() {
    std::vector<std::string> out;
    for (auto& r : live_rows(*s, "vou_trn"))
      out.push_back(r["VOU_DC"] + " " + r["VOU_ACODE"] + " " + r["VOU_AMT"]);
    return out;
  }

  // books comes first and sv last: members are destroyed in reverse, so the services go before the
  // session and credentials they were built from.
  testing::vat_return_books books{"vemo_vat_purret"};
  std::unique_ptr<table::session> s;
  std::filesystem::path key_dir = testing::fresh_folder("vemo_vat_purret_key");
  std::unique_ptr<platform::credentials> cred;
  std::unique_ptr<platform::services> sv;
};

TEST_F(purret_test, a_debit_note_typed_with_keys_posted_modified_and_deleted) {
  from_menu([&](purchase& f) {
    auto& u = f.ui();
    EXPECT_EQ(u.title->text(), "PURCHASE RETURN FORM (DEBIT NOTE)");
    EXPECT_TRUE(u.btnprint->isEnabled());
    key(Qt::ALT | Qt::Key_A);
    ASSERT_EQ(f.addmod(), 1);
    // On an empty table the form offers number 1 and starts in that box; the Enter below accepts
    // it.
    EXPECT_EQ(u.num->text(), "1");
    EXPECT_TRUE(u.num->hasFocus());
    type("");
    EXPECT_EQ(u.imdate->text(), "31/03/2025");  // today is after the year
    type("07/06/2024");
    type("X");  // an unknown type is refused
    EXPECT_TRUE(u.sltype->hasFocus());
    EXPECT_FALSE(msg.alerts().empty());
    type("P");
    EXPECT_EQ(u.sltype->text(), "PST");
    // Unlike the purchase, the return has no bill number or bill date to pass: the party follows
    // directly.
    type("B");
    type("100");
    EXPECT_EQ(u.pcode->text(), "0100");
    EXPECT_EQ(u.pty->text(), "SUPPLIER CO");
    at_code(f, 0);
    line(f, {{"id_icode", "10"}, {"id_qty", "10"}});
    line(f, {{"id_icode", "11"}, {"id_qty", "2"}});
    // 1000 at 4 % and 100 at 12.5 %, each line's tax with 10 % surcharge.
    EXPECT_EQ(u.puramt->text(), "1100.00");
    // 40 + 12.50 of tax and 5.25 of surcharge. The screen still shows the tax unrounded here,
    // while the posting below has it in whole rupees.
    EXPECT_EQ(u.tax->text(), "57.75");
    when_modal([](QWidget* w) {
      ASSERT_TRUE(qobject_cast<purinfo2*>(w));
      EXPECT_EQ(w->windowTitle(), "Purchase Return Calculation");
      key(Qt::ALT | Qt::Key_S);
      // A totals form that refused the save is closed here, or F3 would not return.
      if (w->isVisible()) w->close();
    });
    key(Qt::Key_F3);
    EXPECT_EQ(f.addmod(), 0);
    EXPECT_EQ(u.num->text(), "1");
    // The rows' tax in whole rupees: 40 and 13; surcharge 5.30; net 1158.
    EXPECT_EQ(legs(), (std::vector<std::string>{"D 0100 1158.00", "C 0200 1000.00",
                                                "C 0201 40.00", "C 0210 100.00", "C 0211 13.00",
                                                "C 0300 5.30", "D 0304 0.30"}));
    auto mr = live_rows(*s, "mr_trn");
    ASSERT_EQ(mr.size(), 2u);
    // "O" marks the stock as going out, one row for each of the two items.
    EXPECT_EQ(mr[0]["MRT_IO"], "O");
    EXPECT_EQ(f.lines()->row_total(), 2);

    // Modify the second line's quantity, saved with "Print & Save".
    key(Qt::ALT | Qt::Key_M);
    ASSERT_EQ(f.addmod(), 2);
    EXPECT_EQ(u.title->text(), "MODIFY DEBIT NOTE");
    at_code(f, 1);
    line(f, {{"id_qty", "4"}});
    bool printed = false;
    when_modal([&](QWidget* w) {
      ASSERT_TRUE(qobject_cast<purinfo2*>(w));
      // Set inside the totals form's handler, before Alt+P: that key saves and opens the print,
      // and it returns after both.
      when_modal([&](QWidget* p) {
        auto* d = qobject_cast<gst::notes::debprn*>(p);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), "Debit Note Print");
        EXPECT_EQ(d->ui().num->text(), "1");
        printed = true;
        key(Qt::Key_Escape);
      });
      key(Qt::ALT | Qt::Key_P);
      if (w->isVisible()) w->close();
    });
    key(Qt::Key_F3);
    EXPECT_TRUE(printed);
    // The second line is now 4 x 50 = 200 with 25 of tax: 1200 + 65 + 6.50 = 1271.50, rounded to
    // 1272.
    EXPECT_EQ(legs().front(), "D 0100 1272.00");
    // Still one header, so the modify replaced the note.
    EXPECT_EQ(live_rows(*s, "prmst").size(), 1u);

    // Delete, answered Yes: nothing follows, the screen is empty.
    msg.answer(runtime::choice::yes);
    key(Qt::ALT | Qt::Key_D);
    // The delete has to take the header, the lines, the stock rows and both voucher tables with
    // it; the table's name in the message tells which one was left over.
    for (const char* t : {"prmst", "prdata", "mr_trn", "vou_trn", "vou_mst"})
      EXPECT_TRUE(live_rows(*s, t).empty()) << t;
    EXPECT_TRUE(u.num->text().isEmpty() || u.num->text() == "0");
  });
}

TEST_F(purret_test, gst_notes_are_passed_over_and_a_cancelled_new_return_leaves_it_empty) {
  return_save r = testing::vat_return(*s, {{"0010", "1", "100", "4"}}, 3);
  prpost2(*s, ctx, r);
  {
    table::area& pm = data::open(*s, "prmst");
    pm.go_top();
    pm.replace({{"im_tax", value(pd("4"))}});  // the rate box shows a stored rate
  }
  // A GST debit note numbered after it.
  data::open(*s, "prmst").append({{"im_vr", value("D")},
                                  {"im_num", value(pd("4"))},
                                  {"im_sltype", value("GPR")},
                                  {"im_date", value(base::date(2024, 6, 9))}});
  // Leaves prmst on the GST note, so the form has to look further back to open on 3.
  data::open(*s, "prmst").go_bottom();
  from_menu([&](purchase& f) {
    auto& u = f.ui();
    EXPECT_EQ(u.num->text(), "3");
    // Found by its object name among the form's children.
    auto* rate = f.findChild<QLineEdit*>("taxrt");
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->text(), " 4.00");
    // Next would reach number 4, the GST note; the form stays on 3 because no other return
    // follows.
    key(Qt::ALT | Qt::Key_N);
    EXPECT_EQ(u.num->text(), "3");
    key(Qt::ALT | Qt::Key_A);
    // The GST note is passed over for display but its number 4 is still taken, so the new return
    // gets 5.
    EXPECT_EQ(u.num->text(), "5");  // above every number of the table
    type("");
    type("07/06/2024");
    type("P");
    type("B");
    type("100");
    at_code(f, 0);
    line(f, {{"id_icode", "10"}, {"id_qty", "1"}});
    when_modal([](QWidget* w) {
      ASSERT_TRUE(qobject_cast<purinfo2*>(w));
      key(Qt::Key_Escape);
    });
    key(Qt::Key_F3);
    EXPECT_EQ(f.addmod(), 0);
    EXPECT_TRUE(u.pcode->text().isEmpty());
    // The return and the GST note from the set-up; the cancelled entry has added no header.
    EXPECT_EQ(live_rows(*s, "prmst").size(), 2u);
  });
}

// Another user changes a line of the debit note this form shows, its header's
// bytes untouched: the form's delete is refused with the message and the other
// user's line stands.
TEST_F(purret_test, a_delete_after_another_user_changed_a_line_is_refused) {
  return_save r = testing::vat_return(*s, {{"0010", "1", "100", "4"}}, 3);
  prpost2(*s, ctx, r);
  // The posting's tables are closed, so the form starts from what is stored.
  s->close_all();
  std::vector<std::map<std::string, std::string>> theirs;
  from_menu([&](purchase& f) {
    ASSERT_EQ(f.ui().num->text(), "3");
    {
      // The other user: a second session that changes the line while the form goes on showing what
      // it read.
      auto other = books.session();
      table::area& pr = data::open(*other, "prmst");
      pr.go(return_of_number(pr, 3));
      // The lines belong to the record on which prmst stands, hence the go() before it.
      const std::vector<uint32_t> rows = document_lines(pr, data::open(*other, "prdata"), false);
      ASSERT_EQ(rows.size(), 1u);
      // The header is left alone on purpose of the case: the form has to notice the line, now 9
      // instead of 1.
      ledger::post_updates(*other, {{"prdata", rows.front(), {{"id_qty", value(pd("9"))}}}});
      other->close_all();
      theirs = live_rows(*other, "prdata");
    }
    msg.answer(runtime::choice::yes);
    key(Qt::ALT | Qt::Key_D);
    // Stops here when there is no alert, since back() on an empty list is not allowed.
    ASSERT_FALSE(msg.alerts().empty());
    EXPECT_EQ(msg.alerts().back(), ledger::document_changed);
  });
  s->close_all();
  EXPECT_EQ(live_rows(*s, "prmst").size(), 1u);
  // Equal to the rows read after the other user's change, so the refused delete neither removed
  // nor restored the line.
  EXPECT_EQ(live_rows(*s, "prdata"), theirs);
}

// Runs the pdftotext program, which must be installed, and returns what it writes to standard
// output ("-"). "-layout" keeps the columns of the page side by side, so a row of the print stays
// one line of text. The wait ends after 30 seconds; if the program cannot be started the text is
// empty, and the searches in it fail.
std::string pdftotext(const std::string& file) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(file), "-"});
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

TEST_F(purret_test, the_print_writes_dbnote_pdf_and_prints_copies_with_captions) {
  return_save r =
      testing::vat_return(*s, {{"0010", "10", "52.54", "4"}, {"0011", "8", "100", "12.5"}}, 12);
  prpost2(*s, ctx, r);
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  // The PDF is written below this folder. The setting is shared by the whole program, so it is put
  // back at the end of the test.
  base::set_drive_root(books.program);
  std::vector<std::string> pdfs, captions;
  gst::print_outputs out;
  // Writes a real file, to be read back, and remembers its path. The print output beside it merely
  // counts its calls, so no printer is needed.
  out.pdf = [&](const platform::report_document& d, const std::string& file) {
    platform::write_report_pdf(d, file);
    pdfs.push_back(file);
  };
  out.print = [&](const platform::report_document&, bool) { captions.push_back("copy"); };
  ctx.doc.vr = "D";
  // The dialog prints the note on which prmst stands, with the kind "D" set just above.
  data::open(*s, "prmst").go_top();
  gst::notes::debprn d(prog, *s, out, print_source(return_print()));
  show(d);
  EXPECT_EQ(d.windowTitle(), "Debit Note Print");
  d.ui().pdf->setChecked(true);
  // With the PDF box ticked, screen() goes to out.pdf.
  d.screen();
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(std::filesystem::path(pdfs[0]).filename(), "DBNOTE.pdf");
  const std::string text = pdftotext(pdfs[0]);
  EXPECT_NE(text.find("DEBIT NOTE"), std::string::npos) << text;
  EXPECT_NE(text.find("SUPPLIER CO"), std::string::npos) << text;
  EXPECT_NE(text.find("NET AMOUNT"), std::string::npos) << text;
  EXPECT_TRUE(d.isVisible());  // the dialog stays open
  d.ui().prncop->setText("2");
  d.ui().prncop1->setText("3");
  d.print();
  // One entry was added for each call of out.print, so two copies were printed.
  EXPECT_EQ(captions.size(), 2u);
  base::set_drive_root({});
}

TEST_F(purret_test, list_and_find_by_keys_show_the_return_chosen) {
  // Two returns with different suppliers and days: 3 for 0100 on 2 June, 4 for 0101 on 3 June. A
  // filter by supplier therefore leaves exactly one.
  for (auto [num, party, day] : {std::tuple{3, "0100", 2}, {4, "0101", 3}}) {
    return_save r = testing::vat_return(*s, {{"0010", "1", "100", "4"}}, num, "PST",
                                        base::date(2024, 6, day), party);
    prpost2(*s, ctx, r);
  }
  from_menu([&](purchase& f) {
    auto& u = f.ui();
    EXPECT_EQ(u.num->text(), "4");
    ASSERT_TRUE(tab_to(u.btnlist));
    when_modal([&](QWidget* w) {
      auto* l = qobject_cast<purlist*>(w);
      ASSERT_TRUE(l);
      EXPECT_EQ(w->windowTitle(), "Purchase Return List");
      EXPECT_EQ(l->ui().count->text(), "2");
      // Selective: the account list left with Enter on the first supplier.
      when_modal([&](QWidget* w) {
        auto* l = qobject_cast<common::actlst*>(w);
        ASSERT_TRUE(l);
        table::area& act = data::open(*s, "actmst");
        act.go(ledger::row_of_code(act, "act_code", "0100"));
        l->enter();
      });
      key(Qt::ALT | Qt::Key_S);
      EXPECT_EQ(l->ui().count->text(), "1");
      // One return of 100 at 4 %; the other supplier's is out of the total as well as out of the
      // count.
      EXPECT_EQ(l->ui().tnet->text(), "104.00");
      key(Qt::Key_Return);  // in Net Amount
    });
    // Enter on the List button reached by Tab; it returns when the list has been closed by the
    // choice.
    key(Qt::Key_Return);
    EXPECT_EQ(u.num->text(), "3");
    EXPECT_EQ(u.pcode->text(), "0100");

    ASSERT_TRUE(tab_to(u.btnfind));
    when_modal([&](QWidget* w) {
      auto* d = qobject_cast<gst::notes::finddeb*>(w);
      ASSERT_TRUE(d);
      EXPECT_EQ(w->windowTitle(), "Find Purchase Return");
      // "9" raises a message, and its answer must be queued before the number is typed.
      msg.answer(runtime::choice::ok);
      type("9");
      EXPECT_TRUE(w->isVisible());  // not found: it stays open
      EXPECT_EQ(msg.log().back().text, "Invoice Not Found");
      // Typed into the same open dialog; a number that exists closes it.
      type("4");
    });
    key(Qt::Key_Return);
    EXPECT_EQ(u.num->text(), "4");
    EXPECT_EQ(u.pcode->text(), "0101");

    // Closed without a search: the form shows what it showed.
    key(Qt::ALT | Qt::Key_F);  // First
    EXPECT_EQ(u.num->text(), "3");
    ASSERT_TRUE(tab_to(u.btnfind));
    when_modal([](QWidget* w) {
      ASSERT_TRUE(qobject_cast<gst::notes::finddeb*>(w));
      key(Qt::Key_Escape);
    });
    key(Qt::Key_Return);
    EXPECT_EQ(u.num->text(), "3");
  });
}

TEST_F(purret_test, the_line_dialogs_on_the_vat_purchase_cursor) {
  // The dialogs work on the current line of this cursor, so the tests need no form around them.
  table::area& tmp = gst::create_vat_cursor(*s, gst::vat_layout::purchase);
  struct hpc_case {
    const char *qty, *basic, *reb, *gtd, *hc, *cd, *rate, *amt;
  } cases[] = {
      {"10", "100", "2", "3", "1", "2", "94.0800", "940.80"},
      {"3", "100", "2", "3", "1", "2", "94.0800", "282.24"},
      {"10", "10.0001", "0", "0", "0", "2.5", "9.7501", "97.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.basic);
    // One line at a time, so the dialog cannot pick up the line of the case before.
    tmp.zap();
    tmp.append({{"id_qty", value(pd(c.qty))},
                {"id_basic", value(pd(c.basic))},
                {"id_reb", value(pd(c.reb))},
                {"id_gtd", value(pd(c.gtd))},
                {"id_hc", value(pd(c.hc))},
                {"id_cdrt", value(pd(c.cd))}});
    gst::purchase::hpccalc d(prog, *s);
    show(d);
    d.close_left();  // opening and closing rewrites the line
    EXPECT_EQ(tmp.number("id_rate").str(4), c.rate);
    EXPECT_EQ(tmp.number("id_amt").str(2), c.amt);
  }
  // 5 bags of 12.5 give 62.500. With 0 bags there is nothing to multiply, so the quantity 7 stays,
  // though the pack size is stored in both cases.
  for (auto [bags, qty] : {std::pair{"5", "62.500"}, {"0", "7.000"}}) {
    tmp.zap();
    tmp.append({{"id_qty", value(pd("7"))}, {"id_bags", value(pd(bags))}});
    gst::purchase::purbag b(prog, *s);
    show(b);
    b.ui().pack->setText("12.5");
    b.pack_left();
    EXPECT_EQ(tmp.number("id_qty").str(3), qty);
    EXPECT_EQ(tmp.number("id_pack").str(3), "12.500");
  }
}

TEST_F(purret_test, purchase_information_closed_with_escape_keeps_what_was_typed) {
  table::row header = {{"IM_DISC2", value(pd("1"))}, {"IM_EXRT", value(pd("8"))}};
  // The dialog works on this row by reference, and the values are read from it after the window
  // has closed.
  pisinfo d(prog, header);
  show(d);
  EXPECT_EQ(d.ui().disc2->text(), "1.00");
  d.ui().exrt->setText("10");
  d.ui().edurt->setText("2");
  // Gives Escape a box to arrive in, other than the two that were changed.
  d.ui().disc2->setFocus();
  key(Qt::Key_Escape);
  EXPECT_EQ(header["IM_EXRT"].number(), pd("10"));
  EXPECT_EQ(header["IM_EDURT"].number(), pd("2"));
  // A box that was not touched keeps its value when the others are written back.
  EXPECT_EQ(header["IM_DISC2"].number(), pd("1"));
}

TEST_F(purret_test, the_bill_print_does_nothing_at_number_0) {
  int printed = 0;
  gst::print_outputs out;
  out.print = [&](const platform::report_document&, bool) { ++printed; };
  ctx.doc.vr = "P";
  // The same dialog class serves both documents; the source passed in gives it the title and the
  // label of a bill.
  gst::notes::debprn d(prog, *s, out, print_source(bill_print()));
  show(d);
  EXPECT_EQ(d.windowTitle(), "Purchase Print");
  EXPECT_EQ(d.ui().num_label->text(), "Bill No.");
  EXPECT_FALSE(d.ui().num->isEnabled());
  d.print();
  EXPECT_EQ(printed, 0);
}

TEST_F(purret_test, findpv_lists_the_suppliers_of_a_shared_bill_number) {
  // Adds a bare purchase header. The serial doubles as the day of June, so bill 1 is dated
  // 01/06/2024 and a row in the list can be told by its date.
  auto bill = [&](long pno, long num, const char* party, const char* name) {
    data::open(*s, "purmst").append({{"im_vr", value("P")},
                                     {"im_pno", value(decimal(static_cast<long long>(pno)))},
                                     {"im_num", value(decimal(static_cast<long long>(num)))},
                                     {"im_ccode", value(party)},
                                     {"im_pty", value(name)},
                                     {"im_date", value(base::date(2024, 6, pno))}});
  };
  // Bills 1 and 3 share number 77 under different suppliers, while 78 occurs once: the first
  // search has to ask and the second has not.
  bill(1, 77, "0100", "SUPPLIER CO");
  bill(2, 78, "0100", "SUPPLIER CO");
  bill(3, 77, "0101", "OTHER SUPPLIER");
  ctx.doc.vr = "P";
  table::area& pm = data::open(*s, "purmst");
  {
    gst::notes::finddeb d(prog, *s, findpv_source(prog, *s));
    show(d);
    EXPECT_EQ(d.windowTitle(), "Find Invoice ");
    EXPECT_FALSE(d.ui().vr->isVisible());
    std::vector<std::string> bars;
    when_modal([&](QWidget* w) {
      auto* p = qobject_cast<platform::choice_list*>(w);
      ASSERT_TRUE(p);
      EXPECT_EQ(p->windowTitle(), "List of Purchase");
      for (int i = 0; i < p->list()->count(); ++i)
        bars.push_back(p->list()->item(i)->text().toStdString());
      // Down goes from the first supplier to the second, whose bill has serial 3.
      key(Qt::Key_Down);
      key(Qt::Key_Return);
    });
    // The pop-up's handler is already set, as number_left() does not return until the choice is
    // made.
    d.ui().num->setText("77");
    EXPECT_TRUE(d.number_left());
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0], "SUPPLIER CO                    |         77 | 01/06/2024");
    // The result of the search is the place of the purmst record; the number alone could not tell
    // the two bills apart.
    EXPECT_EQ(pm.number("im_pno").to_ll(), 3);
    EXPECT_EQ(ctx.doc.num, 77);
  }
  gst::notes::finddeb once(prog, *s, findpv_source(prog, *s));
  show(once);
  // Moves purmst from serial 3 to serial 2, which shows that this search did its own positioning.
  once.ui().num->setText("78");
  once.number_left();  // one bill: no pop-up is awaited
  EXPECT_EQ(pm.number("im_pno").to_ll(), 2);
}

TEST_F(purret_test, the_return_list_prints_purlist_pdf) {
  return_save r = testing::vat_return(*s, {{"0010", "1", "100", "4"}}, 3);
  prpost2(*s, ctx, r);
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  base::set_drive_root(books.program);
  std::vector<std::string> pdfs;
  gst::print_outputs out;
  out.pdf = [&](const platform::report_document& d, const std::string& file) {
    platform::write_report_pdf(d, file);
    pdfs.push_back(file);
  };
  // With the PDF box ticked the list may still be previewed; if it is, it must carry the return's
  // title.
  out.preview = [](const platform::report_document&, const std::string& title) {
    EXPECT_EQ(title, "Purchase Return List");
  };
  // list_doc::debit_note makes the list read returns and not purchases.
  purlist l(prog, *s, out, list_doc::debit_note);
  show(l);
  l.ui().chkpdf->setChecked(true);
  l.print_list();
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(std::filesystem::path(pdfs[0]).filename(), "purlist.pdf");
  const std::string text = pdftotext(pdfs[0]);
  EXPECT_NE(text.find("SUPPLIER CO"), std::string::npos) << text;
  EXPECT_NE(text.find("104.00"), std::string::npos) << text;
  // The list's own title, and the return counted under TOTAL.
  EXPECT_NE(text.find("Purchase Return List From"), std::string::npos) << text;
  // "Purchase Return List" does not contain "Purchase List", so finding the latter would mean the
  // purchase title was printed.
  EXPECT_EQ(text.find("Purchase List"), std::string::npos) << text;
  const size_t total = text.find("TOTAL");
  ASSERT_NE(total, std::string::npos) << text;
  // Cuts out the rest of the TOTAL line, starting 5 characters on, past the word itself. Its first
  // entry, up to a blank, is the count of returns.
  const std::string after =
      base::alltrim(text.substr(total + 5, text.find('\n', total) - total - 5));
  EXPECT_EQ(after.substr(0, after.find(' ')), "1") << text;
  // The return keeps its one rate for the rate box.
  table::area& pr = data::open(*s, "prmst");
  pr.go_top();
  // The note has one tax rate, 4 %, and the posting has stored it in the header.
  EXPECT_EQ(pr.number("im_tax"), base::decimal(4));
  base::set_drive_root({});
}

}  // namespace
}  // namespace vemo::vat::purchases
