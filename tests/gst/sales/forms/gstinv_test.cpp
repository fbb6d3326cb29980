/*
 * Drives the GST invoice form by keys, buttons and direct calls on a test sale year, then checks
 * the widgets, the tmpbill lines, the messages and the session. The fixture stores a few bills,
 * and its open() builds a new form on a kind and number, so rows a test needs at opening are added
 * before that call. Stored bills come from billmst and billdata; their lines pass through tmpbill
 * to the grid and the totals. Forms the invoice calls are mostly replaced by routines registered
 * by name in prog. Answers other than a box's first button are queued before the action that asks.
 */
#include "gst/sales/forms/gstinv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "base/text.h"
#include "common/names.h"
#include "data/schema/schema.h"
#include "gst/menu/cursors.h"
#include "gst/sales/bills.h"
#include "gst/sales/forms/gstinfo1.h"
#include "gst/sales/sale_year.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "support/date_boxes.h"
#include "support/modal.h"
#include "support/pick_keys.h"
#include "ui_gstinfo1.h"
#include "ui_gstinv.h"

namespace vemo::gst {
namespace {

using base::date;
using base::decimal;
using table::value;
using testing::sale_year;

// Answers every message box with its first button.
class answering : public runtime::scripted_messages {
 protected:
  // Queues the first button of the set when the script has no answer left, then lets the base
  // class show the box, so the box still reaches the log. For "Sure to Exit " that first button is
  // Yes. A test that wants No has to queue it beforehand.
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    if (unanswered() == 0) answer(runtime::choices(set).front());
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

// Shared ground of the tests: three G bills, one U bill, two dealers, the cash account, one item
// and one sale type. Later counts rest on these rows; a bill added here would, for instance,
// change the 4 expected of billmst.
class gstinv_form : public ::testing::Test {
 protected:
  // Qt needs its application object before a widget is built, so ensure() has to run before a test
  // calls open().
  gstinv_form() {
    platform::application::ensure();
    y.ctx.company.org_stk = "Y";
    y.account("0100", "LOCAL DEALER",
              {{"am_gstin", "03AAACL1111A1Z1"},
               {"am_state", "Punjab"},
               {"am_add1", "MALL ROAD"},
               {"am_town", "LUDHIANA"}});
    y.account("0102", "ORISSA BUYER", {{"am_state", "Orissa"}});
    y.area("actmst").append(
        {{"am_code", "0001"}, {"am_name", "CASH IN HAND"}, {"am_type", "1002"}});
    y.sale_type("GS", "G", "S", {{"pack_list", "Y"}});
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "BLUE PEN"}});
    // Bill n is dated n May with a net of 100n + 9 + 9, so bill 3 shows 318.00. The party name
    // stored on the bill differs from the master's on purpose, so that a test can tell which of
    // the two is shown.
    for (long n = 1; n <= 3; ++n)
      y.bill("G", n, date(2024, 5, int(n)),
             {{"im_ccode", "0100"},
              {"im_pty", "NAME STORED ON THE BILL"},
              {"im_sltype", "GS"},
              {"im_grs_amt", decimal(int(100 * n))},
              {"im_sgstamt", decimal(9)},
              {"im_cgstamt", decimal(9)},
              {"im_net_amt", decimal(int(100 * n + 18))}});
    y.bill("U", 1, date(2024, 5, 9), {{"im_ccode", "0102"}});
    // Quantities 2 + 1 and amounts 50 + 0 give the 3.000 and 50.00 expected wherever the lines of
    // bill 1 are totalled. The stored gross of that bill is 100, so totals from the lines and
    // amounts from the header cannot be mistaken for each other.
    lines(1, {{"0012", 2, 50}, {"0012", 1, 0}});
    lines(3, {{"0099", 4, 25}});  // an item no longer in the master
  }
  // The destructor's body runs before the members are destroyed, so the form goes while prog, msg
  // and y still exist. Deleting a null f does nothing.
  ~gstinv_form() override { delete f; }

  struct line {
    const char* code;
    int qty, amt;
  };
  // Writes the lines under kind G with a blank series, so num has to be the number of a G bill.
  // The amount is stored as the taxable value too.
  void lines(long num, std::vector<line> ls) {
    for (const auto& l : ls)
      y.area("billdata")
          .append({{"id_vr", "G"},
                   {"id_sr", " "},
                   {"id_num", value(static_cast<long long>(num))},
                   {"id_icode", l.code},
                   {"id_qty", decimal(l.qty)},
                   {"id_amt", decimal(l.amt)},
                   {"id_taxable", decimal(l.amt)}});
  }
  // Opens the form as the menu does: billmst open on the kind's last bill.
  gstinv& open(const std::string& kind, int showdet = 1, long num = 0) {
    // The old form goes before tmpbill is made anew and the session fields are set for the next
    // one. Clearing f keeps the destructor from deleting it twice if a later step throws.
    // References to the form or its widgets taken before open() are dead afterwards.
    delete f;
    f = nullptr;
    table::area& bm = y.area("billmst");
    data::set_order(bm, "imvrnum");
    bm.go_bottom();
    // The working table is laid out for the kind before the form is built on it. Tests look
    // tmpbill up again after open() and do not keep an earlier reference.
    create_tmpbill(*y.s, sale_layout_of(kind));
    y.ctx.doc.vr = kind;
    // The blank series matches the one lines() stores and find_bill() is asked for.
    y.ctx.doc.invsr = " ";
    y.ctx.doc.showdet = showdet;
    f = new gstinv(prog, *y.s, num, {"calc-program", "-x"});
    f->show();
    f->activateWindow();
    // Focus and key checks need an active window. This is an EXPECT because a gtest ASSERT cannot
    // be used in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return *f;
  }
  // Sends the key to the child that has the focus within the form, or to the form itself when
  // there is none. It asks the form and not the application, so another window's focus does not
  // matter.
  void key(QKeyCombination k) {
    QWidget* to = f->focusWidget() ? f->focusWidget() : f;
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
  }
  std::string shown_num() { return f->ui().num->text().toStdString(); }
  // Takes just the message boxes from the log, in the order shown; alerts are counted by alerts()
  // below.
  std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const auto& m : msg.log())
      if (m.what == runtime::shown::kind::box) out.push_back(m.text);
    return out;
  }
  // Counts the alerts that begin with the text: rfind from position 0 can match at the start and
  // nowhere else. A caller can therefore leave out the part after the "|".
  int alerts(const std::string& text) {
    int n = 0;
    for (const auto& a : msg.alerts()) n += a.rfind(text, 0) == 0;
    return n;
  }

  // The order of these members matters: prog is built on y.ctx and msg, so both are declared
  // before it and outlive it.
  sale_year y{"gst_gstinv"};
  answering msg;
  platform::program prog{y.ctx, msg};
  gstinv* f = nullptr;
};

TEST_F(gstinv_form, the_date_box_takes_a_date_as_typed) {
  open("G", 1, 3);
  // Add fills the date box from this clock, so it is fixed on a day inside the year before add()
  // is called. Without it the result would depend on the day of the run.
  f->set_clock([] { return gstinv::clock_now{10, 0, date(2024, 12, 1)}; });
  f->add();
  vemo::testing::expect_typed_dates(f->ui().dt, msg, date(2024, 11, 15));
}

