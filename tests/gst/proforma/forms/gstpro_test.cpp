// The proforma entry form on a year folder, driven with keys where the user
// would use them: the kinds, navigation, the header checks and the line grid.
#include "gst/proforma/forms/gstpro.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/forms/register.h"
#include "gst/menu/cursors.h"
#include "gst/menu/forms/gstform.h"
#include "gst/menu/steps.h"
#include "gst/names.h"
#include "output/names.h"
#include "gst/sales/forms/findinv.h"
#include "gst/sales/gstpost1.h"
#include "gst/sales/forms/gstinfo1.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/sale_year.h"
#include "gst/side/copy.h"
#include "gst/side/documents.h"
#include "ledger/document.h"
#include "platform/forms/application.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/program.h"
#include "support/date_boxes.h"
#include "support/modal.h"
#include "support/pick_keys.h"
#include "support/services.h"
#include "ui_findinv.h"
#include "ui_gstform.h"
#include "ui_gstinfo1.h"
#include "ui_gstpro.h"

namespace vemo::gst::proforma {
namespace {

using base::date;
using base::decimal;
using table::value;
using testing::sale_year;

// Answers message boxes in tests without a user. Answers queued with msg.answer are used first;
// when none is left, the first choice of the box's button set is queued just before the base class
// looks for one, so a test names an answer where the choice matters to it.
class answering : public runtime::scripted_messages {
 protected:
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    if (unanswered() == 0) answer(runtime::choices(set).front());
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

// Holds a year with proformas F 1 to F 4 and quotation Q 1, and at most one open form. Sale
// orders, kind D, have no documents, so they serve as the empty kind. Tests rely on these counts:
// five headers, two lines on F 1, one on F 3, one on Q 1 and none on F 2 or F 4.
class gstpro_form : public ::testing::Test {
 protected:
  gstpro_form() {
    platform::application::ensure();
    y.ctx.company.org_stk = "N";
    // The first two digits of a GSTIN are the state code, so the company is in 03, Punjab. The
    // accounts below are a dealer of the same state, a dealer of 07 Delhi, and a party with a
    // state but no GSTIN.
    y.ctx.company.org_gstin = "03AAPFU0939F1ZV";
    y.account("0100", "LOCAL DEALER",
              {{"am_gstin", "03AAACL1111A1Z1"}, {"am_state", "Punjab"}, {"am_town", "LUDHIANA"}});
    y.account("0102", "DELHI BUYER", {{"am_gstin", "07AAACD1234E1Z5"}, {"am_state", "Delhi"}});
    y.account("0103", "WALK IN", {{"am_state", "Orissa"}});
    y.area("actmst").append({{"am_code", "0001"}, {"am_name", "CASH IN HAND"}});
    // GS is the type within the state, GC the one between states and EXP the export type. The
    // tests on party and place of supply play these against each other.
    y.sale_type("GS", "G", "S");
    y.sale_type("GC", "G", "C");
    y.sale_type("EXP", "O", "O", {{"igst_yn", "Y"}});
    // The two rates differ, 50 and 100, so a test can tell which rate list a line took.
    y.area("items").append({{"item_code", "0012"},
                            {"item_desc", "BLUE PEN"},
                            {"item_rate", decimal(50)},
                            {"item_rate2", decimal(100)},
                            {"item_unit", "PCS"},
                            {"sgst", decimal(9)},
                            {"cgst", decimal(9)},
                            {"igst", decimal(18)},
                            {"osgst", decimal(9)},
                            {"ocgst", decimal(9)},
                            {"oigst", decimal(18)}});
    // F 1 to F 3 have net amounts of 118, 218 and 318. The party name stored on them differs from
    // the account's, which shows whether a screen reads the document or the master.
    for (long n = 1; n <= 3; ++n)
      doc("F", n, date(2024, 5, int(n)),
          {{"im_ccode", "0100"},
           {"im_pty", "NAME STORED ON THE DOCUMENT"},
           {"im_sltype", "GS"},
           {"im_grs_amt", decimal(int(100 * n))},
           {"im_sgstamt", decimal(9)},
           {"im_cgstamt", decimal(9)},
           {"im_net_amt", decimal(int(100 * n + 18))}});
    // The cash document: its buyer is known only from its own fields, and it is marked as tax
    // inclusive, with taxes of 5 + 5.
    doc("F", 4, date(2024, 5, 4),
        {{"im_ccode", "0001"},
         {"im_pty", "RAMESH"},
         {"im_ptytown", "AGRA"},
         {"im_bc", "C"},
         {"im_incl", "Y"},
         {"im_sgstamt", decimal(5)},
         {"im_cgstamt", decimal(5)}});
    doc("Q", 1, date(2024, 5, 9), {{"im_ccode", "0100"}});
    line("F", 1, "0012", 2, 50);
    line("F", 1, "0012", 1, 10);
    line("F", 3, "0099", 4, 25);  // an item no longer in the master
    line("Q", 1, "0012", 7, 70);
  }
  // The form was built on prog and on the year's session, both members of this fixture. Deleting
  // it in the destructor body ends it before those members go.
  ~gstpro_form() override { delete f; }

  // Stores a header with a blank series. The values in more follow the defaults, so a test can add
  // fields or give its own im_bc.
  void doc(const std::string& kind, long num, date d, const table::changes& more = {}) {
    table::changes c = {{"im_vr", kind},
                        {"im_sr", " "},
                        {"im_num", value(static_cast<long long>(num))},
                        {"im_date", d},
                        {"im_bc", "B"}};
    c.insert(c.end(), more.begin(), more.end());
    y.area("saleret").append(c);
  }
  void line(const std::string& kind, long num, const char* code, int qty, int amt) {
    y.area("saletrn").append({{"id_vr", kind},
                              {"id_sr", " "},
                              {"id_num", value(static_cast<long long>(num))},
                              {"id_icode", code},
                              {"id_qty", decimal(qty)},
                              {"id_amt", decimal(amt)},
                              {"id_taxable", decimal(amt)}});
  }
  // Opens the form as the menu does: saleret on the kind's last document.
  gstpro& open(const std::string& kind, int showdet = 1, long num = 0) {
    // The earlier form goes first, so two never work on the same areas. proforma_steps then
    // prepares the kind and returns its last number, which is shown unless num names another.
    // showdet has to be in the context before the form is built, since the form loads its lines
    // accordingly.
    delete f;
    f = nullptr;
    const long last = proforma_steps(*y.s, y.ctx, kind);
    y.ctx.doc.showdet = showdet;
    f = new gstpro(prog, *y.s, num ? num : last);
    // A fixed today keeps the proposed date and the warning about later dates independent of the
    // computer's clock.
    f->set_today(date(2024, 6, 1));
    f->show();
    // Keys go to the widget that has the focus, so the window must really be active before a test
    // presses one.
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return *f;
  }
  // Sends the key where a user's would land: to the focused field, or to the form itself when no
  // field has the focus.
  void key(QKeyCombination k) {
    QWidget* to = f->focusWidget() ? f->focusWidget() : f;
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
  }
  std::string num() { return f->ui().num->text().toStdString(); }
  // Counts the alerts that begin with text: rfind with position 0 can match at the very start and
  // nowhere else. The count covers the whole test, so expected numbers add up over its steps.
  int alerts(const std::string& text) {
    int n = 0;
    for (const auto& a : msg.alerts()) n += a.rfind(text, 0) == 0;
    return n;
  }
  // Returns the texts of message boxes without the alerts, oldest first, so back() is the latest
  // box.
  std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const auto& m : msg.log())
      if (m.what == runtime::shown::kind::box) out.push_back(m.text);
    return out;
  }