// Walks through the bills by the Alt keys, then checks what one bill of the G kind shows, and what
// a kind with one bill and a kind with none show.
TEST_F(gstinv_form, moves_through_the_bills_of_the_kind) {
  open("G", 1, 3);
  EXPECT_EQ(shown_num(), "3");
  struct {
    QKeyCombination k;
    const char* num;
  } steps[] = {
      {Qt::ALT | Qt::Key_R, "2"}, {Qt::ALT | Qt::Key_R, "1"},
      {Qt::ALT | Qt::Key_R, "1"},  // Prior on the first stays there
      {Qt::ALT | Qt::Key_N, "2"}, {Qt::ALT | Qt::Key_L, "3"},
      {Qt::ALT | Qt::Key_N, ""},   // past the last: an empty bill
      {Qt::ALT | Qt::Key_N, "3"},  // and the last again
      {Qt::ALT | Qt::Key_F, "1"},
  };
  // The steps form one walk: each starts where the one before it stopped, so a step put in the
  // middle changes the numbers expected after it.
  for (const auto& st : steps) {
    key(st.k);
    EXPECT_EQ(shown_num(), st.num) << QKeyCombination(st.k).key();
  }
  key(Qt::ALT | Qt::Key_L);
  EXPECT_EQ(f->ui().netamt->text(), "318.00");
  EXPECT_EQ(f->ui().pty->text(), "LOCAL DEALER");  // the master's name, not the stored one
  EXPECT_EQ(f->ui().town->text(), "LUDHIANA Punjab");
  EXPECT_EQ(f->ui().tin->text(), "03AAACL1111A1Z1");
  EXPECT_EQ(f->ui().bc->text(), "BILL");
  EXPECT_EQ(f->ui().slname->text(), "TYPE GS");
  EXPECT_FALSE(f->ui().btnpack->isHidden());

  // U has the single bill 1, so Next leaves the list at once and shows an empty bill. If the G
  // bills were in the list, a number would appear.
  open("U", 1, 1);
  EXPECT_EQ(shown_num(), "1");
  key(Qt::ALT | Qt::Key_N);
  EXPECT_EQ(shown_num(), "");  // the G bills are not in U's list
  open("B", 1, 0);
  EXPECT_EQ(shown_num(), "");  // no bill of the kind yet
  EXPECT_EQ(f->ui().netamt->text(), "0.00");
}

// Filling the sale type's name and the weekday moves nothing of the header.
TEST_F(gstinv_form, the_header_stays_put_when_its_texts_are_filled) {
  auto& u = open("G").ui();
  auto places = [&] {
    // The layout is activated and events are run so that the positions read are the settled ones.
    // They are mapped to the form, since a widget's own x counts from its parent.
    f->layout()->activate();
    QCoreApplication::processEvents();
    std::vector<int> x;
    for (QWidget* w : std::initializer_list<QWidget*>{u.sltype, u.lblbc, u.bc, u.incl, u.pos})
      x.push_back(w->mapTo(f, QPoint(0, 0)).x());
    return x;
  };
  u.slname->clear();
  u.day->clear();
  const std::vector<int> empty = places();
  u.slname->setText("Goods Sale Inter-State to Registered Dealers");
  u.day->setText("Wednesday");
  EXPECT_EQ(places(), empty);
  // The header must not keep its place by squeezing the name away: the label stays wide enough for
  // this much of the longer text set above.
  EXPECT_GE(u.slname->width(), u.slname->fontMetrics().horizontalAdvance("Goods Sale Inter-State"));
}

TEST_F(gstinv_form, lines_with_and_without_the_detail) {
  open("G", 1, 1);
  // With the detail on, opening the form has already copied the two lines of bill 1 into tmpbill.
  // Names are trimmed before comparing, because the column may hold trailing blanks.
  table::area& tmp = *y.s->find("tmpbill");
  EXPECT_EQ(tmp.reccount(), 2u);
  tmp.go_top();
  EXPECT_EQ(base::rtrim(tmp.get("id_iname").text()), "BLUE PEN");
  EXPECT_EQ(tmp.get("tmpicode").text(), "0012");
  EXPECT_EQ(f->ui().qty->text(), "3.000");
  EXPECT_EQ(f->ui().amt->text(), "50.00");
  EXPECT_EQ(f->ui().grid->model()->rowCount(), 2);
  EXPECT_FALSE(f->ui().grid->isEnabled());
  EXPECT_EQ(f->ui().detail->text(), "&Off Detail");

  // init() shows another bill on the same form and refills the same tmpbill, so tmp can be read
  // again. The line of bill 3 has code 0099, which items does not hold.
  f->init("G", 1, 3);
  tmp.go_top();
  EXPECT_EQ(base::rtrim(tmp.get("id_iname").text()), "");  // item gone: blank name

  // With the detail off no line is read, so the line totals are zero while the panel takes the
  // bill's own amounts: gross 100, tax 9 + 9 = 18. Switching the detail on then reads the two
  // lines.
  open("G", 0, 1);
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 0u);
  EXPECT_EQ(f->ui().qty->text(), "0.000");
  EXPECT_EQ(f->ui().amt->text(), "0.00");
  EXPECT_EQ(f->ui().sale->text(), "100.00");  // stored amounts in the panel
  EXPECT_EQ(f->ui().tax->text(), "18.00");
  EXPECT_EQ(f->ui().detail->text(), "Sh&ow Detail");
  f->toggle_detail();
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 2u);
}

TEST_F(gstinv_form, titles_and_panels_of_the_kinds) {
  // A cancelled G bill, to show that the cancel title takes the place of the kind's usual one. It
  // is number 4 so that bill 3 can still show the normal title.
  y.bill("G", 4, date(2024, 5, 4), {{"im_cancel", "Y"}});
  y.bill("M", 1, date(2024, 5, 4), {{"im_prefix", "BOOK-17"}});
  y.bill("P", 1, date(2024, 5, 4),
         {{"c_name", "ACME GMBH"},
          {"c_add1", "1 MAIN ST"},
          {"c_town", "BERLIN"},
          {"c_state", "BERLIN"},
          {"c_pin", "10115"},
          {"im_grs_amt", decimal(500)}});
  y.bill("S", 1, date(2024, 5, 4),
         {{"im_ccode", "0001"}, {"im_pty", "RAM KUMAR"}, {"im_ptyad1", "GALI 4"}, {"im_bc", "C"}});
  struct {
    const char* kind;
    long num;
    const char* title;
    QColor background;
  } kinds[] = {
      {"G", 4, " ***** THIS INVOICE CANCELED ***** ", QPalette().color(QPalette::Window)},
      {"G", 3, "GST - Tax Invoice ", QPalette().color(QPalette::Window)},
      {"U", 1, "GST - Un-Regd. Tax Invoice ", QColor(0, 64, 64)},
      {"S", 1, "GST - INVOICE CASH COUNTER SALE ", QColor(116, 133, 173)},
      {"B", 0, "GST - BILL OF SULLPY", QColor(178, 178, 178)},
      {"P", 1, "GST EXPORT - INVOICE", QColor(228, 207, 163)},
      {"M", 1, "GST - MANUAL BILL BOOK", QColor(128, 128, 128)},
  };
  // Each kind gets a new form, and the last one opened stays. The checks right after the loop are
  // about M, so that row has to remain last in the table.
  for (const auto& k : kinds) {
    open(k.kind, 1, k.num);
    EXPECT_EQ(f->ui().title->text().toStdString(), k.title) << k.kind;
    EXPECT_EQ(f->palette().color(QPalette::Window), k.background) << k.kind;
  }
  EXPECT_EQ(f->windowTitle(), "Invoice Module");
  EXPECT_TRUE(f->ui().num->isHidden());
  EXPECT_TRUE(f->ui().imvr->isHidden());
  EXPECT_FALSE(f->ui().minv->isHidden());
  EXPECT_EQ(f->ui().minv->text(), "BOOK-17");

  // A shown export bill uses the amount labels for the consignee: name, town, then state and PIN
  // in one text. The amount box itself is hidden. Starting an entry gives the labels their amount
  // captions back and shows the box again.
  open("P", 1, 1);
  EXPECT_EQ(f->ui().lblsale->text(), "ACME GMBH");
  EXPECT_EQ(f->ui().lbligst->text(), "BERLIN");
  EXPECT_EQ(f->ui().lbladdl->text(), "BERLIN 10115");
  EXPECT_TRUE(f->ui().sale->isHidden());
  f->begin_entry(1);
  EXPECT_EQ(f->ui().lblsale->text(), "Gross Amt.");
  EXPECT_FALSE(f->ui().sale->isHidden());

  // For party 0001 the name and address come from the bill, not from the master, where the account
  // is called CASH IN HAND. A dealer's bill does the opposite and shows the master's name.
  open("S", 1, 1);
  EXPECT_EQ(f->ui().pty->text(), "RAM KUMAR");  // typed on the cash bill
  EXPECT_EQ(f->ui().add1->text(), "GALI 4");
  EXPECT_EQ(f->ui().tin->text(), "");
  EXPECT_EQ(f->ui().bc->text(), "CASH-MEMO");
  open("G", 1, 1);
  EXPECT_EQ(f->windowTitle(), "GST TAX INVOICE");
}

TEST_F(gstinv_form, book_closing_alert_at_every_move) {
  // This row has to be there before open(), because opening the form already raises the alert
  // once.
  y.area("vou_trn").append({{"vou_sptag", "AT"}, {"vou_rno", decimal(1)}});
  open("G", 1, 3);
  EXPECT_EQ(alerts("It Seen You Have Post Book Closed Entry"), 1);
  EXPECT_EQ(msg.alerts().back(),
            "It Seen You Have Post Book Closed Entry|First Delete Book Closed Entry Then Add New "
            "Voucher");
  f->prior();
  f->first();
  key(Qt::ALT | Qt::Key_N);
  // One alert from opening and one from each of Prior, First and Next make 4. Ctrl+D loses its
  // target as Add and Modify are disabled, while F4, which has one in view mode, keeps it.
  EXPECT_EQ(alerts("It Seen You Have Post Book Closed Entry"), 4);
  EXPECT_FALSE(f->ui().btnadd->isEnabled());
  EXPECT_FALSE(f->ui().btnmod->isEnabled());
  EXPECT_EQ(f->key_target(Qt::CTRL | Qt::Key_D), "");
  EXPECT_EQ(f->key_target(Qt::Key_F4), "pdfprn");
}

TEST_F(gstinv_form, keys_of_view_and_entry_and_what_loading_changes) {
  // Both settings start opposite to what the form works with, so the checks after open() and after
  // leaving can see them changed and put back.
  y.s->set_exact(false);
  y.ctx.billing.seek_near = true;
  // A user other than the administrator, which is why F12 has no target in the table below.
  y.ctx.user.user_name = "CLERK";
  open("G", 1, 3);
  EXPECT_TRUE(y.s->exact());
  EXPECT_FALSE(y.ctx.billing.seek_near);
  struct {
    QKeyCombination k;
    const char* view;
    const char* add;
    const char* modify;
  } keys[] = {
      {Qt::Key_F1, "", "calcqty", "calcqty"},
      {Qt::Key_F3, "", "gstinfo1", "gstinfo1"},
      {Qt::Key_F4, "pdfprn", "", ""},
      {Qt::Key_F5, "vouedit", "calcrate", "calcrate"},
      {Qt::Key_F7, "bactstat", "bactstat", "bactstat"},
      {Qt::Key_F8, "", "itmrate", "itmrate"},
      {Qt::Key_F9, "itemstat", "itemstat", "itemstat"},
      {Qt::Key_F11, "amtrec", "", ""},
      {Qt::Key_F12, "", "", ""},
      {Qt::CTRL | Qt::Key_D, "delgst", "delgst", "delgst"},
      {Qt::CTRL | Qt::Key_R, "retinv", "retinv", "retinv"},
  };
  // Mode 0 is view, 1 add and 2 modify. The form is built anew for each mode, because
  // begin_entry() changes key targets that the next mode would otherwise inherit.
  for (int mode = 0; mode < 3; ++mode) {
    open("G", 1, 3);
    if (mode) f->begin_entry(mode);
    for (const auto& k : keys)
      EXPECT_EQ(f->key_target(k.k), mode == 0   ? k.view
                                    : mode == 1 ? k.add
                                                : k.modify)
          << "mode " << mode << " key " << QKeyCombination(k.k).key();
  }
  // The trailing blanks are deliberate: the padded name still has to count as the administrator.
  y.ctx.user.user_name = "ADMINISTRATOR       ";
  open("G", 1, 3);
  EXPECT_EQ(f->key_target(Qt::Key_F12), "chgnum");
  f->begin_entry(1);
  EXPECT_EQ(f->key_target(Qt::Key_F12), "chgnum");  // left as in view mode
  // Back to view mode first, where F12 has its target again; the empty result after begin_entry(2)
  // then comes from Modify.
  f->init("G", 1, 3);
  f->begin_entry(2);
  EXPECT_EQ(f->key_target(Qt::Key_F12), "");

  // An unregistered target does nothing; a registered one opens.
  int opened = 0;
  // Just pdfprn gets a routine. F11 has the target amtrec in view mode, but nothing is registered
  // under that name, so the count stays at 1.
  prog.forms().add_routine("pdfprn", [&](platform::program&, QWidget*) { ++opened; });
  open("G", 1, 3);
  key(Qt::Key_F4);
  key(Qt::Key_F11);
  EXPECT_EQ(opened, 1);

  QStringList started;
  // The starter is replaced so that the click runs no program; it receives the command that open()
  // gave the constructor.
  f->set_starter([&](const QStringList& c) { started = c; });
  f->ui().calculator->click();
  EXPECT_EQ(started, QStringList({"calc-program", "-x"}));

  // Leaving hides the form without deleting it, so f can still be asked here and is deleted by the
  // fixture. The session settings return to their values from before opening, and the tables stay
  // open.
  key(Qt::ALT | Qt::Key_E);
  EXPECT_FALSE(f->isVisible());
  EXPECT_FALSE(y.s->exact());
  EXPECT_TRUE(y.ctx.billing.seek_near);
  for (const char* t : {"billmst", "printset", "tmpbill", "actmst", "billdata"})
    EXPECT_TRUE(y.s->used(t)) << t;
  table::area& bm = *y.s->find("billmst");
  // Three G bills and one U bill. While a form is open, its moves stay within one kind.
  EXPECT_EQ(bm.count_visible(), 4u);  // the restriction is lifted
}