  // The order matters: prog is built from y.ctx and msg, so it must come after them, and members
  // are destroyed in the reverse order.
  sale_year y{"gst_gstpro"};
  answering msg;
  platform::program prog{y.ctx, msg};
  gstpro* f = nullptr;
};

// Each kind opens on its own last document: F on 4, Q on 1, and D, which has none, on an empty
// number with a net of 0.00 and no grid rows.
TEST_F(gstpro_form, the_kinds_headings_and_an_empty_kind) {
  struct {
    const char* kind;
    const char* heading;
    const char* title;
    QColor colour;
    const char* num;
  } kinds[] = {{"F", "PROFORMA INVOICE", "GST PROFORMA INVOICE ", QColor(103, 75, 94), "4"},
               {"Q", "QUOTATION INVOICE", "GST QUOTATION INVOICE ", QColor(128, 128, 255), "1"},
               {"D", "SALE ORDER", "GST SALE ORDER ", QColor(0, 128, 64), ""}};
  for (const auto& k : kinds) {
    open(k.kind);
    EXPECT_EQ(f->ui().title->text().toStdString(), k.heading);
    EXPECT_EQ(f->windowTitle().toStdString(), k.title);
    EXPECT_EQ(f->palette().color(QPalette::Window), k.colour) << k.kind;
    EXPECT_EQ(num(), k.num) << k.kind;
  }
  EXPECT_EQ(f->ui().netamt->text(), "0.00");  // D: none yet
  EXPECT_EQ(f->ui().grid->model()->rowCount(), 0);
  // The form has to fit a screen of 1366 by 768 pixels with 40 left over in height. The larger of
  // the hint and the minimum size is what counts.
  const QSize size = f->sizeHint().expandedTo(f->minimumSize());
  EXPECT_LE(size.width(), 1366);
  EXPECT_LE(size.height(), 728);
}

TEST_F(gstpro_form, moves_through_the_documents_of_the_kind_with_keys) {
  open("F", 1, 3);
  EXPECT_EQ(num(), "3");
  // Starting from 3, Alt+R steps back to 2 and 1 and then stays on 1. Alt+N past the last document
  // shows an empty form, and one more Alt+N returns to 4 instead of staying empty.
  struct {
    QKeyCombination k;
    const char* num;
  } steps[] = {
      {Qt::ALT | Qt::Key_R, "2"}, {Qt::ALT | Qt::Key_R, "1"}, {Qt::ALT | Qt::Key_R, "1"},
      {Qt::ALT | Qt::Key_N, "2"}, {Qt::ALT | Qt::Key_L, "4"}, {Qt::ALT | Qt::Key_N, ""},
      {Qt::ALT | Qt::Key_N, "4"}, {Qt::ALT | Qt::Key_F, "1"},
  };
  for (const auto& st : steps) {
    key(st.k);
    EXPECT_EQ(num(), st.num) << QKeyCombination(st.k).key();
  }
  // Another party: the master's name, address and GSTIN.
  key(Qt::ALT | Qt::Key_N);
  EXPECT_EQ(f->ui().pty->text(), "LOCAL DEALER");
  EXPECT_EQ(f->ui().town->text(), "LUDHIANA Punjab");
  EXPECT_EQ(f->ui().tin->text(), "03AAACL1111A1Z1");
  EXPECT_EQ(f->ui().bc->text(), "BILL");
  EXPECT_EQ(f->ui().slname->text(), "TYPE GS");
  // F 2 stores 200 + 18.
  EXPECT_EQ(f->ui().netamt->text(), "218.00");
  // The cash account: what the document holds; an inclusive one shows its taxes.
  key(Qt::ALT | Qt::Key_L);
  EXPECT_EQ(f->ui().pty->text(), "RAMESH");
  EXPECT_EQ(f->ui().town->text(), "AGRA");
  EXPECT_EQ(f->ui().bc->text(), "CASH-MEMO");
  // The document's own two taxes, 5 + 5.
  EXPECT_EQ(f->ui().tax->text(), "10.00");
  // Q 1 is the first of its kind, so stepping back must stay there although F documents are stored
  // in the same table.
  open("Q", 1, 1);
  key(Qt::ALT | Qt::Key_R);
  EXPECT_EQ(num(), "1");  // the F documents are not Q's
}

// With the detail on, the totals come from the lines of F 1: quantity 2 + 1 = 3 and amount 50 + 10
// = 60. With it off, no lines are loaded and the header's 100.00 and 9 + 9 = 18.00 are shown. The
// two sets differ on purpose, so the source of each figure can be seen.
TEST_F(gstpro_form, lines_with_and_without_the_detail) {
  open("F", 1, 1);
  table::area& tmp = *y.s->find("tmpbill");
  EXPECT_EQ(tmp.reccount(), 2u);
  tmp.go_top();
  EXPECT_EQ(base::rtrim(tmp.get("id_iname").text()), "BLUE PEN");
  EXPECT_EQ(tmp.get("tmpicode").text(), "0012");
  EXPECT_EQ(f->ui().qty->text(), "3.000");
  EXPECT_EQ(f->ui().amt->text(), "60.00");
  EXPECT_FALSE(f->ui().grid->isEnabled());
  EXPECT_EQ(f->ui().detail->text(), "Off Detail");
  // F 3 has one line with item 0099. The line is still loaded, but its name stays blank because
  // the item master has no such code.
  f->init("F", 1, 3);
  tmp.go_top();
  EXPECT_EQ(base::rtrim(tmp.get("id_iname").text()), "");  // the item is gone
  open("F", 0, 1);
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 0u);
  EXPECT_EQ(f->ui().qty->text(), "0.000");
  EXPECT_EQ(f->ui().sale->text(), "100.00");  // the stored amounts in the header
  EXPECT_EQ(f->ui().tax->text(), "18.00");
  EXPECT_EQ(f->ui().detail->text(), "Show Detail");
  // Switching the detail on loads the lines of the document already shown, without opening the
  // form again.
  f->toggle_detail();
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 2u);
}

// The alert comes once on opening and once for each of the two moves, three in all. While such an
// entry exists, Add, Modify and Ctrl+D are off, but F7 still has its target.
TEST_F(gstpro_form, a_book_closing_entry_is_told_at_every_move) {
  y.area("vou_trn").append(
      {{"vou_date", date(2024, 4, 1)}, {"vou_no", value(7LL)}, {"vou_sptag", "AT"}});
  prog.forms().add_routine(names::proinfo1,
                           [](platform::program&, QWidget*, const sale_bill& b) { return b; });
  open("F", 1, 2);
  EXPECT_EQ(alerts("It Seen You Have Post Book Closed Entry"), 1);
  key(Qt::ALT | Qt::Key_N);
  key(Qt::ALT | Qt::Key_R);
  EXPECT_EQ(alerts("It Seen You Have Post Book Closed Entry"), 3);
  EXPECT_FALSE(f->ui().btnadd->isEnabled());
  EXPECT_FALSE(f->ui().btnmod->isEnabled());
  EXPECT_EQ(f->key_target(QKeyCombination(Qt::ControlModifier, Qt::Key_D)), "");
  EXPECT_EQ(f->key_target(Qt::Key_F7), "bactstat");
}

// The same key leads to different places by state. While viewing, F11 has a target and F10 has
// none; in an entry it is the other way round. begin_entry(1) stands for adding and begin_entry(2)
// for modifying.
TEST_F(gstpro_form, keys_by_state) {
  open("F");
  EXPECT_EQ(f->key_target(QKeyCombination(Qt::ControlModifier, Qt::Key_D)), "delpro");
  EXPECT_EQ(f->key_target(Qt::Key_F11), "amtrec");
  EXPECT_EQ(f->key_target(Qt::Key_F10), "");
  f->begin_entry(1);
  EXPECT_EQ(f->key_target(Qt::Key_F11), "");
  EXPECT_EQ(f->key_target(Qt::Key_F10), "incltax");
  EXPECT_EQ(f->key_target(Qt::Key_F8), "itmrate");
  EXPECT_EQ(f->key_target(QKeyCombination(Qt::ControlModifier, Qt::Key_C)), "copyinv");
  EXPECT_EQ(f->key_target(QKeyCombination(Qt::ControlModifier, Qt::Key_D)), "delpro");
  EXPECT_EQ(f->key_target(Qt::Key_F3), "save");
  // The cells' keys: F1 and F2 in the Code cell, F10 released in the Rate cell.
  y.s->find("tmpbill")->append_blank();
  // The row was appended to the area directly, so the grid's model has to be told before a cell of
  // it can be made current.
  f->lines()->reload_rows();
  // Cells are named by a fixed number, while their place in the grid comes from grid_positions.
  // The place of the number in that list is the model's column, so the test holds even if the
  // columns are put in another order.
  auto enter = [&](int number) {
    const auto at = std::find(grid_positions.begin(), grid_positions.end(), number);
    f->ui().grid->setCurrentIndex(
        f->lines()->index(0, static_cast<int>(at - grid_positions.begin())));
  };
  EXPECT_EQ(f->key_target(Qt::Key_F1), "");
  enter(2);
  EXPECT_EQ(f->key_target(Qt::Key_F1), "copyrow");
  EXPECT_EQ(f->key_target(Qt::Key_F2), "pasterow");
  enter(9);
  EXPECT_EQ(f->key_target(Qt::Key_F10), "");
  // Loading a document again ends the entry, and with it the cell keys go.
  f->init("F", 1, 0);
  EXPECT_EQ(f->key_target(Qt::Key_F1), "");
  f->begin_entry(2);
  // Copying another invoice in is offered while adding, as above, but not while modifying.
  EXPECT_EQ(f->key_target(QKeyCombination(Qt::ControlModifier, Qt::Key_C)), "");
}