// Calls the check that runs on leaving each header field. A true result lets the field be left,
// with its text completed or a default filled in; false refuses it with an alert.
TEST_F(gstinv_form, header_fields_check_when_left_in_add_mode) {
  y.printset({{"stop_gu", "N"}});
  open("U", 1, 1);
  f->begin_entry(1);
  auto& u = f->ui();
  EXPECT_FALSE(u.num->isReadOnly());
  // The fixture already has U bill 1, so the number is taken.
  u.num->setText("1");
  EXPECT_FALSE(f->num_left());
  EXPECT_EQ(msg.alerts().back(), "Invoice No. Already Exist");
  // Under C an empty party becomes the cash account 0001. The same code is refused further down
  // once the bill is a credit one again.
  u.bc->setText("C");
  u.pcode->clear();
  EXPECT_TRUE(f->bc_left());
  EXPECT_EQ(u.pcode->text(), "0001");
  u.bc->setText("B");
  // Short codes are filled up with zeros to four digits before the look-up: 102 becomes 0102, and
  // 7 becomes 0007 for the agent.
  u.pcode->setText("102");
  EXPECT_TRUE(f->pcode_left());
  EXPECT_EQ(u.pcode->text(), "0102");
  EXPECT_EQ(u.pty->text(), "ORISSA BUYER");
  // The master says Orissa; the place of supply shows that state under its code and present name.
  EXPECT_EQ(u.pos->text(), "21-Odisha");
  EXPECT_TRUE(u.pty->isReadOnly());
  u.pos->setText("07");
  EXPECT_TRUE(f->pos_left());
  EXPECT_EQ(u.pos->text(), "07-Delhi");
  u.pcode->setText("1");
  EXPECT_FALSE(f->pcode_left());
  EXPECT_EQ(msg.alerts().back(), "With Credit Bill 0001 Party Code Not Accepted");

  y.area("agtmst").append(
      {{"agt_code", "0007"}, {"agt_name", "AGENT SEVEN"}, {"agt_intt", decimal::parse("2.5")}});
  // A found agent brings a name and a commission, 2.5 shown as 2.50, and opens the collection days
  // for typing. Clearing the code undoes the three: commission 0, no name, and the box read-only
  // again.
  u.agtcode->setText("7");
  EXPECT_TRUE(f->agtcode_left());
  EXPECT_EQ(u.agtcode->text(), "0007");
  EXPECT_EQ(u.agtnm->text(), "AGENT SEVEN");
  EXPECT_EQ(u.comm->text(), "2.50");
  EXPECT_FALSE(u.colday->isReadOnly());
  u.agtcode->clear();
  EXPECT_TRUE(f->agtcode_left());
  EXPECT_EQ(u.comm->text(), "0");
  EXPECT_EQ(u.agtnm->text(), "");
  EXPECT_TRUE(u.colday->isReadOnly());
}

// A header field's list, the highlight moved down: Esc chooses nothing (the
// field keeps what was typed and the cursor, the bill as it was), Enter takes
// the highlighted row.
TEST_F(gstinv_form, esc_on_a_header_list_keeps_the_field_and_enter_takes_the_row) {
  // A second sale type and two agents, so that Down has another row to move to in those lists.
  y.sale_type("GT", "G", "S");
  y.area("agtmst").append({{"agt_code", "0007"}, {"agt_name", "ASHOK"}});
  y.area("agtmst").append({{"agt_code", "0008"}, {"agt_name", "BIMAL"}});
  // The boxes are kept as pointers to members of the Ui struct, so the table can be written before
  // a form exists and is applied to the open one with u.*c.box. For the agent the code is typed in
  // one box and the chosen name appears in another.
  struct list_case {
    const char* what;
    QLineEdit* Ui::gstinv::*box;
    QLineEdit* Ui::gstinv::*shows;  // where the row taken shows
    const char* typed;              // a text the field's look-up does not find
  };
  const list_case cases[] = {
      {"sale type", &Ui::gstinv::sltype, &Ui::gstinv::sltype, "ZZ"},
      {"place of supply", &Ui::gstinv::pos, &Ui::gstinv::pos, "ZZ"},
      {"agent", &Ui::gstinv::agtcode, &Ui::gstinv::agtnm, "99"},
  };
  open("G", 1, 1);
  f->begin_entry(1);
  auto& u = f->ui();
  u.pcode->setText("0100");  // a dealer of the company's state
  ASSERT_TRUE(f->pcode_left());
  for (const auto& c : cases)
    for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_Return}) {
      QLineEdit* box = u.*c.box;
      box->setFocus();
      box->setText(c.typed);
      (u.*c.shows)->setText(c.typed);
      QString highlighted;
      // Arranged before Return, because that key opens the list and the list has to be answered
      // while it is open. The helper also reports the highlighted row.
      vemo::testing::down_then(leave, &highlighted);
      key(Qt::Key_Return);
      QApplication::processEvents();
      const std::string how = std::string(c.what) + (leave == Qt::Key_Escape ? ", Esc" : ", Enter");
      // Shows that a list really opened. Without it the Esc case would pass even if Return had
      // done nothing, since it expects the field to be unchanged.
      ASSERT_FALSE(highlighted.isEmpty()) << how;
      if (leave == Qt::Key_Escape) {
        EXPECT_EQ(box->text(), c.typed) << how;
        EXPECT_EQ((u.*c.shows)->text(), c.typed) << how;
        EXPECT_EQ(f->focusWidget(), box) << how;
      } else {
        // A list row can hold more than the field takes, so just its first word is compared with
        // the start of the text shown.
        EXPECT_TRUE((u.*c.shows)->text().startsWith(highlighted.section(' ', 0, 0)))
            << how << ": " << (u.*c.shows)->text().toStdString() << " for "
            << highlighted.toStdString();
      }
    }
}

// Covers the number, date, time and cash or credit letter that Add proposes, then an Add after the
// year's end, and last the cash counter sale with its own defaults.
TEST_F(gstinv_form, add_proposes_number_date_and_defaults) {
  // Makes a clock for a given day with the time fixed at 14:05, which the form shows as 14.05. The
  // day is captured by value, because the clock is called after this helper has returned.
  auto clock = [](date today) { return [today] { return gstinv::clock_now{14, 5, today}; }; };
  y.printset({{"inv_ser", "N"}, {"rem_dt", "Y"}});
  // Number 4 stays unused. The next G number is 6, so it follows the highest number, 5 + 1, and
  // not the count of four bills. This is also the cash memo from which the second case takes its
  // C.
  y.bill("G", 5, date(2024, 6, 1), {{"im_ccode", "0001"}, {"im_bc", "C"}, {"im_pty", "WALK IN"}});
  struct {
    const char* kind;
    long shown;
    const char* inv_ser;
    const char* num;
    const char* bc;
  } cases[] = {
      {"G", 3, "N", "6", "B"},                           // after a credit bill
      {"G", 5, "N", "6", "C"},                           // after a cash memo
      {"U", 1, "N", "2", "B"}, {"B", 0, "N", "1", "B"},  // the first bill of the kind
      {"B", 0, "Y", "6", "B"},                           // one running number over every kind
  };
  for (const auto& c : cases) {
    // Set before open(), so that the new form finds the numbering rule of this case.
    y.printset({{"inv_ser", c.inv_ser}});
    open(c.kind, 1, c.shown);
    f->set_clock(clock(date(2024, 8, 15)));
    f->ui().btnadd->click();
    EXPECT_EQ(f->ui().num->text().toStdString(), c.num) << c.kind << c.shown << c.inv_ser;
    EXPECT_EQ(f->ui().bc->text().toStdString(), c.bc) << c.kind << c.shown;
    EXPECT_EQ(f->ui().dt->text(), "15/08/2024");
    EXPECT_EQ(f->ui().rtime->text(), "14.05");
    EXPECT_EQ(f->ui().remtime->text().toStdString(), "15/08/2024     ");
    EXPECT_EQ(f->ui().title->text(), "-----> ADD NEW INVOICE <-----");
    EXPECT_EQ(y.s->find("tmpbill")->reccount(), 1u);
    EXPECT_EQ(f->bill().addmod, 1);
    EXPECT_FALSE(f->ui().btnnext->isEnabled());
    EXPECT_TRUE(f->ui().btncancel->isEnabled());
  }
  // The date 15/08/2024 lies inside the year, so no box was due. The log must be empty here as
  // well because the next check compares the whole list of boxes.
  EXPECT_TRUE(boxes().empty());

  // After the year's end: the year's last day, and the message at the first Add only.
  open("G", 1, 3);
  f->set_clock(clock(date(2025, 6, 1)));
  f->add();
  EXPECT_EQ(f->ui().dt->text(), "31/03/2025");
  f->ui().btncancel->click();  // "Sure to Exit ", answered Yes
  f->add();
  EXPECT_EQ(boxes(), (std::vector<std::string>{
                         "According To System Date You Are Trying to Add New Invoice Not in "
                         "System Financial Year",
                         "Sure to Exit "}));

  // The cash counter sale.
  open("S", 1, 0);
  // GTU has no setup row yet, so this Add ends in a message. Once the row exists and the form is
  // opened again, Add shows the type's name and its tax flag.
  f->set_clock(clock(date(2024, 8, 15)));
  f->add();
  EXPECT_EQ(f->ui().bc->text(), "C");
  EXPECT_EQ(f->ui().pcode->text(), "0001");
  EXPECT_EQ(f->ui().pty->text(), "CASH SALE");
  EXPECT_FALSE(f->ui().pty->isReadOnly());
  EXPECT_EQ(f->ui().sltype->text(), "GTU");
  EXPECT_EQ(f->ui().pos->text(), "03-Punjab");
  EXPECT_EQ(boxes().back(), "GTU Sale Un-Regd. Not Found GST Invoice Setup");
  y.sale_type("GTU", "U", "S", {{"incl_tax", "Y"}});
  open("S", 1, 0);
  f->add();
  EXPECT_EQ(f->ui().slname->text(), "TYPE GTU");
  EXPECT_EQ(f->ui().incl->text(), "Y");
}

TEST_F(gstinv_form, modify_refusals_and_the_lines_it_keeps) {
  // Bill n of the fixture is dated n May, so the lock from 2 to 3 May covers bills 2 and 3 and
  // leaves bill 1 free. Bills 6 and 7 are dated in June, so their refusals come from the cancel
  // mark and the IRN, not from the lock.
  y.area("lock").append(
      {{"type", "SV"}, {"lsdate", date(2024, 5, 2)}, {"ledate", date(2024, 5, 3)}});
  y.bill("G", 6, date(2024, 6, 1), {{"im_cancel", "Y"}});
  y.bill("G", 7, date(2024, 6, 1), {{"im_irn", "IRN123"}, {"c_name", "SHIP TO CO"}});
  struct {
    long num;
    const char* user;
    bool modifies;
    const char* said;
  } cases[] = {
      {6, "ADMINISTRATOR", false, "This INVOICE CANCEL HENCE NO MODIFICATION CAN DONE"},
      {7, "CLERK", false, "E-INVOICE Generated Hence This Invoice Can't Edit"},
      {7, "ADMINISTRATOR", true, ""},
      {2, "CLERK", false, "Data Lock for This Period"},  // the lock's first day
      {3, "CLERK", false, "Data Lock for This Period"},  // and its last
      {1, "CLERK", true, ""},
  };
  for (const auto& c : cases) {
    y.ctx.user.user_name = c.user;
    open("G", 1, c.num);
    // Cleared after open(), so that the text compared below comes from the click on Modify.
    msg.clear();
    f->ui().btnmod->click();
    EXPECT_EQ(f->bill().addmod, c.modifies ? 2 : 0) << c.num << c.user;
    std::string said;
    for (const auto& m : msg.log()) said = m.text;
    EXPECT_EQ(said, c.said) << c.num << c.user;
  }
  y.ctx.user.user_name = "ADMINISTRATOR";
  // Bill 7 was stored without lines and with a consignee. Modify takes over the consignee and
  // gives the empty bill one blank line to type in.
  open("G", 1, 7);
  f->modify();
  EXPECT_EQ(f->bill().consignee.cname, "SHIP TO CO");
  EXPECT_EQ(f->ui().title->text(), "-----> MODIFICATION OF INVOICE <-----");
  EXPECT_TRUE(f->ui().num->isReadOnly());
  EXPECT_FALSE(f->ui().dt->isReadOnly());
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 1u);  // no stored line: one blank line

  // Shown without detail, the bill's stored lines are read for the modification.
  open("G", 0, 1);
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 0u);
  // Until now tmpbill was empty because of the detail switch. An entry has to work on the real
  // lines, so Modify reads the two stored ones itself and totals them.
  f->modify();
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 2u);
  EXPECT_EQ(f->ui().amt->text(), "50.00");
}