TEST_F(gstpro_form, equals_in_the_qty_and_rate_cells_opens_the_calculator) {
  prog.forms().add_routine(common::names::calc, [](platform::program& p, QWidget*) {
    p.ctx().doc.evalval = decimal::parse("12.5");
  });
  open("F");
  EXPECT_EQ(f->key_target(Qt::Key_Equal), "");
  f->begin_entry(1);
  EXPECT_EQ(f->key_target(Qt::Key_Equal), "calc");
  y.s->find("tmpbill")->append({{"id_icode", "0012"}});
  f->lines()->reload_rows();
  // 7 is the quantity cell and 9 the rate cell.
  for (int number : {7, 9}) {
    const auto at = std::find(grid_positions.begin(), grid_positions.end(), number);
    const QModelIndex i = f->lines()->index(0, static_cast<int>(at - grid_positions.begin()));
    f->ui().grid->setFocus();
    f->ui().grid->setCurrentIndex(i);
    QTest::keyClick(f->ui().grid, Qt::Key_Equal);
    auto* editor = qobject_cast<QLineEdit*>(f->ui().grid->indexWidget(i));
    // A missing editor has to stop the test here, because the next line reads from it.
    ASSERT_TRUE(editor) << number;
    EXPECT_EQ(editor->text(), "12.5") << number;
    // Closes the editor, so the next cell starts without one left open.
    emit f->ui().grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

TEST_F(gstpro_form, a_right_click_on_the_whatsapp_picture_opens_its_settings) {
  bool opened = false;
  prog.forms().add_routine(names::proprn, [](platform::program&, QWidget*) {});
  prog.forms().add_routine(output::names::watset,
                           [&opened](platform::program&, QWidget*) { opened = true; });
  open("F");
  ASSERT_TRUE(f->ui().whatsapp->isEnabled());
  // Emits the signal directly instead of a mouse click, which spares the test from finding the
  // picture's place on the screen.
  emit f->ui().whatsapp->customContextMenuRequested({});
  EXPECT_TRUE(opened);
}

// Copying must only read the proforma. The table and index files are compared byte for byte, so
// even a rewritten record or index page would show.
TEST_F(gstpro_form, a_proforma_copied_into_an_invoice_stays_as_stored) {
  // The tables are closed before each reading, so what is compared is the finished content of the
  // files.
  y.s->close_all();
  auto bytes = [this] {
    std::vector<std::string> out;
    for (const char* name : {"saleret.dbf", "saleret.cdx", "saletrn.dbf", "saletrn.cdx"}) {
      std::ifstream in(y.year / name, std::ios::binary);
      out.push_back(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return out;
  };
  const auto before = bytes();
  // Files that could not be read would give empty strings both times and compare as equal, so the
  // lines' table must have content.
  ASSERT_FALSE(before[2].empty());
  create_tmpbill(*y.s, sale_layout::tax_invoice, 2);
  // One blank row stands in the invoice before the copy. The count of 2 afterwards shows that just
  // the two lines of F 1 are there, and that the blank row is gone.
  y.s->find("tmpbill")->append_blank();
  ASSERT_TRUE(side::copy_document(*y.s, side::copy_from::proforma, "F", " ", 1));
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 2u);
  y.s->close_all();
  EXPECT_EQ(bytes(), before);
}

TEST_F(gstpro_form, the_date_by_the_year_and_the_first_sale_lock) {
  y.area("lock").append(
      {{"type", "SV"}, {"lsdate", date(2024, 7, 1)}, {"ledate", date(2024, 7, 10)}});
  y.area("lock").append(
      {{"type", "SV"}, {"lsdate", date(2024, 8, 1)}, {"ledate", date(2024, 8, 10)}});
  open("F");
  f->begin_entry(1);
  // Both ends of the year 2024-2025 are tried: its last day is taken, the days just outside are
  // refused. The first lock covers 1 to 10 July with both ends included, so 11 July is taken. 5
  // August lies in the second lock record and is still taken. A date after today, 1 June, gives a
  // warning but is accepted.
  struct {
    const char* typed;
    bool taken;
    const char* alert;
  } cases[] = {{"31/03/2025", true, "Invoice Date Greater Than Current Computer Date"},
               {"01/04/2025", false, "Date is Out of Financial Year"},
               {"31/03/2024", false, "Date is Out of Financial Year"},
               {"01/07/2024", false, "Data Lock for This Period"},
               {"10/07/2024", false, "Data Lock for This Period"},
               {"11/07/2024", true, "Invoice Date Greater Than Current Computer Date"},
               {"05/08/2024", true, "Invoice Date Greater Than Current Computer Date"},
               {"01/05/2024", true, nullptr}};
  for (const auto& c : cases) {
    // The count before the step shows that each date gives exactly one alert or none, whatever
    // earlier rows have left in the log.
    const size_t before = msg.alerts().size();
    f->ui().num->setText("9");
    f->ui().dt->setText(c.typed);
    EXPECT_EQ(f->dt_left(), c.taken) << c.typed;
    if (c.alert) {
      ASSERT_EQ(msg.alerts().size(), before + 1) << c.typed;
      EXPECT_EQ(msg.alerts().back().rfind(c.alert, 0), 0u) << c.typed;
    } else {
      EXPECT_EQ(msg.alerts().size(), before) << c.typed;
    }
  }
  // A new document's date may go before the one below it.
  f->ui().num->setText("4");
  // F 3 is dated 3 May, so this date lies before it; 1 April 2024 was a Monday.
  f->ui().dt->setText("01/04/2024");
  EXPECT_TRUE(f->dt_left());
  EXPECT_EQ(f->ui().day->text(), "Mon");
}

// Each check returns false to hold the user in the field and true to let go. Of the numbers tried,
// 3 is already stored, 0 counts as none, and 5 is free.
TEST_F(gstpro_form, number_bill_cash_and_sale_type) {
  int expinfo = 0;
  prog.forms().add_routine(names::expinfo,
                           [&expinfo](platform::program&, QWidget*, const sale_bill& b) {
                             ++expinfo;
                             return b;
                           });
  open("F");
  f->begin_entry(1);
  auto& u = f->ui();
  u.num->setText("3");
  EXPECT_FALSE(f->num_left());
  u.num->setText("0");
  EXPECT_FALSE(f->num_left());
  u.num->setText("5");
  EXPECT_TRUE(f->num_left());
  EXPECT_EQ(alerts("Invoice No. Already Exist"), 1);
  EXPECT_EQ(alerts("Enter Invoice No"), 1);
  u.bc->setText("X");
  EXPECT_FALSE(f->bc_left());
  EXPECT_EQ(alerts("Enter B-Bill or C-Cash-Memo"), 1);
  // The party is emptied first to show that choosing a cash memo fills in the cash account. The
  // lower-case c is turned into a capital.
  u.pcode->clear();
  u.bc->setText("c");
  EXPECT_TRUE(f->bc_left());
  EXPECT_EQ(u.pcode->text(), "0001");
  EXPECT_EQ(u.bc->text(), "C");

  // The party before the sale type: its GSTIN decides what a type may be.
  u.pcode->setText("0100");
  ASSERT_TRUE(f->pcode_left());
  EXPECT_EQ(u.pty->text(), "LOCAL DEALER");
  u.sltype->setText("gs");  // lower case finds GS
  EXPECT_TRUE(f->sltype_left());
  EXPECT_EQ(u.sltype->text(), "GS");
  EXPECT_EQ(u.slname->text(), "TYPE GS");
  EXPECT_EQ(u.pos->text(), "03-Punjab");
  // GC is a type between states, and the dealer chosen is of the company's own state 03, so it is
  // refused with a box. With the Delhi dealer below, the same type is accepted.
  u.sltype->setText("GC");
  EXPECT_FALSE(f->sltype_left());
  EXPECT_EQ(boxes().back(), "Please Select Regd.Dealer Central As you Select Regd.Central Type");
  u.pcode->setText("0102");
  ASSERT_TRUE(f->pcode_left());
  u.sltype->setText("GC");
  EXPECT_TRUE(f->sltype_left());
  EXPECT_EQ(u.pos->text(), "07-Delhi");
  // An export type: "97-Other Territory" and the export details.
  u.pcode->setText("0103");
  ASSERT_TRUE(f->pcode_left());
  u.sltype->setText("EXP");
  EXPECT_TRUE(f->sltype_left());
  EXPECT_EQ(u.pos->text(), "97-Other Territory");
  EXPECT_EQ(expinfo, 1);
}

// A header field's list, the highlight moved down: Esc chooses nothing (the
// field keeps what was typed and the cursor), Enter takes the highlighted row.
TEST_F(gstpro_form, esc_on_a_header_list_keeps_the_field_and_enter_takes_the_row) {
  y.area("agtmst").append({{"agt_code", "0007"}, {"agt_name", "ASHOK"}});
  y.area("agtmst").append({{"agt_code", "0008"}, {"agt_name", "BIMAL"}});
  // Pointers to members of the form's Ui let one loop drive three different fields. For the agent
  // the code is typed in one field and the name appears in another, so box and shows differ there.
  struct list_case {
    QLineEdit* Ui::gstpro::*box;
    QLineEdit* Ui::gstpro::*shows;  // where the row taken shows
    const char* typed;              // a text the field's look-up does not find
  } cases[] = {
      {&Ui::gstpro::sltype, &Ui::gstpro::sltype, "ZZ"},
      {&Ui::gstpro::pos, &Ui::gstpro::pos, "9"},
      {&Ui::gstpro::agtcode, &Ui::gstpro::agtnm, "99"},
  };
  open("F");
  f->begin_entry(1);
  auto& u = f->ui();
  // A second type between states gives the list two rows that suit the Delhi dealer, so moving the
  // highlight down has somewhere to go.
  y.sale_type("GD", "G", "C");
  u.pcode->setText("0102");  // a dealer of another state: the central types
  ASSERT_TRUE(f->pcode_left());
  for (const list_case& c : cases)
    for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_Return}) {
      SCOPED_TRACE(std::string(c.typed) + (leave == Qt::Key_Escape ? ", Esc" : ", Enter"));
      QLineEdit* box = u.*c.box;
      // Every round sets the fields again, since the round before may have left a chosen row in
      // them.
      box->setFocus();
      box->setText(c.typed);
      (u.*c.shows)->setText(c.typed);
      QString highlighted;
      // The keys for the list have to be arranged before Return is pressed: the list is modal, and
      // the key call does not come back until it has closed.
      vemo::testing::down_then(leave, &highlighted);
      key(Qt::Key_Return);
      // Lets queued events run, so the focus is read after the field has settled.
      QApplication::processEvents();
      if (leave == Qt::Key_Escape) {
        EXPECT_EQ(box->text(), c.typed);
        EXPECT_EQ((u.*c.shows)->text(), c.typed);
        EXPECT_EQ(f->focusWidget(), box);
      } else {
        // The first word of the highlighted row is compared, because the list shows more columns
        // than the field takes.
        EXPECT_TRUE((u.*c.shows)->text().startsWith(highlighted.section(' ', 0, 0)))
            << (u.*c.shows)->text().toStdString() << " for " << highlighted.toStdString();
      }
    }
}

TEST_F(gstpro_form, the_grid_in_view_add_and_modify) {
  // With col_free on, column 8 is headed Free. hsnlock is on as well, to show that it does not
  // lock the HSN column on this form.
  y.printset({{"col_free", "Y"}, {"hsnlock", "Y"}});
  open("F", 1, 1);
  auto header = [&](int number) {
    const auto at = std::find(grid_positions.begin(), grid_positions.end(), number);
    return f->ui()
        .grid->model()
        ->headerData(static_cast<int>(at - grid_positions.begin()), Qt::Horizontal)
        .toString()
        .toStdString();
  };
  EXPECT_EQ(header(8), "Free");
  EXPECT_EQ(header(11), "HSN Code");
  EXPECT_FALSE(f->ui().grid->isEnabled());
  // The grid can be used only once an entry has begun. Column 10 stays closed to typing even then.
  f->begin_entry(2);
  EXPECT_TRUE(f->ui().grid->isEnabled());
  auto editable = [&](int number) {
    const auto at = std::find(grid_positions.begin(), grid_positions.end(), number);
    return bool(
        f->lines()->flags(f->lines()->index(0, static_cast<int>(at - grid_positions.begin()))) &
        Qt::ItemIsEditable);
  };
  EXPECT_TRUE(editable(11));  // the HSN lock is the invoice's
  EXPECT_TRUE(editable(8));
  EXPECT_FALSE(editable(10));
}

// Follows one line through code, quantity, unit and rate, checking after each cell what the form
// filled in from the item, the party and the rate list.
TEST_F(gstpro_form, lines_typed_into_the_grid) {
  y.area("items").append({{"item_code", "0013"},
                          {"item_short", "IK"},
                          {"item_desc", "INK"},
                          {"item_rate2", decimal(40)},
                          {"sgst", decimal::parse("2.5")},
                          {"cgst", decimal::parse("2.5")}});
  y.printset({{"lastrate", "Y"}});
  // An earlier sale of this item to the same party at 44. With lastrate on, entering the item
  // brings it up for comparison, but the rate still comes from the list.
  y.area("billdata")
      .append({{"id_vr", "G"},
               {"id_num", value(7LL)},
               {"id_date", date(2024, 5, 2)},
               {"id_ccode", "0100"},
               {"id_icode", "0012"},
               {"id_qty", decimal(1)},
               {"id_rate", decimal(44)}});
  open("F");
  f->begin_entry(1);
  auto& u = f->ui();
  u.dt->setText("01/06/2024");
  u.pcode->setText("0100");
  ASSERT_TRUE(f->pcode_left());
  u.sltype->setText("GS");
  ASSERT_TRUE(f->sltype_left());  // Incl.Tax from the type
  EXPECT_EQ(u.incl->text(), "");
  // Rate list 2 holds 100 for the item, and the discount of 10 % brings it to 90.
  u.lst->setText("2");
  u.lstdisc->setText("10");
  table::area& tmp = *y.s->find("tmpbill");
  tmp.append_blank();
  f->lines()->reload_rows();
  // Does what the grid does when a cell is left: the value is in the record, cell_valid checks it,
  // and cell_stored works out what follows from it. Both calls can leave the area on another
  // record, which is why the test goes back to record 1 before it writes or reads.
  auto cell = [&](int number, const char* col, const value& v, Qt::Key by = Qt::Key_Return) {
    f->lines()->area().go(f->lines()->row_total() > 0 ? tmp.recno() : 1);
    tmp.replace(col, v);
    ASSERT_TRUE(f->cell_valid(number, 0, QString(), by));
    f->cell_stored(number, 0);
  };
  tmp.go(1);
  // The short form 12 is filled with zeros to the stored code 0012.
  cell(2, "id_icode", value("12"));
  tmp.go(1);
  EXPECT_EQ(base::rtrim(tmp.get("id_icode").text()), "0012");
  EXPECT_EQ(base::rtrim(tmp.get("id_iname").text()), "BLUE PEN");
  EXPECT_EQ(tmp.get("id_rate").number(), decimal(90));  // list 2 less 10 %
  EXPECT_EQ(tmp.get("id_sgstrt").number(), decimal(9));
  EXPECT_FALSE(f->earlier().sales()->isHidden());  // the party's earlier sale of the item
  EXPECT_EQ(y.s->find("lastrate")->reccount(), 1u);
  // 3 x 90 = 270.
  cell(7, "id_qty", value(decimal(3)));
  tmp.go(1);
  EXPECT_EQ(tmp.get("id_amt").number(), decimal(270));
  // Short units are completed: K to KGS, M to MTR and B to BAGS. KG is already a unit and stays as
  // typed.
  for (auto [typed, unit] : {std::pair{"K", "KGS"}, {"KG", "KG"}, {"M", "MTR"}, {"B", "BAGS"}}) {
    tmp.go(1);
    cell(8, "id_unit", value(typed));
    tmp.go(1);
    EXPECT_EQ(base::rtrim(tmp.get("id_unit").text()), unit);
  }
  tmp.go(1);
  EXPECT_EQ(tmp.get("id_rate").number(), decimal(100));  // "BAGS" takes item_rate2
  // The typed rate replaces the proposed one: 3 x 95 = 285, 9 % of it is 25.65, and with both
  // halves the net is 285 + 51.30 = 336.30.
  cell(9, "id_rate", value(decimal(95)));
  EXPECT_EQ(tmp.reccount(), 2u);  // a line appended after the last rate
  EXPECT_TRUE(f->earlier().sales()->isHidden());
  tmp.go(1);
  EXPECT_EQ(tmp.get("id_sgstrt").number(), decimal(9));
  EXPECT_EQ(tmp.get("id_sgstamt").number(), decimal::parse("25.65"));
  EXPECT_EQ(u.netamt->text(), "336.30");
  EXPECT_EQ(u.qty->text(), "3.000");
}

// Leaving "HSN Code" of a ticket line opens the line-only ticket dialog; Esc does not.
TEST_F(gstpro_form, the_hsn_cell_of_a_ticket_line_opens_its_ticket_details) {
  y.printset({{"ticket", "Y"}});
  int opened = 0;
  prog.forms().add_routine(names::tktline, [&](platform::program&, QWidget*) { ++opened; });
  open("F");
  f->begin_entry(1);
  table::area& tmp = *y.s->find("tmpbill");
  tmp.append_blank();
  f->lines()->reload_rows();
  // want is the running number of openings. Return and Tab each add one, and Esc leaves it at 2.
  for (const auto& [by, want] :
       {std::pair{Qt::Key_Return, 1}, {Qt::Key_Tab, 2}, {Qt::Key_Escape, 2}}) {
    tmp.go(1);
    tmp.replace("id_hsn", value("4911"));
    ASSERT_TRUE(f->cell_valid(11, 0, QString(), by));
    f->cell_stored(11, 0);
    EXPECT_EQ(opened, want) << by;
  }
}

// Two typed marks open lists: a rate of -1 offers the item's rates, and an asterisk as description
// offers those used with the item before. The two stored sales belong to different parties, and
// both of their descriptions must be offered.
TEST_F(gstpro_form, the_rate_list_of_minus_one_and_the_earlier_descriptions) {
  y.area("billdata")
      .append({{"id_vr", "G"},
               {"id_num", value(7LL)},
               {"id_date", date(2024, 5, 2)},
               {"id_ccode", "0102"},
               {"id_icode", "0012"},
               {"id_idesc", "RED"}});
  y.area("billdata")
      .append({{"id_vr", "G"},
               {"id_num", value(8LL)},
               {"id_date", date(2024, 5, 3)},
               {"id_ccode", "0100"},
               {"id_icode", "0012"},
               {"id_idesc", "BLUE"}});
  open("F");
  f->begin_entry(1);
  table::area& tmp = *y.s->find("tmpbill");
  tmp.append({{"id_icode", "0012"}, {"id_qty", decimal(1)}, {"id_rate", decimal(-1)}});
  f->lines()->reload_rows();
  std::vector<std::string> offered;
  // Arranges the keys for the next list that opens and notes its rows. It has to be called before
  // the cell is left, because the list is modal. The keys are captured by value, since the handler
  // runs after pick has returned.
  auto pick = [&](std::vector<Qt::Key> keys) {
    vemo::testing::when_modal([&offered, keys](QWidget* up) {
      auto* list = qobject_cast<platform::choice_list*>(up);
      ASSERT_TRUE(list);
      offered.clear();
      for (int i = 0; i < list->list()->count(); ++i)
        offered.push_back(list->list()->item(i)->text().toStdString());
      for (Qt::Key k : keys) QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, k);
    });
  };
  // Leaves a cell of row 0 by the given key and puts the area back on that record for the checks.
  auto leave = [&](int number, Qt::Key by) {
    ASSERT_TRUE(f->cell_valid(number, 0, QString(), by));
    f->cell_stored(number, 0);
    tmp.go(1);
  };
  pick({Qt::Key_Escape});
  leave(9, Qt::Key_Return);
  EXPECT_EQ(tmp.get("id_rate").number(), decimal(-1));  // Esc leaves -1
  EXPECT_EQ(offered, (std::vector<std::string>{"Rate-1", "Rate-2", "Rate-3", "Rate-4", "M.R.P.",
                                               "Purc.Rate"}));
  tmp.replace("id_rate", value(decimal(-1)));
  pick({Qt::Key_Return});  // on Rate-2
  leave(9, Qt::Key_Return);
  // Return without an arrow key takes the row the list opened on, whose rate is the item's second,
  // 100.
  EXPECT_EQ(tmp.get("id_rate").number(), decimal(100));
  tmp.replace("id_idesc", value("*"));
  // Down moves from RED to BLUE, the description used with the other party.
  pick({Qt::Key_Down, Qt::Key_Return});
  leave(4, Qt::Key_Return);
  ASSERT_EQ(offered.size(), 2u);  // every party's, as used
  EXPECT_EQ(base::rtrim(offered[0]), "RED");
  EXPECT_EQ(base::rtrim(tmp.get("id_idesc").text()), "BLUE");
  tmp.replace("id_idesc", value("*"));
  pick({Qt::Key_Down, Qt::Key_Escape});
  leave(4, Qt::Key_Return);
  EXPECT_EQ(base::rtrim(tmp.get("id_idesc").text()), "*") << "Esc takes no description";
}