TEST_F(gstinv_form, the_row_buttons_delete_insert_and_add_lines) {
  open("G", 1, 1);
  auto& u = f->ui();
  EXPECT_FALSE(u.btndelrow->isEnabled());  // a shown bill keeps its lines
  EXPECT_FALSE(u.btninsrow->isEnabled());
  f->modify();
  ASSERT_TRUE(u.btndelrow->isEnabled());
  table::area& tmp = *y.s->find("tmpbill");
  // Lists the lines as code/quantity in table order, so one comparison checks both the content and
  // the position. A blank line reads as "/0".
  auto codes = [&] {
    std::vector<std::string> out;
    tmp.scan([&](table::area& a) {
      out.push_back(base::alltrim(a.get("id_icode").text()) + "/" +
                    a.get("id_qty").number().str(0));
    });
    return out;
  };
  ASSERT_EQ(codes(), (std::vector<std::string>{"0012/2", "0012/1"}));
  // The loop stops at the first column with an editable cell, which is the Code column, so the
  // test does not depend on its position.
  int code_col = -1;
  for (int c = 0; c < u.grid->model()->columnCount() && code_col < 0; ++c)
    if (u.grid->model()->flags(u.grid->model()->index(0, c)) & Qt::ItemIsEditable) code_col = c;
  ASSERT_GE(code_col, 0);
  // Insert before the second line: a blank line there, the Code cell current.
  u.grid->setCurrentIndex(u.grid->model()->index(1, code_col));
  u.btninsrow->click();
  EXPECT_EQ(codes(), (std::vector<std::string>{"0012/2", "/0", "0012/1"}));
  EXPECT_EQ(u.grid->currentIndex().row(), 1);
  // Delete asks first; No keeps the line, Yes removes it.
  msg.answer(runtime::choice::no);
  u.btndelrow->click();
  EXPECT_EQ(msg.log().back().text, "Are You Sure to Delete row ");
  EXPECT_EQ(codes().size(), 3u);
  u.grid->setCurrentIndex(u.grid->model()->index(0, code_col));
  msg.answer(runtime::choice::yes);
  u.btndelrow->click();
  EXPECT_EQ(codes(), (std::vector<std::string>{"/0", "0012/1"}));
  EXPECT_EQ(f->ui().amt->text(), "0.00");  // the deleted line's 50.00 is gone from the totals
  // Unlike insert, which worked at the current line, this puts the new line at the end and moves
  // the grid to it.
  u.btnaddrow->click();
  EXPECT_EQ(codes().size(), 3u);
  EXPECT_EQ(u.grid->currentIndex().row(), 2);
}

TEST_F(gstinv_form, f3_save_opens_the_totals_form_and_comes_back) {
  std::string answer = "N";
  // Plays the totals form: it takes the bill, sets savebtn and hands back a copy. The answer is
  // captured by reference, so changing the variable between two presses of F3 changes the outcome.
  prog.forms().add_routine(names::gstinfo1, [&](platform::program&, QWidget*, const sale_bill& in) {
    sale_bill bill = in;
    bill.savebtn = answer;
    if (answer == "Y") bill.header["IM_NUM"] = value(decimal(1));  // as posted under number 1
    return bill;
  });
  open("G", 0, 3);  // the detail off, as a new company's printset leaves it
  f->set_clock([] { return gstinv::clock_now{10, 0, date(2024, 8, 15)}; });
  f->ui().btnadd->click();
  // A header the save checks pass.
  f->ui().sltype->setText("GS");
  f->ui().pcode->setText("0100");
  f->ui().pos->setText("03-Punjab");
  key(Qt::Key_F3);  // "Back to Invoice": the entry goes on
  EXPECT_EQ(f->bill().addmod, 1);
  // With Y the returned header names number 1, and the form goes back to view mode on that bill.
  // The detail was off at opening, yet the lines are shown afterwards.
  answer = "Y";
  key(Qt::Key_F3);  // saved or left: the bill is shown again
  EXPECT_EQ(f->bill().addmod, 0);
  EXPECT_TRUE(f->ui().btnnext->isEnabled());
  // The view shows the bill with its lines, whatever the detail switch was, and
  // the links that Add hid.
  EXPECT_EQ(shown_num(), "1");
  EXPECT_GT(y.s->find("tmpbill")->reccount(), 0u);
  EXPECT_EQ(f->ui().detail->text(), "&Off Detail");
  for (QWidget* w : {static_cast<QWidget*>(f->ui().detail), static_cast<QWidget*>(f->ui().pdf),
                     static_cast<QWidget*>(f->ui().printvou)})
    EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
}