// Gives the tests a public way to the services that register_names needs.
struct menu_services : vemo::testing::with_services {
  explicit menu_services(table::session& s) : with_services(s, "gst_gstpro_key") {}
  platform::services& services() { return sv; }
};

TEST_F(gstpro_form, the_gst_menus_R_S_and_T_open_the_form_on_the_kinds_last_document) {
  y.printset({{"itemshow", "Y"}});
  y.s->close_all();
  menu_services w(*y.s);
  register_names(prog, w.services());
  gstform m(prog, *y.s);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  std::vector<std::string> seen;
  for (Qt::Key letter : {Qt::Key_R, Qt::Key_S, Qt::Key_T}) {
    // The form opens modally from the menu key below, so what is to be done in it has to be
    // arranged first.
    vemo::testing::when_modal([&](QWidget* up) {
      auto* pro = qobject_cast<gstpro*>(up);
      ASSERT_TRUE(pro);
      // Notes title, number and grid rows together. F 4 has no lines and gives 0, Q 1 has one, and
      // D shows neither a number nor a row.
      seen.push_back(pro->windowTitle().toStdString() + "|" + pro->ui().num->text().toStdString() +
                     "|" + std::to_string(pro->lines()->row_total()));
      const QSize size = pro->sizeHint().expandedTo(pro->minimumSize());
      EXPECT_LE(size.width(), 1366);
      EXPECT_LE(size.height(), 728);
      if (letter == Qt::Key_R) {  // Ctrl+D, Yes: F 4 goes, F 3 is shown
        QTest::keyClick(pro->focusWidget() ? pro->focusWidget() : pro, Qt::Key_D,
                        Qt::ControlModifier);
        seen.push_back("deleted, showing " + pro->ui().num->text().toStdString());
      }
      // Alt+E closes the form. Without it the modal call would not end and the loop could not go
      // on to the next letter.
      QTest::keyClick(pro->focusWidget() ? pro->focusWidget() : pro, Qt::Key_E, Qt::AltModifier);
    });
    QTest::keyClick(m.focusWidget() ? m.focusWidget() : &m, letter, Qt::AltModifier);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"GST PROFORMA INVOICE |4|0", "deleted, showing 3",
                                            "GST QUOTATION INVOICE |1|1", "GST SALE ORDER ||0"}));
  // No answer was queued for this question, so the box got its first choice, and the deletion went
  // ahead.
  EXPECT_EQ(msg.log().front().text, "Are You Sure to Erase Invoice F -4");
}

// The form with every name of the GST subsystem registered, as the menu opens it.
class gstpro_named : public gstpro_form {
 protected:
  gstpro_named() {
    y.s->close_all();
    w = std::make_unique<menu_services>(*y.s);
    register_names(prog, w->services());
  }
  // Runs `act` on the totals form that F3 Save opens.
  void on_totals(std::function<void(gstinfo1&)> act) {
    vemo::testing::when_modal([act](QWidget* up) {
      auto* t = qobject_cast<gstinfo1*>(up);
      ASSERT_TRUE(t);
      act(*t);
    });
  }
  // kind|number of every live row of saleret, or kind|number|item|qty of saletrn.
  std::vector<std::string> stored(const char* table) {
    std::vector<std::string> out;
    table::area& a = y.s->use(table, std::string("look_") + table);
    const bool lines = std::string(table) == "saletrn";
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (a.deleted()) continue;
      std::string row = base::rtrim(a.get(lines ? "id_vr" : "im_vr").text()) + "|" +
                        a.get(lines ? "id_num" : "im_num").number().normalized().str();
      if (lines)
        row += "|" + base::rtrim(a.get("id_icode").text()) + "|" +
               a.get("id_qty").number().normalized().str();
      out.push_back(row);
    }
    y.s->close(std::string("look_") + table);
    return out;
  }
  // Made in the constructor body, after the tables have been closed. As a member of the derived
  // class it goes before the year it was built on.
  std::unique_ptr<menu_services> w;
};