// F3 with the entry in a state the save refuses: the message, and where the focus goes.
TEST_F(gstinv_form, f3_refusals_by_keys) {
  // Counts how often F3 gets as far as the totals form. The routine answers N, so even an accepted
  // entry stays in add mode and one check on addmod serves every case.
  int totals_opened = 0;
  prog.forms().add_routine(names::gstinfo1, [&](platform::program&, QWidget*, const sale_bill& in) {
    ++totals_opened;
    sale_bill bill = in;
    bill.savebtn = "N";
    return bill;
  });
  y.sale_type("GC", "G", "C");
  // All of July is locked. The entries are dated 15/08/2024, so just the case that types
  // 31/07/2024, the last locked day, meets the lock.
  y.area("lock").append(
      {{"type", "SV"}, {"lsdate", date(2024, 7, 1)}, {"ledate", date(2024, 7, 31)}});
  // The limit of 118 is the total of the normal line: 100 + 9 + 9. That case is accepted exactly
  // at the limit; with an amount of 100.01 the total is 118.01 and the message shows -0.01.
  y.area("agtmst").append({{"agt_code", "0007"}, {"qmc_limit", decimal(118)}});
  // Amounts are kept as text and parsed later, so 100.01 stays exact. The sgst value is stored for
  // CGST as well.
  struct line {
    const char *code, *name, *qty, *amt, *sgst, *igst;
  };
  // One way to spoil a valid entry: state runs after the header and the lines are filled, and said
  // is the message expected. A null focus means that the case does not check where the focus goes.
  struct refusal_case {
    const char* what;
    std::function<void(gstinv&)> state;
    std::vector<line> lines;
    const char* said;  // the last message; "" when the totals form opens
    std::function<QWidget*(gstinv&)> focus;
  };
  // Wraps a choice of widget so that it is looked up when the case is checked. The table is built
  // before any form is open, so it cannot hold the widget itself.
  auto ui = [](QWidget* (*pick)(Ui::gstinv&)) {
    return [pick](gstinv& g) { return pick(g.ui()); };
  };
  // Besides setting the text it runs the field's own check, which setText alone does not do; both
  // tax cases need the type taken up this way.
  auto pick_type = [](const char* code) {
    return [code](gstinv& g) {
      g.ui().sltype->setText(code);
      g.sltype_left();
    };
  };
  const line ok = {"0012", "BLUE PEN", "1", "100", "9", "0"};
  // Each case changes one thing in an entry that would otherwise pass, so the message can be
  // traced to that change.
  const std::vector<refusal_case> cases = {
      {"no date",
       [](gstinv& g) { g.ui().dt->clear(); },
       {ok},
       "Enter Invoice Date",
       ui([](Ui::gstinv& u) -> QWidget* { return u.dt; })},
      {"no number",
       [](gstinv& g) { g.ui().num->clear(); },
       {ok},
       "Enter Invoice Number",
       ui([](Ui::gstinv& u) -> QWidget* { return u.num; })},
      {"no sale type",
       [](gstinv& g) { g.ui().sltype->clear(); },
       {ok},
       "Enter Sale Type",
       ui([](Ui::gstinv& u) -> QWidget* { return u.sltype; })},
      {"no party",
       [](gstinv& g) { g.ui().pcode->clear(); },
       {ok},
       "Enter Party Code",
       ui([](Ui::gstinv& u) -> QWidget* { return u.pcode; })},
      {"outside the year",
       [](gstinv& g) { g.ui().dt->setText("01/04/2025"); },
       {ok},
       "Date is Out of Financial Year",
       ui([](Ui::gstinv& u) -> QWidget* { return u.dt; })},
      {"IGST on a local type",
       pick_type("GS"),
       {{"0012", "BLUE PEN", "1", "100", "0", "18"}},
       "Wrong Tax for local sale type Please Modify Every Line",
       ui([](Ui::gstinv& u) -> QWidget* { return u.pos; })},
      {"SGST on an inter-state type",
       pick_type("GC"),
       {ok},
       "Wrong Tax for Inter-State sale type Please Modify Every Line",
       ui([](Ui::gstinv& u) -> QWidget* { return u.pos; })},
      {"inside the data lock",
       [](gstinv& g) { g.ui().dt->setText("31/07/2024"); },
       {ok},
       "Data Lock for This Period",
       ui([](Ui::gstinv& u) -> QWidget* { return u.dt; })},
      {"credit bill to 0001",
       [](gstinv& g) {
         g.ui().bc->setText("B");
         g.ui().pcode->setText("0001");
       },
       {ok},
       "With Credit Bill 0001 Party Code Not Accepted",
       nullptr},
      {"a line without its code",
       [](gstinv&) {},
       {ok, {"", "", "0", "0", "0", "0"}, {"12", "RED PEN", "2", "10", "0", "0"}},
       "Item Code Missing for Item Name RED PEN",
       ui([](Ui::gstinv& u) -> QWidget* { return u.grid; })},
      {"the place of supply never passed",
       [](gstinv& g) { g.ui().pos->clear(); },
       {ok},
       "Enter Place of Supply",
       ui([](Ui::gstinv& u) -> QWidget* { return u.pos; })},
      {"the member's remaining limit exactly",
       [](gstinv&) { /* printset qmc below */ },
       {ok},
       "",
       nullptr},
      {"one paisa over the member's limit",
       [](gstinv&) {},
       {{"0012", "BLUE PEN", "1", "100.01", "9", "0"}},
       "Over Billing Then Balance Limit      -0.01",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The limit check is switched on by the word "member" in the case's name, so renaming such a
    // case would turn it off.
    y.printset({{"qmc", std::string(c.what).find("member") != std::string::npos ? "Y" : "N"}});
    open("G", 1, 3);
    f->set_clock([] { return gstinv::clock_now{10, 0, date(2024, 8, 15)}; });
    key(QKeyCombination(Qt::AltModifier, Qt::Key_A));
    ASSERT_EQ(f->bill().addmod, 1);
    // A complete header that passes the save checks; the case's state then spoils it. The fields
    // are set again for each case because open() has built a new form.
    f->ui().sltype->setText("GS");
    f->ui().pcode->setText("0100");
    f->ui().pos->setText("03-Punjab");
    f->ui().bc->setText("B");
    table::area& tmp = *y.s->find("tmpbill");
    tmp.zap();
    for (const auto& l : c.lines)
      tmp.append({{"id_icode", l.code},
                  {"id_iname", l.name},
                  {"id_qty", decimal::parse(l.qty)},
                  {"id_amt", decimal::parse(l.amt)},
                  {"id_taxable", decimal::parse(l.amt)},
                  {"id_sgstamt", decimal::parse(l.sgst)},
                  {"id_cgstamt", decimal::parse(l.sgst)},
                  {"id_igstamt", decimal::parse(l.igst)}});
    // The lines went straight into the table, so the grid has to be told to read its rows again
    // before F3 works on them.
    f->lines()->reload_rows();
    c.state(*f);
    // Moves the focus to a widget that no case expects, so the focus checked later was set by F3
    // and not left over from the setup.
    f->ui().title->setFocus();
    // The setup may have shown messages of its own; from here on the log holds what F3 says.
    msg.clear();
    totals_opened = 0;
    key(Qt::Key_F3);
    std::string said;
    for (const auto& m : msg.log()) said = m.text;
    EXPECT_EQ(said, c.said);
    // An empty text stands for an accepted entry, so the totals form opens once; any message means
    // that it stays closed.
    EXPECT_EQ(totals_opened, *c.said ? 0 : 1);
    EXPECT_EQ(f->bill().addmod, 1);  // the entry stays
    if (c.focus) {
      EXPECT_EQ(QApplication::focusWidget(), c.focus(*f));
    }
    // For the line without a code, the blank second line is passed over and the third is refused:
    // grid row 2, counted from 0, is record 3 in the table. Its unknown code 12 has been emptied.
    if (c.focus && c.focus(*f) == f->ui().grid) {
      // The code of the line named is blanked and its code cell is current.
      EXPECT_EQ(f->ui().grid->currentIndex().row(), 2);
      tmp.go(3);
      EXPECT_EQ(base::alltrim(tmp.get("id_icode").text()), "");
    }
  }
}

// The cash question over 10000.00, never for "0001"; Cancel asks before it leaves.
TEST_F(gstinv_form, cash_question_and_cancel) {
  int totals_opened = 0;
  prog.forms().add_routine(names::gstinfo1, [&](platform::program&, QWidget*, const sale_bill& in) {
    ++totals_opened;
    sale_bill bill = in;
    bill.savebtn = "N";
    return bill;
  });
  const char* question =
      "AS PER INCOME RULE FROM 01/04/2017 BILL AMOUNT IN CASH MORE THEN 10000 NOT ALLOWED WANT "
      "TO PROCEED";
  struct cash_case {
    const char* party;
    const char* amt;
    // The limit itself is still allowed: 10000.00 passes in silence and 10000.01 asks. Party 0001
    // is not asked even at 20000.
    bool asked;
  } cases[] = {{"0100", "10000.01", true}, {"0100", "10000.00", false}, {"0001", "20000", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.party) + " " + c.amt);
    open("G", 1, 3);
    f->set_clock([] { return gstinv::clock_now{10, 0, date(2024, 8, 15)}; });
    f->ui().btnadd->click();
    f->ui().sltype->setText("GS");
    f->ui().pcode->setText(c.party);
    f->ui().pos->setText("03-Punjab");
    f->ui().bc->setText("C");
    table::area& tmp = *y.s->find("tmpbill");
    tmp.zap();
    tmp.append({{"id_icode", "0012"}, {"id_qty", decimal(1)}, {"id_amt", decimal::parse(c.amt)}});
    msg.clear();
    totals_opened = 0;
    // No has to be queued, because the default answer would be the first button and the entry
    // would go on to the totals form.
    if (c.asked) msg.answer(runtime::choice::no);
    key(Qt::Key_F3);
    EXPECT_EQ(boxes().size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(boxes().front(), question);
    }
    EXPECT_EQ(totals_opened, c.asked ? 0 : 1);
  }
  // Cancel: No keeps the entry, Yes shows the last bill of the kind.
  open("G", 1, 1);
  f->ui().btnmod->click();
  ASSERT_EQ(f->bill().addmod, 2);
  msg.answer(runtime::choice::no);
  f->ui().btncancel->click();
  EXPECT_EQ(f->bill().addmod, 2);
  EXPECT_EQ(boxes().back(), "Sure to Exit ");
  msg.answer(runtime::choice::yes);
  f->ui().btncancel->click();
  EXPECT_EQ(f->bill().addmod, 0);
  EXPECT_EQ(shown_num(), "3");
}