TEST_F(gstpro_named, the_date_box_takes_a_date_as_typed) {
  open("F");
  key(Qt::ALT | Qt::Key_A);
  ASSERT_EQ(f->bill().addmod, 1);
  vemo::testing::expect_typed_dates(f->ui().dt, msg, date(2024, 5, 20));
}

TEST_F(gstpro_named, the_party_block_by_its_cases) {
  y.account("0012", "TWELVE", {{"am_bank", "TWLVS"}});
  y.account("0104", "UP BUYER", {{"am_gstin", "09AAACU1234E1Z5"}, {"am_state", "Uttar Pradesh"}});
  y.account("0105", "PUNJAB SHOP", {{"am_state", "Punjab"}, {"am_disc", decimal(5)}});
  y.account("0106", "SHORT ONE", {{"am_bank", "AB"}});
  open("F");
  key(Qt::ALT | Qt::Key_A);
  auto& u = f->ui();
  ASSERT_EQ(f->bill().addmod, 1);
  u.pos->clear();
  // The place of supply is taken from the GSTIN's first two digits if there is one, as 09 for UP
  // BUYER, then from the account's state, then from the company. The code can be typed short, or
  // as the start of the short name kept in am_bank.
  struct {
    const char* typed;
    const char* code;
    const char* pos;
  } cases[] = {{"12", "0012", "03-Punjab"},    // no GSTIN, no state: the company's
               {"TWLV", "0012", "03-Punjab"},  // the short name's first four
               {"AB", "0106", "03-Punjab"},    // a whole shorter short name
               {"0104", "0104", "09-Uttar Pradesh"}, {"0105", "0105", "03-Punjab"},
               {"0103", "0103", "21-Odisha"}};  // "Orissa" by the one list
  for (const auto& c : cases) {
    u.bc->setText("B");
    u.pcode->setText(c.typed);
    ASSERT_TRUE(f->pcode_left()) << c.typed;
    EXPECT_EQ(u.pcode->text().toStdString(), c.code) << c.typed;
    EXPECT_EQ(u.pos->text().toStdString(), c.pos) << c.typed;
  }
  // The 5 % of account 0105 must not remain once another party has been chosen.
  EXPECT_EQ(u.lstdisc->text(), "0.00");  // 0103 has none
  // The cash account: refused on a bill, back two fields; on a cash memo "CASH SALE".
  u.bc->setText("B");
  u.pcode->setText("0001");
  EXPECT_FALSE(f->pcode_left());
  // The move back to the date field is queued, so events have to run before the focus is checked.
  QApplication::processEvents();
  EXPECT_EQ(alerts("With Credit Bill 0001 Party Code Not Accepted"), 1);
  EXPECT_EQ(QApplication::focusWidget(), u.dt);
  // On a cash memo the same account is accepted, and since it names no real buyer, the name and
  // GSTIN can be typed in.
  u.bc->setText("C");
  u.pty->clear();
  ASSERT_TRUE(f->pcode_left());
  EXPECT_EQ(u.pty->text(), "CASH SALE");
  EXPECT_FALSE(u.pty->isReadOnly());
  EXPECT_FALSE(u.tin->isReadOnly());
  EXPECT_TRUE(u.lblcashbill->isHidden());
  // The scope of the place of supply against the sale type's.
  struct {
    const char* type;
    const char* pos;
    bool taken;
    const char* box;
  } scopes[] = {
      {"GS", "07-Delhi", false, "Sale Type Choosen in State Then POS must be choose in state"},
      {"GC", "03-Punjab", false,
       "Sale Type Choosen Out of State Then POS must be choose out side state"},
      {"GC", "07", true, nullptr}};
  for (const auto& c : scopes) {
    u.sltype->setText(c.type);
    u.pos->setText(c.pos);
    EXPECT_EQ(f->pos_left(), c.taken) << c.type << c.pos;
    if (c.box) {
      EXPECT_EQ(boxes().back(), c.box);
    }
  }
  EXPECT_EQ(u.pos->text(), "07-Delhi");
  // An empty place of supply opens the list on the company's state; Esc takes
  // none, and the empty field is refused.
  y.ctx.company.org_gstin = "27AAPFU0939F1ZV";
  // With the company's GSTIN changed to state 27, the list must open on that row.
  std::string on;
  vemo::testing::when_modal([&on](QWidget* up) {
    auto* list = qobject_cast<platform::choice_list*>(up);
    ASSERT_TRUE(list);
    on = list->list()->currentItem()->text().trimmed().toStdString();
    QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Escape);
  });
  u.sltype->clear();
  u.pos->clear();
  EXPECT_FALSE(f->pos_left());
  EXPECT_EQ(on, "27-Maharashtra");
  EXPECT_EQ(u.pos->text(), "");
}

TEST_F(gstpro_named, agent_commission_cash_bills_and_no_proposal_while_modifying) {
  y.area("agtmst").append({{"agt_code", "0007"}, {"agt_name", "SOHAN"}, {"agt_intt", decimal(2)}});
  y.account("0105", "PUNJAB SHOP", {{"am_state", "Punjab"}, {"am_disc", decimal(5)}});
  // The two cash documents of this party add up to 50 + 25 = 75. The 9 on Q 2 must not be counted,
  // because it belongs to another kind.
  doc("F", 5, date(2024, 5, 5),
      {{"im_ccode", "0105"}, {"im_bc", "C"}, {"im_net_amt", decimal(50)}});
  doc("F", 6, date(2024, 5, 6),
      {{"im_ccode", "0105"}, {"im_bc", "C"}, {"im_net_amt", decimal(25)}});
  doc("Q", 2, date(2024, 5, 6), {{"im_ccode", "0105"}, {"im_bc", "C"}, {"im_net_amt", decimal(9)}});
  open("F");
  auto& u = f->ui();
  f->add();
  u.bc->setText("C");
  u.pcode->setText("0105");
  ASSERT_TRUE(f->pcode_left());
  EXPECT_FALSE(u.cashbill->isHidden());
  EXPECT_EQ(u.cashbill->text(), "       75.00");  // F only
  EXPECT_EQ(u.lstdisc->text(), "5.00");
  // The sum of cash bills is shown for a cash memo; changing to a bill hides it again.
  u.bc->setText("B");
  ASSERT_TRUE(f->pcode_left());
  EXPECT_TRUE(u.cashbill->isHidden());
  u.agtcode->setText("7");
  ASSERT_TRUE(f->agtcode_left());
  EXPECT_EQ(u.agtcode->text(), "0007");
  EXPECT_EQ(u.agtnm->text(), "SOHAN");
  EXPECT_EQ(u.comm->text(), "2.00");
  // Without an agent the commission goes to 0, and the collection day is emptied and closed to
  // typing.
  u.agtcode->clear();
  u.colday->setText("Monday");
  ASSERT_TRUE(f->agtcode_left());
  EXPECT_EQ(u.comm->text(), "0");
  EXPECT_EQ(u.colday->text(), "");
  EXPECT_TRUE(u.colday->isReadOnly());
  // Modifying: another party proposes nothing; the stored commission stays.
  f->init("F", 1, 1);
  key(Qt::ALT | Qt::Key_M);
  ASSERT_EQ(f->bill().addmod, 2);
  // These values differ from what party 0105 and agent 0007 would propose, 5 and 2, so they show
  // that modifying leaves them as they stand.
  u.pos->setText("03-Punjab");
  u.lstdisc->setText("1");
  u.comm->setText("3");
  u.bc->setText("C");
  u.pcode->setText("0105");
  ASSERT_TRUE(f->pcode_left());
  EXPECT_EQ(u.pos->text(), "03-Punjab");
  EXPECT_EQ(u.lstdisc->text(), "1");
  EXPECT_TRUE(u.cashbill->isHidden());
  u.agtcode->setText("0007");
  ASSERT_TRUE(f->agtcode_left());
  EXPECT_EQ(u.comm->text(), "3");
}

TEST_F(gstpro_named, the_commands_on_the_year) {
  // Gives Q a last number of 41 and F one of 100, so a proposal of 42 can come from Q alone.
  doc("Q", 41, date(2024, 5, 9), {{"im_ccode", "0100"}});
  doc("F", 100, date(2024, 5, 9), {{"im_ccode", "0100"}});
  // Add proposes the kind's next number.
  open("Q");
  key(Qt::ALT | Qt::Key_A);
  EXPECT_EQ(num(), "42");
  EXPECT_EQ(f->ui().dt->text(), "01/06/2024");
  // Ctrl+D while adding deletes nothing and ends the entry.
  msg.answer(runtime::choice::yes);
  key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
  EXPECT_EQ(f->bill().addmod, 0);
  // The five documents of the fixture and the two added above.
  EXPECT_EQ(stored("saleret").size(), 7u);
  // Ctrl+D while modifying F 2 deletes it and shows F 1.
  open("F", 1, 2);
  key(Qt::ALT | Qt::Key_M);
  msg.answer(runtime::choice::yes);
  key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
  EXPECT_EQ(f->bill().addmod, 0);
  EXPECT_EQ(num(), "1");
  EXPECT_EQ(stored("saleret").size(), 6u);
  // Cancel while modifying F 3 shows the last F.
  open("F", 1, 3);
  key(Qt::ALT | Qt::Key_M);
  msg.answer(runtime::choice::yes);
  f->cancel_entry();
  // Cancelling goes to the last document of the kind, not back to the one that was being modified.
  EXPECT_EQ(num(), "100");
  // The save's item-code check: a line with a quantity, not one without.
  open("F", 1, 1);
  key(Qt::ALT | Qt::Key_M);
  table::area& tmp = *y.s->find("tmpbill");
  // A1 is not a code in the item master. With quantity 0 the line passes. With 5 the save is
  // stopped, the alert names the item, and the wrong code is emptied.
  tmp.append({{"id_icode", "A1"}, {"id_iname", "ODD ITEM"}, {"id_qty", decimal(0)}});
  EXPECT_TRUE(f->save_checked());
  tmp.go_bottom();
  tmp.replace("id_qty", value(decimal(5)));
  EXPECT_FALSE(f->save_checked());
  EXPECT_EQ(alerts("Item Code Missing for Item Name ODD ITEM"), 1);
  tmp.go_bottom();
  EXPECT_EQ(base::rtrim(tmp.get("id_icode").text()), "");
  // The rule against the cash account on a bill is checked again at the save, so it holds even
  // when the code was set without leaving the field.
  f->ui().bc->setText("B");
  f->ui().pcode->setText("0001");
  EXPECT_FALSE(f->save_checked());
  EXPECT_EQ(alerts("With Credit Bill 0001 Party Code Not Accepted"), 1);
  // Ends the entry, so the form is not deleted in the middle of one.
  msg.answer(runtime::choice::yes);
  f->cancel_entry();
}

// Another user changed a line of the document shown, leaving its header: Ctrl+D
// is refused and the document stands as the other user left it.
TEST_F(gstpro_named, a_delete_after_another_users_change_of_a_line_is_refused) {
  open("F", 1, 1);
  {
    // A second session plays the other user. It changes the second line's quantity from 1 to 5
    // after the form has loaded the document, and it is closed before the deletion is tried.
    table::session other(y.program.string());
    other.set_path("ABC\\2024\\");
    const auto lines = bill_lines(data::open(other, "saletrn"), "F", " ", 1);
    ASSERT_EQ(lines.size(), 2u);
    ledger::post_updates(other, {{"saletrn", lines[1], {{"id_qty", value(decimal(5))}}}});
    other.close_all();
  }
  msg.answer(runtime::choice::yes);
  key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
  EXPECT_EQ(alerts(ledger::document_changed), 1);
  // Everything stays: the same document on the screen, five headers, and the lines with the other
  // user's 5.
  EXPECT_EQ(num(), "1");
  EXPECT_EQ(stored("saleret").size(), 5u);
  EXPECT_EQ(stored("saletrn"),
            (std::vector<std::string>{"F|1|0012|2", "F|1|0012|5", "F|3|0099|4", "Q|1|0012|7"}));
}

TEST_F(gstpro_named, the_list_hands_back_to_modify) {
  open("F", 1, 2);
  ASSERT_TRUE(f->ui().btnmod->isEnabled());
  // Closes the list as soon as it opens; the focus must then be on Modify and not on the button
  // just clicked.
  vemo::testing::when_modal([](QWidget* up) { up->close(); });
  f->ui().btnlist->click();
  EXPECT_EQ(f->focusWidget(), f->ui().btnmod);
}

TEST_F(gstpro_named, find_by_number_and_by_detail) {
  y.area("saletrn").go_top();
  // F 2 and F 4 get a line each, so the search for BLUE meets several documents.
  line("F", 2, "0012", 1, 5);
  line("F", 4, "0012", 1, 5);
  {
    table::area& st = y.area("saletrn");
    // Walks the records by number and gives Q 1, F 1 and the others different descriptions. RED
    // then fits F 1 alone and QUOTE only the quotation.
    for (uint32_t r = 1; r <= st.reccount(); ++r) {
      st.go(r);
      const long n = st.get("id_num").number().to_ll();
      const std::string vr = base::rtrim(st.get("id_vr").text());
      const char* d = vr == "Q" ? "BLUE QUOTE" : n == 1 ? "RED ONCE" : "BLUE";
      st.replace("id_idesc", value(std::string(d)));
    }
  }
  open("F", 1, 1);
  // A search that finds nothing leaves the form on 4, the last F. A text found solely in a
  // quotation gives Invoice Not Found, while one found nowhere has its own message.
  struct {
    const char* number;
    const char* detail;
    std::vector<Qt::Key> pick;  // keys in the "Invoice List", when it opens
    const char* shown;
    const char* box;
  } cases[] = {{"3", "", {}, "3", nullptr},
               {"77", "", {}, "4", "Invoice Not Found"},
               {"", "RED", {}, "1", nullptr},
               {"", "BLUE", {Qt::Key_Down, Qt::Key_Return}, "2", nullptr},  // Q 1, F 2 ...
               {"", "BLUE", {Qt::Key_Return}, "", nullptr},  // Q 1: no document shown
               {"", "QUOTE", {}, "4", "Invoice Not Found"},
               {"", "GREEN", {}, "4", "No Record Found with this detail"}};
  for (const auto& c : cases) {
    const size_t before = boxes().size();
    vemo::testing::when_modal([&](QWidget* up) {
      auto* d = qobject_cast<findinv*>(up);
      ASSERT_TRUE(d);
      EXPECT_EQ(d->windowTitle(), "Find Proforma");
      if (*c.number) {
        d->ui().num->setText(c.number);
        d->number_left();
      } else {
        // The list opens from inside detail_left while the dialog is still open, so its keys are
        // arranged here, in the handler of the dialog.
        if (!c.pick.empty())
          vemo::testing::when_modal([&c](QWidget* l) {
            for (Qt::Key k : c.pick) QTest::keyClick(l->focusWidget() ? l->focusWidget() : l, k);
          });
        d->ui().detail->setText(c.detail);
        d->detail_left();
      }
      // If the dialog is still open after the search it is closed here, because find_document
      // returns only after that.
      if (d->isVisible()) d->reject();
    });
    f->find_document();
    EXPECT_EQ(num(), c.shown) << c.number << c.detail;
    if (c.box) {
      ASSERT_GT(boxes().size(), before) << c.detail;
      EXPECT_EQ(boxes().back(), c.box);
    }
  }
}

TEST_F(gstpro_named, saving_through_the_totals_form) {
  // Net 0: refused, the form kept; "Back to Invoice": the entry goes on.
  open("F", 1, 2);
  key(Qt::ALT | Qt::Key_A);
  f->ui().pcode->setText("0100");
  ASSERT_TRUE(f->pcode_left());
  f->ui().sltype->setText("GS");
  ASSERT_TRUE(f->sltype_left());
  // Nothing has been entered, so the net is 0. save_only must refuse and keep the totals form
  // open, and going back must leave the entry as it was.
  on_totals([](gstinfo1& t) {
    t.save_only();
    EXPECT_TRUE(t.isVisible());
    t.back_to_invoice();
  });
  f->save();
  EXPECT_EQ(boxes().back(), "Net Amount is 0: the document is not saved.");
  EXPECT_EQ(f->bill().addmod, 1);
  // "Exit without Save" after Add: the number typed, which finds nothing.
  msg.answer(runtime::choice::yes);
  // The number typed was 5, which is not stored, so the form comes up empty and the table still
  // has its five headers.
  on_totals([](gstinfo1& t) { t.exit_without_save(); });
  f->save();
  EXPECT_EQ(f->bill().addmod, 0);
  EXPECT_EQ(num(), "");
  EXPECT_EQ(f->ui().pty->text(), "");
  EXPECT_EQ(stored("saleret").size(), 5u);
  // Modify with the detail off keeps every stored line; Next then stays on F.
  open("F", 0, 1);
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 0u);
  key(Qt::ALT | Qt::Key_M);
  // Modify loads both lines although the detail is off. The counts after the save show that
  // changing the transport alone has not dropped or doubled either of them.
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 2u);
  on_totals([](gstinfo1& t) {
    t.ui().tpt->setText("NEW ROADWAYS");
    t.save_only();
  });
  key(Qt::Key_F3);
  QApplication::processEvents();
  EXPECT_EQ(num(), "1");
  EXPECT_EQ(f->bill().addmod, 0);
  const auto lines = stored("saletrn");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "F|1|0012|2"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "F|1|0012|1"), 1);
  // Next goes on from F 1 in the order of the kind and ends on an empty form after 4, without
  // reaching Q 1.
  for (const char* want : {"2", "3", "4", ""}) {
    key(Qt::ALT | Qt::Key_N);
    EXPECT_EQ(num(), want);
  }
}