// "Exit without Save" of the totals form: a new bill was never stored, so an empty
// bill is shown; a modified bill is shown as it is stored.
TEST_F(gstinv_form, exit_without_save_after_add_and_modify) {
  // Here the real totals form is opened. Its bill is copied into out first, because the form is
  // built on out.
  prog.forms().add_form(names::gstinfo1,
                        [this](platform::program& p, const sale_bill& in, sale_bill& out) {
                          out = in;
                          return new gstinfo1(p, *y.s, out);
                        });
  // Prepares the answer for one modal window, so it is called again before each F3. The question
  // that follows the click is answered by the fixture's default, the first button.
  auto leave_totals = [] {
    vemo::testing::when_modal([](QWidget* w) {
      auto* t = qobject_cast<gstinfo1*>(w);
      ASSERT_NE(t, nullptr);
      t->ui().exit_without_save->click();  // "Are You Want to Exit Without Save": Yes
    });
  };
  open("G", 1, 3);
  f->set_clock([] { return gstinv::clock_now{10, 0, date(2024, 8, 15)}; });
  f->ui().btnadd->click();
  f->ui().sltype->setText("GS");
  f->ui().pcode->setText("0100");
  f->ui().pos->setText("03-Punjab");
  table::area& tmp = *y.s->find("tmpbill");
  tmp.zap();
  tmp.append({{"id_icode", "0012"}, {"id_qty", decimal(1)}, {"id_amt", decimal(100)}});
  leave_totals();
  key(Qt::Key_F3);
  EXPECT_EQ(f->bill().addmod, 0);
  EXPECT_EQ(shown_num(), "");
  // Still the fixture's three G bills and one U bill: the new one was not stored.
  EXPECT_EQ(y.area("billmst").reccount(), 4u);

  open("G", 1, 1);
  f->ui().btnmod->click();
  ASSERT_EQ(f->bill().addmod, 2);
  f->ui().pos->setText("03-Punjab");  // the stored bill has none
  y.s->find("tmpbill")->go_top();
  // Changes the first line from 2 to 9, which would make the quantity 10 in all. The 3.000
  // expected below shows that the stored lines were read again.
  y.s->find("tmpbill")->replace("id_qty", value(decimal(9)));
  leave_totals();
  key(Qt::Key_F3);
  EXPECT_EQ(f->bill().addmod, 0);
  EXPECT_EQ(shown_num(), "1");
  EXPECT_EQ(f->ui().amt->text(), "50.00");  // the stored lines, not the edited ones
  EXPECT_EQ(f->ui().qty->text(), "3.000");
}

// "Cancel Invoice" works on the stored bill in view mode only; during Add and
// Modify it leaves the entry alone.
TEST_F(gstinv_form, cancel_invoice_in_view_mode_only) {
  int cancels = 0;
  prog.forms().add_routine(names::caninv, [&](platform::program&, QWidget*) { ++cancels; });
  struct mode_case {
    const char* what;
    QPushButton* Ui::gstinv::*button;  // none: view mode
    int cancels;
    int addmod;
  };
  // The button is a pointer to a member of the Ui struct, null for view mode. The addmod value is
  // checked before and after the click, so a cancel that ended the entry would show.
  for (const auto& c :
       {mode_case{"add", &Ui::gstinv::btnadd, 0, 1}, mode_case{"modify", &Ui::gstinv::btnmod, 0, 2},
        mode_case{"view", nullptr, 1, 0}}) {
    SCOPED_TRACE(c.what);
    cancels = 0;
    open("G", 1, 1);
    f->set_clock([] { return gstinv::clock_now{10, 0, date(2024, 8, 15)}; });
    if (c.button) (f->ui().*c.button)->click();
    ASSERT_EQ(f->bill().addmod, c.addmod);
    f->ui().caninv->click();
    EXPECT_EQ(cancels, c.cancels);
    EXPECT_EQ(f->bill().addmod, c.addmod);  // the entry stays
  }
}

TEST_F(gstinv_form, a_right_click_on_the_party_edits_its_account) {
  std::vector<std::string> edited;
  prog.forms().add_routine(common::names::editact, [&](platform::program&, QWidget*) {
    // The routine is given no party code; it reads the account on which actmst stands. The form
    // therefore has to move actmst to the party in the box before it opens the account.
    edited.push_back(base::alltrim(y.area("actmst").get("am_code").text()));
  });
  open("G", 1, 2);
  auto right = [&] {
    // The event is sent straight to the party box, as a right click there would be delivered, with
    // the matching screen position.
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(1, 1),
                        f->ui().pty->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(f->ui().pty, &e);
  };
  right();
  f->ui().pcode->setText("0102");
  right();
  f->ui().pcode->setText("");  // no party: nothing opens
  right();
  EXPECT_EQ(edited, (std::vector<std::string>{"0100", "0102"}));
}

// The frame buttons open their forms by name and show the bill those leave; List
// stays off while the sale list is not registered; the e-documents only in view mode.
TEST_F(gstinv_form, frame_buttons_by_name) {
  std::vector<std::string> opened;
  // Does what a print or find form leaves behind: billmst standing on another bill. The invoice
  // form then shows the bill found there.
  auto move_to = [this](long num) {
    table::area& bm = *y.s->find("billmst");
    bm.go(find_bill(*y.s, "G", " ", num));
  };
  prog.forms().add_routine(names::gprint1, [&](platform::program&, QWidget*) {
    opened.push_back("gprint1");
    move_to(2);
  });
  prog.forms().add_routine(names::findinv, [&](platform::program&, QWidget*) {
    opened.push_back("findinv");
    move_to(1);
  });
  // Moves billmst to bill 1 as the others do, but after this one the form has to return to bill 3,
  // the bill it was showing.
  prog.forms().add_routine(names::eway, [&](platform::program&, QWidget*) {
    opened.push_back("eway " + std::to_string(y.ctx.doc.num));
    move_to(1);
  });
  open("G", 1, 3);
  // The list button is decided when the form is built. That is why the routine registered below
  // takes effect after another open().
  EXPECT_FALSE(f->ui().btnlist->isEnabled());
  key(QKeyCombination(Qt::AltModifier, Qt::Key_P));
  EXPECT_EQ(shown_num(), "2");
  f->ui().btnfind->click();
  EXPECT_EQ(shown_num(), "1");
  EXPECT_EQ(QApplication::focusWidget(), f->ui().btnmod);
  f->last();
  ASSERT_TRUE(f->ui().ewaybill->isEnabled());
  f->ui().ewaybill->click();
  EXPECT_EQ(shown_num(), "3");  // the same bill again
  EXPECT_EQ(opened, (std::vector<std::string>{"gprint1", "findinv", "eway 3"}));
  f->ui().btnadd->click();
  EXPECT_FALSE(f->ui().ewaybill->isEnabled());
  EXPECT_FALSE(f->ui().btnprint->isEnabled());

  // The list hands its choice back through the session's document number and does not move
  // billmst. It reads f when it runs, so it sees the form opened after it was registered.
  prog.forms().add_routine(names::gstlist, [&](platform::program&, QWidget*) {
    opened.push_back("gstlist " + std::to_string(f->bill().lastnum));
    y.ctx.doc.num = 2;
  });
  open("G", 1, 1);
  ASSERT_TRUE(f->ui().btnlist->isEnabled());
  f->ui().btnlist->click();
  EXPECT_EQ(opened.back(), "gstlist 1");
  EXPECT_EQ(shown_num(), "2");
}

}  // namespace
}  // namespace vemo::gst