TEST_F(gstpro_named, the_hsn_summary_and_the_packing_list_of_the_stored_lines) {
  table::area& st = y.area("saletrn");
  // Removes the fixture's lines, so the sums below come from the four stored here.
  st.scan([](table::area& a) { a.delete_row(); });
  // Lines are summed by HSN and rate. The two at 9 % give quantity 1 + 2 = 3 and taxable 100 + 50
  // = 150, and the same HSN at 6 % stays apart. The line without an HSN takes the item's, 3926, as
  // set below.
  struct {
    const char* hsn;
    int sgst;
    int qty;
    int taxable;
  } lines[] = {{"8471", 9, 1, 100}, {"8471", 9, 2, 50}, {"8471", 6, 1, 10}, {"", 9, 4, 40}};
  for (const auto& l : lines)
    st.append({{"id_vr", "F"},
               {"id_sr", " "},
               {"id_num", value(1LL)},
               {"id_icode", "0012"},
               {"id_hsn", l.hsn},
               {"id_qty", decimal(l.qty)},
               {"id_taxable", decimal(l.taxable)},
               {"id_sgstrt", decimal(l.sgst)},
               {"id_cgstrt", decimal(l.sgst)}});
  // replace works on the current record, so the item has to be found first.
  ASSERT_TRUE(side::seek_item(y.area("items"), "0012"));
  y.area("items").replace("hsn", value("3926"));
  open("F", 1, 1);
  table::area& sum = side::document_hsn_summary(*y.s, "saleret", "saletrn");
  std::vector<std::string> rows;
  for (sum.go_top(); !sum.eof(); sum.skip())
    rows.push_back(base::rtrim(sum.get("it_hsn").text()) + "|" +
                   sum.get("sgrt").number().normalized().str() + "|" +
                   sum.get("qty").number().normalized().str() + "|" +
                   sum.get("amt").number().normalized().str());
  EXPECT_EQ(rows, (std::vector<std::string>{"8471|9|3|150", "8471|6|1|10", "3926|9|4|40"}));
  // The packing list reads the same stored lines into tmpbill.
  const side::layout_values v = side::packing_list(*y.s, y.ctx, pro_docs);
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 4u);
  // All four lines count here, whatever their HSN or rate: 1 + 2 + 1 + 4 = 8.
  EXPECT_EQ(v.at("TTQTY").number(), decimal(8));
  EXPECT_EQ(base::rtrim(v.at("AM_NAME").text()), "LOCAL DEALER");
}

// Goes the whole way in one run: the menu, a new proforma, its totals, a change to it, and an
// entry given up. The steps taken inside the modal form are noted in seen and compared at the end.
TEST_F(gstpro_named, the_road_from_the_gst_menu_by_keys) {
  y.area("items").append({{"item_code", "0013"},
                          {"item_desc", "INK"},
                          {"item_rate", decimal(10)},
                          {"item_unit", "PCS"},
                          {"sgst", decimal::parse("2.5")},
                          {"cgst", decimal::parse("2.5")},
                          {"igst", decimal(5)},
                          {"osgst", decimal::parse("2.5")},
                          {"ocgst", decimal::parse("2.5")},
                          {"oigst", decimal(5)}});
  y.printset({{"itemshow", "Y"}});
  gstform m(prog, *y.s);
  m.show();
  m.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  // Menu, entry form and totals form are separate windows, so the text goes to whatever has the
  // focus in the application and falls back on w if nothing has.
  auto type = [](QWidget* w, const QString& text) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClicks(to, text);
  };
  auto press = [](QWidget* w, QKeyCombination k) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
    QApplication::processEvents();  // the keys the commands queue
  };
  std::vector<std::string> seen;
  // All the work in the form is arranged before Alt+R is pressed, since that key call returns only
  // when the form has been closed.
  vemo::testing::when_modal([&](QWidget* up) {
    auto* pro = qobject_cast<gstpro*>(up);
    ASSERT_TRUE(pro);
    pro->set_today(date(2024, 6, 1));
    press(pro, Qt::ALT | Qt::Key_A);
    seen.push_back("adding " + pro->ui().num->text().toStdString());
    press(pro, Qt::Key_Return);  // the date
    press(pro, Qt::Key_Return);  // Bill/Cash "B"
    type(pro, "0100");
    press(pro, Qt::Key_Return);
    type(pro, "GS");
    press(pro, Qt::Key_Return);
    seen.push_back("pos " + pro->ui().pos->text().toStdString());
    table::area& tmp = *y.s->find("tmpbill");
    // Two lines by their cells: item, quantity, rate.
    auto cell = [&](int row, int number, const QString& text) {
      pro->lines()->go(row);
      const auto at = std::find(grid_positions.begin(), grid_positions.end(), number);
      const QModelIndex i = pro->lines()->index(row, static_cast<int>(at - grid_positions.begin()));
      ASSERT_TRUE(pro->lines()->setData(i, text, Qt::EditRole)) << number;
      ASSERT_TRUE(pro->cell_valid(number, row, text, Qt::Key_Return));
      pro->cell_stored(number, row);
    };
    cell(0, 2, "0012");
    cell(0, 7, "2");
    cell(0, 9, "50");
    // Leaving the last rate can already have appended a line, so one is added only when it is
    // missing.
    if (tmp.reccount() < 2) pro->lines()->append_line();
    cell(1, 2, "0013");
    cell(1, 7, "3");
    cell(1, 9, "10");
    // The total to expect is 2 x 50 = 100 with 9 % twice, 118.00, plus 3 x 10 = 30 with 2.5 %
    // twice, 31.50: together 149.50.
    on_totals([&](gstinfo1& t) {
      seen.push_back("totals " + t.windowTitle().toStdString() + " " +
                     t.ui().netamt->text().toStdString());
      QTest::keyClick(&t, Qt::Key_S, Qt::AltModifier);
    });
    press(pro, Qt::Key_F3);
    seen.push_back("shown " + pro->ui().num->text().toStdString() + " " +
                   pro->ui().netamt->text().toStdString());
    // Modify with the detail off, a new transport: every line stays.
    pro->toggle_detail();
    press(pro, Qt::ALT | Qt::Key_M);
    on_totals([&](gstinfo1& t) {
      t.ui().tpt->setText("SWIFT");
      QTest::keyClick(&t, Qt::Key_S, Qt::AltModifier);
    });
    press(pro, Qt::Key_F3);
    seen.push_back("modified " + pro->ui().num->text().toStdString());
    // Add, then Ctrl+D: the entry ends, nothing is deleted.
    press(pro, Qt::ALT | Qt::Key_A);
    msg.answer(runtime::choice::yes);
    press(pro, QKeyCombination(Qt::ControlModifier, Qt::Key_D));
    seen.push_back("after ctrl+d " + std::to_string(pro->bill().addmod));
    // Alt+E closes the form and lets the menu's key call return.
    press(pro, Qt::ALT | Qt::Key_E);
  });
  QTest::keyClick(m.focusWidget() ? m.focusWidget() : &m, Qt::Key_R, Qt::AltModifier);
  // The new number is 5, the one after F 4, and both the save and the later change stay on it.
  EXPECT_EQ(seen, (std::vector<std::string>{"adding 5", "pos 03-Punjab",
                                            "totals Proforma Calculation 149.50", "shown 5 149.50",
                                            "modified 5", "after ctrl+d 0"}));
  const auto lines = stored("saletrn");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "F|5|0012|2"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "F|5|0013|3"), 1);
  table::area& sr = y.area("saleret");
  // Finds the header by kind and number, then checks that the change of transport and the place of
  // supply have reached the table.
  ASSERT_TRUE(sr.locate([](const table::area& a) {
    return a.get("im_vr").text() == "F" && a.get("im_num").number() == decimal(5);
  }));
  EXPECT_EQ(base::rtrim(sr.get("im_tpt").text()), "SWIFT");
  EXPECT_EQ(base::rtrim(sr.get("im_pos").text()), "03-Punjab");
}

}  // namespace
}  // namespace vemo::gst::proforma
